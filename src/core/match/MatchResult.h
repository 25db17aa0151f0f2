#pragma once

#include <QtGlobal>

class MatchState;

// What a closed match comes to: its winner, the fish of the match, the team score and
// the turn order of the rematch.
namespace MatchResult {

// The living fish with the lowest index, or 0 when none lives.
int winner(const MatchState &state);

// The fish that knocked most others off the desk; the lower index wins a tie. None
// (fish 0) when no fish knocked another off.
struct FishOfMatch
{
    int fish = 0;
    int knocked = 0;
};
FishOfMatch fishOfMatch(const MatchState &state);

// A finished team match: the winning team (WinCom) scores one point for each of its
// fish still alive. Nothing when nobody won.
void scoreTeam(MatchState &state);

// The turn order of the next match with the same players. After a finished match the
// winner, booked last, moves first and the first fish to perish moves last, and the
// knock-off counts start again; otherwise the natural order, counts kept.
void orderRematch(MatchState &state, bool finished);

} // namespace MatchResult
