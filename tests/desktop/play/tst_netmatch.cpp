// Two copies of the game in one process, each with its own player folder, meet over the
// loopback: one creates a game through its windows, the other finds it on the (loopback)
// local network and joins with the room's code, and they play strikes with real key
// events, each on its own machine's turns.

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
#include "net/Protocol.h"
#include "net/Server.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTableWidget>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>

#include <memory>

namespace {

using Copy = GameCopy;

} // namespace

class TestNetMatch : public QObject
{
    Q_OBJECT

    ScratchFolder scratch;

    QString folder(const char *name)
    {
        QDir().mkpath(QString::fromLatin1(name));
        return scratch.path() + u'/' + QString::fromLatin1(name);
    }

    // The first copy creates a game through its windows; the second finds it on the
    // loopback, joins with the code, both seat a player and get ready, the creator starts.
    void meet(Copy &a, Copy &b)
    {
        const quint16 port = freeTcpPort();
        const quint16 lan = freeUdpPort();
        QVERIFY(port != 0 && lan != 0);
        const QString lanText = QStringLiteral("127.0.0.1:%1").arg(lan);

        // The first copy creates the game.
        click(buttonOf(a.game->mainMenu(), "cmdNet"));
        QVERIFY(a.net() && a.net()->isVisible());
        retype(a.net()->txtName, QStringLiteral("Аня"));
        retype(a.net()->txtLan, lanText);
        retype(a.net()->txtPort, QString::number(port));
        click(buttonOf(a.net(), "cmdCreate"));
        QTRY_VERIFY(a.net()->inRoom());
        const QString code = a.game->client()->room().code;
        QCOMPARE(code.size(), Protocol::RoomCodeLength);
        QVERIFY(a.net()->lblRoom->text().contains(code));
        QVERIFY(a.net()->lblRoom->text().contains(QString::number(port)));
        click(buttonOf(a.net(), "cmdAddSeat"));
        QTRY_COMPARE(a.game->client()->room().seats.size(), 1);
        click(a.net()->chkReady);

        // The second finds it on the loopback and joins with the code.
        click(buttonOf(b.game->mainMenu(), "cmdNet"));
        retype(b.net()->txtName, QStringLiteral("Боря"));
        retype(b.net()->txtLan, lanText);
        QTRY_COMPARE(b.net()->lstGames->count(), 1);
        QVERIFY(b.net()->lstGames->item(0)->text().startsWith(QStringLiteral("Аня")));
        b.net()->txtJoinPort->clear();
        b.net()->lstGames->setCurrentRow(0);
        QCOMPARE(b.net()->txtJoinPort->text(), QString::number(port));
        retype(b.net()->txtCode, code);
        click(buttonOf(b.net(), "cmdJoin"));
        QTRY_VERIFY(b.net()->inRoom());
        click(buttonOf(b.net(), "cmdAddSeat"));
        QTRY_VERIFY2(a.net()->tblSeats->rowCount() == 2,
                     qPrintable(b.platform.texts().join(u'|') + a.platform.texts().join(u'|')));
        // Not every machine is ready: no start yet.
        QVERIFY(!a.net()->cmdStart->isEnabled());
        QVERIFY(!b.net()->cmdStart->isVisible());
        click(b.net()->chkReady);
        QTRY_VERIFY(a.net()->cmdStart->isEnabled());

        // A word in the room reaches the other machine.
        retype(b.net()->txtChat, QStringLiteral("Привет!"));
        QTest::keyClick(b.net()->txtChat, Qt::Key_Return);
        QTRY_COMPARE(a.net()->lstChat->count(), 1);
        QVERIFY(a.net()->lstChat->item(0)->text().endsWith(QStringLiteral("Привет!")));

        click(a.net()->cmdStart);
        QTRY_VERIFY(a.match() && a.match()->isVisible());
        QTRY_VERIFY(b.match() && b.match()->isVisible());
        QVERIFY(!a.net()->isVisible() && !b.net()->isVisible());
        // The creator's settings on both machines.
        QCOMPARE(b.state().MaxX, a.state().MaxX);
        QCOMPARE(b.state().MaxY, a.state().MaxY);
    }

private slots:
    void init() { scratch.enterEmpty(); }

