#include "core/model/Perishing.h"

#include "core/model/MatchState.h"

namespace Perishing {

void AppendWhoSgin(MatchState &state, qint16 fish)
{
    // The order of perishing has Num places; a damaged saved game cannot push past them.
    if (state.CurSgin >= 1 && state.CurSgin <= MatchState::MaxFish)
        state.WhoSgin(state.CurSgin) = fish;
    state.CurSgin += 1;
}

void AppendLiving(MatchState &state)
{
    for (int i = 1; i <= state.Num; ++i)
        if (state.RybaTab(i).Life)
            AppendWhoSgin(state, qint16(i));
}

void MarkSgin(MatchState &state, qint16 a)
{
    if (a != state.CurG) {
        state.SginBy = state.CurG;
        state.SginCount += 1;
        state.SginList(state.SginCount) = a;
        state.NoSgin = false;
        // The striker is credited with the fish, whichever team it belongs to.
        state.RybaTab(state.CurG).Sginul += 1;
    } else {
        AppendWhoSgin(state, a);
    }
}

} // namespace Perishing
