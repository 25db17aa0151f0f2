#include "desktop/app/NetGameFlow.h"

#include "desktop/app/SeatTicket.h"

#include "core/files/SettingsForm.h"
#include "core/files/Terminal.h"
#include "core/model/MatchState.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/PlayerFiles.h"
#include "desktop/play/frmMain.h"
#include "desktop/setup/frmNet.h"
#include "desktop/setup/NetChoices.h"
#include "net/Client.h"

#include <QFile>
#include <QNetworkInterface>
#include <QUrl>

#include <array>

NetGameFlow::NetGameFlow(Platform &platform, MatchState &state, const SettingsForm &form,
                         Routes &routes)
    : m_platform(platform), m_state(state), m_form(form), m_routes(routes)
{
}

NetGameFlow::~NetGameFlow()
{
    if (m_net)
        closeDown();
}

void NetGameFlow::closeDown()
{
    // The program ends: its players leave the room.
    forgetTicket();
    delete m_net;
    m_net = nullptr;
    if (m_server)
        m_server->shutdown();
}

frmNet *NetGameFlow::makeWindow()
{
    if (m_net)
        return m_net;
    m_client = new Client(this);
    m_net = new frmNet(m_platform, *m_client);
    connect(m_net, &frmNet::createRequested, this, &NetGameFlow::hostGame);
    connect(m_net, &frmNet::joinRequested, this, &NetGameFlow::joinGame);
    connect(m_net, &frmNet::serverRequested, this, &NetGameFlow::onServer);
    connect(m_net, &frmNet::browseEnded, this, [this] {
        // Only a connection that browses goes; one in a room or a game of ours stays.
        if (!m_server && m_client->status() != Client::Status::InRoom)
            leave();
    });
    connect(m_net, &frmNet::leaveRequested, this, [this] {
        leave();
        m_net->showStart();
    });
    connect(m_net, &frmNet::backRequested, this, [this] {
        leave();
        m_routes.backToMainMenu(m_net);
    });
    connect(m_net, &frmNet::quitRequested, this, [this] { m_routes.quit(); });
    connect(m_client, &Client::connected, this, [this] {
        if (auto next = std::exchange(m_onConnected, nullptr))
            next();
    });
    connect(m_client, &Client::roomChanged, this, [this] {
        if (m_net->isVisible() && !m_net->inRoom())
            m_net->showRoom();
    });
    connect(m_client, &Client::matchStarted, this, &NetGameFlow::startMatch);
    connect(m_client, &Client::regrouped, this, &NetGameFlow::regroup);
    connect(m_client, &Client::matchEnded, this, [this] {
        forgetTicket();
        if (m_returnClock.isValid())
            m_returnMs = std::exchange(m_returnClock, {}).elapsed();
    });
    connect(m_client, &Client::turnStarted, this, [this] {
        // Back from a ticket: the moves so far are played, the turn awaits its move.
        if (m_returnClock.isValid())
            m_returnMs = std::exchange(m_returnClock, {}).elapsed();
    });
    connect(m_client, &Client::seatGranted, this, [this] { m_ticketReturn = false; });
    connect(m_client, &Client::errorOccurred, this, [this] {
        if (m_ticketReturn)
            returnFailed();
    });
    connect(m_client, &Client::disconnected, this, [this] {
        if (m_ticketReturn)
            returnFailed();
    });
    return m_net;
}

void NetGameFlow::showStart(QWidget *from)
{
    makeWindow()->showStart();
    m_net->showFrom(from);
}

void NetGameFlow::hostGame(const QString &name, quint16 port)
{
    leave();
    // Only this machine can reach a game found on the loopback; the whole network a game
    // announced to it.
    const bool local = m_net->lanAddress().isLoopback();
    m_server = new Server(this);
    if (!m_server->listen(QHostAddress(local ? QHostAddress::LocalHost : QHostAddress::AnyIPv4),
                          port)) {
        m_platform.message(tr("Не удалось открыть игру на порту %1.").arg(port) + NL2 +
                               m_server->errorString(),
                           UserDialogs::Icon::Exclamation);
        delete m_server;
        return;
    }
    QString shown = QStringLiteral("127.0.0.1");
    if (!local)
        for (const QHostAddress &a : QNetworkInterface::allAddresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
                shown = a.toString();
                break;
            }
    m_net->setHosting(shown, m_server->port());

    m_onConnected = [this, settings = settings()] { m_client->createRoom(settings); };
    m_client->setMachineName(name);
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_server->port());
    m_client->connectTo(url);
}

