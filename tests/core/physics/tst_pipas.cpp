/*
 * Checks the posts and the pot in Physics. PlacePipas turns on posts from PipaMode and PipaSimm,
 * and PipaCollide bounces a fish off an active post and plays a sound. GorApply pushes other fish
 * through pending RybaShift moves, which a later Step applies. RecordingEvents collects the sounds
 * so the tests can count bounces.
 */
#include "core/physics/Physics.h"
#include "Desk.h"
#include "RecordingEvents.h"

#include <QTest>

class TestPipas : public QObject
{
    Q_OBJECT

    MatchState s;
    RecordingEvents events;

    // Lists the positions of active posts 1 to PipaCount in index order, so the comparisons check
    // the order as well as the set.
    QList<QPoint> activePipas() const
    {
        QList<QPoint> out;
        for (int k = 1; k <= s.PipaCount; ++k)
            if (s.PipaTab(k).Act)
                out.append(QPoint(s.PipaTab(k).Xpos, s.PipaTab(k).Ypos));
        return out;
    }

private slots:
    void init()
    {
        // PlacePipas adds to the posts already on, so a fresh MatchState is assigned first. This
        // keeps posts switched on by an earlier test from carrying over.
        s = MatchState();
        resetDesk(s);
        events = RecordingEvents();
    }

    // Of the four post places, mode 0 turns on the left pair, and mode 1 or any other mode the
    // upper pair. With PipaSimm set, all four come on.
    void placement_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("simm");
        QTest::addColumn<QList<QPoint>>("active");
        QTest::newRow("left part") << 0 << false << QList<QPoint>{{70, 70}, {70, 330}};
        QTest::newRow("upper part") << 1 << false << QList<QPoint>{{70, 70}, {530, 70}};
        const QList<QPoint> all{{70, 70}, {530, 70}, {70, 330}, {530, 330}};
        QTest::newRow("left and symmetric") << 0 << true << all;
        QTest::newRow("upper and symmetric") << 1 << true << all;
        QTest::newRow("any other mode is the upper part")
            << 5 << false << QList<QPoint>{{70, 70}, {530, 70}};
    }

    void placement()
    {
        QFETCH(int, mode);
        QFETCH(bool, simm);
        QFETCH(QList<QPoint>, active);
        s.PipaMode = qint16(mode);
        s.PipaSimm = simm;
        Physics::PlacePipas(s);
        QCOMPARE(s.PipaCount, qint16(4));
        QCOMPARE(activePipas(), active);
    }

    void postsStayOnForTheRun()
    {
        s.PipaMode = 0;
        Physics::PlacePipas(s);
        s.PipaMode = 1;
        Physics::PlacePipas(s);
        // The second call adds the upper pair to the left one, giving three distinct posts in
        // index order.
        QCOMPARE(activePipas(), (QList<QPoint>{{70, 70}, {530, 70}, {70, 330}}));
    }

    void bodyContactCountsAtExactly31()
    {
        s.PipaOn = true;
        Physics::PlacePipas(s); // (70, 70) is active
        // Centre 31 below the post, heading down so the head stays clear.
        Ryba &r = place(s, 1, 70, 101, 3.14159);
        // A negative Yvec moves the fish up towards the post at y 70.
        r.Yvec = -1000;
        Physics physics(s, events);
        physics.PipaCollide(1);
        QCOMPARE(events.sounds, QStringList{"2ryby.wav"});
        // The part of the speed towards the post is reversed.
        QCOMPARE(r.Yvec, 1000.0);
        // The touch flag marks the contact as lasting, and that holds off the next bounce.
        QVERIFY(s.PipaTouch(1, 1));

        // Resting against it: no second bounce until a test finds them apart.
        physics.PipaCollide(1);
        QCOMPARE(events.sounds.size(), 1);
        r.Ypos = 102; // 32 apart
        physics.PipaCollide(1);
        QVERIFY(!s.PipaTouch(1, 1));
    }

    void headContactReversesTheWholePointSpeed()
    {
        s.PipaOn = true;
        Physics::PlacePipas(s);
        // Head pointing up at the post: head centre (70, 109), 39 from it... move closer.
        Ryba &r = place(s, 1, 70, 108, 0); // head centre at (70, 94): 24 from the post
        r.Yvec = -500;
        r.Xvec = 100;
        Physics(s, events).PipaCollide(1);
        QCOMPARE(events.sounds.size(), 1);
        // Only the sign of Yvec is checked: the head point's upward speed is turned away from the
        // post.
        QVERIFY(r.Yvec > 0);
    }

    void postsOffChangeNothing()
    {
        Physics::PlacePipas(s);
        s.PipaOn = false;
        Ryba &r = place(s, 1, 70, 90, 0);
        r.Yvec = -1000;
        Physics(s, events).PipaCollide(1);
        // With PipaOn false, a fish right by a placed post keeps its speed and no sound plays.
        QCOMPARE(r.Yvec, -1000.0);
        QVERIFY(events.sounds.isEmpty());
    }

    void centreOnThePostSendsTheFishBack()
    {
        s.PipaOn = true;
        Physics::PlacePipas(s);
        Ryba &r = place(s, 1, 70, 70, 0);
        r.Xvec = 300;
        r.Yvec = -200;
        Physics(s, events).PipaCollide(1);
        // A centre exactly on the post gives no direction to split the speed along, so both
        // components are expected to be negated, and the spin must stay a finite number.
        QCOMPARE(r.Xvec, -300.0);
        QCOMPARE(r.Yvec, 200.0);
        QVERIFY(std::isfinite(r.u));
    }

    void potPushesOthersAwayAtTheNextStep()
    {
        resetDesk(s, 3);
        place(s, 1, 300, 200);
        place(s, 2, 400, 200); // a = 100, b = 100
        place(s, 3, 300, 200); // on top of the player's fish: stays
        s.CurG = 1;
        Physics physics(s, events);
        physics.GorApply(50);
        QVERIFY(events.sounds.value(0).startsWith("pot"));
        // 50 * 1 / 100^2 * 100 * 100 / 5 = 10 pixels to the right.
        QCOMPARE(s.RybaShift(2).Dx, 10.0);
        QCOMPARE(s.RybaShift(2).Dy, 0.0);
        QCOMPARE(s.RybaShift(3).Dx, 0.0);
        QCOMPARE(s.RybaShift(1).Dx, 0.0);
        QVERIFY(!physics.AllStopped());
        // Step adds the pending shift to the position, 400 + 10 = 410, without giving fish 2 any
        // speed.
        physics.Step();
        QCOMPARE(s.RybaTab(2).Xpos, qint16(410));
        QCOMPARE(s.RybaTab(2).Xvec, 0.0);
    }

    void potOfForceZeroOnlySounds()
    {
        resetDesk(s, 2);
        Physics(s, events).GorApply(0);
        // A zero force still plays the pot sound but shifts no fish.
        QCOMPARE(events.sounds.size(), 1);
        QCOMPARE(s.RybaShift(2).Dx, 0.0);
    }
};

QTEST_GUILESS_MAIN(TestPipas)
#include "tst_pipas.moc"
