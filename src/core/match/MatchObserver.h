#pragma once

#include "core/physics/PhysicsEvents.h"

#include <QtGlobal>

struct ReplayMove;

// How a match ended, as the turn controller decided it.
enum class MatchEnd
{
    None,       // still running, or broken off before any end
    Winner,     // quick game: one fish left
    TeamWon,    // team game: one team left; WinCom names it
    Nobody,     // every fish perished
    RecordOver, // a replay ran out of moves
    NoPlayer    // the turn order names no living fish: a damaged match
};

struct MatchOutcome
{
    MatchEnd end = MatchEnd::None;
    int winner = 0; // the winning fish, with MatchEnd::Winner

    // A winner, a winning team or nobody left: the match reached its end by the rules.
    bool finished() const
    {
        return end == MatchEnd::Winner || end == MatchEnd::TeamWon || end == MatchEnd::Nobody;
    }
    // Finished, or a replay watched to its end: the results may follow.
    bool succeeded() const { return finished() || end == MatchEnd::RecordOver; }
};

// What a match tells those who show it, record it or study it. The physics' own
// reports (sounds, drawing, perishing) come through the PhysicsEvents part. Every
// method has an empty default, so an observer takes only what it needs.
class MatchObserver : public PhysicsEvents
{
public:
    // The turn of `fish` begins; without a move source it waits for a move.
    virtual void turnBegan(int fish) { Q_UNUSED(fish); }
    // `move` is made for `fish`, the turn-th move of the match, exactly as the player or
    // the source made it (before it is applied).
    virtual void moveMade(const ReplayMove &move, int turn, int fish)
    {
        Q_UNUSED(move);
        Q_UNUSED(turn);
        Q_UNUSED(fish);
    }
    // The move is applied and the fish are moving: the host runs the steps.
    virtual void motionStarted() {}
    // The motion reached the step limit and was ended with every fish at rest.
    virtual void motionCut() {}
    // The match is over; no turn follows.
    virtual void matchEnded(const MatchOutcome &outcome) { Q_UNUSED(outcome); }
    // The match is closed for good. `complete` is false when it was broken off in a way
    // that leaves its record without the closing line.
    virtual void matchClosed(bool complete) { Q_UNUSED(complete); }

    // Whether this observer draws the fish as they move. The erase and draw reports of
    // every step go out only while some observer draws.
    virtual bool drawsFish() const { return false; }
};
