#include "core/match/MatchSession.h"

#include "core/match/MoveSource.h"
#include "core/match/TurnBook.h"
#include "core/model/MatchState.h"
#include "core/model/Numeric.h"
#include "core/model/ReplayMove.h"

#include <algorithm>
#include <cmath>

namespace {

// Tells every observer on `live`, going through the list as it was when the report
// began: an observer may come or go while one is told (a window leaves, a recorder
// joins), and one gone meanwhile hears no more.
template <typename Call> void notify(const QList<MatchObserver *> &live, Call call)
{
    const QList<MatchObserver *> observers = live;
    for (MatchObserver *o : observers)
        if (live.contains(o))
            call(o);
}

} // namespace

MatchSession::MatchSession(MatchState &state, MatchKind kind, MatchTeams teams)
    : m_state(state), m_kind(kind), m_teams(teams), m_physics(state, *this)
{
    // A replay never announces a perished fish.
    m_physics.setReview(kind == MatchKind::Replay);
    updateDrawing();
}

void MatchSession::addObserver(MatchObserver *observer)
{
    if (observer && !m_observers.contains(observer))
        m_observers.append(observer);
    updateDrawing();
}

void MatchSession::removeObserver(MatchObserver *observer)
{
    m_observers.removeAll(observer);
    updateDrawing();
}

void MatchSession::updateDrawing()
{
    // A closed match moves no fish; its observers may already be going away.
    if (m_closed)
        return;
    m_physics.setDrawing(std::any_of(m_observers.cbegin(), m_observers.cend(),
                                     [](const MatchObserver *o) { return o->drawsFish(); }));
}

void MatchSession::start()
{
    // Every match counts the fish its players knock off from nought: the results name
    // the fish of this match, never one of an earlier match or of a replay in between.
    for (int i = 1; i <= MatchState::MaxFish; ++i)
        m_state.RybaTab(i).Sginul = 0;
    if (!loaded()) {
        for (int i = 1; i <= m_state.Num; ++i)
            m_state.WhoSgin(i) = 0;
        m_state.CurG = m_state.KtoHodit(1);
    }
    beginTurn();
}

void MatchSession::resume(int turnsMade, const MatchOutcome &outcome)
{
    if (m_closed)
        return;
    m_turns = turnsMade;
    m_motionSteps = 0;
    m_outcome = {};
    m_phase = TurnPhase::Idle;
    if (outcome.end != MatchEnd::None)
        end(outcome.end, outcome.winner);
    else
        beginTurn();
}

void MatchSession::beginTurn()
{
    if (m_closed || isOver())
        return;
    m_phase = TurnPhase::Point;
    notify(m_observers, [&](MatchObserver *o) { o->turnBegan(m_state.CurG); });
    if (!m_source || m_closed)
        return;
    ReplayMove move;
    if (m_source->nextMove(m_state, move))
        applyMove(move);
    else
        end(MatchEnd::RecordOver);
}

void MatchSession::applyMove(const ReplayMove &move)
{
    if (m_closed || isOver())
        return;
    m_phase = TurnPhase::Moving;
    m_motionSteps = 0;
    ++m_turns;
    notify(m_observers, [&](MatchObserver *o) { o->moveMade(move, m_turns, m_state.CurG); });

    // A replay applies what the record keeps, so every match applies exactly that.
    const ReplayMove kept = move.asRecorded();
    if (kept.isPot())
        m_physics.GorApply(qint16(roundHalfEven(kept.G)));
    else
        m_physics.StrikeAt(m_state.CurG, kept.Xvec, kept.Yvec, kept.X, kept.Y);
    // After a pot too: its pushes are judged against the walls in the motion.
    m_physics.WallCheck(m_state.CurG);

    notify(m_observers, [&](MatchObserver *o) { o->motionStarted(); });
}

bool MatchSession::step()
{
    if (m_closed || m_phase != TurnPhase::Moving)
        return false;
    ++m_steps;
    if (m_physics.Step()) {
        if (++m_motionSteps < MaxMotionSteps && !runaway())
            return true;
        stopAll();
    }
    if (!m_closed)
        m_phase = TurnPhase::Idle;
    return false;
}

qint64 MatchSession::runToRest(const std::function<bool()> &goOn)
{
    const qint64 from = m_steps;
    while (step() && (!goOn || goOn())) {
    }
    return m_steps - from;
}

void MatchSession::playToRest(const ReplayMove &move)
{
    applyMove(move);
    runToRest();
}

void MatchSession::playTurn(const ReplayMove &move)
{
    playToRest(move);
    endTurn();
}

