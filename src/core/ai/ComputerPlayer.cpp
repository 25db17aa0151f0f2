#include "core/ai/ComputerPlayer.h"

#include "core/ai/ComputerHand.h"
#include "core/ai/ComputerKeys.h"
#include "core/ai/ComputerScore.h"
#include "core/match/Aiming.h"
#include "core/model/MatchState.h"
#include "core/model/Numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using ComputerKeys::nearAlike;
using ComputerKeys::pot;
using ComputerKeys::replySweep;
using ComputerKeys::spread;
using ComputerKeys::strikeAlong;
using ComputerKeys::sweep;
using ComputerScore::opponents;
using ComputerScore::Perished;
using ComputerScore::Won;

namespace {

// Moves whose replies the medium player looks at before it chooses.
constexpr int MediumReplyChecks = 3;
// A hand that errs sees the arrow it has aimed send its own fish off the desk and aims
// again, up to this many times, though not every time.
constexpr int HandAimings = 3;
constexpr quint32 CarelessOneIn = 25;
// The opponents a weak player looks at for its strike, however many there are: it picks
// one and tries to hit that.
constexpr qsizetype WeakTargets = 1;
// Units by which the seed moves each force an aimed search tries.
constexpr int ForceJitter = 4;
// The weight of a reply by a later opponent: the desk will have changed by its turn.
constexpr double LaterReply = 0.7;

double angleTo(const Ryba &from, double x, double y)
{
    return std::atan2(x - from.Xpos, from.Ypos - y);
}

// The moves each level aims at the opponents.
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
        return {3, {45, 70, 95}, {0}, {60}, 3};
    case SeatPlayer::Medium:
        return {5, {35, 50, 65, 80, 100}, {0}, {40, 70, 100}, 12};
    case SeatPlayer::Strong:
        return {7, {30, 50, 70, 90, 100}, {0, -3, 3}, {40, 70, 100}, 20};
    case SeatPlayer::Master:
    case SeatPlayer::Person:
        break;
    }
    return {11, {25, 35, 45, 55, 65, 75, 85, 95, 100}, {0, -3, 3}, {30, 55, 80, 100}, 40};
}

// The moves the next player may reply with, as a player looks for them: the medium
// player's aimed strikes.
LevelSearch replySearch()
{
    return {7, {30, 40, 50, 60, 70, 80, 90, 100}, {0}, {40, 70, 100}, 0};
}

// The sweep of the whole key space of the strong player: the master's, every other
// direction, the force and the rim in thrice and twice its steps, fewer moves looked at
// again and fewer replies weighed.
ComputerSearch strongSearch(const ComputerSearch &master)
{
    ComputerSearch s = master;
    s.directionStep = 2 * master.directionStep;
    s.forceStep = 3 * master.forceStep;
    s.rimStep = 2 * master.rimStep;
    s.crowdedForceStep = 3 * master.crowdedForceStep;
    s.crowdedRimStep = 2 * master.crowdedRimStep;
    s.potStep = 2 * master.potStep;
    s.refineSeeds = std::max(1, master.refineSeeds / 3);
    s.replyChecks = std::max(1, master.replyChecks / 2);
    s.replyDirectionStep = 2 * master.replyDirectionStep;
    return s;
}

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
    case SeatPlayer::Master:
    case SeatPlayer::Person:
        break;
    }
    return 120;
}

} // namespace

ComputerPlayer::ComputerPlayer(SeatPlayer level, quint32 seed, MatchTeams teams,
                               const ComputerSearch &search)
    : m_level(level == SeatPlayer::Person ? SeatPlayer::Medium : level), m_rng(seed),
      m_search(m_level == SeatPlayer::Strong ? strongSearch(search) : search),
      m_trials(teams, search)
{
}

bool ComputerPlayer::sweeps() const
{
    return m_level == SeatPlayer::Strong || m_level == SeatPlayer::Master;
}

