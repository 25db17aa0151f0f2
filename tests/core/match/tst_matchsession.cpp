#include "core/files/SavedGame.h"
#include "core/files/SettingsForm.h"
#include "core/files/TextCodec.h"
#include "core/match/MatchResult.h"
#include "core/match/MatchSession.h"
#include "core/match/MoveSource.h"
#include "core/match/ReplaySimulator.h"
#include "core/match/StateHash.h"
#include "core/match/StrikeAim.h"
#include "core/model/NumberText.h"
#include "Desk.h"

#include <QBuffer>
#include <QStringList>
#include <QTest>

namespace {

// Keeps what the match reported, in order.
class Log : public MatchObserver
{
public:
    QStringList events;
    QList<ReplayMove> moves;
    MatchOutcome outcome;
    bool closedComplete = false;

    void turnBegan(int fish) override { events << QStringLiteral("turn %1").arg(fish); }
    void moveMade(const ReplayMove &move, int turn, int fish) override
    {
        moves << move;
        events << QStringLiteral("move %1 by %2").arg(turn).arg(fish);
    }
    void motionStarted() override { events << QStringLiteral("moving"); }
    void perishBooked(int i) override { events << QStringLiteral("perished %1").arg(i); }
    void matchEnded(const MatchOutcome &o) override
    {
        outcome = o;
        events << QStringLiteral("over");
    }
    void matchClosed(bool complete) override
    {
        closedComplete = complete;
        events << QStringLiteral("closed");
    }
};

// The keyboard's strike: `pointTurns` arrow presses for the point (negative: left),
// ENTER, `directionTurns` for the direction, ENTER, then SPACE `force` times.
ReplayMove keyboardStrike(const MatchState &s, int pointTurns, int directionTurns, int force)
{
    StrikeAim aim;
    const Ryba &fish = s.RybaTab(s.CurG);
    aim.begin(fish);
    for (int k = 0; k < std::abs(pointTurns); ++k)
        aim.turn(pointTurns > 0);
    aim.fixPoint(fish, s.RybaD);
    for (int k = 0; k < std::abs(directionTurns); ++k)
        aim.turn(directionTurns > 0);
    for (int k = 0; k < force; ++k)
        aim.addForce();
    return aim.strike();
}

ReplayMove pot(int force)
{
    ReplayMove move;
    move.G = force;
    return move;
}

// Runs the motion to rest, then the turn's end, as the window's timers would.
void finishTurn(MatchSession &session)
{
    int steps = 0;
    while (session.step())
        QVERIFY(++steps < 100000);
    session.endTurn();
}

constexpr int QuarterTurn = 30; // arrow presses, 3 degrees each

// The keys of one move: a strike, or the pot when `force` is negative (its force then
// -force).
struct Keys
{
    int point = 0;
    int direction = 0;
    int force = 0;
};

ReplayMove moveOf(const MatchState &s, const Keys &keys)
{
    return keys.force < 0 ? pot(-keys.force)
                          : keyboardStrike(s, keys.point, keys.direction, keys.force);
}

// Six fish with walls and posts on a 600 x 400 desk: motions long enough to stop midway,
// fish knocked off, and the pot.
void crowdedDesk(MatchState &s)
{
    resetDesk(s, 6);
    s.BorderOn = true;
    s.BordMode = 0;
    s.BordSimm = true;
    s.PipaOn = true;
    Physics::PlacePipas(s);
}

const QList<Keys> Moves{{-QuarterTurn, QuarterTurn, 100},
                        {5, -40, 80},
                        {0, 0, -70},
                        {QuarterTurn, 2 * QuarterTurn, 95},
                        {-12, 7, 60},
                        {3, 3, 100},
                        {0, 0, -100},
                        {-50, 20, 90},
                        {10, 10, 45},
                        {-3, 60, 100}};

} // namespace

