/*
 * Connects the match window to the network client. Remote aim updates are played as actions, and
 * remote moves are queued by turn until takeMove collects them. Countdowns for absent seats are
 * tracked per seat. A turn is remote unless its seat is this machine's and played by a person; the
 * local aim and moves go out through the client. stop cuts every client signal to this object.
 */
#include "desktop/play/NetworkHand.h"

#include "core/match/MatchSession.h"
#include "core/model/MatchState.h"
#include "net/Client.h"

NetworkHand::NetworkHand(Client &client, const MatchState &state, const MatchSession &session,
                         QObject *parent)
    : QObject(parent), m_client(client), m_state(state), m_session(session)
{
    connect(&client, &Client::aimReceived, this, &NetworkHand::showRemoteAim);
    connect(&client, &Client::moveReceived, this, &NetworkHand::moveReceived);
    connect(&client, &Client::caughtUp, this, &NetworkHand::caughtUp);
    connect(&client, &Client::waitingForPlayer, this, [this](int seat, int secondsLeft) {
        // The room's own figure, told every second; a seat this machine holds is back here,
        // whatever the room last said of it.
        if (secondsLeft > 0 && !m_client.isLocalSeat(seat))
            m_waiting.insert(seat, secondsLeft);
        else
            m_waiting.remove(seat);
        emit waitingChanged(seat, m_waiting.value(seat));
    });
    connect(&client, &Client::resyncReceived, this, &NetworkHand::resynced);
    connect(&client, &Client::disconnected, this, &NetworkHand::gone);
    connect(&client, &Client::errorOccurred, this, [this](Protocol::Error, const QString &text) {
        // The room no longer holds the seats (handed to the computer, or the room is gone).
        if (m_returning)
            emit returnFailed(text);
    });
}

void NetworkHand::stop()
{
    // Only the client's connections to this hand are cut; the client itself stays connected.
    m_client.disconnect(this);
}

bool NetworkHand::localPerson(int fish) const
{
    // This check comes first: a seat not held here is remote, whatever the seat list says.
    if (!m_client.isLocalSeat(fish))
        return false;
    const QList<Protocol::Seat> &seats = m_client.room().seats;
    // A seat held here but played by the computer is not a local person, so its turns count as
    // remote.
    return fish >= 1 && fish <= seats.size() && seats.at(fish - 1).player == SeatPlayer::Person;
}

bool NetworkHand::watching() const
{
    return m_client.isSpectator();
}

bool NetworkHand::remoteTurn() const
{
    // In a replay no turn is remote.
    return !m_session.review() && !localPerson(m_state.CurG);
}

QString NetworkHand::machineOf(int fish) const
{
    const Protocol::RoomState &room = m_client.room();
    if (fish < 1 || fish > room.seats.size())
        return {};
    const Protocol::Seat &seat = room.seats.at(fish - 1);
    // Any seat not played by a person is named the room's computer.
    if (seat.player != SeatPlayer::Person)
        return tr("компьютер комнаты");
    if (seat.machine == m_client.machine())
        return tr("эта машина");
    // A machine that is away has left the room's members; its seat keeps its name.
    const qsizetype at = room.machines.indexOf(seat.machine);
    // The name is looked up in the room's member list, then in the name the seat kept, then the
    // machine number is used.
    QString name = at >= 0 ? room.machineNames.value(at) : QString();
    if (name.isEmpty())
        name = seat.machineName;
    if (name.isEmpty())
        return tr("машина №%1").arg(seat.machine);
    return tr("машина «%1»").arg(name);
}

int NetworkHand::waitingSeat() const
{
    // The map is ordered by key, so this is the lowest seat number that is waiting, or 0 when none
    // is.
    return m_waiting.isEmpty() ? 0 : m_waiting.firstKey();
}

QString NetworkHand::remoteTurnText() const
{
    const QString name = m_state.RybaTab(m_state.CurG).RName;
    const QString machine = machineOf(m_state.CurG);
    return watching() ? tr("Ходит %1 (%2). Вы смотрите игру: ждём удара...").arg(name, machine)
                      : tr("Ходит %1 (%2). Ждём удара...").arg(name, machine);
}

void NetworkHand::turnBegan()
{
    m_shownAim = {};
    reportState();
}

void NetworkHand::reportState()
{
    // Nothing is reported before the first turn has been played.
    if (m_session.turns() > 0)
        m_client.reportState(m_session.turns(), m_state);
}

void NetworkHand::sendAim(TurnPhase phase, const KeyPlan &plan)
{
    // Only a local person's aim during aiming is sent; a computer seat of this machine sends
    // nothing.
    if (!localPerson(m_state.CurG) || !m_session.aiming())
        return;
    Protocol::AimState aim;
    aim.phase = qint8(phase);
    aim.plan = plan;
    m_client.sendAim(m_state.CurG, aim);
}

void NetworkHand::sendMove(int seat, const KeyPlan &plan)
{
    m_client.sendMove(seat, plan);
}

std::optional<std::pair<int, KeyPlan>> NetworkHand::takeMove(int turn)
{
    const auto next = m_moves.constFind(turn);
    if (next == m_moves.constEnd())
        return std::nullopt;
    // The move is copied out before erase, which invalidates the iterator.
    const std::pair<int, KeyPlan> move = *next;
    m_moves.erase(next);
    return move;
}

void NetworkHand::returnToRoom()
{
    // The flag is set before the request, so an error that the request brings is reported as
    // returnFailed.
    m_returning = true;
    m_client.returnToRoom();
}

void NetworkHand::showRemoteAim(int seat, const Protocol::AimState &aim)
{
    // The update is ignored when the move for the next turn is already queued, since that move
    // will play the aim itself.
    if (seat != m_state.CurG || !remoteTurn() || !m_session.aiming() || m_state.DeskShown ||
        m_moves.contains(m_session.turns() + 1))
        return;
    const QList<AimAction> shown = m_shownAim.plan.actionsTo(TurnPhase(m_shownAim.phase));
    const QList<AimAction> wanted = aim.plan.actionsTo(TurnPhase(aim.phase));
    qsizetype from = shown.size();
    // If wanted extends shown, only the new tail is played: shown [Left, Left] and wanted [Left,
    // Left, Right] play only Right. If wanted does not extend shown, the aim restarts: wanted
    // [Right] emits aimRestarted and then plays Right.
    if (wanted.size() < shown.size() || wanted.mid(0, shown.size()) != shown) {
        // Not a continuation of what is shown: the aim starts again from the fish.
        emit aimRestarted();
        from = 0;
    }
    // The same path as this machine's keys take.
    for (qsizetype k = from; k < wanted.size(); ++k)
        emit acted(wanted.at(k));
    m_shownAim = aim;
}

void NetworkHand::moveReceived(int turn, int seat, const KeyPlan &plan)
{
    // Our own moves are played already, and a move once played is not played again.
    if (turn <= m_session.turns())
        return;
    m_moves.insert(turn, {seat, plan});
    emit moveArrived();
}
