#pragma once

#include "core/match/MatchSession.h"
#include "core/model/ReplayMove.h"

#include <QList>

#include <functional>

class MatchState;
class MoveSource;
class PhysicsEvents;

// Plays a match to its end with no window, sound or delay: a match session whose moves
// come from a source, each motion run at once, each turn ended as soon as the fish
// rest. The replay tool, the computer players' tools, the benchmarks and the tests use
// it; the match window drives the same session on its timers.
class ReplaySimulator
{
public:
    enum class End
    {
        Winner,
        TeamWon,
        Nobody,
        Record,
        NoPlayer
    };

    struct Result
    {
        End end = End::Record;
        int winner = 0;     // with End::Winner
        int turns = 0;      // moves applied
        qint64 steps = 0;   // passes of the motion loop, summed over all turns
        int cutMotions = 0; // motions ended by MatchSession::MaxMotionSteps
    };

    // `events` hears the physics' reports. A replay unless told otherwise.
    ReplaySimulator(MatchState &state, PhysicsEvents &events, MatchKind kind = MatchKind::Replay,
                    MatchTeams teams = {});

    // Called after each move has been made, with the turn number (from 1) and the fish
    // that moved.
    void setTurnObserver(std::function<void(int turn, int fish)> observer)
    {
        m_onTurn = std::move(observer);
    }
    // Another observer of the match (a recorder, say), for the next run.
    void addObserver(MatchObserver *observer) { m_observers.append(observer); }

    // Plays the moves in order until the match ends or the moves run out.
    Result run(const QList<ReplayMove> &moves);
    // The same with moves made up as the match goes: nextMove fills in the move for
    // the current fish and returns false when there is none.
    Result run(const std::function<bool(ReplayMove &)> &nextMove);
    Result run(MoveSource &source);

private:
    MatchState &m_state;
    PhysicsEvents &m_events;
    MatchKind m_kind;
    MatchTeams m_teams;
    QList<MatchObserver *> m_observers;
    std::function<void(int, int)> m_onTurn;
};
