/*
 * Tests reading and writing replay records, with these parts: SeekGame finds the [game] line;
 * ReadMoves parses and bounds moves; ReplayRecorder writes a record to a file or a TextBuffer with
 * the same bytes; ReplayRecord::Load restores the match and refuses damaged, oversized or missing
 * files. Records are written through TextCodec, so they carry the game's encoding. matchOfThree
 * and names give every writer the same match and the same player names. Disk-failure tests use
 * SmallDisk to fill a disk or make it read-only, and skip where none can be made. FakeDialogs
 * queues the player's Yes/No answers and keeps every message shown.
 */
#include "core/files/ReplayRecord.h"
#include "core/files/ReplayRecorder.h"
#include "core/files/SettingsForm.h"
#include "core/files/TextCodec.h"
#include "core/model/MatchState.h"
#include "FakeDialogs.h"
#include "SmallDisk.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestReplayRecord : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Eight names, one per fish. The first appears in the file as R0.
    static FishNames names() { return {"Аня", "Боря", "3", "4", "5", "6", "7", "8"}; }

    // A three-player match on the default desk, natural order.
    static MatchState matchOfThree()
    {
        MatchState s;
        s.MaxX = 600;
        s.MaxY = 400;
        s.BorderOn = true;
        s.BordMode = 1;
        s.BordSimm = true;
        s.PipaOn = true;
        s.PipaSimm = false;
        s.SoundOn = true;
        // Num and the move order are set after InitDefaults; KtoHodit(i) = i gives the order 1 to
        // 8.
        s.InitDefaults();
        s.Num = 3;
        for (int i = 1; i <= 8; ++i)
            s.KtoHodit(i) = qint16(i);
        return s;
    }

    QString writeRecord(const QString &name, const QString &text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        // A failed open still returns the path, so Load then meets a missing or empty file.
        if (f.open(QIODevice::WriteOnly))
            f.write(TextCodec::encode(text));
        return path;
    }

