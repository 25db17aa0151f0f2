#pragma once

#include <QtGlobal>

// A post fixed on the desk, a circle of radius PipaR (11).
struct Pipa
{
    qint16 Xpos = 0;
    qint16 Ypos = 0;
    bool Act = false; // stands on the desk; once switched on it stays on for the run
};
