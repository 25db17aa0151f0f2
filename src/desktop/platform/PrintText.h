#pragma once

#include <QString>

class Platform;

// Prints a text at 8 points on the default printer. On a failure asks Retry or Cancel
// and tries again on Retry. An empty text prints nothing.
void PrintText(Platform &platform, const QString &text);
