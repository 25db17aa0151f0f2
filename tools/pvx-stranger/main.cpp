// pvx-stranger: a stranger who does not speak the game's protocol, against a running
// plotvex-server on this machine.
//
//   pvx-stranger --server ws://HOST:PORT [--seconds S] [--connections N] [--open N]
//                [--rate N]
//
// For S seconds (60 unless told) it opens N connections a second (20), one of each kind
// below in turn, at most --open at once (500) and --connections in all (5000):
//   idle      connects and sends nothing
//   half      half of a WebSocket upgrade request, then nothing
//   noblank   the whole request but its blank line, then nothing
//   slow      the request one byte every half second
//   plain     a whole plain HTTP request that asks for no upgrade, then nothing
//   garbage   4 KB of random bytes in place of a request, then nothing
//   ungreeted a finished upgrade that never sends its greeting
//   giant     an upgrade, then a frame header announcing 1 GiB and its bytes on and on
//   raw       an upgrade, then random bytes on and on
//   flood     an upgrade and a greeting, then room-list requests as fast as it can
//   pings     an upgrade and a greeting, then ping frames as fast as it can
// (the first six never finish an upgrade: they are the half-open ones). It reads
// whatever the server sends and at the end closes whatever is still open, then prints
// one figure a line:
//   opened N            connections the server took
//   failed N            connections that could not be opened
//   upgraded N          upgrades the server answered
//   closed_by_server N  connections the server closed
//   open_at_end N       connections still open at the end, closed by the stranger
//   open_after_10s N    connections still open 10 s after they last sent anything
//   halfopen_max_ms X   the longest a half-open connection stayed open
//   KIND_max_ms X       the longest a connection of each kind stayed open
//   sent_bytes N, received_bytes N
// (a connection still open at the end counts with its age so far). It exits 0 once it
// has run its time, 1 when the server took no connection at all.
//
// Only a server on this machine (127.0.0.1, ::1, localhost) is attacked: the tool
// refuses any other address.

#include "common/Loopback.h"
#include "net/EpollDispatcher.h"
#include "net/Protocol.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr char UsageText[] = "usage: pvx-stranger --server ws://HOST:PORT [--seconds S] "
                             "[--connections N] [--open N] [--rate N]\n";

int usage(const char *why)
{
    std::fprintf(stderr, "pvx-stranger: %s\n%s", why, UsageText);
    return 2;
}

enum class Kind
{
    Idle,
    Half,
    NoBlank,
    Slow,
    Plain,
    Garbage,
    Ungreeted,
    Giant,
    Raw,
    Flood,
    Pings,
};
constexpr int KindCount = int(Kind::Pings) + 1;
constexpr std::array<const char *, KindCount> KindNames = {"idle",  "half",    "noblank",   "slow",
                                                           "plain", "garbage", "ungreeted", "giant",
                                                           "raw",   "flood",   "pings"};

// Never finishes its upgrade.
bool halfOpen(Kind kind)
{
    return kind <= Kind::Garbage;
}

// Sends on and on once upgraded.
bool streams(Kind kind)
{
    return kind >= Kind::Giant;
}

// A connection left this long after its last byte counts as left open.
constexpr qint64 LeftOpenMs = 10'000;
// The streaming kinds write this often, and the slow one a byte this often.
constexpr int TickMs = 10;
constexpr int SlowByteMs = 500;
// No more than this waits unsent in a connection: a server that no longer reads does not
// make the stranger grow.
constexpr qint64 MaxUnsent = 64 * 1024;
// A TCP connection not made by then is given up.
constexpr int ConnectPatienceMs = 5'000;

struct Options
{
    QUrl server;
    int seconds = 60;
    int connections = 5'000;
    int open = 500;
    int rate = 20;
};

