/*
 * Turns protocol messages into CBOR bytes and back, and holds the helpers the room and the games
 * share: error texts, checks on settings, keys and typed text, the start of a match and the resync
 * state. Writer and Reader offer the same calls, so each io() overload lists a message's fields
 * once and serves both directions; Writer ignores the limits that Reader enforces. write() visits
 * the Message variant and puts the alternative's Type before its fields. read() bounds the size,
 * parses, insists the bytes are exactly what write() would produce, then readAs() picks the
 * alternative by its Type. resyncOf() and fromResync() carry a MatchState as saved-game text plus
 * the exact fish values.
 */
#include "net/Protocol.h"

#include "core/files/SavedGame.h"
#include "core/files/SettingsFile.h"
#include "core/files/SettingsForm.h"
#include "core/files/TextCodec.h"
#include "core/match/MatchSession.h"
#include "core/match/MatchStart.h"
#include "core/model/MatchState.h"
#include "core/physics/Physics.h"

#include <QBuffer>
#include <QCborArray>
#include <QCborValue>
#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Protocol {

namespace {

// The longest match the protocol numbers; far beyond any real one.
constexpr qint64 MaxTurn = 1'000'000;
// Cap on a Resync's saved-game bytes, half of MaxMessageSize, so the rest of the message fits in
// the other half.
constexpr qsizetype MaxSavedGame = 8 * 1024;
// Bounds every list of machines in RoomState and the watcher count of a RoomInfo.
constexpr int MaxMachines = MaxMembers;
// Speeds, spins and headings between turns lie far within this; the saved game refuses
// more than 10000 as well.
constexpr double MaxReal = 1e6;

// One function a message lists its fields in, for the writer and the reader alike; the
// reader also checks each field's kind and range.
class Writer
{
public:
    // The fields in call order; write() appends the type number first and io() appends after it.
    QCborArray out;

    // The ranges are for Reader only. The reference is non-const because the same io() must also
    // compile for Reader, which assigns.
    template <class T> void num(T &v, qint64, qint64) { out.append(qint64(v)); }
    void flag(bool &v) { out.append(v); }
    void real(double &v, double, double) { out.append(v); }
    void text(QString &v, int) { out.append(v); }
    void bytes(QByteArray &v, qsizetype) { out.append(v); }
    // A list is an array of items, each item an array of its fields.
    template <class T, class F> void list(QList<T> &v, int, F each)
    {
        // Each item becomes its own nested array, so Reader can require that an item is read to
        // its last field.
        QCborArray items;
        for (T &item : v) {
            Writer inner;
            each(inner, item);
            items.append(inner.out);
        }
        out.append(items);
    }
};

// Reads fields in order from m_next. The first wrong kind, wrong range or missing field clears
// m_ok. From then on next() yields an invalid value that fails every kind check, so later fields
// keep their defaults and done() stays false.
class Reader
{
public:
    // read() passes first = 1 to step over the type number.
    explicit Reader(QCborArray in, qsizetype first = 0) : m_in(std::move(in)), m_next(first) {}

    // True only with no failure and every element used, so one field too many refuses a message
    // just as one too few does.
    bool done() const { return m_ok && m_next == m_in.size(); }

