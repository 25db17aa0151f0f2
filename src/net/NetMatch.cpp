#include "net/NetMatch.h"

#include <array>

void NetMatch::begin(const Protocol::MatchSettings &settings, const QList<Protocol::Seat> &seats,
                     const QList<qint8> &order)
{
    m_settings = settings;
    m_session.reset();
    Protocol::prepareMatch(m_state, settings, seats, order);
    FishNames names;
    for (int i = 1; i <= m_state.Num; ++i)
        names[i - 1] = m_state.RybaTab(i).RName;
    m_recorder.OpenRecord(m_record, m_state, names);
    m_turns = 0;
    m_session = std::make_unique<MatchSession>(m_state, MatchKind::Quick);
    m_session->addObserver(&m_recorder);
    m_session->start();
}

bool NetMatch::play(const KeyPlan &plan)
{
    if (!running() || m_session->phase() == TurnPhase::Moving)
        return false;
    // The session ends a motion that would never end by itself.
    m_session->playTurn(plan.move(m_state).asRecorded());
    ++m_turns;
    return true;
}

bool NetMatch::resync(const Protocol::Resync &resync)
{
    if (!m_session || !Protocol::fromResync(resync, m_state, m_settings))
        return false;
    m_turns = resync.turn;
    // The session goes on from the room's state, as a loaded game does: the turn order
    // and the fish whose turn it is stay as they came. A machine gone astray may have
    // ended its match early; this one runs again.
    // A new session counts its knock-offs from nought; this match goes on with the
    // room's counts.
    std::array<qint16, MatchState::MaxFish> knocked{};
    for (int i = 1; i <= m_state.Num; ++i)
        knocked[size_t(i - 1)] = m_state.RybaTab(i).Sginul;
    m_session = std::make_unique<MatchSession>(m_state, MatchKind::Loaded);
    m_session->addObserver(&m_recorder);
    m_session->start();
    for (int i = 1; i <= m_state.Num; ++i)
        m_state.RybaTab(i).Sginul = knocked[size_t(i - 1)];
    return true;
}

const MatchOutcome &NetMatch::outcome() const
{
    static const MatchOutcome none;
    return m_session ? m_session->outcome() : none;
}

QByteArray NetMatch::endRecord()
{
    m_recorder.EndRecord(ReplayRecorder::EndLine::Plain);
    return m_record.bytes();
}
