// The challenges: the goal checks on strikes played through the physics, the file, the
// share code and the challenge of the day.

#include "core/ai/ComputerKeys.h"
#include "core/match/KeyPlan.h"
#include "core/model/MatchState.h"
#include "core/model/Trig.h"
#include "core/practice/Challenge.h"
#include "core/practice/ChallengeGoal.h"
#include "core/practice/DailyChallenge.h"
#include "core/practice/ShareCode.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// One fish's place on the desk, in the qint16 coordinates that position() copies into Xpos and
// Ypos.
struct Place
{
    qint16 x;
    qint16 y;
};

// A quick game on a 600 by 400 desk, fish 1 to strike, the others where told; `wall` puts
// one on the left edge.
MatchState position(const QList<Place> &fish, bool wall)
{
    // Builds a position that starts with no fish moving or spinning, all alive and named Рыба1,
    // Рыба2 and so on. Fish i takes place i-1 from the list.
    MatchState s;
    s.MaxX = 600;
    s.MaxY = 400;
    s.BorderOn = wall;
    s.BordMode = 0;
    s.BordSimm = false;
    s.PipaOn = false;
    // InitDefaults and StartPlaces run before the loop, so the loop's coordinates overwrite
    // wherever StartPlaces put the fish.
    s.InitDefaults();
    s.Num = qint16(fish.size());
    s.StartPlaces();
    for (int i = 1; i <= s.Num; ++i) {
        Ryba &r = s.RybaTab(i);
        r.Xpos = fish.at(i - 1).x;
        r.Ypos = fish.at(i - 1).y;
        r.Xvec = r.Yvec = r.u = 0;
        r.Phi = 0;
        r.Life = true;
        r.RName = QStringLiteral("Рыба%1").arg(i);
        // The turn order follows the fish numbers: fish i moves i-th.
        s.KtoHodit(i) = qint16(i);
    }
    // Fish 1 has the turn, which is why goalIsCheckedOnTheStrike expects striker 1.
    s.CurG = 1;
    s.CurNG = 1;
    return s;
}

// A heading of pi/2, used here as a strike toward larger x. Left, its negative, strikes toward
// smaller x.
constexpr double Right = 3.14159265358979 / 2;
constexpr double Left = -Right;

} // namespace

class TestChallenge : public QObject
{
    Q_OBJECT

private slots:
    // Each goal met by one strike and missed by another, through the physics.
    void goalIsCheckedOnTheStrike_data()
    {
        QTest::addColumn<MatchState>("before");
        QTest::addColumn<int>("force");
        QTest::addColumn<double>("angle");
        QTest::addColumn<ChallengeGoal>("goal");
        QTest::addColumn<bool>("met");

        // Layouts: one opponent ahead; a pair 21 above and 21 below the striker's line; two fish
        // in line ahead; the striker at 400, nearer the right edge; the striker at 120 with the
        // left wall on; and the wall on with an opponent straight ahead.
        const MatchState one = position({{300, 200}, {540, 200}}, false);
        const MatchState pair = position({{300, 200}, {520, 179}, {520, 221}}, false);
        const MatchState inLine = position({{300, 200}, {480, 200}, {550, 200}}, false);
        const MatchState nearEdge = position({{400, 200}, {540, 180}, {540, 222}}, false);
        const MatchState walled = position({{120, 200}, {540, 200}}, true);
        const MatchState walledAhead = position({{250, 200}, {350, 200}}, true);

        QTest::newRow("win: the one opponent off")
            << one << 100 << Right << ChallengeGoal::WinInOne << true;
        // At force 30 the opponent at 540 stays on the desk, so nothing is won.
        QTest::newRow("win: too soft") << one << 30 << Right << ChallengeGoal::WinInOne << false;
        // Starting from 400, the striker follows both opponents off the desk; no fish is left, so
        // there is no winner.
        QTest::newRow("win: every fish off, nobody wins")
            << nearEdge << 100 << Right << ChallengeGoal::WinInOne << false;
        QTest::newRow("two: the pair off")
            << pair << 100 << Right << ChallengeGoal::TwoAtOnce << true;
        // Only the nearer of the two fish in line goes off, so TwoAtOnce is missed.
        QTest::newRow("two: one in line of two off")
            << inLine << 100 << Right << ChallengeGoal::TwoAtOnce << false;
        QTest::newRow("stay: off, striker stays")
            << one << 100 << Right << ChallengeGoal::KnockOffAndStay << true;
        // The same strike that loses WinInOne also fails KnockOffAndStay, because the striker goes
        // off too.
        QTest::newRow("stay: both off, striker follows")
            << nearEdge << 100 << Right << ChallengeGoal::KnockOffAndStay << false;
        QTest::newRow("stay: nothing off")
            << one << 30 << Right << ChallengeGoal::KnockOffAndStay << false;
        // Striking Left from x=120 sends fish 1 into the wall, and the bounce carries it back to
        // knock fish 2 off.
        QTest::newRow("wall: back off the wall to win")
            << walled << 100 << Left << ChallengeGoal::WinOffWall << true;
        // This strike wins without touching the wall, so the wall's goal is not met.
        QTest::newRow("wall: a win straight ahead")
            << walledAhead << 100 << Right << ChallengeGoal::WinOffWall << false;
    }
    void goalIsCheckedOnTheStrike()
    {
        QFETCH(MatchState, before);
        QFETCH(int, force);
        QFETCH(double, angle);
        QFETCH(ChallengeGoal, goal);
        QFETCH(bool, met);
        // strikeAlong turns an angle and force into the keys for one strike, and play runs that
        // strike through the physics from the given position.
        const StrikeOutcome o =
            ChallengeStrike::play(before, ComputerKeys::strikeAlong(angle, qint16(force)));
        QCOMPARE(o.striker, 1);
        QCOMPARE(ChallengeStrike::meets(goal, o), met);
    }