    // The range is checked on the 64-bit value before narrowing. For example, 300 sent for a qint8
    // seat with hi = MaxSeats fails, rather than wrapping to 44.
    template <class T> void num(T &v, qint64 lo, qint64 hi)
    {
        const QCborValue c = next();
        if (!c.isInteger() || c.toInteger() < lo || c.toInteger() > hi)
            return fail();
        v = T(c.toInteger());
    }
    void flag(bool &v)
    {
        const QCborValue c = next();
        if (!c.isBool())
            return fail();
        v = c.toBool();
    }
    // An integer also reads as a real. NaN, infinities and values outside lo..hi fail.
    void real(double &v, double lo, double hi)
    {
        const QCborValue c = next();
        const double d = c.isInteger() ? double(c.toInteger()) : c.toDouble();
        if (!(c.isDouble() || c.isInteger()) || !std::isfinite(d) || d < lo || d > hi)
            return fail();
        v = d;
    }
    // The limit counts QString units (UTF-16), not bytes.
    void text(QString &v, int limit)
    {
        const QCborValue c = next();
        if (!c.isString() || c.toString().size() > limit)
            return fail();
        v = c.toString();
    }
    void bytes(QByteArray &v, qsizetype limit)
    {
        const QCborValue c = next();
        if (!c.isByteArray() || c.toByteArray().size() > limit)
            return fail();
        v = c.toByteArray();
    }
    // The item count is bounded before any item is read. Items collect in a local list, so v
    // changes only when every item read whole.
    template <class T, class F> void list(QList<T> &v, int limit, F each)
    {
        const QCborValue c = next();
        if (!c.isArray() || c.toArray().size() > limit)
            return fail();
        QList<T> items;
        for (const QCborValue &entry : c.toArray()) {
            if (!entry.isArray())
                return fail();
            Reader inner(entry.toArray());
            T item{};
            each(inner, item);
            if (!inner.done())
                return fail();
            items.append(item);
        }
        v = items;
    }

private:
    // Running past the end counts as a failure, which is how a missing field is caught.
    QCborValue next()
    {
        if (!m_ok || m_next >= m_in.size()) {
            m_ok = false;
            return {};
        }
        return m_in.at(m_next++);
    }
    void fail() { m_ok = false; }

