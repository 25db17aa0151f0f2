#include "core/ai/ComputerPlayer.h"

#include "core/match/Aiming.h"
#include "core/match/StrikeAim.h"
#include "core/model/MatchState.h"
#include "core/model/Numeric.h"

#include <algorithm>
#include <cmath>

namespace {

// Scores of an outcome, seen from the player's fish.
constexpr double Perished = -100000; // its own fish left the desk
constexpr double Won = 1000000;      // no opponent left, its own fish alive
constexpr double Knocked = 1000;     // each opponent knocked off
constexpr double Friend = -800;      // each fish of its own team knocked off
constexpr double SafeReach = 160;    // pixels from an open edge beyond which a fish is safe
constexpr double OwnSafety = 4;      // per pixel of its own fish from the nearest open edge
constexpr double Pressure = 0.5;     // per pixel an opponent stands nearer than SafeReach
constexpr double Threat = 2000;      // a reply of the next player that knocks it off
// Candidates the strong player checks for the next player's reply.
constexpr int ReplyChecks = 8;

bool opponents(const MatchState &state, int a, int b)
{
    if (a == b)
        return false;
    return !state.TeamGame || (state.RybaTab(a).Com != 0) != (state.RybaTab(b).Com != 0);
}

// Arrow presses from straight up that come nearest to the angle `a` (radians from
// straight up, clockwise).
int pressesFor(double a)
{
    const double wrapped = std::remainder(a, 2 * Angles::Pi);
    const long p = std::lround(wrapped / Aiming::ArrowStep);
    return int(std::clamp<long>(p, -KeyPlan::MaxPresses, KeyPlan::MaxPresses));
}

// The press count half a turn away: the point on the far side of the fish.
int oppositePresses(int presses)
{
    return presses > 0 ? presses - KeyPlan::MaxPresses : presses + KeyPlan::MaxPresses;
}

double angleTo(const Ryba &from, double x, double y)
{
    return std::atan2(x - from.Xpos, from.Ypos - y);
}

// Pixels from the fish's centre to the nearest edge it would perish beyond; an edge
// with a wall does not count.
double edgeDistance(const MatchState &state, int i)
{
    const Ryba &r = state.RybaTab(i);
    bool left = true, right = true, top = true, bottom = true;
    if (state.BorderOn) {
        if (state.BordMode == 0) {
            left = false;
            right = !state.BordSimm;
        } else if (state.BordMode == 1) {
            top = false;
            bottom = !state.BordSimm;
        } else {
            return SafeReach; // no edge takes a fish
        }
    }
    double d = SafeReach;
    if (left)
        d = std::min<double>(d, r.Xpos);
    if (right)
        d = std::min<double>(d, state.MaxX - r.Xpos);
    if (top)
        d = std::min<double>(d, r.Ypos);
    if (bottom)
        d = std::min<double>(d, state.MaxY - r.Ypos);
    return std::max(0.0, d);
}

KeyPlan strikeAlong(double angle, qint16 force, int pointOffset = 0, int directionOffset = 0)
{
    KeyPlan plan;
    const int direction = pressesFor(angle);
    plan.directionPresses =
        std::clamp(direction + directionOffset, -KeyPlan::MaxPresses, KeyPlan::MaxPresses);
    plan.pointPresses = std::clamp(oppositePresses(direction) + pointOffset, -KeyPlan::MaxPresses,
                                   KeyPlan::MaxPresses);
    plan.force = force;
    return plan;
}

KeyPlan pot(qint16 force)
{
    KeyPlan plan;
    plan.pot = true;
    plan.force = force;
    return plan;
}

// `count` offsets spread evenly over -reach..reach, 0 among them when count is odd.
QList<int> spread(int reach, int count)
{
    QList<int> offsets;
    if (count <= 1 || reach == 0) {
        offsets.append(0);
        return offsets;
    }
    for (int j = 0; j < count; ++j) {
        const int k = int(std::lround(-reach + 2.0 * reach * j / (count - 1)));
        if (!offsets.contains(k))
            offsets.append(k);
    }
    return offsets;
}

struct LevelSearch
{
    int offsets;            // directions tried across each target
    QList<qint16> forces;   // forces tried along each direction
    QList<int> pointShifts; // presses the point is moved off the far side
    QList<qint16> pots;     // pot forces tried
    int randoms;            // moves tried at random besides
};

LevelSearch searchOf(SeatPlayer level)
{
    switch (level) {
    case SeatPlayer::Weak:
        return {3, {45, 70, 95}, {0}, {60}, 4};
    case SeatPlayer::Medium:
        return {7, {30, 40, 50, 60, 70, 80, 90, 100}, {0}, {40, 70, 100}, 24};
    case SeatPlayer::Strong:
    case SeatPlayer::Person:
        break;
    }
    return {11, {25, 35, 45, 55, 65, 75, 85, 95, 100}, {0, -3, 3}, {30, 55, 80, 100}, 40};
}

} // namespace

