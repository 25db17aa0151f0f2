/*
 * Resets a match and lays out the start places; InitDefaults sets Num to 2 before calling
 * StartPlaces, so the places it lays out are those for two fish.
 */
#include "core/model/MatchState.h"

#include "core/model/Numeric.h"

void MatchState::InitDefaults()
{
    RybaR = 20;
    RybaD = 14;
    PipaR = 11;
    GorK = 1;

    CurSgin = 1;
    CurNG = 1;
    SginCount = 0;
    SginBy = 0;
    NoSgin = true;

    DeskColor = 0x00E0E0E0;
    RybaCol1 = 0x0080FFFF;
    RybaCol2 = 0x00FFC0C0;

    Num = 2;
    Ftr = 50;

    StartPlaces();

    // The contact tables start empty for the new match.
    RybaTouch.fill(false);
    WallTouch.fill(false);
    PipaTouch.fill(false);
}

void MatchState::StartPlaces()
{
    // With MaxY 480: midY 240 and sixthY 80, so upper 160, lower 320 and middle 240; left and top
    // lie 30 pixels in from the edges.
    const double midY = MaxY / 2.0;
    const double sixthY = MaxY / 6.0;
    const qint16 upper = roundToInt16(midY - sixthY);
    const qint16 lower = roundToInt16(midY + sixthY);
    const qint16 middle = roundToInt16(midY);
    const qint16 left = 30;
    const qint16 right = qint16(MaxX - 30);
    const qint16 top = 30;
    const qint16 bottom = qint16(MaxY - 30);

    struct Place
    {
        qint16 x, y;
        double phi;
    };
    // Each fish faces the centre of the desk or straight across it.
    const Place places[MaxFish] = {
        {left, top, Angles::ThreeQuarterPi},
        {right, bottom, -Angles::QuarterPi},
        {left, bottom, Angles::QuarterPi},
        {right, top, -Angles::ThreeQuarterPi},
        {left, Num > 6 ? upper : middle, Angles::HalfPi},
        {right, Num == 8 ? lower : middle, -Angles::HalfPi},
        {left, Num > 6 ? lower : middle, Angles::HalfPi},
        {right, Num == 8 ? upper : middle, -Angles::HalfPi},
    };

    // All eight fish are placed and revived, also those past Num.
    for (int i = 1; i <= MaxFish; ++i) {
        Ryba &r = RybaTab(i);
        r.Xpos = places[i - 1].x;
        r.Ypos = places[i - 1].y;
        r.Phi = places[i - 1].phi;
        r.Xvec = 0;
        r.Yvec = 0;
        r.u = 0;
        r.Life = true;
        r.AVrez = false;
    }
}

// Fish past Num are not counted even when their Life is set.
int MatchState::LiveCount() const
{
    int n = 0;
    for (int i = 1; i <= Num; ++i)
        if (RybaTab(i).Life)
            ++n;
    return n;
}
