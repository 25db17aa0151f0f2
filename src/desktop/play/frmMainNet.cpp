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
#include "net/Client.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace {

// The actions that bring an aim to where it stands: the point's arrows, ENTER, the
// direction's arrows, ENTER and the force, or the pot and its force.
QList<AimAction> actionsOfAim(const Protocol::AimState &aim)
{
    QList<AimAction> actions;
    const KeyPlan &plan = aim.plan;
    const auto arrows = [&actions](int presses) {
        for (int k = 0; k < std::abs(presses); ++k)
            actions.append(presses > 0 ? AimAction::PointRight : AimAction::PointLeft);
    };
    if (plan.pot || aim.phase == 5) {
        actions.append(AimAction::Pot);
    } else {
        arrows(plan.pointPresses);
        if (aim.phase < 2)
            return actions;
        actions.append(AimAction::Enter);
        arrows(plan.directionPresses);
        if (aim.phase < 3)
            return actions;
        actions.append(AimAction::Enter);
    }
    for (int k = 0; k < plan.force; ++k)
        actions.append(AimAction::ForceDown);
    return actions;
}

// Arrow presses as the room takes them: a whole turn of 120 presses changes nothing,
// so the count is kept within half a turn either way.
int withinHalfTurn(int presses)
{
    constexpr int Turn = 2 * KeyPlan::MaxPresses;
    int p = ((presses % Turn) + Turn) % Turn;
    if (p > KeyPlan::MaxPresses)
        p -= Turn;
    return p;
}

} // namespace

void frmMain::setNetwork(Client *client)
{
    m_net = client;
    if (!client)
        return;
    connect(client, &Client::aimReceived, this, &frmMain::showRemoteAim);
    connect(client, &Client::moveReceived, this, &frmMain::netMoveReceived);
    connect(client, &Client::caughtUp, this, &frmMain::netCaughtUp);
    connect(client, &Client::waitingForPlayer, this, &frmMain::netWaiting);
    connect(client, &Client::resyncReceived, this, &frmMain::netResync);
    connect(client, &Client::disconnected, this, &frmMain::netGone);
    connect(client, &Client::errorOccurred, this, [this](Protocol::Error, const QString &text) {
        // The room no longer holds the seats (handed to the computer, or the room is gone).
        if (!m_returning || m_closed)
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
        if (m_net && m_waitingSeat > 0)
            m_net->handToComputer(m_waitingSeat, SeatPlayer::Medium);
    });
    // Nobody saves a match the whole room plays, nor loads another over it.
    action(QStringLiteral("mnuItemLoad"))->setVisible(false);
}

bool frmMain::localPerson(int fish) const
{
    if (!m_net || !m_net->isLocalSeat(fish))
        return false;
    const QList<Protocol::Seat> &seats = m_net->room().seats;
    return fish >= 1 && fish <= seats.size() && seats.at(fish - 1).player == SeatPlayer::Person;
}

bool frmMain::watching() const
{
    return m_net && m_net->isSpectator();
}

QString frmMain::remoteTurnText() const
{
    const QString name = m_state.RybaTab(m_state.CurG).RName;
    const QString machine = machineOf(m_state.CurG);
    return watching() ? tr("Ходит %1 (%2). Вы смотрите игру: ждём удара...").arg(name, machine)
                      : tr("Ходит %1 (%2). Ждём удара...").arg(name, machine);
}

bool frmMain::remoteTurn() const
{
    return m_net && !m_session.review() && !localPerson(m_state.CurG);
}

QString frmMain::machineOf(int fish) const
{
    if (!m_net)
        return {};
    const Protocol::RoomState &room = m_net->room();
    if (fish < 1 || fish > room.seats.size())
        return {};
    const Protocol::Seat &seat = room.seats.at(fish - 1);
    if (seat.player != SeatPlayer::Person)
        return tr("компьютер комнаты");
    if (seat.machine == m_net->machine())
        return tr("эта машина");
    const qsizetype at = room.machines.indexOf(seat.machine);
    return tr("машина «%1»").arg(at >= 0 ? room.machineNames.value(at) : QString());
}

void frmMain::reportNetState()
{
    if (m_net && m_session.turns() > 0)
        m_net->reportState(m_session.turns(), m_state);
}

void frmMain::netTurnBegan()
{
    m_plan = {};
    m_shownAim = {};
    reportNetState();

    // Whose turn and on which machine, always in sight.
    const Ryba &fish = m_state.RybaTab(m_state.CurG);
    m_lblTeam->setText(tr("Ходит %1 — %2").arg(fish.RName, machineOf(m_state.CurG)));
    WidgetLook::setBackColor(m_lblTeam, DeskPainter::color(fish.Col));
    m_lblTeam->show();
    menuBar()->adjustSize();

    if (remoteTurn()) {
        const QString text = remoteTurnText();
        setInfo(text);
        setTxtInfo(text);
    }
    playQueuedMove();
}

void frmMain::trackAction(AimAction action, TurnPhase phase)
{
    if (action == AimAction::Pot && phase != TurnPhase::PotForce) {
        m_plan = {};
        m_plan.pot = true;
        return;
    }
    const int arrow = action == AimAction::PointRight ? 1 : action == AimAction::PointLeft ? -1 : 0;
    switch (phase) {
    case TurnPhase::Point:
        m_plan.pointPresses = withinHalfTurn(m_plan.pointPresses + arrow);
        break;
    case TurnPhase::Direction:
        m_plan.directionPresses = withinHalfTurn(m_plan.directionPresses + arrow);
        break;
    case TurnPhase::Force:
    case TurnPhase::PotForce:
        if (action == AimAction::ForceDown)
            m_plan.force = qint16(qMin(100, m_plan.force + 1));
        break;
    default:
        break;
    }
}

