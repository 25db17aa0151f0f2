#include "net/Room.h"

#include "core/ai/ComputerPlayer.h"
#include "core/ai/PoolHandOver.h"
#include "core/match/MatchResult.h"
#include "core/model/MatchState.h"

#include <QDateTime>
#include <QPromise>
#include <QRandomGenerator>
#include <QThreadPool>

#include <array>

using namespace Protocol;

namespace {

// The colours of fish 1..8 as a quick game gives them.
std::array<quint32, MatchState::MaxFish> quickColours()
{
    MatchState state;
    prepareMatch(state, MatchSettings{}, QList<Seat>(MatchState::MaxFish));
    std::array<quint32, MatchState::MaxFish> colours{};
    for (int i = 1; i <= MatchState::MaxFish; ++i)
        colours[i - 1] = state.RybaTab(i).Col;
    return colours;
}

QByteArray newToken()
{
    QByteArray token(TokenSize, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(token.data()),
                                          TokenSize / sizeof(quint32));
    return token;
}

// A thought's cost is bounded: the computer plays the best it found by then. A master
// thinks well under a second on a quiet server.
constexpr int MaxThoughtMs = 5'000;
// State hashes that differ this often from one machine: it lies, or it cannot keep up.
constexpr int MaxLies = 5;
// Log lines of differing hashes per room; the count goes on.
constexpr int LoggedLies = 3;
// Runs of moves a machine has not hashed that the room keeps for it.
constexpr int MaxUnhashedRuns = 4;

} // namespace

Room::Room(const QString &code, qint32 creator, const MatchSettings &settings, Sender send,
           QObject *parent)
    : Room(code, creator, settings, Options{}, std::move(send), parent)
{
}

Room::Room(const QString &code, qint32 creator, const MatchSettings &settings,
           const Options &options, Sender send, QObject *parent)
    : QObject(parent), m_code(code), m_creator(creator), m_settings(settings), m_options(options),
      m_send(std::move(send))
{
    m_options.seats = qBound(2, m_options.seats, int(MaxSeats));
    m_waitTicks.setInterval(1000);
    connect(&m_waitTicks, &QTimer::timeout, this, &Room::tellWaiting);
    m_thoughtLimit.setSingleShot(true);
    m_thoughtLimit.setInterval(MaxThoughtMs);
    connect(&m_thoughtLimit, &QTimer::timeout, this, &Room::stopThinking);
    m_emptyTimer.setSingleShot(true);
    connect(&m_emptyTimer, &QTimer::timeout, this, [this] {
        if (!m_members.isEmpty())
            return;
        // Nobody came back: the match stops where it stood, and nothing more is played.
        stopThinking();
        m_playing = false;
        emit abandoned();
    });
}

void Room::stopThinking()
{
    m_stopThinking->store(true);
}

Room::~Room()
{
    // A thought under way ends at its next check; its move goes nowhere.
    m_stopThinking->store(true);
}

void Room::refuse(qint32 machine, Error error)
{
    m_send(machine, Refused{error, false});
}

void Room::broadcast(const Message &message, qint32 except)
{
    // Written once: a room of many machines would otherwise write the same bytes for
    // each, and the room's state grows with them.
    const QByteArray bytes = m_sendBytes ? write(message) : QByteArray();
    for (auto it = m_members.cbegin(); it != m_members.cend(); ++it) {
        if (it.key() == except)
            continue;
        if (m_sendBytes)
            m_sendBytes(it.key(), bytes);
        else
            m_send(it.key(), message);
    }
}

QList<Seat> Room::seats() const
{
    QList<Seat> list;
    for (const SeatHold &hold : m_seats)
        list.append(hold.seat);
    return list;
}

QString Room::memberName(qint32 machine) const
{
    return m_members.value(machine).name;
}

RoomInfo Room::info() const
{
    RoomInfo info;
    info.code = m_code;
    info.name = m_options.name;
    info.creator = memberName(m_creator);
    info.taken = qint8(m_seats.size());
    info.seats = qint8(m_options.seats);
    info.settings = m_settings;
    for (const Member &member : m_members)
        info.watchers = qint16(info.watchers + (member.spectator ? 1 : 0));
    info.playing = m_playing;
    return info;
}

