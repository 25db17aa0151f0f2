/*
 * Ends a turn in an order that matters: the other players' fish lost in the turn are booked into
 * WhoSgin first, then the end tests run on the fish still alive, and only when the match goes on
 * is the turn passed along KtoHodit, which resets SginBy and NoSgin and moves CurNG and CurG.
 */
#include "core/match/TurnBook.h"

#include "core/model/MatchState.h"
#include "core/model/Perishing.h"

namespace TurnBook {

Outcome EndTurn(MatchState &state, qint16 teamN1, qint16 teamN2, int *winner)
{
    // SginList is flushed only when the current player struck another player's fish; entries
    // 1..SginCount are booked in the order they perished.
    if (!state.NoSgin && state.SginBy == state.CurG) {
        for (int k = 1; k <= state.SginCount; ++k)
            Perishing::AppendWhoSgin(state, state.SginList(k));
        state.SginList.fill(0);
        state.SginCount = 0;
    }

    const int c = state.LiveCount();
    if (state.TeamGame) {
        int firstTeam = 0; // living fish of team N1
        for (int i = 1; i <= state.Num; ++i)
            if (state.RybaTab(i).Life && state.RybaTab(i).Com == 0)
                ++firstTeam;
        // All living fish carry team flag 0, so team N1 wins and its survivors are booked after
        // the fish that perished.
        if (firstTeam == c && c > 0) {
            Perishing::AppendLiving(state);
            state.WinCom = teamN1;
            return Outcome::TeamWon;
        }
        if (firstTeam == 0 && c > 0) {
            Perishing::AppendLiving(state);
            state.WinCom = teamN2;
            return Outcome::TeamWon;
        }
        if (c == 0) {
            state.WinCom = -1;
            return Outcome::Nobody;
        }
    } else {
        if (c == 0) {
            state.WinCom = -1;
            return Outcome::Nobody;
        }
        if (c == 1) {
            int w = 1;
            // With exactly one living fish among 1..Num, this loop stops at it.
            while (!state.RybaTab(w).Life)
                ++w;
            // The winner is booked last, without advancing CurSgin.
            if (state.CurSgin >= 1 && state.CurSgin <= MatchState::MaxFish)
                state.WhoSgin(state.CurSgin) = qint16(w);
            if (winner)
                *winner = w;
            return Outcome::Winner;
        }
    }

    state.SginBy = 0;
    state.NoSgin = true;
    // Perished fish are skipped; the order itself never changes within a match.
    for (int tries = 0; tries < state.Num; ++tries) {
        // Starting one past CurNG and wrapping to 1, Num tries visit every position, the current
        // player's own last: Num 4 and CurNG 4 try positions 1, 2, 3, 4.
        state.CurNG += 1;
        if (state.CurNG > state.Num || state.CurNG < 1)
            state.CurNG = 1;
        const qint16 next = state.KtoHodit(state.CurNG);
        if (next >= 1 && next <= state.Num && state.RybaTab(next).Life) {
            state.CurG = next;
            return Outcome::NextTurn;
        }
    }
    return Outcome::NoPlayer;
}

} // namespace TurnBook