    void twoCopiesMeetAndPlayStrikesWithTheirKeys()
    {
        Copy a(folder("a"));
        Copy b(folder("b"));
        meet(a, b);
        if (QTest::currentTestFailed())
            return;

        struct Strike
        {
            int point, direction, force;
        };
        const Strike strikes[] = {{3, -2, 30}, {-5, 4, 45}, {0, 6, 20}, {7, 1, 25}};
        for (int k = 0; k < 4; ++k) {
            QVERIFY(MatchKeys::waitForTurn(a.match()));
            QVERIFY(MatchKeys::waitForTurn(b.match()));
            if (!a.match()->isVisible())
                break; // the match ended early
            QTRY_COMPARE(a.match()->session().turns(), k);
            QTRY_COMPARE(b.match()->session().turns(), k);
            const int fish = a.state().CurG;
            QCOMPARE(b.state().CurG, fish);
            QVERIFY(a.moves(fish) != b.moves(fish));
            frmMain *mover = a.moves(fish) ? a.match() : b.match();
            frmMain *other = a.moves(fish) ? b.match() : a.match();
            // Whose turn and where, on both machines.
            QVERIFY(mover->lblTeam()->text().contains(QStringLiteral("эта машина")));
            QVERIFY(other->lblTeam()->text().contains(a.state().RybaTab(fish).RName));
            QVERIFY(!other->lblTeam()->text().contains(QStringLiteral("эта машина")));

            // The other machine's keys do not aim this fish.
            MatchKeys::tap(other, Qt::Key_Right, 2);
            MatchKeys::tap(other, Qt::Key_Return);
            QCOMPARE(other->Mode(), qint16(1));
            QCOMPARE(other->strikeAim().beta(), 0.0);

            // The point moves, the line turns and the force grows there as here.
            const Strike s = strikes[k];
            MatchKeys::tap(mover, s.point >= 0 ? Qt::Key_Right : Qt::Key_Left, std::abs(s.point));
            QTRY_COMPARE(other->strikeAim().beta(), mover->strikeAim().beta());
            MatchKeys::tap(mover, Qt::Key_Return);
            MatchKeys::tap(mover, s.direction >= 0 ? Qt::Key_Right : Qt::Key_Left,
                           std::abs(s.direction));
            QTRY_COMPARE(other->Mode(), qint16(2));
            QTRY_COMPARE(other->strikeAim().beta(), mover->strikeAim().beta());
            MatchKeys::tap(mover, Qt::Key_Return);
            for (int f = 0; f < s.force; ++f)
                MatchKeys::press(mover, Qt::Key_Space, f > 0);
            QTRY_COMPARE(other->strikeAim().force(), qint16(s.force));
            MatchKeys::release(mover, Qt::Key_Space);
            MatchKeys::settle(mover);

            QTRY_COMPARE(a.match()->session().turns(), k + 1);
            QTRY_COMPARE(b.match()->session().turns(), k + 1);
        }
        QVERIFY(MatchKeys::waitForTurn(a.match()));
        QVERIFY(MatchKeys::waitForTurn(b.match()));
        QVERIFY(a.match()->session().turns() == 4 || a.match()->finished());
        QCOMPARE(b.match()->session().turns(), a.match()->session().turns());
        // Both machines reached the same match, bit for bit, and the room agrees.
        QCOMPARE(stateHash(b.state()), stateHash(a.state()));
        QCOMPARE(a.game->server()->desyncs(), 0);
        QCOMPARE(b.match()->movesQueued(), 0);
    }