    QCborArray m_in;
    qsizetype m_next;
    bool m_ok = true;
};

// Read as the enum's integer and accepted only from Person to Master.
template <class S> void io(S &s, SeatPlayer &p)
{
    s.num(p, qint64(SeatPlayer::Person), qint64(SeatPlayer::Master));
}
template <class S> void io(S &s, Error &e)
{
    s.num(e, 0, qint64(Error::Last));
}
template <class S> void io(S &s, KeyPlan &k)
{
    // A KeyPlan travels inline, not as a nested array: pot, then the three counts.
    s.flag(k.pot);
    // Any 16-bit count reads; whether the keys can make it is the room's question, which
    // it answers to the sender without closing the connection.
    s.num(k.pointPresses, -32768, 32767);
    s.num(k.directionPresses, -32768, 32767);
    s.num(k.force, -32768, 32767);
}
template <class S> void io(S &s, AimState &a)
{
    // The phase, then the plan's four fields, all in the same array.
    s.num(a.phase, 1, 5);
    io(s, a.plan);
}
// These are only the wire bounds. MatchSettings::valid() is stricter: friction 40 reads here but
// fails there.
template <class S> void io(S &s, MatchSettings &m)
{
    s.num(m.maxX, 0, 32767);
    s.num(m.maxY, 0, 32767);
    s.flag(m.border);
    s.flag(m.posts);
    s.real(m.friction, 0, 1000);
    s.num(m.delay, 0, 3);
}
template <class S> void io(S &s, Seat &seat)
{
    s.text(seat.name, MaxNameLength);
    // 24 bits of colour. 0 keeps the colour the match start gives the fish (see prepareMatch).
    s.num(seat.colour, 0, 0xFFFFFF);
    // 0 is allowed: the room's own seats.
    s.num(seat.machine, 0, 0x7FFFFFFF);
    s.text(seat.machineName, MaxMachineLength);
    io(s, seat.player);
    s.flag(seat.connected);
}
template <class S> void io(S &s, QByteArray &token)
{
    s.bytes(token, TokenSize);
}

template <class S> void io(S &s, Hello &m)
{
    s.num(m.version, 0, 0x7FFFFFFF);
    s.text(m.machine, MaxMachineLength);
}
template <class S> void io(S &s, CreateRoom &m)
{
    io(s, m.settings);
    s.flag(m.listed);
    s.text(m.name, MaxRoomNameLength);
    s.num(m.seats, 2, MaxSeats);
}
template <class S> void io(S &s, JoinRoom &m)
{
    s.text(m.code, RoomCodeLength);
    s.flag(m.spectator);
}
template <class S> void io(S &s, Rejoin &m)
{
    s.text(m.code, RoomCodeLength);
    // Each token is wrapped in its own one-element array by list(), with at most MaxSeats of them.
    s.list(m.tokens, MaxSeats, [](auto &in, QByteArray &token) { io(in, token); });
}
template <class S> void io(S &s, AddSeat &m)
{
    s.text(m.name, MaxNameLength);
    io(s, m.player);
}
template <class S> void io(S &s, RemoveSeat &m)
{
    s.num(m.seat, 1, MaxSeats);
}
template <class S> void io(S &s, SetReady &m)
{
    s.flag(m.ready);
}
template <class S> void io(S &s, Chat &m)
{
    s.text(m.text, MaxChatLength);
}
template <class S> void io(S &s, ChangeSettings &m)
{
    io(s, m.settings);
}
// A message without fields is an array holding just its type.
template <class S> void io(S &, StartMatch &) {}
template <class S> void io(S &s, Aim &m)
{
    s.num(m.seat, 1, MaxSeats);
    io(s, m.aim);
}
template <class S> void io(S &s, Move &m)
{
    // A move is numbered from 1, while a StateHash or Resync turn may be 0.
    s.num(m.turn, 1, MaxTurn);
    s.num(m.seat, 1, MaxSeats);
    io(s, m.token);
    io(s, m.plan);
}
template <class S> void io(S &s, StateHash &m)
{
    s.num(m.turn, 0, MaxTurn);
    // CBOR keeps integers up to 2^63; the hash travels as two halves.
    quint32 hi = quint32(m.hash >> 32), lo = quint32(m.hash);
    s.num(hi, 0, 0xFFFFFFFFLL);
    s.num(lo, 0, 0xFFFFFFFFLL);
    // On writing, this rebuilds the same hash. On reading, hi and lo were filled by the Reader and
    // the hash is put together from them: hi 1 and lo 2 give 0x0000000100000002.
    m.hash = (quint64(hi) << 32) | lo;
}
template <class S> void io(S &s, HandOver &m)
{
    s.num(m.seat, 1, MaxSeats);
    io(s, m.player);
}
template <class S> void io(S &, ListRooms &) {}
template <class S> void io(S &s, FindGame &m)
{
    io(s, m.settings);
}
template <class S> void io(S &, AskRematch &) {}
template <class S> void io(S &, Leave &) {}
template <class S> void io(S &s, Welcome &m)
{
    s.num(m.version, 0, 0x7FFFFFFF);
    s.num(m.machine, 0, 0x7FFFFFFF);
    s.text(m.serverName, MaxServerNameLength);
    s.text(m.motd, MaxMotdLength);
}
template <class S> void io(S &s, Refused &m)
{
    io(s, m.error);
    s.flag(m.fatal);
}
template <class S> void io(S &s, RoomState &m)
{
    s.text(m.code, RoomCodeLength);
    s.text(m.name, MaxRoomNameLength);
    s.flag(m.listed);
    s.num(m.seatLimit, 2, MaxSeats);
    s.num(m.creator, 0, 0x7FFFFFFF);
    io(s, m.settings);
    s.list(m.seats, MaxSeats, [](auto &in, Seat &seat) { io(in, seat); });
    // Each machine number travels as a one-element array, as every list item does.
    s.list(m.ready, MaxMachines, [](auto &in, qint32 &v) { in.num(v, 0, 0x7FFFFFFF); });
    s.list(m.machines, MaxMachines, [](auto &in, qint32 &v) { in.num(v, 0, 0x7FFFFFFF); });
    s.list(m.machineNames, MaxMachines, [](auto &in, QString &v) { in.text(v, MaxMachineLength); });
    s.flag(m.playing);
    s.list(m.watching, MaxMachines, [](auto &in, qint32 &v) { in.num(v, 0, 0x7FFFFFFF); });
}
template <class S> void io(S &s, SeatGranted &m)
{
    s.num(m.seat, 1, MaxSeats);
    io(s, m.token);
}
template <class S> void io(S &s, ChatLine &m)
{
    s.num(m.machine, 0, 0x7FFFFFFF);
    s.text(m.from, MaxMachineLength);
    s.text(m.text, MaxChatLength);
}
template <class S> void io(S &s, MatchBegun &m)
{
    s.num(m.match, 1, MaxTurn);
    io(s, m.settings);
    s.list(m.seats, MaxSeats, [](auto &in, Seat &seat) { io(in, seat); });
    // Only each entry's range is checked here. Whether the order is a permutation of the fish is
    // left to prepareMatch.
    s.list(m.order, MaxSeats, [](auto &in, qint8 &fish) { in.num(fish, 1, MaxSeats); });
}
template <class S> void io(S &s, Turn &m)
{
    s.num(m.turn, 1, MaxTurn);
    s.num(m.seat, 1, MaxSeats);
}
template <class S> void io(S &s, AimRelay &m)
{
    s.num(m.seat, 1, MaxSeats);
    io(s, m.aim);
}
template <class S> void io(S &s, Moved &m)
{
    s.num(m.turn, 1, MaxTurn);
    s.num(m.seat, 1, MaxSeats);
    io(s, m.plan);
}
template <class S> void io(S &s, Resync &m)
{
    s.num(m.turn, 0, MaxTurn);
    s.bytes(m.savedGame, MaxSavedGame);
    // Up to MaxSeats fish, each an array of four reals and its knock-off count.
    s.list(m.fish, MaxSeats, [](auto &in, FishBits &f) {
        in.real(f.xvec, -MaxReal, MaxReal);
        in.real(f.yvec, -MaxReal, MaxReal);
        in.real(f.u, -MaxReal, MaxReal);
        in.real(f.phi, -MaxReal, MaxReal);
        in.num(f.sginul, 0, MaxSeats);
    });
}
template <class S> void io(S &s, Waiting &m)
{
    s.num(m.seat, 1, MaxSeats);
    s.num(m.secondsLeft, 0, 3600);
}
template <class S> void io(S &s, MatchOver &m)
{
    // end goes up to MatchEnd::NoPlayer. winner 0 is allowed, for a match without a winner.
    s.num(m.end, 0, qint64(MatchEnd::NoPlayer));
    s.num(m.winner, 0, MaxSeats);
    s.num(m.turns, 0, MaxTurn);
}
template <class S> void io(S &s, RoomInfo &m)
{
    s.text(m.code, RoomCodeLength);
    s.text(m.name, MaxRoomNameLength);
    s.text(m.creator, MaxMachineLength);
    s.num(m.taken, 0, MaxSeats);
    s.num(m.seats, 2, MaxSeats);
    io(s, m.settings);
    s.num(m.watchers, 0, MaxMachines);
    s.flag(m.playing);
}
template <class S> void io(S &s, RoomList &m)
{
    // MaxTurn serves here only as a large bound on the page number.
    s.num(m.page, 0, MaxTurn);
    s.flag(m.more);
    s.list(m.rooms, RoomsPerPage, [](auto &in, RoomInfo &room) { io(in, room); });
}
template <class S> void io(S &s, Regroup &m)
{
    s.num(m.machine, 0, 0x7FFFFFFF);
}
template <class S> void io(S &s, MemberJoined &m)
{
    s.num(m.machine, 1, 0x7FFFFFFF);
    s.text(m.name, MaxMachineLength);
    s.flag(m.spectator);
}
template <class S> void io(S &s, MemberLeft &m)
{
    s.num(m.machine, 1, 0x7FFFFFFF);
}

// Every message has a number of its own, and none is nought.
template <std::size_t... I> constexpr bool distinctTypes(std::index_sequence<I...>)
{
    // One entry per variant alternative, in variant order.
    constexpr int types[] = {std::variant_alternative_t<I, Message>::Type...};
    for (std::size_t i = 0; i < sizeof...(I); ++i) {
        if (types[i] < 1)
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (types[i] == types[j])
                return false;
        }
    }
    return true;
}
// A message added with a Type that is repeated, or that is 0 or below, stops the build.
static_assert(distinctTypes(std::make_index_sequence<std::variant_size_v<Message>>{}));

