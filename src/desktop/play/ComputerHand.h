#pragma once

#include "core/ai/ComputerPlayer.h"
#include "core/match/AimAction.h"
#include "core/model/MatchState.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QTimer>

#include <array>
#include <atomic>
#include <memory>

class MatchSession;
class Platform;

// The computer's hand in the match window. For a fish the computer plays it thinks
// about the move on a copy of the match on another thread, while the window stays with
// the players, then plays the move's aiming actions one by one at a pace the players
// can follow: arrows at a keyboard's repeat rate, a look before each ENTER, the pot and
// letting go of SPACE. The window applies what it plays exactly as the keys.
class ComputerHand : public QObject
{
    Q_OBJECT

public:
    ComputerHand(const MatchState &state, const MatchSession &session, Platform &platform,
                 QObject *parent = nullptr);
    // A thinking still running stops at its next trial and is waited for.
    ~ComputerHand() override;

    // The computer plays fish `fish` (1..8) at `level`; SeatPlayer::Person gives the
    // fish back to the keyboard.
    void setSeat(int fish, SeatPlayer level, quint32 seed, MatchTeams teams);
    // The computer plays the fish whose turn it is (never in a replay).
    bool hasTurn() const;
    // Starts thinking about the move of the fish whose turn it is; nothing when the
    // hand is stopped or already thinking.
    void think();
    // Until the thought has come back to the hand, taken or, once stopped, dropped.
    bool thinking() const { return m_thinking.isRunning() || m_awaiting; }
    // Actions of the move are still to be played.
    bool playing() const { return !m_actions.isEmpty(); }

    // A box or a window of the match is open: the hand's clock waits, and goes on with
    // the time it had left on release(). The board shown makes it wait too.
    void hold();
    void release();
    // The match is over for the hand: the thinking is cancelled, nothing more is played.
    void stop();

signals:
    // The move is thought out; its actions follow.
    void moveReady();
    // The hand plays one action.
    void acted(AimAction action);

private:
    void thought();
    void playNext();
    // How long the hand rests after `action`, ms.
    static int pauseAfter(AimAction action);

    const MatchState &m_state;
    const MatchSession &m_session;
    Platform &m_platform;
    std::array<std::unique_ptr<ComputerPlayer>, MatchState::MaxFish> m_players;
    QFutureWatcher<KeyPlan> m_thinking;
    std::shared_ptr<std::atomic_bool> m_cancel;
    QList<AimAction> m_actions; // what is left of the move
    QTimer m_clock;             // the next action
    int m_heldFor = -1;         // while held: the time the clock had left, -1 if it was idle
    bool m_awaiting = false;    // a thinking has begun whose thought has not come back
    bool m_held = false;
    bool m_stopped = false;
};
