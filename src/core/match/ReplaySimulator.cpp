/*
 * Runs a whole match with no window. Each run overload wraps its moves in a MoveSource and builds
 * a MatchSession on the caller's state. It attaches a Relay plus any added observers, plays to the
 * end, and turns the session's counters and outcome into a Result. Relay forwards physics reports
 * to the caller's PhysicsEvents and passes each move made to the turn callback.
 */
#include "core/match/ReplaySimulator.h"

#include "core/match/MoveSource.h"
#include "core/model/MatchState.h"

namespace {

// Hands the physics' reports to the caller's events and counts the moves.
class Relay : public MatchObserver
{
public:
    Relay(PhysicsEvents &events, const std::function<void(int, int)> &onTurn)
        : m_events(events), m_onTurn(onTurn)
    {
    }

    void moveMade(const ReplayMove &, int turn, int fish) override
    {
        if (m_onTurn)
            m_onTurn(turn, fish);
    }
    void soundRequested(const QString &file) override { m_events.soundRequested(file); }
    void eraseFish(int i) override { m_events.eraseFish(i); }
    void drawFish(int i) override { m_events.drawFish(i); }
    void perishBooked(int i) override { m_events.perishBooked(i); }
    void announcePerish(int i) override { m_events.announcePerish(i); }

private:
    PhysicsEvents &m_events;
    // Refers to the simulator's own m_onTurn rather than copying it; moveMade skips the call when
    // that function is empty.
    const std::function<void(int, int)> &m_onTurn;
};

} // namespace

ReplaySimulator::ReplaySimulator(MatchState &state, PhysicsEvents &events, MatchKind kind,
                                 MatchTeams teams)
    : m_state(state), m_events(events), m_kind(kind), m_teams(teams)
{
}

ReplaySimulator::Result ReplaySimulator::run(const QList<ReplayMove> &moves)
{
    ReplayMoves source(moves);
    return run(source);
}

ReplaySimulator::Result ReplaySimulator::run(const std::function<bool(ReplayMove &)> &nextMove)
{
    // The lambda captures nextMove by reference; both it and source live only for this call.
    MoveFunction source([&](const MatchState &, ReplayMove &move) { return nextMove(move); });
    return run(source);
}

ReplaySimulator::Result ReplaySimulator::run(MoveSource &source)
{
    // The session works on m_state itself, so after run the caller's state holds the match as it
    // ended.
    MatchSession session(m_state, m_kind, m_teams);
    Relay relay(m_events, m_onTurn);
    session.addObserver(&relay);
    for (MatchObserver *o : std::as_const(m_observers))
        session.addObserver(o);
    session.setMoveSource(&source);

    Result result;
    session.start();
    // The session ends a motion that would never end by itself.
    session.playToEnd();
    session.close();

    result.turns = session.turns();
    result.steps = session.steps();
    result.cutMotions = session.cutMotions();
    result.winner = session.outcome().winner;
    // None and RecordOver both become End::Record: a match that reached no rules end reads as the
    // record running out.
    switch (session.outcome().end) {
    case MatchEnd::Winner:
        result.end = End::Winner;
        break;
    case MatchEnd::TeamWon:
        result.end = End::TeamWon;
        break;
    case MatchEnd::Nobody:
        result.end = End::Nobody;
        break;
    case MatchEnd::NoPlayer:
        result.end = End::NoPlayer;
        break;
    case MatchEnd::None:
    case MatchEnd::RecordOver:
        result.end = End::Record;
        break;
    }
    return result;
}
