// A copy of the game that only watches a network match: it joins a running room through
// its network window, catches up on the moves so far at once, with nothing drawn on the
// clock, and then follows the live aim and moves of the players, with no key of its own
// that moves anything. One player plays in a game window with real keys, the other is a
// headless machine.

#include "GameCopy.h"
#include "MatchKeys.h"
#include "PlayerHands.h"
#include "ScratchFolder.h"
#include "TestPlatform.h"

#include "core/match/StateHash.h"
#include "core/model/MatchState.h"
#include "desktop/app/Game.h"
#include "desktop/play/frmResult.h"
#include "desktop/setup/frmMainMenu.h"
#include "desktop/setup/frmNet.h"
#include "net/Client.h"
#include "net/HeadlessPlayer.h"
#include "net/Protocol.h"
#include "net/Room.h"
#include "net/Server.h"
#include "records/RecordsDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>
#include <QWebSocket>

#include <memory>

namespace {

constexpr int Patience = 20'000; // ms any one wait may take

struct Copy : GameCopy
{
    using GameCopy::GameCopy;
    qsizetype boxesBefore = 0; // boxes the copy showed before it joined
};

// Moves of the headless player that move its fish without throwing anything off the desk.
KeyPlan gentle(int turn)
{
    return KeyPlan{false, 3 * turn - 7, turn % 5 - 2, qint16(20 + turn % 3 * 5)};
}

// The headless player's moves, one after another.
HeadlessPlayer::Mover gentleMoves()
{
    return [n = 0](const MatchState &) mutable { return gentle(++n); };
}

} // namespace

class TestNetWatch : public QObject
{
    Q_OBJECT

    ScratchFolder scratch;
    std::unique_ptr<Copy> a;                // the creator, playing with its keys
    std::unique_ptr<HeadlessPlayer> player; // the second player, on a machine without a window
    QString code;
    quint16 port = 0;

    QString folder(const char *name)
    {
        QDir().mkpath(QString::fromLatin1(name));
        return scratch.path() + u'/' + QString::fromLatin1(name);
    }

