#include "net/Room.h"

#include "core/ai/ComputerPlayer.h"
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

} // namespace

Room::Room(const QString &code, qint32 creator, const MatchSettings &settings, Sender send,
           QObject *parent)
    : QObject(parent), m_code(code), m_creator(creator), m_settings(settings),
      m_send(std::move(send))
{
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
    for (auto it = m_members.cbegin(); it != m_members.cend(); ++it) {
        if (it.key() != except)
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

RoomState Room::roomState() const
{
    RoomState r;
    r.code = m_code;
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

void Room::enter(qint32 machine, const QString &name, bool spectator)
{
    m_members.insert(machine, Member{name, spectator});
    broadcastRoom();
    if (m_playing)
        catchUp(machine);
}

bool Room::reclaim(qint32 machine, const QString &name, const QByteArray &token)
{
    for (int i = 0; i < m_seats.size(); ++i) {
        SeatHold &hold = m_seats[i];
        if (hold.token.isEmpty() || hold.token != token || hold.computer)
            continue;
        const bool newcomer = !m_members.contains(machine);
        if (newcomer)
            m_members.insert(machine, Member{name, false});
        hold.seat.machine = machine;
        hold.seat.connected = true;
        delete hold.returnTimer;
        hold.returnTimer = nullptr;
        m_send(machine, SeatGranted{qint8(i + 1), token});
        broadcastRoom();
        if (m_playing) {
            broadcast(Waiting{qint8(i + 1), 0});
            if (newcomer)
                catchUp(machine);
        }
        return true;
    }
    return false;
}

void Room::drop(qint32 machine)
{
    if (!m_members.remove(machine))
        return;
    m_ready.remove(machine);
    for (int i = m_seats.size() - 1; i >= 0; --i) {
        SeatHold &hold = m_seats[i];
        if (hold.seat.machine != machine || hold.computer)
            continue;
        if (!m_playing) {
            m_seats.removeAt(i);
            continue;
        }
        hold.seat.connected = false;
        hold.droppedAt = QDateTime::currentMSecsSinceEpoch();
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
    }
    // Seats not taken in a match keep their colours in order.
    const auto colours = quickColours();
    for (int i = 0; i < m_seats.size(); ++i)
        m_seats[i].seat.colour = colours[i];
    if (machine == m_creator && !m_members.isEmpty()) {
        // The room passes to the first player left, else to the first watcher.
        m_creator = m_members.firstKey();
        for (auto it = m_members.cbegin(); it != m_members.cend(); ++it) {
            if (!it->spectator) {
                m_creator = it.key();
                break;
            }
        }
    }
    if (!m_members.isEmpty())
        broadcastRoom();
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
    if (m_seats.size() >= MaxSeats)
        return refuse(machine, Error::RoomFull);
    if (!acceptableText(add.name, MaxNameLength))
        return refuse(machine, Error::BadName);
    SeatHold hold;
    hold.seat.name = add.name;
    hold.seat.colour = quickColours()[m_seats.size()];
    hold.seat.machine = machine;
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
    if (seat > m_seats.size() || m_seats.at(seat - 1).seat.machine != machine)
        return refuse(machine, Error::NotYourSeat);
    m_seats.removeAt(seat - 1);
    const auto colours = quickColours();
    for (int i = 0; i < m_seats.size(); ++i)
        m_seats[i].seat.colour = colours[i];
    broadcastRoom();
}

void Room::start(qint32 machine)
{
    if (!isCreator(machine))
        return refuse(machine, Error::NotCreator);
    if (m_playing)
        return refuse(machine, Error::MatchRunning);
    bool allReady = m_seats.size() >= 2;
    for (const SeatHold &hold : std::as_const(m_seats))
        allReady = allReady && m_ready.contains(hold.seat.machine);
    if (!allReady)
        return refuse(machine, Error::NotReady);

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
    for (int i = 0; i < m_seats.size(); ++i) {
        const SeatHold &hold = m_seats.at(i);
        if (!hold.seat.connected && hold.returnTimer) {
            const qint64 left =
                hold.droppedAt + m_returnWindowMs - QDateTime::currentMSecsSinceEpoch();
            m_send(machine, Waiting{qint8(i + 1), int(qMax<qint64>(1, (left + 999) / 1000))});
        }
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
    if (m_thinking || !m_match.running())
        return;
    const int seat = m_match.current();
    if (seat > m_seats.size() || !m_seats.at(seat - 1).computer)
        return;
    // The computer thinks on a thread of the pool, on a copy of the match, so that the
    // server's other rooms play on meanwhile: a strong player thinks for a good part of
    // a second. The player may go while it thinks (a hand-over back is not possible, so
    // the seat stays the computer's); the shared pointer keeps it alive meanwhile.
    auto promise = std::make_shared<QPromise<KeyPlan>>();
    m_thinking = new QFutureWatcher<KeyPlan>(this);
    connect(m_thinking, &QFutureWatcher<KeyPlan>::finished, this,
            [this, matchNo = m_matchNo, turn = m_match.turns() + 1, seat] {
                const QFuture<KeyPlan> thought = m_thinking->future();
                m_thinking->deleteLater();
                m_thinking = nullptr;
                if (thought.resultCount() == 1)
                    playComputerMove(matchNo, turn, seat, thought.result());
                // A thought that came too late leaves the turn in hand to a new one.
                computerMove();
            });
    promise->start();
    m_thinking->setFuture(promise->future());
    QThreadPool::globalInstance()->start([promise, computer = m_seats.at(seat - 1).computer,
                                          state = m_match.state(), stop = m_stopThinking] {
        promise->addResult(computer->think(state, stop.get()));
        promise->finish();
    });
}

void Room::playComputerMove(int matchNo, int turn, int seat, const KeyPlan &plan)
{
    // Only on the turn it was thought for.
    if (!m_playing || matchNo != m_matchNo || !m_match.running() || turn != m_match.turns() + 1 ||
        seat != m_match.current() || seat > m_seats.size() || !m_seats.at(seat - 1).computer)
        return;
    play(turn, seat, plan);
}

void Room::checkHash(qint32 machine, const StateHash &hash)
{
    if (!m_playing && m_hashes.isEmpty())
        return;
    if (hash.turn >= m_hashes.size())
        return refuse(machine, Error::Malformed);
    if (m_hashes.at(hash.turn) == hash.hash)
        return;
    ++m_desyncs;
    qWarning("room %s: machine %d differs after move %d; sent the room's state", qPrintable(m_code),
             machine, hash.turn);
    emit desyncFound(machine, hash.turn);
    m_send(machine, resyncOf(m_match.state(), m_match.turns()));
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