void NetGameFlow::joinGame(const QString &name, const QString &host, quint16 port,
                           const QString &code, bool watch)
{
    leave();
    // The address as typed becomes the host of the address and nothing else.
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(host, QUrl::StrictMode);
    url.setPort(port);
    if (!NetChoices::validAddress(host) || !url.isValid() || url.host().isEmpty()) {
        m_platform.message(tr("Неверный адрес: ") + host, UserDialogs::Icon::Information);
        return;
    }
    m_net->setHosting(QString(), 0);
    m_onConnected = [this, code, watch] { m_client->joinRoom(code, watch); };
    m_lobbyName = name;
    m_client->setMachineName(name);
    m_client->connectTo(url);
}

Protocol::MatchSettings NetGameFlow::settings() const
{
    Protocol::MatchSettings settings;
    settings.maxX = m_state.MaxX;
    settings.maxY = m_state.MaxY;
    settings.border = m_state.BorderOn;
    settings.posts = m_state.PipaOn;
    settings.friction = m_form.friction;
    settings.delay = m_state.Gk;
    return settings;
}

void NetGameFlow::onServer(const QString &name, const NetChoices::ServerEntry &server,
                           const frmNet::ServerAction &action)
{
    using Kind = frmNet::ServerAction::Kind;
    // The address of the list becomes the host of the address and nothing else.
    const QUrl url = server.url();
    if (url.isEmpty()) {
        m_platform.message(tr("Неверный адрес: ") + server.address, UserDialogs::Icon::Information);
        return;
    }
    std::function<void()> next;
    switch (action.kind) {
    case Kind::Browse:
        break; // the window lists the rooms once greeted
    case Kind::Join:
    case Kind::Watch:
        next = [this, code = action.code, watch = action.kind == Kind::Watch] {
            m_client->joinRoom(code, watch);
        };
        break;
    case Kind::Find:
        next = [this, settings = settings()] { m_client->findGame(settings); };
        break;
    case Kind::Create:
        next = [this, settings = settings(), action] {
            m_client->createRoom(settings, action.listed, action.roomName, action.seats);
        };
        break;
    }
    // Greeted by this server under this name already, or being: on the same connection.
    const bool here = !m_server && m_client->url() == url && m_lobbyName == name;
    if (here && m_client->status() == Client::Status::Lobby) {
        if (next)
            next();
        return;
    }
    if (here && m_client->status() == Client::Status::Connecting) {
        if (next)
            m_onConnected = std::move(next);
        return;
    }
    leave();
    m_net->setHosting(QString(), 0);
    m_lobbyName = name;
    m_onConnected = std::move(next);
    m_client->setMachineName(name);
    m_client->connectTo(url);
}

void NetGameFlow::leave()
{
    forgetTicket();
    m_ticketReturn = false;
    m_returnClock.invalidate();
    m_onConnected = nullptr;
    if (m_client)
        m_client->disconnectFromServer();
    if (m_server) {
        m_server->shutdown();
        m_server->deleteLater();
    }
    m_inMatch = false;
    if (m_beforeNet) {
        m_state = *m_beforeNet;
        m_beforeNet.reset();
    }
}

void NetGameFlow::startMatch(const Protocol::MatchBegun &begun)
{
    // The match is set up on a state of its own: the window of the match before (still
    // open, perhaps under a box of its own) and the results keep theirs.
    if (!m_beforeNet)
        m_beforeNet = std::make_unique<MatchState>(m_state);
    MatchState setup = m_state;
    Protocol::prepareMatch(setup, begun.settings, begun.seats, begun.order);
    setup.SoundOn = m_state.SoundOn;
    m_inMatch = true;
    m_regrouping = false;
    frmMain *match = m_routes.showMatch(
        std::make_shared<Match>(setup, MatchKind::Quick, MatchTeams{}, m_platform));
    m_match = match;
    match->setNetwork(m_client);
    m_players.clear();
    for (const Protocol::Seat &seat : begun.seats)
        m_players << int(seat.player);
    m_recorded = false;
    // A machine with a person seated keeps the match's record, beside the quick game's.
    bool person = false;
    for (int seat = 1; seat <= begun.seats.size(); ++seat)
        person = person || (m_client->isLocalSeat(seat) &&
                            begun.seats.at(seat - 1).player == SeatPlayer::Person);
    if (person) {
        FishNames names;
        for (int i = 0; i < begun.seats.size() && i < 8; ++i)
            names[i] = begun.seats.at(i).name;
        m_recorded =
            match->match().openRecord(m_platform.folders().userFile(PlayerFiles::NetReplay), names);
    }
    keepTicket();
    m_net->hide();
    m_routes.hideResults();
    match->showMaximized();
    match->Init();
}

