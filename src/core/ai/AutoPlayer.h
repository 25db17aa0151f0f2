#pragma once

#include "core/match/MoveSource.h"
#include "core/model/ReplayMove.h"

#include <QRandomGenerator>

class MatchState;

// A computer player that makes the moves a player at the keyboard could make: arrow
// presses for the point and the direction, a whole-number force, now and then the pot.
// It aims roughly at another living fish. A match applies every move as its record
// keeps it, so a match it plays is exactly its record replayed. Used to make long
// records for benchmarks and test data.
class AutoPlayer : public MoveSource
{
public:
    explicit AutoPlayer(quint32 seed) : m_rng(seed) {}

    ReplayMove move(const MatchState &state);
    bool nextMove(const MatchState &state, ReplayMove &move) override
    {
        move = this->move(state);
        return true;
    }

private:
    QRandomGenerator m_rng;
};
