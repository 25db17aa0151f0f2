/*
 * Builds the key plans a computer player tries: single strikes from an angle or from press counts,
 * the pot, the strong player's sweep over the whole key grid, the neighbourhood press by press
 * around its best moves, and the next player's reply sweep. Each strike keeps its point relative
 * to the far side of the fish through oppositePresses, so a shift of 0 strikes straight through
 * the centre. Only sweep draws from the generator, to place its grid.
 */
#include "core/ai/ComputerKeys.h"

#include "core/match/Aiming.h"
#include "core/model/MatchState.h"
#include "core/model/Numeric.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace ComputerKeys {

namespace {

// A crowded desk: from this many living fish the sweep takes its coarser steps.
constexpr int CrowdedFrom = 5;
// How far each key is moved around a move looked at again.
constexpr int RefineDirection = 1;
constexpr int RefineShift = 4;
constexpr int RefineForce = 2;
// The forces of the next player's swept replies.
constexpr qint16 ReplySweepForces[] = {35, 55, 75, 100};

// Arrow presses from straight up that come nearest to the angle `a` (radians from
// straight up, clockwise).
int pressesFor(double a)
{
    // remainder brings the angle into -pi..pi before rounding, and the clamp keeps the rounded
    // count within the keys' reach.
    const double wrapped = std::remainder(a, 2 * Angles::Pi);
    const long p = std::lround(wrapped / Aiming::ArrowStep);
    return int(std::clamp<long>(p, -KeyPlan::MaxPresses, KeyPlan::MaxPresses));
}

// The press count half a turn away: the point on the far side of the fish.
int oppositePresses(int presses)
{
    // Presses 0 map to +MaxPresses, and 3 map to 3 - MaxPresses.
    return presses > 0 ? presses - KeyPlan::MaxPresses : presses + KeyPlan::MaxPresses;
}

// The point presses of `plan` as a shift off the far side of the fish.
int shiftOf(const KeyPlan &plan)
{
    // This undoes strikeBy: a plan built with strikeBy(d, s) gives back s, wrapped.
    return KeyPlan::wrapPresses(plan.pointPresses - oppositePresses(plan.directionPresses));
}

} // namespace

KeyPlan strikeAlong(double angle, qint16 force, int pointOffset, int directionOffset)
{
    KeyPlan plan;
    const int direction = pressesFor(angle);
    // Offsets are clamped here, not wrapped, so a large offset stops at the edge; the force is
    // taken as given.
    plan.directionPresses =
        std::clamp(direction + directionOffset, -KeyPlan::MaxPresses, KeyPlan::MaxPresses);
    plan.pointPresses = std::clamp(oppositePresses(direction) + pointOffset, -KeyPlan::MaxPresses,
                                   KeyPlan::MaxPresses);
    plan.force = force;
    return plan;
}

KeyPlan strikeBy(int direction, int shift, int force)
{
    KeyPlan plan;
    plan.directionPresses = direction;
    plan.pointPresses = KeyPlan::wrapPresses(oppositePresses(direction) + shift);
    // The direction is stored unwrapped, so callers pass it within the keys' reach.
    plan.force = qint16(std::clamp(force, 0, 100));
    return plan;
}

KeyPlan pot(qint16 force)
{
    KeyPlan plan;
    plan.pot = true;
    plan.force = force;
    return plan;
}

QList<int> spread(int reach, int count)
{
    QList<int> offsets;
    if (count <= 1 || reach == 0) {
        offsets.append(0);
        return offsets;
    }
    for (int j = 0; j < count; ++j) {
        // Rounding can merge offsets: reach 1 with count 5 gives -1, -1, 0, 1, 1, kept as -1, 0,
        // 1. Reach 3 with count 4 gives -3, -1, 1, 3.
        const int k = int(std::lround(-reach + 2.0 * reach * j / (count - 1)));
        if (!offsets.contains(k))
            offsets.append(k);
    }
    return offsets;
}

QList<KeyPlan> sweep(const MatchState &state, const ComputerSearch &search, QRandomGenerator &rng)
{
    const bool crowded = state.LiveCount() >= CrowdedFrom;
    const int forceStep = std::max(1, crowded ? search.crowdedForceStep : search.forceStep);
    const int rimStep = std::max(1, crowded ? search.crowdedRimStep : search.rimStep);
    const int directionStep = std::max(1, search.directionStep);
    // The force grid starts at forceStep - forcePhase, which lies in 1..forceStep, so force 0 is
    // never swept. With step 6 and phase 2 the forces are 4, 10, …, 100.
    const int forcePhase = int(rng.bounded(quint32(forceStep)));
    const int rimPhase = int(rng.bounded(quint32(rimStep)));
    QList<KeyPlan> plans;
    for (int direction = -KeyPlan::MaxPresses + 1; direction <= KeyPlan::MaxPresses;
         direction += directionStep)
        for (int shift = -KeyPlan::MaxPresses; shift < KeyPlan::MaxPresses; shift += rimStep)
            for (int force = forceStep - forcePhase; force <= 100; force += forceStep)
                plans.append(strikeBy(direction, shift + rimPhase, force));
    // The max(1) keeps a potStep of zero or less from looping forever.
    for (int force = std::max(1, search.potStep); force <= 100;
         force += std::max(1, search.potStep))
        plans.append(pot(qint16(force)));
    return plans;
}

QList<KeyPlan> refine(const QList<KeyPlan> &best)
{
    QList<KeyPlan> plans;
    for (const KeyPlan &c : best) {
        if (c.pot) {
            // At the edges the clamp repeats forces: 100 gives 98, 99, 100, 100.
            for (int f = -RefineForce; f <= RefineForce; ++f)
                if (f != 0)
                    plans.append(pot(qint16(std::clamp(c.force + f, 0, 100))));
            continue;
        }
        // The shift is kept apart from the direction, so turning the direction by d turns the
        // point with it.
        const int shift = shiftOf(c);
        for (int d = -RefineDirection; d <= RefineDirection; ++d)
            for (int s = -RefineShift; s <= RefineShift; ++s)
                for (int f = -RefineForce; f <= RefineForce; ++f)
                    if (d != 0 || s != 0 || f != 0)
                        plans.append(strikeBy(KeyPlan::wrapPresses(c.directionPresses + d),
                                              shift + s, c.force + f));
    }
    return plans;
}

bool nearAlike(const KeyPlan &a, const KeyPlan &b)
{
    // The point presses are ignored, so strikes that differ only in their point count as alike.
    return a.pot == b.pot && std::abs(a.directionPresses - b.directionPresses) <= RefineDirection &&
           std::abs(a.force - b.force) <= RefineForce;
}

QList<KeyPlan> replySweep(const ComputerSearch &search)
{
    QList<KeyPlan> plans;
    for (int direction = -KeyPlan::MaxPresses + 1; direction <= KeyPlan::MaxPresses;
         direction += std::max(1, search.replyDirectionStep))
        for (qint16 force : ReplySweepForces)
            plans.append(strikeBy(direction, 0, force));
    return plans;
}

} // namespace ComputerKeys
