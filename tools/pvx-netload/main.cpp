// pvx-netload: a load of network games against a running plotvex-server on this machine.
//
//   pvx-netload --server URL --rooms R --seats N --games G [--strength weak|medium|strong]
//               [--public] [--threads T]
//   pvx-netload --server URL --list
//
// Opens R rooms with N headless clients each, one computer-played seat per client (the
// client thinks on a worker thread, as the game does, and sends the keys), plays G
// matches per room and prints
//   rooms R, clients C, matches M, moves K, moves_per_s X, relay_ms_p50 X, relay_ms_p99 X,
//   desyncs D, errors E
// one a line. The relay time runs from the mover's client sending its move to the last
// client of the room having it. The clients stand for thousands of machines: they are
// shared among T threads (2 unless told), each with its own event loop, so that what is
// measured is the server and not one loop of this tool behind on its sockets.
//
// With --public the rooms are listed, named "netload 1" and on; once they are all open
// and before the matches begin, a further client asks for the list a few times and
// "listed N" (the rooms in it) and "list_ms X" (the median time from asking to having
// the whole list) are printed.
//
// Every refusal by the server (a room it has no place for, say) and every connection it
// loses counts in `errors` and is told on standard error; the room it struck gives up.
// The tool exits 0 only when there were none.
//
// --list prints the server's public rooms, one a line,
//   room CODE TAKEN/SEATS STATE NAME
// (STATE waiting or playing, NAME the room's name or else its creator's machine), then
// "rooms N".
//
// Only a server on this machine (127.0.0.1, ::1, localhost) is loaded: the tool refuses
// any other address.

#include "core/ai/ComputerPlayer.h"
#include "core/model/MatchState.h"
#include "net/EpollDispatcher.h"
#include "net/HeadlessPlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr char UsageText[] = "usage: pvx-netload --server URL --rooms R --seats N --games G "
                             "[--strength weak|medium|strong] [--public] [--threads T]\n"
                             "       pvx-netload --server URL --list\n";

