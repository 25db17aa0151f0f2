// The hall of fame as the player reaches it from the main menu: its numbers, the
// head-to-head, a replay watched from it and back, and a damaged file set aside.

#include "desktop/extras/frmHall.h"
#include "desktop/setup/frmMainMenu.h"
#include "MatchFixture.h"
#include "records/RecordsDb.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Clicks 8 pixels from the left at mid-height, after checking that the widget exists, is visible
// and is enabled.
void click(QWidget *w)
{
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
}

// knocked is 1 for a winner and 0 otherwise; computer defaults to 0 for a person, and the third
// match's seat with 2 shows in the computers table.
SeatRecord seat(int fish, const QString &name, bool won, int computer = 0)
{
    SeatRecord s;
    s.fish = fish;
    s.name = name;
    s.won = won;
    s.knocked = won ? 1 : 0;
    s.computer = computer;
    return s;
}

// The winner is the name of the last seat marked won, and stays empty when none won. Every record
// gets the same played time and kind.
MatchRecord match(QList<SeatRecord> seats, const QString &replay = {})
{
    MatchRecord m;
    m.played = QDateTime(QDate(2026, 12, 1), QTime(20, 0));
    m.kind = QStringLiteral("quick");
    for (const SeatRecord &s : seats)
        if (s.won)
            m.winner = s.name;
    m.seats = std::move(seats);
    m.replayPath = replay;
    return m;
}

// The checks run inside a lambda because QVERIFY returns from the function it is in, and this one
// must return a pointer; after a failure the hall is still returned.
frmHall *openHall(MatchFixture &f)
{
    f.game.run();
    frmMainMenu *menu = f.game.mainMenu();
    click(menu->findChild<QPushButton *>(QStringLiteral("cmdHall")));
    frmHall *hall = f.game.hall();
    if (hall) {
        [&] {
            QVERIFY(hall->isVisible());
            QVERIFY(!menu->isVisible());
        }();
    }
    return hall;
}

} // namespace

class TestHall : public QObject
{
    Q_OBJECT

private slots:
    void hallShowsTheTableAndPlaysAReplayFromIt()
    {
        MatchFixture f;
        // The record of a two-fish match, kept as the game keeps it after a match.
        QVERIFY(QFile::copy(QStringLiteral(PVX_TEST_DATA "/sim/two-players-top-walls.sav"),
                            QStringLiteral("kept.sav")));
        const QString kept = QFileInfo(QStringLiteral("kept.sav")).absoluteFilePath();
        {
            // The database lives in a block so it is destroyed before the hall opens the same
            // file.
            RecordsDb db;
            QCOMPARE(db.open(QStringLiteral("records.sqlite")), RecordsDb::Opened::Fresh);
            const QString a = QStringLiteral("Аня"), b = QStringLiteral("Боря");
            // The first person plays all three matches and wins two, so the hall shows 3 played, 2
            // won and a rate beginning 67, which is 2 of 3 rounded.
            QList<MatchRecord> matches{match({seat(1, a, true), seat(2, b, false)}),
                                       match({seat(1, a, false), seat(2, b, true),
                                              seat(3, QStringLiteral("Робот"), false, 2)}),
                                       match({seat(1, a, true), seat(2, b, false)}, kept)};
            QVERIFY(db.store(matches));
        }

        frmHall *hall = openHall(f);
        QVERIFY(hall);
        QCOMPARE(hall->people->rowCount(), 2);
        const auto row = [](QTableWidget *t, int r) {
            QStringList cells;
            for (int c = 0; c < t->columnCount(); ++c)
                cells << t->item(r, c)->text();
            return cells;
        };
        QCOMPARE(row(hall->people, 0).mid(0, 3),
                 (QStringList{QStringLiteral("Аня"), QStringLiteral("3"), QStringLiteral("2")}));
        QVERIFY(row(hall->people, 0)[3].startsWith(QStringLiteral("67")));
        QCOMPARE(row(hall->people, 0)[5], QStringLiteral("1"));
        QCOMPARE(hall->computers->rowCount(), 1);
        QCOMPARE(hall->computers->item(0, 0)->text(), QStringLiteral("Робот (средний)"));
        QCOMPARE(hall->lblHeadToHead->text(), QStringLiteral("Матчей вместе: 3\nПобед: 2 : 1"));
        // Index 2 of the second list pairs the first person with an entry that shared one match
        // with them, in which neither won.
        hall->nameB->setCurrentIndex(2);
        QCOMPARE(hall->lblHeadToHead->text(), QStringLiteral("Матчей вместе: 1\nПобед: 0 : 0"));

        // Newest first; only the last match kept its record.
        QCOMPARE(hall->recent->rowCount(), 3);
        // Only the match stored with kept has a replay path; row 0 gets the watch button and row 1
        // gets none.
        QVERIFY(!hall->recent->cellWidget(1, 4));
        auto *watch = qobject_cast<QPushButton *>(hall->recent->cellWidget(0, 4));
        QVERIFY(watch);
        QCOMPARE(watch->text(), QStringLiteral("Смотреть повтор"));
        click(watch);
        frmMain *replay = f.game.match();
        QVERIFY(replay);
        QVERIFY(replay->session().review());
        QVERIFY(!hall->isVisible());
        // The record plays to its end and the hall comes back; watching stores nothing.
        QTRY_VERIFY_WITH_TIMEOUT(hall->isVisible(), 10000);
        QCOMPARE(f.state().WhoSgin(1), qint16(1));
        QCOMPARE(f.state().WhoSgin(2), qint16(2));
        QCOMPARE(hall->recent->rowCount(), 3);

        click(hall->findChild<QPushButton *>(QStringLiteral("cmdBack")));
        QVERIFY(f.game.mainMenu()->isVisible());
    }

