#pragma once

// One action of a hand aiming a strike or a pot: what a player does with a key, what
// the computer's hand plays and what a remote player sends. The match window applies
// every hand's actions through one path, so each is shown, applied and recorded alike.
//
// The aiming runs through the phases of the turn (TurnPhase): Point, then Direction,
// then Force; or, after Pot, PotForce. An action that means nothing in the phase the
// turn is in, or that comes while the board is shown, in a replay or outside the aiming,
// is ignored.
enum class AimAction
{
    // Point: the line turns 3 degrees about the fish's centre, moving the point of the
    // strike to the left (PointLeft) or to the right (PointRight).
    // Direction: the line turns 3 degrees about the point, to the left or to the right.
    PointLeft,
    PointRight,
    // Point: the point is fixed, the direction follows. Direction: the direction is
    // fixed, the force follows. (ENTER)
    Enter,
    // Point, Direction, Force: the strike is given up for the pot; its force follows
    // from 0. (G)
    Pot,
    // Force, PotForce: one more unit of force, up to 100. (each key-down of SPACE, the
    // keyboard's repeats included)
    ForceDown,
    // Force: the strike is made with the force as it stands. PotForce: the pot is made.
    // (SPACE let go for good)
    ForceUp
};
