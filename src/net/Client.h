#pragma once

#include "net/Protocol.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QUrl>

class QWebSocket;

// A game's side of a network room. One client is one connection, one machine: it may
// seat several people of this machine (and computer players that the room's host
// plays), or only watch. The client does not play the match: the window (or a headless
// NetMatch) plays every move it hears of through its own MatchSession, and reports the
// state after each motion with reportState().
//
// Order of use: connectTo(url); once connected(), createRoom() or joinRoom(), or
// rejoinRoom() with a token kept from before; roomChanged() then tells the seats and
// the settings. addSeat() for each player of this machine, setReady(true); the creator
// calls startMatch() once every machine is ready. Then matchStarted(), and for each
// turn turnStarted(), aims (aimReceived) and moveReceived(); the mover's machine sends
// its move with sendMove(). A match ends with matchEnded(); the room stays for a
// rematch.
//
// Every text it gives (errorOccurred, disconnected) is in the game's language, Russian
// by source.
class Client : public QObject
{
    Q_OBJECT
public:
    enum class Status
    {
        Offline,    // not connected
        Connecting, // the connection or the greeting is under way
        Lobby,      // greeted, in no room
        InRoom      // in a room: before a match, playing or watching
    };
    Q_ENUM(Status)

    // Aim updates go out at most this often; in between only the latest is kept.
    static constexpr int AimIntervalMs = 34; // under 30 a second
    // A server that has not greeted us this long after connectTo is given up, ms, unless
    // set otherwise.
    static constexpr int ConnectTimeoutMs = 10'000;

    explicit Client(QObject *parent = nullptr);
    ~Client() override;

    // How long connectTo waits for the server's greeting, ms.
    void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }

    // The name this machine shows the others; set before connectTo.
    void setMachineName(const QString &name) { m_machineName = name; }

    Status status() const { return m_status; }
    // The server last connected to, and what it says of itself once greeted.
    const QUrl &url() const { return m_url; }
    const QString &serverName() const { return m_serverName; }
    const QString &motd() const { return m_motd; }
    // This connection's number in the room, as Seat::machine names it.
    qint32 machine() const { return m_machine; }
    bool isCreator() const { return m_status == Status::InRoom && m_room.creator == m_machine; }
    bool isSpectator() const { return m_spectator; }
    // The room as last heard of.
    const Protocol::RoomState &room() const { return m_room; }
    // The seats (1..8, the fish numbers) this machine holds, with their tokens: keep
    // them to come back after a dropped connection.
    QHash<int, QByteArray> tokens() const { return m_tokens; }
    bool isLocalSeat(int seat) const { return m_tokens.contains(seat); }
    // The connection was lost (not closed by us) while this machine held seats in a room:
    // returnToRoom() may take them back.
    bool canReturn() const
    {
        return m_status == Status::Offline && !m_tokens.isEmpty() && !m_room.code.isEmpty();
    }
    // The moves so far of a match joined late are arriving: the room sends them between
    // the match's beginning and the turn that awaits the next move. At a fresh start no
    // moves come in between.
    bool catchingUp() const { return m_catchingUp; }

public slots:
    // Opens the connection (ws:// or wss://) and greets the server.
    void connectTo(const QUrl &url);
    void disconnectFromServer();

    // A new room with the creator's settings; this machine becomes its creator. A listed
    // room is in the server's room list, with its code; an unlisted one is found by its
    // code alone.
    void createRoom(const Protocol::MatchSettings &settings, bool listed = false,
                    const QString &name = QString(), int seats = Protocol::MaxSeats);
    // The server's public rooms; roomsListed() brings them.
    void listRooms();
    // Into the oldest public room waiting with a free seat, or a new public room with
    // these settings; roomChanged() then tells which.
    void findGame(const Protocol::MatchSettings &settings);
    // Into the room with this code, to play (add seats) or only to watch.
    void joinRoom(const QString &code, bool spectator = false);
    // Back into a room with the token of a seat held before; the match, if one runs, is
    // caught up through matchStarted and the moves so far.
    void rejoinRoom(const QString &code, const QList<QByteArray> &tokens);
    // After a connection lost while seated: a new connection to the same server, and
    // every seat this machine held taken back with its token.
    void returnToRoom();

    // Before a match: a seat for a player of this machine, a person or a computer player
    // at a strength (played by the room's host).
    void addSeat(const QString &name, SeatPlayer player = SeatPlayer::Person);
    void removeSeat(int seat);
    void setReady(bool ready);
    void sendChat(const QString &text);
    // The creator only.
    void changeSettings(const Protocol::MatchSettings &settings);
    void startMatch();
    void handToComputer(int seat, SeatPlayer player);
    // After a match: every machine of the room back to the room page, this one ready.
    void askRematch();

    // The aim of a local seat as it stands; sent at most every AimIntervalMs.
    void sendAim(int seat, const Protocol::AimState &aim);
    // The move of a local seat for the turn announced by turnStarted.
    void sendMove(int seat, const KeyPlan &plan);
    // After the motion of move `turn` has ended and the next turn has begun (or the
    // match ended): the hash of the state, for the server to compare with its own.
    void reportState(int turn, const MatchState &state);