int Room::occupied() const
{
    QSet<qint32> seated;
    for (const SeatHold &hold : m_seats)
        seated.insert(hold.seat.machine);
    int waiting = 0;
    for (auto it = m_members.cbegin(); it != m_members.cend(); ++it)
        waiting += !it->spectator && !seated.contains(it.key()) ? 1 : 0;
    return int(m_seats.size()) + waiting;
}

RoomState Room::roomState() const
{
    RoomState r;
    r.code = m_code;
    r.name = m_options.name;
    r.listed = m_options.listed;
    r.seatLimit = qint8(m_options.seats);
    r.creator = m_creator;
    r.settings = m_settings;
    r.seats = seats();
    r.ready = QList<qint32>(m_ready.cbegin(), m_ready.cend());
    std::sort(r.ready.begin(), r.ready.end());
    for (auto it = m_members.cbegin(); it != m_members.cend(); ++it) {
        r.machines.append(it.key());
        r.machineNames.append(it->name);
        if (it->spectator)
            r.watching.append(it.key());
    }
    r.playing = m_playing;
    return r;
}

void Room::broadcastRoom()
{
    broadcast(roomState());
}

bool Room::canEnter() const
{
    int away = 0;
    for (const SeatHold &hold : m_seats)
        away += hold.seat.connected ? 0 : 1;
    return m_members.size() + away < MaxMembers;
}

void Room::enter(qint32 machine, const QString &name, bool spectator)
{
    m_members.insert(machine, Member{name, spectator, {}});
    // The newcomer hears the whole room, the others only who came: a room of many costs
    // the same for each who comes.
    m_send(machine, roomState());
    broadcast(MemberJoined{machine, name, spectator}, machine);
    if (m_playing)
        catchUp(machine);
    if (m_emptyTimer.isActive()) {
        m_emptyTimer.stop();
        computerMove();
    }
}

bool Room::reclaim(qint32 machine, const QString &name, const QList<QByteArray> &tokens,
                   QList<qint32> *replaced)
{
    QList<int> taken;
    for (int i = 0; i < m_seats.size(); ++i) {
        const SeatHold &hold = m_seats.at(i);
        if (!hold.token.isEmpty() && !hold.computer && tokens.contains(hold.token))
            taken << i;
    }
    if (taken.isEmpty())
        return false;
    const bool newcomer = !m_members.contains(machine);
    if (newcomer)
        m_members.insert(machine, Member{name, false, {}});
    QSet<qint32> before;
    for (const int i : std::as_const(taken)) {
        SeatHold &hold = m_seats[i];
        const qint32 old = hold.seat.machine;
        // The connection that held the seat is another run of the same game, or a link
        // that died without a word: it is out of the room, the room's creator passes on.
        if (old != machine && m_members.contains(old))
            before.insert(old);
        if (old == m_creator)
            m_creator = machine;
        hold.seat.machine = machine;
        hold.seat.machineName = name;
        hold.seat.connected = true;
        delete hold.returnTimer;
        hold.returnTimer = nullptr;
        hold.told = i + 1;
        m_send(machine, SeatGranted{qint8(i + 1), hold.token});
    }
    for (const qint32 old : std::as_const(before)) {
        // Only a machine with no seat left goes.
        bool holds = false;
        for (const SeatHold &hold : std::as_const(m_seats))
            holds = holds || hold.seat.machine == old;
        if (holds)
            continue;
        m_members.remove(old);
        m_ready.remove(old);
        if (replaced)
            replaced->append(old);
    }
    broadcastRoom();
    if (m_playing) {
        for (const int i : std::as_const(taken))
            broadcast(Waiting{qint8(i + 1), 0});
        if (newcomer)
            catchUp(machine);
    }
    if (m_emptyTimer.isActive()) {
        m_emptyTimer.stop();
        computerMove();
    }
    return true;
}