// One instantiation per alternative, compared in variant order. The first whose Type matches reads
// its fields. A type no alternative has reaches the else branch and gives nothing.
template <std::size_t I = 0> std::optional<Message> readAs(qint64 type, Reader &in)
{
    if constexpr (I < std::variant_size_v<Message>) {
        using T = std::variant_alternative_t<I, Message>;
        if (type != T::Type)
            return readAs<I + 1>(type, in);
        T m{};
        io(in, m);
        // Catches both a failed field and unread fields left over.
        if (!in.done())
            return std::nullopt;
        return Message(std::move(m));
    } else {
        Q_UNUSED(type);
        Q_UNUSED(in);
        return std::nullopt;
    }
}

} // namespace

// None gives an empty string. Every other error picks a source text marked for translation in the
// "Protocol" context and translates it at call time.
QString errorText(Error error)
{
    const char *text = nullptr;
    switch (error) {
    case Error::None:
        return {};
    case Error::Version:
        text = QT_TRANSLATE_NOOP("Protocol", "Версия игры на сервере не совпадает с вашей. "
                                             "Обновите игру, чтобы играть вместе.");
        break;
    case Error::Malformed:
        text = QT_TRANSLATE_NOOP("Protocol", "Получено сообщение, которое игра не пишет.");
        break;
    case Error::NoRoom:
        text = QT_TRANSLATE_NOOP("Protocol", "Игры с таким кодом нет.");
        break;
    case Error::RoomFull:
        text = QT_TRANSLATE_NOOP("Protocol", "Все места в этой игре уже заняты.");
        break;
    case Error::TooManyRooms:
        text = QT_TRANSLATE_NOOP("Protocol", "На сервере нет места для новой игры.");
        break;
    case Error::NotCreator:
        text = QT_TRANSLATE_NOOP("Protocol", "Это может сделать только создатель игры.");
        break;
    case Error::NotYourSeat:
        text = QT_TRANSLATE_NOOP("Protocol", "Это место занято игроком с другого компьютера.");
        break;
    case Error::NotYourTurn:
        text = QT_TRANSLATE_NOOP("Protocol", "Сейчас не ваш ход.");
        break;
    case Error::BadMove:
        text = QT_TRANSLATE_NOOP("Protocol", "Такой удар нельзя сделать клавишами.");
        break;
    case Error::BadName:
        text = QT_TRANSLATE_NOOP("Protocol",
                                 "Имя должно быть непустым, не длиннее 20 знаков и из букв, "
                                 "которые игра может сохранить.");
        break;
    case Error::BadChat:
        text = QT_TRANSLATE_NOOP("Protocol",
                                 "Сообщение должно быть непустым, не длиннее 200 знаков и из "
                                 "букв, которые игра может сохранить.");
        break;
    case Error::NotReady:
        text =
            QT_TRANSLATE_NOOP("Protocol", "Начать можно, когда все готовы и мест не меньше двух.");
        break;
    case Error::MatchRunning:
        text = QT_TRANSLATE_NOOP("Protocol", "Партия уже идёт.");
        break;
    case Error::NoMatch:
        text = QT_TRANSLATE_NOOP("Protocol", "Партия сейчас не идёт.");
        break;
    case Error::BadToken:
        text = QT_TRANSLATE_NOOP("Protocol", "Место с таким ключом в этой игре не найдено.");
        break;
    case Error::TooManyJoins:
        text = QT_TRANSLATE_NOOP("Protocol", "Слишком много неверных кодов. Попробуйте позже.");
        break;
    case Error::TooFast:
        text = QT_TRANSLATE_NOOP("Protocol", "Слишком много сообщений: соединение закрыто.");
        break;
    case Error::TooLarge:
        text = QT_TRANSLATE_NOOP("Protocol", "Слишком длинное сообщение: соединение закрыто.");
        break;
    case Error::Timeout:
        text = QT_TRANSLATE_NOOP("Protocol", "Сервер долго не получал сообщений и закрыл "
                                             "соединение.");
        break;
    case Error::ServerClosing:
        text = QT_TRANSLATE_NOOP("Protocol", "Сервер остановлен.");
        break;
    case Error::SeatTakenBack:
        text = QT_TRANSLATE_NOOP("Protocol", "Ваше место в игре занято снова: игра вернулась в "
                                             "него с другого запуска.");
        break;
    case Error::RoomsPerAddress:
        text = QT_TRANSLATE_NOOP("Protocol", "С вашего адреса открыто слишком много комнат.");
        break;
    case Error::RoomCrowded:
        text = QT_TRANSLATE_NOOP("Protocol", "В этой комнате уже слишком много людей.");
        break;
    case Error::NameTaken:
        text = QT_TRANSLATE_NOOP("Protocol", "В комнате уже есть игрок с таким же именем.");
        break;
    case Error::StateLies:
        text = QT_TRANSLATE_NOOP("Protocol", "Игра на этой машине слишком часто расходилась с "
                                             "сервером: соединение закрыто.");
        break;
    }
    return QCoreApplication::translate("Protocol", text);
}