// One frame from a client: masked, as RFC 6455 asks of every client frame.
QByteArray frame(quint8 opcode, const QByteArray &payload)
{
    QByteArray out;
    out.append(char(0x80 | opcode));
    const qsizetype n = payload.size();
    if (n < 126) {
        out.append(char(0x80 | n));
    } else if (n < 65536) {
        out.append(char(0x80 | 126));
        out.append(char(n >> 8));
        out.append(char(n & 0xff));
    } else {
        out.append(char(0x80 | 127));
        for (int shift = 56; shift >= 0; shift -= 8)
            out.append(char((quint64(n) >> shift) & 0xff));
    }
    const quint32 mask = QRandomGenerator::global()->generate();
    const char key[4] = {char(mask >> 24), char(mask >> 16), char(mask >> 8), char(mask)};
    out.append(key, 4);
    for (qsizetype i = 0; i < n; ++i)
        out.append(char(payload.at(i) ^ key[i % 4]));
    return out;
}

QByteArray randomBytes(qsizetype n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), n / 4);
    return bytes;
}

class Stranger : public QObject
{
public:
    explicit Stranger(const Options &options) : m_options(options)
    {
        const QByteArray host = m_options.server.host().toLatin1();
        const QByteArray key = randomBytes(16).toBase64();
        m_upgrade = "GET / HTTP/1.1\r\nHost: " + host + ':' +
                    QByteArray::number(m_options.server.port()) +
                    "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Key: " +
                    key + "\r\nSec-WebSocket-Version: 13\r\n";
        m_hello = frame(
            0x2, Protocol::write(Protocol::Hello{Protocol::Version, QStringLiteral("stranger")}));
    }

    void start()
    {
        m_clock.start();
        m_maxMs.fill(0);
        m_opener.setInterval(qMax(1, 1000 / m_options.rate));
        connect(&m_opener, &QTimer::timeout, this, [this] { openNext(); });
        m_opener.start();
        m_tick.setInterval(TickMs);
        connect(&m_tick, &QTimer::timeout, this, [this] { tick(); });
        m_tick.start();
        QTimer::singleShot(m_options.seconds * 1000, this, [this] { finish(); });
    }

private:
    struct Link
    {
        std::unique_ptr<QTcpSocket> socket;
        Kind kind = Kind::Idle;
        qint64 openedAt = 0;   // asked for
        qint64 lastSentAt = 0; // the last byte written
        qint64 nextSlowAt = 0;
        QByteArray reply; // the server's answer to the upgrade, while it comes
        qsizetype slowSent = 0;
        bool connected = false;
        bool upgraded = false;
        bool leftOpen = false; // counted in open_after_10s
        bool gone = false;
    };

    void openNext()
    {
        if (m_asked >= m_options.connections || m_open >= m_options.open)
            return;
        const Kind kind = Kind(m_asked % KindCount);
        ++m_asked;
        ++m_open;
        auto link = std::make_shared<Link>();
        link->kind = kind;
        link->socket = std::make_unique<QTcpSocket>();
        link->openedAt = link->lastSentAt = m_clock.elapsed();
        m_links.push_back(link);
        QTcpSocket *socket = link->socket.get();
        connect(socket, &QTcpSocket::connected, this, [this, link] { onConnected(*link); });
        connect(socket, &QTcpSocket::readyRead, this, [this, link] { onRead(*link); });
        connect(socket, &QTcpSocket::disconnected, this, [this, link] { onClosed(*link); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, link] {
            if (!link->connected)
                return failed(*link);
            onClosed(*link);
        });
        QTimer::singleShot(ConnectPatienceMs, this, [this, link] {
            if (!link->connected && !link->gone)
                failed(*link);
        });
        socket->connectToHost(m_options.server.host(), quint16(m_options.server.port()));
    }

    void write(Link &link, const QByteArray &bytes)
    {
        if (link.gone || link.socket->bytesToWrite() > MaxUnsent)
            return;
        link.socket->write(bytes);
        link.lastSentAt = m_clock.elapsed();
        m_sent += bytes.size();
    }

