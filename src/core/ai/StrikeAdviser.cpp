#include "core/ai/StrikeAdviser.h"

#include "core/ai/ComputerKeys.h"
#include "core/ai/ComputerPlayer.h"
#include "core/ai/ComputerScore.h"
#include "core/match/Aiming.h"
#include "core/match/StateHash.h"
#include "core/model/MatchState.h"
#include "core/model/Numeric.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using ComputerScore::opponents;
using ComputerScore::Perished;
using ComputerScore::Won;

namespace {

// The forces swept along every direction; with the direction fixed, every force.
constexpr qint16 SweptForces[] = {12, 20, 28, 36, 44, 52, 60, 68, 76, 84, 92, 100};
constexpr qint16 PotForces[] = {30, 55, 80, 100};
// The least force tried unit by unit along the directions aimed at an opponent.
constexpr int AimedForceFrom = 26;
// The best strikes of the sweep looked at again press by press.
constexpr int RefineSeeds = 8;
// Keys tried at random besides the sweep.
constexpr int RandomKeys = 400;
// Presses the point is turned off the far side of the fish, which spins it.
constexpr int PointShifts[] = {0, -4, 4};
// The best strikes whose replies are looked at, and how near in worth a safer one must
// be to be taken instead (the medium player's tolerance).
constexpr int ReplyChecks = 8;
constexpr double NearlyAsGood = 240;
// Where a player following the hint by eye may land: the force this many units off
// either way, the arrow a press off.
constexpr int ForceSlack = 4;
constexpr int DirectionSlack = 1;
// The next player's aimed replies: directions across the fish and forces along each.
constexpr int ReplyOffsets = 7;
constexpr qint16 ReplyForces[] = {30, 40, 50, 60, 70, 80, 90, 100};

double angleTo(const Ryba &from, const Ryba &to)
{
    return std::atan2(double(to.Xpos - from.Xpos), double(from.Ypos - to.Ypos));
}

struct Tried
{
    KeyPlan plan;
    double score;
    bool checked = false;
    double danger = 0;
};

} // namespace

StrikeAdviser::StrikeAdviser(MatchTeams teams, const ComputerSearch &search)
    : m_teams(teams), m_search(search), m_trials(teams, search)
{
}

quint32 StrikeAdviser::seedFor(const MatchState &state, int turn)
{
    const quint64 h = stateHash(state) ^ (quint64(quint32(turn)) * 0x9E3779B97F4A7C15ull);
    return quint32(h ^ (h >> 32));
}

QList<KeyPlan> StrikeAdviser::candidates(const MatchState &state, const Fixed &fixed,
                                         const std::atomic_bool *cancel)
{
    QList<KeyPlan> plans;
    if (fixed.pot) {
        for (int force = 0; force <= 100; ++force)
            plans.append(ComputerKeys::pot(qint16(force)));
        return plans;
    }
    if (fixed.pointPresses && fixed.directionPresses) {
        for (int force = 0; force <= 100; ++force) {
            KeyPlan plan;
            plan.pointPresses = *fixed.pointPresses;
            plan.directionPresses = *fixed.directionPresses;
            plan.force = qint16(force);
            plans.append(plan);
        }
        return plans;
    }
    for (int direction = -KeyPlan::MaxPresses + 1; direction <= KeyPlan::MaxPresses; ++direction)
        for (int shift : PointShifts) {
            if (fixed.pointPresses && shift != 0)
                continue;
            for (qint16 force : SweptForces) {
                KeyPlan plan = ComputerKeys::strikeBy(direction, shift, force);
                if (fixed.pointPresses)
                    plan.pointPresses = *fixed.pointPresses;
                plans.append(plan);
            }
        }
    // Aimed at each opponent: every direction that meets its body, at every force from
    // a gentle one up, where a knock-off may hang on a single unit.
    if (!fixed.pointPresses) {
        const Ryba &fish = state.RybaTab(state.CurG);
        for (int t = 1; t <= state.Num; ++t) {
            const Ryba &target = state.RybaTab(t);
            if (!target.Life || !opponents(state, state.CurG, t))
                continue;
            const double distance = Dist(target.Xpos - fish.Xpos, target.Ypos - fish.Ypos);
            const double half = distance > 40 ? std::asin(40 / distance) : Angles::HalfPi;
            const int reach = int(std::ceil(half / Aiming::ArrowStep));
            const double toTarget = angleTo(fish, target);
            for (int offset = -reach; offset <= reach; ++offset)
                for (int force = AimedForceFrom; force <= 100; ++force)
                    plans.append(ComputerKeys::strikeAlong(toTarget + offset * Aiming::ArrowStep,
                                                           qint16(force)));
        }
    }
    // Standing still is always there to fall back on.
    KeyPlan still;
    still.pointPresses = fixed.pointPresses.value_or(0);
    plans.append(still);
    if (fixed.pointPresses)
        return plans;
    for (qint16 force : PotForces)
        plans.append(ComputerKeys::pot(force));
    // Keys at random over the whole key space, from a seed the position sets: the odd
    // rebound the sweep steps over.
    QRandomGenerator rng(seedFor(state, 1));
    for (int k = 0; k < RandomKeys; ++k) {
        KeyPlan plan;
        plan.pointPresses = int(rng.bounded(2 * KeyPlan::MaxPresses + 1)) - KeyPlan::MaxPresses;
        plan.directionPresses = int(rng.bounded(2 * KeyPlan::MaxPresses + 1)) - KeyPlan::MaxPresses;
        plan.force = qint16(rng.bounded(101));
        plans.append(plan);
    }
    // The medium player's own choice, from a seed the position sets: what it would play
    // here is looked at like any other strike, and advised only on its merits.
    ComputerSearch search = m_search;
    ComputerPlayer medium(SeatPlayer::Medium, seedFor(state, 0), m_teams, search);
    medium.setSteadyHand(true);
    plans.append(medium.think(state, cancel));
    return plans;
}

