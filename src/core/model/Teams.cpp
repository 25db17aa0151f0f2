/*
 * Keeps the team table and fills the fish of a team match from two of its slots; slots run
 * 1..NextCom-1, and player names are reached by number through player.
 */
#include "core/model/Teams.h"

#include "core/model/MatchState.h"
#include "core/model/Numeric.h"

namespace Teams {

qint16 fittedKolvo(qint16 kolvo)
{
    return kolvo >= 1 && kolvo <= 4 ? kolvo : qint16(4);
}

const QString &player(const RybaCom &team, int k)
{
    switch (k) {
    case 1:
        return team.Ryba1;
    case 2:
        return team.Ryba2;
    case 3:
        return team.Ryba3;
    // Any k other than 1, 2 or 3 gives the fourth player.
    default:
        return team.Ryba4;
    }
}

QString &player(RybaCom &team, int k)
{
    return const_cast<QString &>(player(static_cast<const RybaCom &>(team), k));
}

void deleteTeam(MatchState &state, int slot)
{
    if (slot < 1 || slot >= state.NextCom)
        return;
    // With NextCom 4, deleting slot 1 puts team 2 in slot 1 and team 3 in slot 2, each slot
    // keeping its own Score, and NextCom becomes 3.
    for (int s = slot; s + 1 < state.NextCom; ++s) {
        const qint16 score = state.ComTab(s).Score;
        state.ComTab(s) = state.ComTab(s + 1);
        state.ComTab(s).Score = score;
    }
    --state.NextCom;
}

qint16 setUpFish(MatchState &state, int n1, int n2)
{
    const RybaCom &first = state.ComTab(n1);
    const RybaCom &second = state.ComTab(n2);
    // Only the first team's size is read; the second team is taken to have as many players.
    const int players = fittedKolvo(first.Kolvo);
    for (int k = 1; k <= players; ++k) {
        Ryba &a = state.RybaTab(2 * k - 1);
        a.Com = 0;
        a.Col = state.RybaCol1;
        a.RName = player(first, k);
        Ryba &b = state.RybaTab(2 * k);
        b.Com = 1;
        b.Col = state.RybaCol2;
        b.RName = player(second, k);
    }
    for (int i = 1; i <= MatchState::MaxFish; ++i)
        state.KtoHodit(i) = qint16(i);
    return qint16(2 * players);
}

int nameListIndex(double u)
{
    // u 0 gives 1, u 0.5 gives 80.5 and so 80, and u just under 1 gives 160.
    return qBound(1, int(roundHalfEven(159 * u + 1)), MatchState::NameListSize);
}

} // namespace Teams