void Room::drop(qint32 machine)
{
    if (!m_members.remove(machine))
        return;
    m_ready.remove(machine);
    bool seated = false;
    for (int i = m_seats.size() - 1; i >= 0; --i) {
        SeatHold &hold = m_seats[i];
        if (hold.seat.machine != machine || hold.computer)
            continue;
        seated = true;
        if (!m_playing) {
            m_seats.removeAt(i);
            continue;
        }
        hold.seat.connected = false;
        hold.returnTimer = new QTimer(this);
        hold.returnTimer->setSingleShot(true);
        const QByteArray token = hold.token;
        connect(hold.returnTimer, &QTimer::timeout, this, [this, token] {
            for (int s = 0; s < m_seats.size(); ++s) {
                if (m_seats.at(s).token == token && !m_seats.at(s).seat.connected)
                    handOver(s + 1, SeatPlayer::Medium);
            }
        });
        hold.returnTimer->start(m_returnWindowMs);
        broadcast(Waiting{qint8(i + 1), qMax(1, (m_returnWindowMs + 999) / 1000)});
        m_waitTicks.start();
    }
    // Seats not taken in a match keep their colours in order.
    renumberSeats();
    const bool creator = machine == m_creator;
    if (creator && !m_members.isEmpty()) {
        // The room passes to the first player left, else to the first watcher.
        m_creator = m_members.firstKey();
        for (auto it = m_members.cbegin(); it != m_members.cend(); ++it) {
            if (!it->spectator) {
                m_creator = it.key();
                break;
            }
        }
    }
    if (m_members.isEmpty()) {
        // Nobody is left to play for: the computer stops, and the room waits the return
        // window for anyone to come back.
        if (m_playing) {
            stopThinking();
            m_emptyTimer.start(m_returnWindowMs);
        }
        return;
    }
    if (seated || creator)
        broadcastRoom();
    else
        broadcast(MemberLeft{machine});
}

void Room::renumberSeats()
{
    const auto colours = quickColours();
    for (int i = 0; i < m_seats.size(); ++i) {
        SeatHold &hold = m_seats[i];
        hold.seat.colour = colours[i];
        if (hold.told != i + 1 && !hold.token.isEmpty() && hold.seat.connected)
            m_send(hold.seat.machine, SeatGranted{qint8(i + 1), hold.token});
        hold.told = i + 1;
    }
}

void Room::tellWaiting()
{
    bool waiting = false;
    for (int i = 0; i < m_seats.size(); ++i) {
        const SeatHold &hold = m_seats.at(i);
        if (hold.seat.connected || !hold.returnTimer)
            continue;
        waiting = true;
        broadcast(Waiting{qint8(i + 1), qMax(1, (hold.returnTimer->remainingTime() + 999) / 1000)});
    }
    if (!waiting)
        m_waitTicks.stop();
}

void Room::close()
{
    broadcast(Refused{Error::ServerClosing, true});
}

void Room::handle(qint32 machine, const Message &message)
{
    if (!m_members.contains(machine))
        return;
    if (const auto *m = std::get_if<AddSeat>(&message)) {
        addSeat(machine, *m);
    } else if (const auto *m = std::get_if<RemoveSeat>(&message)) {
        removeSeat(machine, m->seat);
    } else if (const auto *m = std::get_if<SetReady>(&message)) {
        if (m->ready)
            m_ready.insert(machine);
        else
            m_ready.remove(machine);
        broadcastRoom();
        startWhenReady();
    } else if (const auto *m = std::get_if<Chat>(&message)) {
        if (!acceptableText(m->text, MaxChatLength))
            return refuse(machine, Error::BadChat);
        broadcast(ChatLine{machine, m_members.value(machine).name, m->text});
    } else if (const auto *m = std::get_if<ChangeSettings>(&message)) {
        if (!isCreator(machine))
            return refuse(machine, Error::NotCreator);
        if (m_playing)
            return refuse(machine, Error::MatchRunning);
        if (!m->settings.valid())
            return refuse(machine, Error::Malformed);
        m_settings = m->settings;
        m_ready.clear();
        broadcastRoom();
    } else if (std::holds_alternative<StartMatch>(message)) {
        start(machine);
    } else if (const auto *m = std::get_if<Aim>(&message)) {
        aim(machine, *m);
    } else if (const auto *m = std::get_if<Move>(&message)) {
        move(machine, *m);
    } else if (const auto *m = std::get_if<StateHash>(&message)) {
        checkHash(machine, *m);
    } else if (std::holds_alternative<AskRematch>(message)) {
        if (m_playing)
            return refuse(machine, Error::MatchRunning);
        if (m_matchNo == 0)
            return refuse(machine, Error::NoMatch);
        bool seated = false;
        for (const SeatHold &hold : std::as_const(m_seats))
            seated = seated || hold.seat.machine == machine;
        if (seated)
            m_ready.insert(machine);
        m_rematchAsked = true;
        broadcast(Regroup{machine});
        broadcastRoom();
        startWhenReady();
    } else if (const auto *m = std::get_if<HandOver>(&message)) {
        if (!isCreator(machine))
            return refuse(machine, Error::NotCreator);
        if (!m_playing)
            return refuse(machine, Error::NoMatch);
        if (m->seat > m_seats.size() || m_seats.at(m->seat - 1).seat.connected ||
            m->player == SeatPlayer::Person)
            return refuse(machine, Error::NotYourSeat);
        handOver(m->seat, m->player);
    } else {
        refuse(machine, Error::Malformed);
    }
}