ReplayMove KeyPlan::move(const MatchState &state) const
{
    StrikeAim aim;
    if (pot) {
        for (int k = 0; k < force; ++k)
            aim.addForce();
        return aim.pot();
    }
    const Ryba &fish = state.RybaTab(state.CurG);
    aim.begin(fish);
    for (int k = 0; k < std::abs(pointPresses); ++k)
        aim.turn(pointPresses > 0);
    aim.fixPoint(fish, state.RybaD);
    for (int k = 0; k < std::abs(directionPresses); ++k)
        aim.turn(directionPresses > 0);
    for (int k = 0; k < force; ++k)
        aim.addForce();
    return aim.strike();
}

QList<AimAction> KeyPlan::actions() const
{
    QList<AimAction> actions;
    const auto turn = [&actions](int presses) {
        for (int k = 0; k < std::abs(presses); ++k)
            actions.append(presses > 0 ? AimAction::PointRight : AimAction::PointLeft);
    };
    if (pot) {
        actions.append(AimAction::Pot);
    } else {
        turn(pointPresses);
        actions.append(AimAction::Enter);
        turn(directionPresses);
        actions.append(AimAction::Enter);
    }
    for (int k = 0; k < force; ++k)
        actions.append(AimAction::ForceDown);
    actions.append(AimAction::ForceUp);
    return actions;
}

ComputerPlayer::ComputerPlayer(SeatPlayer level, quint32 seed, MatchTeams teams)
    : m_level(level == SeatPlayer::Person ? SeatPlayer::Medium : level), m_rng(seed), m_teams(teams)
{
}

QList<KeyPlan> ComputerPlayer::candidates(const MatchState &state, int me, bool reply)
{
    // A reply is looked for with a medium eye, aimed at the player who asks.
    const LevelSearch search = searchOf(reply ? SeatPlayer::Medium : m_level);
    const int mover = state.CurG;
    const Ryba &fish = state.RybaTab(mover);
    QList<KeyPlan> plans;

    for (int t = 1; t <= state.Num; ++t) {
        const Ryba &target = state.RybaTab(t);
        if (!target.Life || !opponents(state, mover, t) || (reply && t != me))
            continue;
        const double distance = Dist(target.Xpos - fish.Xpos, target.Ypos - fish.Ypos);
        // The directions in which the fish meets the target's body at all.
        const double half = distance > 40 ? std::asin(40 / distance) : Angles::HalfPi;
        const int reach = int(std::ceil(half / Aiming::ArrowStep));
        const double toTarget = angleTo(fish, target.Xpos, target.Ypos);
        const QList<int> offsets = m_level == SeatPlayer::Weak && !reply
                                       ? QList<int>{0, int(m_rng.bounded(2 * reach + 1)) - reach}
                                       : spread(reach, search.offsets);
        for (int offset : offsets)
            for (qint16 force : search.forces)
                for (int shift : search.pointShifts)
                    plans.append(strikeAlong(toTarget + offset * Aiming::ArrowStep, force, shift));
    }
    for (qint16 force : search.pots)
        plans.append(pot(force));
    if (reply)
        return plans;

    // Back towards the middle of the desk, and standing still.
    const double toMiddle = angleTo(fish, state.MaxX / 2.0, state.MaxY / 2.0);
    for (qint16 force : {20, 40, 60})
        plans.append(strikeAlong(toMiddle, force));
    plans.append(strikeAlong(0, 0));

    for (int k = 0; k < search.randoms; ++k) {
        KeyPlan plan;
        plan.pointPresses = int(m_rng.bounded(2 * KeyPlan::MaxPresses + 1)) - KeyPlan::MaxPresses;
        plan.directionPresses =
            int(m_rng.bounded(2 * KeyPlan::MaxPresses + 1)) - KeyPlan::MaxPresses;
        plan.force = qint16(m_rng.bounded(101));
        plans.append(plan);
    }
    return plans;
}

