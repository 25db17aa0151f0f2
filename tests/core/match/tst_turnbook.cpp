/*
 * Checks TurnBook::EndTurn, which books perished fish into the WhoSgin order, picks the next live
 * fish to move from the KtoHodit order and reports how the match stands. Each test starts from
 * resetDesk(s, 4) through init, then sets the fish, the booking slots and the turn position by
 * hand. Where a fish dies during the turn, Perishing::MarkSgin runs first, so EndTurn finds the
 * pending victims in SginList.
 */
#include "core/match/TurnBook.h"
#include "core/model/Perishing.h"
#include "Desk.h"

#include <QTest>

class TestTurnBook : public QObject
{
    Q_OBJECT

    MatchState s;

private slots:
    void init() { resetDesk(s, 4); }

    // The victim is marked before the striker, yet the striker still takes WhoSgin(1). The victim
    // waits in SginList(1) until EndTurn moves it to WhoSgin(2), and CurSgin then points at slot 3
    // for the next booking.
    void strikerIsBookedBeforeItsVictims()
    {
        s.CurG = 2;
        s.CurNG = 2;
        s.RybaTab(3).Life = false;
        Perishing::MarkSgin(s, 3); // a victim first...
        s.RybaTab(2).Life = false;
        Perishing::MarkSgin(s, 2); // ...then the striker's own fish
        QCOMPARE(s.WhoSgin(1), qint16(2));
        QCOMPARE(s.SginList(1), qint16(3));
        QCOMPARE(s.RybaTab(2).Sginul, qint16(1));

        QCOMPARE(TurnBook::EndTurn(s, 0, 0), TurnBook::Outcome::NextTurn);
        QCOMPARE(s.WhoSgin(2), qint16(3));
        QCOMPARE(s.CurSgin, qint16(3));
        QCOMPARE(s.SginCount, qint16(0));
        // 2 and 3 are gone: position 4 moves next.
        QCOMPARE(s.CurNG, qint16(4));
        QCOMPARE(s.CurG, qint16(4));
        QVERIFY(s.NoSgin);
    }

    // With order 3, 1, 4, 2 and position 4 moving, the next position wraps to 1. Its fish 3 is
    // dead, so position 2 and its fish 1 take the turn.
    void turnOrderWrapsAndSkipsPerishedFish()
    {
        s.KtoHodit(1) = 3;
        s.KtoHodit(2) = 1;
        s.KtoHodit(3) = 4;
        s.KtoHodit(4) = 2;
        s.CurNG = 4;
        s.CurG = 2;
        s.RybaTab(3).Life = false;
        s.WhoSgin(1) = 3;
        s.CurSgin = 2;
        QCOMPARE(TurnBook::EndTurn(s, 0, 0), TurnBook::Outcome::NextTurn);
        QCOMPARE(s.CurNG, qint16(2));
        QCOMPARE(s.CurG, qint16(1));
    }

    // Slots 1 to 3 count as taken, so the lone survivor 3 is booked in slot 4 and reported through
    // winner.
    void lastFishWins()
    {
        s.RybaTab(1).Life = false;
        s.RybaTab(2).Life = false;
        s.RybaTab(4).Life = false;
        s.CurSgin = 4;
        int winner = 0;
        QCOMPARE(TurnBook::EndTurn(s, 0, 0, &winner), TurnBook::Outcome::Winner);
        QCOMPARE(winner, 3);
        QCOMPARE(s.WhoSgin(4), qint16(3));
        QCOMPARE(s.CurSgin, qint16(4)); // the winner does not advance it
    }

    void nobodyLeft()
    {
        for (int i = 1; i <= 4; ++i)
            s.RybaTab(i).Life = false;
        QCOMPARE(TurnBook::EndTurn(s, 0, 0), TurnBook::Outcome::Nobody);
        QCOMPARE(s.WinCom, qint16(-1));
    }

    void teamGame_data()
    {
        QTest::addColumn<QList<int>>("alive");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("winCom");
        // Fish 1 and 3 are the first team (Com 0), 2 and 4 the second.
        QTest::newRow("first team left")
            << QList<int>{1, 3} << int(TurnBook::Outcome::TeamWon) << 5;
        QTest::newRow("second team left") << QList<int>{4} << int(TurnBook::Outcome::TeamWon) << 6;
        QTest::newRow("nobody") << QList<int>{} << int(TurnBook::Outcome::Nobody) << -1;
        QTest::newRow("both teams alive")
            << QList<int>{1, 4} << int(TurnBook::Outcome::NextTurn) << 0;
    }

    void teamGame()
    {
        QFETCH(QList<int>, alive);
        QFETCH(int, outcome);
        QFETCH(int, winCom);
        s.TeamGame = true;
        s.WinCom = 0;
        for (int i = 1; i <= 4; ++i) {
            s.RybaTab(i).Com = qint16(i % 2 == 1 ? 0 : 1);
            s.RybaTab(i).Life = alive.contains(i);
        }
        // The last two arguments are what WinCom receives when only the first or only the second
        // team is left. With both teams alive, WinCom keeps the 0 set above.
        QCOMPARE(int(TurnBook::EndTurn(s, 5, 6)), outcome);
        QCOMPARE(s.WinCom, qint16(winCom));
        if (outcome == int(TurnBook::Outcome::TeamWon)) {
            // The surviving fish are booked last, in index order.
            for (int k = 0; k < alive.size(); ++k)
                QCOMPARE(s.WhoSgin(1 + k), qint16(alive.at(k)));
        }
    }

    // Every order entry is 0, so no position holds a live fish, and EndTurn must report NoPlayer
    // instead of searching without end.
    void damagedTurnOrderDoesNotHang()
    {
        for (int i = 1; i <= 4; ++i)
            s.KtoHodit(i) = 0;
        QCOMPARE(TurnBook::EndTurn(s, 0, 0), TurnBook::Outcome::NoPlayer);
    }
};

QTEST_GUILESS_MAIN(TestTurnBook)
#include "tst_turnbook.moc"