int usage(const char *why)
{
    std::fprintf(stderr, "pvx-netload: %s\n%s", why, UsageText);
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
// A list that has not come by then will not come.
constexpr int ListPatienceMs = 15'000;
// The room list is asked for this many times, one after another.
constexpr int ListAsks = 5;
// Past this many, the faults are counted and not told one by one.
constexpr int ToldFaults = 20;

struct Load
{
    QUrl server;
    int rooms = 0;
    int seats = 0;
    int games = 0;
    int threads = 2;
    bool listed = false;
    SeatPlayer strength = SeatPlayer::Medium;
};

// What one thread's rooms made, summed at the end.
struct Figures
{
    QList<double> relayMs;
    int matches = 0;
    int moves = 0;
    int desyncs = 0;
    int errors = 0;
};

std::atomic_int faultsTold{0};

void tellFault(const QString &text)
{
    const int told = faultsTold.fetch_add(1);
    if (told < ToldFaults)
        std::fprintf(stderr, "pvx-netload: %s\n", qPrintable(text));
    else if (told == ToldFaults)
        std::fprintf(stderr, "pvx-netload: further faults are only counted\n");
}

// The rooms of one thread and their clients; it lives on that thread. It tells the run
// (on the main thread) when each room is seated and ready for its first match, and when
// each room is done, played out or given up.
class Worker : public QObject
{
public:
    struct Hooks
    {
        std::function<void()> roomSettled;
        std::function<void()> roomDone;
    };

    Worker(const Load &load, QList<int> rooms, const QElapsedTimer &clock, QThreadPool &think,
           const std::atomic_bool &stopThinking, Hooks hooks)
        : m_load(load), m_roomNumbers(std::move(rooms)), m_clock(clock), m_think(think),
          m_stopThinking(stopThinking), m_hooks(std::move(hooks))
    {
    }

    void start()
    {
        for (const int r : std::as_const(m_roomNumbers))
            openRoom(r);
    }

    // Every room is ready: the first matches begin together, so that the relay times are
    // those of rooms at play, not of connections being opened.
    void startMatches()
    {
        for (const auto &room : m_rooms)
            if (!room->done && room->settled)
                room->clients.front()->client().startMatch();
    }

    // The end: the figures, every client gone.
    Figures close()
    {
        for (const auto &room : m_rooms) {
            room->done = true;
            for (const auto &p : room->clients)
                m_figures.desyncs += p->resyncs();
        }
        for (const auto &room : m_rooms)
            for (const auto &p : room->clients)
                p->client().disconnectFromServer();
        m_rooms.clear();
        return m_figures;
    }

private:
    struct Room
    {
        std::vector<std::unique_ptr<HeadlessPlayer>> clients;
        int played = 0;        // matches ended
        int ended = 0;         // clients that have the running match's end
        bool settled = false;  // seated and ready for the first match, or given up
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

            connect(&c, &Client::connected, this, [this, room, p, creator, r] {
                if (creator)
                    p->client().createRoom(Protocol::MatchSettings{}, m_load.listed,
                                           m_load.listed ? QStringLiteral("netload %1").arg(r + 1)
                                                         : QString(),
                                           m_load.seats);
                else if (!room->code.isEmpty())
                    p->client().joinRoom(room->code);
            });
            if (creator) {
                connect(
                    &c, &Client::roomChanged, this,
                    [this, room](const Protocol::RoomState &state) { onCreatorRoom(room, state); });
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
            connect(&c, &Client::errorOccurred, this,
                    [this, room](Protocol::Error, const QString &text) { giveUp(room, text); });
            connect(&c, &Client::disconnected, this, [this, room](const QString &why) {
                giveUp(room, QStringLiteral("disconnected: %1").arg(why));
            });
            connect(p, &HeadlessPlayer::ownTurn, this,
                    [this, room, p, ai](int turn, int seat) { think(room, p, ai, turn, seat); });
            connect(p, &HeadlessPlayer::moveArrived, this, [this, room](int turn, int) {
                if (++room->arrived[turn] != m_load.seats)
                    return;
                const auto sent = room->sentAt.find(turn);
                if (sent != room->sentAt.end())
                    m_figures.relayMs.append((m_clock.nsecsElapsed() - *sent) / 1e6);
                ++m_figures.moves;
            });
            connect(p, &HeadlessPlayer::matchFinished, this, [this, room, p] {
                // Counted once every client has the end: the last move has reached them
                // all before it.
                if (++room->ended == m_load.seats)
                    matchEnded(room);
                if (!room->done)
                    p->client().setReady(true);
            });
            if (creator)
                c.connectTo(m_load.server);
        }
    }

    void onCreatorRoom(const std::shared_ptr<Room> &room, const Protocol::RoomState &state)
    {
        if (room->done)
            return;
        if (room->code.isEmpty()) {
            room->code = state.code;
            room->clients.front()->client().addSeat(QStringLiteral("Игрок 1"));
            for (std::size_t i = 1; i < room->clients.size(); ++i)
                room->clients[i]->client().connectTo(m_load.server);
            return;
        }
        if (state.playing || room->starting || state.seats.size() < m_load.seats ||
            state.ready.size() < m_load.seats)
            return;
        room->starting = true;
        if (!room->settled) {
            room->settled = true;
            m_hooks.roomSettled();
            return;
        }
        room->sentAt.clear();
        room->arrived.clear();
        room->clients.front()->client().startMatch();
    }

    void think(const std::shared_ptr<Room> &room, HeadlessPlayer *p,
               const std::shared_ptr<ComputerPlayer> &ai, int turn, int seat)
    {
        const MatchState state = p->match().state();
        QPointer<HeadlessPlayer> guard(p);
        // The run waits for the thoughts before its workers go.
        m_think.start([this, room, guard, ai, state, turn, seat] {
            const KeyPlan plan = ai->think(state, &m_stopThinking);
            QMetaObject::invokeMethod(
                this,
                [this, room, guard, plan, turn, seat] {
                    if (!guard || room->done)
                        return;
                    room->sentAt.insert(turn, m_clock.nsecsElapsed());
                    guard->client().sendMove(seat, plan);
                },
                Qt::QueuedConnection);
        });
    }

    void matchEnded(const std::shared_ptr<Room> &room)
    {
        room->ended = 0;
        room->starting = false;
        ++room->played;
        ++m_figures.matches;
        if (room->played < m_load.games || room->done)
            return;
        room->done = true;
        m_hooks.roomDone();
    }

    // A refusal or a lost connection: counted, told, and the room goes.
    void giveUp(const std::shared_ptr<Room> &room, const QString &why)
    {
        if (room->done)
            return;
        ++m_figures.errors;
        tellFault(room->code.isEmpty() ? why : QStringLiteral("room %1: %2").arg(room->code, why));
        room->done = true;
        for (const auto &p : room->clients)
            p->client().disconnectFromServer();
        if (!room->settled) {
            room->settled = true;
            m_hooks.roomSettled();
        }
        m_hooks.roomDone();
    }

    const Load m_load;
    const QList<int> m_roomNumbers;
    const QElapsedTimer &m_clock;
    QThreadPool &m_think;
    const std::atomic_bool &m_stopThinking;
    const Hooks m_hooks;
    std::vector<std::shared_ptr<Room>> m_rooms;
    Figures m_figures;
};

class Run : public QObject
{
public:
    explicit Run(const Load &load) : m_load(load)
    {
        // The thinking stands for the players' own machines: one thread of it, at idle
        // priority (its helpers inherit that), so that what is measured, the server and
        // the clients' sockets, never waits for a core behind it.
        m_think.setMaxThreadCount(1);
        m_think.setThreadPriority(QThread::IdlePriority);
        m_clock.start();
    }

    ~Run() override
    {
        for (const Side &side : m_sides) {
            side.thread->quit();
            side.thread->wait();
            delete side.worker;
            delete side.thread;
        }
    }

    void start()
    {
        const int threads = qMin(m_load.threads, m_load.rooms);
        QList<QList<int>> shares(threads);
        for (int r = 0; r < m_load.rooms; ++r)
            shares[r % threads].append(r);
        for (int t = 0; t < threads; ++t) {
            Worker::Hooks hooks;
            hooks.roomSettled = [this] {
                QMetaObject::invokeMethod(
                    this, [this] { roomSettled(); }, Qt::QueuedConnection);
            };
            hooks.roomDone = [this] {
                QMetaObject::invokeMethod(
                    this, [this] { roomDone(); }, Qt::QueuedConnection);
            };
            Side side;
            side.thread = new QThread;
            side.thread->setEventDispatcher(new EpollDispatcher);
            side.worker = new Worker(m_load, shares.at(t), m_clock, m_think, m_stopThinking, hooks);
            side.worker->moveToThread(side.thread);
            side.thread->start();
            QMetaObject::invokeMethod(side.worker, &Worker::start, Qt::QueuedConnection);
            m_sides.push_back(side);
        }
        if (m_load.listed) {
            m_lister.setMachineName(QStringLiteral("load-list"));
            connect(&m_lister, &Client::connected, this, [this] {
                if (m_roomsSettled == m_load.rooms && !m_listDone && m_listAskedAt < 0)
                    askList();
            });
            connect(&m_lister, &Client::roomsListed, this,
                    [this](const QList<Protocol::RoomInfo> &rooms) { listed(rooms); });
            connect(&m_lister, &Client::errorOccurred, this,
                    [this](Protocol::Error, const QString &text) { listerFault(text); });
            connect(&m_lister, &Client::disconnected, this, [this](const QString &why) {
                if (!m_finished)
                    listerFault(QStringLiteral("disconnected: %1").arg(why));
            });
            m_lister.connectTo(m_load.server);
        }
        QTimer::singleShot(GiveUpMs, this, [this] {
            ++m_errors;
            tellFault(QStringLiteral("the run took too long"));
            finish();
        });
    }

private:
    struct Side
    {
        QThread *thread = nullptr;
        Worker *worker = nullptr;
    };

    void roomSettled()
    {
        if (++m_roomsSettled < m_load.rooms)
            return;
        if (!m_load.listed || m_listDone)
            return startMatches();
        // A lister still greeting asks once greeted.
        if (m_lister.status() == Client::Status::Lobby)
            askList();
    }

    void askList()
    {
        m_listAskedAt = m_clock.nsecsElapsed();
        m_lister.listRooms();
        QTimer::singleShot(ListPatienceMs, this, [this, asked = m_listAskedAt] {
            if (m_listAskedAt == asked && !m_listDone)
                listerFault(QStringLiteral("the room list did not come"));
        });
    }

    void listed(const QList<Protocol::RoomInfo> &rooms)
    {
        if (m_listDone)
            return;
        m_listMs.append((m_clock.nsecsElapsed() - m_listAskedAt) / 1e6);
        m_listAskedAt = -1;
        if (m_listMs.size() < ListAsks)
            return askList();
        m_listDone = true;
        std::sort(m_listMs.begin(), m_listMs.end());
        std::printf("listed %d\n", int(rooms.size()));
        std::printf("list_ms %.2f\n", m_listMs.at(m_listMs.size() / 2));
        std::fflush(stdout);
        startMatches();
    }

    void listerFault(const QString &text)
    {
        if (m_listDone)
            return;
        m_listDone = true;
        ++m_errors;
        tellFault(QStringLiteral("room list: %1").arg(text));
        if (m_roomsSettled == m_load.rooms)
            startMatches();
    }

    void startMatches()
    {
        if (m_started)
            return;
        m_started = true;
        m_sinceFirst.start();
        for (const Side &side : m_sides)
            QMetaObject::invokeMethod(side.worker, &Worker::startMatches, Qt::QueuedConnection);
    }

    void roomDone()
    {
        if (++m_roomsDone == m_load.rooms)
            finish();
    }

    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        const double seconds = m_started ? m_sinceFirst.nsecsElapsed() / 1e9 : 0;
        // Thoughts not begun are dropped; those under way are stopped (at idle priority on
        // a busy machine one could take minutes) and end first, so that no move comes
        // after the figures.
        m_stopThinking.store(true);
        m_think.clear();
        m_think.waitForDone();
        Figures all;
        all.errors = m_errors;
        for (const Side &side : m_sides) {
            Figures f;
            QMetaObject::invokeMethod(
                side.worker, [&f, w = side.worker] { f = w->close(); },
                Qt::BlockingQueuedConnection);
            all.relayMs += f.relayMs;
            all.matches += f.matches;
            all.moves += f.moves;
            all.desyncs += f.desyncs;
            all.errors += f.errors;
        }
        m_lister.disconnectFromServer();
        std::sort(all.relayMs.begin(), all.relayMs.end());
        const auto quantile = [&all](double q) {
            if (all.relayMs.isEmpty())
                return 0.0;
            return all.relayMs.at(qMin(all.relayMs.size() - 1, qsizetype(q * all.relayMs.size())));
        };
        std::printf("rooms %d\n", m_load.rooms);
        std::printf("clients %d\n", m_load.rooms * m_load.seats);
        std::printf("matches %d\n", all.matches);
        std::printf("moves %d\n", all.moves);
        std::printf("moves_per_s %.1f\n", seconds > 0 ? all.moves / seconds : 0.0);
        std::printf("relay_ms_p50 %.2f\n", quantile(0.50));
        std::printf("relay_ms_p99 %.2f\n", quantile(0.99));
        std::printf("desyncs %d\n", all.desyncs);
        std::printf("errors %d\n", all.errors);
        std::fflush(stdout);
        QCoreApplication::exit(all.errors == 0 ? 0 : 1);
    }

    const Load m_load;
    QThreadPool m_think;
    std::atomic_bool m_stopThinking{false};
    QElapsedTimer m_clock;
    QElapsedTimer m_sinceFirst;
    std::vector<Side> m_sides;
    Client m_lister;
    QList<double> m_listMs;
    qint64 m_listAskedAt = -1;
    bool m_listDone = false;
    bool m_started = false;
    bool m_finished = false;
    int m_errors = 0;
    int m_roomsSettled = 0;
    int m_roomsDone = 0;
};

