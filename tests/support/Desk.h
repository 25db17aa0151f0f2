#pragma once

#include "core/model/MatchState.h"

// A fresh match on an empty desk: no walls or posts unless a test turns them on, all
// fish at their start places, natural turn order.
inline void resetDesk(MatchState &s, int num = 2, qint16 maxX = 600, qint16 maxY = 400)
{
    s.MaxX = maxX;
    s.MaxY = maxY;
    s.BorderOn = false;
    s.PipaOn = false;
    s.ShowSgin = true;
    s.TeamGame = false;
    s.InitDefaults();
    s.Num = qint16(num);
    s.StartPlaces();
    for (int i = 1; i <= MatchState::MaxFish; ++i) {
        s.KtoHodit(i) = qint16(i);
        s.WhoSgin(i) = 0;
        s.RybaTab(i).Sginul = 0;
    }
    s.CurG = 1;
}

// Puts fish i at rest at (x, y) with heading phi.
inline Ryba &place(MatchState &s, int i, int x, int y, double phi = 0)
{
    Ryba &r = s.RybaTab(i);
    r.Xpos = qint16(x);
    r.Ypos = qint16(y);
    r.Phi = phi;
    r.Xvec = 0;
    r.Yvec = 0;
    r.u = 0;
    r.Life = true;
    return r;
}