class TestMatchSession : public QObject
{
    Q_OBJECT

private slots:
    void quickMatchPlaysToItsWinner()
    {
        MatchState s;
        resetDesk(s, 2);
        place(s, 1, 100, 200);
        place(s, 2, 150, 200);
        MatchSession session(s, MatchKind::Quick);
        Log log;
        session.addObserver(&log);

        session.start();
        QCOMPARE(session.phase(), TurnPhase::Point);
        QVERIFY(session.canSave());
        session.applyMove(keyboardStrike(s, -QuarterTurn, QuarterTurn, 100));
        QCOMPARE(session.phase(), TurnPhase::Moving);
        QVERIFY(!session.canSave());
        finishTurn(session);

        QVERIFY(session.isOver());
        QCOMPARE(log.outcome.end, MatchEnd::Winner);
        QCOMPARE(log.outcome.winner, 1);
        QVERIFY(log.outcome.finished());
        QCOMPARE(log.events,
                 (QStringList{"turn 1", "move 1 by 1", "moving", "perished 2", "over"}));
        // The victim is booked at the turn's end, the winner last.
        QCOMPARE(s.WhoSgin(1), qint16(2));
        QCOMPARE(s.WhoSgin(2), qint16(1));
        QCOMPARE(s.RybaTab(1).Sginul, qint16(1));

        // Nothing more happens once the match is over.
        session.applyMove(pot(50));
        QCOMPARE(session.turns(), 1);
        session.close();
        QVERIFY(log.closedComplete);
        QCOMPARE(log.events.last(), QStringLiteral("closed"));
    }

    // An observer may make others come and go while it is told (a window leaves the
    // match, a record joins it): one gone meanwhile hears no more, one come meanwhile hears
    // from the next report on.
    void observersComeAndGoWhileTheyAreTold()
    {
        MatchState s;
        resetDesk(s, 2);
        place(s, 1, 100, 200);
        place(s, 2, 150, 200);
        MatchSession session(s, MatchKind::Quick);
        Log leaving;
        Log joining;
        Log spare[8]; // enough newcomers that the list grows past its first room
        struct Changer : MatchObserver
        {
            MatchSession *session;
            Log *leaving;
            Log *joining;
            Log *spare;
            int turns = 0;
            void turnBegan(int) override
            {
                if (++turns > 1)
                    return;
                session->removeObserver(leaving);
                session->addObserver(joining);
                for (int i = 0; i < 8; ++i)
                    session->addObserver(&spare[i]);
            }
        } changer;
        changer.session = &session;
        changer.leaving = &leaving;
        changer.joining = &joining;
        changer.spare = spare;
        session.addObserver(&changer);
        session.addObserver(&leaving);

        session.start();
        QVERIFY(leaving.events.isEmpty());
        QVERIFY(joining.events.isEmpty());
        session.applyMove(pot(10));
        QCOMPARE(joining.events.value(0), QStringLiteral("move 1 by 1"));
        QVERIFY(leaving.events.isEmpty());
        QCOMPARE(spare[7].events, joining.events);
    }

    void teamMatchEndsWhenOneTeamIsLeft()
    {
        MatchState s;
        resetDesk(s, 4);
        s.TeamGame = true;
        for (int i = 1; i <= 4; ++i)
            s.RybaTab(i).Com = qint16(i % 2 == 0);
        s.ComTab(3).Score = 5;
        s.ComTab(6).Score = 0;
        s.RybaTab(4).Life = false; // the second team's last but one fish is gone
        place(s, 1, 100, 200);
        place(s, 2, 150, 200);
        MatchSession session(s, MatchKind::Team, {3, 6});
        QVERIFY(!session.recorded());
        Log log;
        session.addObserver(&log);

        session.start();
        QVERIFY(!session.canSave()); // a team match is never saved
        session.applyMove(keyboardStrike(s, -QuarterTurn, QuarterTurn, 100));
        finishTurn(session);

        QCOMPARE(log.outcome.end, MatchEnd::TeamWon);
        QCOMPARE(s.WinCom, qint16(3));
        MatchResult::scoreTeam(s);
        QCOMPARE(s.ComTab(3).Score, qint16(5 + 2)); // fish 1 and 3 still alive
        QCOMPARE(s.ComTab(6).Score, qint16(0));
    }