MatchState ComputerPlayer::playOut(const MatchState &state, const KeyPlan &plan, bool endTurn) const
{
    MatchState trial = state;
    MatchSession session(trial, trial.TeamGame ? MatchKind::Team : MatchKind::Loaded, m_teams);
    session.applyMove(plan.move(trial));
    for (int steps = 0; session.step() && steps < MaxTrialSteps; ++steps) {
    }
    if (endTurn)
        session.endTurn();
    return trial;
}

double ComputerPlayer::score(const MatchState &before, const MatchState &after, int me) const
{
    if (!after.RybaTab(me).Life)
        return Perished;
    double s = OwnSafety * edgeDistance(after, me);
    bool opponentLeft = false;
    for (int i = 1; i <= after.Num; ++i) {
        if (i == me || !before.RybaTab(i).Life)
            continue;
        const bool opponent = opponents(after, me, i);
        if (!after.RybaTab(i).Life) {
            s += opponent ? Knocked : Friend;
        } else if (opponent) {
            opponentLeft = true;
            s += Pressure * (SafeReach - edgeDistance(after, i));
        }
    }
    if (!opponentLeft)
        s += Won;
    return s;
}

double ComputerPlayer::replyThreat(const MatchState &state, int me, const std::atomic_bool *cancel)
{
    const int mover = state.CurG;
    if (mover == me || !opponents(state, mover, me) || !state.RybaTab(mover).Life)
        return 0;
    const QList<KeyPlan> replies = candidates(state, me, true);
    int knocking = 0;
    for (const KeyPlan &plan : replies) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            break;
        if (!playOut(state, plan, false).RybaTab(me).Life)
            ++knocking;
    }
    if (knocking == 0)
        return 0;
    // A reply that many aims find is likelier to be found.
    return 0.5 + 0.5 * std::min(1.0, knocking / 5.0);
}

void ComputerPlayer::shake(KeyPlan &plan)
{
    // A hand that shakes: a few presses off either way, the force a quarter off.
    const auto jitter = [this](int presses, int by) {
        return std::clamp(presses + int(m_rng.bounded(2 * by + 1)) - by, -KeyPlan::MaxPresses,
                          KeyPlan::MaxPresses);
    };
    if (!plan.pot) {
        plan.pointPresses = jitter(plan.pointPresses, 3);
        plan.directionPresses = jitter(plan.directionPresses, 3);
    }
    const double factor = 0.75 + m_rng.bounded(0.5);
    plan.force = qint16(std::clamp<long>(std::lround(plan.force * factor), 0, 100));
}

KeyPlan ComputerPlayer::think(const MatchState &state, const std::atomic_bool *cancel)
{
    const int me = state.CurG;
    const QList<KeyPlan> plans = candidates(state, me, false);
    QList<Candidate> tried;
    tried.reserve(plans.size());
    for (const KeyPlan &plan : plans) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            break;
        tried.append({plan, score(state, playOut(state, plan, false), me)});
    }
    if (tried.isEmpty())
        return strikeAlong(0, 0);

    // The best first; among equals the one tried first.
    std::stable_sort(tried.begin(), tried.end(),
                     [](const Candidate &a, const Candidate &b) { return a.score > b.score; });

    if (m_level == SeatPlayer::Strong) {
        const int checks = std::min<int>(ReplyChecks, tried.size());
        for (int k = 0; k < checks; ++k) {
            Candidate &c = tried[k];
            if (c.score <= Perished / 2 || c.score >= Won / 2)
                continue;
            const MatchState after = playOut(state, c.plan, true);
            c.score -= Threat * replyThreat(after, me, cancel);
        }
        std::stable_sort(tried.begin(), tried.begin() + checks,
                         [](const Candidate &a, const Candidate &b) { return a.score > b.score; });
    }

    KeyPlan best = tried.first().plan;
    if (m_level == SeatPlayer::Weak)
        shake(best);
    return best;
}
