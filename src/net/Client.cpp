/*
 * Keeps one WebSocket connection to the game server, turning calls into Protocol messages and
 * incoming binary messages into signals. connectTo makes a new socket, sends Hello once the socket
 * connects, and arms a deadline for the Welcome. handle() moves the status to Lobby on Welcome and
 * to InRoom on RoomState. Every end of the socket passes through socketGone, which works out the
 * reason text, while disconnectFromServer closes on purpose and reports an empty reason. A lost
 * connection keeps its seat tokens and its room, so returnToRoom can reconnect and send Rejoin
 * after the greeting. Aim updates are throttled, and only the latest one is kept.
 */
#include "net/Client.h"

#include "core/match/StateHash.h"
#include "core/model/MatchState.h"

#include <QCoreApplication>
#include <QWebSocket>

#include <utility>

using namespace Protocol;

Client::Client(QObject *parent) : QObject(parent)
{
    // The aim timer fires flushAim once per wait; the connect timer is the deadline for the
    // greeting.
    m_aimTimer.setSingleShot(true);
    connect(&m_aimTimer, &QTimer::timeout, this, &Client::flushAim);
    m_connectTimer.setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        // No greeting in time: a server that drops what it is sent, or no server at all.
        if (m_status != Status::Connecting || !m_socket)
            return;
        // The reason is set before the abort, so socketGone reports it instead of its generic
        // texts.
        m_closeReason = tr("Сервер не отвечает.");
        m_socket->abort();
        // A socket still making its connection goes without a word when aborted.
        socketGone();
    });
}

Client::~Client()
{
    // The socket is this object's child and QObject deletes it after this body runs; its signals
    // are cut first so that none of them reaches this object's slots during teardown.
    if (m_socket)
        m_socket->disconnect(this);
}

void Client::setStatus(Status status)
{
    // Repeating the current status emits nothing.
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged(status);
}

void Client::connectTo(const QUrl &url)
{
    // This wipes the tokens and the room, which is why returnToRoom copies them before calling
    // connectTo and restores them afterwards.
    disconnectFromServer();
    m_url = url;
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    // What the server sends is as capped as what it takes.
    m_socket->setMaxAllowedIncomingFrameSize(MaxMessageSize);
    m_socket->setMaxAllowedIncomingMessageSize(MaxMessageSize);
    m_closeReason.clear();
    connect(m_socket, &QWebSocket::connected, this, [this] {
        // Hello waits for the connected signal, because send() drops anything sent before the
        // socket is in ConnectedState.
        send(Hello{Version, m_machineName});
    });
    connect(m_socket, &QWebSocket::binaryMessageReceived, this, &Client::onBinary);
    connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            [this] {
                // A connection that never opened (refused, no route, no such host) closes with a
                // normal code: the player is told why here.
                if (m_status == Status::Connecting && m_socket && m_closeReason.isEmpty())
                    m_closeReason = tr("Не удалось соединиться с сервером.") +
                                    QStringLiteral(" (") + m_socket->errorString() + u')';
            });
    connect(m_socket, &QWebSocket::disconnected, this, &Client::socketGone);
    setStatus(Status::Connecting);
    // The deadline covers both the connection and the Welcome. handle stops it when Welcome
    // arrives, and socketGone stops it on any end.
    m_connectTimer.start(m_connectTimeoutMs);
    m_socket->open(url);
}

void Client::socketGone()
{
    if (!m_socket)
        return;
    m_connectTimer.stop();
    QString reason = m_closeReason;
    // Order of precedence: an explicit reason (timeout, socket error, malformed message, version,
    // fatal refusal) wins. After that, an abnormal close code means the connection was lost, and a
    // close while still connecting means it could not connect.
    if (reason.isEmpty() && m_socket->closeCode() != QWebSocketProtocol::CloseCodeNormal)
        reason = tr("Соединение с сервером потеряно.");
    if (reason.isEmpty() && m_status == Status::Connecting)
        reason = tr("Не удалось соединиться с сервером.");
    // We close our connections through disconnectFromServer: any other end is a loss.
    if (reason.isEmpty())
        reason = tr("Соединение с сервером потеряно.");
    // The socket says nothing more: the connection is told gone once.
    m_socket->disconnect(this);
    m_socket->deleteLater();
    m_socket = nullptr;
    // Unlike disconnectFromServer, this keeps the tokens and the room, which is what canReturn
    // tests. Clearing m_returning stops a failed return from rejoining on a later connection.
    m_returning = false;
    m_aimTimer.stop();
    m_pendingAim.reset();
    m_catchingUp = false;
    setStatus(Status::Offline);
    emit disconnected(reason);
}

