/*
 * Checks the saved-game format: SavedGame::Text turns a MatchState, eight name boxes and optional
 * computer seats into CRLF lines, TextCodec encodes them, and Save writes them to disk. Load reads
 * a path or a QIODevice back into a MatchState and a SettingsForm. It returns a Result whose
 * problem is None, Version, Desk, Damaged or Unreadable, together with a description. Most tests
 * take threePlayers' text, change one line as a string, encode it and load it, to see whether the
 * value is accepted, clamped or refused. Every file goes into the one temporary folder m_dir, and
 * reused names are simply overwritten.
 */
#include "core/files/SavedGame.h"
#include "core/files/SettingsForm.h"
#include "core/files/TextCodec.h"
#include "core/model/MatchState.h"
#include "core/model/NumberText.h"
#include "FakeDialogs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A three-player game between two turns: fish 2 has perished, fish 3 moves next.
MatchState threePlayers()
{
    // MaxX and MaxY are set before InitDefaults and Num before StartPlaces. The values the
    // expected file holds but this function never sets, such as fish 3 at 30,370 and fish 2's
    // angle, come from those calls.
    MatchState s;
    s.MaxX = 600;
    s.MaxY = 400;
    s.InitDefaults();
    s.Num = 3;
    s.StartPlaces();
    s.Ftr = 80;
    s.BorderOn = true;
    s.BordMode = 1;
    s.BordSimm = false;
    s.PipaOn = true;
    s.PipaMode = 1;
    s.PipaSimm = true;
    s.SoundOn = false;
    s.Gk = 1;
    // Turn order 2, 3, 1 is a permutation of the three fish; a row below refuses a file where one
    // fish appears twice.
    s.KtoHodit(1) = 2;
    s.KtoHodit(2) = 3;
    s.KtoHodit(3) = 1;
    s.WhoSgin(1) = 2;
    s.CurSgin = 2;
    s.CurNG = 2;
    s.CurG = 3;
    s.RybaTab(1).Xpos = 123;
    s.RybaTab(1).Ypos = 45;
    s.RybaTab(1).Phi = -0.25;
    // Fish 2 is dead and lies left of the desk at -31, which a load lets in only because it is not
    // alive.
    s.RybaTab(2).Life = false;
    s.RybaTab(2).Xpos = -31;
    s.RybaTab(3).Phi = 1.0 / 3.0;
    return s;
}

FishNames names()
{
    // Eight boxes, one per possible fish; the blank third box loads back as the text "3".
    return {QStringLiteral("Вася"), QStringLiteral("Петя"), QString(),
            QStringLiteral("4"),    QStringLiteral("5"),    QStringLiteral("6"),
            QStringLiteral("7"),    QStringLiteral("8")};
}

QByteArray saved(const QString &text)
{
    // Turns test text into file bytes the same way the game encodes a saved game.
    return TextCodec::encode(text);
}

} // namespace

// The saved-game file: its lines as the game writes them, and the load that restores
// the match, refuses what no saved game holds, and never lets a damaged file start a
// match.
class TestSavedGame : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Open and write results are not checked; the path is returned for Load.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    QString goodFile()
    {
        // The first line holds the given time, so tests that compare whole texts either skip that
        // line or pass a fixed time.
        return SavedGame::Text(threePlayers(), names(), QDateTime::currentDateTime());
    }

