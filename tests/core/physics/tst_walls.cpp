/*
 * Tests how Physics::WallCheck treats a fish at or past the desk's edges, both with and without a
 * border. init resets the desk and the event recorder before every row. Each test then sets the
 * border with wall(), puts a fish down with place() and runs WallCheck once or twice. It checks
 * the fish's life, speed, spin u, RybaShift, WallTouch, the sounds played and the order of booked
 * and announced events. The data tables cover the open edges, a body bounce on each of the four
 * walls, and the exact distance at which a head pointing at a wall makes contact.
 */
#include "core/physics/Physics.h"
#include "Desk.h"
#include "RecordingEvents.h"

#include <QTest>

class TestWalls : public QObject
{
    Q_OBJECT

    MatchState s;
    RecordingEvents events;

    // Turns the border on with the given mode. In these tests mode 0 holds the left and right
    // walls, mode 1 the top and bottom, and mode 2 neither bounces nor kills.
    void wall(int mode, bool simm = false)
    {
        s.BorderOn = true;
        s.BordMode = qint16(mode);
        s.BordSimm = simm;
    }

private slots:
    void init()
    {
        // init runs before every test function and every data row, so no fish, flag or log entry
        // carries over between rows.
        resetDesk(s);
        events = RecordingEvents();
    }

