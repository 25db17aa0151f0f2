/*
 * Tests two things. The first is how MatchStart checks a desk against the screen and the delay
 * setting, and how it fills a MatchState from a Setup. The second is how MatchResult orders a
 * rematch and picks out the fish of the match and the winner. Each test builds a MatchState by
 * hand, sets only the fields that matter, and compares what the static calls return or leave
 * behind.
 */
#include "core/match/MatchResult.h"
#include "core/match/MatchStart.h"
#include "core/model/MatchState.h"

#include <QTest>

class TestMatchStart : public QObject
{
    Q_OBJECT

private slots:
    void deskFits_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("fits");
        // The rows show the desk's bounds: a side of 100 fails while 101 by 101 fits, and on a
        // 1280 by 1024 screen 1270 by 924 fits but one more pixel either way fails. With an empty
        // QSize only the lower bound on each side is checked.
        const QSize screen(1280, 1024);
        QTest::newRow("100 wide") << 100 << 400 << screen << false;
        QTest::newRow("100 high") << 400 << 100 << screen << false;
        QTest::newRow("101 by 101") << 101 << 101 << screen << true;
        QTest::newRow("the whole screen") << 1270 << 924 << screen << true;
        QTest::newRow("a pixel too wide") << 1271 << 924 << screen << false;
        QTest::newRow("a pixel too high") << 1270 << 925 << screen << false;
        QTest::newRow("no screen: sides only") << 30000 << 30000 << QSize() << true;
        QTest::newRow("no screen, 100 high") << 600 << 100 << QSize() << false;
    }

    void deskFits()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QSize, screen);
        QFETCH(bool, fits);
        // The ints go in as qint16, and 30000 still fits that range.
        QCOMPARE(MatchStart::deskFits(qint16(x), qint16(y), screen), fits);
    }

    void quickGameNamesAndPlacesItsFish()
    {
        MatchState s;
        s.MaxX = 600;
        s.MaxY = 400;
        s.PipaOn = true;
        s.Gk = 1;
        MatchStart::Setup setup;
        setup.players = 3;
        setup.friction = 80;
        // Eight names for three players: only the first three are used. The blank one is replaced
        // by the player's number and " Вова " is trimmed, so fish 4 keeps the name it had.
        setup.names = {"Аня", "  ", " Вова ", "x", "y", "z", "w", "v"};
        s.RybaTab(4).RName = "untouched";
        QCOMPARE(MatchStart::prepare(s, setup, QSize(1280, 1024)), MatchStart::Problem::None);
        QCOMPARE(s.Num, qint16(3));
        QCOMPARE(s.Ftr, 80.0);
        QCOMPARE(s.RybaTab(1).RName, QStringLiteral("Аня"));
        QCOMPARE(s.RybaTab(2).RName, QStringLiteral("2"));
        QCOMPARE(setup.names[1], QStringLiteral("2")); // the box shows the number
        QCOMPARE(s.RybaTab(3).RName, QStringLiteral("Вова"));
        QCOMPARE(s.RybaTab(4).RName, QStringLiteral("untouched"));
        QCOMPARE(s.RybaTab(3).Col, s.RybaCol1);
        // With PipaOn set, this setup gives four posts.
        QCOMPARE(s.PipaCount, qint16(4));
        QCOMPARE(s.RybaTab(3).Ypos, qint16(370)); // the start places of three fish
    }

    void wrongSettingsStartNoMatch_data()
    {
        QTest::addColumn<int>("maxX");
        QTest::addColumn<int>("gk");
        QTest::addColumn<int>("problem");
        // Gk from 0 to 3 is accepted, as the "delay 3" row shows. A narrow desk is reported as
        // DeskSize before the default Setup is looked at.
        QTest::newRow("desk too narrow") << 100 << 1 << int(MatchStart::Problem::DeskSize);
        QTest::newRow("delay -1") << 600 << -1 << int(MatchStart::Problem::Delay);
        QTest::newRow("delay 4") << 600 << 4 << int(MatchStart::Problem::Delay);
        QTest::newRow("delay 3") << 600 << 3 << int(MatchStart::Problem::None);
    }

    void wrongSettingsStartNoMatch()
    {
        QFETCH(int, maxX);
        QFETCH(int, gk);
        QFETCH(int, problem);
        MatchState s;
        s.MaxX = qint16(maxX);
        s.MaxY = 400;
        s.Gk = qint16(gk);
        MatchStart::Setup setup;
        QCOMPARE(int(MatchStart::prepare(s, setup, QSize(1280, 1024))), problem);
    }

    void teamFishKeepTheirNames()
    {
        MatchState s;
        s.MaxX = 600;
        s.MaxY = 400;
        s.RybaTab(1).RName = "Щука";
        s.RybaTab(1).Col = s.RybaCol2;
        MatchStart::Setup setup;
        // In a team game the names and colours already in the state are left as they were.
        setup.team = true;
        setup.players = 4;
        QCOMPARE(MatchStart::prepare(s, setup, QSize(1280, 1024)), MatchStart::Problem::None);
        QCOMPARE(s.RybaTab(1).RName, QStringLiteral("Щука"));
        QCOMPARE(s.RybaTab(1).Col, s.RybaCol2);
    }

    void rematchOrderReversesThePerishing()
    {
        MatchState s;
        s.Num = 4;
        // The order of perishing is 3, 1, 4, 2, so the rematch's turn order is its reverse, 2, 4,
        // 1, 3. The winner leads and the first to perish strikes last. Each knocked-off count is
        // reset to 0.
        const qint16 perished[] = {3, 1, 4, 2}; // fish 2 won
        for (int i = 1; i <= 4; ++i) {
            s.WhoSgin(i) = perished[i - 1];
            s.RybaTab(i).Sginul = qint16(i);
        }
        MatchResult::orderRematch(s, true);
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(s.KtoHodit(i), perished[4 - i]);
            QCOMPARE(s.RybaTab(i).Sginul, qint16(0));
        }

        s.RybaTab(3).Sginul = 2;
        MatchResult::orderRematch(s, false); // broken off: the natural order, counts kept
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(s.KtoHodit(i), qint16(i));
        QCOMPARE(s.RybaTab(3).Sginul, qint16(2));
    }

    void fishOfTheMatchIsTheFirstBest()
    {
        MatchState s;
        s.Num = 4;
        for (int i = 1; i <= 4; ++i)
            s.RybaTab(i).Sginul = 0;
        // When nobody has knocked anyone off, the result is fish 0. On a tie at 2 between fish 2
        // and fish 4, the lower number, 2, is taken.
        QCOMPARE(MatchResult::fishOfMatch(s).fish, 0);
        s.RybaTab(2).Sginul = 2;
        s.RybaTab(4).Sginul = 2;
        QCOMPARE(MatchResult::fishOfMatch(s).fish, 2);
        QCOMPARE(MatchResult::fishOfMatch(s).knocked, 2);

        s.RybaTab(1).Life = false;
        s.RybaTab(2).Life = false;
        s.RybaTab(3).Life = true;
        // With fish 1 and 2 out and fish 3 alive, winner gives 3.
        QCOMPARE(MatchResult::winner(s), 3);
    }
};

QTEST_MAIN(TestMatchStart)
#include "tst_matchstart.moc"
