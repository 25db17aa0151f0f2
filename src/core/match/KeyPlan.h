#pragma once

#include "core/match/AimAction.h"
#include "core/model/ReplayMove.h"

#include <QList>
#include <QtGlobal>

#include <optional>

class MatchState;
enum class TurnPhase;

// How a seat is played: by a person at the keyboard or by the computer at one of four
// strengths. The numbers are those kept in "pvx.ini", saved games and "pvx.cmd".
enum class SeatPlayer
{
    Person = 0,
    Weak = 1,
    Medium = 2,
    Strong = 3,
    Master = 4
};

// The highest number a seat's player is kept as: a number above it, or below
// SeatPlayer::Person, names nobody and the seat is a person's.
inline constexpr int LastSeatPlayer = int(SeatPlayer::Master);

// A computer strength by the name the tools take it by: "weak", "medium", "strong" or
// "master".
std::optional<SeatPlayer> computerLevelNamed(const char *name);

// A move as the keyboard makes it: arrow presses that turn the line about the fish's
// centre to pick the point (positive to the right, negative to the left), ENTER, arrow
// presses that turn the line about the point to pick the direction, ENTER, then SPACE
// key-downs for the force. The pot is G, then SPACE key-downs.
struct KeyPlan
{
    static constexpr int MaxPresses = 60; // half a turn either way, 3 degrees a press

    bool pot = false;
    int pointPresses = 0;
    int directionPresses = 0;
    qint16 force = 0; // 0..100

    // Presses brought back by whole turns (2 * MaxPresses presses) into
    // -MaxPresses..MaxPresses; a count already there stays as it is.
    static int wrapPresses(int presses);

    // The move these keys make for the fish whose turn it is, built with the same
    // aiming as the match window's keys.
    ReplayMove move(const MatchState &state) const;
    // The same move as a hand plays it, action by action, ending with ForceUp.
    QList<AimAction> actions() const;
    // The actions that bring an aim from the fish to where these keys stand in `phase`:
    // the point's arrows (Point), then ENTER and the direction's arrows (Direction), then
    // ENTER and the force (Force and later); the pot and its force when `pot` is set or
    // the phase is PotForce. SPACE is not let go.
    QList<AimAction> actionsTo(TurnPhase phase) const;
};
