/*
 * Plays the fish the computer holds. think starts a worker thread on a copy of the match, thought
 * takes the resulting plan and starts the clock, and playNext emits one action per timer shot,
 * choosing the next delay from the action just played. hold and release freeze the clock and
 * resume it with the time it had left. stop and the destructor set the shared cancel flag that the
 * worker reads.
 */
#include "desktop/play/ComputerHand.h"

#include "core/match/MatchSession.h"
#include "desktop/platform/Platform.h"

#include <QtConcurrent/QtConcurrentRun>

ComputerHand::ComputerHand(const MatchState &state, const MatchSession &session, Platform &platform,
                           QObject *parent)
    : QObject(parent), m_state(state), m_session(session), m_platform(platform)
{
    m_clock.setSingleShot(true);
    connect(&m_clock, &QTimer::timeout, this, &ComputerHand::playNext);
    connect(&m_thinking, &QFutureWatcher<KeyPlan>::finished, this, &ComputerHand::thought);
}

ComputerHand::~ComputerHand()
{
    // Cancelling first lets the worker end early, and waiting keeps the ComputerPlayer the worker
    // uses alive until it returns.
    if (m_cancel)
        m_cancel->store(true);
    m_thinking.waitForFinished();
}

void ComputerHand::setSeat(int fish, SeatPlayer level, quint32 seed, MatchTeams teams)
{
    if (fish < 1 || fish > MatchState::MaxFish)
        return;
    // The seat's previous ComputerPlayer, if any, is deleted here.
    m_players[fish - 1].reset(level == SeatPlayer::Person ? nullptr
                                                          : new ComputerPlayer(level, seed, teams));
}

SeatPlayer ComputerHand::seat(int fish) const
{
    if (fish < 1 || fish > MatchState::MaxFish || !m_players[fish - 1])
        return SeatPlayer::Person;
    return m_players[fish - 1]->level();
}

bool ComputerHand::hasTurn() const
{
    const int fish = m_state.CurG;
    return !m_session.review() && fish >= 1 && fish <= MatchState::MaxFish &&
           m_players[fish - 1] != nullptr;
}

void ComputerHand::think()
{
    if (m_stopped || m_thinking.isRunning() || !hasTurn())
        return;
    // Each thinking gets a fresh flag, so a cancel of an earlier thinking cannot reach this one,
    // and the worker keeps its flag alive through the shared pointer.
    m_cancel = std::make_shared<std::atomic_bool>(false);
    m_awaiting = true;
    ComputerPlayer *player = m_players[m_state.CurG - 1].get();
    // The thread gets its own copy of the match; the window keeps the real one.
    m_thinking.setFuture(QtConcurrent::run(
        [player, copy = m_state, cancel = m_cancel] { return player->think(copy, cancel.get()); }));
}

void ComputerHand::thought()
{
    m_awaiting = false;
    // m_awaiting is cleared before any check, so thinking() turns false even when the result is
    // dropped: when the hand was stopped or cancelled, the turn is no longer aiming, or the fish
    // is no longer the computer's.
    if (m_stopped || m_cancel->load() || !m_session.aiming() || !hasTurn())
        return;
    m_actions = m_thinking.result().actions();
    emit moveReady();
    // The players get a 300 ms look (as the platform scales it) before the first action.
    m_clock.start(m_platform.timerInterval(300));
}

void ComputerHand::playNext()
{
    if (m_stopped || m_actions.isEmpty())
        return;
    // While the board is shown, a box is open or the speed is set, the hand waits.
    if (m_state.DeskShown || m_held) {
        m_clock.start(m_platform.timerInterval(100));
        return;
    }
    const AimAction action = m_actions.takeFirst();
    emit acted(action);
    // After ForceUp the move is complete and nothing is rescheduled; a slot of acted that stopped
    // the hand also ends the chain.
    if (action == AimAction::ForceUp || m_stopped)
        return;
    // The action just before ForceUp is followed by 300 ms; for example PointLeft rests 35 ms,
    // unless ForceUp comes next.
    m_clock.start(m_platform.timerInterval(
        m_actions.value(0) == AimAction::ForceUp ? 300 : pauseAfter(action)));
}

int ComputerHand::pauseAfter(AimAction action)
{
    switch (action) {
    case AimAction::PointLeft:
    case AimAction::PointRight:
        return 35;
    case AimAction::ForceDown:
        return 25;
    case AimAction::Enter:
    case AimAction::Pot:
        return 450;
    case AimAction::ForceUp:
        break;
    }
    // ForceUp never gets here from playNext, which returns before asking for its pause.
    return 0;
}

void ComputerHand::hold()
{
    m_held = true;
    // -1 marks an idle clock, which release() leaves idle; the remaining time of an active clock
    // is clamped at 0.
    m_heldFor = m_clock.isActive() ? qMax(0, m_clock.remainingTime()) : -1;
    m_clock.stop();
}

void ComputerHand::release()
{
    if (!m_held)
        return;
    m_held = false;
    // A hand that was stopped while held stays silent.
    if (m_heldFor >= 0 && !m_stopped)
        m_clock.start(m_heldFor);
    m_heldFor = -1;
}

void ComputerHand::stop()
{
    // The thinking is not waited for here; thought() drops its result when it comes back.
    m_stopped = true;
    m_clock.stop();
    m_actions.clear();
    if (m_cancel)
        m_cancel->store(true);
}
