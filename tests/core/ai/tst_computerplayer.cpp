#include "core/ai/AutoPlayer.h"
#include "core/ai/ComputerHand.h"
#include "core/ai/ComputerPlayer.h"
#include "core/match/Aiming.h"
#include "core/match/ReplaySimulator.h"
#include "core/model/MatchState.h"
#include "core/physics/Physics.h"
#include "core/physics/PhysicsEvents.h"
#include "Desk.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <cmath>
#include <thread>

Q_DECLARE_METATYPE(SeatPlayer)

namespace {

// A sweep far coarser than the game's, so that the strong player's tests think in a
// fraction of the time; the game's own sweep is played where the workers are compared.
ComputerSearch quickSearch()
{
    ComputerSearch search;
    search.directionStep = 3;
    search.forceStep = 12;
    search.rimStep = 24;
    search.crowdedForceStep = 16;
    search.crowdedRimStep = 30;
    search.potStep = 10;
    search.refineSeeds = 8;
    search.replyChecks = 4;
    search.replyDirectionStep = 6;
    return search;
}

// The desk of a first run: walls top and bottom, the posts, `num` fish.
void firstRunDesk(MatchState &s, int num)
{
    resetDesk(s, num);
    s.BorderOn = true;
    s.BordMode = 1;
    s.BordSimm = true;
    s.PipaOn = true;
    s.PipaMode = 0;
    s.PipaSimm = true;
    Physics::PlacePipas(s);
}

// Whether `move` is one the keys could make for the fish whose turn it is: a pot of a
// whole force 0..100, or a strike whose point lies on the fish's rim or front bump,
// whose direction is a whole number of 3-degree arrow presses from straight up, and
// whose impulse is the 40-pixel line times a whole force 0..100.
bool keyboardMove(const MatchState &s, const ReplayMove &move, QString *why)
{
    const auto whole = [](double v) { return v == std::floor(v) && v >= 0 && v <= 100; };
    if (move.isPot()) {
        if (move.Xvec != 0 || move.Yvec != 0 || !whole(move.G))
            return *why = QStringLiteral("pot %1").arg(move.G), false;
        return true;
    }
    const Ryba &fish = s.RybaTab(s.CurG);
    const double reach = Dist(move.X - fish.Xpos, move.Y - fish.Ypos);
    if (reach < 19 || reach > 29)
        return *why = QStringLiteral("point %1 px from the centre").arg(reach), false;
    const double length = Dist(move.Xvec, move.Yvec);
    const double force = length / Aiming::LineLength;
    if (std::fabs(force - std::round(force)) > 1e-6 || force > 100 + 1e-6)
        return *why = QStringLiteral("force %1").arg(force), false;
    if (length > 0) {
        const double angle = std::atan2(move.Xvec, -move.Yvec);
        const double presses = angle / Aiming::ArrowStep;
        if (std::fabs(presses - std::round(presses)) > 1e-4 || std::fabs(presses) > 61)
            return *why = QStringLiteral("direction %1 presses").arg(presses), false;
    }
    return true;
}

} // namespace

class TestComputerPlayer : public QObject
{
    Q_OBJECT

private slots:
    void everyMoveIsOneTheKeysCouldMake_data()
    {
        QTest::addColumn<SeatPlayer>("level");
        QTest::addColumn<int>("players");
        QTest::newRow("weak, 2") << SeatPlayer::Weak << 2;
        QTest::newRow("weak, 8") << SeatPlayer::Weak << 8;
        QTest::newRow("medium, 3") << SeatPlayer::Medium << 3;
        QTest::newRow("medium, 6") << SeatPlayer::Medium << 6;
        QTest::newRow("strong, 2") << SeatPlayer::Strong << 2;
        QTest::newRow("strong, 8") << SeatPlayer::Strong << 8;
        QTest::newRow("master, 2") << SeatPlayer::Master << 2;
        QTest::newRow("master, 8") << SeatPlayer::Master << 8;
    }