double StrikeAdviser::replyDanger(const MatchState &after, int me,
                                  const std::atomic_bool *cancel) const
{
    // The next player strikes at `me` with a medium eye: directions across the fish at
    // a ladder of forces, and the pot.
    const int next = after.CurG;
    if (next < 1 || next > after.Num || !after.RybaTab(me).Life || !after.RybaTab(next).Life ||
        !opponents(after, next, me))
        return 0;
    const Ryba &mover = after.RybaTab(next);
    const Ryba &fish = after.RybaTab(me);
    const double distance = Dist(fish.Xpos - mover.Xpos, fish.Ypos - mover.Ypos);
    const double half = distance > 40 ? std::asin(40 / distance) : Angles::HalfPi;
    const int reach = int(std::ceil(half / Aiming::ArrowStep));
    const double toMe = angleTo(mover, fish);
    QList<KeyPlan> replies;
    for (int offset : ComputerKeys::spread(reach, ReplyOffsets))
        for (qint16 force : ReplyForces)
            replies.append(ComputerKeys::strikeAlong(toMe + offset * Aiming::ArrowStep, force));
    for (qint16 force : PotForces)
        replies.append(ComputerKeys::pot(force));
    std::vector<quint8> knocked(size_t(replies.size()), 0);
    m_trials.playAll(after, replies, cancel, [&](qsizetype k, const MatchState &reply) {
        knocked[size_t(k)] = reply.RybaTab(me).Life ? 0 : 1;
    });
    const auto knocking = std::count(knocked.begin(), knocked.end(), quint8(1));
    if (knocking == 0)
        return 0;
    int targets = 0;
    for (int j = 1; j <= after.Num; ++j)
        targets += after.RybaTab(j).Life && opponents(after, next, j) ? 1 : 0;
    return (0.5 + 0.5 * std::min(1.0, double(knocking) / 5.0)) / std::max(1, targets);
}

bool StrikeAdviser::shaky(const MatchState &state, const KeyPlan &plan, const Fixed &fixed,
                          const std::atomic_bool *cancel) const
{
    QList<KeyPlan> near;
    for (int f = -ForceSlack; f <= ForceSlack; f += ForceSlack) {
        const int force = plan.force + f;
        if (force < 0 || force > 100)
            continue;
        for (int d = -DirectionSlack; d <= DirectionSlack; ++d) {
            if (f == 0 && d == 0)
                continue;
            if ((plan.pot || fixed.directionPresses || fixed.pot) && d != 0)
                continue;
            KeyPlan n = plan;
            n.force = qint16(force);
            n.directionPresses = KeyPlan::wrapPresses(plan.directionPresses + d);
            near.append(n);
        }
    }
    const int me = state.CurG;
    std::vector<quint8> lost(size_t(near.size()), 0);
    m_trials.playAll(state, near, cancel, [&](qsizetype k, const MatchState &after) {
        lost[size_t(k)] = after.RybaTab(me).Life ? 0 : 1;
    });
    return std::count(lost.begin(), lost.end(), quint8(1)) > 0;
}

int StrikeAdviser::targetOf(const MatchState &before, const MatchState &after, int me) const
{
    int target = 0;
    double moved = 1; // pixels: a fish that barely stirred was not aimed at
    for (int i = 1; i <= before.Num; ++i) {
        if (i == me || !before.RybaTab(i).Life || !opponents(before, me, i))
            continue;
        const Ryba &a = before.RybaTab(i), &b = after.RybaTab(i);
        if (!b.Life)
            return i;
        if (const double d = Dist(b.Xpos - a.Xpos, b.Ypos - a.Ypos); d > moved) {
            moved = d;
            target = i;
        }
    }
    return target;
}

