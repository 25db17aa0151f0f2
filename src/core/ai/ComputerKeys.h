#pragma once

#include "core/ai/ComputerSearch.h"
#include "core/match/KeyPlan.h"

#include <QList>

class MatchState;
class QRandomGenerator;

// The keys a computer player tries: strikes along a given angle, the pot, and the
// strong player's sweep over the whole key space with the keys around its best.
// Directions and points are arrow presses from straight up; a point's shift is the
// presses it is turned off the far side of the fish, which spins the fish.
namespace ComputerKeys {

// The strike along `angle` (radians from straight up, clockwise) at `force`, struck on
// the far side of the fish, its point and direction moved by the given presses.
KeyPlan strikeAlong(double angle, qint16 force, int pointOffset = 0, int directionOffset = 0);
// The strike in direction `direction` with its point shifted by `shift`; the force is
// kept within 0..100.
KeyPlan strikeBy(int direction, int shift, int force);
KeyPlan pot(qint16 force);

// `count` offsets spread evenly over -reach..reach, 0 among them when count is odd.
QList<int> spread(int reach, int count);

// The strong player's sweep: every direction, the force in steps and the point in
// shifts round the rim as `search` sets them, at a place of the grid the seed picks, so
// different matches look at different keys; then the pot in steps.
QList<KeyPlan> sweep(const MatchState &state, const ComputerSearch &search, QRandomGenerator &rng);
// The keys press by press around each of `best`, those themselves left out.
QList<KeyPlan> refine(const QList<KeyPlan> &best);
// Two keys this near each other are looked at again around one of them only.
bool nearAlike(const KeyPlan &a, const KeyPlan &b);
// The next player's replies swept against the strong player's best moves: a strike in
// every replyDirectionStep-th direction at a few forces.
QList<KeyPlan> replySweep(const ComputerSearch &search);

} // namespace ComputerKeys