void Room::addSeat(qint32 machine, const AddSeat &add)
{
    if (m_playing)
        return refuse(machine, Error::MatchRunning);
    if (m_members.value(machine).spectator)
        return refuse(machine, Error::NotYourSeat);
    if (m_seats.size() >= m_options.seats)
        return refuse(machine, Error::RoomFull);
    const QString name = add.name.trimmed();
    if (!acceptableText(name, MaxNameLength))
        return refuse(machine, Error::BadName);
    for (const SeatHold &other : std::as_const(m_seats)) {
        if (looksAlike(other.seat.name, name))
            return refuse(machine, Error::NameTaken);
    }
    SeatHold hold;
    hold.seat.name = name;
    hold.told = int(m_seats.size()) + 1;
    hold.seat.colour = quickColours()[m_seats.size()];
    hold.seat.machine = machine;
    hold.seat.machineName = memberName(machine);
    hold.seat.player = add.player;
    if (add.player == SeatPlayer::Person)
        hold.token = newToken();
    else
        hold.computer =
            std::make_shared<ComputerPlayer>(add.player, QRandomGenerator::system()->generate());
    m_seats.append(hold);
    m_ready.remove(machine);
    if (!hold.token.isEmpty())
        m_send(machine, SeatGranted{qint8(m_seats.size()), hold.token});
    broadcastRoom();
}

void Room::removeSeat(qint32 machine, int seat)
{
    if (m_playing)
        return refuse(machine, Error::MatchRunning);
    // The creator may clear any seat before the match: a stranger's who never gets ready.
    if (seat > m_seats.size() ||
        (m_seats.at(seat - 1).seat.machine != machine && !isCreator(machine)))
        return refuse(machine, Error::NotYourSeat);
    m_seats.removeAt(seat - 1);
    renumberSeats();
    broadcastRoom();
}

bool Room::allReady() const
{
    bool ready = m_seats.size() >= 2;
    for (const SeatHold &hold : m_seats)
        ready = ready && (hold.computer || m_ready.contains(hold.seat.machine));
    return ready;
}

void Room::start(qint32 machine)
{
    if (!isCreator(machine))
        return refuse(machine, Error::NotCreator);
    if (m_playing)
        return refuse(machine, Error::MatchRunning);
    if (!allReady())
        return refuse(machine, Error::NotReady);
    begin();
}

void Room::startWhenReady()
{
    if (m_rematchAsked && !m_playing && allReady())
        begin();
}

void Room::begin()
{
    m_rematchAsked = false;
    QStringList names;
    for (const SeatHold &hold : std::as_const(m_seats))
        names << hold.seat.name;
    m_order.clear();
    if (m_matchNo > 0 && m_match.outcome().finished() && names == m_begunWith) {
        MatchState after = m_match.state();
        MatchResult::orderRematch(after, true);
        for (int i = 1; i <= after.Num; ++i)
            m_order << qint8(after.KtoHodit(i));
    }
    m_begunWith = names;

    ++m_matchNo;
    m_playing = true;
    m_moves.clear();
    m_hashes.clear();
    m_match.begin(m_settings, seats(), m_order);
    m_hashes.append(m_match.hash());
    broadcastRoom();
    broadcast(MatchBegun{m_matchNo, m_settings, seats(), m_order});
    nextTurn();
}

