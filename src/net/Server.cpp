/*
 * Runs the network game server: TCP or TLS connections are accepted, counted per address and per
 * byte, then upgraded to web sockets by a QWebSocketServer. Each upgraded socket is matched back
 * to its TCP flow by peer address and port, given a machine number, and tracked as a Connection.
 * Messages pass a rate bucket and the parser, must begin with a greeting, and are then routed to
 * room calls here or to the connection's Room, which sends back through send and sendBytes. A
 * sweep each second times out slow upgrades, ungreeted and silent connections, and forgets old
 * wrong-code counts.
 */
#include "net/Server.h"

#include "net/Room.h"

#include "core/files/SafeWrite.h"

#include <QDir>

#include <QRandomGenerator>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

using namespace Protocol;

namespace {

// Room codes are typed by people: no I, O, 0 or 1 to mistake for one another.
constexpr char CodeAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// The span over which one address's wrong codes are counted: guessing refuses once
// addressWrongCodes fall within it, and sweep forgets older counts.
constexpr int GuessWindowMs = 60'000;

} // namespace

Server::Server(QObject *parent) : QObject(parent)
{
    // Every time field (acceptedAt, lastHeard, refilledAt, since) is milliseconds of this clock,
    // so they compare only with each other.
    m_clock.start();
    // One thread: record writes run one at a time, never two on the disk at once.
    m_writer.setMaxThreadCount(1);
    // The sweep starts only once listen succeeds; timeouts are checked at this granularity, so a
    // limit may be passed by up to about a second.
    m_sweep.setInterval(1000);
    connect(&m_sweep, &QTimer::timeout, this, &Server::sweep);
}

Server::~Server()
{
    shutdown();
}

void Server::setGreeting(const QString &name, const QString &motd)
{
    // Cut to the protocol's caps so the Welcome built from them stays within them.
    m_name = name.left(MaxServerNameLength);
    m_motd = motd.left(MaxMotdLength);
}

void Server::setTls(const QSslConfiguration &tls)
{
    m_tls = tls;
    // Read by listen and url: setTls after listen changes the scheme url reports but not the
    // running listener.
    m_secure = true;
}

bool Server::listen(const QHostAddress &address, quint16 port)
{
    // A second listen replaces both servers; deleting null is harmless on the first.
    delete m_server;
    delete m_listener;
    // The TCP (or TLS) connections are taken here, so that each sends its small messages
    // at once (no Nagle delay: a move would otherwise wait tens of milliseconds for the
    // last one's acknowledgement), and then upgraded to web sockets.
    m_server =
        new QWebSocketServer(QStringLiteral("plotvex"), QWebSocketServer::NonSecureMode, this);
    // The web socket handshake gets the greeting window as well.
    m_server->setHandshakeTimeout(std::chrono::milliseconds(m_limits.greetingMs));
    connect(m_server, &QWebSocketServer::newConnection, this, &Server::onNewConnection);
    // QSslServer finishes the TLS handshake before handing the socket over, so the web socket
    // server works in non-secure mode on the decrypted stream.
    if (m_secure) {
        auto *tls = new QSslServer(this);
        tls->setSslConfiguration(m_tls);
        tls->setHandshakeTimeout(m_limits.greetingMs);
        m_listener = tls;
    } else {
        m_listener = new QTcpServer(this);
    }
    // The handler below drains the whole queue at each signal, so 256 untaken connections is a
    // ceiling rarely reached.
    m_listener->setMaxPendingConnections(256);
    // Thousands of players may knock at once (after a restart, say): a short queue of
    // connections not yet taken drops the rest, and each waits seconds to try again.
    // The system caps it at its own figure.
    m_listener->setListenBacklogSize(4096);
    connect(m_listener, &QTcpServer::pendingConnectionAvailable, this, [this] {
        // nextPendingConnection returns null when the queue is empty, ending the loop.
        while (QTcpSocket *socket = m_listener->nextPendingConnection())
            accept(socket);
    });
    // Out of open files, the listener stops: room is made and it listens again a moment
    // later, not at once and again and again.
    connect(m_listener, &QTcpServer::acceptError, this, [this] {
        // Paused, one unfinished connection freed, and resumed after 100 ms, so a lasting shortage
        // retries ten times a second rather than spinning.
        m_listener->pauseAccepting();
        closeOldestUnfinished();
        QTimer::singleShot(100, this, [this] {
            if (m_listener)
                m_listener->resumeAccepting();
        });
    });
    // On failure the sweep stays stopped and the listener is kept so errorString can say why.
    if (!m_listener->listen(address, port))
        return false;
    m_sweep.start();
    return true;
}

