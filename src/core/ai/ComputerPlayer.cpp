#include "core/ai/ComputerPlayer.h"

#include "core/match/Aiming.h"
#include "core/match/StrikeAim.h"
#include "core/model/MatchState.h"
#include "core/model/Numeric.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace {

// Scores of an outcome, seen from the player's fish.
constexpr double Perished = -100000; // its own fish left the desk
constexpr double Won = 1000000;      // no opponent left, its own fish alive
constexpr double Knocked = 1000;     // each opponent knocked off
constexpr double Friend = -800;      // each fish of its own team knocked off
constexpr double SafeReach = 160;    // pixels from an open edge beyond which a fish is safe
constexpr double OwnSafety = 4;      // per pixel of its own fish from the nearest open edge
constexpr double Pressure = 0.5;     // per pixel an opponent stands nearer than SafeReach
constexpr double LostFish = 5000;    // its own fish knocked off by a reply
// Rivals on the desk up to which the strong player counts a knock-off in full.
constexpr int FullKnockRivals = 3;
// Moves whose replies the strong and the medium player look at before they choose.
constexpr int ReplyChecks = 16;
constexpr int MediumReplyChecks = 4;
// The weak player's aimings before it strikes, and how seldom it does not look.
constexpr int WeakAimings = 4;
constexpr quint32 WeakCarelessOneIn = 25;
// The opponents a weak player looks at for its strike, however many there are: it picks
// one and tries to hit that.
constexpr qsizetype WeakTargets = 1;
// Trials below which one worker does the search alone, and the most workers used.
constexpr qsizetype MinTrialsPerWorker = 64;
constexpr qsizetype MaxWorkers = 8;
// Units by which the seed moves each force an aimed search tries.
constexpr int ForceJitter = 4;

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

// The fish on the desk, a bit each.
quint16 leftOn(const MatchState &state)
{
    quint16 bits = 0;
    for (int i = 1; i <= state.Num; ++i)
        if (state.RybaTab(i).Life)
            bits |= quint16(1u << i);
    return bits;
}

