// Network games on loopback: a real server and real clients, each client playing the
// match headless through its own session, as a game window would.

#include "core/ai/ComputerPlayer.h"
#include "core/files/ReplayRecord.h"
#include "core/files/SettingsForm.h"
#include "core/match/ReplaySimulator.h"
#include "core/match/StateHash.h"
#include "core/physics/PhysicsEvents.h"
#include "net/HeadlessPlayer.h"
#include "net/Room.h"
#include "net/Server.h"

#include <QElapsedTimer>
#include <QNetworkRequest>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

using namespace Protocol;

namespace {

constexpr int Patience = 20'000; // ms any one wait may take before the test fails

// A connection that speaks the protocol by hand: what a stranger can send.
class Raw : public QObject
{
public:
    // `from`: the player's address as a proxy in front of the server would tell it.
    explicit Raw(const QUrl &url, const QByteArray &from = {})
    {
        socket.setMaxAllowedIncomingMessageSize(MaxMessageSize);
        connect(&socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray &bytes) {
            heardBytes += bytes;
            if (const auto m = read(bytes))
                got.append(*m);
        });
        connect(&socket, &QWebSocket::disconnected, this, [this] { closed = true; });
        QNetworkRequest request(url);
        if (!from.isEmpty())
            request.setRawHeader("X-Real-IP", from);
        socket.open(request);
    }
    bool open()
    {
        return QTest::qWaitFor([this] { return socket.isValid(); }, Patience);
    }
    void send(const Message &m) { socket.sendBinaryMessage(write(m)); }
    // The last refusal heard, or Error::None.
    Error refusal() const
    {
        for (qsizetype i = got.size() - 1; i >= 0; --i)
            if (const auto *r = std::get_if<Refused>(&got.at(i)))
                return r->error;
        return Error::None;
    }
    template <class T> bool heard() const
    {
        for (const Message &m : got)
            if (std::holds_alternative<T>(m))
                return true;
        return false;
    }

    // The rooms of the last whole list heard, or nothing while none came whole.
    std::optional<QList<RoomInfo>> listed() const
    {
        QList<RoomInfo> rooms;
        bool whole = false;
        for (const Message &m : got) {
            if (const auto *page = std::get_if<RoomList>(&m)) {
                if (page->page == 0)
                    rooms.clear();
                rooms += page->rooms;
                whole = !page->more;
            }
        }
        return whole ? std::optional(rooms) : std::nullopt;
    }

    QWebSocket socket;
    QList<Message> got;
    QByteArray heardBytes;
    bool closed = false;
};

// A machine's room as it stands once the room has told it: its code, or empty.
QString roomOf(HeadlessPlayer *p)
{
    if (!QTest::qWaitFor([p] { return !p->client().room().code.isEmpty(); }, Patience))
        return {};
    return p->client().room().code;
}

// A server on loopback and the machines of one room.
class LoopbackRoom
{
public:
    explicit LoopbackRoom(Server::Limits limits = {})
    {
        server.setLimits(limits);
        listening = server.listen(QHostAddress::LocalHost, 0);
    }

    // A machine connected and greeted.
    HeadlessPlayer *machine(const QString &name)
    {
        players.push_back(std::make_unique<HeadlessPlayer>());
        HeadlessPlayer *p = players.back().get();
        p->client().setMachineName(name);
        p->client().connectTo(server.url());
        const bool greeted = QTest::qWaitFor(
            [p] { return p->client().status() == Client::Status::Lobby; }, Patience);
        return greeted ? p : nullptr;
    }

    // `count` machines of one seat each in one room, all ready; the first created it.
    bool seat(int count, const MatchSettings &settings = {})
    {
        for (int i = 0; i < count; ++i) {
            HeadlessPlayer *p = machine(QStringLiteral("Машина %1").arg(i + 1));
            if (!p)
                return false;
            if (i == 0) {
                p->client().createRoom(settings);
                if (!QTest::qWaitFor([p] { return !p->client().room().code.isEmpty(); }, Patience))
                    return false;
                code = p->client().room().code;
            } else {
                p->client().joinRoom(code);
            }
            p->client().addSeat(QStringLiteral("Игрок %1").arg(i + 1));
            if (!QTest::qWaitFor([p] { return !p->client().tokens().isEmpty(); }, Patience))
                return false;
            p->client().setReady(true);
        }
        HeadlessPlayer *creator = players.front().get();
        return QTest::qWaitFor(
            [creator, count] { return creator->client().room().ready.size() == count; }, Patience);
    }

    bool start()
    {
        players.front()->client().startMatch();
        return QTest::qWaitFor(
            [this] {
                for (const auto &p : players)
                    if (!p->match().running())
                        return false;
                return true;
            },
            Patience);
    }

    // Every machine has played move `turn`.
    bool reached(int turn)
    {
        return QTest::qWaitFor(
            [this, turn] {
                for (const auto &p : players)
                    if (p->client().status() == Client::Status::InRoom && p->match().turns() < turn)
                        return false;
                return true;
            },
            Patience);
    }

    Room &room() { return *server.room(code); }
    HeadlessPlayer &at(int i) { return *players.at(i); }

    // Each machine plays its seats with a weak computer player of its own.
    void playByComputer()
    {
        for (std::size_t i = 0; i < players.size(); ++i) {
            auto ai = std::make_shared<ComputerPlayer>(SeatPlayer::Weak, quint32(100 + i));
            players[i]->setMover([ai](const MatchState &state) { return ai->think(state); });
        }
    }

    Server server;
    bool listening = false;
    QString code;
    std::vector<std::unique_ptr<HeadlessPlayer>> players;
};

// A strike with no force: a move the keys make that moves nothing, so a test's match
// never ends before the test means it to.
const KeyPlan Still{false, 0, 0, 0};

// A room's final state as its record plays back.
quint64 replayedHash(const QString &path)
{
    MatchState state;
    SettingsForm form;
    ReplayRecord::Loaded record;
    if (!ReplayRecord::Load(path, state, form, record).ok())
        return 0;
    PhysicsEvents silent;
    ReplaySimulator sim(state, silent);
    sim.run(record.moves);
    return stateHash(state);
}

} // namespace

class TestNetGame : public QObject
{
    Q_OBJECT

private slots:
    void aWholeMatchEndsAlikeOnEveryMachine()
    {
        QTemporaryDir records;
        LoopbackRoom t;
        t.server.setRecordsDir(records.path());
        QVERIFY(t.listening);
        QVERIFY(t.seat(3, MatchSettings{640, 420, true, true, 50, 0}));
        t.playByComputer();
        QSignalSpy over(&t.at(2), &HeadlessPlayer::matchFinished);
        QVERIFY(t.start());
        QTRY_VERIFY_WITH_TIMEOUT(t.at(0).over() && t.at(1).over() && t.at(2).over(), Patience);

        const NetMatch &served = t.room().match();
        QVERIFY(served.outcome().finished());
        QVERIFY(served.turns() >= 2);
        const Resync exact = resyncOf(served.state(), served.turns());
        for (const auto &p : t.players) {
            QCOMPARE(p->match().turns(), served.turns());
            QCOMPARE(p->match().hash(), served.hash());
            const Resync mine = resyncOf(p->match().state(), p->match().turns());
            QCOMPARE(mine.savedGame, exact.savedGame);
            QCOMPARE(p->resyncs(), 0);
        }
        QCOMPARE(over.size(), 1);
        const auto told = over.first().first().value<MatchOver>();
        QCOMPARE(told.winner, qint8(served.outcome().winner));
        QCOMPARE(t.server.desyncs(), 0);

        // The room's record plays back to the room's final state.
        QTRY_COMPARE_WITH_TIMEOUT(t.server.records().size(), 1, Patience);
        QCOMPARE(replayedHash(t.server.records().first()), served.hash());
        // The room stays for a rematch, which the winner begins on every machine.
        QVERIFY(!t.room().playing());
        QCOMPARE(t.at(0).client().room().seats.size(), 3);
        const int winner = served.outcome().winner;
        QVERIFY(winner != 0);
        for (const auto &p : t.players) {
            p->setMover({}); // the rematch is looked at, not played
            p->client().setReady(true);
        }
        QTRY_COMPARE_WITH_TIMEOUT(t.at(0).client().room().ready.size(), 3, Patience);
        QVERIFY(t.start());
        QCOMPARE(served.current(), winner);
        for (const auto &p : t.players) {
            QCOMPARE(p->match().current(), winner);
            QCOMPARE(p->match().hash(), served.hash());
        }
    }

