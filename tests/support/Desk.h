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

// Three fish at rest on a 600 x 400 desk with walls, but fish 2 sits inside fish 1 and
// spins at `spin`: no motion of a match leaves fish so, and a strong spin there grows
// without end once anything moves. Fish 1 moves first.
inline void stuckSpinning(MatchState &s, double spin)
{
    resetDesk(s, 3);
    s.BorderOn = true;
    s.BordMode = 1;
    s.BordSimm = true;
    s.Ftr = 80;
    place(s, 1, 346, 189, -0.25);
    place(s, 2, 318, 218, -0.7853975).u = spin;
    place(s, 3, 30, 370);
}
