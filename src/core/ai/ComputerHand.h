#pragma once

#include "core/match/KeyPlan.h"

class QRandomGenerator;

// The hand that carries out the strike a computer player chose. A person who sees the
// right strike still presses an arrow too many or too few and holds SPACE a little too
// long or too short; each level's hand errs by its own spread: bell-shaped errors, in
// presses, on the direction and on the point, and in force units on the force, the
// harder strikes erring more. The errors are drawn from the player's own generator, so a
// seed gives the same hand, and rounded to whole presses and force units: what the hand
// plays is always a move the keys can make.
namespace ComputerHand {

struct Spread
{
    double direction = 0; // presses, one standard deviation
    double point = 0;     // presses, one standard deviation
    double force = 0;     // force units at force 100, one standard deviation
};

// The spread of a level's hand; the master's hand does not err.
Spread spreadOf(SeatPlayer level);

// Whether the hand errs at all.
bool steady(const Spread &spread);

// A draw of the bell-shaped error of one standard deviation, cut off at three.
double error(QRandomGenerator &rng);

// `plan` as the hand plays it: every press count kept within the keys' reach (the
// direction and the point wrapped by whole turns), the force within 0..100, a pot's at
// least 1.
KeyPlan carry(const KeyPlan &plan, const Spread &spread, QRandomGenerator &rng);

} // namespace ComputerHand
