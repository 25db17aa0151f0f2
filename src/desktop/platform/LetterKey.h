#pragma once

#include <QString>

class QKeyEvent;

// The game's letter keys act by the key's place on the keyboard, whatever layout is
// active: players type their names in Russian and then press G for the pot, which that
// layout reports as "П".
namespace LetterKey {

// True when `event` comes from the key that carries the Latin `letter` ('A'..'Z') on a
// QWERTY keyboard. Where the platform names the physical key (X11 and Wayland key
// codes, Windows virtual keys, macOS key codes) that decides; elsewhere the letter
// itself, or the one the Russian layout puts on that key, counts.
bool is(const QKeyEvent &event, char letter, const QString &platformName);
bool is(const QKeyEvent &event, char letter);

} // namespace LetterKey