    // The checks themselves on outcomes laid out by hand, where the physics could hide a
    // wrong count: the striker's own fall is not a fish knocked off, a dead fish is not
    // knocked off again, and a wall is needed for the wall's goal.
    void goalCountsOnlyOthersThatWereAlive_data()
    {
        QTest::addColumn<QList<bool>>("before");
        QTest::addColumn<QList<bool>>("after");
        QTest::addColumn<bool>("wall");
        QTest::addColumn<int>("winner");
        // The four flags line up with goals[] below: win, two, stay, wall.
        QTest::addColumn<QList<bool>>("met"); // win, two, stay, wall

        // Fish 1 and fish 2 fall and nobody wins, so no goal counts, not even TwoAtOnce.
        QTest::newRow("striker falls with one other")
            << QList<bool>{true, true, true} << QList<bool>{false, false, true} << false << 0
            << QList<bool>{false, false, false, false};
        // Fish 2 was already dead and fish 3 goes off now: one fish knocked off, a win and a stay,
        // but not two at once.
        QTest::newRow("one dead before, one off now")
            << QList<bool>{true, false, true} << QList<bool>{true, false, false} << false << 1
            << QList<bool>{true, false, true, false};
        // Two live fish go off, the striker stays after meeting a wall and wins, so all four goals
        // are met.
        QTest::newRow("two off, off a wall")
            << QList<bool>{true, true, true} << QList<bool>{true, false, false} << true << 1
            << QList<bool>{true, true, true, true};
        // The striker met a wall but fell, and fish 2 is the winner, so nothing counts.
        QTest::newRow("off a wall, someone else wins")
            << QList<bool>{true, true} << QList<bool>{false, true} << true << 2
            << QList<bool>{false, false, false, false};
    }
    void goalCountsOnlyOthersThatWereAlive()
    {
        QFETCH(QList<bool>, before);
        QFETCH(QList<bool>, after);
        QFETCH(bool, wall);
        QFETCH(int, winner);
        QFETCH(QList<bool>, met);
        StrikeOutcome o;
        o.striker = 1;
        // Index 0 is fish 1. Each row fills only as many entries as it has fish, and the rest keep
        // their default values.
        for (qsizetype i = 0; i < before.size(); ++i) {
            o.aliveBefore[size_t(i)] = before.at(i);
            o.aliveAfter[size_t(i)] = after.at(i);
        }
        o.strikerMetWall = wall;
        // A winner of 0 leaves o.outcome as default-constructed.
        if (winner)
            o.outcome = {MatchEnd::Winner, winner};
        const ChallengeGoal goals[] = {ChallengeGoal::WinInOne, ChallengeGoal::TwoAtOnce,
                                       ChallengeGoal::KnockOffAndStay, ChallengeGoal::WinOffWall};
        // On a failure the message names the goal, through goalWord.
        for (int g = 0; g < 4; ++g)
            QVERIFY2(ChallengeStrike::meets(goals[g], o) == met.at(g),
                     qPrintable(goalWord(goals[g])));
    }

