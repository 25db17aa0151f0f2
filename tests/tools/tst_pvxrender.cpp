/*
 * Runs pvx-render on a recorded match from the test data and checks its three closing lines, its
 * progress on standard error, and that a clip appears. It also builds a record far over an hour
 * long to see it cut at a whole turn. Damaged records, a wrong output type and bad options must
 * give exit 2, nothing on standard output, one final line on standard error and an empty output
 * directory. Each test goes through run, which collects the exit code and both output streams.
 * Passing tests write into the shared m_dir; refusal tests use a fresh directory so that any
 * leftover file shows.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// pvx-render: its closing lines, its options, and its refusals of damaged records and
// wrong arguments, which leave no clip behind.
class TestPvxRender : public QObject
{
    Q_OBJECT

    struct Run
    {
        // Stays -1 when the run timed out or crashed, so every exit-code check on it fails.
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    static Run run(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(PVX_RENDER), args);
        Run r;
        // Two minutes allow for the hour-long clip. A timed-out child is killed and its output
        // dropped.
        if (!p.waitForFinished(120000)) {
            p.kill();
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    // Shared by the tests that make clips. Each writes its own name, or overwrites clip.mp4 from
    // the previous row.
    QTemporaryDir m_dir;
    // The trailing slash lets file names be appended directly.
    const QString m_sim = QStringLiteral(PVX_TEST_DATA "/sim/");

private slots:
    // Five turns, 163 steps: 50 + 5 * (80 + 30) + 163 + 70 = 833 ticks of 10 ms, 250
    // frames at 30 a second, 209 at 25. The first turn's motion takes 37 steps:
    // 50 + 80 + 37 + 30 + 70 = 267 ticks, 81 frames.
    void printsFramesLengthAndTime_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("frames");
        QTest::addColumn<QByteArray>("seconds");
        // 833 ticks of 10 ms give 8.33 seconds, matching 250 frames at 30.
        QTest::newRow("defaults") << QStringList() << QByteArray("250") << QByteArray("8.33");
        // The seconds are frames over the rate, not ticks: 209 / 25 = 8.36, a little over the 8.33
        // of ticks.
        QTest::newRow("25 a second, no names") << QStringList{"--fps", "25", "--names", "off"}
                                               << QByteArray("209") << QByteArray("8.36");
        // 81 frames / 30 = 2.70 seconds. The size changes the picture, not the count.
        QTest::newRow("first turn, small") << QStringList{"--turns", "1-1", "--size", "320x200"}
                                           << QByteArray("81") << QByteArray("2.70");
    }
    void printsFramesLengthAndTime()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, frames);
        QFETCH(QByteArray, seconds);
        const QString out = m_dir.filePath(QStringLiteral("clip.mp4"));
        const Run r =
            run(QStringList{m_sim + QStringLiteral("two-players-top-walls.sav"), out} + options);
        QCOMPARE(r.exitCode, 0);
        // Three lines, each ending in a newline, split into four parts; the last is empty, and the
        // check below holds that nothing trails.
        const QList<QByteArray> lines = r.out.split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), "frames " + frames);
        QCOMPARE(lines.at(1), "seconds_of_video " + seconds);
        // Render time varies from run to run, so only its form is checked.
        QVERIFY2(QRegularExpression(QStringLiteral("^render_s \\d+\\.\\d\\d$"))
                     .match(QString::fromLatin1(lines.at(2)))
                     .hasMatch(),
                 lines.at(2).constData());
        QCOMPARE(lines.at(3), QByteArray());
        // The progress line ends at the whole clip.
        QVERIFY2(r.err.contains(frames + "/" + frames + " frames 100%"), r.err.constData());
        QVERIFY(QFile::exists(out));
    }

    // A record longer than an hour of clip is cut after a whole turn, and standard error
    // says so; the closing lines are those of the clip made.
    void aLongRecordIsCutToAnHourAndSaysSo()
    {
        QFile good(m_sim + QStringLiteral("two-players-top-walls.sav"));
        QVERIFY(good.open(QIODevice::ReadOnly));
        QByteArray record = good.readAll();
        // Keeps the header up to and including the 8 bytes of "[game]\r\n" and drops the recorded
        // turns, which the loop replaces.
        record.truncate(record.indexOf("[game]\r\n") + 8);
        constexpr int Turns = 4000;
        // 4000 turns, each striking horizontally with 3 or -3 in alternating pairs (k % 4 < 2),
        // from the same position, with field G 0.
        for (int k = 0; k < Turns; ++k)
            record += QByteArray("Xvec= ") + (k % 4 < 2 ? "3" : "-3") +
                      "\r\nYvec= 0\r\nX= 12\r\nY= 22\r\nG= 0\r\n";
        const QString path = m_dir.filePath(QStringLiteral("long.sav"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(record);
        file.close();

        const QString out = m_dir.filePath(QStringLiteral("long.mp4"));
        // 32x32 at one frame a second keeps an hour of clip to at most 3600 small frames.
        const Run r = run({path, out, "--size", "32x32", "--fps", "1"});
        QCOMPARE(r.exitCode, 0);
        const QRegularExpressionMatch said =
            QRegularExpression(QStringLiteral("long.sav: cut to turns 1-(\\d+) of 4000: a clip "
                                              "lasts at most 60 minutes\n"))
                .match(QString::fromUtf8(r.err));
        QVERIFY2(said.hasMatch(), r.err.constData());
        // The cut falls after turn 2000 and before turn 4000, so the record really was cut, and
        // not absurdly early.
        QVERIFY(said.captured(1).toInt() > 2000 && said.captured(1).toInt() < Turns);
        const QList<QByteArray> lines = r.out.split('\n');
        QCOMPARE(lines.size(), 4);
        const double seconds = lines.at(1).mid(QByteArray("seconds_of_video ").size()).toDouble();
        // The cut falls after a whole turn, so the clip ends just under the hour: more than 3598
        // seconds and at most 3600.
        QVERIFY2(seconds > 3598 && seconds <= 3600, lines.at(1).constData());
        QVERIFY(QFile::exists(out));
    }

    void refusesWithOneLineAndNoClip_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("said"); // in the line on standard error
        const QString bad = m_sim + QStringLiteral("bad/");
        const QString good = m_sim + QStringLiteral("two-players-top-walls.sav");
        QTest::newRow("no [game] line")
            << QStringList{bad + "no-game-line.sav", "clip.gif"} << "no-game-line.sav: ";
        QTest::newRow("empty record")
            << QStringList{bad + "empty.sav", "clip.gif"} << "empty.sav: ";
        QTest::newRow("strike too strong")
            << QStringList{bad + "strike-too-strong.sav", "clip.gif"} << "strike-too-strong.sav: ";
        // The output name decides the clip type. .avi is refused, and the message names the clip
        // path.
        QTest::newRow("clip of another type") << QStringList{good, "clip.avi"} << "clip.avi: ";
        // The record has five turns, so 4-9 runs past its end.
        QTest::newRow("turns past the end")
            << QStringList{good, "clip.gif", "--turns", "4-9"} << "clip.gif: ";
        QTest::newRow("size not WxH")
            << QStringList{good, "clip.gif", "--size", "big"} << "usage: pvx-render";
        QTest::newRow("names neither on nor off")
            << QStringList{good, "clip.gif", "--names", "yes"} << "usage: pvx-render";
        QTest::newRow("no frames a second")
            << QStringList{good, "clip.mp4", "--fps", "0"} << "частота кадров";
        QTest::newRow("too many frames a second")
            << QStringList{good, "clip.mp4", "--fps", "121"} << "частота кадров";
        QTest::newRow("wider than 4K")
            << QStringList{good, "clip.mp4", "--size", "3842x2160"} << "3840×2160";
        QTest::newRow("taller than 4K")
            << QStringList{good, "clip.mp4", "--size", "3840x2162"} << "3840×2160";
    }
    void refusesWithOneLineAndNoClip()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, said);
        QTemporaryDir dir;
        // Puts the output in this test's fresh directory, so the final listing catches any clip or
        // partial file the refusal left.
        args[1] = dir.filePath(args[1]);
        const Run r = run(args);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        // One line of its own, after whatever the system said before it.
        const QByteArray line = r.err.trimmed().split('\n').last();
        QVERIFY2(line.startsWith("pvx-render: ") || line.startsWith("usage: "), r.err.constData());
        QVERIFY2(line.contains(said.toUtf8()), r.err.constData());
        // Hidden files count too, so a dot-named temporary file would also fail the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(TestPvxRender)
#include "tst_pvxrender.moc"
