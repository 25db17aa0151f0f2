#pragma once

#include <QtGlobal>

class MatchState;

// The order of perishing (WhoSgin) and the fish knocked off during a turn (SginList), kept
// as fish leave the desk. The walls book a fish the moment it leaves; the end of the turn
// books the rest.
namespace Perishing {

// Fish `a` has just perished during the turn of CurG. The striker's own fish is
// booked at once; other players' fish wait in SginList until the turn ends.
void MarkSgin(MatchState &state, qint16 a);

// Appends a fish to the order of perishing; a damaged saved game cannot push past its
// places.
void AppendWhoSgin(MatchState &state, qint16 fish);
// Appends every living fish, lowest index first.
void AppendLiving(MatchState &state);

} // namespace Perishing