void MatchSession::playToEnd()
{
    while (!isOver() && !m_closed && (m_phase == TurnPhase::Moving || m_phase == TurnPhase::Idle)) {
        runToRest();
        endTurn();
    }
}

bool MatchSession::runaway() const
{
    const auto within = [](double v) { return std::fabs(v) <= MaxMotion; }; // false for NaN
    for (int i = 1; i <= m_state.Num; ++i) {
        const Ryba &fish = m_state.RybaTab(i);
        if (fish.Life &&
            !(within(fish.Xvec) && within(fish.Yvec) && within(fish.u) && std::isfinite(fish.Phi)))
            return true;
    }
    return false;
}

void MatchSession::stopAll()
{
    ++m_cutMotions;
    for (int i = 1; i <= m_state.Num; ++i) {
        Ryba &fish = m_state.RybaTab(i);
        fish.Xvec = 0;
        fish.Yvec = 0;
        fish.u = 0;
        // A heading spun past all measure is brought back to one turn, or up.
        if (!(std::fabs(fish.Phi) <= Angles::Pi))
            fish.Phi = std::isfinite(fish.Phi) ? std::remainder(fish.Phi, Angles::TwoPi) : 0;
        m_state.RybaShift(i) = Shift{};
    }
    notify(m_observers, [&](MatchObserver *o) { o->motionCut(); });
}

void MatchSession::endTurn()
{
    if (m_closed || isOver() || m_phase != TurnPhase::Idle)
        return;
    int winner = 0;
    switch (TurnBook::EndTurn(m_state, m_teams.n1, m_teams.n2, &winner)) {
    case TurnBook::Outcome::NextTurn:
        beginTurn();
        return;
    case TurnBook::Outcome::Winner:
        end(MatchEnd::Winner, winner);
        return;
    case TurnBook::Outcome::TeamWon:
        end(MatchEnd::TeamWon);
        return;
    case TurnBook::Outcome::Nobody:
        end(MatchEnd::Nobody);
        return;
    case TurnBook::Outcome::NoPlayer:
        end(MatchEnd::NoPlayer);
        return;
    }
}

void MatchSession::end(MatchEnd end, int winner)
{
    m_phase = TurnPhase::Idle;
    m_outcome.end = end;
    m_outcome.winner = winner;
    notify(m_observers, [&](MatchObserver *o) { o->matchEnded(m_outcome); });
}

void MatchSession::close(bool complete)
{
    if (m_closed)
        return;
    m_closed = true;
    m_phase = TurnPhase::Idle;
    notify(m_observers, [&](MatchObserver *o) { o->matchClosed(complete); });
}

void MatchSession::setAimingPhase(TurnPhase phase)
{
    if (!m_closed && !isOver() && aiming() &&
        (phase == TurnPhase::Point || phase == TurnPhase::Direction || phase == TurnPhase::Force ||
         phase == TurnPhase::PotForce))
        m_phase = phase;
}

bool MatchSession::aiming() const
{
    return m_phase == TurnPhase::Point || m_phase == TurnPhase::Direction ||
           m_phase == TurnPhase::Force || m_phase == TurnPhase::PotForce;
}

bool MatchSession::canSave() const
{
    if (m_closed || isOver() || m_kind == MatchKind::Team)
        return false;
    if (m_kind != MatchKind::Replay)
        return aiming();
    // A replay applies each move as its turn begins: the rest between two recorded
    // strikes is its time between turns, as long as the match goes on after it.
    if (m_phase != TurnPhase::Idle || m_turns == 0)
        return false;
    MatchState next = m_state;
    return TurnBook::EndTurn(next, m_teams.n1, m_teams.n2) == TurnBook::Outcome::NextTurn;
}

MatchState MatchSession::savePosition() const
{
    MatchState position = m_state;
    if (m_kind == MatchKind::Replay && m_phase == TurnPhase::Idle && m_turns > 0)
        TurnBook::EndTurn(position, m_teams.n1, m_teams.n2);
    return position;
}

void MatchSession::soundRequested(const QString &file)
{
    notify(m_observers, [&](MatchObserver *o) { o->soundRequested(file); });
}

void MatchSession::eraseFish(int i)
{
    notify(m_observers, [&](MatchObserver *o) { o->eraseFish(i); });
}

void MatchSession::drawFish(int i)
{
    notify(m_observers, [&](MatchObserver *o) { o->drawFish(i); });
}

void MatchSession::perishBooked(int i)
{
    notify(m_observers, [&](MatchObserver *o) { o->perishBooked(i); });
}

void MatchSession::announcePerish(int i)
{
    notify(m_observers, [&](MatchObserver *o) { o->announcePerish(i); });
}