    void fileIsWrittenAndReadBack()
    {
        Challenge c = sample();
        // The file uses CRLF line ends: the challenge header, then Title, Goal, Stars and Share,
        // then the saved game section.
        const QByteArray bytes = c.bytes();
        QVERIFY(bytes.startsWith(";PVX Challenge\r\nTitle=\xc4\xe2\xe5 "));
        QVERIFY(bytes.contains("\r\nGoal=two\r\nStars=2,4,8\r\nShare=0.0125\r\n;PVX Saved game"));
        // No empty line may appear anywhere in the file.
        QVERIFY(!bytes.contains("\n\n"));
        Challenge back;
        const Challenge::Read r = Challenge::fromBytes(bytes, back);
        QVERIFY2(r.ok(), qPrintable(r.description));
        QCOMPARE(back.title, c.title);
        QCOMPARE(back.goal, ChallengeGoal::TwoAtOnce);
        QCOMPARE(back.share, 0.0125);
        QCOMPARE(back.position.RybaTab(3).Ypos, qint16(221));
        QCOMPARE(back.names[1], QStringLiteral("Рыба2"));
        // Writing the read-back challenge must give the very same bytes.
        QCOMPARE(back.bytes(), bytes);
        // The position read back still holds its answer.
        QVERIFY(ChallengeStrike::meets(
            back.goal,
            ChallengeStrike::play(back.position, ComputerKeys::strikeAlong(Right, 100))));
    }

