/*
 * Steps the keyboard's aiming line, finds its tip and picks the strike's point from the line's
 * angle measured against the fish's heading Phi.
 */
#include "core/match/Aiming.h"

#include "core/model/Numeric.h"
#include "core/model/Ryba.h"
#include "core/model/Trig.h"

#include <cmath>

namespace Aiming {

double turnLeft(double beta)
{
    // The wrap is tested before the step, so -3.15 becomes 3.1332 and then 3.0808.
    if (beta < -Angles::Pi)
        beta = beta + Angles::TwoPi;
    return beta - ArrowStep;
}

double turnRight(double beta)
{
    if (beta > Angles::Pi)
        beta = beta - Angles::TwoPi;
    return beta + ArrowStep;
}

double tipX(double x1, double beta)
{
    return x1 + LineLength * Trig::sin(beta);
}

double tipY(double y1, double beta)
{
    // Angle 0 puts the tip 40 pixels above the start, at smaller y.
    return y1 - LineLength * Trig::cos(beta);
}

Point strikePoint(const Ryba &fish, int rybaD, double beta, double x2, double y2)
{
    const double p = fish.Phi;
    // The difference is taken as the two angles stand, with no reduction by whole turns.
    if (std::fabs(beta - p) >= 0.78539)
        return {roundToInt16((fish.Xpos + DeskOffset + x2) / 2),
                roundToInt16((fish.Ypos + DeskOffset + y2) / 2)};
    // Straight ahead (beta equal to Phi), r is 2 * rybaD, and it shrinks with the cosine of the
    // difference.
    const double r = 2 * rybaD * Trig::cos(beta - p);
    return {roundToInt16(fish.Xpos + DeskOffset + r * Trig::sin(beta)),
            roundToInt16(fish.Ypos + DeskOffset - r * Trig::cos(beta))};
}

} // namespace Aiming
