/*
 * Checks MatchState. InitDefaults clears one match's play state but keeps settings and names,
 * StartPlaces puts each fish at its start place and heading, LiveCount counts the live fish within
 * Num, and Dist gives a vector's length.
 */
#include "core/model/MatchState.h"

#include <QTest>

class TestMatchState : public QObject
{
    Q_OBJECT

private slots:
    void initDefaultsResetsTheMatchButKeepsSettingsAndNames()
    {
        MatchState s;
        s.MaxX = 600;
        s.MaxY = 400;
        s.Num = 8;
        s.BorderOn = true;
        s.Gk = 3;
        s.Ftr = 80;
        s.CurSgin = 5;
        s.RybaTouch(1, 2) = s.RybaTouch(2, 1) = true;
        s.WallTouch(3) = true;
        s.PipaTouch(4, 2) = true;
        s.RybaTab(1).Xpos = 333;
        s.RybaTab(1).Life = false;
        s.RybaTab(1).RName = QStringLiteral("Вася");
        s.RybaTab(1).Sginul = 2;
        s.KtoHodit(1) = 7;

        // Num falls back to 2, Ftr to 50 and CurSgin to 1. Every touch table is cleared, and fish
        // 1 is revived at x 30, its start column.
        s.InitDefaults();

        QCOMPARE(s.Num, qint16(2));
        QCOMPARE(s.Ftr, 50.0);
        QCOMPARE(s.CurSgin, qint16(1));
        QVERIFY(s.NoSgin);
        QVERIFY(!s.RybaTouch(1, 2) && !s.RybaTouch(2, 1));
        QVERIFY(!s.WallTouch(3));
        QVERIFY(!s.PipaTouch(4, 2));
        QCOMPARE(s.RybaTab(1).Xpos, qint16(30));
        QVERIFY(s.RybaTab(1).Life);
        // Settings, names, counters and the turn order are left alone.
        QVERIFY(s.BorderOn);
        QCOMPARE(s.Gk, qint16(3));
        QCOMPARE(s.RybaTab(1).RName, QStringLiteral("Вася"));
        QCOMPARE(s.RybaTab(1).Sginul, qint16(2));
        QCOMPARE(s.KtoHodit(1), qint16(7));
    }

    // The rows put x at 30 from the left edge and at 570 from the 600-wide right edge, and y at 30
    // and 370 from the 400-high top and bottom. Fish 5 to 8 take the middle height. With 7 fish, 5
    // and 7 split the left side into thirds (400/3 = 133.3 gives 133, 800/3 = 266.7 gives 267),
    // while the lone 6 keeps 200 on the right.
    void startPlaces_data()
    {
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("maxY");
        QTest::addColumn<int>("fish");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<double>("phi");

        QTest::newRow("fish 1 top left") << 2 << 400 << 1 << 30 << 30 << 2.3561925;
        QTest::newRow("fish 2 bottom right") << 2 << 400 << 2 << 570 << 370 << -0.7853975;
        QTest::newRow("fish 4 top right") << 4 << 400 << 4 << 570 << 30 << -2.3561925;
        QTest::newRow("lone fish 5 in the middle") << 6 << 400 << 5 << 30 << 200 << 1.570795;
        QTest::newRow("fish 5 upper third of 7") << 7 << 400 << 5 << 30 << 133 << 1.570795;
        QTest::newRow("fish 7 lower third of 7") << 7 << 400 << 7 << 30 << 267 << 1.570795;
        QTest::newRow("fish 6 stays in the middle with 7")
            << 7 << 400 << 6 << 570 << 200 << -1.570795;
        QTest::newRow("fish 6 lower third of 8") << 8 << 400 << 6 << 570 << 267 << -1.570795;
        QTest::newRow("fish 8 upper third of 8") << 8 << 400 << 8 << 570 << 133 << -1.570795;
        // MaxY 401 puts the middle at 200.5, which rounds to the even 200.
        QTest::newRow("200.5 rounds to even") << 6 << 401 << 5 << 30 << 200 << 1.570795;
    }

    void startPlaces()
    {
        QFETCH(int, num);
        QFETCH(int, maxY);
        QFETCH(int, fish);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(double, phi);

        MatchState s;
        s.MaxX = 600;
        s.MaxY = qint16(maxY);
        s.Num = qint16(num);
        // Motion, death and a score are set beforehand. This shows that StartPlaces clears speed
        // and spin and revives the fish, while Sginul survives.
        s.RybaTab(fish).Xvec = 500;
        s.RybaTab(fish).u = 9;
        s.RybaTab(fish).Life = false;
        s.RybaTab(fish).Sginul = 3;
        s.StartPlaces();

        const Ryba &r = s.RybaTab(fish);
        QCOMPARE(r.Xpos, qint16(x));
        QCOMPARE(r.Ypos, qint16(y));
        QCOMPARE(r.Phi, phi);
        QCOMPARE(r.Xvec, 0.0);
        QCOMPARE(r.u, 0.0);
        QVERIFY(r.Life);
        QCOMPARE(r.Sginul, qint16(3));
    }

    void liveCountSeesOnlyTheFishInTheMatch()
    {
        MatchState s;
        s.Num = 3;
        s.RybaTab(2).Life = false;
        s.RybaTab(5).Life = true;
        // Fish 2 is dead, so two of fish 1 to 3 are alive. Fish 5 is alive but lies beyond Num and
        // is not counted.
        QCOMPARE(s.LiveCount(), 2);
    }

    void dist()
    {
        QCOMPARE(Dist(0, 0), 0.0);
        // Dist(-3, 4) is the length of that vector: sqrt(9 + 16) = 5.
        QCOMPARE(Dist(-3, 4), 5.0);
    }
};

QTEST_GUILESS_MAIN(TestMatchState)
#include "tst_matchstate.moc"