private slots:
    void fileHoldsEveryLineInItsOrder()
    {
        FakeDialogs dialogs;
        const QString path = m_dir.filePath(QStringLiteral("игра.pvx"));
        QVERIFY(SavedGame::Save(path, threePlayers(), names(), dialogs));
        QVERIFY(dialogs.shown.isEmpty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();

        // The time-stamped first line is taken as it stands, and every byte after it must match
        // exactly.
        const QByteArray first = bytes.left(bytes.indexOf("\r\n"));
        QVERIFY(first.startsWith(";PVX Saved game. Start in:"));
        // Worth noting in the expected text: "Gk= 1" has a space before the digit, "Curg" has a
        // small g, Phi is written with up to 15 significant digits, a section holds Comp lines
        // only when seats are passed, and the file ends with two empty lines.
        const QByteArray expected =
            first + "\r\n" +
            TextCodec::encode(
                QStringLiteral("Ver=01.03.2001.0\r\n[general]\r\nNum=3\r\nFtr=80\r\nMaxX=600\r\n"
                               "MaxY=400\r\nCurSgin=2\r\nCurNG=2\r\nR0=Вася\r\nR1=Петя\r\nR2=\r\n"
                               "R3=4\r\nR4=5\r\nR5=6\r\nR6=7\r\nR7=8\r\nBorder=1\r\nBordMode=1\r\n"
                               "BordSimm=0\r\nPipa=1\r\nPipaMode=1\r\nPipaSimm=1\r\nSound=0\r\n"
                               "Gk= 1\r\nCurg=3\r\n"
                               "[R1]\r\nXvec=0\r\nYvec=0\r\nXpos=123\r\nYpos=45\r\nu=0\r\n"
                               "Phi=-0.25\r\nKtoHodit1=2\r\nWhoSgin1=2\r\nLife=1\r\n"
                               "[R2]\r\nXvec=0\r\nYvec=0\r\nXpos=-31\r\nYpos=370\r\nu=0\r\n"
                               "Phi=-0.7853975\r\nKtoHodit2=3\r\nWhoSgin2=0\r\nLife=0\r\n"
                               "[R3]\r\nXvec=0\r\nYvec=0\r\nXpos=30\r\nYpos=370\r\nu=0\r\n"
                               "Phi=0.333333333333333\r\nKtoHodit3=1\r\nWhoSgin3=0\r\nLife=1\r\n"
                               "\r\n\r\n"));
        QCOMPARE(bytes, expected);
        // Windows-1251: one byte a letter.
        QVERIFY(bytes.contains("R0=\xc2\xe0\xf1\xff\r\n"));
    }

    void loadRestoresTheMatchAsSaved()
    {
        MatchState s;
        // Set beforehand to show that PipaOn comes from the file while the ShowSgin box, which no
        // saved game holds, is cleared.
        s.PipaOn = true;
        SettingsForm form;
        form.chkShowSgin = SettingsForm::Checked;
        const QString path = write(QStringLiteral("a.pvx"), saved(goodFile()));
        // Passes a 1280x1024 screen, so the 600x400 desk fits.
        const SavedGame::Result r = SavedGame::Load(path, s, form, QSize(1280, 1024));
        QCOMPARE(r.problem, SavedGame::Problem::None);

        const MatchState want = threePlayers();
        QCOMPARE(s.Num, qint16(3));
        QCOMPARE(s.CurG, qint16(3));
        QCOMPARE(s.CurNG, qint16(2));
        QCOMPARE(s.CurSgin, qint16(2));
        QCOMPARE(s.Ftr, 80.0);
        QCOMPARE(s.Gk, qint16(1));
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(s.KtoHodit(i), want.KtoHodit(i));
            QCOMPARE(s.WhoSgin(i), want.WhoSgin(i));
            QCOMPARE(s.RybaTab(i).Xpos, want.RybaTab(i).Xpos);
            QCOMPARE(s.RybaTab(i).Ypos, want.RybaTab(i).Ypos);
            QCOMPARE(s.RybaTab(i).Life, want.RybaTab(i).Life);
            // Colour is not in the file; each loaded fish gets RybaCol1.
            QCOMPARE(s.RybaTab(i).Col, s.RybaCol1);
        }
        // Phi keeps the 15 digits of its text form.
        QCOMPARE(s.RybaTab(1).Phi, -0.25);
        // One third is not exact in 15 digits, so the expected value goes through the same text
        // round trip.
        QCOMPARE(s.RybaTab(3).Phi, TextToNum(NumToText(1.0 / 3.0)));
        // Positions past Num are absent and read as 0.
        for (int n = 4; n <= 8; ++n)
            QCOMPARE(s.KtoHodit(n), qint16(0));
        // Names: the boxes come back, a blank one gives its fish the number.
        QCOMPARE(s.RybaTab(1).RName, QStringLiteral("Вася"));
        // The blank name becomes the fish number both on the fish and in the form box; box 8 keeps
        // "8" from the saved names.
        QCOMPARE(s.RybaTab(3).RName, QStringLiteral("3"));
        QCOMPARE(form.txtG[2], QStringLiteral("3"));
        QCOMPARE(form.txtG[7], QStringLiteral("8"));
        // The posts stand as the file has them; the unsaved options are cleared.
        QVERIFY(s.PipaOn);
        QCOMPARE(s.PipaMode, qint16(1));
        QVERIFY(s.PipaSimm);
        // PipaCount is not in the file; after the load it is 4 for these post settings.
        QCOMPARE(s.PipaCount, qint16(4));
        QCOMPARE(form.chkShowSgin, int(SettingsForm::Unchecked));
        QVERIFY(!s.ShowSgin);
        // The box keeps the text after "Gk=", including its leading space.
        QCOMPARE(form.txtGAccel, QStringLiteral(" 1"));
    }

    void computerSeatsComeBackAndOtherReadersPassOverThem()
    {
        // Fish 1 the medium computer, fish 3 the master, and a hand-made value that names
        // no computer for fish 2.
        const QDateTime at(QDate(2026, 12, 13), QTime(8, 0, 0));
        // One entry per fish, zero-based: fish 1 gets 2 and fish 3 gets 4. A Comp line is written
        // only for a non-zero seat, numbered from 1 and placed after that fish's Life line.
        const SavedGame::Seats seats{2, 0, 4, 0, 0, 0, 0, 0};
        const QString plain = SavedGame::Text(threePlayers(), names(), at);
        QString seated = SavedGame::Text(threePlayers(), names(), at, seats);
        QVERIFY(seated.contains(QStringLiteral("Life=1\r\nComp1=2\r\n[R2]")));
        QVERIFY(seated.endsWith(QStringLiteral("Life=1\r\nComp3=4\r\n\r\n")));
        // Adds by hand a seat value for dead fish 2 that names no computer.
        seated.replace(QStringLiteral("Life=0\r\n"), QStringLiteral("Life=0\r\nComp2=7\r\n"));

        // The new lines are the only difference: people alone are written as before.
        QString stripped = seated;
        // Removing every CompN line must give back the plain text, so seats add lines and change
        // nothing else.
        stripped.remove(QRegularExpression(QStringLiteral("Comp\\d=\\d\\r\\n")));
        QCOMPARE(stripped, plain);

        // Read by the saved-game rules, both files give the same match; the seats come
        // back from the one that has them.
        MatchState a, b;
        SettingsForm formA, formB;
        const SavedGame::Result ra =
            SavedGame::Load(write(QStringLiteral("p.pvx"), saved(plain)), a, formA);
        const SavedGame::Result rb =
            SavedGame::Load(write(QStringLiteral("s.pvx"), saved(seated)), b, formB);
        QCOMPARE(ra.problem, SavedGame::Problem::None);
        QCOMPARE(rb.problem, SavedGame::Problem::None);
        // A file without Comp lines gives all-zero seats; the hand-made 7 reads as 0, so only 2
        // and 4 survive.
        QCOMPARE(ra.seats, SavedGame::Seats{});
        QCOMPARE(rb.seats, (SavedGame::Seats{2, 0, 4, 0, 0, 0, 0, 0}));
        QCOMPARE(b.CurG, a.CurG);
        QCOMPARE(b.CurNG, a.CurNG);
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(b.RybaTab(i).Xpos, a.RybaTab(i).Xpos);
            QCOMPARE(b.RybaTab(i).Phi, a.RybaTab(i).Phi);
            QCOMPARE(b.RybaTab(i).Life, a.RybaTab(i).Life);
            QCOMPARE(b.KtoHodit(i), a.KtoHodit(i));
            QCOMPARE(b.WhoSgin(i), a.WhoSgin(i));
        }
        // Names come back the same from both files.
        QCOMPARE(formB.txtG, formA.txtG);
    }

    void savedAgainAfterALoadTheGameKeepsItsPosts_data()
    {
        QTest::addColumn<QString>("posts");
        // Each row replaces the three post lines that goodFile writes with this text.
        QTest::newRow("left, mirrored") << QStringLiteral("Pipa=1\r\nPipaMode=0\r\nPipaSimm=1");
        QTest::newRow("upper, single") << QStringLiteral("Pipa=1\r\nPipaMode=1\r\nPipaSimm=0");
        QTest::newRow("none") << QStringLiteral("Pipa=0");
    }

    void savedAgainAfterALoadTheGameKeepsItsPosts()
    {
        QFETCH(QString, posts);
        QString text = goodFile();
        // goodFile writes all three post keys as 1, so each row really changes the text.
        const QString original = QStringLiteral("Pipa=1\r\nPipaMode=1\r\nPipaSimm=1");
        QVERIFY(text.contains(original));
        text.replace(original, posts);
        MatchState s;
        SettingsForm form;
        QBuffer buffer;
        buffer.setData(saved(text));
        buffer.open(QIODevice::ReadOnly);
        // Uses the QIODevice overload of Load, which takes no screen size.
        QCOMPARE(SavedGame::Load(buffer, s, form).problem, SavedGame::Problem::None);
        QCOMPARE(s.PipaOn, posts.startsWith(QStringLiteral("Pipa=1")));
        // Writing the loaded state again must put the same post lines right before Sound; with the
        // posts off, the mode and mirror lines are left out.
        QVERIFY(SavedGame::Text(s, form.txtG, QDateTime::currentDateTime())
                    .contains(QStringLiteral("\r\n") + posts + QStringLiteral("\r\nSound=")));
    }

    void aKeyMissingFromItsSectionIsTakenFromTheNext()
    {
        // Fish 2 has no "Life" line: the one of fish 3 stands for it (and, alive, it
        // must lie on the desk).
        QString text = goodFile();
        // Deletes 8 characters, the length of "Life=0\r\n", at fish 2's only Life=0. The next
        // section's Life=1 then applies, so its position is moved onto the desk, because a living
        // fish off the desk is refused.
        text.remove(text.indexOf(QStringLiteral("Life=0\r\n")), 8);
        text.replace(QStringLiteral("Xpos=-31"), QStringLiteral("Xpos=31"));
        MatchState s;
        SettingsForm form;
        QCOMPARE(SavedGame::Load(write(QStringLiteral("b.pvx"), saved(text)), s, form).problem,
                 SavedGame::Problem::None);
        QVERIFY(s.RybaTab(2).Life);

        // The last fish has nothing after it and loads as not alive.
        text = goodFile();
        // The last Life=1 belongs to fish 3. CurG moves to fish 1 because a CurG naming a dead
        // fish is refused.
        text.remove(text.lastIndexOf(QStringLiteral("Life=1\r\n")), 8);
        text.replace(QStringLiteral("Curg=3"), QStringLiteral("Curg=1"));
        QCOMPARE(SavedGame::Load(write(QStringLiteral("b.pvx"), saved(text)), s, form).problem,
                 SavedGame::Problem::None);
        QVERIFY(!s.RybaTab(3).Life);
        QVERIFY(s.RybaTab(1).Life);
    }

    void curGIsReadAgainUnbent()
    {
        // The settings reader bends 3 of 2 players to 2; the fish section reading
        // does not: a CurG past Num names no fish and is refused.
        QString text = goodFile();
        // Num is 3, so 7 names no fish; the settings reader would bend it to 3.
        text.replace(QStringLiteral("Curg=3"), QStringLiteral("Curg=7"));
        MatchState s;
        SettingsForm form;
        const SavedGame::Result r =
            SavedGame::Load(write(QStringLiteral("c.pvx"), saved(text)), s, form);
        QCOMPARE(r.problem, SavedGame::Problem::Damaged);
        QVERIFY(r.description.contains(QStringLiteral("CurG")));
    }

    void damagedFilesAreRefused_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("problem");
        // Problem values are stored as ints because the data column is declared int.
        const int version = int(SavedGame::Problem::Version);
        const int desk = int(SavedGame::Problem::Desk);
        const int damaged = int(SavedGame::Problem::Damaged);
        QTest::newRow("version differs") << "Ver=01.03.2001.0"
                                         << "Ver=01.03.2001.1" << version;
        QTest::newRow("trailing blank on the version") << "Ver=01.03.2001.0"
                                                       << "Ver=01.03.2001.0 " << version;
        // The marker "*" makes the test replace the whole text with the "to" value, here an empty
        // file.
        QTest::newRow("whole file empty") << "*"
                                          << "" << version;
        QTest::newRow("desk 100 wide") << "MaxX=600"
                                       << "MaxX=100" << desk;
        // With the 1280-wide screen passed below, 1275 is refused while 600 is let in.
        QTest::newRow("desk wider than the screen") << "MaxX=600"
                                                    << "MaxX=1275" << desk;
        QTest::newRow("nine players") << "Num=3"
                                      << "Num=9" << damaged;
        QTest::newRow("one player") << "Num=3"
                                    << "Num=1" << damaged;
        // 40000 is above 32767, the largest 16-bit value.
        QTest::newRow("CurG past 16 bits") << "Curg=3"
                                           << "Curg=40000" << damaged;
        QTest::newRow("CurG a perished fish") << "Curg=3"
                                              << "Curg=2" << damaged;
        QTest::newRow("CurG zero") << "Curg=3"
                                   << "Curg=0" << damaged;
        // One past the 16-bit limits on each side: 32768 and -32769.
        QTest::newRow("Xpos past 16 bits") << "Xpos=123"
                                           << "Xpos=32768" << damaged;
        QTest::newRow("Ypos past 16 bits") << "Ypos=45"
                                           << "Ypos=-32769" << damaged;
        QTest::newRow("Phi not finite") << "Phi=-0.25"
                                        << "Phi=1E999" << damaged;
        QTest::newRow("speed not finite") << "Xvec=0\r\nYvec=0\r\nXpos=123"
                                          << "Xvec=-1D400\r\nYvec=0\r\nXpos=123" << damaged;
        QTest::newRow("endless spin") << "u=0\r\nPhi=-0.25"
                                      << "u=1E300\r\nPhi=-0.25" << damaged;
        // Saved between turns, every living fish rests: speed and spin below 1.
        QTest::newRow("spinning at the rest limit") << "u=0\r\nPhi=-0.25"
                                                    << "u=-1\r\nPhi=-0.25" << damaged;
        QTest::newRow("moving at the rest limit") << "Xvec=0\r\nYvec=0\r\nXpos=123"
                                                  << "Xvec=0\r\nYvec=1\r\nXpos=123" << damaged;
        // The desk is 600 by 400, so 601 and -1 lie just outside it; the corner row below shows
        // that the edges themselves count as on the desk.
        QTest::newRow("living fish right of the desk") << "Xpos=123"
                                                       << "Xpos=601" << damaged;
        QTest::newRow("living fish above the desk") << "Ypos=45"
                                                    << "Ypos=-1" << damaged;
        QTest::newRow("turn order twice the same fish") << "KtoHodit2=3"
                                                        << "KtoHodit2=2" << damaged;
        QTest::newRow("CurNG past Num") << "CurNG=2"
                                        << "CurNG=4" << damaged;
        QTest::newRow("CurSgin past the table") << "CurSgin=2"
                                                << "CurSgin=9" << damaged;
        // Too large for 16 bits, so this is refused as Damaged rather than as a desk that is too
        // wide.
        QTest::newRow("MaxX past 16 bits") << "MaxX=600"
                                           << "MaxX=70000" << damaged;
    }

    void damagedFilesAreRefused()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, problem);
        QString text = goodFile();
        if (from == QLatin1String("*"))
            text = to;
        else
            text.replace(from, to);
        MatchState s;
        SettingsForm form;
        const QString path = write(QStringLiteral("bad.pvx"), saved(text));
        // Every row gets the same screen size, so the desk rows are judged against 1280x1024.
        const SavedGame::Result r = SavedGame::Load(path, s, form, QSize(1280, 1024));
        QCOMPARE(int(r.problem), problem);
        // Every Damaged result has to explain itself.
        if (r.problem == SavedGame::Problem::Damaged)
            QVERIFY(!r.description.isEmpty());
    }

    void restingFishAndAPerishedOneAnywhereAreLetIn_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // A magnitude of 0.99 is under the limit of 1 that the refused rows cross.
        QTest::newRow("spin and speed just under 1") << "u=0\r\nPhi=-0.25"
                                                     << "u=-0.99\r\nPhi=-0.25";
        QTest::newRow("on the desk's corner") << "Xpos=123\r\nYpos=45"
                                              << "Xpos=600\r\nYpos=400";
        // Fish 2 has perished: where it lies and how it moved no longer count.
        QTest::newRow("perished fish far off, spinning") << "Xpos=-31\r\nYpos=370\r\nu=0"
                                                         << "Xpos=-900\r\nYpos=370\r\nu=500";
    }

    void restingFishAndAPerishedOneAnywhereAreLetIn()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QString text = goodFile();
        QVERIFY(text.contains(from));
        text.replace(from, to);
        MatchState s;
        SettingsForm form;
        const SavedGame::Result r =
            SavedGame::Load(write(QStringLiteral("ok.pvx"), saved(text)), s, form);
        QCOMPARE(r.problem, SavedGame::Problem::None);
    }

    void speedOutsideWhatTheSpeedWindowTakesIsClamped_data()
    {
        QTest::addColumn<QString>("gk");
        QTest::addColumn<int>("clamped");
        // Gk is clamped into 0..3: 32767 becomes 3, -5 becomes 0, and 2 stays 2.
        QTest::newRow("largest 16-bit") << "32767" << 3;
        QTest::newRow("negative") << "-5" << 0;
        QTest::newRow("in range") << "2" << 2;
    }

    void speedOutsideWhatTheSpeedWindowTakesIsClamped()
    {
        QFETCH(QString, gk);
        QFETCH(int, clamped);
        QString text = goodFile();
        // Replaces the saved "Gk= 1", space included, with a value that has no space.
        text.replace(QStringLiteral("Gk= 1"), QStringLiteral("Gk=") + gk);
        MatchState s;
        SettingsForm form;
        const SavedGame::Result r =
            SavedGame::Load(write(QStringLiteral("gk.pvx"), saved(text)), s, form);
        QCOMPARE(r.problem, SavedGame::Problem::None);
        // The state and the form box both show the clamped value.
        QCOMPARE(s.Gk, qint16(clamped));
        QCOMPARE(form.txtGAccel.toInt(), clamped);
    }

    void aHugeFileIsRefusedBeforeItIsRead()
    {
        const QString path = write(QStringLiteral("huge.pvx"), saved(goodFile()));
        // 3 << 30 bytes is 3 GiB; Load must refuse it by size, as Unreadable with a too-large
        // reason, without reading it.
        QVERIFY(QFile::resize(path, qint64(3) << 30)); // sparse: no room taken
        MatchState s;
        SettingsForm form;
        const SavedGame::Result r = SavedGame::Load(path, s, form);
        QCOMPARE(r.problem, SavedGame::Problem::Unreadable);
        QVERIFY2(r.description.contains(QStringLiteral("слишком большой")),
                 qPrintable(r.description));
    }

    void aFolderCannotBeRead()
    {
        MatchState s;
        SettingsForm form;
        // A folder whose name looks like a saved game still cannot be opened as one.
        QDir(m_dir.path()).mkdir(QStringLiteral("folder.pvx"));
        const SavedGame::Result r =
            SavedGame::Load(m_dir.filePath(QStringLiteral("folder.pvx")), s, form);
        QCOMPARE(r.problem, SavedGame::Problem::Unreadable);
        QVERIFY(!r.description.isEmpty());
    }

    void suffixIsAddedUnlessThere_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        // ".pvx" is recognised in any case, any other suffix stays and gets ".pvx" added, and a
        // name shorter than the suffix is handled too.
        QTest::newRow("bare") << "game"
                              << "game.pvx";
        QTest::newRow("small") << "game.pvx"
                               << "game.pvx";
        QTest::newRow("capitals") << "GAME.PVX"
                                  << "GAME.PVX";
        QTest::newRow("other suffix") << "game.sav"
                                      << "game.sav.pvx";
        QTest::newRow("short") << "vx"
                               << "vx.pvx";
    }

    void suffixIsAddedUnlessThere()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QCOMPARE(SavedGame::withSuffix(typed), saved);
    }
};

QTEST_GUILESS_MAIN(TestSavedGame)
#include "tst_savedgame.moc"
