#pragma once

#include "core/files/ReplayRecorder.h"
#include "core/files/TextSink.h"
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
    NetMatch() = default;
    NetMatch(const NetMatch &) = delete;
    NetMatch &operator=(const NetMatch &) = delete;

    // A new match from the room's settings and seats; the first turn begins.
    void begin(const Protocol::MatchSettings &settings, const QList<Protocol::Seat> &seats,
               const QList<qint8> &order = {});
    bool running() const { return m_session && !m_session->isOver(); }
    bool begun() const { return m_session != nullptr; }

    // The keys' move for the fish whose turn it is: applied, the fish moved to rest,
    // the turn ended. False when no match runs.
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

    // Ends the replay record of the match and gives it whole, as the game writes it
    // ("*.sav"), with a plain end line; later moves go into no record.
    QByteArray endRecord();

private:
    Protocol::MatchSettings m_settings;
    MatchState m_state;
    TextBuffer m_record;
    ReplayRecorder m_recorder; // observes the session, into m_record
    std::unique_ptr<MatchSession> m_session;
    int m_turns = 0;
};
