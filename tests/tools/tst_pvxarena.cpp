#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// pvx-arena prints exactly its five lines, the same games for the same arguments, and
// refuses what it does not know.
class TestPvxArena : public QObject
{
    Q_OBJECT

    static QByteArray run(const QStringList &args, int *exitCode)
    {
        QProcess p;
        p.start(QStringLiteral(PVX_ARENA), args);
        if (!p.waitForFinished(120000)) {
            p.kill();
            *exitCode = -1;
            return {};
        }
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return p.readAllStandardOutput();
    }

private slots:
    void printsItsFiveLinesAndPlaysTheSameGamesAgain()
    {
        int code = 0;
        const QByteArray out = run({"medium", "weak", "6"}, &code);
        QCOMPARE(code, 0);
        const QRegularExpression form(
            QStringLiteral("^wins_a (\\d+)\\nwins_b (\\d+)\\ndraws (\\d+)\\n"
                           "think_ms_p50 \\d+\\.\\d\\nthink_ms_max \\d+\\.\\d\\n$"));
        const QRegularExpressionMatch m = form.match(QString::fromLatin1(out));
        QVERIFY2(m.hasMatch(), out.constData());
        QCOMPARE(m.captured(1).toInt() + m.captured(2).toInt() + m.captured(3).toInt(), 6);

        // The thinking times vary with the machine; the games do not.
        const QByteArray again = run({"medium", "weak", "6"}, &code);
        QCOMPARE(again.left(again.indexOf("think")), out.left(out.indexOf("think")));
    }

    void refusesWhatItDoesNotKnow_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown player") << QStringList{"clever", "auto", "2"};
        QTest::newRow("no count") << QStringList{"auto", "weak"};
        QTest::newRow("count 0") << QStringList{"auto", "weak", "0"};
        QTest::newRow("nine players") << QStringList{"--players", "9", "auto", "weak", "1"};
    }

    void refusesWhatItDoesNotKnow()
    {
        QFETCH(QStringList, args);
        int code = 0;
        QCOMPARE(run(args, &code), QByteArray());
        QCOMPARE(code, 2);
    }
};

QTEST_GUILESS_MAIN(TestPvxArena)
#include "tst_pvxarena.moc"
