#pragma once

#include "core/match/KeyPlan.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <variant>

class MatchState;

// The network game's one protocol: every message that travels between a game and a
// room's server, and the version both must share. A message is one binary WebSocket
// frame holding a CBOR array: the message type first, then the fields in the order
// of the struct. Every message is a plain struct with its number on the wire, `Type`,
// given once for good: a message that goes leaves its number unused (16 and 29 were a
// hand's aim actions). read() turns hostile bytes into one of them or refuses them,
// write() makes the bytes. Only inputs travel: each machine
// plays the match through its own session, and a hash of the state after each motion
// shows at once when one of them has gone astray.
namespace Protocol {

// Raised whenever a message changes its fields or its meaning.
inline constexpr int Version = 4;

// The largest message read at all, checked before anything is decoded. The largest real
// message is a resync (a saved game, about 3 KB); the rest are a few dozen bytes.
inline constexpr qsizetype MaxMessageSize = 16 * 1024;
// Limits of what a person types, in characters.
inline constexpr int MaxNameLength = 20;
inline constexpr int MaxChatLength = 200;
inline constexpr int MaxMachineLength = 40;
// A room's name in the list, and what a server says of itself to whoever connects.
inline constexpr int MaxRoomNameLength = 40;
inline constexpr int MaxServerNameLength = 60;
inline constexpr int MaxMotdLength = 400;
// Rooms in one message of the room list: a page stays far below MaxMessageSize.
inline constexpr int RoomsPerPage = 100;
// A room list longer than this is not taken.
inline constexpr int MaxListedRooms = 100'000;
// Room codes: 10 characters of 32 (50 bits), read aloud or typed without confusion.
inline constexpr int RoomCodeLength = 10;
inline constexpr int TokenSize = 16; // 128 bits
inline constexpr int MaxSeats = 8;
// Machines in one room at once, seated or watching: the server lets no more in, and a
// room's lists of machines are never longer.
inline constexpr int MaxMembers = 64;
// Arrow presses of one move the room takes: a person may turn the line round and round
// (120 presses a full turn); more than ten turns is no aiming but a load on every
// machine that replays the presses.
inline constexpr int MaxPresses = 1200;

// Why something was refused; the game shows the Russian text of errorText().
enum class Error : quint8
{
    None = 0,
    Version = 1,   // the other side speaks another version of the protocol
    Malformed = 2, // a message that no game writes
    NoRoom = 3,    // no room with that code
    RoomFull = 4,  // eight seats are taken
    TooManyRooms = 5,
    NotCreator = 6,  // only the creator may do this
    NotYourSeat = 7, // the seat's token is held by another connection
    NotYourTurn = 8,
    BadMove = 9,  // a move the keys cannot make
    BadName = 10, // empty, too long, or not storable in the game's files
    BadChat = 11,
    NotReady = 12, // not every machine is ready, or fewer than two seats
    MatchRunning = 13,
    NoMatch = 14,
    BadToken = 15,
    TooManyJoins = 16, // too many wrong room codes from this address
    TooFast = 17,      // the rate cap of the connection
    TooLarge = 18,
    Timeout = 19,
    ServerClosing = 20,
    SeatTakenBack = 21,   // the seat was taken back by another connection with its token
    RoomsPerAddress = 22, // too many rooms opened from this address
    RoomCrowded = 23,     // MaxMembers are in the room already
    NameTaken = 24,       // a seat of the room has this name, or one that looks the same
    StateLies = 25,       // the machine's state went astray again and again
    Last = StateLies
};

// The text shown for an error, in the language of the game.
QString errorText(Error error);

// What the creator chooses for every machine: desk, walls, posts, friction and speed.
struct MatchSettings
{
    qint16 maxX = 600;    // desk width, pixels
    qint16 maxY = 400;    // desk height, pixels
    bool border = false;  // the wall
    bool posts = false;   // the posts
    double friction = 50; // 30, 50 or 80
    qint16 delay = 0;     // motion step delay, 10 ms units, 0..3

