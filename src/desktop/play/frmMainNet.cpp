// The match window in a network match. Every machine plays the match through its own
// session, as a replay does: the keys of this machine's people build their moves, the
// room relays them and the moves of every other seat, and each machine plays them in
// their order. The aim of a player elsewhere is shown as it comes, through the same key
// path as the keyboard's, so the point moves, the line turns and the force grows here as
// it does there.

#include "core/model/MatchState.h"
#include "desktop/desk/DeskPainter.h"
#include "desktop/desk/InfoBoard.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/WidgetLook.h"
#include "desktop/play/frmMain.h"
#include "desktop/play/NetworkHand.h"
#include "net/Client.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

void frmMain::setNetwork(Client *client)
{
    if (!client)
        return;
    m_netHand = new NetworkHand(*client, m_state, m_session, this);
    // A remote aim takes the same path as this machine's keys.
    connect(m_netHand, &NetworkHand::acted, this, &frmMain::aim);
    connect(m_netHand, &NetworkHand::aimRestarted, this, [this] {
        if (m_closed)
            return;
        m_session.setAimingPhase(TurnPhase::Point);
        m_view->marks().pointVisible = false;
        m_board->setPotColor(QColor(192, 255, 192));
        ShowTarg();
        m_plan = {};
        showPointPrompt();
    });
    connect(m_netHand, &NetworkHand::moveArrived, this, &frmMain::playQueuedMove);
    connect(m_netHand, &NetworkHand::caughtUp, this, &frmMain::netCaughtUp);
    connect(m_netHand, &NetworkHand::waitingChanged, this, &frmMain::showWaiting);
    connect(m_netHand, &NetworkHand::resynced, this, &frmMain::netResync);
    connect(m_netHand, &NetworkHand::gone, this, &frmMain::netGone);
    connect(m_netHand, &NetworkHand::returnFailed, this, [this](const QString &text) {
        if (m_closed)
            return;
        ask(tr("Вернуться в игру не удалось.") + NL2 + text, UserDialogs::Icon::Exclamation);
        close();
    });

    // The creator may give the seat of a player who is gone to the computer.
    QMenu *file = findChild<QMenu *>(QStringLiteral("mnuFile"));
    QAction *handOver = new QAction(tr("Отдать место компьютеру"), this);
    handOver->setObjectName(QStringLiteral("mnuItemHandOver"));
    handOver->setEnabled(false);
    file->insertAction(file->actions().value(1), handOver);
    connect(handOver, &QAction::triggered, this, [this] {
        if (m_netHand && m_netHand->waitingSeat() > 0)
            m_netHand->client().handToComputer(m_netHand->waitingSeat(), SeatPlayer::Medium);
    });
    // Nobody saves a match the whole room plays, nor loads another over it.
    action(QStringLiteral("mnuItemLoad"))->setVisible(false);
}

bool frmMain::watching() const
{
    return m_netHand && m_netHand->watching();
}

bool frmMain::remoteTurn() const
{
    return m_netHand && m_netHand->remoteTurn();
}

int frmMain::movesQueued() const
{
    return m_netHand ? m_netHand->movesQueued() : 0;
}

void frmMain::reportNetState()
{
    if (m_netHand)
        m_netHand->reportState();
}

void frmMain::netTurnBegan()
{
    m_netHand->turnBegan();

    // Whose turn and on which machine, always in sight.
    const Ryba &fish = m_state.RybaTab(m_state.CurG);
    showTurnLabel(tr("Ходит %1 — %2").arg(fish.RName, m_netHand->machineOf(m_state.CurG)),
                  m_state.CurG);

    if (remoteTurn()) {
        const QString text = m_netHand->remoteTurnText();
        setInfo(text);
        setTxtInfo(text);
    }
    playQueuedMove();
}

void frmMain::playQueuedMove()
{
    // A move waits for its turn here: the fish must have come to rest and the turn
    // begun, and no box may be open.
    if (m_closed || m_clock.held() || !m_session.aiming())
        return;
    if (m_catchingUp || m_netHand->client().catchingUp()) {
        playMovesSoFar();
        return;
    }
    const auto next = m_netHand->takeMove(m_session.turns() + 1);
    if (!next)
        return;
    const auto [seat, plan] = *next;
    if (seat != m_state.CurG || m_netHand->localPerson(seat))
        return; // not the turn this machine plays: the room's resync sets it right
    m_clock.stopRelease();
    hideMarks();
    m_plan = plan;
    SilaApply(plan.pot);
    m_aim.park();
    showLine();
}

