#include "core/match/ReplayTimeline.h"

#include "core/match/MatchSession.h"

#include <algorithm>

namespace {

// The fish that perish while it listens, in the order the turn book has them.
class PerishWatch : public MatchObserver
{
public:
    void perishBooked(int i) override { perished.append(i); }

    QList<int> perished;
};

} // namespace

ReplayTimeline::ReplayTimeline(const MatchState &start, QList<ReplayMove> moves, int keepEvery)
    : m_start(start), m_moves(std::move(moves))
{
    keepEvery = std::max(1, keepEvery);
    MatchState state = start;
    MatchSession session(state, MatchKind::Replay);
    PerishWatch watch;
    session.addObserver(&watch);
    // With no move source each turn awaits its move, and the strikes are played one by
    // one, as the replay's source would hand them over.
    session.start();
    m_kept.push_back({0, state});

    int strikesSinceKept = 0;
    qint64 stepsSinceKept = 0;
    for (const ReplayMove &move : std::as_const(m_moves)) {
        if (session.isOver() || !session.aiming())
            break;
        Strike strike;
        strike.fish = state.CurG;
        strike.pot = move.asRecorded().isPot();
        watch.perished.clear();
        const qint64 stepsBefore = session.steps();
        session.playTurn(move);
        strike.steps = session.steps() - stepsBefore;
        strike.perished = watch.perished;
        m_strikes.append(strike);

        ++strikesSinceKept;
        stepsSinceKept += strike.steps;
        if (strikesSinceKept >= keepEvery || stepsSinceKept >= KeepAfterSteps) {
            m_kept.push_back({strikes(), state});
            strikesSinceKept = 0;
            stepsSinceKept = 0;
        }
    }
    // The end, where a viewer often jumps, is never played again either.
    if (m_kept.back().position != strikes())
        m_kept.push_back({strikes(), state});
    // Moves that ran out before the match ended end it as the end of a record does.
    m_outcome = session.isOver() ? session.outcome() : MatchOutcome{MatchEnd::RecordOver, 0};
    session.removeObserver(&watch);
}

MatchOutcome ReplayTimeline::outcomeAt(int position) const
{
    return position >= strikes() ? m_outcome : MatchOutcome{};
}

void ReplayTimeline::seek(int position, MatchState &out) const
{
    position = std::clamp(position, 0, strikes());
    // The last copy kept at or before the position.
    const auto after = std::upper_bound(m_kept.cbegin(), m_kept.cend(), position,
                                        [](int p, const Kept &k) { return p < k.position; });
    const Kept &from = *(after - 1);
    out = from.state;
    if (from.position == position)
        return;
    MatchSession session(out, MatchKind::Replay);
    session.resume(from.position);
    for (int k = from.position; k < position; ++k)
        session.playTurn(m_moves.at(k));
}

void ReplayTimeline::seek(MatchSession &session, ReplayMoves &source, int position) const
{
    position = std::clamp(position, 0, strikes());
    seek(position, session.state());
    source = ReplayMoves(movesFrom(position));
    session.setMoveSource(&source);
    session.resume(position, outcomeAt(position));
}

MatchState ReplayTimeline::stateAt(int position) const
{
    MatchState state;
    seek(position, state);
    return state;
}

QList<ReplayMove> ReplayTimeline::movesFrom(int position) const
{
    return m_moves.mid(std::clamp(position, 0, strikes()));
}

std::optional<MatchState> ReplayTimeline::playOnFrom(int position) const
{
    if (position < 0 || position > strikes())
        return std::nullopt;
    // A record cut short leaves its match going on; one ended by the rules, or by a turn
    // order that names nobody, has nobody to strike next.
    const MatchEnd end = outcomeAt(position).end;
    if (end != MatchEnd::None && end != MatchEnd::RecordOver)
        return std::nullopt;
    return stateAt(position);
}
