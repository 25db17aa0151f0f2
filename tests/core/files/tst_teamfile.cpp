/*
 * Checks the team file round trip through TeamFile. SaveCom writes teams placed in a MatchState as
 * code-page text with one [k] section per team, and LoadCom fills a fresh state from such a file,
 * reporting problems through FakeDialogs, whose shown list each test checks. Files go to a
 * temporary folder that is emptied before each test. Other tests cover slot deletion, fish set-up
 * and name drawing in Teams, TeamFile::storable for names, and ReadNameList. The helpers addTeam
 * and section build the same team both as state and as the text expected in the file.
 */
#include "core/files/TeamFile.h"
#include "core/files/TextCodec.h"
#include "core/model/MatchState.h"
#include "core/model/Teams.h"
#include "FakeDialogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The message expected for a bad count; %1 is filled with the file's full path, as the check in
// the count test shows.
const QString BadK =
    QStringLiteral("Обнаружена некорректная запись в файле %1\r\nЗначение параметра будет "
                   "установлено по умолчанию.");

// Fills the first free slot, NextCom, and then advances it, so calls made in order give slots 1, 2
// and so on. Players are named prefix plus their number: prefix "Щ" gives Щ1 to Щ4.
void addTeam(MatchState &s, const QString &name, qint16 kolvo, const QString &prefix)
{
    RybaCom &team = s.ComTab(s.NextCom);
    team.ComName = name;
    team.Kolvo = kolvo;
    for (int k = 1; k <= 4; ++k)
        Teams::player(team, k) = prefix + QString::number(k);
    ++s.NextCom;
}

// Builds the text one team takes in the file: header, ComName, an optional K line, then R1 to R4,
// each ending in CRLF. A null kolvo leaves the K line out, while an empty one writes "K=" with no
// value; the count test relies on that difference.
QString section(int k, const QString &name, const QString &kolvo, const QString &prefix)
{
    QString t = QStringLiteral("[%1]\r\nComName=%2\r\n").arg(k).arg(name);
    if (!kolvo.isNull())
        t += QStringLiteral("K=") + kolvo + QStringLiteral("\r\n");
    for (int p = 1; p <= 4; ++p)
        t += QStringLiteral("R%1=").arg(p) + prefix + QString::number(p) + QStringLiteral("\r\n");
    return t;
}

} // namespace

class TestTeamFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }

    // A failing QVERIFY returns from this helper only, so the failure is recorded but the calling
    // test carries on.
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // An unreadable or missing file gives an empty array, so a missing file compares equal to
    // empty content.
    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // Runs before each test. Every test uses the name pvx.cmd, so removing and recreating the
    // folder keeps one test's file out of the next.
    void init()
    {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    void savedTeamsHaveTheFileLayoutAndReadBackWithoutScores()
    {
        MatchState s;
        addTeam(s, QStringLiteral("Щуки"), 3, QStringLiteral("Щ"));
        addTeam(s, QStringLiteral("Team B"), 1, QStringLiteral("b "));
        // A score is set only to show that it is not saved: the team read back has 0.
        s.ComTab(1).Score = 5;
        FakeDialogs dialogs;
        QCOMPARE(TeamFile::SaveCom(path("pvx.cmd"), s, dialogs), TeamFile::SaveStatus::Saved);
        QVERIFY(dialogs.shown.isEmpty());
        // The expected layout is a comment line, one section per team in slot order, and a closing
        // blank line; the whole text is encoded before comparing, so the bytes must match exactly.
        const QString expected = QStringLiteral(";Информация о командной игре\r\n") +
                                 section(1, "Щуки", "3", "Щ") + section(2, "Team B", "1", "b ") +
                                 QStringLiteral("\r\n");
        QCOMPARE(read("pvx.cmd"), TextCodec::encode(expected));

        MatchState back;
        QCOMPARE(TeamFile::LoadCom(path("pvx.cmd"), back, dialogs), TeamFile::LoadStatus::Loaded);
        QVERIFY(dialogs.shown.isEmpty());
        // NextCom is one past the last team, so two teams read give 3.
        QCOMPARE(back.NextCom, qint16(3));
        QCOMPARE(back.ComTab(1).ComName, QStringLiteral("Щуки"));
        QCOMPARE(back.ComTab(1).Kolvo, qint16(3));
        QCOMPARE(back.ComTab(1).Score, qint16(0));
        QCOMPARE(back.ComTab(2).Ryba4, QStringLiteral("b 4"));
    }

    void computerPlayersComeBackAndOtherReadersPassOverThem()
    {
        // Team 1's second player the master, team 2's first the weak computer and its
        // second the strong one; a hand-made value that names no computer for team 2's
        // third.
        MatchState s;
        addTeam(s, QStringLiteral("Щуки"), 3, QStringLiteral("Щ"));
        addTeam(s, QStringLiteral("Окуни"), 3, QStringLiteral("О"));
        // ComText gives the file text without the closing blank line, which is why the writes
        // below add one.
        const QString plain = TeamFile::ComText(s);
        // Comp holds one level per player, 0 for a person. Lines are written only for nonzero
        // entries, named Comp plus team and player number, right after that team's R4.
        s.ComTab(1).Comp = {0, 4, 0, 0};
        s.ComTab(2).Comp = {1, 3, 0, 0};
        QString seated = TeamFile::ComText(s);
        QVERIFY(seated.contains(QStringLiteral("R4=Щ4\r\nComp12=4\r\n[2]")));
        QVERIFY(seated.endsWith(QStringLiteral("R4=О4\r\nComp21=1\r\nComp22=3\r\n")));
        seated += QStringLiteral("Comp23=9\r\n");

        // The new lines are the only difference: people alone are written as before.
        QString stripped = seated;
        // Dropping every Comp line must leave exactly the text written with no computers.
        stripped.remove(QRegularExpression(QStringLiteral("Comp\\d\\d=\\d\\r\\n")));
        QCOMPARE(stripped, plain);

        // Read by the team-file rules, both files give the same teams.
        FakeDialogs dialogs;
        write("plain.cmd", TextCodec::encode(plain + QStringLiteral("\r\n")));
        write("seated.cmd", TextCodec::encode(seated + QStringLiteral("\r\n")));
        MatchState a, b;
        QCOMPARE(TeamFile::LoadCom(path("plain.cmd"), a, dialogs), TeamFile::LoadStatus::Loaded);
        QCOMPARE(TeamFile::LoadCom(path("seated.cmd"), b, dialogs), TeamFile::LoadStatus::Loaded);
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(b.NextCom, a.NextCom);
        for (int k = 1; k <= 2; ++k) {
            QCOMPARE(b.ComTab(k).ComName, a.ComTab(k).ComName);
            QCOMPARE(b.ComTab(k).Kolvo, a.ComTab(k).Kolvo);
            for (int p = 1; p <= 4; ++p)
                QCOMPARE(Teams::player(b.ComTab(k), p), Teams::player(a.ComTab(k), p));
        }
        QCOMPARE(a.ComTab(1).Comp, (std::array<qint16, 4>{}));
        QCOMPARE(b.ComTab(1).Comp, (std::array<qint16, 4>{0, 4, 0, 0}));
        // The hand-made 9 for team 2's third player is dropped, leaving 0 there, and no message is
        // shown for it.
        QCOMPARE(b.ComTab(2).Comp, (std::array<qint16, 4>{1, 3, 0, 0}));
    }

    void eightTeamsFillTheTable()
    {
        QString text = QStringLiteral(";x\r\n");
        // Nine sections against a table of eight: the ninth is skipped without a message and
        // NextCom stops at 9.
        for (int k = 1; k <= 9; ++k)
            text += section(k, QStringLiteral("T%1").arg(k), "2", "p");
        write("pvx.cmd", TextCodec::encode(text));
        MatchState s;
        FakeDialogs dialogs;
        TeamFile::LoadCom(path("pvx.cmd"), s, dialogs);
        QCOMPARE(s.NextCom, qint16(9));
        QCOMPARE(s.ComTab(8).ComName, QStringLiteral("T8"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void noTeamsWritesNothing()
    {
        MatchState s;
        s.NextCom = 4;
        FakeDialogs dialogs;
        // A missing file still resets the state, taking NextCom from 4 back to 1.
        QCOMPARE(TeamFile::LoadCom(path("pvx.cmd"), s, dialogs), TeamFile::LoadStatus::Missing);
        QCOMPARE(s.NextCom, qint16(1));
        // With no teams, SaveCom returns NoTeams and creates no file.
        QCOMPARE(TeamFile::SaveCom(path("pvx.cmd"), s, dialogs), TeamFile::SaveStatus::NoTeams);
        QVERIFY(!QFile::exists(path("pvx.cmd")));

        // The last team deleted: the old file stays, so the teams are back next time.
        write("pvx.cmd", TextCodec::encode(section(1, "Old", "2", "o")));
        QCOMPARE(TeamFile::LoadCom(path("pvx.cmd"), s, dialogs), TeamFile::LoadStatus::Loaded);
        Teams::deleteTeam(s, 1);
        QCOMPARE(s.NextCom, qint16(1));
        QCOMPARE(TeamFile::SaveCom(path("pvx.cmd"), s, dialogs), TeamFile::SaveStatus::NoTeams);
        QCOMPARE(read("pvx.cmd"), TextCodec::encode(section(1, "Old", "2", "o")));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void deletingMovesLaterTeamsUpAndLeavesScoresWithTheSlot()
    {
        MatchState s;
        addTeam(s, "A", 1, "a");
        addTeam(s, "B", 2, "b");
        addTeam(s, "C", 3, "c");
        for (int k = 1; k <= 3; ++k)
            s.ComTab(k).Score = qint16(10 * k);
        // Deleting slot 2 moves C and its Kolvo into it, but the score stays with the slot, so
        // slot 2 keeps B's 20.
        Teams::deleteTeam(s, 2);
        QCOMPARE(s.NextCom, qint16(3));
        QCOMPARE(s.ComTab(2).ComName, QStringLiteral("C"));
        QCOMPARE(s.ComTab(2).Kolvo, qint16(3));
        QCOMPARE(s.ComTab(2).Score, qint16(20));
        FakeDialogs dialogs;
        TeamFile::SaveCom(path("pvx.cmd"), s, dialogs);
        // The saved file shows the two remaining teams numbered 1 and 2.
        QCOMPARE(read("pvx.cmd"),
                 TextCodec::encode(QStringLiteral(";Информация о командной игре\r\n") +
                                   section(1, "A", "1", "a") + section(2, "C", "3", "c") +
                                   QStringLiteral("\r\n")));
    }

    void aCountTheFishCannotTakeIsReportedOnceAndGivesFour_data()
    {
        QTest::addColumn<QString>("kolvo"); // a null text: no "K" line at all
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("reported");
        // Only counts of 1 to 4 are kept. Anything else, including a missing line, an empty value
        // or a number past qint16, becomes 4 with one information message.
        QTest::newRow("three") << "3" << 3 << false;
        QTest::newRow("one") << "1" << 1 << false;
        QTest::newRow("zero") << "0" << 4 << true;
        QTest::newRow("empty") << "" << 4 << true;
        QTest::newRow("no line") << QString() << 4 << true;
        QTest::newRow("not a number") << "много" << 4 << true;
        QTest::newRow("five") << "5" << 4 << true;
        QTest::newRow("negative") << "-2" << 4 << true;
        QTest::newRow("past 16 bits") << "70000" << 4 << true;
    }

    void aCountTheFishCannotTakeIsReportedOnceAndGivesFour()
    {
        QFETCH(QString, kolvo);
        QFETCH(int, expected);
        QFETCH(bool, reported);
        write("pvx.cmd", TextCodec::encode(section(1, "A", kolvo, "a")));
        MatchState s;
        FakeDialogs dialogs;
        QCOMPARE(TeamFile::LoadCom(path("pvx.cmd"), s, dialogs), TeamFile::LoadStatus::Loaded);
        // The team is read even with a bad count, so NextCom is 2 in every row.
        QCOMPARE(s.NextCom, qint16(2));
        QCOMPARE(s.ComTab(1).Kolvo, qint16(expected));
        QCOMPARE(dialogs.shown.size(), reported ? 1 : 0);
        if (reported) {
            QCOMPARE(dialogs.shown[0].text, BadK.arg(path("pvx.cmd")));
            QCOMPARE(dialogs.shown[0].icon, UserDialogs::Icon::Information);
        }
    }

    void damagedFilesReadWithoutHarm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("nextCom");
        QTest::addColumn<int>("messages");
        QTest::addColumn<QString>("firstName");

        // A NUL inside: the length is given, not found.
        static const char garbage[] = "\x01\xff[[]]=\r\r\n\0"
                                      "ComName\n=K=";
        // Bytes with no usable header give no team and no message.
        QTest::newRow("garbage") << QByteArray(garbage, sizeof garbage - 1) << 1 << 0 << QString();
        // Reading stops at the first missing section number, so section 3 after section 1 is never
        // reached.
        QTest::newRow("second section missing")
            << TextCodec::encode(section(1, "A", "2", "a") + section(3, "C", "2", "c")) << 2 << 0
            << "A";
        // Its keys are looked up past the next header, as in every key file.
        QTest::newRow("a section of one line")
            << TextCodec::encode(QStringLiteral("[1]\r\n") + section(2, "B", "2", "b")) << 3 << 0
            << "B";
        // A header with nothing after it adds no team.
        QTest::newRow("a lone header") << QByteArray("[1]") << 1 << 0 << QString();
        // The test expects the 0x98 byte to come back as a question mark, while the byte after it
        // still reads as a letter.
        QTest::newRow("byte 0x98")
            << QByteArray("[1]\r\nComName=\x98\xC0\r\nK=2\r\n") << 2 << 0 << "?А";
        // A long name is kept whole.
        QTest::newRow("a name of 500 characters")
            << TextCodec::encode(section(1, QString(500, u'Ж'), "4", "a")) << 2 << 0
            << QString(500, u'Ж');
        QString fifty;
        // Odd sections have count 1 and even ones "x"; of the eight read, sections 2, 4, 6 and 8
        // each give one message, so there are four.
        for (int k = 1; k <= 50; ++k)
            fifty += section(k, QStringLiteral("T%1").arg(k), k % 2 ? "1" : "x", "p");
        // Only eight are read; the four with a bad count say so.
        QTest::newRow("fifty sections") << TextCodec::encode(fifty) << 9 << 4 << "T1";
    }

    void damagedFilesReadWithoutHarm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, nextCom);
        QFETCH(int, messages);
        QFETCH(QString, firstName);
        write("pvx.cmd", bytes);
        MatchState s;
        FakeDialogs dialogs;
        QCOMPARE(TeamFile::LoadCom(path("pvx.cmd"), s, dialogs), TeamFile::LoadStatus::Loaded);
        QCOMPARE(s.NextCom, qint16(nextCom));
        QCOMPARE(dialogs.shown.size(), messages);
        // The first name is checked only when a team was read.
        if (nextCom > 1)
            QCOMPARE(s.ComTab(1).ComName, firstName);
        // Whatever the input, every count read stays in 1 to 4.
        for (int k = 1; k < s.NextCom; ++k)
            QVERIFY(s.ComTab(k).Kolvo >= 1 && s.ComTab(k).Kolvo <= 4);
        // Whatever was read writes a file that reads back the same.
        if (s.NextCom > 1) {
            TeamFile::SaveCom(path("again.cmd"), s, dialogs);
            MatchState back;
            TeamFile::LoadCom(path("again.cmd"), back, dialogs);
            // Comparing the ComText of both states checks names, counts, players and computers at
            // once.
            QCOMPARE(TeamFile::ComText(back), TeamFile::ComText(s));
        }
    }

    void awkwardNamesReadBackAsTheSameTeam_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // storable turns CR and LF each into a space, so CRLF gives two spaces and the name cannot
        // open a new line or section.
        QTest::newRow("line break") << "Щуки\r\n[2]"
                                    << "Щуки  [2]";
        QTest::newRow("lone line feed") << "a\nK=1"
                                        << "a K=1";
        // A name that looks like a header or a key is kept as written and still reads back, since
        // it is the value after ComName= on its own line.
        QTest::newRow("bracket first") << "[1]"
                                       << "[1]";
        QTest::newRow("key inside") << "ComName="
                                    << "ComName=";
        QTest::newRow("outside the code page")
            << QString::fromUtf8("Fish 🐟 ø") << "Fish ? ?"; // one "?" a character, a fish emoji too
        QTest::newRow("blanks around") << "  x  "
                                       << "  x  ";
    }

    void awkwardNamesReadBackAsTheSameTeam()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // The storable form is used both as a team name and as a second player. A second team
        // follows, so a line broken by the name would show up in it.
        QCOMPARE(TeamFile::storable(typed), kept);
        MatchState s;
        addTeam(s, TeamFile::storable(typed), 2, "p");
        s.ComTab(1).Ryba2 = TeamFile::storable(typed);
        addTeam(s, "Second", 2, "q");
        FakeDialogs dialogs;
        TeamFile::SaveCom(path("pvx.cmd"), s, dialogs);
        MatchState back;
        TeamFile::LoadCom(path("pvx.cmd"), back, dialogs);
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(back.NextCom, qint16(3));
        QCOMPARE(back.ComTab(1).ComName, kept);
        QCOMPARE(back.ComTab(1).Ryba2, kept);
        QCOMPARE(back.ComTab(2).ComName, QStringLiteral("Second"));
        QCOMPARE(back.ComTab(2).Ryba1, QStringLiteral("q1"));
    }

    void aFailedSaveSaysSoAndLeavesTheOldFile()
    {
        // A folder stands where the file should go: whoever runs the test, the new text
        // cannot take its place.
        QVERIFY(QDir().mkpath(path("pvx.cmd")));
        write("pvx.cmd/inside", "old");
        MatchState s;
        addTeam(s, "A", 2, "a");
        FakeDialogs dialogs;
        // SaveCom returns Failed and shows one error message: a fixed heading followed by the
        // writer's own description.
        QCOMPARE(TeamFile::SaveCom(path("pvx.cmd"), s, dialogs), TeamFile::SaveStatus::Failed);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].text.startsWith(
            QStringLiteral("Ошибка при сохранении файла настроек:\r\n\r\n")));
        QVERIFY(dialogs.shown[0].text.size() > 45); // with the writer's description
        QCOMPARE(dialogs.shown[0].icon, UserDialogs::Icon::Error);
        // The folder's contents are untouched, and the busy state is cleared even though the save
        // failed.
        QCOMPARE(read("pvx.cmd/inside"), QByteArray("old"));
        QVERIFY(!dialogs.busy);
    }

    void theNameListSkipsBlankLinesAndFillsUpTo160()
    {
        MatchState s;
        FakeDialogs dialogs;
        // A missing file still counts as success.
        QVERIFY(TeamFile::ReadNameList(path("pvx.nam"), s, dialogs));
        QVERIFY(s.NameList(1).isEmpty()); // no file: the list is as it was

        // Empty lines and lines of blanks only are skipped; other lines keep their blanks, as Боря
        // shows.
        write("pvx.nam", TextCodec::encode(QStringLiteral("Аня\r\n   \r\n\r\n Боря \r\nВова")));
        QVERIFY(TeamFile::ReadNameList(path("pvx.nam"), s, dialogs));
        QCOMPARE(s.NameList(1), QStringLiteral("Аня"));
        QCOMPARE(s.NameList(2), QStringLiteral(" Боря "));
        QCOMPARE(s.NameList(3), QStringLiteral("Вова"));
        // Slots past the names read get a default name with their number, up to slot 160.
        QCOMPARE(s.NameList(4), QStringLiteral("Рыба4"));
        QCOMPARE(s.NameList(160), QStringLiteral("Рыба160"));

        QByteArray many;
        for (int k = 1; k <= 200; ++k)
            many += "n" + QByteArray::number(k) + "\r\n";
        // Of 200 lines only the first 160 are taken.
        write("pvx.nam", many);
        QVERIFY(TeamFile::ReadNameList(path("pvx.nam"), s, dialogs));
        QCOMPARE(s.NameList(160), QStringLiteral("n160"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void teamFishAlternateInTheTeamsColours()
    {
        MatchState s;
        addTeam(s, "A", 3, "a");
        addTeam(s, "B", 2, "b");
        addTeam(s, "C", 3, "c");
        // Teams 3 and 1, three fish each, give 6 fish. Odd places go to the first team given, with
        // Com 0 and RybaCol1, and even places to the second, with Com 1 and RybaCol2. Names run
        // c1, a1, c2, a2 and so on, since (i + 1) / 2 counts each pair once, and KtoHodit puts the
        // fish in that same order.
        QCOMPARE(Teams::setUpFish(s, 3, 1), qint16(6));
        for (int i = 1; i <= 6; ++i) {
            const Ryba &r = s.RybaTab(i);
            const bool first = i % 2 == 1;
            QCOMPARE(r.Com, qint16(first ? 0 : 1));
            QCOMPARE(r.Col, first ? s.RybaCol1 : s.RybaCol2);
            QCOMPARE(r.RName, QString(first ? "c" : "a") + QString::number((i + 1) / 2));
            QCOMPARE(s.KtoHodit(i), qint16(i));
        }
    }

    void theNameDrawnCoversTheWholeList_data()
    {
        QTest::addColumn<double>("u");
        QTest::addColumn<int>("index");
        // The expected values match 1 + 159u rounded with ties to even: 0 gives 1, 0.25 gives
        // 40.75 and so 41, 0.5 gives 80.5 and so 80, and just below 1 gives 160.
        QTest::newRow("0") << 0.0 << 1;
        QTest::newRow("just below 1") << 0.9999999 << 160;
        QTest::newRow("a quarter") << 0.25 << 41;         // 40.75
        QTest::newRow("a tie goes to even") << 0.5 << 80; // 80.5
    }

    void theNameDrawnCoversTheWholeList()
    {
        QFETCH(double, u);
        QFETCH(int, index);
        QCOMPARE(Teams::nameListIndex(u), index);
    }
};

QTEST_GUILESS_MAIN(TestTeamFile)
#include "tst_teamfile.moc"
