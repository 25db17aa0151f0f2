#pragma once

#include "net/NetMatch.h"
#include "net/Protocol.h"

#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

class ComputerPlayer;
struct KeyPlan;

// One game on a server: the machines in it, the seats they hold, the ready marks, the
// chat and the creator's settings, and the match it plays through its own NetMatch.
// The room orders the match: it takes a move only from the machine holding that seat's
// token, only on that seat's turn, plays it and relays it; it compares every machine's
// state hash with its own and sends a machine that went astray the room's state. It
// plays the computer seats. It writes no socket: the server hands it what each machine
// sent and gives it a way to send back.
class Room : public QObject
{
    Q_OBJECT
public:
    using Sender = std::function<void(qint32 machine, const Protocol::Message &message)>;
    // Sends a message's bytes as Protocol::write made them.
    using BytesSender = std::function<void(qint32 machine, const QByteArray &bytes)>;

    // How the creator opened the room: listed or not, its name, how many seats.
    struct Options
    {
        bool listed = false;
        QString name;
        int seats = Protocol::MaxSeats;
    };

    Room(const QString &code, qint32 creator, const Protocol::MatchSettings &settings, Sender send,
         QObject *parent = nullptr);
    Room(const QString &code, qint32 creator, const Protocol::MatchSettings &settings,
         const Options &options, Sender send, QObject *parent = nullptr);
    ~Room() override;

    const QString &code() const { return m_code; }
    // How long a dropped player's seat is kept for it, milliseconds.
    void setReturnWindow(int ms) { m_returnWindowMs = ms; }
    // A message for every machine of the room is written once and its bytes sent this
    // way; without it, it is written for each machine through the sender.
    void setBytesSender(BytesSender send) { m_sendBytes = std::move(send); }

    // Whether one more machine may come in: a room holds MaxMembers at most, a place
    // kept for each seat whose player is away.
    bool canEnter() const;
    // A machine enters: it is told the room, and a running match is caught up.
    void enter(qint32 machine, const QString &name, bool spectator);
    // A machine is back with the tokens of its seats; false when the room holds none of
    // them. A connection that still held one of the seats is no longer in the room: its
    // number goes into `replaced`, for the server to close it.
    bool reclaim(qint32 machine, const QString &name, const QList<QByteArray> &tokens,
                 QList<qint32> *replaced = nullptr);
    // A machine is gone (closed or dropped). Before a match its seats go with it; in a
    // match they wait for it the return window long.
    void drop(qint32 machine);
    // A message from a machine in the room.
    void handle(qint32 machine, const Protocol::Message &message);
    // The server closes: every machine is told.
    void close();

    bool empty() const { return m_members.isEmpty(); }
    bool listed() const { return m_options.listed; }
    // The room as the server's list shows it.
    Protocol::RoomInfo info() const;
    // Seats taken, and players in the room who have not taken theirs yet.
    int occupied() const;
    int seatLimit() const { return m_options.seats; }
    bool playing() const { return m_playing; }
    int desyncs() const { return m_desyncs; }
    const NetMatch &match() const { return m_match; }

signals:
    // A machine's state differed from the room's after move `turn`.
    void desyncFound(qint32 machine, int turn);
    // A match ended; `record` is its replay record, `number` the match's number in the
    // room (1, then each rematch).
    void matchFinished(int number, const QByteArray &record);
    // A machine is to be cut off: its state went astray again and again.
    void cutOff(qint32 machine, Protocol::Error why);
    // Nobody has been in the room the return window long while its match ran: the
    // room has stopped its match and may go.
    void abandoned();

private:
    struct Unhashed
    {
        int match = 0;
        int from = 0; // turns from..to
        int to = 0;
    };
    struct Member
    {
        QString name;
        bool spectator = false;
        // The moves sent to it that it has not hashed yet, a run of turns of each match,
        // oldest first: a machine slower than the room still hashes a match after the
        // next one has begun.
        QList<Unhashed> unhashed;
    };
    struct SeatHold
    {
        Protocol::Seat seat;
        QByteArray token;
        std::shared_ptr<ComputerPlayer> computer;
        QTimer *returnTimer = nullptr;
        int told = 0; // the seat's number as its machine was last told it
    };

    void refuse(qint32 machine, Protocol::Error error);
    void broadcast(const Protocol::Message &message, qint32 except = -1);
    void broadcastRoom();
    Protocol::RoomState roomState() const;
    QList<Protocol::Seat> seats() const;
    bool isCreator(qint32 machine) const { return machine == m_creator; }
    // The machine holds the seat whose turn it is, played by a person.
    bool holdsTurn(qint32 machine, int seat) const;

    void addSeat(qint32 machine, const Protocol::AddSeat &add);
    void removeSeat(qint32 machine, int seat);
    void start(qint32 machine);
    void move(qint32 machine, const Protocol::Move &move);
    // Plays a checked move, keeps it and its hash, relays it and begins the next turn.
    void play(int turn, int seat, const KeyPlan &plan);
    void aim(qint32 machine, const Protocol::Aim &aim);
    void checkHash(qint32 machine, const Protocol::StateHash &hash);
    // Moves from..to of the running match have gone to the member.
    void sentMoves(Member &member, int from, int to);
    void handOver(int seat, SeatPlayer player);
    void catchUp(qint32 machine);
    void nextTurn();
    // Starts the computer thinking when the turn is a computer seat's and it is not
    // thinking already.
    void computerMove();
    void playComputerMove(int matchNo, int turn, int seat, const KeyPlan &plan);
    void finish();
    // Every second while a seat waits for its player, every machine is told how long.
    void tellWaiting();
    // After a rematch was asked for, the rematch begins once every seated machine is
    // ready.
    void startWhenReady();
    bool allReady() const;
    void begin();
    // After seats went: the colours in order again, and each machine told the new
    // numbers of the seats it holds.
    void renumberSeats();
    void stopThinking();
    QString memberName(qint32 machine) const;

    QString m_code;
    qint32 m_creator;
    Protocol::MatchSettings m_settings;
    Options m_options;
    bool m_rematchAsked = false;
    QTimer m_waitTicks;
    Sender m_send;
    BytesSender m_sendBytes;
    QMap<qint32, Member> m_members;
    QSet<qint32> m_ready;
    QList<SeatHold> m_seats;
    NetMatch m_match;
    bool m_playing = false;
    int m_matchNo = 0;
    // The turn order of the running match, as MatchBegun tells it, and the seats' names
    // it began with: a rematch of the same seats after a win begins with the winner.
    QList<qint8> m_order;
    QStringList m_begunWith;
    // The moves of the running match, and the state hash after each (index turn - 1).
    QList<Protocol::Moved> m_moves;
    QList<quint64> m_hashes;
    int m_desyncs = 0;
    int m_returnWindowMs = 60'000;
    // The computer's thought for the turn in hand, on a thread of the pool; null while
    // none is under way. The flag stops a thought early when the room goes.
    QFutureWatcher<KeyPlan> *m_thinking = nullptr;
    std::shared_ptr<std::atomic_bool> m_stopThinking = std::make_shared<std::atomic_bool>(false);
    // The longest a thought may take, and the room's watch over it.
    QTimer m_thoughtLimit;
    // Empty while its match runs: the room goes after the return window.
    QTimer m_emptyTimer;
    // State hashes that differed, per machine, and the lines logged of them.
    QHash<qint32, int> m_lies;
    int m_loggedLies = 0;
};