// --list: the public rooms, then their number.
int listRooms(const QUrl &server)
{
    Client client;
    client.setMachineName(QStringLiteral("load-list"));
    int code = -1;
    const auto fail = [&code](const QString &why) {
        if (code >= 0)
            return;
        std::fprintf(stderr, "pvx-netload: %s\n", qPrintable(why));
        code = 1;
        QCoreApplication::exit(1);
    };
    QObject::connect(&client, &Client::connected, &client, [&client] { client.listRooms(); });
    QObject::connect(
        &client, &Client::roomsListed, &client, [&code](const QList<Protocol::RoomInfo> &rooms) {
            if (code >= 0)
                return;
            for (const Protocol::RoomInfo &room : rooms)
                std::printf("room %s %d/%d %s %s\n", qPrintable(room.code), int(room.taken),
                            int(room.seats), room.playing ? "playing" : "waiting",
                            qPrintable(room.name.isEmpty() ? room.creator : room.name));
            std::printf("rooms %d\n", int(rooms.size()));
            std::fflush(stdout);
            code = 0;
            QCoreApplication::exit(0);
        });
    QObject::connect(&client, &Client::errorOccurred, &client,
                     [&fail](Protocol::Error, const QString &text) { fail(text); });
    QObject::connect(&client, &Client::disconnected, &client, [&fail](const QString &why) {
        fail(QStringLiteral("disconnected: %1").arg(why));
    });
    QTimer::singleShot(ListPatienceMs, &client,
                       [&fail] { fail(QStringLiteral("the room list did not come")); });
    client.connectTo(server);
    QCoreApplication::exec();
    client.disconnect();
    client.disconnectFromServer();
    return code < 0 ? 1 : code;
}

} // namespace