    void turnPassesToTheNextLivingFish()
    {
        MatchState s;
        resetDesk(s, 3);
        s.RybaTab(2).Life = false;
        MatchSession session(s, MatchKind::Quick);
        Log log;
        session.addObserver(&log);
        session.start();
        session.applyMove(ReplayMove{}); // a strike of force 0 moves nothing
        finishTurn(session);
        QVERIFY(!session.isOver());
        QCOMPARE(s.CurG, qint16(3));
        QCOMPARE(session.phase(), TurnPhase::Point);
        QCOMPARE(log.events, (QStringList{"turn 1", "move 1 by 1", "moving", "turn 3"}));
    }

    void potPushesTheOthersAway()
    {
        MatchState s;
        resetDesk(s, 3);
        MatchSession session(s, MatchKind::Quick);
        Log log;
        session.addObserver(&log);
        session.start();
        const qint16 x2 = s.RybaTab(2).Xpos;
        const qint16 y3 = s.RybaTab(3).Ypos;
        session.applyMove(pot(50));
        finishTurn(session);
        QCOMPARE(log.moves.size(), 1);
        QCOMPARE(log.moves.at(0).G, 50.0);
        QVERIFY(!s.RybaTab(2).Life || s.RybaTab(2).Xpos > x2);
        QVERIFY(!s.RybaTab(3).Life || s.RybaTab(3).Ypos > y3);
        QCOMPARE(s.RybaTab(1).Xpos, qint16(30));
    }

    void replayThatEndsMidMatchEndsAsTheRecordDoes()
    {
        MatchState s;
        resetDesk(s, 3);
        ReplayMoves moves({ReplayMove{}, pot(0)});
        MatchSession session(s, MatchKind::Replay);
        session.setMoveSource(&moves);
        Log log;
        session.addObserver(&log);

        session.start(); // the first move is applied at once
        QCOMPARE(session.phase(), TurnPhase::Moving);
        QVERIFY(!session.canSave());
        finishTurn(session);
        finishTurn(session);
        QVERIFY(session.isOver());
        QCOMPARE(log.outcome.end, MatchEnd::RecordOver);
        QVERIFY(log.outcome.succeeded());
        QVERIFY(!log.outcome.finished());
        QCOMPARE(session.turns(), 2);
        QCOMPARE(log.events.filter("turn").size(), 3);
    }