    void everyMoveIsOneTheKeysCouldMake()
    {
        QFETCH(SeatPlayer, level);
        QFETCH(int, players);
        MatchState s;
        firstRunDesk(s, players);
        ComputerPlayer computer(level, 7, {}, quickSearch());
        AutoPlayer other(7);
        // The computer plays the odd fish among the auto players, until the match ends.
        int moves = 0, pots = 0, strikes = 0;
        PhysicsEvents silent;
        ReplaySimulator match(s, silent, MatchKind::Quick);
        match.run([&](ReplayMove &move) {
            if (++moves > 60)
                return false;
            if (s.CurG % 2 == 0) {
                move = other.move(s);
                return true;
            }
            const KeyPlan plan = computer.think(s);
            [&] {
                QVERIFY(std::abs(plan.pointPresses) <= KeyPlan::MaxPresses);
                QVERIFY(std::abs(plan.directionPresses) <= KeyPlan::MaxPresses);
                QVERIFY(plan.force >= 0 && plan.force <= 100);
            }();
            move = plan.move(s);
            QString why;
            if (!keyboardMove(s, move, &why))
                qWarning("fish %d: %s", s.CurG, qPrintable(why));
            [&] { QVERIFY(why.isEmpty()); }();
            ++(plan.pot ? pots : strikes);
            return true;
        });
        QVERIFY(strikes + pots > 0);
    }

    void seedsVaryTheOpeningAndTheSameSeedRepeatsIt_data()
    {
        QTest::addColumn<SeatPlayer>("level");
        QTest::addColumn<int>("players");
        QTest::newRow("weak, 2") << SeatPlayer::Weak << 2;
        QTest::newRow("medium, 2") << SeatPlayer::Medium << 2;
        QTest::newRow("medium, 8") << SeatPlayer::Medium << 8;
        QTest::newRow("strong, 2") << SeatPlayer::Strong << 2;
        QTest::newRow("strong, 8") << SeatPlayer::Strong << 8;
        QTest::newRow("master, 2") << SeatPlayer::Master << 2;
        QTest::newRow("master, 8") << SeatPlayer::Master << 8;
    }

    void seedsVaryTheOpeningAndTheSameSeedRepeatsIt()
    {
        // The opening of a first run: several seeds give more than one first move, and a
        // seed thinks the same moves again, turn after turn.
        QFETCH(SeatPlayer, level);
        QFETCH(int, players);
        MatchState s;
        firstRunDesk(s, players);
        const auto keys = [](const KeyPlan &p) {
            return QList<int>{p.pot, p.pointPresses, p.directionPresses, p.force};
        };
        QSet<QList<int>> openings;
        for (quint32 seed = 1; seed <= 4; ++seed) {
            ComputerPlayer a(level, seed, {}, quickSearch());
            ComputerPlayer b(level, seed, {}, quickSearch());
            for (int turn = 0; turn < 2; ++turn) {
                const QList<int> pa = keys(a.think(s));
                QCOMPARE(keys(b.think(s)), pa);
                if (turn == 0)
                    openings.insert(pa);
            }
        }
        QVERIFY2(openings.size() > 1, "every seed opens alike");
    }

    void theMasterFindsTheReboundWhereTheDirectLineIsBlocked()
    {
        // Fish 2 rests 25 pixels from the open right edge with the post at (530, 330)
        // between it and fish 1; fish 1 is too far away for the pot to push it off.
        MatchState s;
        firstRunDesk(s, 2);
        place(s, 1, 150, 330, 0);
        place(s, 2, 575, 330, 0);
        PhysicsEvents silent;
        const auto wins = [&](const KeyPlan &plan) {
            MatchState m = s;
            const auto result = ReplaySimulator(m, silent, MatchKind::Quick).run({plan.move(m)});
            return result.end == ReplaySimulator::End::Winner && result.winner == 1;
        };
        for (qint16 force = 10; force <= 100; force += 10) {
            KeyPlan straight; // struck on the far side, straight to the right
            straight.pointPresses = -KeyPlan::MaxPresses / 2;
            straight.directionPresses = KeyPlan::MaxPresses / 2;
            straight.force = force;
            QVERIFY2(!wins(straight), qPrintable(QString::number(force)));
        }
        for (quint32 seed = 1; seed <= 3; ++seed)
            QVERIFY2(wins(ComputerPlayer(SeatPlayer::Master, seed, {}, quickSearch()).think(s)),
                     qPrintable(QString::number(seed)));
    }