    // Strikes at full force end the match; the results show on both machines, each with
    // a person seated keeps the record, and a rematch brings both back to the same room.
    void matchEndsOnBothAndRematchKeepsTheRoom()
    {
        Copy a(folder("a"));
        Copy b(folder("b"));
        meet(a, b);
        if (QTest::currentTestFailed())
            return;
        const QString code = a.game->client()->room().code;

        for (int k = 0; k < 20; ++k) {
            QVERIFY(MatchKeys::waitForTurn(a.match()));
            QVERIFY(MatchKeys::waitForTurn(b.match()));
            if (!a.match()->isVisible() || !b.match()->isVisible())
                break;
            QTRY_COMPARE(b.match()->session().turns(), a.match()->session().turns());
            const int fish = a.state().CurG;
            MatchKeys::strike(a.moves(fish) ? a.match() : b.match(), 0, 0, 100);
            QTRY_VERIFY(a.match()->session().turns() > k || !a.match()->isVisible());
        }
        QTRY_VERIFY(a.game->result()->isVisible());
        QTRY_VERIFY(b.game->result()->isVisible());
        QVERIFY(a.match()->finished() && b.match()->finished());
        QCOMPARE(b.match()->session().outcome().winner, a.match()->session().outcome().winner);
        QCOMPARE(stateHash(b.state()), stateHash(a.state()));
        QCOMPARE(a.game->server()->desyncs(), 0);
        for (const char *name : {"a", "b"})
            QVERIFY2(QFile::exists(folder(name) + QStringLiteral("/pvxnet.sav")), name);

        // "Again" on one machine brings both to the room, the asker ready.
        const QPointer<frmMain> ended = a.match();
        click(buttonOf(a.game->result(), "cmdGo"));
        QTRY_VERIFY(a.net()->isVisible() && a.net()->inRoom());
        QTRY_VERIFY(b.net()->isVisible() && b.net()->inRoom());
        QVERIFY(!a.game->result()->isVisible() && !b.game->result()->isVisible());
        QCOMPARE(b.game->client()->room().code, code);
        QCOMPARE(a.net()->tblSeats->rowCount(), 2);
        QTRY_VERIFY(a.net()->chkReady->isChecked());
        QVERIFY(!b.net()->chkReady->isChecked());
        // The rematch begins by itself once the other machine is ready too.
        click(b.net()->chkReady);
        QTRY_VERIFY(a.match() && a.match() != ended && a.match()->isVisible() &&
                    a.match()->session().turns() == 0);
        QTRY_VERIFY(b.match() && b.match()->isVisible() && b.match()->session().turns() == 0);
        QVERIFY(!a.net()->isVisible() && !b.net()->isVisible());
    }

    // A machine drops out mid-match: the others see who is awaited, the creator hands the
    // seat to the room's computer, and the match goes on with it.
    void droppedPlayerIsAwaitedThenHandedToTheComputer()
    {
        Copy a(folder("a"));
        Copy b(folder("b"));
        meet(a, b);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(MatchKeys::waitForTurn(a.match()));
        int gone = 0;
        for (int fish = 1; fish <= a.state().Num; ++fish)
            if (b.moves(fish))
                gone = fish;
        QVERIFY(gone != 0);

        b.game->client()->disconnectFromServer();
        QTRY_VERIFY(a.match()->lblWaiting()->isVisible());
        QVERIFY(a.match()->lblWaiting()->text().contains(QStringLiteral("Ждём игрока ") +
                                                         a.state().RybaTab(gone).RName));
        QAction *handOver = a.match()->action(QStringLiteral("mnuItemHandOver"));
        QTRY_VERIFY(handOver->isEnabled());
        handOver->trigger();
        QTRY_VERIFY(!handOver->isEnabled());
        QTRY_COMPARE(a.game->client()->room().seats.value(gone - 1).player, SeatPlayer::Medium);

        // Until the computer has moved the fish that was Borya's, the creator plays on. A
        // quick computer may have moved before the creator's turn is seen again: a turn
        // played that was not the creator's was the computer's.
        const int handedAt = a.match()->session().turns();
        int ours = 0;
        bool computerMoved = false;
        for (int k = 0; k < 4 && !computerMoved && a.match()->isVisible(); ++k) {
            QVERIFY(MatchKeys::waitForTurn(a.match()));
            if (!a.match()->isVisible())
                break;
            const int turns = a.match()->session().turns();
            if (turns - handedAt > ours) {
                computerMoved = true;
                break;
            }
            const int fish = a.state().CurG;
            if (fish == gone) {
                QVERIFY(a.match()->remoteTurn());
                QTRY_VERIFY_WITH_TIMEOUT(a.match()->session().turns() > turns, 20000);
                computerMoved = true;
            } else {
                MatchKeys::strike(a.match(), 2, -3, 25);
                ++ours;
                QTRY_VERIFY(a.match()->session().turns() > turns);
            }
        }
        QVERIFY2(computerMoved || a.match()->finished(),
                 qPrintable(QStringLiteral("visible %1 turns %2 fish %3 gone %4 mode %5 boxes %6")
                                .arg(a.match()->isVisible())
                                .arg(a.match()->session().turns())
                                .arg(a.state().CurG)
                                .arg(gone)
                                .arg(a.match()->Mode())
                                .arg(a.platform.texts().join(u'|'))));
        QCOMPARE(a.game->server()->desyncs(), 0);
    }
};

QTEST_MAIN(TestNetMatch)
#include "tst_netmatch.moc"
