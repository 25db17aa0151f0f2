#include "core/match/MatchSession.h"
#include "desktop/play/ComputerHand.h"
#include "MatchFixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Three fish on a walled desk with posts, fish 1's turn; the computer plays fish 1 and
// what its hand plays is kept. Nothing applies the actions, so the turn stays in the
// point phase and the hand plays its whole move.
struct HandFixture
{
    MatchFixture f;
    MatchSession session{f.state(), MatchKind::Quick};
    ComputerHand hand{f.state(), session, f.platform};
    QList<AimAction> played;
    int readyAfter = -1; // how many actions had been played when the move was ready

    explicit HandFixture(SeatPlayer level = SeatPlayer::Medium)
    {
        f.setUp(3, true, true);
        hand.setSeat(1, level, 7, {});
        QObject::connect(&hand, &ComputerHand::acted,
                         [this](AimAction action) { played.append(action); });
        QObject::connect(&hand, &ComputerHand::moveReady,
                         [this] { readyAfter = int(played.size()); });
        session.start();
    }

    // What the same computer thinks on the same match.
    QList<AimAction> plan(SeatPlayer level = SeatPlayer::Medium)
    {
        ComputerPlayer computer(level, 7);
        return computer.think(f.state()).actions();
    }
};

} // namespace

class TestComputerHand : public QObject
{
    Q_OBJECT

private slots:
    void playsTheMoveItThoughtOut_data()
    {
        QTest::addColumn<SeatPlayer>("level");
        QTest::newRow("weak") << SeatPlayer::Weak;
        QTest::newRow("medium") << SeatPlayer::Medium;
        QTest::newRow("strong") << SeatPlayer::Strong;
    }

    void playsTheMoveItThoughtOut()
    {
        QFETCH(SeatPlayer, level);
        HandFixture h(level);
        QVERIFY(h.hand.hasTurn());
        h.hand.think();
        QVERIFY(h.hand.thinking());
        const QList<AimAction> want = h.plan(level);
        QTRY_COMPARE_WITH_TIMEOUT(h.played, want, 20000);
        QCOMPARE(h.played.last(), AimAction::ForceUp);
        QCOMPARE(h.readyAfter, 0);
        QVERIFY(!h.hand.thinking());
        QVERIFY(!h.hand.playing());
    }

    void leavesTheOtherFishAndReplaysAlone()
    {
        HandFixture h;
        h.f.state().CurG = 2;
        QVERIFY(!h.hand.hasTurn());
        h.hand.think();
        QVERIFY(!h.hand.thinking());
        h.f.state().CurG = 1;
        h.hand.setSeat(1, SeatPlayer::Person, 7, {});
        QVERIFY(!h.hand.hasTurn());

        MatchSession replay(h.f.state(), MatchKind::Replay);
        ComputerHand watcher(h.f.state(), replay, h.f.platform);
        watcher.setSeat(1, SeatPlayer::Strong, 7, {});
        QVERIFY(!watcher.hasTurn());
    }

    // An open box holds the hand's clock; the board shown makes it wait. Either way it
    // goes on with the rest of its move afterwards.
    void waitsWhileHeldOrTheBoardIsShown_data()
    {
        QTest::addColumn<bool>("board");
        QTest::newRow("a box open") << false;
        QTest::newRow("the board shown") << true;
    }

    void waitsWhileHeldOrTheBoardIsShown()
    {
        QFETCH(bool, board);
        HandFixture h;
        const QList<AimAction> want = h.plan();
        h.f.platform.timerDivisor = 10; // the hand's pauses a tenth long
        h.hand.think();
        QTRY_VERIFY_WITH_TIMEOUT(h.readyAfter == 0, 20000);
        QTRY_VERIFY(!h.played.isEmpty());
        if (board)
            h.f.state().DeskShown = true;
        else
            h.hand.hold();
        const qsizetype before = h.played.size();
        // Several of its pauses pass without a single action.
        QTest::qWait(150);
        QCOMPARE(h.played.size(), before);
        QVERIFY(h.hand.playing());
        if (board)
            h.f.state().DeskShown = false;
        else
            h.hand.release();
        QTRY_COMPARE_WITH_TIMEOUT(h.played, want, 20000);
    }

    void stopDropsTheRestOfTheMove_data()
    {
        QTest::addColumn<bool>("thinking");
        QTest::newRow("while it thinks") << true;
        QTest::newRow("while it plays") << false;
    }

    void stopDropsTheRestOfTheMove()
    {
        QFETCH(bool, thinking);
        HandFixture h(SeatPlayer::Strong);
        h.f.platform.timerDivisor = 10;
        h.hand.think();
        if (!thinking)
            QTRY_VERIFY_WITH_TIMEOUT(!h.played.isEmpty(), 20000);
        const qsizetype before = h.played.size();
        h.hand.stop();
        QVERIFY(!h.hand.playing());
        // The thinking comes back to a stopped hand and is dropped.
        QTRY_VERIFY_WITH_TIMEOUT(!h.hand.thinking(), 20000);
        QVERIFY(!h.hand.playing());
        QCOMPARE(h.played.size(), before);
        QCOMPARE(h.readyAfter, thinking ? -1 : 0);
        // Stopped, it starts no more thinking.
        h.hand.think();
        QVERIFY(!h.hand.thinking());
    }
};

QTEST_MAIN(TestComputerHand)
#include "tst_computerhand.moc"