    bool valid() const;
    bool operator==(const MatchSettings &) const = default;
};

// One seat of a room: a fish of the match.
struct Seat
{
    QString name;
    quint32 colour = 0;  // &H00BBGGRR, as the fish is drawn
    qint32 machine = 0;  // the connection that seated it; 0 for the room itself
    QString machineName; // that machine's name, kept while it is away
    SeatPlayer player = SeatPlayer::Person;
    bool connected = true; // its machine is here (or it is the room's computer)
    bool operator==(const Seat &) const = default;
};

// The keys' aim as it stands, streamed while a person aims: the phase (1 point,
// 2 direction, 3 force, 5 the pot's force) and the presses so far. Never authoritative:
// only a Move counts.
struct AimState
{
    qint8 phase = 1;
    KeyPlan plan;
    bool operator==(const AimState &o) const;
};

// --- client to server -------------------------------------------------------------

struct Hello
{
    static constexpr int Type = 1;
    qint32 version = Version;
    QString machine; // the player's name for this machine
};
struct CreateRoom
{
    static constexpr int Type = 2;
    MatchSettings settings;
    bool listed = false;    // public: in the server's room list, with its code
    QString name;           // the room's name in the list; the creator's machine when empty
    qint8 seats = MaxSeats; // how many fish the room seats, 2..8
};
struct JoinRoom
{
    static constexpr int Type = 3;
    QString code;
    bool spectator = false;
};
// Back into a room after a dropped connection (or a game started again), with the
// tokens of every seat this machine held.
struct Rejoin
{
    static constexpr int Type = 4;
    QString code;
    QList<QByteArray> tokens;
};
struct AddSeat
{
    static constexpr int Type = 5;
    QString name;
    SeatPlayer player = SeatPlayer::Person;
};
struct RemoveSeat
{
    static constexpr int Type = 6;
    qint8 seat = 0;
};
struct SetReady
{
    static constexpr int Type = 7;
    bool ready = false;
};
struct Chat
{
    static constexpr int Type = 8;
    QString text;
};
struct ChangeSettings
{
    static constexpr int Type = 9;
    MatchSettings settings;
};
struct StartMatch
{
    static constexpr int Type = 10;
};
struct Aim
{
    static constexpr int Type = 11;
    qint8 seat = 0;
    AimState aim;
};
struct Move
{
    static constexpr int Type = 12;
    qint32 turn = 0; // the number this move will have, from 1
    qint8 seat = 0;
    QByteArray token;
    KeyPlan plan;
};
// After the motion of move `turn` ended and the next turn began (or the match ended).
struct StateHash
{
    static constexpr int Type = 13;
    qint32 turn = 0;
    quint64 hash = 0;
};
// The creator gives a dropped player's seat to a computer player.
struct HandOver
{
    static constexpr int Type = 14;
    qint8 seat = 0;
    SeatPlayer player = SeatPlayer::Medium;
};
// The server's public rooms, answered with RoomList pages.
struct ListRooms
{
    static constexpr int Type = 30;
};
// Into the oldest public room still waiting with a free seat, or a new public room with
// these settings when there is none.
struct FindGame
{
    static constexpr int Type = 31;
    MatchSettings settings;
};
// "Play again": after a match, every machine of the room back to the room page, this
// one ready; the room begins the rematch itself once every machine with a seat is.
struct AskRematch
{
    static constexpr int Type = 32;
};
struct Leave
{
    static constexpr int Type = 15;
};

// --- server to client -------------------------------------------------------------

struct Welcome
{
    static constexpr int Type = 17;
    qint32 version = Version;
    qint32 machine = 0; // this connection's number
    QString serverName; // what the server calls itself, or empty
    QString motd;       // its words to whoever connects, or empty
};
struct Refused
{
    static constexpr int Type = 18;
    Error error = Error::None;
    bool fatal = false; // the connection closes after this
};
struct RoomState
{
    static constexpr int Type = 19;
    QString code;
    QString name; // as the list shows it
    bool listed = false;
    qint8 seatLimit = MaxSeats;
    qint32 creator = 0; // the creator's machine
    MatchSettings settings;
    QList<Seat> seats;
    QList<qint32> ready;         // machines that are ready
    QList<qint32> machines;      // machines with a seat or watching
    QList<QString> machineNames; // their names, in the same order
    bool playing = false;
    QList<qint32> watching; // machines that came only to watch
};
struct SeatGranted
{
    static constexpr int Type = 20;
    qint8 seat = 0;
    QByteArray token;
};
struct ChatLine
{
    static constexpr int Type = 21;
    qint32 machine = 0;
    QString from;
    QString text;
};
// The match begins (or a late arrival is told it began): every machine builds the same
// start from these.
struct MatchBegun
{
    static constexpr int Type = 22;
    qint32 match = 0; // 1 for the first match in the room, then each rematch
    MatchSettings settings;
    QList<Seat> seats;
    // The turn order, the fish moving first, second...; empty for the natural order. A
    // rematch after a win lets the winner move first.
    QList<qint8> order;
};
struct Turn
{
    static constexpr int Type = 23;
    qint32 turn = 0; // the number of the move awaited, from 1
    qint8 seat = 0;
};
struct AimRelay
{
    static constexpr int Type = 24;
    qint8 seat = 0;
    AimState aim;
};
struct Moved
{
    static constexpr int Type = 25;
    qint32 turn = 0;
    qint8 seat = 0;
    KeyPlan plan;
};
// The server's state after move `turn`, in the saved-game form.
// What a saved game keeps of a fish less exactly than a match needs (its reals to 15
// digits) or not at all (its count of fish knocked off).
struct FishBits
{
    double xvec = 0;
    double yvec = 0;
    double u = 0;
    double phi = 0;
    qint16 sginul = 0;
};
struct Resync
{
    static constexpr int Type = 26;
    qint32 turn = 0;
    QByteArray savedGame;
    QList<FishBits> fish; // fish 1..Num
};
// A dropped player is awaited: the room says so every second, so every machine shows
// the room's own countdown.
struct Waiting
{
    static constexpr int Type = 27;
    qint8 seat = 0;
    qint32 secondsLeft = 0; // 0: the player is back, or the seat went to the computer
};
struct MatchOver
{
    static constexpr int Type = 28;
    qint8 end = 0;    // MatchEnd
    qint8 winner = 0; // the winning fish, with a winner
    qint32 turns = 0;
};

// One public room as the list shows it: never a seat's token.
struct RoomInfo
{
    QString code;
    QString name;
    QString creator; // the creator's machine
    qint8 taken = 0; // seats taken
    qint8 seats = MaxSeats;
    MatchSettings settings;
    qint16 watchers = 0;
    bool playing = false;
    bool operator==(const RoomInfo &) const = default;
};
// One page of the public rooms, waiting rooms first, each the oldest first; `more` while
// further pages follow.
struct RoomList
{
    static constexpr int Type = 33;
    qint32 page = 0; // from 0
    bool more = false;
    QList<RoomInfo> rooms;
};
// Every machine of the room goes back to the room page: `machine` asked for a rematch.
struct Regroup
{
    static constexpr int Type = 34;
    qint32 machine = 0;
};

// A machine came into the room, or left it holding no seat: the rest of the room as it
// stood is unchanged. (Everything else changes the room as a whole: RoomState.)
struct MemberJoined
{
    static constexpr int Type = 35;
    qint32 machine = 0;
    QString name;
    bool spectator = false;
};
struct MemberLeft
{
    static constexpr int Type = 36;
    qint32 machine = 0;
};

// The messages a game sends come first (Leave last of them), then those only a server
// sends.
using Message = std::variant<Hello, CreateRoom, JoinRoom, Rejoin, AddSeat, RemoveSeat, SetReady,
                             Chat, ChangeSettings, StartMatch, Aim, Move, StateHash, HandOver,
                             ListRooms, FindGame, AskRematch, Leave, Welcome, Refused, RoomState,
                             SeatGranted, ChatLine, MatchBegun, Turn, AimRelay, Moved, Resync,
                             Waiting, MatchOver, RoomList, Regroup, MemberJoined, MemberLeft>;

// A message a game sends (the others only a server sends).
bool sentByClient(const Message &message);

// The message's bytes.
QByteArray write(const Message &message);
// The message in bytes from the network, or nothing when they are not one a game or a
// server writes: too large, not CBOR, an unknown type, a field missing, of the wrong
// kind or out of range.
std::optional<Message> read(const QByteArray &bytes);

// The keys can make this move: at most MaxPresses arrow presses either way for the
// point and for the direction, a force of 0..100 SPACE presses; a pot has no presses.
bool keysCanMake(const KeyPlan &plan);

// A name or chat line a person typed may travel: not blank, within `limit`, every
// character storable in the game's files, no control characters, no soft hyphen.
bool acceptableText(const QString &text, int limit);
// Two names that a person could not tell apart: the same letters whatever their case,
// spaces or look-alike Latin and Cyrillic letters.
bool looksAlike(const QString &a, const QString &b);

// The start of a network match: the settings, the seats' names and colours, the posts,
// the places and the turn order, as on every machine alike. An order that is not one of
// the fish 1..n each once gives the natural order.
void prepareMatch(MatchState &state, const MatchSettings &settings, const QList<Seat> &seats,
                  const QList<qint8> &order = {});

// The match state as a resync carries it (the saved-game form and the exact fish), and
// back. fromResync keeps the match's settings (posts and walls as the match has them)
// and reports false on a refused state, leaving the state as it was.
Resync resyncOf(const MatchState &state, int turn);
bool fromResync(const Resync &resync, MatchState &state, const MatchSettings &settings);

} // namespace Protocol