private slots:
    void seekGame_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("first");
        // SeekGame returns the index of the line after [game], here 2, where the moves begin.
        QTest::newRow("exact line") << QStringList{"a", "[game]", "Xvec= 1"} << 2;
        // Upper case is taken only as the last line: for {"a", "[GAME]"} the result 2 equals the
        // list size, so no moves follow.
        QTest::newRow("capitals in the middle are passed over")
            << QStringList{"a", "[GAME]", "Xvec= 1"} << -1;
        QTest::newRow("capitals as the last line") << QStringList{"a", "[GAME]"} << 2;
        QTest::newRow("none") << QStringList{"a", "b"} << -1;
        // An empty list gives -1, just like a list without the header.
        QTest::newRow("empty") << QStringList{} << -1;
    }

    void seekGame()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, first);
        QCOMPARE(int(ReplayRecord::SeekGame(lines)), first);
    }

    void movesSkipEmptyLinesAndEndAtACutMove()
    {
        // Yvec=-.25 has no space and no leading zero, the form the writer uses for negatives, as
        // recordReadsBack shows.
        const QStringList lines{"Xvec= 100.5",
                                "",
                                "Yvec=-.25",
                                "X= 10",
                                "Y= 20",
                                "G= 0",
                                "",
                                "Xvec= 0",
                                "Yvec= 0",
                                "X= 0",
                                "Y= 0",
                                "G= 37",
                                ";end of record: 12:00:00"};
        QList<ReplayMove> moves;
        // Reading starts at index 0, skips both empty lines and stops at the ;end line. An empty
        // string means success.
        QCOMPARE(ReplayRecord::ReadMoves(lines, 0, moves), QString());
        QCOMPARE(moves.size(), 2);
        QCOMPARE(moves[0].Xvec, 100.5);
        QCOMPARE(moves[0].Yvec, -0.25);
        QCOMPARE(moves[0].X, qint16(10));
        // G of 0 makes a plain move; G of 37 makes isPot true.
        QVERIFY(!moves[0].isPot());
        QCOMPARE(moves[1].G, 37.0);
        QVERIFY(moves[1].isPot());
    }

    void badMoves_data()
    {
        QTest::addColumn<QStringList>("lines");
        // "Y" is shorter than the key Yvec= expected in that place.
        QTest::newRow("line shorter than its key")
            << QStringList{"Xvec= 1", "Y", "X= 0", "Y= 0", "G= 0"};
        // 40000 does not fit qint16, whose largest value is 32767.
        QTest::newRow("point outside 16 bits")
            << QStringList{"Xvec= 1", "Yvec= 1", "X= 40000", "Y= 0", "G= 0"};
        // 4000.5 is refused, while the 3999.12 written in recordReadsBack is taken.
        QTest::newRow("strike stronger than the game gives")
            << QStringList{"Xvec= 4000.5", "Yvec= 0", "X= 0", "Y= 0", "G= 0"};
        // 1E999 overflows the largest double, about 1.8E308.
        QTest::newRow("infinite vector")
            << QStringList{"Xvec= 1E999", "Yvec= 0", "X= 0", "Y= 0", "G= 0"};
        // A 1 followed by 400 zeros, times 1E-10, is 1E390: also beyond a double, though written
        // without a large exponent.
        QTest::newRow("vector beyond a double, written long") << QStringList{
            "Xvec= 1" + QString(400, u'0') + "E-10", "Yvec= 0", "X= 0", "Y= 0", "G= 0"};
        // A pot must lie from 0 to 100.
        QTest::newRow("pot above 100")
            << QStringList{"Xvec= 0", "Yvec= 0", "X= 0", "Y= 0", "G= 101"};
        QTest::newRow("negative pot") << QStringList{"Xvec= 0", "Yvec= 0", "X= 0", "Y= 0", "G=-1"};
    }

    void badMoves()
    {
        QFETCH(QStringList, lines);
        QList<ReplayMove> moves;
        // Each row must give a message; the list's contents after a failure are not checked.
        QVERIFY(!ReplayRecord::ReadMoves(lines, 0, moves).isEmpty());
    }

    void recordReadsBackAsItWasWritten()
    {
        FakeDialogs dialogs;
        MatchState live = matchOfThree();
        const QString path = dir.filePath("pvx.sav");
        {
            ReplayRecorder rec(dialogs);
            QVERIFY(rec.OpenRecord(path, live, names()));
            rec.RecordMove(-0.25, 3999.123456789012345, 12, -3, 0);
            rec.RecordMove(0, 0, 0, 0, 55);
            QVERIFY(!rec.whole()); // not before its end line
            rec.EndRecord();
            QVERIFY(rec.whole());
        }
        QVERIFY(dialogs.shown.isEmpty());

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = TextCodec::decode(f.readAll());
        // Negatives are written with no space and no leading zero, others after a space.
        // 3999.123456789012345 is kept to 15 significant digits, giving 3999.12345678901.
        QVERIFY(text.contains("\r\n[game]\r\nXvec=-.25\r\nYvec= 3999.12345678901\r\nX= 12\r\n"
                              "Y=-3\r\nG= 0\r\nXvec= 0\r\nYvec= 0\r\nX= 0\r\nY= 0\r\nG= 55\r\n"
                              ";end of record: "));
        // No Gk line is written, which is why the reload below finds Gk at 0.
        QVERIFY(!text.contains("Gk="));

        MatchState s;
        SettingsForm form;
        ReplayRecord::Loaded loaded;
        // Load puts the header into s and the moves into loaded; an empty description means
        // success.
        QCOMPARE(ReplayRecord::Load(path, s, form, loaded).description, QString());
        QVERIFY(loaded.versionMatches);
        QCOMPARE(s.Num, qint16(3));
        QCOMPARE(s.MaxX, qint16(600));
        QVERIFY(s.PipaOn && !s.PipaSimm);
        QCOMPARE(s.Gk, qint16(0)); // replays carry no delay
        QCOMPARE(s.RybaTab(1).RName, QStringLiteral("Аня"));
        QCOMPARE(s.RybaTab(2).Col, s.RybaCol1);
        QVERIFY(s.PipaTab(1).Act && s.PipaTab(3).Act && !s.PipaTab(2).Act);
        QCOMPARE(loaded.moves.size(), 2);
        QCOMPARE(loaded.moves[0].Yvec, 3999.12345678901);
        QCOMPARE(loaded.moves[1].G, 55.0);
    }

    // One writer for every record: the bytes a record keeps in memory (a network room's)
    // are the bytes of the same record on disk, Windows-1251 and CR LF, and its end line
    // is the game's, with the time of day, or the room's, without.
    void aRecordInMemoryHasTheBytesOfTheFile_data()
    {
        // EndLine travels as an int and is cast back, so the enum needs no QTest metatype.
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("end");
        QTest::newRow("timed") << int(ReplayRecorder::EndLine::Timed)
                               << ";end of record: [0-2][0-9]:[0-5][0-9]:[0-6][0-9]\r\n$";
        QTest::newRow("plain") << int(ReplayRecorder::EndLine::Plain) << ";end of record\r\n$";
    }
    void aRecordInMemoryHasTheBytesOfTheFile()
    {
        QFETCH(int, line);
        QFETCH(QString, end);
        const auto endLine = ReplayRecorder::EndLine(line);
        // Both recorders get the same two moves and the same end, and each must finish whole and
        // closed.
        const auto play = [&](ReplayRecorder &rec) {
            rec.RecordMove(-0.25, 3999.123456789012345, 12, -3, 0);
            rec.RecordMove(0, 0, 0, 0, 55);
            rec.EndRecord(endLine);
            QVERIFY(rec.whole());
            QVERIFY(!rec.isOpen());
        };
        FakeDialogs dialogs;
        const QString path = dir.filePath("memory.sav");
        {
            ReplayRecorder rec(dialogs);
            QVERIFY(rec.OpenRecord(path, matchOfThree(), names()));
            play(rec);
        }
        TextBuffer memory;
        {
            // The recorder on a TextBuffer is made without dialogs.
            ReplayRecorder rec;
            QVERIFY(rec.OpenRecord(memory, matchOfThree(), names()));
            QVERIFY(rec.isOpen());
            play(rec);
        }
        QVERIFY(dialogs.shown.isEmpty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray onDisk = f.readAll();
        // The first line tells the second the record began in, and the end line may tell
        // the time of day: the two records may begin and end a second apart.
        const QRegularExpression time(QStringLiteral("[0-9][0-9]:[0-9][0-9]:[0-9][0-9]"));
        // Both copies are decoded and every hh:mm:ss is masked, so only the start and end times
        // may differ.
        const auto timeless = [&](const QByteArray &bytes) {
            return TextCodec::decode(bytes).replace(time, QStringLiteral("hh:mm:ss"));
        };
        QCOMPARE(timeless(memory.bytes()), timeless(onDisk));
        QVERIFY(memory.bytes().contains("[game]\r\nXvec=-.25\r\n"));
        QVERIFY(memory.bytes().contains("\r\nR0=\xC0\xED\xFF\r\n")); // "Аня" in Windows-1251
        // The end pattern is anchored with $, so the end line must come last. On failure, the last
        // 30 bytes are printed.
        QVERIFY2(QRegularExpression(end).match(TextCodec::decode(memory.bytes())).hasMatch(),
                 memory.bytes().right(30).constData());
        QCOMPARE(memory.bytes().count(";end of record"), 1);

        // A record ended takes nothing more, and says nothing with nobody to tell.
        ReplayRecorder rec;
        // Reopening the same buffer starts it afresh: the earlier record's Xvec lines are gone, as
        // the count of 0 below shows.
        QVERIFY(rec.OpenRecord(memory, matchOfThree(), names()));
        rec.EndRecord(endLine);
        // After EndRecord, neither this move nor a second end line reaches the buffer.
        rec.RecordMove(1, 2, 3, 4, 0);
        rec.EndRecord(endLine);
        QVERIFY(!rec.whole());
        QCOMPARE(memory.bytes().count("Xvec="), 0);
        QCOMPARE(memory.bytes().count(";end of record"), 1);
    }

    void failedStartKeepsTheLastRecord()
    {
        FakeDialogs dialogs;
        // The Yes/No dialog is answered No, and OpenRecord then returns false. Compare the Yes
        // answer in the next test, where it returns true.
        dialogs.answers.enqueue(UserDialogs::Answer::No);
        ReplayRecorder rec(dialogs);
        // The folder does not exist: nothing can be created there.
        QVERIFY(!rec.OpenRecord(dir.filePath("missing/pvx.sav"), matchOfThree(), names()));
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].text.startsWith("Ошибка при записи игры!"));
        QCOMPARE(dialogs.shown[0].buttons, UserDialogs::Buttons::YesNo);
        QVERIFY(!rec.isOpen());
    }

    void recordStartThatCannotWriteKeepsTheLastRecordAndSaysWhy_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << false << "на диске нет места";
        QTest::newRow("read-only disk") << true << "диск или папка только для чтения";
    }

    void recordStartThatCannotWriteKeepsTheLastRecordAndSaysWhy()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, reason);
        SmallDisk disk;
        // Skips where no small disk can be made here.
        SKIP_WITHOUT_SMALL_DISK(disk);
        const QString path = disk.path("pvx.sav");
        // Only the previous match's header is written first; it must survive byte for byte.
        const QByteArray last =
            TextCodec::encode(ReplayRecorder::HeaderText(matchOfThree(), names()));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(last);
        }
        if (readOnly)
            QVERIFY(disk.setReadOnly(true));
        else
            disk.fill();

        FakeDialogs dialogs;
        dialogs.answers.enqueue(UserDialogs::Answer::Yes);
        ReplayRecorder rec(dialogs);
        // Answered Yes, OpenRecord returns true so the match goes on, but the recorder stays
        // closed.
        QVERIFY(rec.OpenRecord(path, matchOfThree(), names())); // the player goes on
        QVERIFY(!rec.isOpen());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), last);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].text.contains(reason), qPrintable(dialogs.shown[0].text));

        // Going on without a record: its moves and its end say nothing more, and the
        // last match's record is no record of this one.
        for (int i = 0; i < 50; ++i)
            rec.RecordMove(1, 2, 3, 4, 0);
        rec.EndRecord();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(!rec.whole());
    }

    void aDiskFillingUpMidMatchIsToldOnceAndTheRecordPlaysToItsLastWholeMove()
    {
        SmallDisk disk(64);
        SKIP_WITHOUT_SMALL_DISK(disk);
        const QString path = disk.path("pvx.sav");
        FakeDialogs dialogs;
        ReplayRecorder rec(dialogs);
        QVERIFY(rec.OpenRecord(path, matchOfThree(), names()));
        // One move is written while there is still room, so at least one whole move comes before
        // the failure.
        rec.RecordMove(100, 0, 10, 30, 0);
        disk.fill();

        // The record's last block fills up within some moves; every later move fails.
        for (int i = 0; i < 400; ++i)
            rec.RecordMove(100, 0, 10, 30, 0);
        rec.EndRecord();
        QVERIFY(!rec.whole());
        QCOMPARE(dialogs.shown.size(), 1);
        const QString text = dialogs.shown[0].text;
        QVERIFY2(text.startsWith("Ошибка при записи хода игрока в файл повтора!\r\n\r\n"
                                 "на диске нет места"),
                 qPrintable(text));
        QVERIFY(text.endsWith("Игра продолжится без записи повтора."));
        QVERIFY(!rec.isOpen());

        // Room is freed so the cut record can be loaded.
        disk.empty();
        MatchState s;
        SettingsForm form;
        ReplayRecord::Loaded loaded;
        QCOMPARE(ReplayRecord::Load(path, s, form, loaded).description, QString());
        // More than the first move fitted in the last block, but fewer than all 401 that were
        // tried.
        QVERIFY(loaded.moves.size() > 1);
        QVERIFY(loaded.moves.size() < 401);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file ends on a whole move with no end line, and Load still takes it.
        QVERIFY(f.readAll().endsWith("G= 0\r\n"));

        // The next match records afresh and tells of its own failures again.
        QVERIFY(rec.OpenRecord(path, matchOfThree(), names()));
        disk.fill();
        for (int i = 0; i < 400; ++i)
            rec.RecordMove(100, 0, 10, 30, 0);
        QCOMPARE(dialogs.shown.size(), 2);
    }

    void oversizedRecordIsRefusedBeforeItIsRead()
    {
        const QString head = ";c\r\nVer=01.03.2001.0\r\n[general]\r\nNum=2\r\nMaxX=600\r\n"
                             "MaxY=400\r\nCurNG=1\r\nCurSgin=1\r\nKtoHodit1=1\r\nKtoHodit2=2\r\n"
                             "[game]\r\n";
        // Each move is 40 bytes. So 60'000 moves make 2'400'000 bytes plus the header, above
        // MaxFileSize, and 30'000 make 1'200'000, below it.
        const QString move = "Xvec= 100\r\nYvec= 0\r\nX= 10\r\nY= 30\r\nG= 0\r\n";
        const QString path = writeRecord("huge.sav", head + move.repeated(60'000));
        QVERIFY(QFileInfo(path).size() > ReplayRecord::MaxFileSize);
        MatchState s;
        SettingsForm form;
        ReplayRecord::Loaded loaded;
        const QString why = ReplayRecord::Load(path, s, form, loaded).description;
        QVERIFY2(why.contains("слишком большой"), qPrintable(why));
        // A refusal by size leaves no moves behind.
        QVERIFY(loaded.moves.isEmpty());
        // Just below the limit a long record still plays.
        const QString path2 = writeRecord("long.sav", head + move.repeated(30'000));
        // The same `loaded` is reused, and this load yields exactly 30'000 moves.
        QCOMPARE(ReplayRecord::Load(path2, s, form, loaded).description, QString());
        QCOMPARE(loaded.moves.size(), 30'000);
    }

    void speedOutsideWhatTheSpeedWindowTakesIsClamped_data()
    {
        QTest::addColumn<QString>("gk");
        QTest::addColumn<int>("clamped");
        // Gk is clamped into 0 to 3 rather than refused: 32767 becomes 3 and -5 becomes 0.
        QTest::newRow("largest 16-bit") << "32767" << 3;
        QTest::newRow("negative") << "-5" << 0;
    }

    void speedOutsideWhatTheSpeedWindowTakesIsClamped()
    {
        QFETCH(QString, gk);
        QFETCH(int, clamped);
        const QString path = writeRecord(
            "gk.sav", ";c\r\nVer=01.03.2001.0\r\n[general]\r\nNum=2\r\nMaxX=600\r\nMaxY=400\r\n"
                      "CurNG=1\r\nCurSgin=1\r\nKtoHodit1=1\r\nKtoHodit2=2\r\nGk=" +
                          gk + "\r\n[game]\r\n");
        MatchState s;
        SettingsForm form;
        ReplayRecord::Loaded loaded;
        // The load still succeeds; only the value is changed.
        QCOMPARE(ReplayRecord::Load(path, s, form, loaded).description, QString());
        QCOMPARE(s.Gk, qint16(clamped));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<LoadProblem>("problem");
        const QString head = ";c\r\nVer=01.03.2001.0\r\n[general]\r\nNum=2\r\nMaxX=600\r\n"
                             "MaxY=400\r\nCurNG=1\r\nCurSgin=1\r\nFtr=50\r\n";
        const QString order = "KtoHodit1=1\r\nKtoHodit2=2\r\n";
        const QString game = "[game]\r\nXvec= 100\r\nYvec= 0\r\nX= 10\r\nY= 30\r\nG= 0\r\n";
        // Replaces one field of the header and appends a valid order and one valid move, so each
        // row breaks exactly one thing.
        const auto with = [&](const char *from, const char *to) {
            return QString(head).replace(from, to) + order + game;
        };
        QTest::newRow("empty file") << QString() << LoadProblem::Damaged;
        QTest::newRow("no [game]") << head + order << LoadProblem::Damaged;
        // MaxX 100 is well formed but too narrow and gives Desk. MaxY 99999 does not fit 16 bits
        // and gives Damaged.
        QTest::newRow("narrow desk") << with("MaxX=600", "MaxX=100") << LoadProblem::Desk;
        QTest::newRow("desk size overflow")
            << with("MaxY=400", "MaxY=99999") << LoadProblem::Damaged;
        QTest::newRow("CurSgin outside") << with("CurSgin=1", "CurSgin=3") << LoadProblem::Damaged;
        QTest::newRow("CurNG outside") << with("CurNG=1", "CurNG=0") << LoadProblem::Damaged;
        // The order names fish 1 twice, so fish 2 never moves.
        QTest::newRow("fish moves twice")
            << head + "KtoHodit1=1\r\nKtoHodit2=1\r\n" + game << LoadProblem::Damaged;
        QTest::newRow("order names fish 3 of 2")
            << head + "KtoHodit1=1\r\nKtoHodit2=3\r\n" + game << LoadProblem::Damaged;
        // A check box value of 7 is refused.
        QTest::newRow("check box value")
            << head + order + "Sound=7\r\n" + game << LoadProblem::Damaged;
        QTest::newRow("infinite friction") << with("Ftr=50", "Ftr=1E999") << LoadProblem::Damaged;
        QTest::newRow("friction beyond a double, written long")
            << with("Ftr=50", ("Ftr=1" + QString(400, u'0') + "E-10").toLatin1().constData())
            << LoadProblem::Damaged;
        QTest::newRow("perish order names fish 9")
            << head + order + "WhoSgin1=9\r\n" + game << LoadProblem::Damaged;
        QTest::newRow("negative current fish")
            << with("CurNG=1", "CurNG=1\r\nCurG=-3") << LoadProblem::Damaged;
        QTest::newRow("bad move") << head + order +
                                         "[game]\r\nXvec= 9000\r\nYvec= 0\r\nX= 0\r\n"
                                         "Y= 0\r\nG= 0\r\n"
                                  << LoadProblem::Damaged;
        // "ok" is a marker that refusals() replaces with a record whose order is 2, 1 and whose
        // [game] section is empty.
        QTest::newRow("good record, for contrast") << QStringLiteral("ok") << LoadProblem::None;
    }

    void refusals()
    {
        QFETCH(QString, text);
        QFETCH(LoadProblem, problem);
        // Only the good row may load with an empty description; every other row must give a
        // message.
        const bool good = text == QLatin1String("ok");
        if (good)
            text = ";c\r\nVer=01.03.2001.0\r\n[general]\r\nNum=2\r\nMaxX=600\r\nMaxY=400\r\n"
                   "CurNG=1\r\nCurSgin=1\r\nKtoHodit1=2\r\nKtoHodit2=1\r\n[game]\r\n";
        const QString path = writeRecord("bad.sav", text);
        MatchState s;
        SettingsForm form;
        ReplayRecord::Loaded loaded;
        const LoadResult result = ReplayRecord::Load(path, s, form, loaded);
        QCOMPARE(result.problem, problem);
        QCOMPARE(result.description.isEmpty(), good);
    }

    void missingFileIsRefused()
    {
        MatchState s;
        SettingsForm form;
        ReplayRecord::Loaded loaded;
        const LoadResult result = ReplayRecord::Load(dir.filePath("nope.sav"), s, form, loaded);
        QCOMPARE(result.problem, LoadProblem::Unreadable);
        // A file that is not there is Unreadable, with the replay-open message in front.
        QVERIFY(result.description.startsWith("Ошибка при открытии файла повтора! "));
    }
};

QTEST_GUILESS_MAIN(TestReplayRecord)
#include "tst_replayrecord.moc"
