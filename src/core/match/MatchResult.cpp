/*
 * Reads a closed match's MatchState for its results and rewrites it for the rematch.
 */
#include "core/match/MatchResult.h"

#include "core/model/MatchState.h"

namespace MatchResult {

int winner(const MatchState &state)
{
    for (int i = 1; i <= state.Num; ++i)
        if (state.RybaTab(i).Life)
            return i;
    return 0;
}

FishOfMatch fishOfMatch(const MatchState &state)
{
    FishOfMatch best;
    for (int i = 1; i <= state.Num; ++i)
        if (state.RybaTab(i).Sginul > best.knocked)
            best = {i, state.RybaTab(i).Sginul};
    return best;
}

void scoreTeam(MatchState &state)
{
    // A WinCom outside 1..MaxTeams means no winning team.
    if (state.WinCom < 1 || state.WinCom > MatchState::MaxTeams)
        return;
    RybaCom &team = state.ComTab(state.WinCom);
    team.Score = qint16(team.Score + state.LiveCount());
}

void orderRematch(MatchState &state, bool finished)
{
    if (finished) {
        for (int i = 1; i <= state.Num; ++i)
            state.KtoHodit(i) = state.WhoSgin(state.Num + 1 - i);
        for (int i = 1; i <= state.Num; ++i)
            state.RybaTab(i).Sginul = 0;
    } else {
        for (int i = 1; i <= state.Num; ++i)
            state.KtoHodit(i) = qint16(i);
    }
}

} // namespace MatchResult
