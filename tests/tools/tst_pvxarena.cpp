/*
 * Starts the built pvx-arena program as a child process and checks what it prints and its exit
 * code. Every test goes through run, which waits up to two minutes and returns stdout, reporting
 * -1 as the exit code on a timeout or crash. With a trace buffer, run also turns on the program's
 * trace and hands back stderr. Runs are compared only up to the first "think" line, since the
 * timings differ from run to run.
 */
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// pvx-arena prints exactly its five lines, the same games for the same arguments, and
// refuses what it does not know.
class TestPvxArena : public QObject
{
    Q_OBJECT

    static QByteArray run(const QStringList &args, int *exitCode, QByteArray *trace = nullptr)
    {
        QProcess p;
        // Only a traced run gets a changed environment: the system one plus PVX_ARENA_TRACE=1.
        if (trace) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("PVX_ARENA_TRACE"), QStringLiteral("1"));
            p.setProcessEnvironment(env);
        }
        p.start(QStringLiteral(PVX_ARENA), args);
        // A hung run is killed and yields empty output, so the test fails instead of waiting
        // forever.
        if (!p.waitForFinished(120000)) {
            p.kill();
            *exitCode = -1;
            return {};
        }
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        if (trace)
            *trace = p.readAllStandardError();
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
        // The counts must add up to the game count, e.g. 3 + 2 + 1 = 6.
        QCOMPARE(m.captured(1).toInt() + m.captured(2).toInt() + m.captured(3).toInt(), 6);

        // The thinking times vary with the machine; the games do not.
        const QByteArray again = run({"medium", "weak", "6"}, &code);
        // left() keeps just the wins and draws lines; without "think", indexOf gives -1 and
        // left(-1) keeps everything.
        QCOMPARE(again.left(again.indexOf("think")), out.left(out.indexOf("think")));
    }

    void tracesWhoKnocksWhomOffWithoutChangingItsLines()
    {
        int code = 0;
        const QStringList args{"--players", "4", "medium", "weak", "4"};
        const QByteArray plain = run(args, &code);
        QByteArray trace;
        const QByteArray traced = run(args, &code, &trace);
        QCOMPARE(code, 0);
        // Tracing must leave the counted results unchanged.
        QCOMPARE(traced.left(traced.indexOf("think")), plain.left(plain.indexOf("think")));

        // Every game ends with one line that agrees with the counts, and in a game won
        // every fish but the winner is told knocked off by a fish of the four.
        const QRegularExpression ending(QStringLiteral("^game (\\d): (A wins|B wins|draw) "
                                                       "after \\d+ moves$"));
        const QRegularExpression knock(QStringLiteral(
            "^game (\\d) move \\d+: [AB][1-4] knocks off [AB]([1-4])( \\(itself\\))?$"));
        // Game number mapped to the fish digits knocked off in it; a digit seen twice in one game
        // fails.
        QMap<int, QSet<int>> perished;
        int winsA = 0, games = 0;
        for (const QString &line : QString::fromLatin1(trace).split(u'\n', Qt::SkipEmptyParts)) {
            if (const auto m = knock.match(line); m.hasMatch()) {
                QVERIFY2(!perished[m.captured(1).toInt()].contains(m.captured(2).toInt()),
                         qPrintable(line));
                perished[m.captured(1).toInt()].insert(m.captured(2).toInt());
            } else if (const auto e = ending.match(line); e.hasMatch()) {
                // Game endings must come in order, numbered 1, 2, 3 and so on.
                QCOMPARE(e.captured(1).toInt(), ++games);
                winsA += e.captured(2) == QStringLiteral("A wins") ? 1 : 0;
                if (e.captured(2) != QStringLiteral("draw"))
                    QCOMPARE(perished[games].size(), 3);
            } else {
                // Any trace line that is neither a knock-off nor an ending fails the test.
                QFAIL(qPrintable(line));
            }
        }
        QCOMPARE(games, 4);
        // The wins_a figure must equal the "A wins" endings counted in the trace.
        QVERIFY(plain.startsWith("wins_a " + QByteArray::number(winsA) + "\n"));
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
        // A refused run writes nothing to stdout and exits with 2.
        QCOMPARE(run(args, &code), QByteArray());
        QCOMPARE(code, 2);
    }
};

QTEST_GUILESS_MAIN(TestPvxArena)
#include "tst_pvxarena.moc"
