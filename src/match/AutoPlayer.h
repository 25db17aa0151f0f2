#pragma once

#include "files/ReplayRecord.h"

#include <QRandomGenerator>

class MatchState;

// A computer player that makes the moves a player at the keyboard could make: arrow
// presses for the point and the direction, a whole-number force, now and then the pot.
// It aims roughly at another living fish. Its moves pass through their text form in the
// record, so a match it plays is exactly its record replayed. Used to make long records
// for benchmarks and test data.
class AutoPlayer
{
public:
    explicit AutoPlayer(quint32 seed) : m_rng(seed) {}

    ReplayMove move(const MatchState &state);

private:
    QRandomGenerator m_rng;
};