void frmMain::netAimed()
{
    if (!m_net || !localPerson(m_state.CurG) || !m_session.aiming())
        return;
    Protocol::AimState aim;
    aim.phase = qint8(m_session.phase());
    aim.plan = m_plan;
    m_net->sendAim(m_state.CurG, aim);
}

void frmMain::showRemoteAim(int seat, const Protocol::AimState &aim)
{
    if (m_closed || seat != m_state.CurG || !remoteTurn() || !m_session.aiming() ||
        m_state.DeskShown || m_netMoves.contains(m_session.turns() + 1))
        return;
    const QList<AimAction> shown = actionsOfAim(m_shownAim);
    const QList<AimAction> wanted = actionsOfAim(aim);
    qsizetype from = shown.size();
    if (wanted.size() < shown.size() || wanted.mid(0, shown.size()) != shown) {
        // Not a continuation of what is shown: the aim starts again from the fish.
        m_session.setAimingPhase(TurnPhase::Point);
        m_view->marks().pointVisible = false;
        m_board->setPotColor(QColor(192, 255, 192));
        ShowTarg();
        from = 0;
    }
    // The same path as this machine's keys take.
    for (qsizetype k = from; k < wanted.size(); ++k)
        this->aim(wanted.at(k));
    m_shownAim = aim;
}

void frmMain::netMoveReceived(int turn, int seat, const KeyPlan &plan)
{
    // Our own moves are played already, and a move once played is not played again.
    if (turn <= m_session.turns() || m_closed)
        return;
    m_netMoves.insert(turn, {seat, plan});
    playQueuedMove();
}

void frmMain::playQueuedMove()
{
    // A move waits for its turn here: the fish must have come to rest and the turn
    // begun, and no box may be open.
    if (m_closed || m_held > 0 || !m_session.aiming())
        return;
    if (m_catchingUp || m_net->catchingUp()) {
        playMovesSoFar();
        return;
    }
    const int turn = m_session.turns() + 1;
    const auto next = m_netMoves.constFind(turn);
    if (next == m_netMoves.constEnd())
        return;
    const auto [seat, plan] = *next;
    m_netMoves.erase(next);
    if (seat != m_state.CurG || localPerson(seat))
        return; // not the turn this machine plays: the room's resync sets it right
    m_spaceGrace.stop();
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
        if (!m_netMoves.contains(m_session.turns() + 1))
            return; // a fresh match: nothing to catch up
        m_catchingUp = true;
        // Nothing of the moves so far is drawn, heard or announced: the window hears the
        // match again once the desk shows it as it stands.
        m_session.removeObserver(this);
        m_spaceGrace.stop();
        m_view->marks().nameVisible = false;
        hideMarks();
        hideHint();
        setInfo(tr("Догоняем игру..."));
    }
    for (;;) {
        const auto next = m_netMoves.constFind(m_session.turns() + 1);
        if (next == m_netMoves.constEnd() || !m_session.aiming())
            return;
        const auto [seat, plan] = *next;
        m_netMoves.erase(next);
        if (seat != m_state.CurG)
            return; // not the turn this machine plays: the room's resync sets it right
        const bool open = moveOn([&] {
            m_session.applyMove(plan.move(m_state));
            while (m_session.step()) {
            }
            m_session.endTurn();
        });
        if (!open)
            return;
    }
}

void frmMain::netCaughtUp()
{
    if (m_closed)
        return;
    // Moves that came while a box was open are played first.
    if (m_held == 0)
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
    if (m_waitingSeat > 0)
        netWaiting(m_waitingSeat, m_waitingLeft);
}

void frmMain::netWaiting(int seat, int secondsLeft)
{
    if (m_closed)
        return;
    QAction *handOver = action(QStringLiteral("mnuItemHandOver"));
    if (secondsLeft > 0) {
        m_waitingSeat = seat;
        m_waitingLeft = secondsLeft;
        const QString name =
            seat >= 1 && seat <= MatchState::MaxFish ? m_state.RybaTab(seat).RName : QString();
        setInfo(tr("Ждём игрока %1: связь с его машиной прервалась. Осталось %2 с.")
                    .arg(name)
                    .arg(secondsLeft),
                nullptr);
        handOver->setEnabled(m_net && m_net->isCreator());
        return;
    }
    m_waitingSeat = 0;
    handOver->setEnabled(false);
    if (m_session.aiming()) {
        if (remoteTurn())
            setInfo(remoteTurnText());
        else
            showPointPrompt();
    }
}

void frmMain::netResync(const Protocol::Resync &resync)
{
    if (m_closed || !m_net || resync.turn != m_session.turns() || !m_session.aiming())
        return;
    if (!Protocol::fromResync(resync, m_state, m_net->room().settings))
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
    if (m_net->canReturn() && !m_session.isOver()) {
        if (ask(tr("Связь с сервером прервалась.") + NL2 + reason + NL2 + tr("Вернуться в игру?"),
                UserDialogs::Icon::Exclamation,
                UserDialogs::Buttons::YesNo) == UserDialogs::Answer::Yes) {
            m_returning = true;
            hideMarks();
            setInfo(tr("Возвращаемся в игру..."));
            m_net->returnToRoom();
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
    if (m_net)
        m_net->disconnect(this);
    m_net = nullptr;
    // Nothing of this window goes on: the match is another window's now.
    m_closed = true;
    m_motionOn = false;
    for (QTimer *timer : {&m_step, &m_pause, &m_wait, &m_spaceGrace})
        timer->stop();
    m_hand.stop();
}
