#include "core/physics/Physics.h"
#include "Desk.h"
#include "RecordingEvents.h"

#include <QTest>

class TestStrikes : public QObject
{
    Q_OBJECT

    MatchState s;
    RecordingEvents events;

private slots:
    void init()
    {
        resetDesk(s, 3);
        events = RecordingEvents();
        // Park fish 3 far away unless a test places it.
        place(s, 3, 550, 50);
    }

    void strikeAt_data()
    {
        QTest::addColumn<double>("vx");
        QTest::addColumn<double>("vy");
        QTest::addColumn<int>("px");
        QTest::addColumn<int>("py");
        QTest::addColumn<double>("u0");
        QTest::addColumn<double>("xvec");
        QTest::addColumn<double>("yvec");
        QTest::addColumn<double>("u");

        // Fish at rest at (100, 100).
        QTest::newRow("through the centre moves only")
            << 1000.0 << 0.0 << 80 << 100 << 0.0 << 1000.0 << 0.0 << 0.0;
        QTest::newRow("square to the radius turns only")
            << 0.0 << -1000.0 << 120 << 100 << 0.0 << 0.0 << 0.0 << -50.0;
        QTest::newRow("zero vector changes nothing, not even u")
            << 0.0 << 0.0 << 120 << 100 << 7.0 << 0.0 << 0.0 << 7.0;
        // No line to split along at the centre: all of it moves the fish.
        QTest::newRow("at the centre moves without turning")
            << 300.0 << -400.0 << 100 << 100 << 2.0 << 300.0 << -400.0 << 2.0;
        // A turning fish: the point's own motion is taken off the impulse.
        // w = (0 - 2*(120-100), 0 - 2*(100-100)) = (-40, 0), radial along x.
        QTest::newRow("spinning fish meets a still push")
            << 0.0 << 1e-9 << 120 << 100 << 2.0 << -40.0 << 0.0 << 2.0 + 1e-9 / 20;
    }

    void strikeAt()
    {
        QFETCH(double, vx);
        QFETCH(double, vy);
        QFETCH(int, px);
        QFETCH(int, py);
        QFETCH(double, u0);
        QFETCH(double, xvec);
        QFETCH(double, yvec);
        QFETCH(double, u);

        Ryba &r = place(s, 1, 100, 100);
        r.u = u0;
        Physics(s, events).StrikeAt(1, vx, vy, qint16(px), qint16(py));
        QCOMPARE(r.Xvec, xvec);
        QCOMPARE(r.Yvec + 0.0, yvec); // -0 and 0 alike
        QCOMPARE(r.u, u);
    }

    void wallStrikeReplacesTheMotionAndKeepsEightTenths()
    {
        Ryba &r = place(s, 1, 100, 100);
        r.Xvec = 500;
        r.Yvec = 300;
        r.u = 9;
        Physics(s, events).WallStrikeAt(1, -1000, 0, 80, 100);
        QCOMPARE(r.Xvec, -800.0);
        QCOMPARE(r.Yvec + 0.0, 0.0);
        QCOMPARE(r.u, 0.0);
    }

    void headsExactly28ApartDoNotTouch()
    {
        // Heads pointing at each other along x: fish 1 head at (114, 200), fish 2 at
        // (142, 200) - exactly 28 apart; bodies 56 apart.
        place(s, 1, 100, 200, 1.570795);
        place(s, 2, 156, 200, -1.570795);
        Physics physics(s, events);
        physics.CollideAll();
        QVERIFY(events.sounds.isEmpty());
        QVERIFY(!s.RybaTouch(1, 2));

        // One pixel closer: 27 apart.
        place(s, 2, 155, 200, -1.570795);
        physics.CollideAll();
        QCOMPARE(events.sounds, QStringList{"2ryby.wav"});
        QVERIFY(s.RybaTouch(1, 2) && s.RybaTouch(2, 1));
    }

    void lastingContactExchangesImpulsesOnce()
    {
        Ryba &a = place(s, 1, 100, 200, 0);
        Ryba &b = place(s, 2, 135, 200, 0);
        a.Xvec = 1000;
        Physics physics(s, events);
        physics.CollideAll();
        QCOMPARE(events.sounds.size(), 1);
        const double bAfterFirst = b.Xvec;
        QVERIFY(bAfterFirst > 0);

        physics.CollideAll(); // still in contact: nothing more
        QCOMPARE(events.sounds.size(), 1);
        QCOMPARE(b.Xvec, bAfterFirst);

        // Apart for one sweep, then together again: a new contact.
        b.Xpos = 300;
        physics.CollideAll();
        QVERIFY(!s.RybaTouch(1, 2));
        b.Xpos = 135;
        physics.CollideAll();
        QCOMPARE(events.sounds.size(), 2);
    }

    void bodyContactExchangesVelocities()
    {
        // Bodies 35 apart on the line of centres, headings away from each other.
        Ryba &a = place(s, 1, 100, 200, -1.570795);
        Ryba &b = place(s, 2, 135, 200, 1.570795);
        a.Xvec = 1000;
        Physics(s, events).RybaCollide(1);
        // Pa = (120, 200), Pb = (115, 200): each gets the other's point velocity.
        QCOMPARE(a.Xvec, 0.0);
        QCOMPARE(b.Xvec, 1000.0);
        QVERIFY(a.AVrez && b.AVrez);
    }

    void fishOnTheSameCentreSwapTheirMotion()
    {
        Ryba &a = place(s, 1, 200, 200, 0);
        Ryba &b = place(s, 2, 200, 200, 3.0);
        a.Xvec = 700;
        b.Yvec = -300;
        Physics(s, events).RybaHit(1, 2, true, true);
        QCOMPARE(a.Xvec, 0.0);
        QCOMPARE(a.Yvec, -300.0);
        QCOMPARE(b.Xvec, 700.0);
        QCOMPARE(b.Yvec, 0.0);
        QVERIFY(std::isfinite(a.u) && std::isfinite(b.u));
    }

    void fishMetInASweepIsNotTestedAgain()
    {
        // Fish 1 touches 2 and 3; 2 and 3 touch each other too.
        place(s, 1, 200, 200, 3.14159);
        place(s, 2, 235, 200, 0);
        place(s, 3, 218, 230, 3.14159);
        s.RybaTab(1).Xvec = 100;
        Physics physics(s, events);
        physics.CollideAll();
        QVERIFY(s.RybaTouch(1, 2));
        QVERIFY(s.RybaTouch(1, 3));
        // RybaCollide(2) and (3) did nothing: the pair 2-3 keeps its old value.
        QVERIFY(!s.RybaTouch(2, 3));
        QCOMPARE(events.sounds.size(), 2);
        // Every AVrez is cleared at the end of the sweep.
        QVERIFY(!s.RybaTab(1).AVrez && !s.RybaTab(2).AVrez && !s.RybaTab(3).AVrez);
    }
};

QTEST_GUILESS_MAIN(TestStrikes)
#include "tst_strikes.moc"
