#pragma once

#include <QColor>

// The colours that tell the fish of a quick or network game apart: the seven colours of
// Okabe and Ito's palette for readers with any colour vision, and a wine red for the
// eighth fish. Fish 1 and 2, who play in every match, get the orange and the sky blue,
// the pair that stays furthest apart whatever the eye. Simulated for red-, green- and
// blue-blindness, every two of them, and each against the desk's grey, still differ by
// more than 15 in CIE L*a*b* (tests/desktop/desk/tst_fishpalette.cpp).
namespace FishPalette {

constexpr int Size = 8;

// The colour of fish 1..8; any other number wraps round.
QColor colour(int fish);
// Ink that reads on `fill`: black on the light colours, white on the dark ones.
QColor inkOn(const QColor &fill);

} // namespace FishPalette