void frmMain::playMovesSoFar()
{
    // A machine that joins a running match (to watch, or back with its seat) plays the
    // moves so far as a machine without a window does: each fish moved to rest and the
    // turn ended at once, with no steps on the clock and no pause.
    if (!m_catchingUp) {
        if (!m_netHand->hasMove(m_session.turns() + 1))
            return; // a fresh match: nothing to catch up
        m_catchingUp = true;
        // Nothing of the moves so far is drawn, heard or announced: the window hears the
        // match again once the desk shows it as it stands.
        m_session.removeObserver(this);
        m_clock.stopRelease();
        m_view->marks().nameVisible = false;
        hideMarks();
        hideHint();
        setInfo(tr("Догоняем игру..."));
    }
    for (;;) {
        if (!m_session.aiming())
            return;
        const auto next = m_netHand->takeMove(m_session.turns() + 1);
        if (!next)
            return;
        const auto [seat, plan] = *next;
        if (seat != m_state.CurG)
            return; // not the turn this machine plays: the room's resync sets it right
        const bool open = moveOn([&] { m_session.playTurn(plan.move(m_state)); });
        if (!open)
            return;
    }
}

void frmMain::netCaughtUp()
{
    if (m_closed)
        return;
    // Moves that came while a box was open are played first.
    if (!m_clock.held())
        playMovesSoFar();
    if (!std::exchange(m_catchingUp, false))
        return;
    m_session.addObserver(this);
    // The desk as it stands, and the turn that awaits its move.
    m_painter.Clear();
    UpdateWindow();
    if (m_state.PipaOn)
        PipaUpdate();
    UpdateG();
    m_board->setPotColor(QColor(192, 255, 192));
    m_view->marks().pointVisible = false;
    if (m_session.isOver()) {
        matchEnded(m_session.outcome());
        return;
    }
    turnBegan(m_state.CurG);
    showWaiting();
}

void frmMain::showWaiting()
{
    if (m_closed || !m_netHand)
        return;
    // The room's figure as it comes, alike on every machine: no countdown of our own.
    QStringList awaited;
    const QMap<int, int> &waiting = m_netHand->waiting();
    for (auto it = waiting.cbegin(); it != waiting.cend(); ++it) {
        if (it.key() < 1 || it.key() > MatchState::MaxFish)
            continue;
        awaited << tr("Ждём игрока %1: связь с его машиной прервалась. Осталось %2 с.")
                       .arg(m_state.RybaTab(it.key()).RName)
                       .arg(it.value());
    }
    m_lblWaiting->setText(awaited.join(u' '));
    m_lblWaiting->setVisible(!awaited.isEmpty());
    placeDesk(); // the desk makes room for it, or takes the room back
    action(QStringLiteral("mnuItemHandOver"))
        ->setEnabled(!awaited.isEmpty() && m_netHand->client().isCreator());
}

void frmMain::netResync(const Protocol::Resync &resync)
{
    if (m_closed || resync.turn != m_session.turns() || !m_session.aiming())
        return;
    if (!Protocol::fromResync(resync, m_state, m_netHand->client().room().settings))
        return;
    // The room's state replaces ours as it stands; the turn it gives begins afresh.
    m_painter.Clear();
    UpdateWindow();
    if (m_state.PipaOn)
        PipaUpdate();
    UpdateG();
    m_session.setAimingPhase(TurnPhase::Point);
    m_view->marks().pointVisible = false;
    showTurn();
    ShowTarg();
    showPointPrompt();
    netTurnBegan();
}

void frmMain::netGone(const QString &reason)
{
    if (m_closed || reason.isEmpty())
        return;
    // The room keeps a dropped player's seats for a while: this machine may take them back
    // on a new connection. The match then comes again, caught up, in a window of its own.
    if (m_netHand->client().canReturn() && !m_session.isOver()) {
        if (ask(tr("Связь с сервером прервалась.") + NL2 + reason + NL2 + tr("Вернуться в игру?"),
                UserDialogs::Icon::Exclamation,
                UserDialogs::Buttons::YesNo) == UserDialogs::Answer::Yes) {
            hideMarks();
            setInfo(tr("Возвращаемся в игру..."));
            m_netHand->returnToRoom();
            return;
        }
    } else {
        ask(tr("Связь с сервером прервалась.") + NL2 + reason, UserDialogs::Icon::Exclamation);
    }
    // Still a network match as it closes: the program leaves the room and shows the
    // network window.
    close();
}

void frmMain::detachNetwork()
{
    // The hand hears nothing more; it goes with the window, never under its own call.
    if (m_netHand)
        m_netHand->stop();
    m_netHand = nullptr;
    // Nothing of this window goes on: the match is another window's now.
    m_closed = true;
    m_motionOn = false;
    m_clock.stop();
    m_hand.stop();
}
