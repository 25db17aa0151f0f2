#pragma once

#include "net/Client.h"
#include "net/NetMatch.h"

#include <QObject>

#include <functional>

// A machine in a network room with no window: its client, and a NetMatch that plays
// every move the room relays at once and reports the state after it. A spectator
// catches up this way; the load tool and the tests play whole matches with it. With a
// mover, it plays this machine's seats itself when their turn comes.
class HeadlessPlayer : public QObject
{
    Q_OBJECT
public:
    // The keys for the fish whose turn it is (state.CurG).
    using Mover = std::function<KeyPlan(const MatchState &state)>;

    explicit HeadlessPlayer(QObject *parent = nullptr);

    Client &client() { return m_client; }
    NetMatch &match() { return m_match; }
    const NetMatch &match() const { return m_match; }
    void setMover(Mover mover) { m_mover = std::move(mover); }

    int resyncs() const { return m_resyncs; }
    bool over() const { return m_over; }

signals:
    // Move `turn` has come in and is about to be played.
    void moveArrived(int turn, int seat);
    // The move `turn` is awaited from a seat of this machine.
    void ownTurn(int turn, int seat);
    void matchFinished(const Protocol::MatchOver &over);

private:
    void onMove(int turn, int seat, const KeyPlan &plan);
    void onTurn(int turn, int seat);

    Client m_client;
    NetMatch m_match;
    Mover m_mover;
    bool m_over = false;
    int m_resyncs = 0;
};
