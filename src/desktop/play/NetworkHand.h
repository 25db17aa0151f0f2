#pragma once

#include "core/match/AimAction.h"
#include "core/match/KeyPlan.h"
#include "net/Protocol.h"

#include <QMap>
#include <QObject>

#include <optional>
#include <utility>

class Client;
class MatchSession;
class MatchState;

// The network's hand in the match window, beside the computer's. Every machine plays
// the match through its own session: this hand knows which seats are this machine's
// people, shows the aim of a fish aimed on another machine as it comes, action by
// action through the window's aim() like the keys, keeps the moves the room relays
// until their turn, tells the window who is awaited after a dropped connection, and
// sends this machine's aim, moves and state to the room.
class NetworkHand : public QObject
{
    Q_OBJECT

public:
    NetworkHand(Client &client, const MatchState &state, const MatchSession &session,
                QObject *parent = nullptr);

    Client &client() const { return m_client; }
    // The fish is played by a person at this machine.
    bool localPerson(int fish) const;
    // This machine only watches: none of its keys aims a fish.
    bool watching() const;
    // The fish whose turn it is is aimed on another machine, or by the room's computer.
    bool remoteTurn() const;
    // Who aims `fish`: "эта машина", the machine's name, or the room's computer.
    QString machineOf(int fish) const;
    // The status line while a fish of another machine or the room's computer is aimed.
    QString remoteTurnText() const;

    // A turn begins: the aim of the last is forgotten and the state the last move left
    // is reported for the room to compare.
    void turnBegan();
    void reportState();
    // This machine's aim as it stands, for the others to see.
    void sendAim(TurnPhase phase, const KeyPlan &plan);
    // This machine's move, for the room to relay.
    void sendMove(int seat, const KeyPlan &plan);

    // The move the room relayed for turn `turn`, by its seat, taken from those kept.
    std::optional<std::pair<int, KeyPlan>> takeMove(int turn);
    bool hasMove(int turn) const { return m_moves.contains(turn); }
    int movesQueued() const { return int(m_moves.size()); }

    // The seats of other machines that are awaited, each with the seconds left as the room
    // last told them; the first of them (0 when none).
    const QMap<int, int> &waiting() const { return m_waiting; }
    int waitingSeat() const;

    // The connection was lost and the seats are being taken back: the keys wait.
    bool returning() const { return m_returning; }
    void returnToRoom();

    // The match is this window's no more: nothing more is heard or sent.
    void stop();

signals:
    // One action of a remote aim, to be shown as the keys' would be.
    void acted(AimAction action);
    // The aim coming is not the one shown: the window shows the aim from the fish again.
    void aimRestarted();
    // A relayed move waits for its turn.
    void moveArrived();
    // The moves so far of a match joined late have all come.
    void caughtUp();
    // A dropped player's seat is awaited (seconds left), or no longer (0). Never a seat of
    // this machine's.
    void waitingChanged(int seat, int secondsLeft);
    void resynced(const Protocol::Resync &resync);
    // The connection is gone (why, or "" when this machine left).
    void gone(const QString &reason);
    // Back on a new connection, the room no longer held the seats.
    void returnFailed(const QString &text);

private:
    void showRemoteAim(int seat, const Protocol::AimState &aim);
    void moveReceived(int turn, int seat, const KeyPlan &plan);

    Client &m_client;
    const MatchState &m_state;
    const MatchSession &m_session;
    // The moves the room relayed that this machine has not played yet, by number.
    QMap<int, std::pair<int, KeyPlan>> m_moves;
    // The aim last shown of a seat aimed elsewhere.
    Protocol::AimState m_shownAim;
    QMap<int, int> m_waiting;
    bool m_returning = false;
};
