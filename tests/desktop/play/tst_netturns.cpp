// What every machine of a network match is told while someone else aims, waits or asks
// for a rematch: the others read who aims and never a key to press; a dropped player's
// countdown is the room's figure, the same on every machine, with the machine's name kept;
// a rematch asked on one machine brings every machine to the room (the players' windows
// and a watcher's, one of them still at the match's end) and begins once all are ready.
// And the computer's turn of a quick game on this screen is told the same way.

#include "GameCopy.h"
#include "MatchFixture.h"
#include "MatchKeys.h"
#include "PlayerHands.h"
#include "ScratchFolder.h"
#include "TestPlatform.h"

#include "desktop/app/Game.h"
#include "desktop/app/SeatTicket.h"
#include "desktop/desk/InfoBoard.h"
#include "desktop/play/frmResult.h"
#include "desktop/setup/frmNet.h"
#include "net/Client.h"
#include "net/HeadlessPlayer.h"
#include "net/Server.h"

#include <QCheckBox>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

constexpr int Patience = 20'000; // ms any one wait may take

// What only the one who aims may be told.
bool namesKeys(const QString &text)
{
    static const QRegularExpression keys(QStringLiteral("ENTER|ПРОБЕЛ|пробел|стрелками"));
    return keys.match(text).hasMatch();
}

QString boardText(frmMain *w)
{
    return w->board()->findChild<QLabel *>(QStringLiteral("txtInfo"))->text().remove(QChar(0x2060));
}

} // namespace

class TestNetTurns : public QObject
{
    Q_OBJECT

    ScratchFolder scratch;
    quint16 port = 0;
    QString code;

    QString folder(const char *name)
    {
        QDir().mkpath(QString::fromLatin1(name));
        return scratch.path() + u'/' + QString::fromLatin1(name);
    }