    void keyboardPhasesMoveOnlyWhileAiming_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<bool>("canSave");
        QTest::newRow("point") << int(TurnPhase::Point) << true;
        QTest::newRow("direction") << int(TurnPhase::Direction) << true;
        QTest::newRow("force") << int(TurnPhase::Force) << true;
        QTest::newRow("pot force") << int(TurnPhase::PotForce) << true;
    }

    void keyboardPhasesMoveOnlyWhileAiming()
    {
        QFETCH(int, phase);
        QFETCH(bool, canSave);
        MatchState s;
        resetDesk(s, 2);
        MatchSession session(s, MatchKind::Quick);
        session.start();
        session.setAimingPhase(TurnPhase(phase));
        QCOMPARE(session.phase(), TurnPhase(phase));
        QCOMPARE(session.canSave(), canSave);

        // Once the move is made the keys cannot bring the turn back.
        session.applyMove(ReplayMove{});
        session.setAimingPhase(TurnPhase::Point);
        QCOMPARE(session.phase(), TurnPhase::Moving);
        QVERIFY(!session.canSave());
        while (session.step()) {
        }
        QCOMPARE(session.phase(), TurnPhase::Idle);
        QVERIFY(!session.canSave());
    }

    void loadedGameKeepsItsTurnAndOrderOfPerishing()
    {
        MatchState s;
        resetDesk(s, 3);
        s.CurG = 3;
        s.CurNG = 3;
        s.WhoSgin(1) = 2;
        s.CurSgin = 2;
        s.RybaTab(2).Life = false;
        MatchSession session(s, MatchKind::Loaded);
        QVERIFY(!session.recorded());
        session.start();
        QCOMPARE(s.CurG, qint16(3));
        QCOMPARE(s.WhoSgin(1), qint16(2));
        QVERIFY(session.canSave());
    }

    // A match taken up where another session left it (a replay sought to a strike, a
    // new match played on from one) keeps the whole position: the turn, the order of
    // perishing and the counts of fish knocked off, all of which start() resets.
    void aMatchTakenUpKeepsItsPositionAndTurn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("quick") << int(MatchKind::Quick);
        QTest::newRow("loaded") << int(MatchKind::Loaded);
        QTest::newRow("replay") << int(MatchKind::Replay);
    }

    void aMatchTakenUpKeepsItsPositionAndTurn()
    {
        QFETCH(int, kind);
        MatchState s;
        resetDesk(s, 3);
        s.CurG = 3;
        s.CurNG = 3;
        s.WhoSgin(1) = 2;
        s.CurSgin = 2;
        s.RybaTab(2).Life = false;
        s.RybaTab(3).Sginul = 1;
        const quint64 position = stateHash(s);

        Log log;
        MatchSession session(s, MatchKind(kind));
        session.addObserver(&log);
        session.resume(7);
        QCOMPARE(stateHash(s), position);
        QCOMPARE(log.events, QStringList{QStringLiteral("turn 3")});
        QVERIFY(session.aiming());
        QCOMPARE(session.turns(), 7);
        session.playTurn(keyboardStrike(s, 0, 0, 10));
        QCOMPARE(session.turns(), 8);
        QCOMPARE(log.events.at(1), QStringLiteral("move 8 by 3"));
        QCOMPARE(s.CurG, qint16(1));
        QCOMPARE(s.WhoSgin(1), qint16(2));
        QCOMPARE(s.RybaTab(3).Sginul, qint16(1));
    }

    void everyMatchCountsItsKnockOffsFromNought_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("quick") << int(MatchKind::Quick);
        QTest::newRow("team") << int(MatchKind::Team);
        QTest::newRow("loaded") << int(MatchKind::Loaded);
        QTest::newRow("replay") << int(MatchKind::Replay);
    }

    void everyMatchCountsItsKnockOffsFromNought()
    {
        // Counts left by an earlier match or a replay watched in between.
        QFETCH(int, kind);
        MatchState s;
        resetDesk(s, 3);
        for (int i = 1; i <= MatchState::MaxFish; ++i)
            s.RybaTab(i).Sginul = qint16(i);
        MatchSession session(s, MatchKind(kind), {1, 2});
        session.start();
        for (int i = 1; i <= MatchState::MaxFish; ++i)
            QCOMPARE(s.RybaTab(i).Sginul, qint16(0));
        QCOMPARE(MatchResult::fishOfMatch(s).fish, 0);
    }

    void aReplaySavedBetweenStrikesPlaysOnAsTheReplay()
    {
        // Three fish played with the keyboard give the record.
        MatchState start;
        resetDesk(start, 3);
        QList<ReplayMove> moves;
        {
            MatchState s = start;
            MatchSession live(s, MatchKind::Quick);
            Log log;
            live.addObserver(&log);
            live.start();
            const int aims[][3] = {
                {0, 2 * QuarterTurn, 100}, {7, -20, 64}, {-50, 11, 83}, {20, 45, 90}};
            for (const auto &aim : aims) {
                if (live.isOver())
                    break;
                live.applyMove(keyboardStrike(s, aim[0], aim[1], aim[2]));
                finishTurn(live);
            }
            moves = log.moves;
        }
        QVERIFY(moves.size() >= 3);

        // The replay rests after its first strike: fish 1 has moved, fish 2 is next.
        MatchState s = start;
        ReplayMoves source(moves);
        MatchSession replay(s, MatchKind::Replay);
        replay.setMoveSource(&source);
        replay.start();
        QCOMPARE(replay.phase(), TurnPhase::Moving);
        QVERIFY(!replay.canSave());
        while (replay.step()) {
        }
        QVERIFY(replay.canSave());
        // What a saved game keeps of the motion: 15 digits.
        for (int i = 1; i <= s.Num; ++i) {
            Ryba &r = s.RybaTab(i);
            for (double *v : {&r.Xvec, &r.Yvec, &r.u, &r.Phi})
                *v = TextToNum(NumToText(*v));
        }
        const MatchState position = replay.savePosition();
        QCOMPARE(s.CurG, qint16(1)); // the replay itself is left as it was
        QCOMPARE(position.CurG, qint16(2));
        QCOMPARE(position.CurNG, qint16(2));

        MatchState loaded;
        SettingsForm form;
        QBuffer file;
        file.setData(TextCodec::encode(SavedGame::Text(position, form.txtG, QDateTime()) +
                                       TextCodec::LineEnd));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(SavedGame::Load(file, loaded, form).problem, SavedGame::Problem::None);
        PhysicsEvents silent;
        ReplaySimulator(loaded, silent, MatchKind::Loaded).run(moves.mid(1));

        replay.endTurn();
        while (!replay.isOver())
            finishTurn(replay);
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(loaded.RybaTab(i).Xpos, s.RybaTab(i).Xpos);
            QCOMPARE(loaded.RybaTab(i).Ypos, s.RybaTab(i).Ypos);
            QVERIFY(loaded.RybaTab(i).Phi == s.RybaTab(i).Phi);
            QCOMPARE(loaded.RybaTab(i).Life, s.RybaTab(i).Life);
            QCOMPARE(loaded.WhoSgin(i), s.WhoSgin(i));
        }
    }

    void aReplayIsNotSavedWhenItsLastStrikeEndsTheMatch()
    {
        // Fish 1 alone drives fish 2 off: the rest that follows is the match's end.
        MatchState s;
        resetDesk(s, 2);
        place(s, 1, 100, 200);
        place(s, 2, 150, 200);
        MatchState aim = s;
        ReplayMoves source({keyboardStrike(aim, -QuarterTurn, QuarterTurn, 100)});
        MatchSession replay(s, MatchKind::Replay);
        replay.setMoveSource(&source);
        replay.start();
        while (replay.step()) {
        }
        QCOMPARE(s.LiveCount(), 1);
        QVERIFY(!replay.canSave());
    }

    void closingStopsTheMatchForGood()
    {
        MatchState s;
        resetDesk(s, 2);
        MatchSession session(s, MatchKind::Quick);
        Log log;
        session.addObserver(&log);
        session.start();
        session.applyMove(keyboardStrike(s, 0, 0, 100));
        QVERIFY(session.step());
        session.close(false);
        QVERIFY(!log.closedComplete);
        QVERIFY(!session.step());
        session.endTurn();
        QCOMPARE(log.events.filter("turn").size(), 1);
        QVERIFY(!session.isOver());
    }

    void aMotionThatRunsAwayEndsWithEveryFishAtRest_data()
    {
        QTest::addColumn<bool>("stuck");
        QTest::addColumn<double>("spin");
        QTest::newRow("spinning inside another fish") << true << -300.0;
        // Alone, fish 2 would spin for 50000 steps: the step limit ends it.
        QTest::newRow("a spin no strike gives") << false << 1e6;
    }

    void aMotionThatRunsAwayEndsWithEveryFishAtRest()
    {
        QFETCH(bool, stuck);
        QFETCH(double, spin);
        MatchState s;
        stuckSpinning(s, spin);
        if (!stuck)
            place(s, 2, 300, 100).u = spin;
        MatchSession session(s, MatchKind::Quick);
        Log log;
        session.addObserver(&log);
        session.start();
        session.applyMove(ReplayMove{}); // fish 1 stays where it is
        while (session.step()) {
        }
        QCOMPARE(session.cutMotions(), 1);
        if (stuck)
            QVERIFY(session.steps() < MatchSession::MaxMotionSteps);
        else
            QCOMPARE(session.steps(), MatchSession::MaxMotionSteps);
        for (int i = 1; i <= s.Num; ++i) {
            const Ryba &fish = s.RybaTab(i);
            QVERIFY(fish.Life);
            QCOMPARE(fish.Xvec, 0.0);
            QCOMPARE(fish.Yvec, 0.0);
            QCOMPARE(fish.u, 0.0);
            QVERIFY(std::fabs(fish.Phi) <= 3.15);
        }
        // The turn then ends as after any motion.
        QCOMPARE(session.phase(), TurnPhase::Idle);
        session.endTurn();
        QCOMPARE(log.events.last(), QStringLiteral("turn 2"));
    }

    // A host without a clock plays a move through with one call, the same steps in the
    // same order as its own loop: the same match, the same steps and the same reports.
    void aTurnPlayedAtOnceIsTheHostsOwnLoop()
    {
        MatchState byCall, byLoop;
        crowdedDesk(byCall);
        crowdedDesk(byLoop);
        MatchSession called(byCall, MatchKind::Quick), looped(byLoop, MatchKind::Quick);
        Log callLog, loopLog;
        called.addObserver(&callLog);
        looped.addObserver(&loopLog);
        called.start();
        looped.start();
        int turn = 0;
        for (const Keys &keys : Moves) {
            if (looped.isOver())
                break;
            ++turn;
            called.playTurn(moveOf(byCall, keys));
            looped.applyMove(moveOf(byLoop, keys));
            while (looped.step()) {
            }
            looped.endTurn();
            QCOMPARE(stateHash(byCall), stateHash(byLoop));
            QCOMPARE(called.steps(), looped.steps());
            QCOMPARE(called.phase(), looped.phase());
            QCOMPARE(called.isOver(), looped.isOver());
        }
        QVERIFY2(turn >= 4, "the moves play a match of some length");
        QVERIFY(called.steps() > 4 * turn);
        QVERIFY(byLoop.LiveCount() < 6);
        QCOMPARE(callLog.events, loopLog.events);
        QCOMPARE(called.outcome().end, looped.outcome().end);
    }

    // The steps a motion took, counted as the session counts them; a host that gives up
    // stops the motion where it is, and the motion run on from there ends as one run
    // whole.
    void aMotionRunsToRestOrUntilTheHostStops_data()
    {
        QTest::addColumn<int>("stopAfter"); // steps before the host says stop; 0 never
        QTest::newRow("to rest") << 0;
        QTest::newRow("stopped after the first step") << 1;
        QTest::newRow("stopped midway") << 17;
    }
    void aMotionRunsToRestOrUntilTheHostStops()
    {
        QFETCH(int, stopAfter);
        MatchState whole, stopped;
        crowdedDesk(whole);
        crowdedDesk(stopped);
        MatchSession reference(whole, MatchKind::Quick), session(stopped, MatchKind::Quick);
        reference.start();
        session.start();
        const Keys strike = Moves.first();
        reference.applyMove(moveOf(whole, strike));
        const qint64 all = reference.runToRest();
        QCOMPARE(all, reference.steps());
        QVERIFY(all > 20);
        QCOMPARE(reference.phase(), TurnPhase::Idle);

        session.applyMove(moveOf(stopped, strike));
        if (stopAfter > 0) {
            int asked = 0;
            const qint64 first = session.runToRest([&] { return ++asked < stopAfter; });
            QCOMPARE(asked, stopAfter);
            QCOMPARE(first, qint64(stopAfter));
            QCOMPARE(session.phase(), TurnPhase::Moving); // the fish still move
            QVERIFY(stateHash(stopped) != stateHash(whole));
            QCOMPARE(session.runToRest(), all - first);
        } else {
            int asked = 0;
            QCOMPARE(session.runToRest([&] { return ++asked > 0; }), all);
            QCOMPARE(asked, all - 1); // every step but the one that finds the fish at rest
        }
        QCOMPARE(session.phase(), TurnPhase::Idle);
        QCOMPARE(stateHash(stopped), stateHash(whole));
        // Nothing moves once the fish rest.
        QCOMPARE(session.runToRest(), qint64(0));
    }

    // A move played to rest leaves the turn to its end: the window's pause, the
    // computer's look at the desk before the next player moves.
    void aMovePlayedToRestAwaitsTheTurnsEnd()
    {
        MatchState s;
        crowdedDesk(s);
        MatchSession session(s, MatchKind::Quick);
        Log log;
        session.addObserver(&log);
        session.start();
        session.playToRest(moveOf(s, Moves.first()));
        QCOMPARE(session.phase(), TurnPhase::Idle);
        QCOMPARE(session.turns(), 1);
        QCOMPARE(s.CurG, qint16(1));
        QCOMPARE(log.events.filter("turn").size(), 1);
        session.endTurn();
        QCOMPARE(log.events.filter("turn").size(), 2);
        QVERIFY(s.CurG != 1);
    }

    // With a move source the session plays every turn to the match's end, as the
    // host's own loop does; without one it stops at the turn that awaits a move.
    void aMatchWithASourcePlaysToItsEnd_data()
    {
        QTest::addColumn<int>("moves");
        QTest::newRow("the record runs out") << 3;
        QTest::newRow("every move") << int(Moves.size());
        QTest::newRow("no move at all") << 0;
    }
    void aMatchWithASourcePlaysToItsEnd()
    {
        QFETCH(int, moves);
        // The moves as a match of keys made them.
        QList<ReplayMove> record;
        {
            MatchState s;
            crowdedDesk(s);
            MatchSession session(s, MatchKind::Quick);
            session.start();
            for (int i = 0; i < moves && !session.isOver(); ++i) {
                record.append(moveOf(s, Moves.at(i)));
                session.playTurn(record.last());
            }
        }
        MatchState byCall, byLoop;
        crowdedDesk(byCall);
        crowdedDesk(byLoop);
        ReplayMoves callSource(record), loopSource(record);
        MatchSession called(byCall, MatchKind::Replay), looped(byLoop, MatchKind::Replay);
        called.setMoveSource(&callSource);
        looped.setMoveSource(&loopSource);
        Log callLog, loopLog;
        called.addObserver(&callLog);
        looped.addObserver(&loopLog);
        called.start();
        called.playToEnd();
        looped.start();
        while (!looped.isOver()) {
            while (looped.step()) {
            }
            looped.endTurn();
        }
        QVERIFY(called.isOver());
        QCOMPARE(called.outcome().end, looped.outcome().end);
        QCOMPARE(called.turns(), int(record.size()));
        QCOMPARE(called.steps(), looped.steps());
        QCOMPARE(stateHash(byCall), stateHash(byLoop));
        QCOMPARE(callLog.events, loopLog.events);

        MatchState s;
        crowdedDesk(s);
        MatchSession waiting(s, MatchKind::Quick);
        waiting.start();
        waiting.playToEnd();
        QCOMPARE(waiting.phase(), TurnPhase::Point);
        QCOMPARE(waiting.turns(), 0);
    }
};

QTEST_MAIN(TestMatchSession)
#include "tst_matchsession.moc"