    // The creator opens a room through its window, the headless machine takes a seat and
    // both start; the headless machine plays its turns at once with `mover`.
    void openRoom(HeadlessPlayer::Mover mover, bool withComputer = false)
    {
        a = std::make_unique<Copy>(folder("a"));
        player = std::make_unique<HeadlessPlayer>();
        port = freeTcpPort();
        const quint16 lan = freeUdpPort();
        QVERIFY(port != 0 && lan != 0);
        click(buttonOf(a->game->mainMenu(), "cmdNet"));
        retype(a->net()->txtName, QStringLiteral("Аня"));
        retype(a->net()->txtLan, QStringLiteral("127.0.0.1:%1").arg(lan));
        retype(a->net()->txtPort, QString::number(port));
        click(buttonOf(a->net(), "cmdCreate"));
        QTRY_VERIFY_WITH_TIMEOUT(a->net()->inRoom(), Patience);
        code = a->client()->room().code;
        click(buttonOf(a->net(), "cmdAddSeat"));
        if (withComputer) {
            QTRY_COMPARE_WITH_TIMEOUT(a->net()->tblSeats->rowCount(), 1, Patience);
            retype(a->net()->txtSeatName, QStringLiteral("Робот"));
            a->net()->cmbSeatPlayer->setCurrentIndex(int(SeatPlayer::Weak));
            click(buttonOf(a->net(), "cmdAddSeat"));
            QTRY_COMPARE_WITH_TIMEOUT(a->net()->tblSeats->rowCount(), 2, Patience);
        }
        click(a->net()->chkReady);

        player->setMover(std::move(mover));
        player->client().setMachineName(QStringLiteral("Боря"));
        player->client().connectTo(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
        QTRY_COMPARE_WITH_TIMEOUT(player->client().status(), Client::Status::Lobby, Patience);
        player->client().joinRoom(code);
        player->client().addSeat(QStringLiteral("Боря"));
        QTRY_VERIFY_WITH_TIMEOUT(!player->client().tokens().isEmpty(), Patience);
        player->client().setReady(true);
        QTRY_VERIFY_WITH_TIMEOUT(a->net()->cmdStart->isEnabled(), Patience);
        click(a->net()->cmdStart);
        QTRY_VERIFY_WITH_TIMEOUT(a->match() && a->match()->isVisible(), Patience);
    }

    // The creator strikes on its turns until `moves` moves are played and its own turn
    // is next.
    void playUntil(int moves)
    {
        for (int k = 0; k < 40; ++k) {
            QVERIFY2(MatchKeys::waitForTurn(a->match()),
                     qPrintable(QStringLiteral("mode %1 motion %2 pause %3 turns %4 b %5 texts %6")
                                    .arg(a->match()->Mode())
                                    .arg(a->match()->motionRunning())
                                    .arg(a->match()->pauseActive())
                                    .arg(a->match()->session().turns())
                                    .arg(player->match().turns())
                                    .arg(a->platform.texts().join(u'|'))));
            QVERIFY(a->match()->isVisible());
            const int turns = a->match()->session().turns();
            if (turns >= moves && !a->match()->remoteTurn())
                return;
            if (a->match()->remoteTurn()) {
                QTRY_VERIFY_WITH_TIMEOUT(a->match()->session().turns() > turns, Patience);
                continue;
            }
            MatchKeys::strike(a->match(), 2 - k, k % 4, 25);
            QTRY_VERIFY_WITH_TIMEOUT(a->match()->session().turns() > turns, Patience);
        }
        QFAIL("the creator's turn did not come back");
    }

    // A third copy joins the room through its window, to watch.
    std::unique_ptr<Copy> watcher()
    {
        auto c = std::make_unique<Copy>(folder("c"));
        // Real timers: a match played at the window's pace takes seconds a move.
        c->platform.timerDivisor = 1;
        click(buttonOf(c->game->mainMenu(), "cmdNet"));
        retype(c->net()->txtName, QStringLiteral("Бабушка"));
        retype(c->net()->txtAddress, QStringLiteral("127.0.0.1"));
        retype(c->net()->txtJoinPort, QString::number(port));
        retype(c->net()->txtCode, code);
        click(c->net()->chkWatch);
        c->boxesBefore = c->platform.texts().size();
        click(buttonOf(c->net(), "cmdJoin"));
        return c;
    }

private slots:
    void init() { scratch.enterEmpty(); }
    void cleanup()
    {
        player.reset();
        a.reset();
    }

    void aWatcherCatchesUpAtOnceThenFollowsTheLiveAimAndMove()
    {
        openRoom(gentleMoves());
        if (QTest::currentTestFailed())
            return;
        playUntil(4);
        if (QTest::currentTestFailed())
            return;
        // The headless player waits from now on: the next moves are the creator's alone.
        player->setMover(nullptr);
        const int before = a->match()->session().turns();
        QVERIFY(before >= 4);

        std::unique_ptr<Copy> c = watcher();
        QTRY_VERIFY_WITH_TIMEOUT(c->match() && c->match()->isVisible() &&
                                     c->client()->status() == Client::Status::InRoom &&
                                     !c->client()->catchingUp(),
                                 Patience);
        // Every move so far is played the moment the last of them came, not one on the
        // clock: the window waits for the next move as the players do, with the state of
        // the players' match to the bit.
        frmMain *w = c->match();
        QCOMPARE(w->session().turns(), before);
        QVERIFY(!w->catchingUp());
        QCOMPARE(w->Mode(), qint16(1));
        QVERIFY(!w->motionRunning() && !w->pauseActive());
        QCOMPARE(stateHash(c->state()), stateHash(a->state()));
        QCOMPARE(stateHash(c->state()), player->match().hash());
        QVERIFY(w->watching());
        QCOMPARE(c->platform.texts().size(), c->boxesBefore); // no box of the moves caught up
        // Whose turn it is and on which machine.
        const int fish = c->state().CurG;
        QVERIFY(w->lblTeam()->isVisible());
        QVERIFY(w->lblTeam()->text().contains(c->state().RybaTab(fish).RName));
        QVERIFY(w->lblTeam()->text().contains(QStringLiteral("машина «Аня»")));
        QVERIFY(w->lblInfo()->text().contains(QStringLiteral("Вы смотрите игру")));

        // The watcher's keys aim nothing and send nothing.
        MatchKeys::tap(w, Qt::Key_Right, 3);
        MatchKeys::tap(w, Qt::Key_Return);
        MatchKeys::press(w, Qt::Key_Space);
        MatchKeys::release(w, Qt::Key_Space);
        QCOMPARE(w->Mode(), qint16(1));
        QCOMPARE(w->strikeAim().beta(), 0.0);
        QVERIFY(!w->hintAllowed());

        // The creator aims: the watcher sees the point move, the line turn, the force grow.
        frmMain *mover = a->match();
        MatchKeys::tap(mover, Qt::Key_Right, 4);
        QTRY_COMPARE_WITH_TIMEOUT(w->strikeAim().beta(), mover->strikeAim().beta(), Patience);
        MatchKeys::tap(mover, Qt::Key_Return);
        MatchKeys::tap(mover, Qt::Key_Left, 3);
        QTRY_COMPARE_WITH_TIMEOUT(w->Mode(), qint16(2), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(w->strikeAim().beta(), mover->strikeAim().beta(), Patience);
        MatchKeys::tap(mover, Qt::Key_Return);
        for (int f = 0; f < 30; ++f)
            MatchKeys::press(mover, Qt::Key_Space, f > 0);
        QTRY_COMPARE_WITH_TIMEOUT(w->strikeAim().force(), qint16(30), Patience);
        MatchKeys::release(mover, Qt::Key_Space);
        MatchKeys::settle(mover);

        // The live move is played here at the window's pace, to the same state.
        QTRY_VERIFY_WITH_TIMEOUT(w->motionRunning() || w->session().turns() > before, Patience);
        QVERIFY(MatchKeys::waitForTurn(mover));
        QTRY_VERIFY_WITH_TIMEOUT(w->session().turns() == before + 1 && w->Mode() == 1 &&
                                     !w->motionRunning() && !w->pauseActive(),
                                 Patience);
        QCOMPARE(stateHash(c->state()), stateHash(a->state()));
        QCOMPARE(a->game->server()->desyncs(), 0);
        QCOMPARE(w->movesQueued(), 0);
    }

    // A player's connection drops mid-match: the window offers to go back, takes the seat
    // again on a new connection, catches the match up in a window of its own and plays on
    // with its keys.
    void aPlayerWhoseConnectionDropsComesBackToItsSeat()
    {
        openRoom(gentleMoves());
        if (QTest::currentTestFailed())
            return;
        playUntil(3);
        if (QTest::currentTestFailed())
            return;
        // The old window goes once the new one has the match.
        const QPointer<frmMain> before = a->match();
        const int turns = before->session().turns();
        const QList<int> seats = a->client()->tokens().keys();
        QCOMPARE(seats.size(), 1);

        auto *socket = a->client()->findChild<QWebSocket *>();
        QVERIFY(socket);
        socket->abort();
        QTRY_VERIFY_WITH_TIMEOUT(a->match() != before && a->match()->isVisible() &&
                                     !a->client()->catchingUp() && !a->match()->catchingUp() &&
                                     a->client()->status() == Client::Status::InRoom,
                                 Patience);
        QVERIFY(a->platform.texts().join(u'|').contains(QStringLiteral("Вернуться в игру?")));
        QVERIFY(!before || !before->isVisible());
        frmMain *w = a->match();
        QCOMPARE(w->session().turns(), turns);
        QCOMPARE(stateHash(a->state()), player->match().hash());
        QCOMPARE(a->client()->tokens().keys(), seats);
        QVERIFY(!w->remoteTurn());

        // Its keys move its fish again, and every machine plays the move alike.
        MatchKeys::strike(w, 1, -2, 20);
        QTRY_VERIFY_WITH_TIMEOUT(player->match().turns() > turns, Patience);
        QVERIFY(MatchKeys::waitForTurn(w));
        QTRY_COMPARE_WITH_TIMEOUT(w->session().turns(), player->match().turns(), Patience);
        QVERIFY(MatchKeys::waitForTurn(w));
        QCOMPARE(stateHash(a->state()), player->match().hash());
        QCOMPARE(a->game->server()->desyncs(), 0);
    }

    // The match ends while a watcher watches: it gets the results, with the players'
    // winner, and its hall of fame keeps no match it only watched.
    void aWatcherSeesTheResultsAndKeepsNoMatchInTheHall()
    {
        openRoom(gentleMoves(), true);
        if (QTest::currentTestFailed())
            return;
        playUntil(2);
        if (QTest::currentTestFailed())
            return;
        std::unique_ptr<Copy> c = watcher();
        QTRY_VERIFY_WITH_TIMEOUT(c->match() && !c->client()->catchingUp() &&
                                     c->match()->session().turns() >= 2,
                                 Patience);
        c->platform.timerDivisor = 20; // the live moves at a faster pace
        // Full force from here on, from both players, to the end.
        player->setMover([](const MatchState &) { return KeyPlan{false, 0, 0, 100}; });
        for (int k = 0; k < 30 && !a->game->result()->isVisible(); ++k) {
            QVERIFY(MatchKeys::waitForTurn(a->match()));
            if (!a->match()->isVisible())
                break;
            const int turns = a->match()->session().turns();
            if (!a->match()->remoteTurn())
                MatchKeys::strike(a->match(), 0, 0, 100);
            QTRY_VERIFY_WITH_TIMEOUT(
                a->match()->session().turns() > turns || !a->match()->isVisible(), Patience);
        }
        QTRY_VERIFY_WITH_TIMEOUT(a->game->result()->isVisible(), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(c->game->result()->isVisible(), Patience);
        QVERIFY(c->match()->finished());
        QCOMPARE(c->match()->session().outcome().winner, a->match()->session().outcome().winner);
        QCOMPARE(stateHash(c->state()), stateHash(a->state()));
        // A player saves the match's replay from the results; a watcher has none.
        QVERIFY(!buttonOf(c->game->result(), "cmdSavePovt")->isEnabled());
        QVERIFY(buttonOf(a->game->result(), "cmdSavePovt")->isEnabled());
        const QString saved = folder("a") + QStringLiteral("/Партия.sav");
        a->platform.paths.enqueue(saved);
        click(buttonOf(a->game->result(), "cmdSavePovt"));
        QFile savedCopy(saved);
        QFile record(folder("a") + QStringLiteral("/pvxnet.sav"));
        QVERIFY(savedCopy.open(QIODevice::ReadOnly) && record.open(QIODevice::ReadOnly));
        QCOMPARE(savedCopy.readAll(), record.readAll());

        // A watcher keeps no record of the match and no place in its hall.
        QVERIFY(!QFile::exists(folder("c") + QStringLiteral("/pvxnet.sav")));
        RecordsDb *hall = c->game->records();
        QVERIFY(!hall || hall->matchCount() == 0);
        // The player's hall keeps the match with a copy of its own record.
        RecordsDb *played = a->game->records();
        QCOMPARE(played->matchCount(), qint64(1));
        const MatchRecord stored = played->match(played->hall().recent.value(0).id);
        QCOMPARE(stored.kind, QStringLiteral("network"));
        QVERIFY(!stored.replayPath.isEmpty());
        QFile copy(stored.replayPath);
        QFile own(folder("a") + QStringLiteral("/pvxnet.sav"));
        QVERIFY(copy.open(QIODevice::ReadOnly) && own.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), own.readAll());
        // The room's computer is stored as the computer it was.
        QCOMPARE(stored.seats.size(), 3);
        for (const SeatRecord &seat : stored.seats)
            QCOMPARE(seat.computer, seat.name == u"Робот" ? int(SeatPlayer::Weak) : 0);

        // Back in the room, the watcher is carried into the players' next match.
        click(buttonOf(c->game->result(), "cmdBack"));
        QTRY_VERIFY_WITH_TIMEOUT(c->net()->isVisible() && c->net()->inRoom(), Patience);
        // A watcher takes no seat: nothing offers one.
        QVERIFY(!c->net()->chkReady->isEnabled());
        QVERIFY(!buttonOf(c->net(), "cmdAddSeat")->isEnabled());
        QVERIFY(c->net()->txtSeatName->text().isEmpty());
        click(buttonOf(a->game->result(), "cmdGo"));
        QTRY_VERIFY_WITH_TIMEOUT(a->net()->inRoom() && a->net()->isVisible(), Patience);
        // The room says who watches.
        QCOMPARE(a->net()->lblWatchers->text(), QStringLiteral("Смотрят: Бабушка"));
        // The rematch begins by itself once the other player is ready too.
        player->client().setReady(true);
        QTRY_VERIFY_WITH_TIMEOUT(c->match() && c->match()->isVisible() && !c->net()->isVisible() &&
                                     c->match()->watching(),
                                 Patience);
    }
};

QTEST_MAIN(TestNetWatch)
#include "tst_netwatch.moc"