    // The creator's copy opens a game on its own server and seats its player.
    void create(GameCopy &a)
    {
        port = freeTcpPort();
        QVERIFY(port != 0);
        a.openNet();
        emit a.net()->createRequested(QStringLiteral("Аня"), port);
        QTRY_VERIFY_WITH_TIMEOUT(a.net()->inRoom(), Patience);
        code = a.client()->room().code;
        a.client()->addSeat(QStringLiteral("Аня"));
        a.client()->setReady(true);
    }
    // Another copy joins through its network window, to play (with a seat) or to watch.
    void join(GameCopy &b, const QString &name, bool watch)
    {
        b.openNet();
        emit b.net()->joinRequested(name, QStringLiteral("127.0.0.1"), port, code, watch);
        QTRY_COMPARE_WITH_TIMEOUT(b.client()->status(), Client::Status::InRoom, Patience);
        if (watch)
            return;
        b.client()->addSeat(name);
        QTRY_VERIFY_WITH_TIMEOUT(!b.client()->tokens().isEmpty(), Patience);
        b.client()->setReady(true);
    }
    // A machine without a window takes a seat; it moves only when told.
    void seatHeadless(HeadlessPlayer &p, const QString &name)
    {
        p.client().setMachineName(name);
        p.client().connectTo(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
        QTRY_COMPARE_WITH_TIMEOUT(p.client().status(), Client::Status::Lobby, Patience);
        p.client().joinRoom(code);
        p.client().addSeat(name);
        QTRY_VERIFY_WITH_TIMEOUT(!p.client().tokens().isEmpty(), Patience);
        p.client().setReady(true);
    }
    void startAll(GameCopy &a, int seats)
    {
        QTRY_VERIFY_WITH_TIMEOUT(a.client()->room().seats.size() == seats &&
                                     a.client()->room().ready.size() == seats,
                                 Patience);
        a.client()->startMatch();
        QTRY_VERIFY_WITH_TIMEOUT(a.match() && a.match()->isVisible(), Patience);
    }

private slots:
    void init() { scratch.enterEmpty(); }

    // Another machine's player aims: this machine reads who and where at every step of
    // the aim, on the status line and the board, and never a key.
    void othersReadWhoAimsAndNoKeys()
    {
        GameCopy a(folder("a"));
        create(a);
        HeadlessPlayer borya;
        seatHeadless(borya, QStringLiteral("Боря"));
        startAll(a, 2);
        frmMain *w = a.match();
        QVERIFY(MatchKeys::waitForTurn(w));
        if (!w->remoteTurn()) {
            // The player here aims with today's instructions.
            QVERIFY(namesKeys(w->lblInfo()->text()));
            MatchKeys::strike(w, 1, 1, 5);
            QTRY_VERIFY_WITH_TIMEOUT(w->session().turns() == 1 && w->Mode() == 1 &&
                                         !w->motionRunning() && !w->pauseActive(),
                                     Patience);
        }
        QVERIFY(w->remoteTurn());
        const int seat = w->state().CurG;
        const auto shows = [&](const char *part) {
            const QString status = w->lblInfo()->text();
            const QString board = boardText(w);
            return status.contains(QStringLiteral("Боря")) &&
                   status.contains(QStringLiteral("машина «Боря»")) &&
                   status.contains(QString::fromUtf8(part)) && board == status &&
                   !namesKeys(status);
        };
        QTRY_VERIFY_WITH_TIMEOUT(shows("Ждём удара"), Patience);
        // Borya aims on his machine: the point, ENTER, the direction, ENTER, the force.
        Protocol::AimState aim;
        aim.plan.pointPresses = 3;
        borya.client().sendAim(seat, aim);
        aim.phase = 2;
        aim.plan.directionPresses = -2;
        borya.client().sendAim(seat, aim);
        QTRY_VERIFY2_WITH_TIMEOUT(shows("теперь направление"), qPrintable(w->lblInfo()->text()),
                                  Patience);
        aim.phase = 3;
        borya.client().sendAim(seat, aim);
        QTRY_VERIFY2_WITH_TIMEOUT(shows("задаёт силу удара"), qPrintable(w->lblInfo()->text()),
                                  Patience);
        aim.plan.force = 7;
        borya.client().sendAim(seat, aim);
        QTRY_VERIFY2_WITH_TIMEOUT(shows("задаёт силу удара: 7"), qPrintable(w->lblInfo()->text()),
                                  Patience);
        // He chooses the pot instead.
        aim = {};
        aim.phase = 5;
        aim.plan.pot = true;
        aim.plan.force = 4;
        borya.client().sendAim(seat, aim);
        QTRY_VERIFY2_WITH_TIMEOUT(shows("сила: 4"), qPrintable(w->lblInfo()->text()), Patience);
    }

    // The computer aims a fish of a quick game on this screen: the players read that it
    // does, at every step, and never a key.
    void theComputersTurnIsToldWithoutKeys()
    {
        MatchFixture f;
        f.setUp(4);
        f.seats[0] = SeatPlayer::Medium;
        f.platform.timerDivisor = 5;
        frmMain *w = f.start();
        QVERIFY(w->computerTurn());
        QStringList seen;
        while (w->isVisible() && w->session().turns() == 0 && w->Mode() != 4) {
            const QString text = w->lblInfo()->text();
            if (seen.isEmpty() || seen.last() != text)
                seen << text;
            QTest::qWait(0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible() || (w->session().turns() >= 1 && w->Mode() == 1 &&
                                                     !w->motionRunning() && !w->pauseActive()),
                                 Patience);
        const QString name = f.state().RybaTab(1).RName;
        QVERIFY2(seen.contains(QStringLiteral("Ходит компьютер: %1 целится...").arg(name)),
                 qPrintable(seen.join(u'|')));
        for (const QString &text : std::as_const(seen))
            QVERIFY2(!namesKeys(text), qPrintable(text));
        // The person's turn: today's instructions.
        if (w->isVisible()) {
            QVERIFY(!w->computerTurn());
            QVERIFY(namesKeys(w->lblInfo()->text()));
        }
    }

    // A player's machine drops: both other machines show the room's own countdown, the
    // same figure at each tick, and the awaited seat's machine keeps its name.
    void theCountdownIsTheRoomsOnEveryMachine()
    {
        GameCopy a(folder("a"));
        GameCopy b(folder("b"));
        create(a);
        join(b, QStringLiteral("Боря"), false);
        HeadlessPlayer vasya;
        seatHeadless(vasya, QStringLiteral("Вася"));
        startAll(a, 3);
        QTRY_VERIFY_WITH_TIMEOUT(b.match() && b.match()->isVisible(), Patience);
        int gone = 0;
        for (int seat = 1; seat <= 3; ++seat)
            if (vasya.client().isLocalSeat(seat))
                gone = seat;
        vasya.client().disconnectFromServer();

        QLabel *shownA = a.match()->lblWaiting();
        QLabel *shownB = b.match()->lblWaiting();
        QTRY_VERIFY_WITH_TIMEOUT(shownA->isVisible() && shownB->isVisible(), Patience);
        const QRegularExpression figure(QStringLiteral("Осталось (\\d+) с\\."));
        const auto secondsOf = [&](QLabel *l) {
            return figure.match(l->text()).captured(1).toInt();
        };
        QList<int> ticks;
        for (int k = 0; k < 3; ++k) {
            const QString before = shownA->text();
            QTRY_VERIFY_WITH_TIMEOUT(shownA->text() != before, 3000);
            // The same figure on the other machine, as the room told it.
            QTRY_COMPARE_WITH_TIMEOUT(shownB->text(), shownA->text(), 1000);
            QVERIFY(shownA->text().contains(a.state().RybaTab(gone).RName));
            ticks << secondsOf(shownA);
        }
        QVERIFY2(ticks.at(0) > ticks.at(1) && ticks.at(1) > ticks.at(2) && ticks.at(0) <= 60,
                 qPrintable(shownA->text()));

        // The away machine's seat keeps its name wherever its turn is shown.
        for (int k = 0; k < 3 && a.state().CurG != gone; ++k) {
            frmMain *mover = a.client()->isLocalSeat(a.state().CurG) ? a.match() : b.match();
            QVERIFY(MatchKeys::waitForTurn(mover));
            const int turns = mover->session().turns();
            MatchKeys::strike(mover, 1, 2, 5);
            QTRY_VERIFY_WITH_TIMEOUT(a.match()->session().turns() > turns &&
                                         b.match()->session().turns() > turns,
                                     Patience);
            QVERIFY(MatchKeys::waitForTurn(a.match()) && MatchKeys::waitForTurn(b.match()));
        }
        QCOMPARE(a.state().CurG, gone);
        for (frmMain *w : {a.match(), b.match()}) {
            QVERIFY2(w->lblTeam()->text().contains(QStringLiteral("машина «Вася»")),
                     qPrintable(w->lblTeam()->text()));
            QVERIFY(w->lblInfo()->text().contains(QStringLiteral("машина «Вася»")));
            QVERIFY(!namesKeys(w->lblInfo()->text()));
        }
    }

    // The match ends; one player asks for a rematch from the results while the watcher
    // still reads the match's last words: every machine goes to the room page, the asker
    // ready; the rematch begins once the other player is ready too.
    void aRematchBringsEveryMachineToTheRoom()
    {
        GameCopy a(folder("a"));
        GameCopy b(folder("b"));
        GameCopy c(folder("c"));
        create(a);
        join(b, QStringLiteral("Боря"), false);
        startAll(a, 2);
        join(c, QStringLiteral("Бабушка"), true);
        QTRY_VERIFY_WITH_TIMEOUT(b.match() && b.match()->isVisible() && c.match() &&
                                     c.match()->isVisible() && !c.client()->catchingUp(),
                                 Patience);
        // A player of a machine that joined keeps its seat's ticket while the match runs.
        const QString ticket = folder("b") + u'/' + SeatTicket::FileName;
        QVERIFY(QFile::exists(ticket));
        QVERIFY(!QFile::exists(folder("c") + u'/' + SeatTicket::FileName));

        // At the watcher's "Рыба закончена!", Borya asks for a rematch from his results.
        bool roomUnderTheBox = false;
        std::function<void(const ScriptedBoxes::Shown &)> atTheEnd =
            [&](const ScriptedBoxes::Shown &shown) {
                if (shown.text != QStringLiteral("Рыба закончена!")) {
                    c.platform.whileOpen = atTheEnd;
                    return;
                }
                QTRY_VERIFY_WITH_TIMEOUT(b.game->result()->isVisible(), Patience);
                click(buttonOf(b.game->result(), "cmdGo"));
                QTRY_VERIFY_WITH_TIMEOUT(c.net()->isVisible() && c.net()->inRoom(), Patience);
                roomUnderTheBox = !c.match()->isVisible();
            };
        c.platform.whileOpen = atTheEnd;
        for (int k = 0; k < 30 && a.match()->isVisible() && !a.match()->finished(); ++k) {
            frmMain *mover = a.client()->isLocalSeat(a.state().CurG) ? a.match() : b.match();
            QVERIFY(MatchKeys::waitForTurn(mover));
            if (!mover->isVisible() || mover->finished())
                break;
            const int turns = mover->session().turns();
            MatchKeys::strike(mover, 0, 0, 100);
            QTRY_VERIFY_WITH_TIMEOUT(mover->session().turns() > turns || mover->finished(),
                                     Patience);
        }
        QTRY_VERIFY_WITH_TIMEOUT(roomUnderTheBox, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(ticket), Patience);

        // Every machine on the room page, none on its results; the asker alone is ready.
        for (GameCopy *copy : {&a, &b, &c})
            QTRY_VERIFY_WITH_TIMEOUT(copy->net()->isVisible() && copy->net()->inRoom() &&
                                         !copy->game->result()->isVisible() &&
                                         !copy->match()->isVisible(),
                                     Patience);
        QTRY_VERIFY_WITH_TIMEOUT(b.net()->chkReady->isChecked(), Patience);
        QVERIFY(!a.net()->chkReady->isChecked());
        QVERIFY(!c.net()->chkReady->isEnabled());
        QCOMPARE(c.client()->room().code, code);

        // The other player gets ready: the rematch begins by itself, on every machine.
        QMap<GameCopy *, QPointer<frmMain>> ended;
        for (GameCopy *copy : {&a, &b, &c})
            ended.insert(copy, copy->match());
        click(a.net()->chkReady);
        for (GameCopy *copy : {&a, &b, &c})
            QTRY_VERIFY_WITH_TIMEOUT(copy->match() && copy->match() != ended.value(copy) &&
                                         copy->match()->isVisible() && !copy->net()->isVisible() &&
                                         copy->match()->session().turns() == 0,
                                     Patience);
        QVERIFY(c.match()->watching());
        QVERIFY(QFile::exists(ticket));
    }
};

QTEST_MAIN(TestNetTurns)
#include "tst_netturns.moc"
