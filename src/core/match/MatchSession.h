#pragma once

#include "core/match/MatchObserver.h"
#include "core/model/MatchState.h"
#include "core/physics/Physics.h"

#include <QList>

#include <functional>

class MoveSource;
struct ReplayMove;

// What kind of match a session plays. Only a fresh quick game is recorded.
enum class MatchKind
{
    Quick,  // a quick game or its rematch
    Team,   // two teams take turns
    Loaded, // a saved game played on
    Replay  // a record watched again
};

// The phase of the current turn. The numbers are the game's own phase numbers.
enum class TurnPhase
{
    Idle = 0,      // no turn in progress: the fish rest, the turn's end is awaited
    Point = 1,     // choosing the point of the strike
    Direction = 2, // choosing the direction
    Force = 3,     // building the force while SPACE is held
    Moving = 4,    // the move is applied and the fish move
    PotForce = 5   // the pot chosen, building its force
};

// The two playing teams of a team match, as ComTab slots.
struct MatchTeams
{
    qint16 n1 = 0;
    qint16 n2 = 0;
};

// One match, without a window: it begins turns, applies one move at a time exactly as
// the live match does, steps the motion, ends turns through the turn book and says
// when the match is over. It keeps no clock: the host runs the motion steps and the
// pause before the turn's end when it likes (a window on timers, a tool in a loop).
// Whoever shows, records or studies the match observes it.
class MatchSession : private PhysicsEvents
{
public:
    MatchSession(MatchState &state, MatchKind kind, MatchTeams teams = {});
    MatchSession(const MatchSession &) = delete;
    MatchSession &operator=(const MatchSession &) = delete;

    MatchKind kind() const { return m_kind; }
    MatchTeams teams() const { return m_teams; }
    // Only a fresh quick game keeps a replay record.
    bool recorded() const { return m_kind == MatchKind::Quick; }
    bool review() const { return m_kind == MatchKind::Replay; }
    bool loaded() const { return m_kind == MatchKind::Loaded; }

    // Moves come from here; with none, each turn waits for applyMove.
    void setMoveSource(MoveSource *source) { m_source = source; }
    void addObserver(MatchObserver *observer);
    void removeObserver(MatchObserver *observer);

    // The match begins: every fish's count of fish knocked off starts from nought, a new
    // match clears the order of perishing and gives the turn to the first of the turn
    // order (a loaded game keeps both), then the first turn begins.
    void start();
    // The match taken up between two turns, at the position its state already holds
    // (one a session reached before: a replay sought to a strike, a new match played on
    // from one). Unlike start() nothing of the position is reset: the order of perishing,
    // the counts of fish knocked off and the turn stay as they are. `turnsMade` moves
    // count as made. A position at which the match was over (`outcome` an end) stays
    // over, the observers told so; otherwise the turn of CurG begins.
    void resume(int turnsMade, const MatchOutcome &outcome = {});
    // The turn of CurG begins. With a move source its move is applied at once; a source
    // with no move left ends the match (MatchEnd::RecordOver).
    void beginTurn();
    // Applies `move` to CurG as the record keeps it, and the walls to the fish just
    // struck; the fish then move (phase Moving).
    void applyMove(const ReplayMove &move);
    // One step of the motion. False once every fish rests: the turn then awaits its
    // end (phase Idle). A motion that runs away is ended: when it reaches MaxMotionSteps
    // steps, or a living fish's speed, spin or heading leaves the numbers any strike can
    // give (past MaxMotion, or no number at all), every fish is stopped where it stands
    // and the turn goes on as after any motion.
    bool step();
    // The end of the turn: books the fish knocked off, decides whether the match is
    // over, else begins the next player's turn.
    void endTurn();

    // A host without a clock (the network's matches, the tools, the clips, the computer's
    // trials) plays a move through at once with these, the same steps in the same order
    // as the window's timers.
    //
    // The motion of the move just applied, run until every fish rests (step() until it
    // says so). `goOn`, when given, is asked after each step that leaves fish moving:
    // false stops there, the fish still moving, for a host that gives up midway. Returns
    // the steps run, as steps() counts them: the last one, which finds every fish at
    // rest, among them.
    qint64 runToRest(const std::function<bool()> &goOn = {});
    // `move` applied to CurG and its motion run to rest; the turn then awaits its end.
    void playToRest(const ReplayMove &move);
    // The same, and the turn ended: the next player's turn begins, or the match ends.
    void playTurn(const ReplayMove &move);
    // With a move source, every turn played to its end until the match is over; a turn
    // that awaits a move from elsewhere stops it too.
    void playToEnd();
    // The match is closed for good, ended or broken off; no turn begins after this.
    void close(bool complete = true);

    TurnPhase phase() const { return m_phase; }
    // The keyboard's aiming moves the turn between Point, Direction, Force and PotForce.
    void setAimingPhase(TurnPhase phase);
    bool aiming() const;
    // Saving is allowed between strikes, never in a team match nor while fish move: in a
    // match while a player aims, in a replay while it rests between two recorded
    // strikes and a next turn follows.
    bool canSave() const;
    // The position a saved game keeps: the match as it stands while a player aims; in a
    // replay resting between strikes, the match with the turn passed on to the next
    // player, as the next turn begins.
    MatchState savePosition() const;

    bool isOver() const { return m_outcome.end != MatchEnd::None; }
    const MatchOutcome &outcome() const { return m_outcome; }

    // Moves applied, and motion steps run, since the match began.
    int turns() const { return m_turns; }
    qint64 steps() const { return m_steps; }
    // Motions ended by the step limit since the match began.
    int cutMotions() const { return m_cutMotions; }

    // The most steps one motion runs. The motions of real matches end within about a
    // hundred steps; only fish stuck in each other and spinning keep moving for ever.
    // The window, the tools and the computer players' trials all stop at this one limit,
    // so a record of such a match replays as it was played.
    static constexpr qint64 MaxMotionSteps = 20'000;
    // The speeds and spins of real matches stay below about ten thousand; fish stuck in
    // each other can drive a spin up without bound, until it is no number at all.
    static constexpr double MaxMotion = 1e7;

    Physics &physics() { return m_physics; }
    MatchState &state() { return m_state; }

private:
    void end(MatchEnd end, int winner = 0);
    // The step limit ends the motion: every fish rests where it stands.
    void stopAll();
    // Some living fish moves or turns past MaxMotion, or its motion is no number.
    bool runaway() const;
    void updateDrawing();

    // The physics' reports go to every observer.
    void soundRequested(const QString &file) override;
    void eraseFish(int i) override;
    void drawFish(int i) override;
    void perishBooked(int i) override;
    void announcePerish(int i) override;

    MatchState &m_state;
    MatchKind m_kind;
    MatchTeams m_teams;
    Physics m_physics;
    MoveSource *m_source = nullptr;
    QList<MatchObserver *> m_observers;
    TurnPhase m_phase = TurnPhase::Idle;
    MatchOutcome m_outcome;
    bool m_closed = false;
    int m_turns = 0;
    qint64 m_steps = 0;
    qint64 m_motionSteps = 0; // steps of the current motion
    int m_cutMotions = 0;
};
