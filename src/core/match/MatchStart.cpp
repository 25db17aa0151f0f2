/*
 * Sets up a match's state before play. prepare resets the defaults and rejects a desk that is too
 * small or too big for the screen. It then sets friction, posts and start places, rejects a bad
 * delay and, in a quick game, names the fish.
 */
#include "core/match/MatchStart.h"

#include "core/model/MatchState.h"
#include "core/model/NumberText.h"
#include "core/model/Numeric.h"
#include "core/physics/Physics.h"

namespace MatchStart {

bool deskFits(qint16 maxX, qint16 maxY, QSize screen)
{
    // Sides of 100 or less fail even with no screen; a 101x101 desk passes when the screen is
    // empty.
    if (maxX <= 100 || maxY <= 100)
        return false;
    if (screen.isEmpty())
        return true;
    const QSize largest = largestDesk(screen);
    return maxX <= largest.width() && maxY <= largest.height();
}

QSize largestDesk(QSize screen)
{
    // Room for the frame beside the desk, and for the menu and the status line below.
    return {roundToInt16(screen.width() - 10), roundToInt16(screen.height() - 100)};
}

void placeDesk(MatchState &state, qint16 players)
{
    if (state.PipaOn)
        Physics::PlacePipas(state);
    state.Num = players;
    state.StartPlaces();
}

void nameQuickFish(MatchState &state, FishNames &names)
{
    // Fish are numbered from 1 and name boxes from 0, so fish i reads box i - 1.
    for (int i = 1; i <= state.Num; ++i) {
        Ryba &fish = state.RybaTab(i);
        fish.Col = state.RybaCol1;
        fish.RName = names[i - 1].trimmed();
        if (fish.RName.isEmpty()) {
            fish.RName = NumToText(i);
            names[i - 1] = fish.RName;
        }
    }
}

Problem prepare(MatchState &state, Setup &setup, QSize screen)
{
    state.InitDefaults();
    if (!deskFits(state.MaxX, state.MaxY, screen))
        return Problem::DeskSize;
    state.Ftr = setup.friction;
    placeDesk(state, setup.players);
    // The delay is checked after placeDesk, so a rejected delay still leaves the posts and places
    // set in the state.
    if (state.Gk < 0 || state.Gk > 3)
        return Problem::Delay;
    if (!setup.team)
        nameQuickFish(state, setup.names);
    return Problem::None;
}

void naturalOrder(MatchState &state)
{
    for (int i = 1; i <= MatchState::MaxFish; ++i)
        state.KtoHodit(i) = qint16(i);
}

} // namespace MatchStart
