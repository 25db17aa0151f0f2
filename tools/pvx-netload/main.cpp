// pvx-netload: a load of network games against a running plotvex-server on this machine.
//
//   pvx-netload --server URL --rooms R --seats N --games G [--strength weak|medium|strong]
//
// Opens R rooms with N headless clients each, one computer-played seat per client (the
// client thinks on a worker thread, as the game does, and sends the keys), plays G
// matches per room and prints
//   rooms R, clients C, matches M, moves K, moves_per_s X, relay_ms_p50 X, relay_ms_p99 X,
//   desyncs D, errors E
// one a line. The relay time runs from the mover's client sending its move to the last
// client of the room having it. Only a server on this machine (127.0.0.1, ::1,
// localhost) is loaded: the tool refuses any other address.

#include "core/ai/ComputerPlayer.h"
#include "core/model/MatchState.h"
#include "net/HeadlessPlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

int usage(const char *why)
{
    std::fprintf(stderr,
                 "pvx-netload: %s\nusage: pvx-netload --server URL --rooms R --seats N --games G "
                 "[--strength weak|medium|strong]\n",
                 why);
    return 2;
}

bool loopback(const QUrl &url)
{
    if (url.host() == QLatin1String("localhost"))
        return true;
    const QHostAddress address(url.host());
    return address == QHostAddress(QHostAddress::LocalHost) ||
           address == QHostAddress(QHostAddress::LocalHostIPv6);
}

// Hours of waiting would only hide a stall: the whole run gives up after this.
constexpr int GiveUpMs = 30 * 60 * 1000;

struct Load
{
    QUrl server;
    int rooms = 0;
    int seats = 0;
    int games = 0;
    SeatPlayer strength = SeatPlayer::Medium;
};

class Run : public QObject
{
public:
    explicit Run(const Load &load) : m_load(load)
    {
        // The thinking stands for the players' own machines: one thread of it, at idle
        // priority (its helpers inherit that), so that what is measured, the server and
        // this loop's sockets, never waits for a core behind it.
        m_think.setMaxThreadCount(1);
        m_think.setThreadPriority(QThread::IdlePriority);
        m_clock.start();
    }

    void start()
    {
        for (int r = 0; r < m_load.rooms; ++r)
            openRoom(r);
        QTimer::singleShot(GiveUpMs, this, [this] {
            ++m_errors;
            finish();
        });
    }

    int exitCode() const { return m_errors == 0 ? 0 : 1; }

private:
    struct Room
    {
        std::vector<std::unique_ptr<HeadlessPlayer>> clients;
        int played = 0;        // matches ended
        bool starting = false; // the start is asked for and not yet over
        bool done = false;
        QString code;
        // The send time of each move awaited, and how many clients have it.
        QHash<int, qint64> sentAt;
        QHash<int, int> arrived;
    };

    void openRoom(int r)
    {
        auto room = std::make_shared<Room>();
        m_rooms.push_back(room);
        for (int i = 0; i < m_load.seats; ++i) {
            room->clients.push_back(std::make_unique<HeadlessPlayer>());
            HeadlessPlayer *p = room->clients.back().get();
            Client &c = p->client();
            c.setMachineName(QStringLiteral("load-%1-%2").arg(r).arg(i));
            const bool creator = i == 0;
            auto ai = std::make_shared<ComputerPlayer>(m_load.strength, quint32(r * 97 + i + 1));

            connect(&c, &Client::connected, this, [this, room, p, creator] {
                if (creator)
                    p->client().createRoom(Protocol::MatchSettings{});
                else if (!room->code.isEmpty())
                    p->client().joinRoom(room->code);
            });
            if (creator) {
                connect(&c, &Client::roomChanged, this,
                        [this, room](const Protocol::RoomState &state) {
                            onCreatorRoom(*room, state);
                        });
            } else {
                auto asked = std::make_shared<bool>(false);
                connect(&c, &Client::roomChanged, this, [p, i, asked] {
                    if (!*asked) {
                        *asked = true;
                        p->client().addSeat(QStringLiteral("Игрок %1").arg(i + 1));
                    }
                });
            }
            connect(&c, &Client::seatGranted, this, [p] { p->client().setReady(true); });
            connect(&c, &Client::errorOccurred, this, [this](Protocol::Error, const QString &t) {
                std::fprintf(stderr, "pvx-netload: %s\n", qPrintable(t));
                ++m_errors;
            });
            connect(&c, &Client::disconnected, this, [this, room](const QString &why) {
                if (!room->done && !m_finished) {
                    std::fprintf(stderr, "pvx-netload: disconnected: %s\n", qPrintable(why));
                    ++m_errors;
                }
            });
            connect(p, &HeadlessPlayer::ownTurn, this,
                    [this, room, p, ai](int turn, int seat) { think(room, p, ai, turn, seat); });
            connect(p, &HeadlessPlayer::moveArrived, this, [this, room](int turn, int) {
                if (++room->arrived[turn] != m_load.seats)
                    return;
                const auto sent = room->sentAt.find(turn);
                if (sent != room->sentAt.end())
                    m_relayMs.append((m_clock.nsecsElapsed() - *sent) / 1e6);
                ++m_moves;
            });
            connect(p, &HeadlessPlayer::matchFinished, this, [this, room, p, creator] {
                if (creator) {
                    room->starting = false;
                    matchEnded(*room);
                }
                if (!room->done)
                    p->client().setReady(true);
            });
            if (creator)
                c.connectTo(m_load.server);
        }
    }

