/*
 * Runs pvx-sim, in both the optimised and the O0 build, on every record and saved game in the test
 * data, and compares standard output byte for byte with a stored .out file. Damaged, missing or
 * oversized inputs must give exit 2, nothing on standard output, and exactly one line on standard
 * error. Each test goes through run, which collects the exit code and both output streams. The
 * data functions list the data directories, so a new .sav with its .out beside it becomes a test
 * on its own.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// pvx-sim replays recorded matches to known final states, in the optimised and the
// unoptimised build alike: the record of a match must mean the same match everywhere.
class TestPvxSim : public QObject
{
    Q_OBJECT

    struct Run
    {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    static Run run(const QString &program, const QString &file)
    {
        QProcess p;
        p.start(program, {file});
        Run r;
        // One minute per run; a timed-out child is killed and its Run keeps exit code -1.
        if (!p.waitForFinished(60000)) {
            p.kill();
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        // An unreadable expected file gives an empty array, which fails any comparison with real
        // output.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void recordedMatches_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("record");
        const QDir dir(QStringLiteral(PVX_TEST_DATA "/sim"));
        const QStringList records = dir.entryList({QStringLiteral("*.sav")}, QDir::Files);
        // At least five records, so a wrong or empty data directory cannot pass by running no
        // rows.
        QVERIFY(records.size() >= 5);
        for (const QString &name : records) {
            // Each record runs twice, once per build, with a row name prefixed by the build.
            QTest::addRow("O2 %s", qPrintable(name))
                << QStringLiteral(PVX_SIM) << dir.filePath(name);
            QTest::addRow("O0 %s", qPrintable(name))
                << QStringLiteral(PVX_SIM_O0) << dir.filePath(name);
        }
    }

    void recordedMatches()
    {
        QFETCH(QString, program);
        QFETCH(QString, record);
        const Run r = run(program, record);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QByteArray());
        // Drops the four characters of ".sav": foo.sav is compared with foo.out.
        const QString expected = record.left(record.size() - 4) + QStringLiteral(".out");
        QCOMPARE(r.out, readFile(expected));
    }

    void damagedRecordsAreRefusedWithOneLine_data()
    {
        QTest::addColumn<QString>("record");
        const QDir dir(QStringLiteral(PVX_TEST_DATA "/sim/bad"));
        const QStringList records = dir.entryList({QStringLiteral("*.sav")}, QDir::Files);
        QVERIFY(!records.isEmpty());
        for (const QString &name : records)
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
        // A file that does not exist must be refused the same way as a damaged one.
        QTest::newRow("missing file") << dir.filePath(QStringLiteral("no-such-record.sav"));
    }

    void damagedRecordsAreRefusedWithOneLine()
    {
        QFETCH(QString, record);
        const Run r = run(QStringLiteral(PVX_SIM), record);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        // Exactly one newline in standard error: the refusal is a single line.
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(r.err.startsWith("pvx-sim: "));
    }

    // A saved game is loaded, not played: its state is printed with every real whole.
    void savedGamesPrintTheirState_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("file");
        const QDir dir(QStringLiteral(PVX_TEST_DATA "/saved"));
        // The upper-case .PVX extension must be accepted too. Both files are compared against the
        // same three-players.out.
        for (const char *name : {"three-players.pvx", "three-players-capitals.PVX"}) {
            QTest::addRow("O2 %s", name) << QStringLiteral(PVX_SIM) << dir.filePath(name);
            QTest::addRow("O0 %s", name) << QStringLiteral(PVX_SIM_O0) << dir.filePath(name);
        }
    }

    void savedGamesPrintTheirState()
    {
        QFETCH(QString, program);
        QFETCH(QString, file);
        const Run r = run(program, file);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QByteArray());
        // The saved game's printed state does not depend on the file's name or the build.
        QCOMPARE(r.out, readFile(QStringLiteral(PVX_TEST_DATA "/saved/three-players.out")));
    }

    void damagedSavedGamesAreRefusedWithOneLine_data()
    {
        QTest::addColumn<QString>("file");
        const QDir dir(QStringLiteral(PVX_TEST_DATA "/saved/bad"));
        const QStringList files = dir.entryList({QStringLiteral("*.pvx")}, QDir::Files);
        // At least eight damaged files, so a missing or emptied directory cannot pass unnoticed.
        QVERIFY(files.size() >= 8);
        for (const QString &name : files)
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
        QTest::newRow("missing file") << dir.filePath(QStringLiteral("no-such-game.pvx"));
    }

    void damagedSavedGamesAreRefusedWithOneLine()
    {
        QFETCH(QString, file);
        const Run r = run(QStringLiteral(PVX_SIM), file);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(r.err.startsWith("pvx-sim: "));
    }

    void hugeFilesAreRefusedWithOneLine_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("name");
        QTest::newRow("saved game") << PVX_TEST_DATA "/saved/three-players.pvx"
                                    << "huge.pvx";
        QTest::newRow("record") << PVX_TEST_DATA "/sim/two-players-top-walls.sav"
                                << "huge.sav";
    }

    void hugeFilesAreRefusedWithOneLine()
    {
        QFETCH(QString, from);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(QFile::copy(from, path));
        // 3 << 30 is 3 GiB. Past the copied bytes the file reads as zeros, so the expected message
        // has to come from the size.
        QVERIFY(QFile::resize(path, qint64(3) << 30)); // sparse: no room taken
        const Run r = run(QStringLiteral(PVX_SIM), path);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err.count('\n'), 1);
        // Only this fragment of the tool's message is matched.
        QVERIFY2(r.err.contains("слишком большой"), r.err.constData());
    }

    void usage()
    {
        QProcess p;
        p.start(QStringLiteral(PVX_SIM), {});
        // With no arguments the tool must exit with 2; only the exit code is checked.
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(TestPvxSim)
#include "tst_pvxsim.moc"