    void onConnected(Link &link)
    {
        link.connected = true;
        ++m_opened;
        // The connection's age runs from here, as the server's does from its accept.
        link.openedAt = link.lastSentAt = m_clock.elapsed();
        switch (link.kind) {
        case Kind::Idle:
        case Kind::Slow:
            break;
        case Kind::Half:
            write(link, m_upgrade.left(m_upgrade.indexOf("Upgrade:") + 4));
            break;
        case Kind::NoBlank:
            write(link, m_upgrade);
            break;
        case Kind::Plain:
            write(link, "GET / HTTP/1.1\r\nHost: " + m_options.server.host().toLatin1() +
                            "\r\nAccept: */*\r\n\r\n");
            break;
        case Kind::Garbage:
            write(link, randomBytes(4096));
            break;
        default: // every kind that upgrades
            write(link, m_upgrade + "\r\n");
            break;
        }
        link.nextSlowAt = link.openedAt + SlowByteMs;
    }

    void onRead(Link &link)
    {
        const QByteArray bytes = link.socket->readAll();
        m_received += bytes.size();
        if (link.upgraded || halfOpen(link.kind) || link.reply.size() > 4096)
            return;
        link.reply += bytes;
        if (!link.reply.contains("\r\n\r\n"))
            return;
        if (!link.reply.startsWith("HTTP/1.1 101"))
            return;
        link.upgraded = true;
        ++m_upgraded;
        switch (link.kind) {
        case Kind::Giant: {
            // A binary frame of 1 GiB, by its header: its bytes follow on every tick.
            QByteArray header;
            header.append(char(0x82));
            header.append(char(0x80 | 127));
            const quint64 size = quint64(1) << 30;
            for (int shift = 56; shift >= 0; shift -= 8)
                header.append(char((size >> shift) & 0xff));
            header.append(randomBytes(4));
            write(link, header);
            break;
        }
        case Kind::Flood:
        case Kind::Pings:
            write(link, m_hello);
            break;
        default:
            break;
        }
    }

    void tick()
    {
        const qint64 now = m_clock.elapsed();
        static const QByteArray listRooms = frame(0x2, Protocol::write(Protocol::ListRooms{}));
        static const QByteArray ping = frame(0x9, QByteArray(125, 'p'));
        for (const auto &link : m_links) {
            if (link->gone || !link->connected)
                continue;
            if (!link->leftOpen && now - link->lastSentAt > LeftOpenMs) {
                link->leftOpen = true;
                ++m_leftOpen;
            }
            if (link->kind == Kind::Slow && now >= link->nextSlowAt &&
                link->slowSent < m_upgrade.size()) {
                write(*link, m_upgrade.mid(link->slowSent++, 1));
                link->nextSlowAt = now + SlowByteMs;
            }
            if (!link->upgraded || !streams(link->kind))
                continue;
            switch (link->kind) {
            case Kind::Giant:
                write(*link, QByteArray(16 * 1024, 'g'));
                break;
            case Kind::Raw:
                write(*link, randomBytes(4096));
                break;
            case Kind::Flood:
                write(*link, listRooms.repeated(50));
                break;
            case Kind::Pings:
                write(*link, ping.repeated(50));
                break;
            default:
                break;
            }
        }
        // The links closed long ago go from the list.
        std::erase_if(m_links, [](const std::shared_ptr<Link> &link) { return link->gone; });
    }

    // The connection is over: closed (by the server, or now by the stranger) and
    // forgotten.
    void done(Link &link)
    {
        link.gone = true;
        --m_open;
        link.socket->disconnect(this);
        link.socket->abort();
        // The socket may be inside its own signal: it goes later.
        link.socket.release()->deleteLater();
    }

    void failed(Link &link)
    {
        if (link.gone)
            return;
        ++m_failed;
        done(link);
    }

    void onClosed(Link &link)
    {
        if (link.gone)
            return;
        ++m_closedByServer;
        note(link);
        done(link);
    }

