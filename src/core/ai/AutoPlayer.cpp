#include "core/ai/AutoPlayer.h"

#include "core/match/Aiming.h"
#include "core/model/MatchState.h"
#include "core/model/Numeric.h"

#include <cmath>

namespace {

// The angle reached from 0 by the arrow presses nearest to `target`.
double pressTowards(double target)
{
    const int presses = int(std::lround(target / Aiming::ArrowStep));
    double beta = 0;
    for (int k = 0; k < std::abs(presses); ++k)
        beta = presses > 0 ? Aiming::turnRight(beta) : Aiming::turnLeft(beta);
    return beta;
}

} // namespace

ReplayMove AutoPlayer::move(const MatchState &state)
{
    ReplayMove m;
    if (m_rng.bounded(10) == 0) {
        m.G = m_rng.bounded(101);
        return m;
    }

    const Ryba &fish = state.RybaTab(state.CurG);
    const double x1 = fish.Xpos + Aiming::DeskOffset;
    const double y1 = fish.Ypos + Aiming::DeskOffset;

    // Aim at some other living fish, or anywhere when none is left to aim at.
    double toTarget = m_rng.bounded(6.28318) - 3.14159;
    const int first = int(m_rng.bounded(state.Num)) + 1;
    for (int k = 0; k < state.Num; ++k) {
        const int i = (first - 1 + k) % state.Num + 1;
        const Ryba &other = state.RybaTab(i);
        if (i != state.CurG && other.Life) {
            toTarget = std::atan2(double(other.Xpos - fish.Xpos), double(fish.Ypos - other.Ypos));
            break;
        }
    }
    toTarget += m_rng.bounded(0.4) - 0.2;

    // The point: the line from the centre turned away from the target, so the strike
    // lands on the far side of the fish.
    const double pointBeta = pressTowards(std::remainder(toTarget + Angles::Pi, 2 * M_PI));
    const Aiming::Point p = Aiming::strikePoint(
        fish, state.RybaD, pointBeta, Aiming::tipX(x1, pointBeta), Aiming::tipY(y1, pointBeta));
    const double beta = pressTowards(toTarget);
    const int sila = 30 + int(m_rng.bounded(71));
    m.Xvec = (Aiming::tipX(p.x, beta) - p.x) * sila;
    m.Yvec = (Aiming::tipY(p.y, beta) - p.y) * sila;
    m.X = qint16(p.x - Aiming::DeskOffset);
    m.Y = qint16(p.y - Aiming::DeskOffset);
    return m;
}
