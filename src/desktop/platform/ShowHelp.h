#pragma once

class Platform;

// Opens the help pages ("index.html" of the program's folder) in the system's browser.
void ShowHelp(Platform &platform);