QString Server::errorString() const
{
    return m_listener ? m_listener->errorString() : QString();
}

quint16 Server::port() const
{
    return m_listener ? m_listener->serverPort() : 0;
}

QHostAddress Server::address() const
{
    return m_listener ? m_listener->serverAddress() : QHostAddress();
}

QUrl Server::url() const
{
    QUrl url;
    url.setScheme(m_secure ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setHost(address().toString());
    url.setPort(port());
    return url;
}

QStringList Server::records() const
{
    return m_finishedRecords;
}

void Server::shutdown()
{
    // The sweep stops first so it closes nothing mid-teardown; rooms are told while connections
    // still exist, so their goodbyes go out.
    m_sweep.stop();
    for (Room *room : std::as_const(m_rooms))
        room->close();
    // Keys are copied because take removes entries as the loop goes.
    const QList<qint32> machines = m_connections.keys();
    for (qint32 machine : machines) {
        const Connection c = m_connections.take(machine);
        // Disconnected from this so the socket's disconnected signal no longer reaches onGone.
        c.socket->disconnect(this);
        c.socket->close(QWebSocketProtocol::CloseCodeGoingAway);
        c.socket->deleteLater();
    }
    for (auto it = m_flows.cbegin(); it != m_flows.cend(); ++it) {
        it.key()->disconnect(this);
        // Flows with machine 0 were never upgraded and belong to no web socket closed above, so
        // they are aborted here.
        if (it->machine == 0)
            it.key()->abort();
    }
    m_flows.clear();
    m_unfinished.clear();
    m_fromAddress.clear();
    qDeleteAll(m_rooms);
    m_rooms.clear();
    m_opened.clear();
    m_openedFrom.clear();
    m_roomsFrom.clear();
    if (m_listener)
        m_listener->close();
    // Pending record writes finish before the server goes; their queued additions to
    // m_finishedRecords may not run.
    m_writer.waitForDone();
}

void Server::accept(QTcpSocket *socket)
{
    const QHostAddress peer = socket->peerAddress();
    // Loopback peers are not counted per address unless limitLoopback is set.
    const bool counted = m_limits.limitLoopback || !peer.isLoopback();
    // At the cap the oldest connection still to greet goes first.
    const bool full = m_flows.size() >= m_limits.maxConnections && !closeOldestUnfinished();
    if (full || (counted && m_fromAddress.value(peer) >= m_limits.connectionsPerAddress)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    Flow flow;
    flow.acceptedAt = flow.refilledAt = m_clock.elapsed();
    flow.peer = peer;
    flow.counted = counted;
    // The byte bucket starts full.
    flow.bytes = m_limits.byteBurst;
    m_flows.insert(socket, flow);
    if (counted)
        ++m_fromAddress[peer];
    // QWebSocketServer hands back a new QWebSocket, not this socket, so onNewConnection finds the
    // flow again by peer address and port.
    m_unfinished.insert({peer, socket->peerPort()}, socket);
    // However the TCP socket ends, its counts are released.
    connect(socket, &QObject::destroyed, this, [this, socket] { forget(socket); });
    // Counted before the web socket reads them: this is connected first.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { countBytes(socket); });
    // Disables Nagle's algorithm, as the comment above explains.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_server->handleConnection(socket);
}

void Server::forget(QTcpSocket *socket)
{
    const auto it = m_flows.find(socket);
    if (it == m_flows.end())
        return;
    if (it->counted) {
        if (auto from = m_fromAddress.find(it->peer); from != m_fromAddress.end() && --*from <= 0)
            m_fromAddress.erase(from);
    }
    for (auto u = m_unfinished.begin(); u != m_unfinished.end(); ++u) {
        if (u.value() == socket) {
            m_unfinished.erase(u);
            break;
        }
    }
    m_flows.erase(it);
}

void Server::countBytes(QTcpSocket *socket)
{
    const auto it = m_flows.find(socket);
    if (it == m_flows.end())
        return;
    const qint64 now = m_clock.elapsed();
    // Token bucket: with 64 KiB a second, a flow at 0 that waits 500 ms regains 32768 bytes; 40000
    // unread bytes then leave it at -7232, over the cap.
    it->bytes = qMin<double>(m_limits.byteBurst,
                             it->bytes + (now - it->refilledAt) * m_limits.bytesPerSecond / 1000.0);
    it->refilledAt = now;
    it->bytes -= double(socket->bytesAvailable());
    if (it->bytes >= 0)
        return;
    // Read before forget erases the flow.
    const qint32 machine = it->machine;
    forget(socket);
    // An upgraded connection is told TooFast; one still upgrading is simply aborted.
    if (machine != 0 && m_connections.contains(machine))
        return closeWith(machine, Error::TooFast);
    socket->abort();
}

bool Server::closeOldestUnfinished()
{
    QTcpSocket *oldest = nullptr;
    qint64 at = 0;
    for (QTcpSocket *socket : std::as_const(m_unfinished)) {
        const qint64 accepted = m_flows.value(socket).acceptedAt;
        // Linear scan for the smallest acceptedAt.
        if (!oldest || accepted < at) {
            oldest = socket;
            at = accepted;
        }
    }
    if (!oldest)
        return false;
    // Forgotten before the abort so its counts are freed at once, before destroyed fires.
    forget(oldest);
    oldest->abort();
    return true;
}

void Server::onNewConnection()
{
    while (QWebSocket *socket = m_server->nextPendingConnection()) {
        // Taken out, so m_unfinished keeps only flows still upgrading.
        QTcpSocket *tcp = m_unfinished.take({socket->peerAddress(), socket->peerPort()});
        // The flow was forgotten while the handshake ran: timed out by sweep, closed as oldest, or
        // over its byte cap.
        if (!tcp || !m_flows.contains(tcp)) {
            // Given up while its upgrade was under way.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Parented to the server so the socket is owned here and deleted with it.
        socket->setParent(this);
        // The socket itself refuses a larger frame or message and closes.
        socket->setMaxAllowedIncomingFrameSize(MaxMessageSize);
        socket->setMaxAllowedIncomingMessageSize(MaxMessageSize);
        // Machine numbers start at 1 and only grow; a flow's machine of 0 means not upgraded.
        const qint32 machine = m_nextMachine++;
        Flow &flow = m_flows[tcp];
        flow.machine = machine;
        Connection c;
        c.socket = socket;
        c.tcp = tcp;
        c.machine = machine;
        // The greeting is timed from the TCP accept, the upgrade within it.
        c.openedAt = flow.acceptedAt;
        c.lastHeard = c.refilledAt = m_clock.elapsed();
        // The message bucket starts full.
        c.tokens = m_limits.burst;
        c.peer = socket->peerAddress();
        // X-Real-IP is believed only with trustProxy and a loopback peer; a missing or unparsable
        // header gives a null address and the loopback address stays.
        if (m_limits.trustProxy && c.peer.isLoopback()) {
            const QHostAddress player(
                QString::fromLatin1(socket->request().rawHeader("X-Real-IP")).trimmed());
            if (!player.isNull())
                c.peer = player;
        }
        m_connections.insert(machine, c);
        connect(socket, &QWebSocket::binaryMessageReceived, this,
                [this, machine](const QByteArray &bytes) { onMessage(machine, bytes); });
        // Text frames are not part of the protocol: the connection closes as Malformed.
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, machine] { closeWith(machine, Error::Malformed); });
        // A pong refreshes lastHeard, so a quiet but live connection answering sweep's pings is
        // never timed out.
        connect(socket, &QWebSocket::pong, this, [this, machine] {
            if (auto it = m_connections.find(machine); it != m_connections.end())
                it->lastHeard = m_clock.elapsed();
        });
        connect(socket, &QWebSocket::disconnected, this, [this, machine] { onGone(machine); });
    }
}

void Server::send(qint32 machine, const Message &message)
{
    // Checked first so a message for a gone machine is not written at all.
    if (m_connections.contains(machine))
        sendBytes(machine, write(message));
}

void Server::sendBytes(qint32 machine, const QByteArray &bytes)
{
    const auto it = m_connections.constFind(machine);
    if (it != m_connections.cend())
        it->socket->sendBinaryMessage(bytes);
}

void Server::closeWith(qint32 machine, Error error)
{
    const auto it = m_connections.find(machine);
    if (it == m_connections.end())
        return;
    QWebSocket *socket = it->socket;
    // Sent before the close so the machine learns why.
    socket->sendBinaryMessage(write(Refused{error, true}));
    // The room plays on without it at once; the socket goes when it has closed.
    onGone(machine);
    socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
}

void Server::onGone(qint32 machine)
{
    auto it = m_connections.find(machine);
    if (it == m_connections.end())
        return;
    leaveRoom(*it);
    QWebSocket *socket = it->socket;
    forget(it->tcp);
    m_connections.erase(it);
    socket->disconnect(this);
    // The socket deletes itself once closed; one already unconnected will emit no disconnected, so
    // it goes now.
    connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}

void Server::leaveRoom(Connection &c)
{
    if (c.room.isEmpty())
        return;
    Room *room = m_rooms.value(c.room);
    // Cleared before the drop, so the connection never points at a room it has left; a closed room
    // leaves nothing to do.
    c.room.clear();
    if (!room)
        return;
    room->drop(c.machine);
    // A room nobody is in is closed, unless a match waits for its players to return.
    if (room->empty() && !room->playing())
        closeRoom(room);
}

void Server::closeRoom(Room *room)
{
    // Only the registered room is closed: abandoned and matchFinished may both call this, and the
    // second call returns here.
    if (m_rooms.value(room->code()) != room)
        return;
    m_rooms.remove(room->code());
    m_opened.remove(room);
    const QHostAddress from = m_openedFrom.take(room);
    // The opener's address count drops; its entry goes at zero.
    if (auto it = m_roomsFrom.find(from); it != m_roomsFrom.end() && --*it <= 0)
        m_roomsFrom.erase(it);
    // deleteLater, since this may run inside one of the room's own signals.
    room->deleteLater();
}

void Server::onMessage(qint32 machine, const QByteArray &bytes)
{
    auto it = m_connections.find(machine);
    if (it == m_connections.end())
        return;
    Connection &c = *it;
    const qint64 now = m_clock.elapsed();
    c.lastHeard = now;
    // With 90 a second and a burst of 120, a connection at 0.5 tokens that waits 20 ms reaches
    // 2.3, and this message leaves it 1.3.
    c.tokens =
        qMin<double>(m_limits.burst, c.tokens + (now - c.refilledAt) * m_limits.perSecond / 1000.0);
    c.refilledAt = now;
    // Every message costs a token before it is sized or parsed.
    if (c.tokens < 1)
        return closeWith(machine, Error::TooFast);
    c.tokens -= 1;
    if (bytes.size() > MaxMessageSize)
        return closeWith(machine, Error::TooLarge);
    const std::optional<Message> message = read(bytes);
    if (!message)
        return closeWith(machine, Error::Malformed);
    handle(c, *message);
}

void Server::handle(Connection &c, const Message &message)
{
    const qint32 machine = c.machine;
    // Before the greeting only a Hello of the same version with an acceptable name is taken;
    // anything else closes.
    if (!c.greeted) {
        const auto *hello = std::get_if<Hello>(&message);
        if (!hello)
            return closeWith(machine, Error::Malformed);
        if (hello->version != Version)
            return closeWith(machine, Error::Version);
        if (!acceptableText(hello->machine.trimmed(), MaxMachineLength))
            return closeWith(machine, Error::BadName);
        c.greeted = true;
        c.name = hello->machine.trimmed();
        return send(machine, Welcome{Version, machine, m_name, m_motd});
    }

    // After the greeting, a message only servers send, or a second Hello, closes the connection.
    if (!sentByClient(message) || std::holds_alternative<Hello>(message))
        return closeWith(machine, Error::Malformed);

    if (const auto *join = std::get_if<JoinRoom>(&message)) {
        // One room per connection; the MatchRunning refusal also covers already being in a room.
        if (!c.room.isEmpty())
            return send(machine, Refused{Error::MatchRunning, false});
        // Checked before the lookup, so a guessing address learns nothing about codes; codes are
        // upper-cased so lower-case typing matches.
        if (guessing(c.peer))
            return send(machine, Refused{Error::TooManyJoins, false});
        Room *room = m_rooms.value(join->code.toUpper());
        if (!room)
            return wrongCode(c, Error::NoRoom);
        if (!room->canEnter())
            return send(machine, Refused{Error::RoomCrowded, false});
        c.room = room->code();
        return room->enter(machine, c.name, join->spectator);
    }
    if (const auto *rejoin = std::get_if<Rejoin>(&message))
        return this->rejoin(c, *rejoin);
    if (const auto *create = std::get_if<CreateRoom>(&message))
        return createRoom(c, *create);
    if (const auto *find = std::get_if<FindGame>(&message))
        return findGame(c, *find);
    if (std::holds_alternative<ListRooms>(message))
        return listRooms(machine);
    if (std::holds_alternative<Leave>(message))
        return leaveRoom(c);

    // Every other message goes to the connection's room.
    Room *room = m_rooms.value(c.room);
    if (!room)
        return send(machine, Refused{Error::NoRoom, false});
    room->handle(machine, message);
}

void Server::rejoin(Connection &c, const Rejoin &rejoin)
{
    const qint32 machine = c.machine;
    if (guessing(c.peer))
        return send(machine, Refused{Error::TooManyJoins, false});
    Room *room = m_rooms.value(rejoin.code.toUpper());
    // A connection already in a room may rejoin only that room.
    if (!c.room.isEmpty() && (!room || room->code() != c.room))
        return send(machine, Refused{Error::MatchRunning, false});
    QList<qint32> replaced;
    // An unknown code and a bad token both count as wrong guesses.
    if (!room || !room->reclaim(machine, c.name, rejoin.tokens, &replaced))
        return wrongCode(c, room ? Error::BadToken : Error::NoRoom);
    c.room = room->code();
    // The room has let the old connections go: they leave nothing behind when closed.
    for (const qint32 old : std::as_const(replaced)) {
        if (auto it = m_connections.find(old); it != m_connections.end()) {
            // Cleared before closeWith, so the old connection's onGone does not drop seats the new
            // one has just reclaimed.
            it->room.clear();
            closeWith(old, Error::SeatTakenBack);
        }
    }
}

void Server::createRoom(Connection &c, const CreateRoom &create)
{
    const qint32 machine = c.machine;
    if (!c.room.isEmpty())
        return send(machine, Refused{Error::MatchRunning, false});
    // Invalid settings close the connection; a bad room name is only refused, and an empty name is
    // allowed.
    if (!create.settings.valid())
        return closeWith(machine, Error::Malformed);
    if (!create.name.isEmpty() && !acceptableText(create.name, MaxRoomNameLength))
        return send(machine, Refused{Error::BadName, false});
    if (m_rooms.size() >= m_limits.maxRooms)
        return send(machine, Refused{Error::TooManyRooms, false});
    // Keyed by c.peer, which behind a trusted proxy is the X-Real-IP address.
    if ((m_limits.limitLoopback || !c.peer.isLoopback()) &&
        m_roomsFrom.value(c.peer) >= m_limits.roomsPerAddress)
        return send(machine, Refused{Error::RoomsPerAddress, false});
    Room *room = makeRoom(c, create.settings, create);
    c.room = room->code();
    room->enter(machine, c.name, false);
}

void Server::findGame(Connection &c, const FindGame &find)
{
    if (!c.room.isEmpty())
        return send(c.machine, Refused{Error::MatchRunning, false});
    // The oldest listed room still waiting with a free seat is joined; otherwise a new listed room
    // with the asked settings is made.
    for (Room *room : roomsInOrder()) {
        if (room->listed() && !room->playing() && room->occupied() < room->seatLimit() &&
            room->canEnter()) {
            c.room = room->code();
            return room->enter(c.machine, c.name, false);
        }
    }
    CreateRoom create;
    create.settings = find.settings;
    create.listed = true;
    // createRoom may refuse, and then the machine gets the refusal and no room.
    createRoom(c, create);
}

QList<Room *> Server::roomsInOrder() const
{
    QList<Room *> rooms = m_rooms.values();
    // Sorted by the opening counter, since m_rooms orders by code.
    std::sort(rooms.begin(), rooms.end(), [this](const Room *a, const Room *b) {
        return m_opened.value(a) < m_opened.value(b);
    });
    return rooms;
}

void Server::listRooms(qint32 machine)
{
    QList<RoomInfo> waiting, playing;
    for (const Room *room : roomsInOrder()) {
        if (room->listed())
            (room->playing() ? playing : waiting).append(room->info());
    }
    // Waiting rooms first, then playing ones.
    const QList<RoomInfo> rooms = waiting + playing;
    qint32 page = 0;
    // The page == 0 test sends one empty page for an empty list; with 10 a page, 25 rooms give
    // pages 0, 1 and 2, and `more` is true, true, false.
    for (qsizetype from = 0; from < rooms.size() || page == 0; from += RoomsPerPage, ++page) {
        const bool more = from + RoomsPerPage < rooms.size();
        send(machine, RoomList{page, more, rooms.mid(from, RoomsPerPage)});
    }
}

Room *Server::makeRoom(const Connection &creator, const MatchSettings &settings,
                       const CreateRoom &create)
{
    QString code = newCode();
    // Codes are redrawn until unused.
    while (m_rooms.contains(code))
        code = newCode();
    Room::Options options;
    options.listed = create.listed;
    options.name = create.name;
    options.seats = create.seats;
    auto *room = new Room(
        code, creator.machine, settings, options,
        [this](qint32 machine, const Message &m) { send(machine, m); }, this);
    room->setReturnWindow(m_limits.returnWindowMs);
    room->setBytesSender(
        [this](qint32 machine, const QByteArray &bytes) { sendBytes(machine, bytes); });
    // The code is captured by value, so the handler does not read the room.
    connect(room, &Room::desyncFound, this, [this, code](qint32 machine, int turn) {
        ++m_desyncs;
        emit desyncFound(code, machine, turn);
    });
    // Cut off once the room has done with the message at hand.
    connect(
        room, &Room::cutOff, this, [this](qint32 machine, Error why) { closeWith(machine, why); },
        Qt::QueuedConnection);
    connect(room, &Room::abandoned, this, [this, room] { closeRoom(room); });
    connect(room, &Room::matchFinished, this,
            [this, room, code](int number, const QByteArray &record) {
                // Named code-number.sav, so a room's second match writes ...-2.sav.
                writeRecord(QStringLiteral("%1-%2.sav").arg(code).arg(number), record);
                // Everyone left during the match: nothing to wait for any more.
                if (room->empty())
                    closeRoom(room);
            });
    m_rooms.insert(code, room);
    m_opened.insert(room, m_nextRoom++);
    m_openedFrom.insert(room, creator.peer);
    ++m_roomsFrom[creator.peer];
    return room;
}

void Server::writeRecord(const QString &name, const QByteArray &record)
{
    // Without a records directory nothing is written or listed.
    if (m_recordsDir.isEmpty())
        return;
    const QString path = QDir(m_recordsDir).filePath(name);
    // shutdown() waits for the writer, so the server outlives every write.
    m_writer.start([this, path, record] {
        const QString error = SafeWrite::replaceFile(path, record);
        if (!error.isEmpty())
            qWarning("record %s not written: %s", qPrintable(path), qPrintable(error));
        else
            QMetaObject::invokeMethod(
                this, [this, path] { m_finishedRecords.append(path); }, Qt::QueuedConnection);
    });
}

QString Server::newCode() const
{
    QString code;
    for (int i = 0; i < RoomCodeLength; ++i)
        code += QLatin1Char(CodeAlphabet[QRandomGenerator::system()->bounded(32)]);
    return code;
}

void Server::wrongCode(Connection &c, Error why)
{
    // The connection that guesses is cut off; its address, which others behind the same
    // router may share, is counted too, to a higher figure, and refused codes meanwhile.
    const qint64 now = m_clock.elapsed();
    Guesses &g = m_guesses[c.peer];
    // The window restarts when expired, so a count runs from the first wrong code of its window
    // and is not sliding.
    if (now - g.since > GuessWindowMs)
        g = Guesses{0, now};
    ++g.wrong;
    // The connection's own count is never reset: with the default 20, its 21st wrong code closes
    // it.
    if (++c.wrongCodes > m_limits.wrongCodes)
        return closeWith(c.machine, Error::TooManyJoins);
    send(c.machine, Refused{why, false});
}

bool Server::guessing(const QHostAddress &from) const
{
    const auto it = m_guesses.constFind(from);
    // With the defaults, 100 wrong codes from one address within 60 s refuse its joins until that
    // window ends.
    return it != m_guesses.cend() && m_clock.elapsed() - it->since <= GuessWindowMs &&
           it->wrong >= m_limits.addressWrongCodes;
}

void Server::sweep()
{
    const qint64 now = m_clock.elapsed();
    // Connections that have not finished their upgrade in time, whatever they sent.
    QList<QTcpSocket *> unfinished;
    // Collected first, since forget erases from m_unfinished.
    for (QTcpSocket *socket : std::as_const(m_unfinished)) {
        if (now - m_flows.value(socket).acceptedAt > m_limits.greetingMs)
            unfinished.append(socket);
    }
    for (QTcpSocket *socket : std::as_const(unfinished)) {
        forget(socket);
        socket->abort();
    }
    QList<qint32> late;
    QList<qint32> silent;
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        // Ungreeted past greetingMs from the TCP accept, or silent past idleMs, is closed; quiet
        // past a third of idleMs is pinged at each sweep, by default every second after 20 s.
        if (!it->greeted && now - it->openedAt > m_limits.greetingMs)
            late.append(it.key());
        else if (now - it->lastHeard > m_limits.idleMs)
            silent.append(it.key());
        else if (now - it->lastHeard > m_limits.idleMs / 3)
            it->socket->ping();
    }
    // Closed after the loop because closeWith erases from m_connections.
    for (qint32 machine : std::as_const(late))
        closeWith(machine, Error::Timeout);
    for (qint32 machine : std::as_const(silent))
        closeWith(machine, Error::Timeout);
    // Old counts of wrong codes are forgotten.
    for (auto it = m_guesses.begin(); it != m_guesses.end();) {
        if (now - it->since > GuessWindowMs)
            it = m_guesses.erase(it);
        else
            ++it;
    }
}