int main(int argc, char *argv[])
{
    // Thousands of sockets to a thread: each loop is told only of those ready.
    QCoreApplication::setEventDispatcher(new EpollDispatcher);
    QCoreApplication app(argc, argv);
    Load load;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(UsageText, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--list") == 0) {
            list = true;
            continue;
        }
        if (std::strcmp(argv[i], "--public") == 0) {
            load.listed = true;
            continue;
        }
        if (i + 1 >= argc)
            return usage("an option without its value");
        const char *value = argv[++i];
        if (std::strcmp(argv[i - 1], "--server") == 0)
            load.server = QUrl(QString::fromLocal8Bit(value));
        else if (std::strcmp(argv[i - 1], "--rooms") == 0)
            load.rooms = std::atoi(value);
        else if (std::strcmp(argv[i - 1], "--seats") == 0)
            load.seats = std::atoi(value);
        else if (std::strcmp(argv[i - 1], "--games") == 0)
            load.games = std::atoi(value);
        else if (std::strcmp(argv[i - 1], "--threads") == 0)
            load.threads = std::atoi(value);
        else if (std::strcmp(argv[i - 1], "--strength") == 0) {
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
    if (list)
        return listRooms(load.server);
    if (load.rooms < 1 || load.seats < 2 || load.seats > Protocol::MaxSeats || load.games < 1)
        return usage("rooms and games from 1, seats 2..8");
    if (load.threads < 1 || load.threads > 64)
        return usage("threads from 1 to 64");

    Run run(load);
    QTimer::singleShot(0, &run, &Run::start);
    return app.exec();
}