    // How long the connection stayed open, against the longest of its kind.
    void note(const Link &link)
    {
        const qint64 ms = m_clock.elapsed() - link.openedAt;
        qint64 &longest = m_maxMs[std::size_t(link.kind)];
        longest = qMax(longest, ms);
        if (halfOpen(link.kind))
            m_halfOpenMaxMs = qMax(m_halfOpenMaxMs, ms);
    }

    void finish()
    {
        m_opener.stop();
        m_tick.stop();
        int openAtEnd = 0;
        for (const auto &link : m_links) {
            if (link->gone)
                continue;
            // One still connecting is given up uncounted: it had no time to fail.
            if (link->connected) {
                ++openAtEnd;
                note(*link);
            }
            done(*link);
        }
        m_links.clear();
        std::printf("opened %d\n", m_opened);
        std::printf("failed %d\n", m_failed);
        std::printf("upgraded %d\n", m_upgraded);
        std::printf("closed_by_server %d\n", m_closedByServer);
        std::printf("open_at_end %d\n", openAtEnd);
        std::printf("open_after_10s %d\n", m_leftOpen);
        std::printf("halfopen_max_ms %lld\n", m_halfOpenMaxMs);
        for (int k = 0; k < KindCount; ++k)
            std::printf("%s_max_ms %lld\n", KindNames[std::size_t(k)], m_maxMs[std::size_t(k)]);
        std::printf("sent_bytes %lld\n", m_sent);
        std::printf("received_bytes %lld\n", m_received);
        std::fflush(stdout);
        QCoreApplication::exit(m_opened > 0 ? 0 : 1);
    }

    const Options m_options;
    QByteArray m_upgrade; // the request's lines, without the blank line that ends it
    QByteArray m_hello;
    QElapsedTimer m_clock;
    QTimer m_opener;
    QTimer m_tick;
    std::vector<std::shared_ptr<Link>> m_links;
    std::array<qint64, KindCount> m_maxMs{};
    qint64 m_halfOpenMaxMs = 0;
    qint64 m_sent = 0;
    qint64 m_received = 0;
    int m_asked = 0;
    int m_open = 0;
    int m_opened = 0;
    int m_failed = 0;
    int m_upgraded = 0;
    int m_closedByServer = 0;
    int m_leftOpen = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setEventDispatcher(new EpollDispatcher);
    QCoreApplication app(argc, argv);
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(UsageText, stdout);
            return 0;
        }
        if (i + 1 >= argc)
            return usage("an option without its value");
        const char *name = argv[i];
        const char *value = argv[++i];
        if (std::strcmp(name, "--server") == 0)
            options.server = QUrl(QString::fromLocal8Bit(value));
        else if (std::strcmp(name, "--seconds") == 0)
            options.seconds = std::atoi(value);
        else if (std::strcmp(name, "--connections") == 0)
            options.connections = std::atoi(value);
        else if (std::strcmp(name, "--open") == 0)
            options.open = std::atoi(value);
        else if (std::strcmp(name, "--rate") == 0)
            options.rate = std::atoi(value);
        else
            return usage("an unknown option");
    }
    if (!options.server.isValid() || options.server.scheme() != QLatin1String("ws") ||
        options.server.port() <= 0)
        return usage("--server ws://HOST:PORT is needed");
    if (!isLoopback(options.server))
        return usage("only a server on this machine (127.0.0.1, ::1) is attacked");
    if (options.seconds < 1 || options.seconds > 3600)
        return usage("seconds from 1 to 3600");
    if (options.connections < 1 || options.connections > 100'000 || options.open < 1 ||
        options.open > 10'000)
        return usage("connections from 1 to 100000, open from 1 to 10000");
    if (options.rate < 1 || options.rate > 1000)
        return usage("a rate from 1 to 1000 connections a second");

    Stranger stranger(options);
    QTimer::singleShot(0, &stranger, &Stranger::start);
    return app.exec();
}
