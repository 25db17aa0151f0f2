// pvx-netload: a load of network games against a running plotvex-server on this machine.
//
//   pvx-netload --server URL --rooms R --seats N --games G [--strength weak|medium|strong|master]
//               [--public] [--threads T] [--watchers W] [--chat] [--move-delay-ms D]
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
// With --watchers W, once the matches have begun W more connections join the first room
// to watch it, all at once, on a thread of their own. Those the room lets in catch up
// and watch to the end of its last match, playing every move; the state each has at the
// end of a match must be the room's (the creator's client's), and every difference, like
// every resync a watcher needs, counts in `desyncs`. Those the room refuses as crowded
// (Error::RoomCrowded) are counted apart and are no error. Any other refusal, a watcher
// lost, one whose join has no answer or one that has not seen the last match end 15 s
// after the room did counts in `errors`. "watchers W" and "watchers_refused R" are
// printed after the other lines.
//
// With --chat a client of another room (of the first when there is only one), a
// bystander to the watched room, sends a chat line every 100 ms while the matches run
// and times its own line coming back from the server: "chat_ms_p50 X" and
// "chat_ms_p99 X" are printed last. A line not back within a second counts in `errors`.
//
// Computer players on one machine play at its speed, far faster than people: with
// --move-delay-ms D each seat waits D ms at its turn before it begins to think, so that
// the matches last as long as people would make them.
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

#include "common/Loopback.h"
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

constexpr char UsageText[] =
    "usage: pvx-netload --server URL --rooms R --seats N --games G "
    "[--strength weak|medium|strong|master] [--public] [--threads T]\n"
    "                   [--watchers W] [--chat] [--move-delay-ms D]\n"
    "       pvx-netload --server URL --list\n"
    "  --watchers W       W more connections try to watch the first room\n"
    "  --chat             a bystander in another room times its chat lines' echo\n"
    "  --move-delay-ms D  each seat waits D ms at its turn, as a person would\n";

int usage(const char *why)
{
    std::fprintf(stderr, "pvx-netload: %s\n%s", why, UsageText);
    return 2;
}

// Hours of waiting would only hide a stall: the whole run gives up after this.
constexpr int GiveUpMs = 30 * 60 * 1000;
// A list that has not come by then will not come.
constexpr int ListPatienceMs = 15'000;
// The room list is asked for this many times, one after another.
constexpr int ListAsks = 5;
// Past this many, the faults are counted and not told one by one.
constexpr int ToldFaults = 20;
// The bystander's chat lines go this often.
constexpr int ChatIntervalMs = 100;
// A chat line not back after this is lost.
constexpr qint64 ChatLostNs = 1'000'000'000;
// After the watched room's last match, how long a watcher that began it may take to see
// its end, and how long one still catching up may take to show which match it has.
constexpr int WatchEndPatienceMs = 15'000;
constexpr int WatchGraceMs = 1'000;

struct Load
{
    QUrl server;
    int rooms = 0;
    int seats = 0;
    int games = 0;
    int threads = 2;
    int watchers = 0;
    int moveDelayMs = 0;
    bool chat = false;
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
    QList<double> chatMs;
    // The first room's state at the end of each of its matches, by the match's number.
    QHash<int, quint64> watchedEnds;
};