    void onCreatorRoom(Room &room, const Protocol::RoomState &state)
    {
        if (room.code.isEmpty()) {
            room.code = state.code;
            room.clients.front()->client().addSeat(QStringLiteral("Игрок 1"));
            for (std::size_t i = 1; i < room.clients.size(); ++i)
                room.clients[i]->client().connectTo(m_load.server);
            return;
        }
        if (state.playing || room.done || room.starting || state.seats.size() < m_load.seats ||
            state.ready.size() < m_load.seats)
            return;
        room.starting = true;
        // The first matches begin together once every room is seated and ready: the
        // relay times are those of rooms at play, not of connections being opened.
        if (!m_started) {
            if (++m_roomsReady < m_load.rooms)
                return;
            m_started = true;
            m_sinceFirst.start();
            for (const auto &r : m_rooms)
                r->clients.front()->client().startMatch();
            return;
        }
        room.sentAt.clear();
        room.arrived.clear();
        room.clients.front()->client().startMatch();
    }

    void think(const std::shared_ptr<Room> &room, HeadlessPlayer *p,
               const std::shared_ptr<ComputerPlayer> &ai, int turn, int seat)
    {
        const MatchState state = p->match().state();
        QPointer<HeadlessPlayer> guard(p);
        m_think.start([this, room, guard, ai, state, turn, seat] {
            const KeyPlan plan = ai->think(state);
            QMetaObject::invokeMethod(
                this,
                [this, room, guard, plan, turn, seat] {
                    if (!guard)
                        return;
                    room->sentAt.insert(turn, m_clock.nsecsElapsed());
                    guard->client().sendMove(seat, plan);
                },
                Qt::QueuedConnection);
        });
    }

    void matchEnded(Room &room)
    {
        ++room.played;
        ++m_matches;
        if (room.played < m_load.games)
            return;
        room.done = true;
        if (++m_roomsDone == m_load.rooms)
            finish();
    }

    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        const double seconds = m_started ? m_sinceFirst.nsecsElapsed() / 1e9 : 0;
        for (const auto &room : m_rooms)
            for (const auto &p : room->clients)
                m_desyncs += p->resyncs();
        std::sort(m_relayMs.begin(), m_relayMs.end());
        const auto quantile = [this](double q) {
            if (m_relayMs.isEmpty())
                return 0.0;
            return m_relayMs.at(qMin(m_relayMs.size() - 1, qsizetype(q * m_relayMs.size())));
        };
        std::printf("rooms %d\n", m_load.rooms);
        std::printf("clients %d\n", m_load.rooms * m_load.seats);
        std::printf("matches %d\n", m_matches);
        std::printf("moves %d\n", m_moves);
        std::printf("moves_per_s %.1f\n", seconds > 0 ? m_moves / seconds : 0.0);
        std::printf("relay_ms_p50 %.2f\n", quantile(0.50));
        std::printf("relay_ms_p99 %.2f\n", quantile(0.99));
        std::printf("desyncs %d\n", m_desyncs);
        std::printf("errors %d\n", m_errors);
        std::fflush(stdout);
        m_think.waitForDone();
        for (const auto &room : m_rooms)
            for (const auto &p : room->clients)
                p->client().disconnectFromServer();
        QCoreApplication::exit(exitCode());
    }

    Load m_load;
    QThreadPool m_think;
    QElapsedTimer m_clock;
    QElapsedTimer m_sinceFirst;
    bool m_started = false;
    bool m_finished = false;
    std::vector<std::shared_ptr<Room>> m_rooms;
    QList<double> m_relayMs;
    int m_matches = 0;
    int m_moves = 0;
    int m_desyncs = 0;
    int m_errors = 0;
    int m_roomsDone = 0;
    int m_roomsReady = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Load load;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc)
            return usage("an option without its value");
        const char *value = argv[i + 1];
        if (std::strcmp(argv[i], "--server") == 0)
            load.server = QUrl(QString::fromLocal8Bit(value));
        else if (std::strcmp(argv[i], "--rooms") == 0)
            load.rooms = std::atoi(value);
        else if (std::strcmp(argv[i], "--seats") == 0)
            load.seats = std::atoi(value);
        else if (std::strcmp(argv[i], "--games") == 0)
            load.games = std::atoi(value);
        else if (std::strcmp(argv[i], "--strength") == 0) {
            const std::optional<SeatPlayer> level = computerLevelNamed(value);
            if (!level)
                return usage("the strength is weak, medium or strong");
            load.strength = *level;
        } else
            return usage("an unknown option");
    }
    if (!load.server.isValid() || (load.server.scheme() != QLatin1String("ws") &&
                                   load.server.scheme() != QLatin1String("wss")))
        return usage("--server ws://HOST:PORT is needed");
    if (!loopback(load.server))
        return usage("only a server on this machine (127.0.0.1, ::1) is loaded");
    if (load.rooms < 1 || load.seats < 2 || load.seats > Protocol::MaxSeats || load.games < 1)
        return usage("rooms and games from 1, seats 2..8");

    Run run(load);
    QTimer::singleShot(0, &run, &Run::start);
    return app.exec();
}
