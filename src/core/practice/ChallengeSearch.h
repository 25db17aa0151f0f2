#pragma once

#include "core/ai/ComputerSearch.h"
#include "core/match/KeyPlan.h"
#include "core/practice/ChallengeGoal.h"

#include <QList>

class MatchState;

// The computer's search over a challenge's strike: the strong player's sweep of the whole
// key space, every trial played through ChallengeStrike and judged against each goal.
// The share of the swept keys that meet a goal tells how hard the challenge is.
namespace ChallengeSearch {

// The sweep's steps: the strong player's own (every direction press, the force every 3
// units, the point every 8 presses round the rim, coarser on a crowded desk, and the pot
// every 2 units): about 61,000 keys on a desk of up to four fish.
ComputerSearch steps();

// The keys swept, the same for one position on every machine.
QList<KeyPlan> keys(const MatchState &state);

// Every key of `keys` struck from `state`, in their order, on `workers` threads (0: a
// thread a core, at most ComputerSearch::MaxWorkers).
QList<StrikeOutcome> playAll(const MatchState &state, const QList<KeyPlan> &keys, int workers = 0);

struct Found
{
    qsizetype tried = 0;
    qsizetype met = 0;
    qsizetype first = -1; // the index of the first key that meets the goal

    double share() const { return tried ? double(met) / double(tried) : 0; }
};
Found count(ChallengeGoal goal, const QList<StrikeOutcome> &outcomes);

} // namespace ChallengeSearch