// Friction must be one of three exact values, and the desk at most 4000 on each side, beside
// whatever deskFits requires.
bool MatchSettings::valid() const
{
    return MatchStart::deskFits(maxX, maxY, QSize()) && maxX <= 4000 && maxY <= 4000 &&
           (friction == 30 || friction == 50 || friction == 80) && delay >= 0 && delay <= 3;
}

bool AimState::operator==(const AimState &o) const
{
    // Compares the phase and each of the plan's four fields.
    return phase == o.phase && plan.pot == o.plan.pot && plan.pointPresses == o.plan.pointPresses &&
           plan.directionPresses == o.plan.directionPresses && plan.force == o.plan.force;
}

// Depends on the variant's order: every alternative up to Leave (index 17) is a client's. Hello
// (0) gives true, Welcome (18) false. A client message added after Leave would be counted as the
// server's.
bool sentByClient(const Message &message)
{
    return message.index() <= Message(Leave{}).index();
}

QByteArray write(const Message &message)
{
    Writer w;
    std::visit(
        [&w](auto m) {
            w.out.append(qint64(decltype(m)::Type));
            io(w, m);
        },
        message);
    // QCborArray writes definite lengths, the form read() demands back.
    return QCborValue(w.out).toCbor();
}

std::optional<Message> read(const QByteArray &bytes)
{
    // The size is checked before any decoding, so a large frame costs nothing to refuse.
    if (bytes.isEmpty() || bytes.size() > MaxMessageSize)
        return std::nullopt;
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(bytes, &error);
    // Anything but an array, including a bare number, is refused.
    if (error.error != QCborError::NoError || !value.isArray())
        return std::nullopt;
    // Exactly as a game writes it: one message and nothing after it, every length given,
    // every number in its shortest form.
    if (value.toCbor() != bytes)
        return std::nullopt;
    const QCborArray array = value.toArray();
    // The first element must be an integer type number. The fields start at index 1.
    if (array.isEmpty() || !array.at(0).isInteger())
        return std::nullopt;
    Reader in(array, 1);
    return readAs(array.at(0).toInteger(), in);
}