    void openEdges_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("perishes");
        // The rows show that the edge values themselves, x=0 and x=MaxX=600, still count as on the
        // desk; only one step past an edge is fatal.
        QTest::newRow("left edge x=0 stays") << 0 << 200 << false;
        QTest::newRow("right edge x=MaxX stays") << 600 << 200 << false;
        QTest::newRow("x=-1 perishes") << -1 << 200 << true;
        QTest::newRow("y=401 perishes") << 300 << 401 << true;
    }

    void openEdges()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, perishes);
        place(s, 2, x, y, 0);
        Physics(s, events).WallCheck(2);
        // The fish is dead exactly in the rows that expect it to perish.
        QCOMPARE(!s.RybaTab(2).Life, perishes);
        if (perishes) {
            // Another player's fish waits for the end of the turn; the striker is credited.
            QCOMPARE(s.SginList(1), qint16(2));
            QCOMPARE(s.RybaTab(1).Sginul, qint16(1));
            QCOMPARE(events.log, QStringList({"booked 2", "announce 2"}));
        }
    }

    void leftWallSavesAFishPastTheEdgeAndPushesItOut()
    {
        wall(0);
        Ryba &r = place(s, 1, -5, 200, 1.570795); // heading right: the body meets the wall
        // A negative Xvec means the fish is moving into the left wall, which the bounce must
        // reverse.
        r.Xvec = -5;
        Physics physics(s, events);
        physics.WallCheck(1);
        QVERIFY(r.Life);
        QCOMPARE(events.sounds, QStringList{"stenka.wav"});
        QCOMPARE(r.Xvec, 4.0);             // 0.8 of |-5|
        QCOMPARE(s.RybaShift(1).Dx, 26.0); // edge -25, shift 26
        QVERIFY(s.WallTouch(1));

        // Still against the wall: no second bounce or sound, the push-out stays.
        physics.WallCheck(1);
        QCOMPARE(events.sounds.size(), 1);
        QCOMPARE(r.Xvec, 4.0);
    }

    void wallDoesNotActNearItsEnds()
    {
        wall(0);
        // At y=2 the fish is past the left edge but beside the wall's end, so it dies as it would
        // on an open edge.
        place(s, 1, -1, 2, 0);
        Physics(s, events).WallCheck(1);
        QVERIFY(!s.RybaTab(1).Life);
        // With the wall in play the announcement comes before the booking.
        QCOMPARE(events.log, QStringList({"announce 1", "booked 1"}));
    }

    void noAnnouncementInAReplay()
    {
        place(s, 2, -1, 200, 0);
        Physics physics(s, events);
        // In review mode WallCheck still books the loss but does not announce it.
        physics.setReview(true);
        physics.WallCheck(2);
        QCOMPARE(events.log, QStringList{"booked 2"});
    }

    void unknownWallModeNeitherBouncesNorKills()
    {
        wall(2);
        place(s, 1, -50, -50, 0);
        // WallTouch is set beforehand to show that WallCheck clears it even when the mode does
        // nothing.
        s.WallTouch(1) = true;
        Physics(s, events).WallCheck(1);
        QVERIFY(s.RybaTab(1).Life);
        QVERIFY(!s.WallTouch(1));
    }

    void bodyBounce_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<double>("phi");
        QTest::addColumn<double>("xvec");
        QTest::addColumn<double>("yvec");
        QTest::addColumn<double>("newXvec");
        QTest::addColumn<double>("newYvec");
        QTest::addColumn<double>("newU");

        // Against the left wall u grows by sgn(Yvec)*|Xvec|/20.
        QTest::newRow("left") << 0 << 21 << 200 << 1.570795 << -1000.0 << 200.0 << 800.0 << 200.0
                              << 50.0;
        // With Yvec 0 the sign is 0, so u stays 0 even though Xvec still turns from -1000 to 800.
        QTest::newRow("left, no slide, no spin")
            << 0 << 21 << 200 << 1.570795 << -1000.0 << 0.0 << 800.0 << 0.0 << 0.0;
        // Against the right wall it falls by that much.
        QTest::newRow("right") << 0 << 579 << 200 << -1.570795 << 1000.0 << 200.0 << -800.0 << 200.0
                               << -50.0;
        // Top wall: u falls by sgn(Xvec)*|Yvec|/20.
        QTest::newRow("top") << 1 << 300 << 21 << 3.14159 << 200.0 << -1000.0 << 200.0 << 800.0
                             << -50.0;
        // Bottom wall: Yvec 1000 becomes -0.8*1000 = -800, and u rises by sgn(200)*1000/20 = 50,
        // the opposite sign to the top row.
        QTest::newRow("bottom") << 1 << 300 << 379 << 0.0 << 200.0 << 1000.0 << 200.0 << -800.0
                                << 50.0;
    }

    void bodyBounce()
    {
        QFETCH(int, mode);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(double, phi);
        QFETCH(double, xvec);
        QFETCH(double, yvec);
        QFETCH(double, newXvec);
        QFETCH(double, newYvec);
        QFETCH(double, newU);

        // Every row runs with BordSimm on.
        wall(mode, true);
        Ryba &r = place(s, 1, x, y, phi);
        r.Xvec = xvec;
        r.Yvec = yvec;
        Physics(s, events).WallCheck(1);
        QCOMPARE(r.Xvec, newXvec);
        QCOMPARE(r.Yvec, newYvec);
        // Adding 0.0 turns a negative zero into a positive zero before the comparison.
        QCOMPARE(r.u + 0.0, newU);
        QCOMPARE(events.sounds, QStringList{"stenka.wav"});
    }

    void headPointingAtTheWallTouchesFirst_data()
    {
        QTest::addColumn<double>("phi");
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("contact");
        // Left wall, head pointing left: the head touches once Xpos < 30.
        QTest::newRow("left, x=30") << -1.570795 << 30 << false;
        // One pixel decides contact: at x=29 the head is past the 30 limit, at x=30 it is not.
        QTest::newRow("left, x=29") << -1.570795 << 29 << true;
        // Right wall, head pointing right: once Xpos > MaxX - 26.
        QTest::newRow("right, x=574") << 1.570795 << 574 << false;
        // The right-hand limit is MaxX - 26 = 574, so x=575 touches and x=574 does not.
        QTest::newRow("right, x=575") << 1.570795 << 575 << true;
    }

    void headPointingAtTheWallTouchesFirst()
    {
        QFETCH(double, phi);
        QFETCH(int, x);
        QFETCH(bool, contact);
        wall(0, true);
        Ryba &r = place(s, 1, x, 200, phi);
        // The speed points toward the wall that the head faces, so any contact comes from the
        // head.
        r.Xvec = phi < 0 ? -500 : 500;
        Physics(s, events).WallCheck(1);
        QCOMPARE(s.WallTouch(1), contact);
        QCOMPARE(events.sounds.size(), contact ? 1 : 0);
        if (contact) {
            // The head's strike turns the fish back: speed now away from the wall.
            QVERIFY(phi < 0 ? r.Xvec > 0 : r.Xvec < 0);
        }
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestWalls)
#include "tst_walls.moc"