void Room::catchUp(qint32 machine)
{
    m_send(machine, MatchBegun{m_matchNo, m_settings, seats(), m_order});
    for (const Moved &moved : std::as_const(m_moves))
        m_send(machine, moved);
    if (const auto member = m_members.find(machine); member != m_members.end())
        sentMoves(*member, 1, int(m_moves.size()));
    for (int i = 0; i < m_seats.size(); ++i) {
        const SeatHold &hold = m_seats.at(i);
        if (!hold.seat.connected && hold.returnTimer)
            m_send(machine, Waiting{qint8(i + 1),
                                    qMax(1, (hold.returnTimer->remainingTime() + 999) / 1000)});
    }
    if (m_match.running())
        m_send(machine, Turn{m_match.turns() + 1, qint8(m_match.current())});
}

bool Room::holdsTurn(qint32 machine, int seat) const
{
    return m_match.running() && seat == m_match.current() && seat <= m_seats.size() &&
           m_seats.at(seat - 1).seat.machine == machine && !m_seats.at(seat - 1).computer;
}

void Room::aim(qint32 machine, const Aim &aim)
{
    // A late aim after the move has nothing to show.
    if (holdsTurn(machine, aim.seat) && keysCanMake(aim.aim.plan))
        broadcast(AimRelay{aim.seat, aim.aim}, machine);
}

void Room::move(qint32 machine, const Move &move)
{
    if (!m_playing || !m_match.running())
        return refuse(machine, Error::NoMatch);
    if (move.seat > m_seats.size())
        return refuse(machine, Error::NotYourSeat);
    const SeatHold &hold = m_seats.at(move.seat - 1);
    if (hold.computer || hold.seat.machine != machine || hold.token != move.token)
        return refuse(machine, Error::NotYourSeat);
    if (move.seat != m_match.current() || move.turn != m_match.turns() + 1)
        return refuse(machine, Error::NotYourTurn);
    if (!keysCanMake(move.plan))
        return refuse(machine, Error::BadMove);
    play(move.turn, move.seat, move.plan);
}

void Room::play(int turn, int seat, const KeyPlan &plan)
{
    m_match.play(plan);
    const Moved moved{turn, qint8(seat), plan};
    m_moves.append(moved);
    m_hashes.append(m_match.hash());
    broadcast(moved);
    for (Member &member : m_members)
        sentMoves(member, turn, turn);
    nextTurn();
}

void Room::nextTurn()
{
    if (!m_match.running())
        return finish();
    const int seat = m_match.current();
    broadcast(Turn{m_match.turns() + 1, qint8(seat)});
    computerMove();
}

void Room::computerMove()
{
    if (m_thinking || !m_match.running() || m_members.isEmpty())
        return;
    const int seat = m_match.current();
    if (seat > m_seats.size() || !m_seats.at(seat - 1).computer)
        return;
    // The computer thinks on a thread of the pool, on a copy of the match, so that the
    // server's other rooms play on meanwhile: a master thinks for a good part of a
    // second. The player may go while it thinks (a hand-over back is not possible, so
    // the seat stays the computer's); the shared pointer keeps it alive meanwhile.
    auto promise = std::make_shared<QPromise<KeyPlan>>();
    m_thinking = new QFutureWatcher<KeyPlan>(this);
    connect(m_thinking, &QFutureWatcher<KeyPlan>::finished, this,
            [this, matchNo = m_matchNo, turn = m_match.turns() + 1, seat] {
                PoolHandOver::tookOver();
                const QFuture<KeyPlan> thought = m_thinking->future();
                m_thinking->deleteLater();
                m_thinking = nullptr;
                m_thoughtLimit.stop();
                if (thought.resultCount() == 1)
                    playComputerMove(matchNo, turn, seat, thought.result());
                // A thought that came too late leaves the turn in hand to a new one.
                computerMove();
            });
    m_stopThinking = std::make_shared<std::atomic_bool>(false);
    m_thoughtLimit.start();
    promise->start();
    m_thinking->setFuture(promise->future());
    // Made whole before the hand-over: the pool takes only the pointer.
    QRunnable *thought = QRunnable::create([promise, computer = m_seats.at(seat - 1).computer,
                                            state = m_match.state(), stop = m_stopThinking] {
        PoolHandOver::tookOver();
        const KeyPlan plan = computer->think(state, stop.get());
        PoolHandOver::handOver();
        promise->addResult(plan);
        promise->finish();
    });
    PoolHandOver::handOver();
    QThreadPool::globalInstance()->start(thought);
}