bool keysCanMake(const KeyPlan &plan)
{
    // The count may be negative, one way or the other: -1200 passes and 1201 fails.
    const auto turns = [](int presses) { return std::abs(presses) <= MaxPresses; };
    // A pot accepts a force of 0..100 but no presses at all. Other moves take up to MaxPresses
    // each way for the point and for the direction.
    return plan.force >= 0 && plan.force <= 100 &&
           (plan.pot ? plan.pointPresses == 0 && plan.directionPresses == 0
                     : turns(plan.pointPresses) && turns(plan.directionPresses));
}

bool acceptableText(const QString &text, int limit)
{
    // A blank text such as "  " fails, and so does any character keepable() would change.
    if (text.trimmed().isEmpty() || text.size() > limit || TextCodec::keepable(text) != text)
        return false;
    for (const QChar c : text) {
        // Below 0x20 are control characters; 0x7F is DEL and 0xAD the soft hyphen.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0xAD)
            return false;
    }
    return true;
}

// Both names are reduced to a key and the keys compared: lower case, no soft hyphens or spaces, ё
// folded into е, Latin look-alikes mapped to Cyrillic. Latin "Ko t" and Cyrillic "кот" give the
// same key.
bool looksAlike(const QString &a, const QString &b)
{
    // Latin letters drawn as Cyrillic ones, lower case.
    static const QString latin = QStringLiteral("aceopxykmthb");
    // Paired with latin by index, so the two strings must keep the same length and order.
    static const QString cyrillic = QStringLiteral("асеорхукмтнв");
    const auto key = [](const QString &name) {
        QString k = name.toLower();
        k.remove(QChar(0xAD));
        k.removeIf([](QChar c) { return c.isSpace(); });
        k.replace(QChar(0x451), QChar(0x435)); // ё as е
        for (QChar &c : k) {
            if (const qsizetype at = latin.indexOf(c); at >= 0)
                c = cyrillic.at(at);
        }
        return k;
    };
    return key(a) == key(b);
}

