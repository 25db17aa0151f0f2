/*
 * Runs pvx-records as a child process and checks what it prints, how it exits and the database it
 * leaves behind. Each test goes through run, which returns standard output and the exit code. One
 * test fills a file twice and benches it, then reopens the file with RecordsDb to see the bench
 * left it as it was. Another checks that bad arguments give exit 2 and create no file. The last
 * kills a large fill partway through and checks that the stored matches, their seats and the
 * standings still agree.
 */
#include "records/RecordsDb.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

// pvx-records fills a file and prints exactly its five bench lines; a fill killed in the
// middle leaves every match it stored whole.
class TestPvxRecords : public QObject
{
    Q_OBJECT

    static QByteArray run(const QStringList &args, int *exitCode)
    {
        QProcess p;
        p.start(QStringLiteral(PVX_RECORDS), args);
        // Two minutes bound a hung tool, and the kill keeps it from outliving the test; the empty
        // output and -1 make every comparison on this run fail.
        if (!p.waitForFinished(120000)) {
            p.kill();
            *exitCode = -1;
            return {};
        }
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return p.readAllStandardOutput();
    }

private slots:
    void fillsAndPrintsItsBenchLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.sqlite"));
        int code = 0;
        // The fill prints the file's total, not the number it added: 1500 and then 20 more gives
        // 1520, so the second run shows the file is reopened and appended to.
        QCOMPARE(run({path, "--fill", "1500"}, &code), QByteArray("matches 1500\n"));
        QCOMPARE(code, 0);
        QCOMPARE(run({path, "--fill", "20"}, &code), QByteArray("matches 1520\n"));

        const QByteArray out = run({path, "--bench"}, &code);
        QCOMPARE(code, 0);
        // Anchored at both ends, so the five lines must come in this order with nothing after
        // them; each timing has two decimals, and capture 1 is the file size.
        const QRegularExpression form(
            QStringLiteral("^matches 1520\\nopen_ms \\d+\\.\\d\\d\\nhall_ms \\d+\\.\\d\\d\\n"
                           "insert_ms_p99 \\d+\\.\\d\\d\\ndb_mb (\\d+\\.\\d\\d)\\n$"));
        const QRegularExpressionMatch m = form.match(QString::fromLatin1(out));
        QVERIFY2(m.hasMatch(), out.constData());
        QVERIFY(m.captured(1).toDouble() > 0);
        // The stores were timed on a copy: the file keeps its matches.
        RecordsDb db;
        QCOMPARE(db.open(path), RecordsDb::Opened::Existing);
        QCOMPARE(db.matchCount(), 1520);
        QVERIFY(!QFile::exists(path + QStringLiteral(".bench")));
    }

    // Rows are argument lists the tool must refuse: no file, --fill without a count, a negative
    // count, and an unknown option.
    void refusesWhatItDoesNotKnow_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no file") << QStringList{"--bench"};
        QTest::newRow("no count") << QStringList{"x.sqlite", "--fill"};
        QTest::newRow("negative count") << QStringList{"x.sqlite", "--fill", "-3"};
        QTest::newRow("unknown") << QStringList{"x.sqlite", "--drop"};
    }

    void refusesWhatItDoesNotKnow()
    {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        const QString old = QDir::currentPath();
        // The relative x.sqlite in the rows would be created here. The old directory comes back
        // before any check, because a failing QCOMPARE returns at once.
        QDir::setCurrent(dir.path());
        int code = 0;
        const QByteArray out = run(args, &code);
        QDir::setCurrent(old);
        QCOMPARE(out, QByteArray());
        QCOMPARE(code, 2);
        // The refusal comes before anything is written: the named file never appears.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.sqlite"))));
    }

    void killedFillKeepsEveryStoredMatchWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.sqlite"));
        QProcess p;
        // A million matches cannot finish before the kill, so the kill always lands during the
        // fill.
        p.start(QStringLiteral(PVX_RECORDS), {path, "--fill", "1000000"});
        QVERIFY(p.waitForStarted());
        // Killed once a few batches are in, in the middle of another.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path + QStringLiteral("-wal")).size() > 2'000'000,
                                 60000);
        p.kill();
        p.waitForFinished();

        RecordsDb db;
        QCOMPARE(db.open(path), RecordsDb::Opened::Existing);
        const qint64 matches = db.matchCount();
        QVERIFY(matches > 0);
        // The count is a whole multiple of 1000, so a batch cut off by the kill leaves none of its
        // matches.
        QCOMPARE(matches % 1000, 0);
        // Each stored match has its seats and is counted in the standings.
        QSqlQuery q(QSqlDatabase::database(QSqlDatabase::connectionNames().constFirst()));
        QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
        // Distinct match ids in seats equal the match count, so no stored match lacks its seats.
        QVERIFY(q.exec(QStringLiteral("SELECT count(DISTINCT match_id), count(*) FROM seats")) &&
                q.next());
        QCOMPARE(q.value(0).toLongLong(), matches);
        const qint64 seats = q.value(1).toLongLong();
        // A name sitting twice at one match counts once in the standings.
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT match_id, name, "
                                      "computer FROM seats)")) &&
                q.next());
        const qint64 entries = q.value(0).toLongLong();
        QVERIFY(entries <= seats);
        const Hall hall = db.hall();
        qint64 counted = 0;
        for (const QList<Standing> *list : {&hall.people, &hall.computers})
            for (const Standing &s : *list)
                counted += s.matches;
        // The sum over people and computers must equal the distinct triples. For example, a name
        // seated twice in one match makes two seat rows, one entry and one counted match.
        QCOMPARE(counted, entries);
    }
};

QTEST_GUILESS_MAIN(TestPvxRecords)
#include "tst_pvxrecords.moc"
