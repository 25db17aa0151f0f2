#pragma once

class Platform;

// Opens the help pages ("index.html" of the program's folder) in the system's browser,
// or, when no browser starts, in the game's own help window.
void ShowHelp(Platform &platform);
