#include "core/ai/ComputerHand.h"

#include "core/model/Numeric.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace ComputerHand {

namespace {

// Errors past this many standard deviations are drawn as this many.
constexpr double CutOff = 3;
// The share of a strike's force error that does not grow with the force.
constexpr double SteadyForceShare = 0.4;

} // namespace

Spread spreadOf(SeatPlayer level)
{
    switch (level) {
    case SeatPlayer::Weak:
        return {3.0, 3.0, 12.0};
    case SeatPlayer::Medium:
        return {1.2, 0.6, 3.0};
    case SeatPlayer::Strong:
        return {1.1, 0.25, 1.2};
    case SeatPlayer::Master:
    case SeatPlayer::Person:
        break;
    }
    return {};
}

bool steady(const Spread &spread)
{
    return spread.direction <= 0 && spread.point <= 0 && spread.force <= 0;
}

double error(QRandomGenerator &rng)
{
    // Box and Muller's draw from two uniform numbers, the first kept away from 0.
    const double u = 1.0 - rng.generateDouble();
    const double v = rng.generateDouble();
    const double e = std::sqrt(-2.0 * std::log(u)) * std::cos(Angles::TwoPi * v);
    return std::clamp(e, -CutOff, CutOff);
}

KeyPlan carry(const KeyPlan &plan, const Spread &spread, QRandomGenerator &rng)
{
    KeyPlan played = plan;
    // Every error is drawn, whether it is used or not, so that one strike's draws do
    // not depend on the kind of strike before it.
    const double direction = error(rng) * spread.direction;
    const double point = error(rng) * spread.point;
    const double force = error(rng) * spread.force *
                         (SteadyForceShare + (1 - SteadyForceShare) * plan.force / 100.0);
    if (!plan.pot) {
        played.directionPresses =
            KeyPlan::wrapPresses(plan.directionPresses + int(std::lround(direction)));
        played.pointPresses = KeyPlan::wrapPresses(plan.pointPresses + int(std::lround(point)));
    }
    // A pot is never let go without a press of SPACE: it would be no pot.
    played.force = qint16(std::clamp<long>(std::lround(plan.force + force), plan.pot ? 1 : 0, 100));
    return played;
}

} // namespace ComputerHand