void Room::playComputerMove(int matchNo, int turn, int seat, const KeyPlan &plan)
{
    // Only on the turn it was thought for, and for someone.
    if (!m_playing || m_members.isEmpty() || matchNo != m_matchNo || !m_match.running() ||
        turn != m_match.turns() + 1 || seat != m_match.current() || seat > m_seats.size() ||
        !m_seats.at(seat - 1).computer)
        return;
    play(turn, seat, plan);
}

void Room::checkHash(qint32 machine, const StateHash &hash)
{
    // A machine hashes the moves in the order it had them (perhaps not every one): the
    // hash is of the oldest run of moves it has not hashed that holds its turn, and one
    // of a match gone by is late, not a lie about this one.
    QList<Unhashed> &unhashed = m_members[machine].unhashed;
    for (qsizetype i = 0; i < unhashed.size(); ++i) {
        Unhashed &run = unhashed[i];
        if (hash.turn < run.from || hash.turn > run.to)
            continue;
        const bool late = run.match != m_matchNo;
        run.from = hash.turn + 1;
        unhashed.remove(0, run.from > run.to ? i + 1 : i);
        if (late)
            return;
        break;
    }
    if (!m_playing && m_hashes.isEmpty())
        return;
    if (hash.turn >= m_hashes.size())
        return refuse(machine, Error::Malformed);
    if (m_hashes.at(hash.turn) == hash.hash)
        return;
    ++m_desyncs;
    if (m_loggedLies++ < LoggedLies)
        qWarning("room %s: machine %d differs after move %d; sent the room's state",
                 qPrintable(m_code), machine, hash.turn);
    emit desyncFound(machine, hash.turn);
    if (++m_lies[machine] > MaxLies)
        return emit cutOff(machine, Error::StateLies);
    m_send(machine, resyncOf(m_match.state(), m_match.turns()));
}

void Room::sentMoves(Member &member, int from, int to)
{
    if (from > to)
        return;
    QList<Unhashed> &unhashed = member.unhashed;
    if (!unhashed.isEmpty() && unhashed.last().match == m_matchNo && unhashed.last().to + 1 == from)
        unhashed.last().to = to;
    else
        unhashed.append(Unhashed{m_matchNo, from, to});
    // A machine that hashes nothing keeps no long list: a few matches back are enough.
    if (unhashed.size() > MaxUnhashedRuns)
        unhashed.removeFirst();
}

void Room::handOver(int seat, SeatPlayer player)
{
    SeatHold &hold = m_seats[seat - 1];
    delete hold.returnTimer;
    hold.returnTimer = nullptr;
    hold.computer =
        std::make_shared<ComputerPlayer>(player, QRandomGenerator::system()->generate());
    hold.token.clear();
    hold.seat.player = player;
    hold.seat.connected = true;
    hold.seat.machine = 0;
    hold.seat.machineName.clear();
    broadcast(Waiting{qint8(seat), 0});
    broadcastRoom();
    computerMove();
}

void Room::finish()
{
    if (!m_playing)
        return;
    m_playing = false;
    const MatchOutcome &outcome = m_match.outcome();
    broadcast(MatchOver{qint8(outcome.end), qint8(outcome.winner), m_match.turns()});
    m_ready.clear();
    // Seats whose players never came back are given up after the match.
    for (int i = m_seats.size() - 1; i >= 0; --i) {
        if (!m_seats.at(i).seat.connected) {
            delete m_seats[i].returnTimer;
            m_seats.removeAt(i);
        }
    }
    broadcastRoom();
    emit matchFinished(m_matchNo, m_match.endRecord());
}
