/*
 * Builds its figures only from observer reports. The first turn or move takes the start positions.
 * Each drawn step adds to a fish's slide and path, each move to its player's strikes, and each
 * perish to the mover's counts. Each following turn, or the match's end, closes the turn before
 * it.
 */
#include "core/match/MatchFigures.h"

#include "core/model/MatchState.h"
#include "core/model/ReplayMove.h"

#include <cmath>

namespace {

// The impulse of a strike is the 40-pixel aiming line times the force.
constexpr double ImpulsePerForce = 40;

} // namespace

MatchFigures::MatchFigures(const MatchState &state) : m_state(state) {}

int MatchFigures::forceOf(const ReplayMove &move)
{
    // The value is rounded half away from zero: a pot with G -37.5 gives 38, and a strike whose
    // Dist is 2000 gives 50.
    const double force =
        move.isPot() ? std::fabs(move.G) : Dist(move.Xvec, move.Yvec) / ImpulsePerForce;
    return int(std::lround(force));
}

void MatchFigures::begin()
{
    m_begun = true;
    // Num is clamped to 0..MaxFish so the arrays are never overrun.
    m_num = qBound(0, int(m_state.Num), MaxFish);
    for (int i = 1; i <= m_num; ++i) {
        const Ryba &r = m_state.RybaTab(i);
        m_last[i - 1] = QPoint(r.Xpos, r.Ypos);
        m_paths[i - 1] = {m_last[i - 1]};
    }
    m_alive = {m_state.LiveCount()};
}

void MatchFigures::turnOver()
{
    for (int i = 0; i < m_num; ++i) {
        m_players[i].longestSlide = qMax(m_players[i].longestSlide, int(std::lround(m_slide[i])));
        m_slide[i] = 0;
        // The place the fish came to rest closes the turn's stretch of its path.
        if (!m_paths[i].isEmpty() && m_paths[i].constLast() != m_last[i])
            m_paths[i].append(m_last[i]);
    }
    // Before turn 3 closes, the list holds [0]..[2], so a size of 3 <= 3 appends [3]; a second
    // close of the same turn finds size 4 and adds nothing.
    if (m_alive.size() <= m_turns)
        m_alive.append(m_state.LiveCount());
}

void MatchFigures::turnBegan(int fish)
{
    Q_UNUSED(fish);
    if (!m_begun)
        begin();
    else
        turnOver();
}

void MatchFigures::moveMade(const ReplayMove &move, int turn, int fish)
{
    if (!m_begun)
        begin();
    m_turns = turn;
    m_mover = fish;
    // A mover outside 1..fishCount() is still kept as m_mover, so its perishes name it, but no
    // player is counted.
    if (fish < 1 || fish > m_num)
        return;
    Player &p = m_players[fish - 1];
    p.strikes += 1;
    p.hardestStrike = qMax(p.hardestStrike, forceOf(move));
}

void MatchFigures::drawFish(int i)
{
    if (i < 1 || i > m_num)
        return;
    const Ryba &r = m_state.RybaTab(i);
    const QPoint now(r.Xpos, r.Ypos);
    QPoint &last = m_last[i - 1];
    m_slide[i - 1] += Dist(now.x() - last.x(), now.y() - last.y());
    last = now;
    QList<QPoint> &path = m_paths[i - 1];
    // m_num is 0 until begin(), so every path reached here holds at least its start point. A move
    // of (1, 1) from the last kept point is skipped, while (2, 0) is kept.
    const QPoint gone = now - path.constLast();
    if (std::abs(gone.x()) >= PathStep || std::abs(gone.y()) >= PathStep)
        path.append(now);
}

void MatchFigures::perishBooked(int i)
{
    if (i < 1 || i > m_num)
        return;
    const Ryba &r = m_state.RybaTab(i);
    m_perishes.append({i, m_mover, m_turns, QPoint(r.Xpos, r.Ypos)});
    if (m_mover < 1 || m_mover > m_num)
        return;
    // The mover losing its own fish counts as a fall; any other fish lost on its turn counts as
    // knocked off.
    if (i == m_mover)
        m_players[i - 1].falls += 1;
    else
        m_players[m_mover - 1].knocked += 1;
}

void MatchFigures::matchEnded(const MatchOutcome &outcome)
{
    Q_UNUSED(outcome);
    if (m_begun)
        turnOver();
}
