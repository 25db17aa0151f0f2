#include "core/physics/Physics.h"
#include "Desk.h"
#include "RecordingEvents.h"

#include <QTest>

class TestMotion : public QObject
{
    Q_OBJECT

    MatchState s;
    RecordingEvents events;

private slots:
    void init()
    {
        resetDesk(s);
        events = RecordingEvents();
    }

    void frictionAndMove_data()
    {
        QTest::addColumn<double>("xvec");
        QTest::addColumn<double>("yvec");
        QTest::addColumn<double>("ftr");
        QTest::addColumn<double>("newXvec");
        QTest::addColumn<double>("newYvec");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");

        // Both components below the friction: dead stop, no move.
        QTest::newRow("stops dead") << 40.0 << -45.0 << 50.0 << 0.0 << 0.0 << 0 << 0;
        // Slowed to 30: 30 * 0.00666666 is under half a pixel.
        QTest::newRow("slow fish does not move") << 60.0 << 0.0 << 30.0 << 30.0 << 0.0 << 0 << 0;
        // Keeps its direction and loses Ftr of its length: (3000, 4000) -> (2970, 3960).
        QTest::newRow("keeps direction")
            << 3000.0 << 4000.0 << 50.0 << 2970.0 << 3960.0 << 20 << 26;
        QTest::newRow("negative components") << -1500.0 << 0.0 << 80.0 << -1420.0 << 0.0 << -9 << 0;
    }

    void frictionAndMove()
    {
        QFETCH(double, xvec);
        QFETCH(double, yvec);
        QFETCH(double, ftr);
        QFETCH(double, newXvec);
        QFETCH(double, newYvec);
        QFETCH(int, dx);
        QFETCH(int, dy);

        s.Ftr = ftr;
        Ryba &r = place(s, 1, 300, 200);
        r.Xvec = xvec;
        r.Yvec = yvec;
        Physics(s, events).MoveFish(1);
        QCOMPARE(r.Xvec, newXvec);
        QCOMPARE(r.Yvec, newYvec);
        QCOMPARE(r.Xpos, qint16(300 + dx));
        QCOMPARE(r.Ypos, qint16(200 + dy));
    }

    void speedOf75MovesOnlyFromOddCoordinates()
    {
        // 75 + 50 friction leaves 75 units: 75 * 0.00666666 is just under half a pixel,
        // so even with the constant as written the fish stays put from either parity.
        s.Ftr = 50;
        for (int x : {300, 301}) {
            Ryba &r = place(s, 1, x, 200);
            r.Xvec = 125;
            Physics(s, events).MoveFish(1);
            QCOMPARE(r.Xpos, qint16(x));
        }
    }

    void spinFriction_data()
    {
        QTest::addColumn<double>("u");
        QTest::addColumn<double>("newU");
        QTest::newRow("small spin stops at once") << 10.0 << 0.0;
        QTest::newRow("exactly a quarter of friction stops") << 12.5 << 0.0;
        QTest::newRow("large spin slows") << 100.0 << 87.5;
        QTest::newRow("negative spin slows") << -100.0 << -87.5;
    }

    void spinFriction()
    {
        QFETCH(double, u);
        QFETCH(double, newU);
        Ryba &r = place(s, 1, 300, 200, 0);
        r.u = u;
        Physics(s, events).MoveFish(1);
        QCOMPARE(r.u, newU);
        QCOMPARE(r.Phi, newU / 80);
    }

    void headingWrapsOnceEachSide()
    {
        Ryba &r = place(s, 1, 300, 200, 3.2);
        Physics(s, events).MoveFish(1);
        QCOMPARE(r.Phi, 3.2 - 6.28318);

        // A turn of more than a circle in one step is wrapped once only.
        r.Phi = 0;
        r.u = 80 * 7.0 + 12.5;
        Physics(s, events).MoveFish(1);
        QCOMPARE(r.Phi, 7.0 - 6.28318);
    }

    void pendingShiftIsAddedOnceAndKeepsTheLoopGoing()
    {
        Ryba &r = place(s, 2, 300, 200);
        s.RybaShift(2) = {10.5, -3.5}; // halves to even: 310, 196
        Physics physics(s, events);
        QVERIFY(!physics.AllStopped());
        physics.MoveFish(2);
        QCOMPARE(r.Xpos, qint16(310));
        QCOMPARE(r.Ypos, qint16(196));
        QCOMPARE(s.RybaShift(2).Dx, 0.0);
        QVERIFY(physics.AllStopped());
    }

    void perishedFishHasItsMotionClearedEveryStep()
    {
        Ryba &dead = place(s, 2, 300, 200);
        dead.Life = false;
        dead.Xvec = 900;
        dead.u = 40;
        s.RybaShift(2) = {5, 5};
        Physics physics(s, events);
        QVERIFY(!physics.Step()); // nothing moves: the loop ends at once
        QCOMPARE(dead.Xvec, 0.0);
        QCOMPARE(dead.u, 0.0);
        QCOMPARE(dead.Xpos, qint16(300));
        QCOMPARE(s.RybaShift(2).Dx, 0.0);
    }

    void loopEndsWhenTheLastFishPerishes()
    {
        s.RybaTab(2).Life = false;
        Ryba &r = place(s, 1, 598, 200);
        r.Xvec = 3000;
        Physics physics(s, events);
        // The move takes the centre past the open right edge; the sweep books the fish.
        QVERIFY(!physics.Step());
        QVERIFY(!r.Life);
        QCOMPARE(s.WhoSgin(1), qint16(1));
        QCOMPARE(events.log, QStringList({"booked 1", "announce 1"}));
    }

    void stepRunsUntilEveryFishRests()
    {
        Ryba &r = place(s, 1, 300, 200);
        r.Xvec = 1000;
        Physics physics(s, events);
        int steps = 1;
        while (physics.Step())
            ++steps;
        // 1000 loses 50 per step: 19 moving steps, then the fish rests.
        QCOMPARE(steps, 20);
        QVERIFY(physics.AllStopped());
        QVERIFY(r.Xpos > 360 && r.Xpos < 370);
    }
};

QTEST_GUILESS_MAIN(TestMotion)
#include "tst_motion.moc"
