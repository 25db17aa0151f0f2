#pragma once

#include "core/model/FishNames.h"

#include <QSize>
#include <QString>

class MatchState;

// Setting up a match: the one desk-size rule, the one order of posts and places, and
// the names and colours of a quick game's fish. Every way into a match (quick game,
// team game, rematch, saved game, replay) goes through these.
namespace MatchStart {

// What a quick or team match starts from, besides the settings in the match state.
struct Setup
{
    qint16 players = 2;   // fish in the match, 2..8
    bool team = false;    // the team window has named, coloured and teamed the fish
    double friction = 50; // the friction chosen in the options window
    FishNames names;      // quick game: the name boxes; blanks become numbers
};

enum class Problem
{
    None,
    DeskSize, // the desk does not fit the screen, or a side is 100 pixels or less
    Delay     // the motion delay lies outside 0..3
};

// The desk may be played: both sides over 100 pixels and, with a screen, at most the
// screen's width less 10 and its height less 100. An empty screen checks the sides
// only (a tool has no screen).
bool deskFits(qint16 maxX, qint16 maxY, QSize screen);
// The largest desk that fits the screen: the screen-sized desk of the options.
QSize largestDesk(QSize screen);

// The posts (when switched on), the number of fish and their start places, in that
// order.
void placeDesk(MatchState &state, qint16 players);

// Names and colours the fish 1..Num of a quick game from the name boxes: a blank box
// gives the fish its number, and the box then shows that number too.
void nameQuickFish(MatchState &state, FishNames &names);

// The start of a quick game, a team game or a rematch: the match defaults, the desk
// check, the posts, the friction, the fish and their places, the delay check and, in a
// quick game, the names and colours. The caller has set KtoHodit and TeamGame. On a
// problem no match may start; what was set up to that point stays in the state.
Problem prepare(MatchState &state, Setup &setup, QSize screen);

// The natural turn order 1..8.
void naturalOrder(MatchState &state);

} // namespace MatchStart