    void weakSeldomStrikesItsOwnFishOff()
    {
        // The weak player against auto players on the desks of first runs: its own strike
        // takes its own fish off the desk in at most one move in twenty.
        int moves = 0, ownLosses = 0;
        for (quint32 seed = 1; seed <= 8; ++seed) {
            MatchState s;
            firstRunDesk(s, 4);
            ComputerPlayer weak(SeatPlayer::Weak, seed, {}, quickSearch());
            AutoPlayer other(seed);
            PhysicsEvents silent;
            int turns = 0;
            ReplaySimulator(s, silent, MatchKind::Quick).run([&](ReplayMove &move) {
                if (++turns > 80)
                    return false;
                if (s.CurG % 2 == 0) {
                    move = other.move(s);
                    return true;
                }
                move = weak.think(s).move(s);
                MatchState after = s;
                ReplaySimulator(after, silent, MatchKind::Loaded).run({move});
                ++moves;
                ownLosses += after.RybaTab(s.CurG).Life ? 0 : 1;
                return true;
            });
        }
        QVERIFY2(moves >= 40, qPrintable(QString::number(moves)));
        QVERIFY2(ownLosses * 20 <= moves,
                 qPrintable(QStringLiteral("%1 of %2").arg(ownLosses).arg(moves)));
    }

    void aFishBesideAnOpenEdgeIsKnockedOff_data()
    {
        QTest::addColumn<SeatPlayer>("level");
        QTest::newRow("medium") << SeatPlayer::Medium;
        QTest::newRow("strong") << SeatPlayer::Strong;
        QTest::newRow("master") << SeatPlayer::Master;
    }

    void aFishBesideAnOpenEdgeIsKnockedOff()
    {
        // Walls top and bottom; fish 2 rests 60 pixels from the open right edge, in line
        // with fish 1. One move wins, and the computer keeps its own fish on the desk: a
        // strike this plain is one every level's hand carries out.
        QFETCH(SeatPlayer, level);
        MatchState s;
        resetDesk(s, 2);
        s.BorderOn = true;
        s.BordMode = 1;
        s.BordSimm = true;
        place(s, 1, 300, 200, 0);
        place(s, 2, 540, 200, 0);
        ComputerPlayer computer(level, 1, {}, quickSearch());
        PhysicsEvents silent;
        const KeyPlan plan = computer.think(s);
        const auto result = ReplaySimulator(s, silent, MatchKind::Quick).run({plan.move(s)});
        QCOMPARE(result.end, ReplaySimulator::End::Winner);
        QCOMPARE(result.winner, 1);
    }

    void theMasterLooksAtTheReplyMediumDoesNot()
    {
        // Fish 1 in the middle, fish 2 below it. Medium's best-looking move leaves fish 1
        // where fish 2's reply knocks it off; the master sees that reply coming.
        MatchState s;
        resetDesk(s, 2);
        s.BorderOn = true;
        s.BordMode = 1;
        s.BordSimm = true;
        place(s, 1, 298, 200, 0);
        place(s, 2, 277, 290, 0);
        const auto survives = [&](SeatPlayer level, quint32 seed) {
            MatchState m = s;
            ComputerPlayer first(level, seed, {}, quickSearch());
            ComputerPlayer reply(SeatPlayer::Medium, 2, {}, quickSearch());
            int moves = 0;
            PhysicsEvents silent;
            ReplaySimulator(m, silent, MatchKind::Quick).run([&](ReplayMove &move) {
                if (++moves > 2)
                    return false;
                move = (moves == 1 ? first : reply).think(m).move(m);
                return true;
            });
            return m.RybaTab(1).Life;
        };
        // The trap is there: some medium players walk into it.
        int mediumLost = 0;
        for (quint32 seed = 1; seed <= 4; ++seed)
            mediumLost += survives(SeatPlayer::Medium, seed) ? 0 : 1;
        QVERIFY(mediumLost > 0);
        for (quint32 seed = 1; seed <= 3; ++seed)
            QVERIFY2(survives(SeatPlayer::Master, seed), qPrintable(QString::number(seed)));
    }