    void movesNotTheKeysOrNotTheirsAreRefusedAndTheMatchGoesOn_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<int>("error");
        QTest::newRow("another connection with the seat's token")
            << "stranger" << int(Error::NotYourSeat);
        QTest::newRow("a made-up token") << "forger" << int(Error::NotYourSeat);
        QTest::newRow("on the other seat's turn") << "second" << int(Error::NotYourTurn);
        QTest::newRow("force the keys cannot give") << "first-101" << int(Error::BadMove);
        QTest::newRow("more presses than ten turns") << "first-presses" << int(Error::BadMove);
    }
    void movesNotTheKeysOrNotTheirsAreRefusedAndTheMatchGoesOn()
    {
        QFETCH(QString, who);
        QFETCH(int, error);
        LoopbackRoom t;
        QVERIFY(t.seat(2));
        QVERIFY(t.start());
        HeadlessPlayer &first = t.at(0);
        QCOMPARE(first.match().current(), 1);
        const QByteArray token = first.client().tokens().value(1);

        if (who == QLatin1String("stranger") || who == QLatin1String("forger")) {
            Raw raw(t.server.url());
            QVERIFY(raw.open());
            raw.send(Hello{Version, QStringLiteral("чужой")});
            raw.send(JoinRoom{t.code, false});
            const QByteArray used =
                who == QLatin1String("stranger") ? token : QByteArray(TokenSize, 'z');
            raw.send(Move{1, 1, used, Still});
            QTRY_COMPARE_WITH_TIMEOUT(int(raw.refusal()), error, Patience);
            QVERIFY(!raw.closed);
        } else {
            QSignalSpy told(&(who == QLatin1String("second") ? t.at(1) : first).client(),
                            &Client::errorOccurred);
            if (who == QLatin1String("second"))
                t.at(1).client().sendMove(2, Still);
            else if (who == QLatin1String("first-101"))
                first.client().sendMove(1, KeyPlan{false, 0, 0, 101});
            else
                first.client().sendMove(1, KeyPlan{false, MaxPresses + 1, 0, 50});
            QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, Patience);
            QCOMPARE(told.first().first().value<Error>(), Error(error));
            QVERIFY(!told.first().at(1).toString().isEmpty());
        }
        QCOMPARE(t.room().match().turns(), 0);

        // The seat's own machine moves, and everyone plays it.
        first.client().sendMove(1, Still);
        QVERIFY(t.reached(1));
        QCOMPARE(t.at(1).match().hash(), t.room().match().hash());
        QCOMPARE(t.at(1).match().current(), 2);
    }

    // A person's aim is shown on the other machines as it stands, no more often than 30
    // times a second, the last as it was left; an aim of a machine not holding the turn
    // is shown nowhere, and nobody is shown its own.
    void theAimIsStreamedToTheOthers()
    {
        LoopbackRoom t;
        QVERIFY(t.seat(3));
        QVERIFY(t.start());
        QSignalSpy seen(&t.at(1).client(), &Client::aimReceived);
        QSignalSpy states(&t.at(2).client(), &Client::aimReceived);
        QSignalSpy echoed(&t.at(0).client(), &Client::aimReceived);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 40; ++i) {
            t.at(0).client().sendAim(1, AimState{1, KeyPlan{false, i, 0, 0}});
            QTest::qWait(5);
        }
        // Not its seat: the room shows it nowhere.
        t.at(1).client().sendAim(1, AimState{2, KeyPlan{false, 0, 99, 0}});
        QTest::qWait(2 * Client::AimIntervalMs);
        t.at(0).client().sendMove(1, Still);
        QVERIFY(t.reached(1));
        const qint64 elapsed = clock.elapsed();

        for (const QSignalSpy *spy : {&seen, &states}) {
            QVERIFY(!spy->isEmpty());
            QVERIFY(spy->size() <= elapsed / Client::AimIntervalMs + 2);
            QVERIFY(spy->size() < 40);
            int last = -1;
            for (const QList<QVariant> &aim : *spy) {
                QCOMPARE(aim.at(0).toInt(), 1);
                const AimState state = aim.at(1).value<AimState>();
                QCOMPARE(state.phase, qint8(1));
                QVERIFY(state.plan.pointPresses > last); // in the order aimed
                last = state.plan.pointPresses;
            }
            QCOMPARE(last, 39);
        }
        QVERIFY(echoed.isEmpty());
    }

    void aMachineWhoseStateWentAstrayIsSetRight()
    {
        LoopbackRoom t;
        QVERIFY(t.seat(2));
        QVERIFY(t.start());
        QSignalSpy desync(&t.server, &Server::desyncFound);
        // Something disturbs the second machine's match.
        t.at(1).match().state().RybaTab(2).Xpos += 40;
        t.at(0).client().sendMove(1, Still);
        QTRY_COMPARE_WITH_TIMEOUT(t.at(1).resyncs(), 1, Patience);
        QCOMPARE(t.at(1).match().hash(), t.room().match().hash());
        QCOMPARE(t.at(0).resyncs(), 0);
        QCOMPARE(desync.size(), 1);
        QCOMPARE(desync.first().at(2).toInt(), 1);

        // It plays on from the server's state in step.
        t.at(1).client().sendMove(2, Still);
        QVERIFY(t.reached(2));
        QCOMPARE(t.at(1).match().hash(), t.room().match().hash());
        QCOMPARE(t.server.desyncs(), 1);
    }

    void aPlayerKilledMidTurnReturnsWithItsToken()
    {
        LoopbackRoom t;
        QVERIFY(t.seat(2));
        QVERIFY(t.start());
        t.at(0).client().sendMove(1, Still);
        QVERIFY(t.reached(1));
        // The second player's turn: its machine dies.
        const QByteArray token = t.at(1).client().tokens().value(2);
        QSignalSpy waiting(&t.at(0).client(), &Client::waitingForPlayer);
        t.players.pop_back();
        QTRY_VERIFY_WITH_TIMEOUT(!waiting.isEmpty(), Patience);
        QCOMPARE(waiting.last().at(0).toInt(), 2);
        QVERIFY(waiting.last().at(1).toInt() > 50);
        QVERIFY(!t.at(0).client().room().seats.at(1).connected);

        // It comes back on a new connection, catches up and moves.
        HeadlessPlayer *back = t.machine(QStringLiteral("Снова"));
        QVERIFY(back);
        back->client().rejoinRoom(t.code, {token});
        QTRY_COMPARE_WITH_TIMEOUT(back->match().turns(), 1, Patience);
        QCOMPARE(back->match().hash(), t.room().match().hash());
        QVERIFY(back->client().isLocalSeat(2));
        QTRY_COMPARE_WITH_TIMEOUT(waiting.last().at(1).toInt(), 0, Patience);
        back->client().sendMove(2, Still);
        QVERIFY(t.reached(2));
        QCOMPARE(t.at(0).match().hash(), back->match().hash());
    }

    void aSeatNotReturnedInTimeIsPlayedByTheComputer()
    {
        Server::Limits limits;
        limits.returnWindowMs = 300;
        LoopbackRoom t(limits);
        QVERIFY(t.seat(2));
        QVERIFY(t.start());
        t.at(0).client().sendMove(1, Still);
        QVERIFY(t.reached(1));
        t.players.pop_back();
        // No one moves for seat 2, yet the match goes on.
        QTRY_VERIFY_WITH_TIMEOUT(t.at(0).match().turns() >= 2, Patience);
        QVERIFY(t.at(0).client().room().seats.at(1).player != SeatPlayer::Person);
        QCOMPARE(t.at(0).match().hash(), t.room().match().hash());
    }

    void theCreatorHandsADroppedSeatToTheComputer()
    {
        LoopbackRoom t;
        QVERIFY(t.seat(3));
        QVERIFY(t.start());
        t.at(0).client().sendMove(1, Still);
        QVERIFY(t.reached(1));
        t.players.pop_back(); // seat 3 waits; seat 2 moves meanwhile
        QTRY_VERIFY_WITH_TIMEOUT(!t.at(0).client().room().seats.at(2).connected, Patience);
        // Only a seat whose player is gone can be handed over, and only by the creator.
        QSignalSpy told(&t.at(1).client(), &Client::errorOccurred);
        t.at(1).client().handToComputer(3, SeatPlayer::Weak);
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, Patience);
        QCOMPARE(told.first().first().value<Error>(), Error::NotCreator);
        t.at(1).client().sendMove(2, Still);
        QVERIFY(t.reached(2));

        t.at(0).client().handToComputer(3, SeatPlayer::Strong);
        QTRY_VERIFY_WITH_TIMEOUT(t.at(0).match().turns() >= 3, Patience);
        QCOMPARE(t.at(0).client().room().seats.at(2).player, SeatPlayer::Strong);
        QCOMPARE(t.at(1).match().hash(), t.room().match().hash());
    }

    // A master's seat thinks for a good part of a second; the server's other rooms must
    // play on meanwhile, and the thought must still be played where it belongs.
    void aThinkingComputerHoldsUpNoOtherRoom()
    {
        LoopbackRoom t;
        QVERIFY(t.listening);
        HeadlessPlayer *host = t.machine(QStringLiteral("Хозяин"));
        QVERIFY(host);
        host->client().createRoom(MatchSettings{});
        QTRY_VERIFY_WITH_TIMEOUT(!host->client().room().code.isEmpty(), Patience);
        t.code = host->client().room().code;
        host->client().addSeat(QStringLiteral("Хозяин"));
        host->client().addSeat(QStringLiteral("Умник"), SeatPlayer::Master);
        host->client().setReady(true);
        QTRY_COMPARE_WITH_TIMEOUT(host->client().room().seats.size(), 2, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(host->client().room().ready.size(), 1, Patience);
        QVERIFY(t.start());

        // A room of two people on one machine beside it, on the same server.
        QVERIFY(t.machine(QStringLiteral("Соседи")));
        // Kept apart from the room's machines: it plays in another room.
        const std::unique_ptr<HeadlessPlayer> neighbours = std::move(t.players.back());
        t.players.pop_back();
        Client &them = neighbours->client();
        them.createRoom(MatchSettings{});
        QTRY_VERIFY_WITH_TIMEOUT(!them.room().code.isEmpty(), Patience);
        them.addSeat(QStringLiteral("Аня"));
        them.addSeat(QStringLiteral("Боря"));
        QTRY_COMPARE_WITH_TIMEOUT(them.tokens().size(), 2, Patience);
        them.setReady(true);
        QTRY_COMPARE_WITH_TIMEOUT(them.room().ready.size(), 1, Patience);
        them.startMatch();
        QTRY_VERIFY_WITH_TIMEOUT(neighbours->match().running(), Patience);

        // The neighbours strike the moment the computer's turn begins next door.
        QStringList order;
        connect(&host->client(), &Client::turnStarted, this, [&](int turn, int seat) {
            if (turn == 2 && seat == 2)
                them.sendMove(neighbours->match().current(), Still);
        });
        connect(&host->client(), &Client::moveReceived, this, [&](int turn) {
            if (turn == 2)
                order << QStringLiteral("computer");
        });
        connect(&them, &Client::moveReceived, this, [&](int turn) {
            if (turn == 1)
                order << QStringLiteral("neighbours");
        });
        host->client().sendMove(1, Still);
        QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, Patience);
        QCOMPARE(order, (QStringList{QStringLiteral("neighbours"), QStringLiteral("computer")}));
        QVERIFY(t.reached(2));
        QCOMPARE(host->match().hash(), t.room().match().hash());
        QCOMPARE(t.server.desyncs(), 0);
    }

    void strangersAreClosedAloneWhileTheRoomPlaysOn_data()
    {
        QTest::addColumn<QString>("misdeed");
        QTest::addColumn<int>("error");
        QTest::newRow("oversize") << "oversize" << -1; // the socket itself closes it
        QTest::newRow("flood") << "flood" << int(Error::TooFast);
        QTest::newRow("garbage") << "garbage" << int(Error::Malformed);
        QTest::newRow("a text frame") << "text" << int(Error::Malformed);
        QTest::newRow("a server's message") << "welcome" << int(Error::Malformed);
        QTest::newRow("no greeting") << "silence" << int(Error::Timeout);
        QTest::newRow("a name the files cannot keep") << "name" << int(Error::BadName);
    }
    void strangersAreClosedAloneWhileTheRoomPlaysOn()
    {
        QFETCH(QString, misdeed);
        QFETCH(int, error);
        Server::Limits limits;
        limits.greetingMs = 300;
        LoopbackRoom t(limits);
        QVERIFY(t.seat(2));
        QVERIFY(t.start());

        Raw raw(t.server.url());
        QVERIFY(raw.open());
        if (misdeed != QLatin1String("silence") && misdeed != QLatin1String("name")) {
            raw.send(Hello{Version, QStringLiteral("зритель")});
            raw.send(JoinRoom{t.code, true});
            QTRY_VERIFY_WITH_TIMEOUT(raw.heard<MatchBegun>(), Patience);
        }
        if (misdeed == QLatin1String("oversize"))
            raw.socket.sendBinaryMessage(QByteArray(MaxMessageSize + 1, 'x'));
        else if (misdeed == QLatin1String("flood"))
            for (int i = 0; i < 1000; ++i)
                raw.send(SetReady{i % 2 == 0});
        else if (misdeed == QLatin1String("garbage"))
            raw.socket.sendBinaryMessage(QByteArray("\x9f\xff\x00", 3));
        else if (misdeed == QLatin1String("text"))
            raw.socket.sendTextMessage(QStringLiteral("[1]"));
        else if (misdeed == QLatin1String("welcome"))
            raw.send(Welcome{Version, 1, QString(), QString()});
        else if (misdeed == QLatin1String("name"))
            raw.send(Hello{Version, QStringLiteral("名前")});
        QTRY_VERIFY_WITH_TIMEOUT(raw.closed, Patience);
        if (error >= 0)
            QCOMPARE(int(raw.refusal()), error);
        QTRY_COMPARE_WITH_TIMEOUT(t.server.connectionCount(), 2, Patience);

        t.at(0).client().sendMove(1, Still);
        QVERIFY(t.reached(1));
        QCOMPARE(t.at(1).match().hash(), t.room().match().hash());
    }

    // Nothing listens there: the game is told why at once, and goes back offline.
    void aServerThatIsNotThereIsReportedInRussian()
    {
        quint16 port = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
        }
        Client client;
        QSignalSpy gone(&client, &Client::disconnected);
        client.connectTo(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
        QTRY_COMPARE_WITH_TIMEOUT(gone.size(), 1, Patience);
        QVERIFY2(gone.first().first().toString().startsWith(
                     QStringLiteral("Не удалось соединиться с сервером.")),
                 qPrintable(gone.first().first().toString()));
        QCOMPARE(client.status(), Client::Status::Offline);
        QTest::qWait(100);
        QCOMPARE(gone.size(), 1);
    }

    // A server that takes the connection and never greets is given up.
    void aServerThatNeverGreetsIsGivenUp()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        Client client;
        client.setConnectTimeout(300);
        QSignalSpy gone(&client, &Client::disconnected);
        client.connectTo(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(silent.serverPort())));
        QTRY_COMPARE_WITH_TIMEOUT(gone.size(), 1, Patience);
        QCOMPARE(gone.first().first().toString(), QStringLiteral("Сервер не отвечает."));
        QCOMPARE(client.status(), Client::Status::Offline);
    }

    void anotherVersionIsRefusedInRussian()
    {
        LoopbackRoom t;
        QVERIFY(t.listening);
        Raw raw(t.server.url());
        QVERIFY(raw.open());
        raw.send(Hello{Version + 1, QStringLiteral("старая")});
        QTRY_VERIFY_WITH_TIMEOUT(raw.closed, Patience);
        QCOMPARE(raw.refusal(), Error::Version);
        QVERIFY(!raw.heard<Welcome>());
        QVERIFY(errorText(Error::Version).contains(QStringLiteral("Версия")));
    }

    // The connection that guesses room codes is cut off; another behind the same address
    // is not, though the address is refused codes, unread, past a higher count.
    void wrongRoomCodesAreCutOff()
    {
        Server::Limits limits;
        limits.wrongCodes = 5;
        limits.addressWrongCodes = 8;
        LoopbackRoom t(limits);
        QVERIFY(t.seat(2));
        Raw raw(t.server.url());
        QVERIFY(raw.open());
        raw.send(Hello{Version, QStringLiteral("угадайка")});
        for (int i = 0; i < 5; ++i)
            raw.send(JoinRoom{QStringLiteral("AAAAAAAAA%1").arg(i + 2), false});
        QTRY_COMPARE_WITH_TIMEOUT(raw.refusal(), Error::NoRoom, Patience);
        QVERIFY(!raw.closed);
        raw.send(JoinRoom{QStringLiteral("AAAAAAAAAZ"), false});
        QTRY_VERIFY_WITH_TIMEOUT(raw.closed, Patience);
        QCOMPARE(raw.refusal(), Error::TooManyJoins);

        // A neighbour behind the same address mistypes a code: told, not cut off.
        Raw neighbour(t.server.url());
        QVERIFY(neighbour.open());
        neighbour.send(Hello{Version, QStringLiteral("сосед")});
        neighbour.send(JoinRoom{QStringLiteral("BBBBBBBBBB"), false});
        QTRY_COMPARE_WITH_TIMEOUT(neighbour.refusal(), Error::NoRoom, Patience);
        neighbour.send(JoinRoom{QStringLiteral("CCCCCCCCCC"), false});
        QTRY_COMPARE_WITH_TIMEOUT(neighbour.got.size(), 3, Patience);
        // The address has guessed eight times: even a right code waits out the minute.
        neighbour.send(JoinRoom{t.code, false});
        QTRY_COMPARE_WITH_TIMEOUT(neighbour.refusal(), Error::TooManyJoins, Patience);
        QTest::qWait(100);
        QVERIFY(!neighbour.closed);
        QVERIFY(!neighbour.heard<RoomState>());
    }

    void theRoomKeepsItsRules_data()
    {
        QTest::addColumn<QString>("ask");
        QTest::addColumn<int>("error");
        QTest::newRow("a name the files cannot keep") << "name" << int(Error::BadName);
        QTest::newRow("a chat line with a line break") << "chat" << int(Error::BadChat);
        QTest::newRow("start by another machine") << "start" << int(Error::NotCreator);
        QTest::newRow("settings by another machine") << "settings" << int(Error::NotCreator);
        QTest::newRow("start before all are ready") << "early" << int(Error::NotReady);
        QTest::newRow("a code no room has") << "code" << int(Error::NoRoom);
    }
    void theRoomKeepsItsRules()
    {
        QFETCH(QString, ask);
        QFETCH(int, error);
        LoopbackRoom t;
        QVERIFY(t.seat(2));
        Client &second = t.at(1).client();
        Client &creator = t.at(0).client();
        Client &asking = ask == QLatin1String("early") ? creator : second;
        QSignalSpy told(&asking, &Client::errorOccurred);
        if (ask == QLatin1String("name"))
            second.addSeat(QStringLiteral("名前"));
        else if (ask == QLatin1String("chat"))
            second.sendChat(QStringLiteral("раз\nдва"));
        else if (ask == QLatin1String("start"))
            second.startMatch();
        else if (ask == QLatin1String("settings"))
            second.changeSettings(MatchSettings{900, 600, true, false, 30, 1});
        else if (ask == QLatin1String("early")) {
            second.setReady(false);
            QTRY_COMPARE_WITH_TIMEOUT(creator.room().ready.size(), 1, Patience);
            creator.startMatch();
        } else {
            HeadlessPlayer *late = t.machine(QStringLiteral("Опоздавший"));
            QVERIFY(late);
            QSignalSpy lateTold(&late->client(), &Client::errorOccurred);
            late->client().joinRoom(QStringLiteral("ZZZZZZZZZZ"));
            QTRY_COMPARE_WITH_TIMEOUT(lateTold.size(), 1, Patience);
            QCOMPARE(lateTold.first().first().value<Error>(), Error(error));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, Patience);
        QCOMPARE(told.first().first().value<Error>(), Error(error));
        QVERIFY(!t.room().playing());
        QCOMPARE(creator.room().settings, MatchSettings{});
        QCOMPARE(creator.room().seats.size(), 2);

        // A good chat line reaches everyone.
        QSignalSpy heard(&creator, &Client::chatReceived);
        second.sendChat(QStringLiteral("Готов, жду!"));
        QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 1, Patience);
        QCOMPARE(heard.first().at(1).toString(), QStringLiteral("Готов, жду!"));
    }

    void aSpectatorCatchesUpAndWatchesLive()
    {
        LoopbackRoom t;
        QVERIFY(t.seat(3));
        QSignalSpy playerCaughtUp(&t.at(1).client(), &Client::caughtUp);
        QVERIFY(t.start());
        // The first moves are played and some of them move fish.
        const int early = 4;
        for (int turn = 1; turn <= early; ++turn) {
            const int seat = t.at(0).match().current();
            const KeyPlan moving{false, 2 * turn, -turn, qint16(turn % 2 ? 0 : 3)};
            t.at(seat - 1).client().sendMove(seat, moving);
            QVERIFY(t.reached(turn));
        }
        QVERIFY(t.room().match().running());
        HeadlessPlayer *watcher = t.machine(QStringLiteral("Бабушка"));
        QVERIFY(watcher);
        // The client says when the moves so far are all in: a window shows the desk then.
        QSignalSpy caughtUp(&watcher->client(), &Client::caughtUp);
        watcher->client().joinRoom(t.code, true);
        QTRY_COMPARE_WITH_TIMEOUT(caughtUp.size(), 1, Patience);
        QCOMPARE(caughtUp.first().first().toInt(), early);
        QCOMPARE(watcher->match().turns(), early);
        QVERIFY(!watcher->client().catchingUp());
        QVERIFY(playerCaughtUp.isEmpty()); // a fresh start has nothing to catch up
        QCOMPARE(watcher->match().hash(), t.room().match().hash());
        QVERIFY(watcher->client().isSpectator());
        QVERIFY(watcher->client().tokens().isEmpty());

        // Live from here on, to the end.
        t.playByComputer();
        const int seat = t.at(0).match().current();
        t.at(seat - 1).client().sendMove(seat, Still);
        QTRY_VERIFY_WITH_TIMEOUT(watcher->over(), Patience);
        QVERIFY(t.room().match().turns() > early);
        QCOMPARE(watcher->match().turns(), t.room().match().turns());
        QCOMPARE(watcher->match().hash(), t.room().match().hash());
        QCOMPARE(watcher->resyncs(), 0);
    }

    // Anyone may ask for the list: it shows the public rooms, the waiting ones first, each
    // the oldest first, in pages, and nothing of a private room nor any seat's token.
    void theListShowsPublicRoomsAndNoSecrets()
    {
        LoopbackRoom t;
        QVERIFY(t.seat(2)); // a private room, its seats taken
        QByteArrayList tokens;
        for (const auto &p : t.players)
            tokens += p->client().tokens().values();

        HeadlessPlayer *evening = t.machine(QStringLiteral("Дача"));
        QVERIFY(evening);
        const MatchSettings walls{800, 500, true, false, 80, 0};
        evening->client().createRoom(walls, true, QStringLiteral("Вечерняя"), 4);
        evening->client().addSeat(QStringLiteral("Аня"));
        QTRY_VERIFY_WITH_TIMEOUT(!evening->client().tokens().isEmpty(), Patience);
        tokens += evening->client().tokens().values();

        // An older public room, playing: listed after the waiting one.
        HeadlessPlayer *city = t.machine(QStringLiteral("Город"));
        HeadlessPlayer *guest = t.machine(QStringLiteral("Гость"));
        QVERIFY(city && guest);
        city->client().createRoom(MatchSettings{}, true, QString(), 2);
        const QString playing = roomOf(city);
        guest->client().joinRoom(playing);
        for (HeadlessPlayer *p : {city, guest}) {
            p->client().addSeat(p->client().machine() == city->client().machine()
                                    ? QStringLiteral("Боря")
                                    : QStringLiteral("Вера"));
            QTRY_VERIFY_WITH_TIMEOUT(!p->client().tokens().isEmpty(), Patience);
            tokens += p->client().tokens().values();
            p->client().setReady(true);
        }
        QTRY_COMPARE_WITH_TIMEOUT(city->client().room().ready.size(), 2, Patience);
        city->client().startMatch();
        QTRY_VERIFY_WITH_TIMEOUT(t.server.room(playing)->playing(), Patience);

        // Enough public rooms of strangers for a second page.
        std::vector<std::unique_ptr<Raw>> crowd;
        for (int i = 0; i < RoomsPerPage; ++i)
            crowd.push_back(std::make_unique<Raw>(t.server.url()));
        for (int i = 0; i < RoomsPerPage; ++i) {
            QVERIFY(crowd.at(i)->open());
            crowd.at(i)->send(Hello{Version, QStringLiteral("толпа %1").arg(i)});
            crowd.at(i)->send(CreateRoom{MatchSettings{}, true, QString(), 8});
        }
        QTRY_VERIFY_WITH_TIMEOUT(crowd.back()->heard<RoomState>(), Patience);

        Raw stranger(t.server.url());
        QVERIFY(stranger.open());
        stranger.send(Hello{Version, QStringLiteral("чужой")});
        stranger.send(ListRooms{});
        QTRY_VERIFY_WITH_TIMEOUT(stranger.listed(), Patience);
        const QList<RoomInfo> rooms = *stranger.listed();
        QCOMPARE(rooms.size(), RoomsPerPage + 2);
        const RoomInfo first = rooms.first();
        QCOMPARE(first.code, evening->client().room().code);
        QCOMPARE(first.name, QStringLiteral("Вечерняя"));
        QCOMPARE(first.creator, QStringLiteral("Дача"));
        QCOMPARE(first.taken, qint8(1));
        QCOMPARE(first.seats, qint8(4));
        QCOMPARE(first.settings, walls);
        QVERIFY(!first.playing);
        QCOMPARE(rooms.last().code, playing);
        QVERIFY(rooms.last().playing);
        QCOMPARE(rooms.last().taken, qint8(2));
        for (const RoomInfo &room : rooms)
            QVERIFY(room.code != t.code);
        QVERIFY(!stranger.heardBytes.contains(t.code.toLatin1()));
        for (const QByteArray &token : std::as_const(tokens))
            QVERIFY(!stranger.heardBytes.contains(token));

        // The game's client gathers the pages into one list.
        QSignalSpy listed(&t.at(0).client(), &Client::roomsListed);
        t.at(0).client().listRooms();
        QTRY_COMPARE_WITH_TIMEOUT(listed.size(), 1, Patience);
        QCOMPARE(listed.first().first().value<QList<RoomInfo>>(), rooms);
    }

    // "Find a game" takes the oldest public room still waiting with a seat free, and opens
    // a public room when there is none.
    void aGameIsFoundOrOpened()
    {
        LoopbackRoom t;
        QVERIFY(t.seat(1)); // private, waiting, seats free: never found
        HeadlessPlayer *full = t.machine(QStringLiteral("Полная"));
        QVERIFY(full);
        full->client().createRoom(MatchSettings{}, true, QString(), 2);
        full->client().addSeat(QStringLiteral("Раз"));
        full->client().addSeat(QStringLiteral("Два"));
        QTRY_COMPARE_WITH_TIMEOUT(full->client().room().seats.size(), 2, Patience);
        // A third seat in a room of two is refused.
        QSignalSpy refused(&full->client(), &Client::errorOccurred);
        full->client().addSeat(QStringLiteral("Три"));
        QTRY_COMPARE_WITH_TIMEOUT(refused.size(), 1, Patience);
        QCOMPARE(refused.first().first().value<Error>(), Error::RoomFull);

        HeadlessPlayer *older = t.machine(QStringLiteral("Старая"));
        HeadlessPlayer *newer = t.machine(QStringLiteral("Новая"));
        QVERIFY(older && newer);
        older->client().createRoom(MatchSettings{}, true, QString(), 3);
        const QString oldest = roomOf(older);
        newer->client().createRoom(MatchSettings{}, true, QString(), 2);
        QVERIFY(!roomOf(newer).isEmpty());

        // Two find the oldest; the third finds it full (one seated, two still to seat)
        // and goes to the next.
        QStringList found;
        for (const QString &name :
             {QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В")}) {
            HeadlessPlayer *finder = t.machine(name);
            QVERIFY(finder);
            finder->client().findGame(MatchSettings{});
            found << roomOf(finder);
            QVERIFY(!finder->client().isCreator());
        }
        QCOMPARE(found, (QStringList{oldest, oldest, newer->client().room().code}));

        // Every public room full (or playing): a new public room, the finder its creator;
        // the next finder joins it.
        HeadlessPlayer *last = t.machine(QStringLiteral("Последний"));
        QVERIFY(last);
        const MatchSettings posts{700, 450, false, true, 30, 1};
        last->client().findGame(posts);
        HeadlessPlayer *another = t.machine(QStringLiteral("Ещё"));
        QVERIFY(another);
        another->client().findGame(MatchSettings{});
        const QString opened = roomOf(last);
        QVERIFY(!opened.isEmpty());
        QVERIFY(last->client().isCreator());
        QVERIFY(last->client().room().listed);
        QCOMPARE(last->client().room().settings, posts);
        QCOMPARE(roomOf(another), opened);
    }

    // A game started again takes its seats back while the old connection still seems
    // alive: the old one is closed and leaves the room, the creator's part follows.
    void aSeatTakenBackClosesTheOldConnection()
    {
        LoopbackRoom t;
        QVERIFY(t.seat(2));
        QVERIFY(t.start());
        t.at(0).client().sendMove(1, Still);
        QVERIFY(t.reached(1));
        Client &old = t.at(0).client(); // the creator, its seat's turn next but one
        const qint32 oldMachine = old.machine();
        QSignalSpy oldTold(&old, &Client::errorOccurred);
        QSignalSpy oldGone(&old, &Client::disconnected);

        HeadlessPlayer *again = t.machine(QStringLiteral("Снова"));
        QVERIFY(again);
        again->client().rejoinRoom(t.code, old.tokens().values());
        QTRY_COMPARE_WITH_TIMEOUT(again->match().turns(), 1, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(oldGone.size(), 1, Patience);
        QCOMPARE(oldTold.first().first().value<Error>(), Error::SeatTakenBack);
        QCOMPARE(oldGone.first().first().toString(), errorText(Error::SeatTakenBack));

        Client &second = t.at(1).client();
        QTRY_VERIFY_WITH_TIMEOUT(!second.room().machines.contains(oldMachine), Patience);
        QCOMPARE(second.room().creator, again->client().machine());
        QCOMPARE(second.room().seats.at(0).machine, again->client().machine());
        QCOMPARE(second.room().seats.at(0).machineName, QStringLiteral("Снова"));
        QVERIFY(second.room().seats.at(0).connected);
        QVERIFY(again->client().isCreator());

        // The match goes on with the new connection, alike everywhere.
        second.sendMove(2, Still);
        QTRY_COMPARE_WITH_TIMEOUT(again->match().turns(), 2, Patience);
        again->client().sendMove(1, Still);
        QTRY_COMPARE_WITH_TIMEOUT(t.at(1).match().turns(), 3, Patience);
        QCOMPARE(again->match().hash(), t.room().match().hash());
        QCOMPARE(t.at(1).match().hash(), t.room().match().hash());
        QCOMPARE(t.server.desyncs(), 0);
    }

    // While a seat waits for its player, every machine is told the room's own countdown
    // every second, the same figure at once; the seat keeps its machine's name.
    void theCountdownIsTheRoomsOnEveryMachine()
    {
        Server::Limits limits;
        limits.returnWindowMs = 3'500;
        LoopbackRoom t(limits);
        QVERIFY(t.seat(3));
        QVERIFY(t.start());
        QSignalSpy first(&t.at(0).client(), &Client::waitingForPlayer);
        QSignalSpy second(&t.at(1).client(), &Client::waitingForPlayer);
        t.players.pop_back();
        QTRY_VERIFY_WITH_TIMEOUT(!first.isEmpty() && first.last().at(1).toInt() == 0, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(second.size(), first.size(), Patience);
        QList<int> figures;
        for (int i = 0; i < first.size(); ++i) {
            QCOMPARE(first.at(i).at(0).toInt(), 3);
            QCOMPARE(second.at(i), first.at(i));
            figures << first.at(i).at(1).toInt();
        }
        // 4 when dropped, then one a second down to 1, then 0 as the computer takes it.
        QCOMPARE(figures.first(), 4);
        QCOMPARE(figures.last(), 0);
        QVERIFY(figures.size() >= 4);
        for (qsizetype i = 1; i + 1 < figures.size(); ++i)
            QVERIFY2(figures.at(i) <= figures.at(i - 1) && figures.at(i) >= 1,
                     qPrintable(QString::number(figures.at(i))));
        const Seat handed = t.at(0).client().room().seats.at(2);
        QVERIFY(handed.player != SeatPlayer::Person);
    }

    // "Play again" on any machine brings the whole room back together, the asker ready;
    // the rematch begins by itself once every machine is.
    void aRematchAskedAnywhereGathersTheRoom()
    {
        LoopbackRoom t;
        QVERIFY(t.seat(2));
        HeadlessPlayer *watcher = t.machine(QStringLiteral("Бабушка"));
        QVERIFY(watcher);
        watcher->client().joinRoom(t.code, true);
        QTRY_COMPARE_WITH_TIMEOUT(t.at(0).client().room().watching.size(), 1, Patience);
        QVERIFY(t.start());
        // Not while the match runs.
        QSignalSpy early(&t.at(1).client(), &Client::errorOccurred);
        t.at(1).client().askRematch();
        QTRY_COMPARE_WITH_TIMEOUT(early.size(), 1, Patience);
        QCOMPARE(early.first().first().value<Error>(), Error::MatchRunning);
        t.playByComputer();
        t.at(0).client().sendMove(1, Still);
        QTRY_VERIFY_WITH_TIMEOUT(t.at(0).over() && t.at(1).over() && watcher->over(), Patience);

        std::vector<std::unique_ptr<QSignalSpy>> gathered;
        for (Client *c : {&t.at(0).client(), &t.at(1).client(), &watcher->client()})
            gathered.push_back(std::make_unique<QSignalSpy>(c, &Client::regrouped));
        for (const auto &p : t.players)
            p->setMover({}); // the rematch is looked at, not played
        QSignalSpy begun(&watcher->client(), &Client::matchStarted);
        const qint32 asker = t.at(1).client().machine();
        t.at(1).client().askRematch();
        for (const auto &spy : gathered) {
            QTRY_COMPARE_WITH_TIMEOUT(spy->size(), 1, Patience);
            QCOMPARE(spy->first().first().toInt(), asker);
        }
        QTRY_COMPARE_WITH_TIMEOUT(watcher->client().room().ready, QList<qint32>{asker}, Patience);
        QVERIFY(!t.room().playing());
        QVERIFY(begun.isEmpty());

        // The creator's machine is ready too: no one presses "start".
        t.at(0).client().setReady(true);
        QTRY_COMPARE_WITH_TIMEOUT(begun.size(), 1, Patience);
        QCOMPARE(begun.first().first().value<MatchBegun>().match, 2);
        QVERIFY(t.room().playing());
    }

    // A stranger's address opens so many rooms and no more; a room closed frees its place.
    // Behind a proxy on this machine, the address is the one the proxy tells.
    void roomsPerAddressAreLimited_data()
    {
        QTest::addColumn<bool>("proxied");
        QTest::newRow("the machine's own address counted") << false;
        QTest::newRow("players behind a proxy") << true;
    }
    void roomsPerAddressAreLimited()
    {
        QFETCH(bool, proxied);
        Server::Limits limits;
        limits.roomsPerAddress = 2;
        limits.limitLoopback = !proxied;
        limits.trustProxy = proxied;
        LoopbackRoom t(limits);
        QVERIFY(t.listening);
        const QByteArray greedy = proxied ? "203.0.113.7" : "";
        std::vector<std::unique_ptr<Raw>> rooms;
        for (int i = 0; i < 3; ++i) {
            rooms.push_back(std::make_unique<Raw>(t.server.url(), greedy));
            QVERIFY(rooms.back()->open());
            rooms.back()->send(Hello{Version, QStringLiteral("жадный")});
            rooms.back()->send(CreateRoom{MatchSettings{}, i == 0, QString(), 8});
            if (i < 2)
                QTRY_VERIFY_WITH_TIMEOUT(rooms.back()->heard<RoomState>(), Patience);
        }
        QTRY_COMPARE_WITH_TIMEOUT(rooms.back()->refusal(), Error::RoomsPerAddress, Patience);
        QVERIFY(!rooms.back()->closed);
        if (proxied) {
            // Another player behind the same proxy opens a room of his own.
            Raw other(t.server.url(), "198.51.100.2");
            QVERIFY(other.open());
            other.send(Hello{Version, QStringLiteral("сосед")});
            other.send(CreateRoom{MatchSettings{}, false, QString(), 8});
            QTRY_VERIFY_WITH_TIMEOUT(other.heard<RoomState>(), Patience);
        }
        rooms.front()->send(Leave{});
        QTest::qWait(100);
        rooms.back()->send(CreateRoom{MatchSettings{}, false, QString(), 8});
        QTRY_VERIFY_WITH_TIMEOUT(rooms.back()->heard<RoomState>(), Patience);
    }

    // A crowd that comes to watch, or one player coming back again and again, never makes
    // the room's lists longer than a game takes; each who comes costs the others one
    // short message, not the whole room.
    void aCrowdNeverThrowsThePlayersOut_data()
    {
        QTest::addColumn<bool>("rejoining");
        QTest::newRow("watchers past the cap") << false;
        QTest::newRow("a seat taken back again and again") << true;
    }
    void aCrowdNeverThrowsThePlayersOut()
    {
        QFETCH(bool, rejoining);
        LoopbackRoom t;
        QVERIFY(t.seat(2));
        QVERIFY(t.start());
        Raw counting(t.server.url());
        QVERIFY(counting.open());
        counting.send(Hello{Version, QStringLiteral("считает")});
        counting.send(JoinRoom{t.code, true});
        QTRY_VERIFY_WITH_TIMEOUT(counting.heard<RoomState>(), Patience);
        const qsizetype before = counting.got.size();

        std::vector<std::unique_ptr<Raw>> crowd;
        const QByteArray token = t.at(1).client().tokens().value(2);
        for (int i = 0; i < MaxMembers + 5; ++i)
            crowd.push_back(std::make_unique<Raw>(t.server.url()));
        for (int i = 0; i < MaxMembers + 5; ++i) {
            Raw &raw = *crowd.at(i);
            QVERIFY(raw.open());
            raw.send(Hello{Version, QStringLiteral("толпа %1").arg(i)});
            if (rejoining)
                raw.send(Rejoin{t.code, {token}});
            else
                raw.send(JoinRoom{t.code, true});
            QTRY_VERIFY_WITH_TIMEOUT(raw.heard<RoomState>() || raw.refusal() != Error::None,
                                     Patience);
        }
        if (rejoining) {
            // Each return closed the one before it: the last alone holds the seat.
            for (int i = 0; i + 1 < MaxMembers + 5; ++i)
                QTRY_VERIFY_WITH_TIMEOUT(crowd.at(i)->closed, Patience);
            QCOMPARE(crowd.front()->refusal(), Error::SeatTakenBack);
            QVERIFY(!crowd.back()->closed);
        } else {
            // Three were in (two players and the counter): the room took 61 more.
            int refused = 0;
            for (const auto &raw : crowd)
                refused += raw->refusal() == Error::RoomCrowded ? 1 : 0;
            QCOMPARE(refused, 8);
            QVERIFY(!crowd.back()->closed);
        }
        QTRY_VERIFY_WITH_TIMEOUT(t.at(0).client().room().machines.size() <= MaxMembers, Patience);
        QCOMPARE(t.at(0).client().status(), Client::Status::InRoom);
        // Taken back, the seat's first machine left too.
        const int expected = rejoining ? 3 : MaxMembers;
        QTRY_COMPARE_WITH_TIMEOUT(int(t.at(0).client().room().machines.size()), expected, Patience);
        // Watchers came as changes; a seat taken back changes the room as a whole.
        int whole = 0;
        for (qsizetype i = before; i < counting.got.size(); ++i)
            whole += std::holds_alternative<RoomState>(counting.got.at(i)) ? 1 : 0;
        QCOMPARE(whole, rejoining ? MaxMembers + 5 : 0);

        // The players play on.
        t.at(0).client().sendMove(1, Still);
        QTRY_COMPARE_WITH_TIMEOUT(t.at(0).match().turns(), 1, Patience);
        QCOMPARE(t.at(0).match().hash(), t.room().match().hash());
    }

    void aStrangerCannotSpoilTheRoom_data()
    {
        QTest::addColumn<QString>("attack");
        QTest::newRow("a name with a no-break space after it") << "nbsp";
        QTest::newRow("a name with Latin letters for Cyrillic") << "latin";
        QTest::newRow("a seat taken and never readied") << "squatter";
        QTest::newRow("state hashes that lie") << "liar";
    }
    void aStrangerCannotSpoilTheRoom()
    {
        QFETCH(QString, attack);
        LoopbackRoom t;
        QVERIFY(t.seat(2));
        Raw stranger(t.server.url());
        QVERIFY(stranger.open());
        stranger.send(Hello{Version, QStringLiteral("чужой")});
        stranger.send(JoinRoom{t.code, attack == QLatin1String("liar")});
        QTRY_VERIFY_WITH_TIMEOUT(stranger.heard<RoomState>(), Patience);
        Client &creator = t.at(0).client();
        if (attack == QLatin1String("nbsp") || attack == QLatin1String("latin")) {
            // "Игрок 1" is seated: its look-alikes are refused.
            stranger.send(AddSeat{attack == QLatin1String("nbsp") ? QStringLiteral("Игрок 1\u00A0")
                                                                  : QStringLiteral("ИгPoк  1"),
                                  SeatPlayer::Person});
            QTRY_COMPARE_WITH_TIMEOUT(stranger.refusal(), Error::NameTaken, Patience);
            stranger.send(AddSeat{QStringLiteral("\u00A0Гость\u00A0"), SeatPlayer::Person});
            QTRY_COMPARE_WITH_TIMEOUT(creator.room().seats.size(), 3, Patience);
            QCOMPARE(creator.room().seats.at(2).name, QStringLiteral("Гость"));
        } else if (attack == QLatin1String("squatter")) {
            stranger.send(AddSeat{QStringLiteral("Захватчик"), SeatPlayer::Person});
            QTRY_COMPARE_WITH_TIMEOUT(creator.room().seats.size(), 3, Patience);
            // The creator clears the seat; the second player's seat keeps its number and
            // its machine its token.
            creator.removeSeat(3);
            QTRY_COMPARE_WITH_TIMEOUT(creator.room().seats.size(), 2, Patience);
            QVERIFY(t.start());
            t.at(0).client().sendMove(1, Still);
            QVERIFY(t.reached(1));
            t.at(1).client().sendMove(2, Still);
            QVERIFY(t.reached(2));
        } else {
            QVERIFY(t.start());
            t.at(0).client().sendMove(1, Still);
            QVERIFY(t.reached(1));
            for (int i = 0; i < 10 && !stranger.closed; ++i) {
                stranger.send(StateHash{1, 12345});
                QTest::qWait(20);
            }
            QTRY_VERIFY_WITH_TIMEOUT(stranger.closed, Patience);
            QCOMPARE(stranger.refusal(), Error::StateLies);
            QCOMPARE(t.server.desyncs(), 6);
            t.at(1).client().sendMove(2, Still);
            QVERIFY(t.reached(2));
        }
        QCOMPARE(t.at(1).client().status(), Client::Status::InRoom);
        QCOMPARE(t.at(0).match().hash(), t.room().match().hash());
    }

    // A watcher slower than the room still hashes the moves of a match (or two) after
    // the next has begun: those hashes are late, not lies (no refusal, no desync), and a
    // lie about the new match is still found. Two players' weak matches last a move or
    // two: a late hash often has the turn of the new match's own.
    void lateHashesOfMatchesBeforeAreNoLies_data()
    {
        QTest::addColumn<int>("behind");
        QTest::addColumn<bool>("moved");
        QTest::newRow("a match behind, before the next one's first move") << 1 << false;
        QTest::newRow("a match behind, after the next one's first move") << 1 << true;
        QTest::newRow("two matches behind") << 2 << true;
    }
    void lateHashesOfMatchesBeforeAreNoLies()
    {
        QFETCH(int, behind);
        QFETCH(bool, moved);
        LoopbackRoom t;
        QVERIFY(t.seat(2));
        Raw late(t.server.url());
        QVERIFY(late.open());
        late.send(Hello{Version, QStringLiteral("медленный")});
        late.send(JoinRoom{t.code, true});
        QTRY_VERIFY_WITH_TIMEOUT(late.heard<RoomState>(), Patience);
        const auto ended = [&late] {
            return std::count_if(late.got.cbegin(), late.got.cend(), [](const Message &m) {
                return std::holds_alternative<MatchOver>(m);
            });
        };
        const auto next = [&t] {
            t.at(0).client().setReady(true);
            t.at(1).client().setReady(true);
            return QTest::qWaitFor([&t] { return t.at(0).client().room().ready.size() == 2; },
                                   Patience) &&
                   t.start();
        };
        t.playByComputer();
        QVERIFY(t.start());
        QTRY_COMPARE_WITH_TIMEOUT(ended(), 1, Patience);
        for (int match = 2; match <= behind; ++match) {
            QVERIFY(next());
            QTRY_COMPARE_WITH_TIMEOUT(ended(), match, Patience);
        }

        // The watcher plays the matches only now.
        NetMatch played;
        QList<StateHash> hashes;
        for (const Message &m : std::as_const(late.got)) {
            if (const auto *begun = std::get_if<MatchBegun>(&m)) {
                played.begin(begun->settings, begun->seats, begun->order);
            } else if (const auto *move = std::get_if<Moved>(&m)) {
                QVERIFY(played.play(move->plan));
                hashes.append(StateHash{move->turn, played.hash()});
            }
        }
        QVERIFY(hashes.size() >= behind);

        for (const auto &p : t.players)
            p->setMover({});
        QVERIFY(next());
        if (moved) {
            const int seat = t.at(0).match().state().CurG;
            HeadlessPlayer &mover = t.at(0).client().isLocalSeat(seat) ? t.at(0) : t.at(1);
            mover.client().sendMove(seat, Still);
            QVERIFY(t.reached(1));
        }
        for (const StateHash &hash : std::as_const(hashes))
            late.send(hash);
        late.send(StateHash{0, 12345});
        QTRY_VERIFY_WITH_TIMEOUT(late.heard<Resync>(), Patience);
        QCOMPARE(late.refusal(), Error::None);
        QCOMPARE(t.server.desyncs(), 1);
        QVERIFY(!late.closed);
    }

    // A room whose people have all gone stops its computer players and goes once the
    // return window has passed; one who comes back in time finds it playing on.
    void aRoomNobodyIsInGoes_data()
    {
        QTest::addColumn<bool>("comesBack");
        QTest::newRow("nobody comes back") << false;
        QTest::newRow("the player comes back in time") << true;
    }
    void aRoomNobodyIsInGoes()
    {
        QFETCH(bool, comesBack);
        Server::Limits limits;
        limits.returnWindowMs = comesBack ? 5'000 : 600;
        LoopbackRoom t(limits);
        QVERIFY(t.listening);
        HeadlessPlayer *host = t.machine(QStringLiteral("Хозяин"));
        QVERIFY(host);
        host->client().createRoom(MatchSettings{});
        t.code = roomOf(host);
        host->client().addSeat(QStringLiteral("Хозяин"));
        host->client().addSeat(QStringLiteral("Машина 1"), SeatPlayer::Strong);
        host->client().addSeat(QStringLiteral("Машина 2"), SeatPlayer::Strong);
        QTRY_COMPARE_WITH_TIMEOUT(host->client().room().seats.size(), 3, Patience);
        host->client().setReady(true);
        QTRY_COMPARE_WITH_TIMEOUT(host->client().room().ready.size(), 1, Patience);
        QVERIFY(t.start());
        const QByteArray token = host->client().tokens().value(1);
        host->client().sendMove(1, Still);
        QVERIFY(t.reached(1));
        QPointer<Room> room = &t.room();
        t.players.clear();
        QTRY_VERIFY_WITH_TIMEOUT(room && room->empty(), Patience);
        const int turns = room->match().turns();
        if (!comesBack) {
            QTRY_VERIFY_WITH_TIMEOUT(!room, Patience);
            QVERIFY(!t.server.room(t.code));
            QVERIFY(turns <= 2);
            return;
        }
        // The computer waits for the host; back, it plays on.
        QTest::qWait(300);
        QCOMPARE(room->match().turns(), turns);
        HeadlessPlayer *back = t.machine(QStringLiteral("Снова"));
        QVERIFY(back);
        back->client().rejoinRoom(t.code, {token});
        QTRY_VERIFY_WITH_TIMEOUT(room->match().turns() > turns || !room->match().running(),
                                 Patience);
        QVERIFY(t.server.room(t.code));
    }

    // Strangers who do not speak the protocol at all: each is closed in time, none keeps a
    // player out, and the room plays on.
    void protocolBlindStrangersAreClosed_data()
    {
        QTest::addColumn<QString>("attack");
        QTest::newRow("a connection that sends nothing") << "silent";
        QTest::newRow("half a request") << "half";
        QTest::newRow("a request without its blank line") << "noblank";
        QTest::newRow("more connections than one address may have") << "many";
        QTest::newRow("the connection cap full of idle ones") << "cap";
        QTest::newRow("a flood of pings") << "pings";
    }
    void protocolBlindStrangersAreClosed()
    {
        QFETCH(QString, attack);
        Server::Limits limits;
        // Long enough, in the row of many, to tell a cap from the greeting's limit.
        limits.greetingMs = attack == QLatin1String("many") ? Patience : 400;
        limits.limitLoopback = attack == QLatin1String("many");
        limits.connectionsPerAddress = 4;
        limits.maxConnections = attack == QLatin1String("cap") ? 6 : 100;
        limits.bytesPerSecond = 4'000;
        limits.byteBurst = 16'000;
        LoopbackRoom t(limits);
        QVERIFY(t.seat(2));
        QVERIFY(t.start());

        std::vector<std::unique_ptr<QTcpSocket>> blind;
        // Two players and two strangers from one address are all it may have.
        const int count = attack == QLatin1String("many")  ? 3
                          : attack == QLatin1String("cap") ? 4
                                                           : 1;
        for (int i = 0; i < count; ++i) {
            blind.push_back(std::make_unique<QTcpSocket>());
            blind.back()->connectToHost(QHostAddress::LocalHost, t.server.port());
            QVERIFY(blind.back()->waitForConnected(Patience));
            if (attack == QLatin1String("half"))
                blind.back()->write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgr");
            else if (attack == QLatin1String("noblank"))
                blind.back()->write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                                    "Connection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                                    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n");
        }
        const auto closed = [](QTcpSocket &socket) {
            return QTest::qWaitFor(
                [&socket] {
                    socket.waitForReadyRead(10);
                    return socket.state() == QAbstractSocket::UnconnectedState;
                },
                Patience);
        };
        if (attack == QLatin1String("many")) {
            // The third stranger is one too many; the first two wait for their greeting.
            QVERIFY(closed(*blind.back()));
            QCOMPARE(blind.front()->state(), QAbstractSocket::ConnectedState);
            blind.pop_back();
            for (const auto &socket : blind)
                socket->abort();
        } else if (attack == QLatin1String("cap")) {
            // The oldest idle connection makes room for a real player.
            QVERIFY(t.machine(QStringLiteral("Опоздавший")));
            QVERIFY(closed(*blind.front()));
        } else if (attack == QLatin1String("pings")) {
            QWebSocket pinger;
            pinger.open(t.server.url());
            QTRY_VERIFY_WITH_TIMEOUT(pinger.isValid(), Patience);
            bool gone = false;
            connect(&pinger, &QWebSocket::disconnected, this, [&gone] { gone = true; });
            for (int i = 0; i < 2'000 && !gone; ++i) {
                pinger.ping(QByteArray(100, 'p'));
                if (i % 100 == 0)
                    QTest::qWait(1);
            }
            QTRY_VERIFY_WITH_TIMEOUT(gone, Patience);
        }
        // Each closed by the greeting's limit, counted from the TCP accept.
        for (const auto &socket : blind)
            QVERIFY(closed(*socket));
        QTRY_COMPARE_WITH_TIMEOUT(t.server.connectionCount(),
                                  attack == QLatin1String("cap") ? 3 : 2, Patience);
        t.at(0).client().sendMove(1, Still);
        QVERIFY(t.reached(1));
        QCOMPARE(t.at(1).match().hash(), t.room().match().hash());
    }

    void theServerProgramSaysWhereItListensAndStopsOnSigterm()
    {
        QTemporaryDir records;
        QProcess server;
        server.start(QStringLiteral(PLOTVEX_SERVER),
                     {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                      QStringLiteral("--records"), records.path()});
        QVERIFY(server.waitForStarted(Patience));
        QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), Patience);
        const QString line = QString::fromLatin1(server.readLine()).chopped(1);
        QVERIFY2(line.startsWith(QLatin1String("listening 127.0.0.1:")), qPrintable(line));
        const int port = line.section(u':', 1).toInt();
        QVERIFY(port > 0);

        HeadlessPlayer player;
        player.client().setMachineName(QStringLiteral("Дом"));
        player.client().connectTo(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
        QTRY_COMPARE_WITH_TIMEOUT(player.client().status(), Client::Status::Lobby, Patience);
        player.client().createRoom(MatchSettings{});
        QTRY_COMPARE_WITH_TIMEOUT(player.client().status(), Client::Status::InRoom, Patience);
        QSignalSpy told(&player.client(), &Client::errorOccurred);

        ::kill(pid_t(server.processId()), SIGTERM);
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, Patience);
        QCOMPARE(told.first().first().value<Error>(), Error::ServerClosing);
        QVERIFY(server.waitForFinished(Patience));
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNetGame)
#include "tst_netgame.moc"