void Client::disconnectFromServer()
{
    // The room is left: a connection lost before leaves nothing to come back to either.
    m_tokens.clear();
    m_room = {};
    m_returning = false;
    if (!m_socket)
        return;
    m_connectTimer.stop();
    // m_socket is cleared and the signals are cut before close, so closing cannot lead into
    // socketGone. The empty reason marks a deliberate end.
    QWebSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->close();
    socket->deleteLater();
    m_aimTimer.stop();
    m_pendingAim.reset();
    m_catchingUp = false;
    setStatus(Status::Offline);
    emit disconnected(QString());
}

void Client::send(const Message &message)
{
    // In any other socket state, including Connecting, the message is dropped without notice.
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->sendBinaryMessage(write(message));
}

void Client::createRoom(const MatchSettings &settings, bool listed, const QString &name, int seats)
{
    m_spectator = false;
    // Seat counts are clamped, so 1 becomes 2 and anything above MaxSeats becomes MaxSeats.
    send(CreateRoom{settings, listed, name, qint8(qBound(2, seats, int(MaxSeats)))});
}

void Client::listRooms()
{
    send(ListRooms{});
}

void Client::findGame(const MatchSettings &settings)
{
    m_spectator = false;
    send(FindGame{settings});
}

void Client::askRematch()
{
    send(AskRematch{});
}

void Client::joinRoom(const QString &code, bool spectator)
{
    m_spectator = spectator;
    // The code is normalised, so " ab12 " is sent as "AB12".
    send(JoinRoom{code.trimmed().toUpper(), spectator});
}

void Client::rejoinRoom(const QString &code, const QList<QByteArray> &tokens)
{
    m_spectator = false;
    send(Rejoin{code.trimmed().toUpper(), tokens});
}

void Client::returnToRoom()
{
    if (!canReturn())
        return;
    // A new connection leaves the room it had; this one comes back to it.
    const QHash<int, QByteArray> tokens = m_tokens;
    const RoomState room = m_room;
    connectTo(m_url);
    m_tokens = tokens;
    m_room = room;
    m_returning = true;
}

void Client::addSeat(const QString &name, SeatPlayer player)
{
    send(AddSeat{name, player});
}

void Client::removeSeat(int seat)
{
    send(RemoveSeat{qint8(seat)});
    // The token is dropped locally at once, without waiting for the server's next RoomState.
    m_tokens.remove(seat);
}

void Client::setReady(bool ready)
{
    send(SetReady{ready});
}

void Client::sendChat(const QString &text)
{
    send(Chat{text});
}

void Client::changeSettings(const MatchSettings &settings)
{
    send(ChangeSettings{settings});
}

void Client::startMatch()
{
    send(StartMatch{});
}

void Client::handToComputer(int seat, SeatPlayer player)
{
    send(HandOver{qint8(seat), player});
}

void Client::sendAim(int seat, const AimState &aim)
{
    // An aim not yet sent is overwritten, so only the latest goes out.
    m_pendingAim = Aim{qint8(seat), aim};
    scheduleAim();
}

void Client::scheduleAim()
{
    if (m_aimTimer.isActive())
        return;
    // If the last aim went 10 ms ago, the timer waits 24 ms; if it went 40 ms ago or none has been
    // sent, the aim goes now. While the timer runs, new aims only replace the pending one.
    if (!m_sinceAim.isValid() || m_sinceAim.elapsed() >= AimIntervalMs)
        flushAim();
    else
        m_aimTimer.start(int(AimIntervalMs - m_sinceAim.elapsed()));
}

void Client::flushAim()
{
    if (!m_pendingAim)
        return;
    // The timer is stopped because sendMove calls this directly, ahead of any wait.
    m_aimTimer.stop();
    send(*m_pendingAim);
    m_pendingAim.reset();
    m_sinceAim.start();
}

void Client::sendMove(int seat, const KeyPlan &plan)
{
    // The others see the aim to its end before the move.
    flushAim();
    // The turn number comes from the last Turn message. A seat this machine does not hold sends an
    // empty token.
    send(Move{m_nextTurn, qint8(seat), m_tokens.value(seat), plan});
}

void Client::reportState(int turn, const MatchState &state)
{
    send(StateHash{turn, stateHash(state)});
}

void Client::onBinary(const QByteArray &bytes)
{
    const std::optional<Message> message = read(bytes);
    // A message type that only clients send, when it arrives from the server, counts as malformed
    // too. The reason is set before the close so that socketGone reports it.
    if (!message || sentByClient(*message)) {
        m_closeReason = errorText(Error::Malformed);
        emit errorOccurred(Error::Malformed, m_closeReason);
        if (m_socket)
            m_socket->close(QWebSocketProtocol::CloseCodeProtocolError);
        return;
    }
    handle(*message);
}