    void computersAloneFinishTheirMatch_data()
    {
        QTest::addColumn<SeatPlayer>("level");
        QTest::addColumn<int>("players");
        QTest::newRow("weak") << SeatPlayer::Weak << 4;
        QTest::newRow("medium") << SeatPlayer::Medium << 3;
        QTest::newRow("strong") << SeatPlayer::Strong << 2;
        QTest::newRow("master") << SeatPlayer::Master << 3;
    }

    void computersAloneFinishTheirMatch()
    {
        QFETCH(SeatPlayer, level);
        QFETCH(int, players);
        MatchState s;
        firstRunDesk(s, players);
        ComputerPlayer computer(level, 5, {}, quickSearch());
        PhysicsEvents silent;
        int moves = 0;
        const auto result = ReplaySimulator(s, silent, MatchKind::Quick).run([&](ReplayMove &move) {
            if (++moves > 200)
                return false;
            move = computer.think(s).move(s);
            return true;
        });
        QVERIFY(result.end == ReplaySimulator::End::Winner ||
                result.end == ReplaySimulator::End::Nobody);
    }

    void theMoveIsTheSameHoweverManyWorkersShareTheWork_data()
    {
        QTest::addColumn<SeatPlayer>("level");
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("movesBefore");
        QTest::addColumn<bool>("gamesSweep");
        QTest::newRow("weak, 4 fish") << SeatPlayer::Weak << 4 << 3 << false;
        QTest::newRow("medium, 3 fish") << SeatPlayer::Medium << 3 << 2 << false;
        QTest::newRow("medium, 8 fish") << SeatPlayer::Medium << 8 << 5 << false;
        QTest::newRow("strong, 2 fish") << SeatPlayer::Strong << 2 << 0 << false;
        QTest::newRow("strong, 5 fish") << SeatPlayer::Strong << 5 << 3 << false;
        QTest::newRow("strong, 8 fish") << SeatPlayer::Strong << 8 << 0 << false;
        QTest::newRow("strong, 3 fish, the game's sweep") << SeatPlayer::Strong << 3 << 2 << true;
        QTest::newRow("master, 5 fish") << SeatPlayer::Master << 5 << 3 << false;
        QTest::newRow("master, 3 fish, the game's sweep") << SeatPlayer::Master << 3 << 2 << true;
        QTest::newRow("master, 8 fish, the game's sweep") << SeatPlayer::Master << 8 << 1 << true;
    }

    void theMoveIsTheSameHoweverManyWorkersShareTheWork()
    {
        // A position a few auto moves into a first run; one worker and three think the
        // same moves there with the same trials, turn after turn with a quick sweep.
        QFETCH(SeatPlayer, level);
        QFETCH(int, players);
        QFETCH(int, movesBefore);
        QFETCH(bool, gamesSweep);
        MatchState s;
        firstRunDesk(s, players);
        AutoPlayer other{quint32(players)};
        PhysicsEvents silent;
        MatchState position;
        int moves = 0;
        ReplaySimulator(s, silent, MatchKind::Quick).run([&](ReplayMove &move) {
            if (moves++ == movesBefore) {
                position = s;
                return false;
            }
            move = other.move(s);
            return true;
        });
        QCOMPARE(moves, movesBefore + 1);
        QVERIFY(position.LiveCount() >= 2);

        ComputerSearch alone = gamesSweep ? ComputerSearch{} : quickSearch();
        alone.workers = 1;
        // The three share a pool of their own: two threads besides the thinking one,
        // however many cores the machine has.
        QThreadPool pool;
        pool.setMaxThreadCount(2);
        ComputerSearch shared = alone;
        shared.workers = 3;
        shared.pool = &pool;
        const auto keys = [](const KeyPlan &p) {
            return QList<int>{p.pot, p.pointPresses, p.directionPresses, p.force};
        };
        ComputerPlayer one(level, 11, {}, alone);
        ComputerPlayer three(level, 11, {}, shared);
        for (int turn = 0; turn < (gamesSweep ? 1 : 2); ++turn) {
            QCOMPARE(keys(three.think(position)), keys(one.think(position)));
            QCOMPARE(three.trialsPlayed(), one.trialsPlayed());
        }
        QVERIFY(one.trialsPlayed() > 0);
    }