// Whether two outcomes leave the same fish on the desk, each within TwinReach pixels of
// its place in the other.
constexpr double TwinReach = 4;
bool alike(const MatchState &a, const MatchState &b)
{
    if (a.CurG != b.CurG)
        return false;
    for (int i = 1; i <= a.Num; ++i) {
        const Ryba &p = a.RybaTab(i), &q = b.RybaTab(i);
        if (p.Life != q.Life)
            return false;
        if (p.Life && Dist(p.Xpos - q.Xpos, p.Ypos - q.Ypos) > TwinReach)
            return false;
    }
    return true;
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

// Score points within which two moves count as equally good; the seed chooses among
// them, so one match differs from the next. Four points are a pixel of own safety.
double toleranceOf(SeatPlayer level)
{
    switch (level) {
    case SeatPlayer::Weak:
        return 400;
    case SeatPlayer::Medium:
        return 240;
    case SeatPlayer::Strong:
    case SeatPlayer::Person:
        break;
    }
    return 120;
}

// The strong player's sweep over the whole key space: every direction press, the force
// in steps, and the point turned off the far side of the fish by a few shifts, which
// spins the fish. Then the best of the sweep are looked at press by press.
// Each trial costs more with more fish on the desk, so with many the force steps are
// coarser to keep a move within a second.
struct SweepGrid
{
    int forceStep;
    int shiftStep; // presses, over the whole rim
};
constexpr SweepGrid Sweep{3, 8};
constexpr SweepGrid CrowdedSweep{4, 12};
constexpr int CrowdedFrom = 5; // living fish
constexpr int SweepPotStep = 2;
// Sweep results looked at again around them, and how far each key is moved there.
constexpr int RefineSeeds = 24;
constexpr int RefineDirection = 1;
constexpr int RefineShift = 4;
constexpr int RefineForce = 2;
// The next player's replies tried against each of the strong player's best moves:
// the aimed ones and a sweep of every second direction at these forces.
constexpr int ReplySweepStep = 2;
// The weight of a reply by a later opponent: the desk will have changed by its turn.
constexpr double LaterReply = 0.7;
constexpr qint16 ReplySweepForces[] = {35, 55, 75, 100};

// Presses wrapped into -MaxPresses..MaxPresses: a whole turn is 2 * MaxPresses presses.
int wrapPresses(int presses)
{
    while (presses > KeyPlan::MaxPresses)
        presses -= 2 * KeyPlan::MaxPresses;
    while (presses < -KeyPlan::MaxPresses)
        presses += 2 * KeyPlan::MaxPresses;
    return presses;
}

KeyPlan strikeBy(int direction, int shift, int force)
{
    KeyPlan plan;
    plan.directionPresses = direction;
    plan.pointPresses = wrapPresses(oppositePresses(direction) + shift);
    plan.force = qint16(std::clamp(force, 0, 100));
    return plan;
}

// The point presses of `plan` as a shift off the far side of the fish.
int shiftOf(const KeyPlan &plan)
{
    return wrapPresses(plan.pointPresses - oppositePresses(plan.directionPresses));
}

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
    LevelSearch search = searchOf(reply ? SeatPlayer::Medium : m_level);
    // Each match's player weighs its forces a little differently: the seed sets them,
    // so two matches open differently even where one move stands out.
    if (!reply)
        for (qint16 &force : search.forces)
            force = qint16(std::clamp<int>(
                force + int(m_rng.bounded(2 * ForceJitter + 1)) - ForceJitter, 1, 100));
    const int mover = state.CurG;
    const Ryba &fish = state.RybaTab(mover);
    QList<KeyPlan> plans;

    QList<int> targets;
    for (int t = 1; t <= state.Num; ++t)
        if (state.RybaTab(t).Life && opponents(state, mover, t) && (!reply || t == me))
            targets.append(t);
    // A beginner picks one of the fish it could strike at and tries to hit that.
    if (m_level == SeatPlayer::Weak && !reply)
        while (targets.size() > WeakTargets)
            targets.removeAt(qsizetype(m_rng.bounded(quint32(targets.size()))));
    for (int t : targets) {
        const Ryba &target = state.RybaTab(t);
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
    // The session ends a motion that would never end, as in the match itself.
    while (session.step()) {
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
    // The strong player on a crowded desk counts a knock-off for less against its own
    // fish's safety: with many rivals left, one fewer spares it little.
    double knocked = Knocked;
    if (m_level == SeatPlayer::Strong) {
        int rivals = 0;
        for (int i = 1; i <= before.Num; ++i)
            rivals += i != me && before.RybaTab(i).Life && opponents(before, me, i) ? 1 : 0;
        knocked *= std::min(1.0, double(FullKnockRivals) / std::max(1, rivals));
    }
    bool opponentLeft = false;
    for (int i = 1; i <= after.Num; ++i) {
        if (i == me || !before.RybaTab(i).Life)
            continue;
        const bool opponent = opponents(after, me, i);
        if (!after.RybaTab(i).Life) {
            s += opponent ? knocked : Friend;
        } else if (opponent) {
            opponentLeft = true;
            s += Pressure * (SafeReach - edgeDistance(after, i));
        }
    }
    if (!opponentLeft)
        s += Won;
    return s;
}

QList<double> ComputerPlayer::evaluate(const MatchState &state, const QList<KeyPlan> &plans, int me,
                                       const std::atomic_bool *cancel, QList<quint16> *left) const
{
    // Each trial is scored on its own copy of the match and stored at its own index, and
    // the workers take fixed shares (every n-th trial), so the scores never depend on
    // which worker finished first. A trial left out by a cancel scores below anything.
    std::vector<double> scores(size_t(plans.size()), std::numeric_limits<double>::lowest());
    if (left)
        *left = QList<quint16>(plans.size(), 0);
    const auto work = [&](qsizetype first, qsizetype stride) {
        for (qsizetype k = first; k < plans.size(); k += stride) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                return;
            const MatchState after = playOut(state, plans.at(k), false);
            scores[size_t(k)] = score(state, after, me);
            if (left)
                (*left)[k] = leftOn(after);
        }
    };
    const qsizetype workers =
        plans.size() < MinTrialsPerWorker
            ? 1
            : std::clamp<qsizetype>(std::thread::hardware_concurrency(), 1, MaxWorkers);
    std::vector<std::thread> helpers;
    for (qsizetype w = 1; w < workers; ++w)
        helpers.emplace_back(work, w, workers);
    work(0, workers);
    for (std::thread &t : helpers)
        t.join();
    return QList<double>(scores.begin(), scores.end());
}

QList<KeyPlan> ComputerPlayer::sweep(const MatchState &state)
{
    const SweepGrid grid = state.LiveCount() >= CrowdedFrom ? CrowdedSweep : Sweep;
    const int forceStep = grid.forceStep;
    // The grid lies where the seed puts it: its forces and point shifts start at an
    // offset of the seed's choosing, so different matches look at different keys.
    const int forcePhase = int(m_rng.bounded(quint32(forceStep)));
    const int shiftPhase = int(m_rng.bounded(quint32(grid.shiftStep)));
    QList<KeyPlan> plans;
    for (int direction = -KeyPlan::MaxPresses + 1; direction <= KeyPlan::MaxPresses; ++direction)
        for (int shift = -KeyPlan::MaxPresses; shift < KeyPlan::MaxPresses; shift += grid.shiftStep)
            for (int force = forceStep - forcePhase; force <= 100; force += forceStep)
                plans.append(strikeBy(direction, shift + shiftPhase, force));
    for (int force = SweepPotStep; force <= 100; force += SweepPotStep)
        plans.append(pot(qint16(force)));
    return plans;
}

QList<KeyPlan> ComputerPlayer::refine(const QList<Candidate> &best) const
{
    QList<KeyPlan> plans;
    for (const Candidate &c : best) {
        if (c.plan.pot) {
            for (int f = -RefineForce; f <= RefineForce; ++f)
                if (f != 0)
                    plans.append(pot(qint16(std::clamp(c.plan.force + f, 0, 100))));
            continue;
        }
        const int shift = shiftOf(c.plan);
        for (int d = -RefineDirection; d <= RefineDirection; ++d)
            for (int s = -RefineShift; s <= RefineShift; ++s)
                for (int f = -RefineForce; f <= RefineForce; ++f)
                    if (d != 0 || s != 0 || f != 0)
                        plans.append(strikeBy(wrapPresses(c.plan.directionPresses + d), shift + s,
                                              c.plan.force + f));
    }
    return plans;
}

double ComputerPlayer::replyThreat(const MatchState &state, int me, const std::atomic_bool *cancel)
{
    // Every living opponent may strike before `me` moves again: the next player with
    // the strong player's own sweep, the later ones with aimed strikes only, and those
    // count for less, as the desk will have changed by their turn. The medium player
    // looks at the next player's aimed strikes alone.
    double survive = 1;
    for (int i = 1; i <= state.Num; ++i) {
        if (i == me || !state.RybaTab(i).Life || !opponents(state, i, me))
            continue;
        const bool next = i == state.CurG;
        if (!next && m_level != SeatPlayer::Strong)
            continue;
        MatchState turn = state;
        turn.CurG = qint16(i);
        QList<KeyPlan> replies = candidates(turn, me, true);
        if (next && m_level == SeatPlayer::Strong) {
            for (int direction = -KeyPlan::MaxPresses + 1; direction <= KeyPlan::MaxPresses;
                 direction += ReplySweepStep)
                for (qint16 force : ReplySweepForces)
                    replies.append(strikeBy(direction, 0, force));
        }
        // Scored from `me`: a reply that knocks it off scores Perished.
        const QList<double> scores = evaluate(turn, replies, me, cancel);
        const auto knocking =
            std::count_if(scores.begin(), scores.end(), [](double s) { return s == Perished; });
        // A reply that many aims find is likelier to be found; an opponent with many
        // fish to strike at strikes at this one less often.
        if (knocking > 0) {
            int targets = 0;
            for (int j = 1; j <= state.Num; ++j)
                targets += state.RybaTab(j).Life && opponents(state, i, j) ? 1 : 0;
            survive *= 1 - (next ? 1.0 : LaterReply) *
                               (0.5 + 0.5 * std::min(1.0, double(knocking) / 5.0)) /
                               std::max(1, targets);
        }
    }
    return 1 - survive;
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
    QList<KeyPlan> plans = candidates(state, me, false);
    const bool strong = m_level == SeatPlayer::Strong;
    if (strong)
        plans += sweep(state);
    QList<quint16> left;
    const QList<double> scores = evaluate(state, plans, me, cancel, &left);
    QList<Candidate> tried;
    tried.reserve(plans.size());
    for (qsizetype k = 0; k < plans.size(); ++k)
        if (scores.at(k) > std::numeric_limits<double>::lowest())
            tried.append({plans.at(k), scores.at(k), false, left.at(k)});
    if (tried.isEmpty())
        return strikeAlong(0, 0);

    // The best first; among equals the one tried first.
    const auto better = [](const Candidate &a, const Candidate &b) { return a.score > b.score; };
    std::stable_sort(tried.begin(), tried.end(), better);

    if (strong) {
        // Press by press around the best of the sweep, each neighbourhood once.
        QList<Candidate> seeds;
        for (const Candidate &c : tried) {
            if (seeds.size() == RefineSeeds || c.score <= Perished / 2)
                break;
            if (std::none_of(seeds.begin(), seeds.end(), [&](const Candidate &s) {
                    return s.plan.pot == c.plan.pot &&
                           std::abs(s.plan.directionPresses - c.plan.directionPresses) <=
                               RefineDirection &&
                           std::abs(s.plan.force - c.plan.force) <= RefineForce;
                }))
                seeds.append(c);
        }
        const QList<KeyPlan> closer = refine(seeds);
        QList<quint16> closerLeft;
        const QList<double> closerScores = evaluate(state, closer, me, cancel, &closerLeft);
        for (qsizetype k = 0; k < closer.size(); ++k)
            if (closerScores.at(k) > std::numeric_limits<double>::lowest())
                tried.append({closer.at(k), closerScores.at(k), false, closerLeft.at(k)});
        std::stable_sort(tried.begin(), tried.end(), better);
    }

    // A win is taken at once; any win will do, and the seed picks which.
    if (tried.first().score >= Won / 2) {
        qsizetype wins = 1;
        while (wins < tried.size() && tried.at(wins).score >= Won / 2)
            ++wins;
        return tried.at(qsizetype(m_rng.bounded(quint32(wins)))).plan;
    }

    const double tolerance = toleranceOf(m_level);
    if (m_level == SeatPlayer::Weak)
        return weakChoice(state, tried, cancel);

    // The strong and the medium player look at the replies to each move they might
    // choose before they choose, the likeliest best first, until no move left unlooked
    // can come near the best looked at or the checks are spent; unlooked moves then
    // drop out.
    const int maxChecks = strong ? ReplyChecks : MediumReplyChecks;
    {
        // A move that may cost the fish may cost it all the move gained, and the match.
        const auto afterReplies = [](double score, double danger) {
            return score - danger * (LostFish + std::max(0.0, score));
        };
        // Moves that leave the desk alike meet the same replies: a move whose outcome
        // lies within a few pixels of one already looked at takes over its danger.
        // Moves that leave the same fish are expected to be no safer than the safest of
        // them looked at so far, so the checks go first where they may change the choice.
        struct Looked
        {
            MatchState after;
            quint16 left;
            double danger;
        };
        QList<Looked> looked;
        const auto expected = [&](const Candidate &c) {
            if (c.checked)
                return c.score;
            double least = 0;
            bool seen = false;
            for (const Looked &l : looked)
                if (l.left == c.left && (!seen || l.danger < least)) {
                    least = l.danger;
                    seen = true;
                }
            return afterReplies(c.score, least);
        };
        int checks = 0;
        double bestChecked = std::numeric_limits<double>::lowest();
        for (;;) {
            // The moves not looked at lie best first, and a look only lowers a score: past
            // the first whose score is below the best expected so far none can beat it.
            qsizetype open = -1;
            double openExpected = 0;
            for (qsizetype k = 0; k < tried.size(); ++k) {
                const Candidate &c = tried.at(k);
                if (c.checked)
                    continue;
                if (c.score <= Perished / 2 || (open >= 0 && c.score <= openExpected))
                    break;
                if (const double e = expected(c); open < 0 || e > openExpected) {
                    open = k;
                    openExpected = e;
                }
            }
            if (open < 0 || openExpected < bestChecked - tolerance)
                break;
            Candidate &c = tried[open];
            MatchState after = playOut(state, c.plan, true);
            const auto twin = std::find_if(looked.begin(), looked.end(),
                                           [&](const Looked &l) { return alike(l.after, after); });
            double danger = 0;
            if (twin != looked.end()) {
                danger = twin->danger;
            } else if (checks == maxChecks) {
                break;
            } else {
                ++checks;
                danger = replyThreat(after, me, cancel);
                looked.append({std::move(after), c.left, danger});
            }
            c.checked = true;
            c.score = afterReplies(c.score, danger);
            bestChecked = std::max(bestChecked, c.score);
        }
        // Moves not looked at drop out, unless no move was worth a look.
        if (std::any_of(tried.begin(), tried.end(), [](const Candidate &c) { return c.checked; }))
            tried.erase(std::remove_if(tried.begin(), tried.end(),
                                       [](const Candidate &c) { return !c.checked; }),
                        tried.end());
        std::stable_sort(tried.begin(), tried.end(), better);
    }

    // Among the moves nearly as good as the best, the seed chooses.
    const double floor = tried.first().score - tolerance;
    qsizetype near = 1;
    while (near < tried.size() && tried.at(near).score >= floor)
        ++near;
    return tried.at(qsizetype(m_rng.bounded(quint32(near)))).plan;
}

KeyPlan ComputerPlayer::weakChoice(const MatchState &state, const QList<Candidate> &tried,
                                   const std::atomic_bool *cancel)
{
    // A beginner sees a fine move now and then but mostly an ordinary one: any of the
    // better half of the moves that keep its fish, then its hand shakes. It sees its own
    // fish go over the edge before it strikes and aims again, though not every time.
    const qsizetype keeping = std::count_if(
        tried.begin(), tried.end(), [](const Candidate &c) { return c.score > Perished / 2; });
    const qsizetype pool = std::max<qsizetype>(1, (keeping + 1) / 2);
    const KeyPlan aim = tried.at(qsizetype(m_rng.bounded(quint32(pool)))).plan;
    const int me = state.CurG;
    for (int attempt = 0; attempt < WeakAimings; ++attempt) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            break;
        KeyPlan plan = aim;
        shake(plan);
        if (m_rng.bounded(WeakCarelessOneIn) == 0 ||
            score(state, playOut(state, plan, false), me) > Perished / 2)
            return plan;
    }
    return aim;
}

std::optional<SeatPlayer> computerLevelNamed(const char *name)
{
    if (std::strcmp(name, "weak") == 0)
        return SeatPlayer::Weak;
    if (std::strcmp(name, "medium") == 0)
        return SeatPlayer::Medium;
    if (std::strcmp(name, "strong") == 0)
        return SeatPlayer::Strong;
    return std::nullopt;
}
