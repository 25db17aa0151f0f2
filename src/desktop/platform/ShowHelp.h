#pragma once

#include <QRect>

class Platform;

// Opens the help pages ("index.html" of the program's folder) in the system's browser,
// or, when no browser starts, in the game's own help window, which then leaves
// `keepFree` (screen coordinates: the desk of a match, the window that asked) uncovered
// where the screen has room.
void ShowHelp(Platform &platform, const QRect &keepFree = {});