    void helpersWorkAtTheThinkersPriority()
    {
        // A thinker at idle priority, as a load tool's stand-in for a player's own
        // machine, has helpers at idle priority too; any other has them at the normal one.
        QCOMPARE(ComputerTrials::sharedPool()->threadPriority(), QThread::NormalPriority);
        QThreadPool idleThinker;
        idleThinker.setThreadPriority(QThread::IdlePriority);
        QThreadPool *helpers = nullptr;
        idleThinker.start([&helpers] { helpers = ComputerTrials::sharedPool(); });
        idleThinker.waitForDone();
        QVERIFY(helpers);
        QCOMPARE(helpers->threadPriority(), QThread::IdlePriority);
    }

    void aCancelledSearchStillGivesAKeyboardMove_data()
    {
        QTest::addColumn<SeatPlayer>("level");
        QTest::newRow("weak") << SeatPlayer::Weak;
        QTest::newRow("medium") << SeatPlayer::Medium;
        QTest::newRow("strong") << SeatPlayer::Strong;
        QTest::newRow("master") << SeatPlayer::Master;
    }

    void aCancelledSearchStillGivesAKeyboardMove()
    {
        // Cancelled before it begins: not one move is played out, and what comes back is
        // still a move the keys can make.
        QFETCH(SeatPlayer, level);
        MatchState s;
        firstRunDesk(s, 8);
        const std::atomic_bool cancel{true};
        ComputerPlayer computer(level, 9, {}, quickSearch());
        const KeyPlan plan = computer.think(s, &cancel);
        QCOMPARE(computer.trialsPlayed(), 0);
        QString why;
        QVERIFY2(keyboardMove(s, plan.move(s), &why), qPrintable(why));
    }

    void aSearchCancelledWhileThinkingStopsEarly()
    {
        // The game's own sweep on a crowded desk, cancelled from another thread as soon
        // as its first trial is played: it stops with a small part of the trials of the
        // same search left alone, and gives a move the keys can make.
        MatchState s;
        firstRunDesk(s, 8);
        ComputerPlayer whole(SeatPlayer::Master, 9);
        whole.think(s);
        std::atomic_bool cancel{false};
        ComputerPlayer cancelled(SeatPlayer::Master, 9);
        std::thread canceller([&] {
            while (cancelled.trialsPlayed() == 0)
                std::this_thread::yield();
            cancel = true;
        });
        const KeyPlan plan = cancelled.think(s, &cancel);
        canceller.join();
        QVERIFY2(cancelled.trialsPlayed() * 2 < whole.trialsPlayed(),
                 qPrintable(QStringLiteral("%1 of %2")
                                .arg(cancelled.trialsPlayed())
                                .arg(whole.trialsPlayed())));
        QString why;
        QVERIFY2(keyboardMove(s, plan.move(s), &why), qPrintable(why));
    }

    void theHandIsTheSameForASeedAndAnotherForAnotherSeed_data()
    {
        QTest::addColumn<SeatPlayer>("level");
        QTest::newRow("weak") << SeatPlayer::Weak;
        QTest::newRow("medium") << SeatPlayer::Medium;
        QTest::newRow("strong") << SeatPlayer::Strong;
    }

    void theHandIsTheSameForASeedAndAnotherForAnotherSeed()
    {
        // One aim carried out forty times: the same seed presses the same keys again,
        // another seed errs otherwise, and the hand does err.
        QFETCH(SeatPlayer, level);
        const ComputerHand::Spread spread = ComputerHand::spreadOf(level);
        QVERIFY(!ComputerHand::steady(spread));
        const KeyPlan aim{false, -20, 40, 60};
        const auto hand = [&](quint32 seed) {
            QRandomGenerator rng(seed);
            QList<QList<int>> keys;
            for (int k = 0; k < 40; ++k) {
                const KeyPlan p = ComputerHand::carry(aim, spread, rng);
                keys.append({p.pot, p.pointPresses, p.directionPresses, p.force});
            }
            return keys;
        };
        const QList<QList<int>> first = hand(3);
        QCOMPARE(hand(3), first);
        QVERIFY(hand(4) != first);
        const QList<int> steady{aim.pot, aim.pointPresses, aim.directionPresses, aim.force};
        QVERIFY(std::any_of(first.begin(), first.end(),
                            [&](const QList<int> &k) { return k != steady; }));
    }

