/*
 * Plays a sequence of moves on the shared MatchState with no timers. Each turn applies a move,
 * reports it to the observer, checks the walls, steps the physics until nothing moves, then asks
 * TurnBook whether the match goes on. The physics runs in review mode. Before the first move the
 * perish order of every fish is reset and the first fish in the turn order becomes current.
 */
#include "match/ReplaySimulator.h"

#include "model/MatchState.h"
#include "model/Numeric.h"
#include "physics/Physics.h"

ReplaySimulator::ReplaySimulator(MatchState &state, PhysicsEvents &events)
    : m_state(state), m_events(events)
{
}

ReplaySimulator::Result ReplaySimulator::run(const QList<ReplayMove> &moves)
{
    qsizetype next = 0;
    // The list overload wraps an index in a callback, so both overloads share one loop.
    return run([&](ReplayMove &move) {
        if (next >= moves.size())
            return false;
        move = moves.at(next++);
        return true;
    });
}

ReplaySimulator::Result ReplaySimulator::run(const std::function<bool(ReplayMove &)> &nextMove)
{
    Physics physics(m_state, m_events);
    physics.setReview(true);
    Result result;

    // The match start of a replay: the order of perishing is new, the first mover is the
    // first of the turn order.
    for (int i = 1; i <= m_state.Num; ++i)
        m_state.WhoSgin(i) = 0;
    m_state.CurG = m_state.KtoHodit(1);

    ReplayMove move;
    while (nextMove(move)) {
        if (move.isPot())
            physics.GorApply(qint16(roundHalfEven(move.G)));
        else
            physics.StrikeAt(m_state.CurG, move.Xvec, move.Yvec, move.X, move.Y);
        ++result.turns;
        if (m_onTurn)
            m_onTurn(result.turns, m_state.CurG);

        physics.WallCheck(m_state.CurG);
        qint64 steps = 0;
        bool moving = true;
        while (moving) {
            // Once a motion would pass MaxStepsPerMotion, the run ends as End::Endless; the step
            // that was never taken is left out of the total.
            if (++steps > MaxStepsPerMotion) {
                result.steps += steps - 1;
                result.end = End::Endless;
                return result;
            }
            moving = physics.Step();
        }
        result.steps += steps;

        // The team numbers are passed as 0 here. Nobody and TeamWon both end as End::Nobody.
        switch (TurnBook::EndTurn(m_state, 0, 0, &result.winner)) {
        case TurnBook::Outcome::NextTurn:
            break;
        case TurnBook::Outcome::Winner:
            result.end = End::Winner;
            return result;
        case TurnBook::Outcome::Nobody:
        case TurnBook::Outcome::TeamWon:
            result.end = End::Nobody;
            return result;
        case TurnBook::Outcome::NoPlayer:
            result.end = End::NoPlayer;
            return result;
        }
    }
    // The moves ran out while the match was still going.
    result.end = End::Record;
    return result;
}
