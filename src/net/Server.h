#pragma once

#include "net/Protocol.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QSslConfiguration>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

class QWebSocket;
class QWebSocketServer;
class QTcpServer;
class Room;

// The rooms of network games and the connections to them. It treats every byte as
// hostile: a message over the size cap, one it cannot read, a connection over the rate
// cap, one that does not greet in time or falls silent, closes that connection alone;
// names and chat are checked as the game checks names; room codes are long and wrong
// codes from one address are counted and cut off. The game starts one inside itself to
// host a game; plotvex-server runs one on its own.
class Server : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        int maxRooms = 200;
        int greetingMs = 5'000; // from the connection to the greeting
        int idleMs = 60'000;    // without a message or an answer to a ping
        int returnWindowMs = 60'000;
        // The rate cap: a bucket of `burst` messages refilled `perSecond` a second. Aim
        // updates come at most 30 a second (an aim and a batch of actions each time).
        int perSecond = 90;
        int burst = 120;
        // Wrong room codes (or tokens) a connection may send before it is cut off, and
        // that one address may send within a minute before its codes are refused.
        int wrongCodes = 20;
        int addressWrongCodes = 100;
        int maxConnections = 4'000;
        // Rooms opened from one address at once. The machine's own addresses (the load
        // tool, a game's own server, a proxy in front) are not counted unless asked.
        int roomsPerAddress = 10;
        bool limitLoopback = false;
        // Connections from one address at once: far more than a family's machines behind
        // one home router. Not counted for the machine's own addresses unless asked.
        int connectionsPerAddress = 32;
        // Behind a reverse proxy on this machine every connection comes from the machine
        // itself: the player's address is then the one the proxy puts in X-Real-IP.
        bool trustProxy = false;
        // Bytes a connection may send: a bucket of `byteBurst` refilled `bytesPerSecond`
        // a second, whatever the bytes are (messages, pings, anything).
        int bytesPerSecond = 64 * 1024;
        int byteBurst = 256 * 1024;
    };

    explicit Server(QObject *parent = nullptr);
    ~Server() override;

    void setLimits(const Limits &limits) { m_limits = limits; }
    // Speak wss:// with this certificate and key; before listen.
    void setTls(const QSslConfiguration &tls);
    void setRecordsDir(const QString &dir) { m_recordsDir = dir; }
    // What the server tells whoever connects: its name and a word of welcome.
    void setGreeting(const QString &name, const QString &motd);

    bool listen(const QHostAddress &address, quint16 port);
    QString errorString() const;
    quint16 port() const;
    QHostAddress address() const;
    // ws://HOST:PORT or wss://HOST:PORT of the listening server.
    QUrl url() const;

    // Tells every room the server closes, closes every connection and stops listening.
    void shutdown();

    int connectionCount() const { return int(m_connections.size()); }
    int desyncs() const { return m_desyncs; }
    // Records written by every room so far (each written away from the connections, so
    // it is listed a moment after its match ended).
    QStringList records() const;
    // The room with this code, for the tests; null when there is none.
    Room *room(const QString &code) const { return m_rooms.value(code); }

signals:
    void desyncFound(const QString &code, qint32 machine, int turn);

private:
    struct Connection
    {
        QWebSocket *socket = nullptr;
        qint32 machine = 0;
        QString name;
        bool greeted = false;
        QString room; // the code of its room, or empty
        qint64 openedAt = 0;
        qint64 lastHeard = 0;
        double tokens = 0; // the rate bucket
        qint64 refilledAt = 0;
        QHostAddress peer;
        int wrongCodes = 0;
        QTcpSocket *tcp = nullptr; // under the web socket
    };
    // A TCP connection from its accept on: the upgrade and the greeting are timed from
    // then, its bytes counted, its address's connections counted.
    struct Flow
    {
        qint64 acceptedAt = 0;
        QHostAddress peer;
        bool counted = false; // in m_fromAddress
        qint32 machine = 0;   // once upgraded
        double bytes = 0;     // the byte bucket
        qint64 refilledAt = 0;
    };
    struct Guesses
    {
        int wrong = 0;
        qint64 since = 0;
    };

    void onNewConnection();
    void accept(QTcpSocket *socket);
    // The connection's bytes so far, against its bucket: false once over.
    void countBytes(QTcpSocket *socket);
    // Closes the oldest connection that has not yet greeted; false when there is none.
    bool closeOldestUnfinished();
    // The TCP connection is gone or given up: no longer counted.
    void forget(QTcpSocket *socket);
    void onMessage(qint32 machine, const QByteArray &bytes);
    void onGone(qint32 machine);
    void handle(Connection &c, const Protocol::Message &message);
    void send(qint32 machine, const Protocol::Message &message);
    void sendBytes(qint32 machine, const QByteArray &bytes);
    void closeWith(qint32 machine, Protocol::Error error);
    void sweep();
    QString newCode() const;
    Room *makeRoom(const Connection &creator, const Protocol::MatchSettings &settings,
                   const Protocol::CreateRoom &options);
    void closeRoom(Room *room);
    // Creates a room for the connection (or refuses it) and enters it.
    void createRoom(Connection &c, const Protocol::CreateRoom &create);
    void findGame(Connection &c, const Protocol::FindGame &find);
    void rejoin(Connection &c, const Protocol::Rejoin &rejoin);
    void listRooms(qint32 machine);
    // The rooms in the order they were opened.
    QList<Room *> roomsInOrder() const;
    // A wrong code or token: refused, or the connection cut off when it guesses on.
    void wrongCode(Connection &c, Protocol::Error why);
    // The address has guessed too often of late: its codes are refused unread.
    bool guessing(const QHostAddress &from) const;
    void leaveRoom(Connection &c);
    void writeRecord(const QString &name, const QByteArray &record);

    QTcpServer *m_listener = nullptr; // plain or TLS
    QWebSocketServer *m_server = nullptr;
    QSslConfiguration m_tls;
    bool m_secure = false;
    Limits m_limits;
    QString m_recordsDir;
    QHash<qint32, Connection> m_connections;
    QHash<QTcpSocket *, Flow> m_flows;
    // Accepted, not yet greeted, by (address, port): the web socket finds its flow here.
    QHash<QPair<QHostAddress, quint16>, QTcpSocket *> m_unfinished;
    QHash<QHostAddress, int> m_fromAddress;
    QMap<QString, Room *> m_rooms;
    // Each room's place in the order of opening, and the address that opened it.
    QHash<const Room *, quint64> m_opened;
    QHash<const Room *, QHostAddress> m_openedFrom;
    QHash<QHostAddress, int> m_roomsFrom;
    quint64 m_nextRoom = 0;
    QString m_name;
    QString m_motd;
    QHash<QHostAddress, Guesses> m_guesses;
    QStringList m_finishedRecords;
    // Records are written here, away from the connections: a sync to disk may take
    // long.
    QThreadPool m_writer;
    qint32 m_nextMachine = 1;
    int m_desyncs = 0;
    QTimer m_sweep;
    QElapsedTimer m_clock;
};