    void aPlayerWithAnotherSeedPlaysAnotherHand_data()
    {
        QTest::addColumn<SeatPlayer>("level");
        QTest::newRow("weak") << SeatPlayer::Weak;
        QTest::newRow("medium") << SeatPlayer::Medium;
        QTest::newRow("strong") << SeatPlayer::Strong;
    }

    void aPlayerWithAnotherSeedPlaysAnotherHand()
    {
        // A match of first runs played by one player against the auto player: the same
        // seed plays every move again, and among a few other seeds some play otherwise.
        QFETCH(SeatPlayer, level);
        const auto play = [&](quint32 seed) {
            MatchState s;
            firstRunDesk(s, 3);
            ComputerPlayer computer(level, seed, {}, quickSearch());
            AutoPlayer other(1);
            QList<QList<int>> keys;
            PhysicsEvents silent;
            int moves = 0;
            ReplaySimulator(s, silent, MatchKind::Quick).run([&](ReplayMove &move) {
                if (++moves > 12)
                    return false;
                if (s.CurG != 1) {
                    move = other.move(s);
                    return true;
                }
                const KeyPlan p = computer.think(s);
                keys.append({p.pot, p.pointPresses, p.directionPresses, p.force});
                move = p.move(s);
                return true;
            });
            return keys;
        };
        const QList<QList<int>> first = play(21);
        QVERIFY(!first.isEmpty());
        QCOMPARE(play(21), first);
        int others = 0;
        for (quint32 seed = 22; seed <= 24; ++seed)
            others += play(seed) != first ? 1 : 0;
        QVERIFY2(others > 0, "every seed plays the same hand");
    }

    void theHandStaysWithinTheKeysReach_data()
    {
        QTest::addColumn<SeatPlayer>("level");
        QTest::addColumn<bool>("pot");
        QTest::addColumn<int>("point");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("force");
        for (SeatPlayer level : {SeatPlayer::Weak, SeatPlayer::Medium, SeatPlayer::Strong}) {
            const QByteArray name = level == SeatPlayer::Weak     ? "weak"
                                    : level == SeatPlayer::Medium ? "medium"
                                                                  : "strong";
            QTest::newRow(name + ", at the right end")
                << level << false << KeyPlan::MaxPresses << KeyPlan::MaxPresses << 100;
            QTest::newRow(name + ", at the left end")
                << level << false << -KeyPlan::MaxPresses << -KeyPlan::MaxPresses << 0;
            QTest::newRow(name + ", straight, gently") << level << false << 0 << 0 << 2;
            QTest::newRow(name + ", the pot at full force") << level << true << 0 << 0 << 100;
            QTest::newRow(name + ", the pot, gently") << level << true << 0 << 0 << 1;
        }
    }

    void theHandStaysWithinTheKeysReach()
    {
        // The aims at the ends of the keys' reach carried out again and again: every
        // press count and force stays one the keys make, every move one they could make,
        // a pot stays a pot with its presses untouched, and the errors reach both ways.
        QFETCH(SeatPlayer, level);
        QFETCH(bool, pot);
        QFETCH(int, point);
        QFETCH(int, direction);
        QFETCH(int, force);
        MatchState s;
        firstRunDesk(s, 2);
        const KeyPlan aim{pot, point, direction, qint16(force)};
        const ComputerHand::Spread spread = ComputerHand::spreadOf(level);
        QRandomGenerator rng(5);
        QSet<int> forces;
        for (int k = 0; k < 500; ++k) {
            const KeyPlan p = ComputerHand::carry(aim, spread, rng);
            QVERIFY(std::abs(p.pointPresses) <= KeyPlan::MaxPresses);
            QVERIFY(std::abs(p.directionPresses) <= KeyPlan::MaxPresses);
            QVERIFY(p.force >= 0 && p.force <= 100);
            QCOMPARE(p.pot, pot);
            if (pot) {
                QCOMPARE(p.pointPresses, point);
                QCOMPARE(p.directionPresses, direction);
            }
            forces.insert(p.force);
            QString why;
            QVERIFY2(keyboardMove(s, p.move(s), &why), qPrintable(why));
        }
        QVERIFY(forces.size() > 1);
    }