bool NetGameFlow::matchClosed(const frmMain *match, bool toResults)
{
    m_inMatch = match && match->networked();
    const bool regrouping = std::exchange(m_regrouping, false);
    if (m_inMatch && match->finished() && toResults && regrouping) {
        // A rematch was asked for meanwhile: the room, not the results.
        backToRoom(nullptr);
        return true;
    }
    if (!m_inMatch || (match->finished() && toResults))
        return false;
    // A network match broken off here: this machine leaves the room.
    leave();
    m_net->showStart();
    m_net->showFrom(nullptr);
    return true;
}

void NetGameFlow::backToRoom(QWidget *from)
{
    if (from)
        from->hide();
    m_routes.hideResults();
    if (m_client && m_client->status() == Client::Status::InRoom) {
        m_net->showRoom();
    } else {
        leave();
        m_net->showStart();
    }
    m_net->showFrom(from);
}

void NetGameFlow::askRematch(QWidget *from)
{
    backToRoom(from);
    if (m_client && m_client->status() == Client::Status::InRoom)
        m_client->askRematch();
}

void NetGameFlow::regroup()
{
    if (!m_client || m_client->status() != Client::Status::InRoom)
        return;
    if (m_match && m_match->isVisible() && m_match->networked()) {
        // Still at the match's end here (its last words, or its last motion): the window
        // closes toward the room once the match has ended here too.
        m_regrouping = true;
        if (m_match->finished())
            m_match->close();
        return;
    }
    if (QWidget *results = m_routes.resultsWindow(); results && results->isVisible())
        backToRoom(results);
}

QString NetGameFlow::ticketPath() const
{
    return m_platform.folders().userFile(SeatTicket::FileName);
}

void NetGameFlow::keepTicket()
{
    // A room of this program's own server goes with it: nothing would be left to come
    // back to. Only a person of this machine has a seat to come back to.
    bool person = false;
    const QList<Protocol::Seat> &seats = m_client->room().seats;
    for (int seat = 1; seat <= seats.size(); ++seat)
        person = person ||
                 (m_client->isLocalSeat(seat) && seats.at(seat - 1).player == SeatPlayer::Person);
    if (m_server || !person) {
        forgetTicket();
        return;
    }
    const Protocol::RoomState &room = m_client->room();
    SeatTicket ticket;
    ticket.code = room.code;
    ticket.url = m_client->url();
    ticket.machine = room.machineNames.value(room.machines.indexOf(m_client->machine()));
    ticket.tokens = m_client->tokens().values();
    // A match is never held up for it: without the ticket only a crash costs the seat.
    if (!ticket.valid()) {
        forgetTicket();
        return;
    }
    if (const QString why = ticket.save(ticketPath()); !why.isEmpty())
        qWarning("%s: %s", qPrintable(SeatTicket::FileName), qPrintable(why));
}

void NetGameFlow::forgetTicket()
{
    if (QFile::exists(ticketPath()))
        QFile::remove(ticketPath());
}

bool NetGameFlow::offerReturn(QWidget *from)
{
    const QString path = ticketPath();
    if (!QFile::exists(path) || (m_client && m_client->status() != Client::Status::Offline))
        return false;
    const std::optional<SeatTicket> ticket = SeatTicket::load(path);
    if (!ticket) {
        forgetTicket();
        return false;
    }
    if (m_platform.message(tr("Сетевая игра, в которой вы играли, прервалась.") + NL2 +
                               tr("Вернуться в игру?"),
                           UserDialogs::Icon::Information,
                           UserDialogs::Buttons::YesNo) != UserDialogs::Answer::Yes) {
        forgetTicket();
        return false;
    }
    m_returnClock.start();
    makeWindow()->showStart();
    if (from)
        from->hide();
    m_net->showFrom(from);
    m_ticketReturn = true;
    m_onConnected = [this, code = ticket->code, tokens = ticket->tokens] {
        m_client->rejoinRoom(code, tokens);
    };
    m_client->setMachineName(ticket->machine);
    m_client->connectTo(ticket->url);
    return true;
}

void NetGameFlow::returnFailed()
{
    // The network window has told the player why; the seats are gone for good.
    m_ticketReturn = false;
    m_returnClock.invalidate();
    forgetTicket();
}