QList<KeyPlan> ComputerPlayer::candidates(const MatchState &state, int me, bool reply)
{
    // A reply is looked for with a medium eye, aimed at the player who asks.
    LevelSearch search = reply ? replySearch() : searchOf(m_level);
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

double ComputerPlayer::score(const MatchState &before, const MatchState &after, int me) const
{
    return ComputerScore::score(m_level, before, after, me);
}

QList<double> ComputerPlayer::evaluate(const MatchState &state, const QList<KeyPlan> &plans, int me,
                                       const std::atomic_bool *cancel, QList<quint16> *left) const
{
    // Each trial's score is stored at its own index, whichever thread played it.
    std::vector<double> scores(size_t(plans.size()), std::numeric_limits<double>::lowest());
    if (left)
        *left = QList<quint16>(plans.size(), 0);
    quint16 *leftAt = left ? left->data() : nullptr;
    m_trials.playAll(state, plans, cancel, [&](qsizetype k, const MatchState &after) {
        scores[size_t(k)] = score(state, after, me);
        if (leftAt)
            leftAt[k] = ComputerScore::leftOn(after);
    });
    return QList<double>(scores.begin(), scores.end());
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
        if (!next && !sweeps())
            continue;
        MatchState turn = state;
        turn.CurG = qint16(i);
        QList<KeyPlan> replies = candidates(turn, me, true);
        if (next && sweeps())
            replies += replySweep(m_search);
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

KeyPlan ComputerPlayer::hand(const MatchState &state, const KeyPlan &aim,
                             const std::atomic_bool *cancel)
{
    const ComputerHand::Spread spread = ComputerHand::spreadOf(m_level);
    if (m_steadyHand || ComputerHand::steady(spread))
        return aim;
    const int me = state.CurG;
    for (int attempt = 0; attempt < HandAimings; ++attempt) {
        const KeyPlan plan = ComputerHand::carry(aim, spread, m_rng);
        const bool careless = m_rng.bounded(CarelessOneIn) == 0;
        if (careless || (cancel && cancel->load(std::memory_order_relaxed)) ||
            score(state, m_trials.playOut(state, plan, false), me) > Perished / 2)
            return plan;
    }
    // Aimed again and again at its own loss: the hand takes the greatest care.
    return aim;
}

namespace {

// The best first; among equals the one tried first.
template <class Candidate> void bestFirst(QList<Candidate> &tried)
{
    std::stable_sort(tried.begin(), tried.end(),
                     [](const Candidate &a, const Candidate &b) { return a.score > b.score; });
}

} // namespace

KeyPlan ComputerPlayer::think(const MatchState &state, const std::atomic_bool *cancel)
{
    const int me = state.CurG;
    QList<KeyPlan> plans = candidates(state, me, false);
    const bool whole = sweeps();
    if (whole)
        plans += sweep(state, m_search, m_rng);
    QList<quint16> left;
    const QList<double> scores = evaluate(state, plans, me, cancel, &left);
    QList<Candidate> tried;
    tried.reserve(plans.size());
    for (qsizetype k = 0; k < plans.size(); ++k)
        if (scores.at(k) > std::numeric_limits<double>::lowest())
            tried.append({plans.at(k), scores.at(k), false, left.at(k)});
    if (tried.isEmpty())
        return strikeAlong(0, 0);
    bestFirst(tried);
    if (whole)
        refine(state, tried, cancel);

    // A win is taken at once; any win will do, and the seed picks which.
    if (tried.first().score >= Won / 2) {
        qsizetype wins = 1;
        while (wins < tried.size() && tried.at(wins).score >= Won / 2)
            ++wins;
        return hand(state, tried.at(qsizetype(m_rng.bounded(quint32(wins)))).plan, cancel);
    }
    // The weak player strikes without a thought of the replies.
    if (m_level != SeatPlayer::Weak)
        weighReplies(state, tried, cancel);

    // Among the moves nearly as good as the best, the seed chooses.
    const double floor = tried.first().score - toleranceOf(m_level);
    qsizetype near = 1;
    while (near < tried.size() && tried.at(near).score >= floor)
        ++near;
    return hand(state, tried.at(qsizetype(m_rng.bounded(quint32(near)))).plan, cancel);
}

void ComputerPlayer::refine(const MatchState &state, QList<Candidate> &tried,
                            const std::atomic_bool *cancel)
{
    // Press by press around the best of the sweep, each neighbourhood once.
    QList<KeyPlan> seeds;
    for (const Candidate &c : tried) {
        if (seeds.size() == m_search.refineSeeds || c.score <= Perished / 2)
            break;
        if (std::none_of(seeds.begin(), seeds.end(),
                         [&](const KeyPlan &s) { return nearAlike(s, c.plan); }))
            seeds.append(c.plan);
    }
    const QList<KeyPlan> closer = ComputerKeys::refine(seeds);
    QList<quint16> closerLeft;
    const QList<double> closerScores = evaluate(state, closer, state.CurG, cancel, &closerLeft);
    for (qsizetype k = 0; k < closer.size(); ++k)
        if (closerScores.at(k) > std::numeric_limits<double>::lowest())
            tried.append({closer.at(k), closerScores.at(k), false, closerLeft.at(k)});
    bestFirst(tried);
}

void ComputerPlayer::weighReplies(const MatchState &state, QList<Candidate> &tried,
                                  const std::atomic_bool *cancel)
{
    // The strong and the medium player look at the replies to each move they might
    // choose before they choose, the likeliest best first, until no move left unlooked
    // can come near the best looked at or the checks are spent; unlooked moves then
    // drop out.
    const int me = state.CurG;
    const int maxChecks = sweeps() ? m_search.replyChecks : MediumReplyChecks;
    const double tolerance = toleranceOf(m_level);
    // A move that may cost the fish may cost it all the move gained, and the match.
    const auto afterReplies = [](double score, double danger) {
        return score - danger * (ComputerScore::LostFish + std::max(0.0, score));
    };
    // Moves that leave the desk alike meet the same replies: a move whose outcome lies
    // within a few pixels of one already looked at takes over its danger. Moves that
    // leave the same fish are expected to be no safer than the safest of them looked at
    // so far, so the checks go first where they may change the choice.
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
        MatchState after = m_trials.playOut(state, c.plan, true);
        const auto twin = std::find_if(looked.begin(), looked.end(), [&](const Looked &l) {
            return ComputerScore::alike(l.after, after);
        });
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
    bestFirst(tried);
}