    void theErrorIsBellShapedAndCutOff()
    {
        // Draws of one standard deviation: centred, of about that spread, two thirds
        // within one deviation, none past three.
        QRandomGenerator rng(17);
        constexpr int Draws = 20000;
        double sum = 0, squares = 0;
        int within = 0;
        for (int k = 0; k < Draws; ++k) {
            const double e = ComputerHand::error(rng);
            QVERIFY(std::fabs(e) <= 3);
            sum += e;
            squares += e * e;
            within += std::fabs(e) <= 1 ? 1 : 0;
        }
        const double mean = sum / Draws;
        QVERIFY2(std::fabs(mean) < 0.03, qPrintable(QString::number(mean)));
        const double deviation = std::sqrt(squares / Draws - mean * mean);
        QVERIFY2(std::fabs(deviation - 1) < 0.03, qPrintable(QString::number(deviation)));
        QVERIFY2(std::abs(within - Draws * 0.6827) < Draws * 0.02,
                 qPrintable(QString::number(within)));
    }

    void theHandsErrLessLevelByLevelAndTheMastersNotAtAll()
    {
        const auto spread = [](SeatPlayer level) { return ComputerHand::spreadOf(level); };
        QVERIFY(ComputerHand::steady(spread(SeatPlayer::Master)));
        const SeatPlayer levels[] = {SeatPlayer::Weak, SeatPlayer::Medium, SeatPlayer::Strong};
        for (int k = 1; k < 3; ++k) {
            const ComputerHand::Spread below = spread(levels[k - 1]), above = spread(levels[k]);
            QVERIFY(above.direction < below.direction);
            QVERIFY(above.point < below.point);
            QVERIFY(above.force < below.force);
        }
        // The master's hand presses exactly the keys it chose.
        QRandomGenerator rng(1);
        const KeyPlan aim{false, 13, -27, 64};
        const KeyPlan played = ComputerHand::carry(aim, spread(SeatPlayer::Master), rng);
        QCOMPARE(QList<int>({played.pointPresses, played.directionPresses, played.force}),
                 QList<int>({13, -27, 64}));
    }

    void mediumOpensDifferentlyAcrossSeedsOnACrowdedDesk()
    {
        // Eight fish on the desk of a first run, fifty medium players with the game's own
        // search: at least twenty different first moves among them.
        MatchState s;
        firstRunDesk(s, 8);
        QSet<QList<int>> openings;
        for (quint32 seed = 1; seed <= 50; ++seed) {
            const KeyPlan p = ComputerPlayer(SeatPlayer::Medium, seed).think(s);
            openings.insert({p.pot, p.pointPresses, p.directionPresses, p.force});
        }
        QVERIFY2(openings.size() >= 20, qPrintable(QString::number(openings.size())));
    }

    void eachLevelBelowTheMasterThinksLess()
    {
        // One position of three fish, each level with the game's own search: each plays
        // out fewer trials than the level above it.
        MatchState s;
        firstRunDesk(s, 3);
        qint64 below = 0;
        for (SeatPlayer level :
             {SeatPlayer::Weak, SeatPlayer::Medium, SeatPlayer::Strong, SeatPlayer::Master}) {
            ComputerPlayer computer(level, 2);
            computer.think(s);
            QVERIFY2(computer.trialsPlayed() > below,
                     qPrintable(QStringLiteral("level %1: %2 trials, %3 below")
                                    .arg(int(level))
                                    .arg(computer.trialsPlayed())
                                    .arg(below)));
            below = computer.trialsPlayed();
        }
    }
};

QTEST_GUILESS_MAIN(TestComputerPlayer)
#include "tst_computerplayer.moc"
