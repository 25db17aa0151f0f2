#pragma once

#include "core/match/MatchSession.h"
#include "core/match/StateHash.h"
#include "core/model/MatchState.h"
#include "net/Protocol.h"

#include <QList>
#include <QString>

#include <memory>

// A network match played without a window: the room's server plays every move through
// one, and so do the headless clients (spectators catching up, the load tool, the
// tests). Each move runs to rest at once and the turn ends; the window plays the same
// moves through its own session on its timers.
class NetMatch
{
public:
    // The motion of one move is taken for endless after this many steps.
    static constexpr qint64 MaxSteps = 10'000'000;

    NetMatch() = default;
    NetMatch(const NetMatch &) = delete;
    NetMatch &operator=(const NetMatch &) = delete;

    // A new match from the room's settings and seats; the first turn begins.
    void begin(const Protocol::MatchSettings &settings, const QList<Protocol::Seat> &seats,
               const QList<qint8> &order = {});
    bool running() const { return m_session && !m_session->isOver(); }
    bool begun() const { return m_session != nullptr; }

    // The keys' move for the fish whose turn it is: applied, the fish moved to rest,
    // the turn ended. False when no match runs or the motion never ends.
    bool play(const KeyPlan &plan);

    // The server's state after move `resync.turn`; false when refused.
    bool resync(const Protocol::Resync &resync);

    // Moves applied so far (the number of the last one).
    int turns() const { return m_turns; }
    // The fish whose turn it is.
    int current() const { return m_state.CurG; }
    quint64 hash() const { return stateHash(m_state); }
    const MatchOutcome &outcome() const;
    const MatchState &state() const { return m_state; }
    MatchState &state() { return m_state; }

    // The replay record of the match so far, as the game writes it ("*.sav").
    QByteArray record() const;

private:
    Protocol::MatchSettings m_settings;
    MatchState m_state;
    std::unique_ptr<MatchSession> m_session;
    int m_turns = 0;
    QString m_header;
    QString m_moves;
};
