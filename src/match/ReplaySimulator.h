#pragma once

#include "files/ReplayRecord.h"
#include "match/TurnBook.h"

#include <functional>
#include <QList>

class MatchState;
class PhysicsEvents;

// Plays a loaded replay record to its end with no window, sound or delay, through the
// same physics and turn book as the match window: each turn applies the next recorded
// move to the current fish, runs the wall test and the motion, then ends the turn.
class ReplaySimulator
{
public:
    enum class End
    {
        Winner,
        Nobody,
        Record,
        NoPlayer,
        Endless
    };

    struct Result
    {
        End end = End::Record;
        int winner = 0;   // with End::Winner
        int turns = 0;    // moves applied
        qint64 steps = 0; // passes of the motion loop, summed over all turns
    };

    // A motion longer than this many steps is taken for a fault of the record rather
    // than waited for.
    static constexpr qint64 MaxStepsPerMotion = 10'000'000;

    ReplaySimulator(MatchState &state, PhysicsEvents &events);

    // Called after each move has been applied, with the turn number (from 1) and the
    // fish that moved.
    void setTurnObserver(std::function<void(int turn, int fish)> observer)
    {
        m_onTurn = std::move(observer);
    }

    // Plays the moves in order until the match ends or the moves run out.
    Result run(const QList<ReplayMove> &moves);
    // The same with moves made up as the match goes: nextMove fills in the move for
    // the current fish and returns false when there is none.
    Result run(const std::function<bool(ReplayMove &)> &nextMove);

private:
    MatchState &m_state;
    PhysicsEvents &m_events;
    std::function<void(int, int)> m_onTurn;
};