    void damagedFileIsSetAsideAndThePlayerTold_data()
    {
        QTest::addColumn<int>("earlier"); // damaged files set aside before
        QTest::addColumn<QString>("aside");
        QTest::newRow("the first damage") << 0 << "records.sqlite.damaged";
        QTest::newRow("after two earlier ones") << 2 << "records.sqlite.damaged-3";
    }

    void damagedFileIsSetAsideAndThePlayerTold()
    {
        QFETCH(int, earlier);
        QFETCH(QString, aside);
        MatchFixture f;
        // Earlier set-aside files get sizes of 100 and 200 bytes, so the checks below can tell
        // they were left as they were.
        for (int n = 1; n <= earlier; ++n) {
            QFile old(RecordsDb::damagedPath(QStringLiteral("records.sqlite"), n));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(100 * n, 'o'));
        }
        {
            QFile file(QStringLiteral("records.sqlite"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 8192 bytes of x are not a database, so opening the file counts as damage; the size
            // later shows this is the file that was moved aside.
            file.write(QByteArray(8192, 'x'));
        }
        frmHall *hall = openHall(f);
        QVERIFY(hall);
        // Told once, with a warning, where the file went; the game goes on into the hall.
        const QStringList told = f.platform.texts().filter(aside + QLatin1Char(','));
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().contains(QStringLiteral("повреждён")));
        QCOMPARE(f.platform.shown.last().icon, UserDialogs::Icon::Exclamation);
        QCOMPARE(QFileInfo(aside).size(), 8192);
        for (int n = 1; n <= earlier; ++n)
            QCOMPARE(QFileInfo(RecordsDb::damagedPath(QStringLiteral("records.sqlite"), n)).size(),
                     100 * n);
        // The hall opens on an empty record set, with no people, no matches and the prompt to
        // choose two players.
        QCOMPARE(hall->people->rowCount(), 0);
        QCOMPARE(hall->recent->rowCount(), 0);
        QCOMPARE(hall->lblHeadToHead->text(), QStringLiteral("Выберите двух игроков."));
    }
};

QTEST_MAIN(TestHall)
#include "tst_hall.moc"
