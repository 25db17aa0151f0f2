#pragma once

#include "core/match/KeyPlan.h"

#include <QList>
#include <QPoint>

#include <optional>

class MatchState;

// The path preview: the strike aimed so far, played on a copy of the match through the
// match's own session and physics, and the struck fish's path from its place up to its
// first bounce (off a wall, a post or another fish: where its heading turns or it is
// stopped short), with a
// short stretch after it. A display aid: the match itself is never touched.
namespace PathTrial {

// Desk pixels the path runs on after its first bounce, and at most without one.
inline constexpr double AfterBounce = 60;
inline constexpr double Longest = 400;
// Degrees the heading must turn in one step to count as a bounce.
inline constexpr double BounceTurn = 12;
// A step that leaves the fish less than this share of its speed is a bounce too.
inline constexpr double SpeedKept = 0.5;

struct Path
{
    QList<QPoint> points; // desk pixels, the fish's place first
    std::optional<QPoint> bounce;
};

// The path of state.CurG struck with `plan`; empty for a pot or a strike without force.
Path firstStretch(const MatchState &state, const KeyPlan &plan);

} // namespace PathTrial