// Builds the start from defaults, then the room's settings, with TeamGame off. naturalOrder runs
// first, so a refused order leaves the natural one in place.
void prepareMatch(MatchState &state, const MatchSettings &settings, const QList<Seat> &seats,
                  const QList<qint8> &order)
{
    SettingsForm form;
    SettingsFile::LoadDefaults(state, form);
    state.MaxX = settings.maxX;
    state.MaxY = settings.maxY;
    state.BorderOn = settings.border;
    state.PipaOn = settings.posts;
    state.Gk = settings.delay;
    state.TeamGame = false;
    MatchStart::naturalOrder(state);
    MatchStart::Setup setup;
    // Clamped to 2..MaxFish: a single seat still prepares two fish, and seats past MaxFish are
    // dropped.
    setup.players = qint16(qBound(2, int(seats.size()), MatchState::MaxFish));
    setup.friction = settings.friction;
    for (int i = 0; i < seats.size() && i < MatchState::MaxFish; ++i)
        setup.names[i] = seats.at(i).name;
    MatchStart::prepare(state, setup, QSize());
    for (int i = 0; i < seats.size() && i < MatchState::MaxFish; ++i) {
        // A colour of 0 keeps what prepare() gave the fish.
        if (seats.at(i).colour != 0)
            state.RybaTab(i + 1).Col = seats.at(i).colour;
    }
    // An empty order, meaning the natural order, returns here as well.
    if (order.size() != state.Num)
        return;
    QList<qint8> fish = order;
    std::sort(fish.begin(), fish.end());
    // A permutation of 1..Num sorts to 1, 2, 3...: {2,1,3} passes, {1,1,3} stops at its second
    // entry.
    for (int i = 0; i < fish.size(); ++i)
        if (fish.at(i) != i + 1)
            return;
    // Position i+1 in the turn order gets the fish order[i].
    for (int i = 0; i < order.size(); ++i)
        state.KtoHodit(i + 1) = order.at(i);
}

// Writes the state as saved-game text, named after the fish, and adds each fish's exact values,
// which the text keeps less exactly or not at all.
Resync resyncOf(const MatchState &state, int turn)
{
    FishNames names;
    for (int i = 1; i <= state.Num; ++i)
        names[i - 1] = state.RybaTab(i).RName;
    // A fixed time: the same state gives the same bytes.
    const QDateTime at(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    Resync r;
    r.turn = turn;
    // The fixed time from above goes into the text, so equal states give equal bytes.
    r.savedGame = TextCodec::encode(SavedGame::Text(state, names, at));
    for (int i = 1; i <= state.Num; ++i) {
        const Ryba &f = state.RybaTab(i);
        r.fish.append(FishBits{f.Xvec, f.Yvec, f.u, f.Phi, f.Sginul});
    }
    return r;
}

bool fromResync(const Resync &resync, MatchState &state, const MatchSettings &settings)
{
    // QBuffer takes a non-const QByteArray pointer, hence the copy.
    QByteArray copy = resync.savedGame;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // Loads into a copy, so a refused resync leaves state untouched.
    MatchState loaded = state;
    SettingsForm form;
    if (SavedGame::Load(buffer, loaded, form).problem != SavedGame::Problem::None)
        return false;
    // The fish count must match the match's, and the fish list must have one entry per fish.
    if (loaded.Num != state.Num || resync.fish.size() != loaded.Num)
        return false;
    // A saved game is played on without posts; a network match keeps its own.
    loaded.PipaOn = settings.posts;
    loaded.BorderOn = settings.border;
    // The exact values replace what the text rounded, along with the knock-off counts the text
    // leaves out.
    for (int i = 1; i <= loaded.Num; ++i) {
        Ryba &f = loaded.RybaTab(i);
        const FishBits &bits = resync.fish.at(i - 1);
        f.Xvec = bits.xvec;
        f.Yvec = bits.yvec;
        f.u = bits.u;
        f.Phi = bits.phi;
        f.Sginul = bits.sginul;
    }
    state = loaded;
    return true;
}

} // namespace Protocol
