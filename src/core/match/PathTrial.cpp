#include "core/match/PathTrial.h"

#include "core/match/MatchSession.h"
#include "core/model/MatchState.h"
#include "core/model/Numeric.h"

#include <cmath>

namespace PathTrial {

Path firstStretch(const MatchState &state, const KeyPlan &plan)
{
    Path path;
    if (plan.pot || plan.force <= 0)
        return path;
    const int me = state.CurG;
    MatchState trial = state;
    MatchSession session(trial, trial.TeamGame ? MatchKind::Team : MatchKind::Loaded);
    session.applyMove(plan.move(trial));
    const Ryba &fish = trial.RybaTab(me);
    path.points.append(QPoint(fish.Xpos, fish.Ypos));
    double travelled = 0;
    double afterBounce = 0;
    double lastX = fish.Xvec, lastY = fish.Yvec;
    const double cosTurn = std::cos(BounceTurn * Angles::Pi / 180);
    // The session ends a motion that would never end, as in the match itself.
    session.runToRest([&] {
        if (!fish.Life)
            return false;
        const QPoint at(fish.Xpos, fish.Ypos);
        const QPoint from = path.points.last();
        if (at != from) {
            const double d = Dist(at.x() - from.x(), at.y() - from.y());
            travelled += d;
            if (path.bounce)
                afterBounce += d;
            path.points.append(at);
        }
        const double speed = Dist(fish.Xvec, fish.Yvec), last = Dist(lastX, lastY);
        // A bounce turns the fish's heading, or stops it short where it meets another
        // fish head on: friction alone never halves its speed in one step.
        if (!path.bounce && last > 0 &&
            (speed < last * SpeedKept ||
             (fish.Xvec * lastX + fish.Yvec * lastY) / (speed * last) < cosTurn))
            path.bounce = at;
        lastX = fish.Xvec;
        lastY = fish.Yvec;
        return path.bounce ? afterBounce < AfterBounce : travelled < Longest;
    });
    return path;
}

} // namespace PathTrial