void Client::handle(const Message &message)
{
    if (const auto *m = std::get_if<Welcome>(&message)) {
        if (m->version != Version) {
            m_closeReason = errorText(Error::Version);
            emit errorOccurred(Error::Version, m_closeReason);
            m_socket->close();
            return;
        }
        m_machine = m->machine;
        m_serverName = m->serverName;
        m_motd = m->motd;
        m_connectTimer.stop();
        setStatus(Status::Lobby);
        emit connected();
        // std::exchange reads and clears the flag, so Rejoin goes out once per return, carrying
        // every held token.
        if (std::exchange(m_returning, false)) {
            m_spectator = false;
            send(Rejoin{m_room.code, m_tokens.values()});
        }
    } else if (const auto *m = std::get_if<Refused>(&message)) {
        const QString text = errorText(m->error);
        if (m->fatal)
            m_closeReason = text;
        emit errorOccurred(m->error, text);
    } else if (const auto *m = std::get_if<RoomState>(&message)) {
        m_room = *m;
        // Seats given up (a removal, a hand-over) take their tokens with them.
        for (auto it = m_tokens.begin(); it != m_tokens.end();) {
            // Seats are numbered from 1, hence the -1. Tokens for seats past the room's count or
            // now held by another machine are erased; with 3 seats, a token for seat 5 goes.
            if (it.key() > m_room.seats.size() ||
                m_room.seats.at(it.key() - 1).machine != m_machine)
                it = m_tokens.erase(it);
            else
                ++it;
        }
        setStatus(Status::InRoom);
        emit roomChanged(m_room);
    } else if (const auto *m = std::get_if<MemberJoined>(&message)) {
        // Joins are ignored outside a room, for machines already listed, or beyond MaxMembers.
        if (m_status != Status::InRoom || m_room.machines.contains(m->machine) ||
            m_room.machines.size() >= MaxMembers)
            return;
        m_room.machines.append(m->machine);
        m_room.machineNames.append(m->name);
        if (m->spectator)
            m_room.watching.append(m->machine);
        emit roomChanged(m_room);
    } else if (const auto *m = std::get_if<MemberLeft>(&message)) {
        // One index is used for machines and machineNames, so the two lists stay parallel.
        const qsizetype at = m_room.machines.indexOf(m->machine);
        if (m_status != Status::InRoom || at < 0)
            return;
        m_room.machines.removeAt(at);
        m_room.machineNames.removeAt(at);
        m_room.watching.removeAll(m->machine);
        m_room.ready.removeAll(m->machine);
        emit roomChanged(m_room);
    } else if (const auto *m = std::get_if<SeatGranted>(&message)) {
        // Seats before it removed: the same seat under its new number.
        m_tokens.removeIf([m](const auto &held) { return held.value() == m->token; });
        // Removing by token first means no token is ever held under two seat numbers.
        m_tokens.insert(m->seat, m->token);
        emit seatGranted(m->seat, m->token);
    } else if (const auto *m = std::get_if<ChatLine>(&message)) {
        emit chatReceived(m->from, m->text);
    } else if (const auto *m = std::get_if<RoomList>(&message)) {
        // A page out of turn starts the list again.
        if (m->page == 0)
            m_listing.clear();
        m_listing += m->rooms;
        // A list longer than any server keeps is no list.
        if (m_listing.size() > MaxListedRooms)
            m_listing.clear();
        else if (!m->more)
            emit roomsListed(std::exchange(m_listing, {}));
    } else if (const auto *m = std::get_if<Regroup>(&message)) {
        emit regrouped(m->machine);
    } else if (const auto *m = std::get_if<MatchBegun>(&message)) {
        // Catching up starts at every MatchBegun and ends at the first Turn. Each Moved in between
        // records its turn number as the count, so after moves 1 to 5 the next Turn emits
        // caughtUp(5).
        m_nextTurn = 1;
        m_catchingUp = true;
        m_caughtUpMoves = 0;
        emit matchStarted(*m);
    } else if (const auto *m = std::get_if<Turn>(&message)) {
        // sendMove uses this number for the local move.
        m_nextTurn = m->turn;
        if (std::exchange(m_catchingUp, false) && m_caughtUpMoves > 0)
            emit caughtUp(m_caughtUpMoves);
        emit turnStarted(m->turn, m->seat);
    } else if (const auto *m = std::get_if<AimRelay>(&message)) {
        emit aimReceived(m->seat, m->aim);
    } else if (const auto *m = std::get_if<Moved>(&message)) {
        if (m_catchingUp)
            m_caughtUpMoves = m->turn;
        emit moveReceived(m->turn, m->seat, m->plan);
    } else if (const auto *m = std::get_if<Resync>(&message)) {
        emit resyncReceived(*m);
    } else if (const auto *m = std::get_if<Waiting>(&message)) {
        emit waitingForPlayer(m->seat, m->secondsLeft);
    } else if (const auto *m = std::get_if<MatchOver>(&message)) {
        // A match that ends while still catching up reports the moves received first.
        if (std::exchange(m_catchingUp, false) && m_caughtUpMoves > 0)
            emit caughtUp(m_caughtUpMoves);
        emit matchEnded(*m);
    }
}