    // One good file and a table of one-line damages, each refused with its reason.
    void damagedFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("reason");
        // Every row but the first expects the Damaged problem.
        const int damaged = int(LoadProblem::Damaged);
        // Cutting the header short makes the file unrecognised, reported as a Version problem. The
        // empty reason is found in any description.
        QTest::newRow("not a challenge") << QByteArray(";PVX Challenge") << QByteArray(";PVX Chal")
                                         << int(LoadProblem::Version) << QString();
        QTest::newRow("unknown goal")
            << QByteArray("Goal=two") << QByteArray("Goal=three") << damaged << "three";
        // The Goal line is removed together with its line end.
        QTest::newRow("no goal") << QByteArray("Goal=two\r\n") << QByteArray() << damaged << "Goal";
        QTest::newRow("stars falling")
            << QByteArray("Stars=2,4,8") << QByteArray("Stars=2,8,4") << damaged << "Stars";
        QTest::newRow("two stars")
            << QByteArray("Stars=2,4,8") << QByteArray("Stars=2,4") << damaged << "Stars";
        QTest::newRow("share past one")
            << QByteArray("Share=0.0125") << QByteArray("Share=2") << damaged << "Share";
        // A line with no '=' at all; the description must point to the '='.
        QTest::newRow("a line without a key")
            << QByteArray("Share=0.0125") << QByteArray("Share") << damaged << "=";
        // Renaming the saved game header to an ordinary key line leaves the file with no position
        // section.
        QTest::newRow("no position") << QByteArray(";PVX Saved game")
                                     << QByteArray("X=PVX Saved game") << damaged << QString();
        // The sample has only three fish, so a turn given to fish 7 is refused, and the
        // description names CurG.
        QTest::newRow("the turn on a dead fish")
            << QByteArray("Curg=1") << QByteArray("Curg=7") << damaged << "CurG";
    }
    void damagedFileIsRefused()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, problem);
        QFETCH(QString, reason);
        const QByteArray good = sample().bytes();
        // The damage is real only if the text being replaced is actually in the good file.
        QVERIFY(good.contains(from));
        QByteArray bad = good;
        bad.replace(from, to);
        Challenge into;
        into.title = QStringLiteral("untouched");
        // Reading the good file first shows that a read into `into` does succeed, so the title
        // check below tests the failed read alone.
        QVERIFY(Challenge::fromBytes(good, into).ok());
        into.title = QStringLiteral("untouched");
        const Challenge::Read r = Challenge::fromBytes(bad, into);
        QCOMPARE(int(r.problem), problem);
        QVERIFY2(r.description.contains(reason), qPrintable(r.description));
        // A refused file leaves the target challenge unchanged.
        QCOMPARE(into.title, QStringLiteral("untouched"));
    }

    void shareCodeRoundTrips()
    {
        const Challenge c = sample();
        const QString code = ShareCode::encode(c);
        QVERIFY(code.startsWith(QStringLiteral("PVX1-")));
        // After the prefix, only the base64url alphabet is allowed.
        QVERIFY(code.contains(QRegularExpression(QStringLiteral("^PVX1-[A-Za-z0-9_-]+$"))));
        // Shorter than the file it holds, and one line to paste.
        QVERIFY2(code.size() < c.bytes().size(),
                 qPrintable(QStringLiteral("%1 < %2").arg(code.size()).arg(c.bytes().size())));
        // Encoding the same challenge twice gives the same code.
        QCOMPARE(ShareCode::encode(c), code);
        Challenge back;
        // Broken over lines, as a letter may carry it.
        const QString wrapped = code.left(20) + QStringLiteral("\r\n ") + code.mid(20);
        const Challenge::Read r = ShareCode::decode(wrapped, back);
        QVERIFY2(r.ok(), qPrintable(r.description));
        QCOMPARE(back.bytes(), c.bytes());
    }

    void damagedShareCodeIsRefused_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("reason");
        const QString good = ShareCode::encode(sample());
        QString flipped = good;
        const qsizetype mid = good.size() / 2;
        // Whichever of 'A' and 'B' the middle character is not, it becomes that one, so the code
        // always changes.
        flipped[mid] = flipped[mid] == u'A' ? u'B' : u'A';
        QTest::newRow("one character changed") << flipped << "повреждён";
        QTest::newRow("cut short") << good.left(good.size() - 10) << "повреждён";
        // mid(5) drops the five characters of "PVX1-".
        QTest::newRow("no prefix") << good.mid(5) << "PVX1-";
        QTest::newRow("a stranger's characters")
            << good.left(30) + u'*' + good.mid(31) << "base64url";
        QTest::newRow("nothing after the prefix") << QStringLiteral("PVX1-") << "короткий";

        // A code whose compression is sound but whose checksum is another file's.
        const QByteArray packed = *QByteArray::fromBase64Encoding(
            good.mid(5).toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        QByteArray forged = packed;
        // Only the lowest bit of the last byte changes; the expected reason is a checksum
        // mismatch.
        forged[forged.size() - 1] = char(forged.at(forged.size() - 1) ^ 1);
        QTest::newRow("checksum of another file")
            << QStringLiteral("PVX1-") +
                   QString::fromLatin1(forged.toBase64(QByteArray::Base64UrlEncoding |
                                                       QByteArray::OmitTrailingEquals))
            << "контрольная";
        QByteArray version = packed;
        // Byte 0 set to 2 must be refused with a version message.
        version[0] = 2;
        QTest::newRow("a later version")
            << QStringLiteral("PVX1-") +
                   QString::fromLatin1(version.toBase64(QByteArray::Base64UrlEncoding |
                                                        QByteArray::OmitTrailingEquals))
            << "версии";
        // A length claim past any challenge is refused before anything is unpacked.
        QByteArray huge = packed;
        // Byte 1 set to 0x7f must be refused with a message that the length is too large.
        huge[1] = char(0x7f);
        QTest::newRow("a length past any challenge")
            << QStringLiteral("PVX1-") +
                   QString::fromLatin1(huge.toBase64(QByteArray::Base64UrlEncoding |
                                                     QByteArray::OmitTrailingEquals))
            << "больше";
    }
    void damagedShareCodeIsRefused()
    {
        QFETCH(QString, code);
        QFETCH(QString, reason);
        Challenge into;
        into.title = QStringLiteral("untouched");
        const Challenge::Read r = ShareCode::decode(code, into);
        QVERIFY(!r.ok());
        QVERIFY2(r.description.contains(reason), qPrintable(r.description));
        // A refused code leaves the target challenge unchanged, just like a refused file.
        QCOMPARE(into.title, QStringLiteral("untouched"));
    }

    void dailyChallengeIsTheSameForADate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::newRow("new year") << QDate(2027, 1, 1);
        QTest::newRow("leap day") << QDate(2028, 2, 29);
        QTest::newRow("long ago") << QDate(1900, 7, 14);
    }
    void dailyChallengeIsTheSameForADate()
    {
        QFETCH(QDate, date);
        // The reversed list must give the same pick, so the choice depends on the date and the set
        // of names, not their order. A date rebuilt from its parts gives the same pick too.
        const QStringList names = {"a.pvc", "b.pvc", "c.pvc", "d.pvc", "e.pvc", "f.pvc", "g.pvc"};
        QStringList shuffled = names;
        std::reverse(shuffled.begin(), shuffled.end());
        const QString daily = DailyChallenge::pick(date, names);
        QVERIFY(names.contains(daily));
        QCOMPARE(DailyChallenge::pick(date, shuffled), daily);
        QCOMPARE(DailyChallenge::pick(QDate(date.year(), date.month(), date.day()), names), daily);
    }

    // Over two years: no two days in a row alike, every challenge once in every round of
    // as many days as there are challenges, and rounds of more than two in different orders.
    void dailyChallengeChangesFromDayToDay_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("two") << 2;
        QTest::newRow("seven") << 7;
        QTest::newRow("thirty") << 30;
    }
    void dailyChallengeChangesFromDayToDay()
    {
        QFETCH(int, count);
        const QDate first(2027, 1, 1);
        // previous starts from the day before first, so the first day in the loop is checked
        // against it as well.
        int previous = DailyChallenge::indexFor(first.addDays(-1), count);
        QSet<QList<int>> orders;
        // 730/count rounds: 365 for two challenges, 104 for seven, 24 for thirty.
        for (int round = 0; round < 730 / count; ++round) {
            // The rounds begin on days whose Julian number divides by the count.
            const qint64 start = (first.toJulianDay() / count + round) * count;
            QList<int> order;
            for (int d = 0; d < count; ++d) {
                const int i = DailyChallenge::indexFor(QDate::fromJulianDay(start + d), count);
                QVERIFY(i >= 0 && i < count);
                // No index repeats within a round, so the count days of a round hold every
                // challenge exactly once.
                QVERIFY(!order.contains(i));
                order << i;
            }
            orders.insert(order);
        }
        // Two challenges can only take turns; more are shuffled anew each round.
        QVERIFY(count == 2 || orders.size() > 1);
        // Each day is compared with the one before, across round boundaries too.
        for (int d = 0; d < 730; ++d) {
            const int i = DailyChallenge::indexFor(first.addDays(d), count);
            QVERIFY2(i != previous, qPrintable(first.addDays(d).toString(Qt::ISODate)));
            previous = i;
        }
        // With no challenges the index is -1; with one it is always 0, so a daily change is
        // impossible there.
        QCOMPARE(DailyChallenge::indexFor(first, 0), -1);
        QCOMPARE(DailyChallenge::indexFor(first, 1), 0);
    }

    void starsFollowTheTries_data()
    {
        QTest::addColumn<int>("tries");
        QTest::addColumn<int>("stars");
        // With stars {2,4,8}: up to 2 tries earns 3 stars, up to 4 earns 2, up to 8 earns 1, and
        // more earns none. Zero tries earns none.
        QTest::newRow("first try") << 1 << 3;
        QTest::newRow("at the three-star line") << 2 << 3;
        QTest::newRow("past it") << 3 << 2;
        QTest::newRow("at the one-star line") << 8 << 1;
        QTest::newRow("past every line") << 9 << 0;
        QTest::newRow("no try") << 0 << 0;
    }
    void starsFollowTheTries()
    {
        QFETCH(int, tries);
        QFETCH(int, stars);
        QCOMPARE(sample().starsFor(tries), stars);
    }

private:
    static Challenge sample()
    {
        Challenge c;
        // The position matches the pair layout, so a strike Right at force 100 solves it, as
        // fileIsWrittenAndReadBack checks after reading it back.
        c.title = QStringLiteral("Две рыбы разом");
        c.goal = ChallengeGoal::TwoAtOnce;
        c.stars = {2, 4, 8};
        c.share = 0.0125;
        c.position = position({{300, 200}, {520, 179}, {520, 221}}, false);
        // All 8 name slots are filled, though the position has only three fish.
        for (int i = 0; i < 8; ++i)
            c.names[size_t(i)] = QStringLiteral("Рыба%1").arg(i + 1);
        return c;
    }
};

// The challenge tests also run without a GUI application object.
QTEST_GUILESS_MAIN(TestChallenge)
#include "tst_challenge.moc"
