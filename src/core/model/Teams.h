#pragma once

#include <QString>
#include <QtGlobal>

class MatchState;
struct RybaCom;

// The table of teams (ComTab 1..NextCom-1) and the fish of a team match.
namespace Teams {

// The name boxes' limits of the team editor.
inline constexpr int TeamNameLength = 30;
inline constexpr int PlayerNameLength = 20;

// A team's player count as the fish can take it: 1..4, anything else 4.
qint16 fittedKolvo(qint16 kolvo);

// Player 1..4 of the team.
const QString &player(const RybaCom &team, int k);
QString &player(RybaCom &team, int k);

// Removes the team in `slot`: every later team moves up one slot with all its fields
// but Score, which stays with the slot, and NextCom falls by one.
void deleteTeam(MatchState &state, int slot);

// The fish of a match between teams n1 and n2 of equal size: fish 1, 3, 5, 7 are the
// players of n1 (team flag 0, RybaCol1), fish 2, 4, 6, 8 those of n2 (team flag 1,
// RybaCol2), each team's players in their order; the two teams alternate, the first
// team first. Returns the number of fish.
qint16 setUpFish(MatchState &state, int n1, int n2);

// The entry of the name list that "Выбрать" takes for a uniform draw u in [0, 1):
// 159 u + 1 rounded half to even, so 1..160.
int nameListIndex(double u);

} // namespace Teams