signals:
    void statusChanged(Client::Status status);
    // Greeted by a server of our version.
    void connected();
    // The seats, the ready marks, the settings, who is here.
    void roomChanged(const Protocol::RoomState &room);
    // A seat for this machine, with its token.
    void seatGranted(int seat, const QByteArray &token);
    void chatReceived(const QString &from, const QString &text);
    // The public rooms of the server, all pages of one answer together.
    void roomsListed(const QList<Protocol::RoomInfo> &rooms);
    // After a match, a machine of the room (perhaps this one) asked for a rematch: every
    // machine goes back to the room page.
    void regrouped(qint32 machine);
    // A match begins (or is caught up after joining): build the start from these with
    // Protocol::prepareMatch. The moves so far follow as moveReceived.
    void matchStarted(const Protocol::MatchBegun &match);
    // The moves so far have all come (after moveReceived for each): the match as the
    // room has it stands at move `turns`. Only after a late join or a return.
    void caughtUp(int turns);
    // The move with this number is awaited from `seat`; local when isLocalSeat(seat).
    void turnStarted(int turn, int seat);
    void aimReceived(int seat, const Protocol::AimState &aim);
    // Move `turn` of `seat`: apply plan.move(state) through the local MatchSession.
    void moveReceived(int turn, int seat, const KeyPlan &plan);
    // The server's state after move `resync.turn`: load it with Protocol::fromResync
    // and go on from it; moves up to that turn are already in it, later ones follow.
    void resyncReceived(const Protocol::Resync &resync);
    // A dropped player is awaited; secondsLeft 0 when it came back.
    void waitingForPlayer(int seat, int secondsLeft);
    void matchEnded(const Protocol::MatchOver &over);
    // A refusal by the server: the code and its text.
    void errorOccurred(Protocol::Error error, const QString &text);
    // The connection is gone; `reason` is empty when we closed it ourselves.
    void disconnected(const QString &reason);

private:
    void send(const Protocol::Message &message);
    void onBinary(const QByteArray &bytes);
    void handle(const Protocol::Message &message);
    void flushAim();
    void scheduleAim();
    void setStatus(Status status);
    // The connection has closed, or was given up: the socket goes, the game is told.
    void socketGone();

    QWebSocket *m_socket = nullptr;
    Status m_status = Status::Offline;
    QString m_machineName;
    QString m_serverName;
    QString m_motd;
    QList<Protocol::RoomInfo> m_listing; // pages of a room list so far
    qint32 m_machine = 0;
    qint32 m_nextTurn = 1; // the move awaited, from the last Turn
    bool m_spectator = false;
    QUrl m_url;               // the server last connected to
    bool m_returning = false; // the seats are taken back once greeted
    bool m_catchingUp = false;
    int m_caughtUpMoves = 0; // moves received while catching up
    Protocol::RoomState m_room;
    QHash<int, QByteArray> m_tokens;
    // Aim throttling: the latest aim not yet sent, and when the last one went.
    QTimer m_aimTimer;
    QTimer m_connectTimer; // the greeting awaited
    int m_connectTimeoutMs = ConnectTimeoutMs;
    std::optional<Protocol::Aim> m_pendingAim;
    QElapsedTimer m_sinceAim;
    QString m_closeReason;
};
