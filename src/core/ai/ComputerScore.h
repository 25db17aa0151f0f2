#pragma once

#include "core/match/KeyPlan.h"

#include <QtGlobal>

class MatchState;

// How a computer player values the outcome of a move, seen from its own fish `me`:
// opponents knocked off, its own fish kept alive and away from the open edges,
// opponents left near the edges.
namespace ComputerScore {

inline constexpr double Perished = -100000; // its own fish left the desk
inline constexpr double Won = 1000000;      // no opponent left, its own fish alive
// Its own fish knocked off by a reply: a move that may cost the fish may cost all the
// move gained, and this besides.
inline constexpr double LostFish = 5000;

// Whether fish `a` and `b` play against each other: any two fish, or in a team match
// two fish of different teams.
bool opponents(const MatchState &state, int a, int b);

// The score of `after`, the match once the move from `before` has come to rest. The
// strong player on a crowded desk counts a knock-off for less against its own fish's
// safety.
double score(SeatPlayer level, const MatchState &before, const MatchState &after, int me);

// The fish on the desk, a bit each.
quint16 leftOn(const MatchState &state);

// Whether two outcomes leave the same fish on the desk, each within a few pixels of its
// place in the other: they meet the same replies.
bool alike(const MatchState &a, const MatchState &b);

} // namespace ComputerScore
