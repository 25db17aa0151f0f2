#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>

// Every conversion of a real number to a whole pixel or a whole value rounds to the
// nearest integer, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4).
// The default floating-point environment rounds to nearest-even; nothing in the game
// changes it.
inline double roundHalfEven(double x)
{
    return std::nearbyint(x);
}

// Rounds half to even into a 16-bit field. Values past the 16-bit range saturate:
// a coordinate that far out is off the desk whichever way it is stored, and the
// clamp keeps the step free of undefined conversions.
inline qint16 roundToInt16(double x)
{
    const double r = std::nearbyint(x);
    if (!(r >= std::numeric_limits<qint16>::min())) // also catches NaN
        return r > 0 ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint16>::min();
    if (r > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return static_cast<qint16>(r);
}

// sgn: -1, 0 or 1.
inline double sgn(double x)
{
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

// The game's angle constants are built from 3.14159, not from the exact pi.
namespace Angles {
inline constexpr double Pi = 3.14159;
inline constexpr double TwoPi = 6.28318;
inline constexpr double HalfPi = 1.570795;
inline constexpr double QuarterPi = 0.7853975;
inline constexpr double ThreeQuarterPi = 2.3561925;
} // namespace Angles