// Percentile q of sorted figures; 0 without any.
double quantile(const QList<double> &sorted, double q)
{
    if (sorted.isEmpty())
        return 0.0;
    return sorted.at(qMin(sorted.size() - 1, qsizetype(q * sorted.size())));
}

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
        // The first room has its code (told once), and has played match number `match`.
        std::function<void(const QString &code)> watchedRoomOpened;
        std::function<void(int match)> watchedRoomEnded;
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
        if (m_bystander) {
            m_chatClock.start();
            m_chat.setInterval(ChatIntervalMs);
            connect(&m_chat, &QTimer::timeout, this, [this] { chat(); });
            m_chat.start();
        }
    }

    // The end: the figures, every client gone.
    Figures close()
    {
        m_chat.stop();
        m_bystander = nullptr;
        // A chat line that has not come back in a second is lost.
        const qint64 now = m_chatClock.isValid() ? m_chatClock.nsecsElapsed() : 0;
        const auto lost = std::count_if(m_chatSent.cbegin(), m_chatSent.cend(),
                                        [now](qint64 sent) { return now - sent > ChatLostNs; });
        if (lost > 0) {
            m_figures.errors += int(lost);
            tellFault(QStringLiteral("%1 chat lines never came back").arg(lost));
        }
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
        int number = 0; // of the run's rooms, from 0
        int match = 0;  // the number of the match the creator's client last saw begin
        QString code;
        // The send time of each move awaited, and how many clients have it.
        QHash<int, qint64> sentAt;
        QHash<int, int> arrived;
    };

    void openRoom(int r)
    {
        auto room = std::make_shared<Room>();
        room->number = r;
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
                connect(&c, &Client::matchStarted, this,
                        [room](const Protocol::MatchBegun &m) { room->match = m.match; });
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
            connect(p, &HeadlessPlayer::matchFinished, this, [this, room, p, creator, r] {
                if (creator && r == 0) {
                    m_figures.watchedEnds.insert(room->match, p->match().hash());
                    m_hooks.watchedRoomEnded(room->match);
                }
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
        // The bystander: the last client of the second room, or of the only one.
        if (m_load.chat && r == qMin(1, m_load.rooms - 1)) {
            m_bystander = room->clients.back().get();
            connect(&m_bystander->client(), &Client::chatReceived, this,
                    [this](const QString &, const QString &text) { chatEchoed(text); });
        }
    }

    // A line from the bystander, numbered to know it when it comes back.
    void chat()
    {
        if (!m_bystander || m_bystander->client().status() != Client::Status::InRoom)
            return;
        const QString text = QStringLiteral("netload %1").arg(++m_chatLines);
        m_chatSent.insert(text, m_chatClock.nsecsElapsed());
        m_bystander->client().sendChat(text);
    }

    void chatEchoed(const QString &text)
    {
        const auto sent = m_chatSent.find(text);
        if (sent == m_chatSent.end())
            return;
        m_figures.chatMs.append((m_chatClock.nsecsElapsed() - *sent) / 1e6);
        m_chatSent.erase(sent);
    }

    void onCreatorRoom(const std::shared_ptr<Room> &room, const Protocol::RoomState &state)
    {
        if (room->done)
            return;
        if (room->code.isEmpty()) {
            room->code = state.code;
            if (room->number == 0)
                m_hooks.watchedRoomOpened(state.code);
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
        QPointer<HeadlessPlayer> guard(p);
        if (m_load.moveDelayMs > 0) {
            // A person looks at the desk a while before aiming.
            QTimer::singleShot(m_load.moveDelayMs, this, [this, room, guard, ai, turn, seat] {
                if (guard && !room->done)
                    thinkNow(room, guard, ai, turn, seat);
            });
            return;
        }
        thinkNow(room, p, ai, turn, seat);
    }

    void thinkNow(const std::shared_ptr<Room> &room, HeadlessPlayer *p,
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
    // The bystander who chats, when asked for, and its lines on their way.
    HeadlessPlayer *m_bystander = nullptr;
    QTimer m_chat{this}; // a child, to move to the worker's thread with it
    QElapsedTimer m_chatClock;
    QHash<QString, qint64> m_chatSent;
    int m_chatLines = 0;
};

// The connections that try to watch the first room, on a thread of their own: what
// they did, summed at the end.
struct WatchFigures
{
    int refused = 0;
    int errors = 0;
    int desyncs = 0;
    // Each admitted watcher's state at the end of each match it saw, by match number.
    QList<QHash<int, quint64>> ends;
};

class Watchers : public QObject
{
public:
    Watchers(const Load &load, std::function<void()> settled)
        : m_load(load), m_settled(std::move(settled))
    {
        m_poll.setInterval(50);
        connect(&m_poll, &QTimer::timeout, this, [this] { checkSettled(); });
    }

    // All at once into the room with this code, to watch.
    void start(const QString &code)
    {
        for (int i = 0; i < m_load.watchers; ++i) {
            auto w = std::make_shared<Watcher>();
            m_watchers.push_back(w);
            Client &c = w->player.client();
            c.setMachineName(QStringLiteral("watch-%1").arg(i + 1));
            connect(&c, &Client::connected, this,
                    [w, code] { w->player.client().joinRoom(code, true); });
            connect(&c, &Client::roomChanged, this, [w] { w->admitted = true; });
            connect(&c, &Client::matchStarted, this,
                    [w](const Protocol::MatchBegun &m) { w->begun = m.match; });
            connect(&w->player, &HeadlessPlayer::matchFinished, this,
                    [w] { w->ends.insert(w->begun, w->player.match().hash()); });
            connect(&c, &Client::errorOccurred, this,
                    [this, w](Protocol::Error error, const QString &text) {
                        if (w->gone)
                            return;
                        w->gone = true;
                        if (error == Protocol::Error::RoomCrowded && !w->admitted) {
                            ++m_figures.refused;
                        } else {
                            ++m_figures.errors;
                            tellFault(QStringLiteral("watcher: %1").arg(text));
                        }
                        w->player.client().disconnectFromServer();
                    });
            connect(&c, &Client::disconnected, this, [this, w](const QString &why) {
                if (w->gone || m_closing)
                    return;
                w->gone = true;
                ++m_figures.errors;
                tellFault(QStringLiteral("watcher disconnected: %1").arg(why));
            });
            c.connectTo(m_load.server);
        }
    }

    // The watched room has played its last match, number `last`: the run may end once
    // every watcher that began it has seen its end. Tells `settled` then.
    void awaitEnd(int last)
    {
        m_last = last;
        m_awaiting.start();
        m_poll.start();
        checkSettled();
    }

    WatchFigures close()
    {
        m_closing = true;
        m_poll.stop();
        for (const auto &w : m_watchers) {
            if (w->admitted && !w->gone)
                m_figures.desyncs += w->player.resyncs();
            if (w->admitted)
                m_figures.ends.append(w->ends);
        }
        for (const auto &w : m_watchers)
            w->player.client().disconnectFromServer();
        m_watchers.clear();
        return m_figures;
    }

private:
    struct Watcher
    {
        HeadlessPlayer player;
        bool admitted = false;
        bool gone = false;
        int begun = 0; // the match it last saw begin
        QHash<int, quint64> ends;
    };

    void checkSettled()
    {
        if (m_last < 0)
            return;
        int behind = 0;     // began the last match, not yet at its end
        int unanswered = 0; // neither let in nor refused yet
        int unknown = 0;    // in the room without the last match: it may yet come
        for (const auto &w : m_watchers) {
            if (w->gone)
                continue;
            if (!w->admitted)
                ++unanswered;
            else if (w->begun == m_last && !w->ends.contains(m_last))
                ++behind;
            else if (w->begun < m_last)
                ++unknown;
        }
        const qint64 waited = m_awaiting.elapsed();
        if ((behind > 0 || unanswered > 0) && waited < WatchEndPatienceMs)
            return;
        if (unknown > 0 && waited < WatchGraceMs)
            return;
        if (behind + unanswered > 0) {
            m_figures.errors += behind + unanswered;
            tellFault(QStringLiteral("%1 watchers did not see the last match end, %2 had no "
                                     "answer to their join")
                          .arg(behind)
                          .arg(unanswered));
        }
        m_last = -1;
        m_poll.stop();
        m_settled();
    }

    const Load m_load;
    const std::function<void()> m_settled;
    std::vector<std::shared_ptr<Watcher>> m_watchers;
    WatchFigures m_figures;
    QTimer m_poll{this}; // a child, to move to the watchers' thread with them
    QElapsedTimer m_awaiting;
    int m_last = -1;
    bool m_closing = false;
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
        if (m_watchThread) {
            m_watchThread->quit();
            m_watchThread->wait();
            delete m_watchers;
            delete m_watchThread;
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
            hooks.watchedRoomOpened = [this](const QString &code) {
                QMetaObject::invokeMethod(
                    this,
                    [this, code] {
                        m_watchedCode = code;
                        startWatchers();
                    },
                    Qt::QueuedConnection);
            };
            hooks.watchedRoomEnded = [this](int match) {
                QMetaObject::invokeMethod(
                    this, [this, match] { m_watchedLast = match; }, Qt::QueuedConnection);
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
        if (m_load.watchers > 0) {
            m_watchThread = new QThread;
            m_watchThread->setEventDispatcher(new EpollDispatcher);
            m_watchers = new Watchers(m_load, [this] {
                QMetaObject::invokeMethod(
                    this, [this] { finish(); }, Qt::QueuedConnection);
            });
            m_watchers->moveToThread(m_watchThread);
            m_watchThread->start();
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
        startWatchers();
    }

    // Once the matches have begun and the first room's code is known, the watchers go.
    void startWatchers()
    {
        if (!m_watchers || m_watchersStarted || !m_started || m_watchedCode.isEmpty())
            return;
        m_watchersStarted = true;
        QMetaObject::invokeMethod(
            m_watchers, [w = m_watchers, code = m_watchedCode] { w->start(code); },
            Qt::QueuedConnection);
    }

    void roomDone()
    {
        if (++m_roomsDone < m_load.rooms)
            return;
        if (!m_watchersStarted)
            return finish();
        // The watchers see the last match to its end first.
        QMetaObject::invokeMethod(
            m_watchers, [w = m_watchers, last = m_watchedLast] { w->awaitEnd(last); },
            Qt::QueuedConnection);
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
            all.chatMs += f.chatMs;
            all.watchedEnds.insert(f.watchedEnds);
        }
        WatchFigures watched;
        if (m_watchers) {
            QMetaObject::invokeMethod(
                m_watchers, [&watched, w = m_watchers] { watched = w->close(); },
                Qt::BlockingQueuedConnection);
            all.errors += watched.errors;
            all.desyncs += watched.desyncs;
            // A watcher's state at a match's end is the room's.
            for (const QHash<int, quint64> &ends : std::as_const(watched.ends)) {
                for (auto it = ends.cbegin(); it != ends.cend(); ++it) {
                    const auto room = all.watchedEnds.constFind(it.key());
                    if (room != all.watchedEnds.cend() && *room != it.value())
                        ++all.desyncs;
                }
            }
        }
        m_lister.disconnectFromServer();
        std::sort(all.relayMs.begin(), all.relayMs.end());
        std::sort(all.chatMs.begin(), all.chatMs.end());
        std::printf("rooms %d\n", m_load.rooms);
        std::printf("clients %d\n", m_load.rooms * m_load.seats);
        std::printf("matches %d\n", all.matches);
        std::printf("moves %d\n", all.moves);
        std::printf("moves_per_s %.1f\n", seconds > 0 ? all.moves / seconds : 0.0);
        std::printf("relay_ms_p50 %.2f\n", quantile(all.relayMs, 0.50));
        std::printf("relay_ms_p99 %.2f\n", quantile(all.relayMs, 0.99));
        std::printf("desyncs %d\n", all.desyncs);
        std::printf("errors %d\n", all.errors);
        if (m_load.watchers > 0) {
            std::printf("watchers %d\n", m_load.watchers);
            std::printf("watchers_refused %d\n", watched.refused);
        }
        if (m_load.chat) {
            std::printf("chat_ms_p50 %.2f\n", quantile(all.chatMs, 0.50));
            std::printf("chat_ms_p99 %.2f\n", quantile(all.chatMs, 0.99));
        }
        std::fflush(stdout);
        QCoreApplication::exit(all.errors == 0 ? 0 : 1);
    }

    const Load m_load;
    QThreadPool m_think;
    std::atomic_bool m_stopThinking{false};
    QElapsedTimer m_clock;
    QElapsedTimer m_sinceFirst;
    std::vector<Side> m_sides;
    QThread *m_watchThread = nullptr;
    Watchers *m_watchers = nullptr;
    QString m_watchedCode;
    int m_watchedLast = 0;
    bool m_watchersStarted = false;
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
        if (std::strcmp(argv[i], "--chat") == 0) {
            load.chat = true;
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
        else if (std::strcmp(argv[i - 1], "--watchers") == 0)
            load.watchers = std::atoi(value);
        else if (std::strcmp(argv[i - 1], "--move-delay-ms") == 0)
            load.moveDelayMs = std::atoi(value);
        else if (std::strcmp(argv[i - 1], "--strength") == 0) {
            const std::optional<SeatPlayer> level = computerLevelNamed(value);
            if (!level)
                return usage("the strength is weak, medium, strong or master");
            load.strength = *level;
        } else
            return usage("an unknown option");
    }
    if (!load.server.isValid() || (load.server.scheme() != QLatin1String("ws") &&
                                   load.server.scheme() != QLatin1String("wss")))
        return usage("--server ws://HOST:PORT is needed");
    if (!isLoopback(load.server))
        return usage("only a server on this machine (127.0.0.1, ::1) is loaded");
    if (list)
        return listRooms(load.server);
    if (load.rooms < 1 || load.seats < 2 || load.seats > Protocol::MaxSeats || load.games < 1)
        return usage("rooms and games from 1, seats 2..8");
    if (load.threads < 1 || load.threads > 64)
        return usage("threads from 1 to 64");
    if (load.watchers < 0 || load.watchers > 10'000)
        return usage("watchers from 0 to 10000");
    if (load.moveDelayMs < 0 || load.moveDelayMs > 60'000)
        return usage("a move delay from 0 to 60000 ms");

    Run run(load);
    QTimer::singleShot(0, &run, &Run::start);
    return app.exec();
}