StrikeAdviser::Advice StrikeAdviser::advise(const MatchState &state)
{
    return advise(state, Fixed());
}

StrikeAdviser::Advice StrikeAdviser::advise(const MatchState &state, const Fixed &fixed,
                                            const std::atomic_bool *cancel)
{
    const int me = state.CurG;
    const QList<KeyPlan> plans = candidates(state, fixed, cancel);
    std::vector<double> scores(size_t(plans.size()), std::numeric_limits<double>::lowest());
    m_trials.playAll(state, plans, cancel, [&](qsizetype k, const MatchState &after) {
        scores[size_t(k)] = ComputerScore::score(SeatPlayer::Medium, state, after, me);
    });
    QList<Tried> tried;
    for (qsizetype k = 0; k < plans.size(); ++k)
        if (scores[size_t(k)] > Perished / 2)
            tried.append({plans.at(k), scores[size_t(k)]});
    // The best first; among equals the one swept first, so the advice never wavers.
    const auto bestFirst = [&tried] {
        std::stable_sort(tried.begin(), tried.end(),
                         [](const Tried &a, const Tried &b) { return a.score > b.score; });
    };
    bestFirst();
    // Press by press around the best of the sweep, each neighbourhood once, unless the
    // player has fixed the point.
    if (!fixed.pointPresses && !fixed.pot) {
        QList<KeyPlan> seeds;
        for (const Tried &t : std::as_const(tried)) {
            if (seeds.size() == RefineSeeds)
                break;
            if (std::none_of(seeds.begin(), seeds.end(),
                             [&](const KeyPlan &p) { return ComputerKeys::nearAlike(p, t.plan); }))
                seeds.append(t.plan);
        }
        const QList<KeyPlan> closer = ComputerKeys::refine(seeds);
        std::vector<double> closerScores(size_t(closer.size()),
                                         std::numeric_limits<double>::lowest());
        m_trials.playAll(state, closer, cancel, [&](qsizetype k, const MatchState &after) {
            closerScores[size_t(k)] = ComputerScore::score(SeatPlayer::Medium, state, after, me);
        });
        for (qsizetype k = 0; k < closer.size(); ++k)
            if (closerScores[size_t(k)] > Perished / 2)
                tried.append({closer.at(k), closerScores[size_t(k)]});
        bestFirst();
    }

    Advice advice;
    const auto finish = [&](const Tried &t) {
        advice.plan = t.plan;
        advice.score = t.score;
        advice.danger = t.danger;
        advice.wins = t.score >= Won / 2;
        advice.target =
            advice.plan.pot ? 0 : targetOf(state, m_trials.playOut(state, advice.plan, false), me);
        return advice;
    };
    if (tried.isEmpty()) {
        // Every strike swept loses the fish: the gentlest one from what is fixed.
        advice.plan.pointPresses = fixed.pointPresses.value_or(0);
        advice.plan.directionPresses = fixed.directionPresses.value_or(0);
        return advice;
    }

    // A win is taken at once: the first that a shaking hand keeps a win with its fish
    // on the desk, else the first.
    if (tried.first().score >= Won / 2) {
        for (const Tried &t : tried) {
            if (t.score < Won / 2)
                break;
            if (!shaky(state, t.plan, fixed, cancel))
                return finish(t);
        }
        return finish(tried.first());
    }

    // The best strikes, each with its replies weighed: a strike that may cost the fish
    // may cost all it gained. One a shaking hand may turn against its own fish is left.
    QList<Tried> looked;
    for (const Tried &t : tried) {
        if (looked.size() == ReplyChecks || (cancel && cancel->load(std::memory_order_relaxed)))
            break;
        if (std::any_of(looked.begin(), looked.end(),
                        [&](const Tried &l) { return ComputerKeys::nearAlike(l.plan, t.plan); }))
            continue;
        if (shaky(state, t.plan, fixed, cancel))
            continue;
        Tried c = t;
        c.danger = replyDanger(m_trials.playOut(state, c.plan, true), me, cancel);
        c.score -= c.danger * (ComputerScore::LostFish + std::max(0.0, c.score));
        c.checked = true;
        looked.append(c);
    }
    if (looked.isEmpty())
        return finish(tried.first());
    std::stable_sort(looked.begin(), looked.end(),
                     [](const Tried &a, const Tried &b) { return a.score > b.score; });
    // Of the strikes nearly as good as the best, the one that leaves the fish least open.
    const Tried *best = &looked.first();
    for (const Tried &l : looked)
        if (l.score >= looked.first().score - NearlyAsGood && l.danger < best->danger)
            best = &l;
    return finish(*best);
}
