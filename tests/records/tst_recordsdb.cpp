// The hall of fame's database: a match stored and read back, the hall's numbers, the
// migrations, a damaged file set aside, two copies of the game writing at once.

#include "core/match/MatchFigures.h"
#include "core/model/MatchState.h"
#include "records/PendingMatches.h"
#include "records/RecordsDb.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

namespace {

// Builds one seat whose figures are derived from the fish number so that every seat differs. For
// example, fish 2 gets 5 strikes, a longest slide of 200 and a hardest strike of 42. A loser gets
// one fall and a winner none. The team, hints and pathShown fields are left at their defaults.
SeatRecord seat(int fish, const QString &name, bool won, int knocked = 0, int computer = 0)
{
    SeatRecord s;
    s.fish = fish;
    s.name = name;
    s.won = won;
    s.knocked = knocked;
    s.computer = computer;
    s.strikes = 3 + fish;
    s.falls = won ? 0 : 1;
    s.longestSlide = 100 * fish;
    s.hardestStrike = 40 + fish;
    return s;
}

// Gives each match a time of 20:minute on one fixed day, so the minute alone orders the matches;
// minute must stay within 0..59 for the QTime to be valid. The winner becomes the name of the last
// seat marked won. The fish of every losing seat are appended to perished in seat order.
MatchRecord match(QList<SeatRecord> seats, int minute)
{
    MatchRecord m;
    m.played = QDateTime(QDate(2026, 12, 1), QTime(20, minute));
    m.kind = QStringLiteral("quick");
    m.settings = QStringLiteral("MaxX=600;MaxY=400;Ftr=50");
    // This loop has to run before the move below, because seats is left moved-from afterwards.
    for (const SeatRecord &s : seats) {
        if (s.won)
            m.winner = s.name;
        else
            m.perished << s.fish;
    }
    m.seats = std::move(seats);
    return m;
}

// An evening at one table: Аня wins, loses, then wins twice; Боря wins once; the strong
// computer plays the last two.
QList<MatchRecord> evening()
{
    // The third name plays only as a computer: its seats pass 3 as the computer argument, which is
    // why checkEveningHall looks for it among the computers and not the people.
    const QString a = QStringLiteral("Аня"), b = QStringLiteral("Боря"),
                  c = QStringLiteral("Робот");
    // Worked tallies for the first name: it wins matches 1, 3 and 4, giving 3 wins out of 4. Its
    // best streak is 2, because the loss in match 2 breaks the run. Its knocked count is 1 + 0 + 1
    // + 2 = 4. The second name wins only match 2, and the computer plays matches 3 and 4 without a
    // win.
    return {match({seat(1, a, true, 1), seat(2, b, false)}, 1),
            match({seat(1, b, true, 2), seat(2, a, false)}, 2),
            match({seat(1, a, true, 1), seat(2, b, false), seat(3, c, false, 1, 3)}, 3),
            match({seat(1, c, false, 0, 3), seat(2, a, true, 2), seat(3, b, false)}, 4)};
}

// Returns the first standing with that name, or nullptr when none has it. The pointer points into
// the list itself, so it stays valid only while that list lives.
const Standing *find(const QList<Standing> &list, const QString &name)
{
    for (const Standing &s : list)
        if (s.name == name)
            return &s;
    return nullptr;
}

// The v1 file an earlier game wrote: the tables of its time and their rows.
void writeVersion1(const QString &path, const QList<MatchRecord> &matches)
{
    {
        // Opening with target version 1 makes RecordsDb create the version-1 schema. The object
        // sits in its own scope so that its connection is closed before the raw connection below
        // touches the same file.
        RecordsDb old;
        QCOMPARE(old.open(path, 1), RecordsDb::Opened::Fresh);
        QCOMPARE(old.version(), 1);
    }
    {
        // A named connection keeps these raw inserts off any other connection. It is removed only
        // after this scope ends, because Qt expects no QSqlDatabase or QSqlQuery to be alive when
        // removeDatabase is called.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        db.setDatabaseName(path);
        // A failing QVERIFY here returns only from this helper, not from the test, which is why
        // the caller checks currentTestFailed afterwards.
        QVERIFY(db.open());
        QSqlQuery q(db);
        // Ids are given explicitly as 1..n in list order, so each seat row below can name its
        // match.
        qint64 id = 0;
        for (const MatchRecord &m : matches) {
            ++id;
            // Positional values follow the version-1 column order: id, the time as ISO text with
            // milliseconds, kind, settings, an empty column, winner, and replay path. COALESCE
            // stores empty text wherever the bound value is NULL.
            q.prepare(QStringLiteral(
                "INSERT INTO matches VALUES(?, ?, ?, ?, '', COALESCE(?, ''), COALESCE(?, ''))"));
            for (const QVariant &v :
                 {QVariant(id), QVariant(m.played.toString(Qt::ISODateWithMs)), QVariant(m.kind),
                  QVariant(m.settings), QVariant(m.winner), QVariant(m.replayPath)})
                q.addBindValue(v);
            QVERIFY(q.exec());
            for (const SeatRecord &s : m.seats) {
                // Seat columns are match id, fish, name, computer, team, won as 0 or 1, strikes,
                // knocked, falls, longest slide and hardest strike. There are no hint or path
                // columns, which is why the migration test expects migrated matches to carry no
                // display aids.
                q.prepare(QStringLiteral(
                    "INSERT INTO seats VALUES(?, ?, ?, ?, COALESCE(?, ''), ?, ?, ?, ?, ?, ?)"));
                for (const QVariant &v :
                     {QVariant(id), QVariant(s.fish), QVariant(s.name), QVariant(s.computer),
                      QVariant(s.team), QVariant(int(s.won)), QVariant(s.strikes),
                      QVariant(s.knocked), QVariant(s.falls), QVariant(s.longestSlide),
                      QVariant(s.hardestStrike)})
                    q.addBindValue(v);
                QVERIFY(q.exec());
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));
}

// Asserts the tallies worked out under evening(), however the matches got into the file. The test
// helpers call it after per-match stores, after migrations and after a version upgrade.
void checkEveningHall(const RecordsDb &db)
{
    const Hall hall = db.hall();
    QCOMPARE(hall.people.size(), 2);
    QCOMPARE(hall.computers.size(), 1);
    // The player with 3 wins is expected at the head of the people list.
    QCOMPARE(hall.people[0].name, QStringLiteral("Аня"));
    const Standing *a = find(hall.people, QStringLiteral("Аня"));
    const Standing *b = find(hall.people, QStringLiteral("Боря"));
    const Standing *c = find(hall.computers, QStringLiteral("Робот"));
    QVERIFY(a && b && c);
    QCOMPARE(a->matches, 4);
    QCOMPARE(a->wins, 3);
    QCOMPARE(a->knocked, 4);
    QCOMPARE(a->bestStreak, 2);
    // 3 / 4 is exactly 0.75 in a double, so an exact comparison holds.
    QCOMPARE(a->winShare(), 0.75);
    QCOMPARE(b->matches, 4);
    QCOMPARE(b->wins, 1);
    QCOMPARE(b->bestStreak, 1);
    QCOMPARE(c->computer, 3);
    QCOMPARE(c->matches, 2);
    QCOMPARE(c->wins, 0);
    QCOMPARE(c->bestStreak, 0);

    // winsA counts the wins of the first argument and winsB those of the second. Swapping the
    // arguments swaps the counts, as the next check shows.
    const HeadToHead ab = db.headToHead(*a, *b);
    QCOMPARE(ab.matches, 4);
    QCOMPARE(ab.winsA, 3);
    QCOMPARE(ab.winsB, 1);
    const HeadToHead ba = db.headToHead(*b, *a);
    QCOMPARE(ba.winsA, 1);
    QCOMPARE(ba.winsB, 3);
    // Only matches 3 and 4 have both the second name and the computer at the table.
    QCOMPARE(db.headToHead(*b, *c).matches, 2);

    QCOMPARE(hall.recent.size(), 4);
    // The recent list runs newest first: index 0 is the 20:04 match, and its names are in seat
    // order.
    QCOMPARE(hall.recent[0].played.time(), QTime(20, 4));
    QCOMPARE(hall.recent[0].names,
             (QStringList{QStringLiteral("Робот"), QStringLiteral("Аня"), QStringLiteral("Боря")}));
    QCOMPARE(hall.recent[3].played.time(), QTime(20, 1));
    QCOMPARE(hall.recent[3].winner, QStringLiteral("Аня"));
}

} // namespace

// Each slot makes its own QTemporaryDir, so no test sees another test's database file.
class tst_RecordsDb : public QObject
{
    Q_OBJECT

private slots:
    void storedMatchReadsBackAfterReopening()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.sqlite"));
        MatchRecord m = match(
            {seat(1, QStringLiteral("Аня"), false), seat(2, QStringLiteral("Боря"), true, 1)}, 30);
        m.kind = QStringLiteral("team");
        m.seats[0].team = QStringLiteral("Щуки");
        m.replayPath = dir.filePath(QStringLiteral("hall/1.sav"));
        {
            RecordsDb db;
            QCOMPARE(db.open(path), RecordsDb::Opened::Fresh);
            // QVERIFY2 prints db.problem() when the store fails, so the reason shows in the test
            // log.
            QVERIFY2(db.store(m), qPrintable(db.problem()));
            // The store writes the new row id back into m, which the read-back below relies on.
            QVERIFY(m.id > 0);
            // Write-ahead logging: the store went to the log beside the file.
            QVERIFY(QFile::exists(path + QStringLiteral("-wal")));
        }
        RecordsDb db;
        // The first RecordsDb has closed at the end of its scope; the file now exists, so this
        // open reports Existing.
        QCOMPARE(db.open(path), RecordsDb::Opened::Existing);
        QCOMPARE(db.version(), RecordsDb::CurrentVersion);
        QCOMPARE(db.matchCount(), 1);
        const MatchRecord back = db.match(m.id);
        QCOMPARE(back.id, m.id);
        QCOMPARE(back.played, m.played);
        QCOMPARE(back.kind, m.kind);
        QCOMPARE(back.settings, m.settings);
        QCOMPARE(back.perished, m.perished);
        // The second seat is the one marked won, so match() made its name the winner.
        QCOMPARE(back.winner, QStringLiteral("Боря"));
        QCOMPARE(back.replayPath, m.replayPath);
        QCOMPARE(back.seats.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const SeatRecord &a = m.seats[i];
            const SeatRecord &b = back.seats[i];
            QCOMPARE(b.fish, a.fish);
            QCOMPARE(b.name, a.name);
            QCOMPARE(b.computer, a.computer);
            QCOMPARE(b.team, a.team);
            QCOMPARE(b.won, a.won);
            QCOMPARE(b.strikes, a.strikes);
            QCOMPARE(b.knocked, a.knocked);
            QCOMPARE(b.falls, a.falls);
            QCOMPARE(b.longestSlide, a.longestSlide);
            QCOMPARE(b.hardestStrike, a.hardestStrike);
        }
    }

    void recordOfAMatchNamesItsWinners_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<QList<int>>("living"); // fish left on the desk
        QTest::addColumn<int>("winCom");        // team games: the winning ComTab slot
        QTest::addColumn<QString>("winner");
        QTest::addColumn<QList<bool>>("won");   // per fish 1..4
        QTest::addColumn<QStringList>("teams"); // per fish 1..4
        // Quick games give every seat an empty team name.
        const QStringList none{{}, {}, {}, {}};
        QTest::newRow("quick, fish 3 left") << false << QList<int>{3} << 0 << QStringLiteral("Вика")
                                            << QList<bool>{false, false, true, false} << none;
        QTest::newRow("quick, nobody left") << false << QList<int>{} << 0 << QString()
                                            << QList<bool>{false, false, false, false} << none;
        // Odd fish play for the first team (slot 5), even fish for the second (slot 2).
        const QStringList teams{QStringLiteral("Щуки"), QStringLiteral("Окуни"),
                                QStringLiteral("Щуки"), QStringLiteral("Окуни")};
        // Only fish 4 is left, an even fish, so the second team in slot 2 wins and both even seats
        // count as won.
        QTest::newRow("team, the second team won")
            << true << QList<int>{4} << 2 << QStringLiteral("Окуни")
            << QList<bool>{false, true, false, true} << teams;
        // With nobody left and WinCom set to -1, there is no winner and no seat is marked won.
        QTest::newRow("team, nobody left") << true << QList<int>{} << -1 << QString()
                                           << QList<bool>{false, false, false, false} << teams;
    }

    void recordOfAMatchNamesItsWinners()
    {
        QFETCH(bool, team);
        QFETCH(QList<int>, living);
        QFETCH(int, winCom);
        QFETCH(QString, winner);
        QFETCH(QList<bool>, won);
        QFETCH(QStringList, teams);
        MatchState s;
        s.Num = 4;
        s.TeamGame = team;
        s.WinCom = qint16(winCom);
        // These two slots match MatchTeams{5, 2} passed to ofMatch below, which ties Com 0 to slot
        // 5 and Com 1 to slot 2.
        s.ComTab(5).ComName = QStringLiteral("Щуки");
        s.ComTab(2).ComName = QStringLiteral("Окуни");
        const QStringList names{QStringLiteral("Аня"), QStringLiteral("Боря"),
                                QStringLiteral("Вика"), QStringLiteral("Гена")};
        for (int i = 1; i <= 4; ++i) {
            s.RybaTab(i).RName = names[i - 1];
            // Odd fish get Com 0 and even fish get Com 1, which gives the team split described in
            // the data rows.
            s.RybaTab(i).Com = qint16(i % 2 == 1 ? 0 : 1);
            // Life is true only for the fish listed as living in the row.
            s.RybaTab(i).Life = living.contains(i);
        }
        // The expected perished list {2, 1} follows this WhoSgin order, not the fish numbers.
        s.WhoSgin(1) = 2;
        s.WhoSgin(2) = 1;
        MatchFigures figures(s);
        // The checks below tie the second entry of {0, 3} to seat 2's computer value, and they
        // expect 0 for seats 3 and 4, which the list does not reach.
        const MatchRecord r =
            MatchRecord::ofMatch(s, figures, QStringLiteral("team"), {0, 3}, MatchTeams{5, 2});
        QCOMPARE(r.winner, winner);
        QCOMPARE(r.perished, (QList<int>{2, 1}));
        QCOMPARE(r.seats.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(r.seats[i].fish, i + 1);
            QCOMPARE(r.seats[i].name, names[i]);
            QCOMPARE(r.seats[i].won, won[i]);
            QCOMPARE(r.seats[i].team, teams[i]);
            QCOMPARE(r.seats[i].computer, i == 1 ? 3 : 0);
        }
        // The settings text is built from the match state and carries at least the MaxX entry.
        QVERIFY(r.settings.contains(QStringLiteral("MaxX=")));
    }

    void hallCountsAnEvening()
    {
        QTemporaryDir dir;
        RecordsDb db;
        QCOMPARE(db.open(dir.filePath(QStringLiteral("records.sqlite"))), RecordsDb::Opened::Fresh);
        QList<MatchRecord> matches = evening();
        // One at a time, as the game stores them.
        for (MatchRecord &m : matches)
            QVERIFY(db.store(m));
        checkEveningHall(db);
        // Passing 2 limits the recent list to the two newest matches.
        QCOMPARE(db.hall(2).recent.size(), 2);
    }

    void migratesFromEveryEarlierVersion_data()
    {
        QTest::addColumn<int>("from");
        // Version 0 stands for no file at all; every later version below the current one gets its
        // own row.
        for (int v = 0; v < RecordsDb::CurrentVersion; ++v)
            QTest::addRow("from %d", v) << v;
    }

    void migratesFromEveryEarlierVersion()
    {
        QFETCH(int, from);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.sqlite"));
        QList<MatchRecord> matches = evening();
        // Every version from 1 upward starts from raw version-1 rows; versions 2 and above are
        // then brought up only as far as `from`.
        if (from >= 1)
            writeVersion1(path, matches);
        // This catches a failure inside writeVersion1, whose QVERIFY returned only from the
        // helper.
        QVERIFY(!QTest::currentTestFailed());
        if (from >= 2) {
            RecordsDb earlier;
            // Opening with target version `from` upgrades the version-1 file to exactly that
            // version and stops there.
            QCOMPARE(earlier.open(path, from), RecordsDb::Opened::Existing);
            QCOMPARE(earlier.version(), from);
        }

        RecordsDb db;
        QCOMPARE(db.open(path), from == 0 ? RecordsDb::Opened::Fresh : RecordsDb::Opened::Existing);
        QCOMPARE(db.version(), RecordsDb::CurrentVersion);
        // From version 0 the fresh file holds nothing, so the evening is stored here, through the
        // list overload.
        if (from == 0)
            QVERIFY(db.store(matches));
        checkEveningHall(db);
        // The matches of before had no display aids.
        for (const RecentMatch &m : db.hall().recent)
            QVERIFY(!m.hinted && !m.pathShown);
        // The brought-up file takes new matches like a fresh one.
        MatchRecord next = match({seat(1, QStringLiteral("Аня"), true)}, 50);
        QVERIFY(db.store(next));
        // Worked: the first name ended the evening with wins in matches 3 and 4, so one more win
        // makes a streak of 3.
        QCOMPARE(db.hall().people[0].bestStreak, 3);
    }

    // Tries at challenges, in order: each row's tries, and what the challenge then holds.
    void practiceProgressIsKept_data()
    {
        // Each met try passes its stars, and a miss passes -1, which turns into met = false and 0
        // stars below.
        QTest::addColumn<QList<int>>("tries"); // stars of a met try, or -1 for a miss
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("stars");
        QTest::addColumn<bool>("solved");
        QTest::newRow("never tried") << QList<int>{} << 0 << 0 << false;
        QTest::newRow("missed twice") << QList<int>{-1, -1} << 2 << 0 << false;
        QTest::newRow("met at the third") << QList<int>{-1, -1, 2} << 3 << 2 << true;
        // A try met with 0 stars still solves the challenge.
        QTest::newRow("met with no star") << QList<int>{-1, 0} << 2 << 0 << true;
        QTest::newRow("better later") << QList<int>{1, -1, 3} << 3 << 3 << true;
        // Later weaker tries and misses neither lower the best stars nor unsolve the challenge,
        // but every try still counts.
        QTest::newRow("worse later keeps the best") << QList<int>{3, 1, -1} << 3 << 3 << true;
    }
    void practiceProgressIsKept()
    {
        QFETCH(QList<int>, tries);
        QFETCH(int, count);
        QFETCH(int, stars);
        QFETCH(bool, solved);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.sqlite"));
        {
            RecordsDb db;
            QCOMPARE(db.open(path), RecordsDb::Opened::Fresh);
            for (int t : tries)
                QVERIFY2(db.storeTry(QStringLiteral("challenge-01.pvc"), t >= 0, std::max(t, 0)),
                         qPrintable(db.problem()));
            // A second challenge, solved once, checks practiceStars separately from the first.
            QVERIFY(db.storeTry(QStringLiteral("challenge-02.pvc"), true, 1));
        }
        RecordsDb db;
        QCOMPARE(db.open(path), RecordsDb::Opened::Existing);
        const PracticeProgress p = db.progress(QStringLiteral("challenge-01.pvc"));
        QCOMPARE(p.tries, count);
        QCOMPARE(p.stars, stars);
        QCOMPARE(p.solved, solved);
        QCOMPARE(db.practiceStars().value(QStringLiteral("challenge-02.pvc")), 1);
        // practiceStars lists a challenge only once it is solved.
        QCOMPARE(db.practiceStars().contains(QStringLiteral("challenge-01.pvc")), solved);
    }

    // The days the challenge of the day was met, and the streaks on `today`.
    void dailyStreaksAreCounted_data()
    {
        QTest::addColumn<QList<int>>("days"); // days after 1 March 2027 the daily one was met
        QTest::addColumn<int>("today");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("best");
        QTest::newRow("none") << QList<int>{} << 0 << 0 << 0;
        QTest::newRow("today alone") << QList<int>{0} << 0 << 1 << 1;
        // The last met day is yesterday, and a run ending yesterday still counts as current.
        QTest::newRow("three to yesterday") << QList<int>{1, 2, 3} << 4 << 3 << 3;
        // Today is two days after the last met day, so the current run is 0 while the best run
        // stays 3.
        QTest::newRow("broken two days ago") << QList<int>{1, 2, 3} << 5 << 0 << 3;
        // Days 1 to 4 make the best run of 4, and days 6 and 7 make the current run of 2.
        QTest::newRow("a shorter run now") << QList<int>{1, 2, 3, 4, 6, 7} << 7 << 2 << 4;
        // addDays counts calendar days, so the run carries across the end of the month.
        QTest::newRow("over the month's end") << QList<int>{29, 30, 31} << 31 << 3 << 3;
        // Day 5 is met twice, yet it adds only one day to the run.
        QTest::newRow("twice a day counts once") << QList<int>{5, 5, 6} << 6 << 2 << 2;
    }
    void dailyStreaksAreCounted()
    {
        QFETCH(QList<int>, days);
        QFETCH(int, today);
        QFETCH(int, current);
        QFETCH(int, best);
        const QDate first(2027, 3, 1);
        QTemporaryDir dir;
        RecordsDb db;
        QCOMPARE(db.open(dir.filePath(QStringLiteral("records.sqlite"))), RecordsDb::Opened::Fresh);
        for (int d : days)
            QVERIFY(db.storeTry(QStringLiteral("c%1.pvc").arg(d), true, 3, first.addDays(d), true));
        // A miss, and a met challenge that is not the day's, make no day.
        QVERIFY(db.storeTry(QStringLiteral("x.pvc"), false, 0, first.addDays(today), true));
        // For example, in "today alone", counting this non-daily success on yesterday would raise
        // the current run from 1 to 2.
        QVERIFY(db.storeTry(QStringLiteral("y.pvc"), true, 3, first.addDays(today - 1), false));
        const DailyStreak s = db.dailyStreak(first.addDays(today));
        QCOMPARE(s.current, current);
        QCOMPARE(s.best, best);
    }

    // A hall of fame of the version before takes the practice and keeps its matches.
    void practiceBeginsInAnUpgradedFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.sqlite"));
        {
            RecordsDb old;
            // Opening at the version before the current one creates that older schema in a fresh
            // file.
            QCOMPARE(old.open(path, RecordsDb::CurrentVersion - 1), RecordsDb::Opened::Fresh);
            QList<MatchRecord> matches = evening();
            QVERIFY(old.store(matches));
            // The older schema refuses practice tries, so this store fails.
            QVERIFY(!old.storeTry(QStringLiteral("challenge-01.pvc"), true, 3));
        }
        RecordsDb db;
        QCOMPARE(db.open(path), RecordsDb::Opened::Existing);
        QCOMPARE(db.version(), RecordsDb::CurrentVersion);
        checkEveningHall(db);
        // Nothing was stored before the upgrade, so the challenge starts with no tries.
        QCOMPARE(db.progress(QStringLiteral("challenge-01.pvc")).tries, 0);
        const QDate today(2027, 3, 1);
        // Daily successes yesterday and today give a run of 2, both current and best.
        QVERIFY(db.storeTry(QStringLiteral("challenge-01.pvc"), true, 3, today.addDays(-1), true));
        QVERIFY(db.storeTry(QStringLiteral("challenge-02.pvc"), true, 2, today, true));
        // The same object is closed and reopened, so the checks below read what was written to the
        // file.
        db.close();
        QCOMPARE(db.open(path), RecordsDb::Opened::Existing);
        QCOMPARE(db.progress(QStringLiteral("challenge-01.pvc")).stars, 3);
        QCOMPARE(db.dailyStreak(today).current, 2);
        QCOMPARE(db.dailyStreak(today).best, 2);
    }

    void theDisplayAidsOfAMatchRoundTrip_data()
    {
        QTest::addColumn<int>("hints");
        QTest::addColumn<bool>("path");
        QTest::addColumn<bool>("viaPendingFile");
        QTest::newRow("no aid") << 0 << false << false;
        QTest::newRow("two hints") << 2 << false << false;
        QTest::newRow("the path") << 0 << true << false;
        QTest::newRow("both") << 1 << true << false;
        // In this row the matches go through PendingMatches' write and read before storing, so the
        // aids must survive that file format too.
        QTest::newRow("both, kept for later") << 3 << true << true;
    }

    void theDisplayAidsOfAMatchRoundTrip()
    {
        // Bob's seat had the aids; Аня's none. The hall's list marks the match, and the
        // match's record says whose seat had which.
        QFETCH(int, hints);
        QFETCH(bool, path);
        QFETCH(bool, viaPendingFile);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("records.sqlite"));
        SeatRecord bob = seat(2, QStringLiteral("Боря"), false);
        bob.hints = hints;
        bob.pathShown = path;
        QList<MatchRecord> matches{match({seat(1, QStringLiteral("Аня"), true), bob}, 5)};
        if (viaPendingFile) {
            const QString pending = dir.filePath(QStringLiteral("kept.pending"));
            // An empty result from write means the file was written.
            QVERIFY(PendingMatches::write(pending, matches).isEmpty());
            matches = PendingMatches::read(pending);
            QCOMPARE(matches.size(), 1);
        }
        {
            RecordsDb db;
            QCOMPARE(db.open(file), RecordsDb::Opened::Fresh);
            QVERIFY(db.store(matches));
        }
        RecordsDb db;
        QCOMPARE(db.open(file), RecordsDb::Opened::Existing);
        const QList<RecentMatch> recent = db.hall().recent;
        QCOMPARE(recent.size(), 1);
        // The recent list gives a single hinted flag for the match, true when the hint count is
        // above zero.
        QCOMPARE(recent[0].hinted, hints > 0);
        QCOMPARE(recent[0].pathShown, path);
        const MatchRecord back = db.match(recent[0].id);
        QCOMPARE(back.seats.size(), 2);
        // The first seat used no aids, so the record keeps its zero hints and no path apart from
        // the second seat's.
        QCOMPARE(back.seats[0].hints, 0);
        QVERIFY(!back.seats[0].pathShown);
        QCOMPARE(back.seats[1].hints, hints);
        QCOMPARE(back.seats[1].pathShown, path);
    }

    void newerFileIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.sqlite"));
        {
            RecordsDb db;
            QCOMPARE(db.open(path), RecordsDb::Opened::Fresh);
            // Takes the first open connection, which here is the RecordsDb's own, and stamps a
            // schema version far above the current one.
            QSqlQuery(QSqlDatabase::database(QSqlDatabase::connectionNames().constFirst()))
                .exec(QStringLiteral("PRAGMA user_version=99"));
        }
        RecordsDb db;
        // A newer file is refused with Failed rather than set aside, and no damaged copy is made.
        QCOMPARE(db.open(path), RecordsDb::Opened::Failed);
        QVERIFY(db.problem().contains(QStringLiteral("более новой версией")));
        QVERIFY(!QFile::exists(RecordsDb::damagedPath(path)));
        MatchRecord m = match({seat(1, QStringLiteral("Аня"), true)}, 1);
        // After the failed open, stores are refused.
        QVERIFY(!db.store(m));
    }

    void damagedFileIsSetAsideWithItsMessage_data()
    {
        QTest::addColumn<QByteArray>("damage"); // written over the file from byte `at`
        QTest::addColumn<int>("at");
        // Overwrites the very start of the file, where SQLite's header begins.
        QTest::newRow("not a database") << QByteArray("Это не база данных\r\n") << 0;
        // SQLite's header text fills the first 16 bytes, so these bytes land on the header fields
        // that follow it.
        QTest::newRow("header torn") << QByteArray(16, '\xff') << 16;
        // SQLite's file header ends at byte 100, so this overwrites the rest of the first page,
        // which holds the schema table.
        QTest::newRow("schema page scrambled") << QByteArray(3000, '\x5a') << 100;
    }

    void damagedFileIsSetAsideWithItsMessage()
    {
        QFETCH(QByteArray, damage);
        QFETCH(int, at);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.sqlite"));
        {
            RecordsDb db;
            QCOMPARE(db.open(path), RecordsDb::Opened::Fresh);
            QList<MatchRecord> matches = evening();
            QVERIFY(db.store(matches));
        }
        // Removing the log and shared-memory files leaves the damaged main file as the only copy
        // left to read.
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        QByteArray bytes;
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(at));
            f.write(damage);
            f.close();
            // The whole damaged file is read back so that the set-aside copy can be compared with
            // it byte for byte.
            QVERIFY(f.open(QIODevice::ReadOnly));
            bytes = f.readAll();
        }

        RecordsDb db;
        MatchRecord m = match({seat(1, QStringLiteral("Вика"), true)}, 1);
        // Found at once, or at the first store; either way the player is told and the
        // match goes into a fresh file.
        QString told;
        // Some damage shows at open, with SetAside; other damage shows only at the first store.
        // Either way the message must be taken after the point where the damage was found.
        if (db.open(path) == RecordsDb::Opened::SetAside) {
            told = db.problem();
            QVERIFY(db.store(m));
        } else {
            QVERIFY(db.isOpen());
            QVERIFY(db.store(m));
            told = db.problem();
        }
        QVERIFY2(told.contains(QStringLiteral("повреждён")), qPrintable(told));
        QVERIFY(told.contains(RecordsDb::damagedPath(path)));
        QFile aside(RecordsDb::damagedPath(path));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), bytes);
        // The fresh file holds only the one match stored after the damage.
        QCOMPARE(db.matchCount(), 1);
        QCOMPARE(db.hall().people.size(), 1);
        QCOMPARE(db.version(), RecordsDb::CurrentVersion);
    }

    // A damage found after an earlier one keeps its file beside the earlier one, never in
    // its place: every set-aside file may hold matches worth saving. Each message names
    // the file it went to.
    void everyDamagedFileIsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.sqlite"));
        QList<QByteArray> kept;
        for (int round = 1; round <= 3; ++round) {
            {
                RecordsDb db;
                // Round 1 opens a fresh file; later rounds open the file that the previous round's
                // set-aside created, so no round may fail.
                QVERIFY(db.open(path) != RecordsDb::Opened::Failed);
                MatchRecord m = match({seat(1, QStringLiteral("Аня"), true)}, round);
                QVERIFY(db.store(m));
            }
            QFile::remove(path + QStringLiteral("-wal"));
            QFile::remove(path + QStringLiteral("-shm"));
            // The bytes differ in each round, so every set-aside file can be matched to its round.
            QByteArray bytes = QByteArray("Испорчено ") + QByteArray::number(round) + "\r\n";
            {
                QFile f(path);
                // WriteOnly truncates the file, so these bytes replace the database entirely.
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(bytes);
            }
            kept << bytes;
            RecordsDb db;
            QCOMPARE(db.open(path), RecordsDb::Opened::SetAside);
            // Round n goes to damagedPath(path, n), leaving the files from earlier rounds in
            // place.
            QCOMPARE(db.setAsidePath(), RecordsDb::damagedPath(path, round));
            // The message names the set-aside path followed directly by a comma.
            QVERIFY2(db.problem().contains(db.setAsidePath() + QLatin1Char(',')),
                     qPrintable(db.problem()));
            for (int n = 1; n <= round; ++n) {
                QFile aside(RecordsDb::damagedPath(path, n));
                QVERIFY2(aside.open(QIODevice::ReadOnly), qPrintable(aside.fileName()));
                QCOMPARE(aside.readAll(), kept[n - 1]);
            }
            // Each set-aside leaves a fresh, empty file behind.
            QCOMPARE(db.matchCount(), 0);
        }
        // The first damaged name has no number; from the second on, the number is appended after a
        // hyphen.
        QCOMPARE(RecordsDb::damagedPath(path, 1), path + QStringLiteral(".damaged"));
        QCOMPARE(RecordsDb::damagedPath(path, 2), path + QStringLiteral(".damaged-2"));
    }

    // Another program holds the file past the wait: the match is kept beside it in the
    // game's kind of file, and goes in, before the next one, once the file is free.
    void aMatchTheHeldFileCannotTakeIsKeptForLater_data()
    {
        QTest::addColumn<bool>("exclusive"); // held even against readers
        QTest::newRow("another program writing") << false;
        QTest::newRow("another program holding it alone") << true;
    }

    void aMatchTheHeldFileCannotTakeIsKeptForLater()
    {
        QFETCH(bool, exclusive);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.sqlite"));
        // A match that cannot be stored is kept in a file named after the database path with this
        // suffix.
        const QString pending = path + QStringLiteral(".pending");
        {
            RecordsDb db;
            QCOMPARE(db.open(path), RecordsDb::Opened::Fresh);
            QList<MatchRecord> matches = evening();
            QVERIFY(db.store(matches));
        }
        const QString other = QStringLiteral("other-program");
        {
            // A second connection under its own name plays the part of the other program.
            QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
            holder.setDatabaseName(path);
            QVERIFY(holder.open());
            QSqlQuery q(holder);
            if (exclusive)
                QVERIFY(q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")));
            QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            // A write inside BEGIN EXCLUSIVE takes the write lock. The transaction stays open on
            // the named connection after this scope ends.
            QVERIFY(q.exec(QStringLiteral("DELETE FROM standings WHERE name = ''")));
        }

        RecordsDb db;
        const RecordsDb::Opened opened = db.open(path);
        // When readers are also locked out, the open fails and busy() reports it. Otherwise the
        // open succeeds, but writes will be refused.
        QCOMPARE(opened, exclusive ? RecordsDb::Opened::Failed : RecordsDb::Opened::Existing);
        QCOMPARE(db.busy(), exclusive);
        const QString b = QStringLiteral("Боря");
        MatchRecord held = match({seat(1, b, true, 2), seat(2, QStringLiteral("Аня"), false)}, 30);
        held.replayPath = QStringLiteral("/home/игрок/hall/20261201-203000-000.sav");
        held.seats[0].team = QStringLiteral("Щуки");
        QVERIFY(!db.store(held));
        QVERIFY(db.deferred());
        QVERIFY2(db.problem().contains(pending), qPrintable(db.problem()));
        // The id stays 0 because no row was written.
        QCOMPARE(held.id, 0);
        {
            QFile kept(pending);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            const QByteArray bytes = kept.readAll();
            // The kept file is in the game's own format, with lines beginning at ';' and fields
            // like Name1=.
            QVERIFY(bytes.startsWith(";"));
            QVERIFY(bytes.contains("\r\nName1=\xc1\xee\xf0\xff\r\n")); // Боря in 1251
        }
        // A second match while the file is still held waits behind the first.
        MatchRecord second = match({seat(1, b, true)}, 31);
        // This second match is added to the kept file behind the first, in the order played.
        QVERIFY(!db.store(second));

        {
            QSqlDatabase holder = QSqlDatabase::database(other);
            // ROLLBACK releases the lock. removeDatabase below comes only after the holder handle
            // has gone out of scope.
            QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
            holder.close();
        }
        QSqlDatabase::removeDatabase(other);

        MatchRecord next = match({seat(1, b, true)}, 32);
        // In the exclusive row, the database was never opened. Reopening stores the 2 kept matches
        // on top of the 4 from the evening and removes the kept file. In the other row, that
        // happens at the next store.
        if (exclusive) {
            // The hall, opened again, takes what waited at once.
            QCOMPARE(db.open(path), RecordsDb::Opened::Existing);
            QCOMPARE(db.matchCount(), 6);
            QVERIFY(!QFile::exists(pending));
        }
        QVERIFY(db.store(next));
        QCOMPARE(db.problem(), QString());
        QVERIFY(!QFile::exists(pending));
        // 4 from the evening, 2 that were kept and this one make 7.
        QCOMPARE(db.matchCount(), 7);
        const Hall hall = db.hall();
        QCOMPARE(hall.recent.size(), 7);
        // Stored in the order played, each once, whole.
        QCOMPARE(hall.recent[0].id, next.id);
        QCOMPARE(hall.recent[1].played, second.played);
        QCOMPARE(hall.recent[2].played, held.played);
        const MatchRecord back = db.match(hall.recent[2].id);
        QCOMPARE(back.replayPath, held.replayPath);
        QCOMPARE(back.settings, held.settings);
        QCOMPARE(back.perished, held.perished);
        QCOMPARE(back.winner, b);
        QCOMPARE(back.seats.size(), 2);
        QCOMPARE(back.seats[0].team, QStringLiteral("Щуки"));
        QCOMPARE(back.seats[0].knocked, 2);
        QCOMPARE(back.seats[0].hardestStrike, held.seats[0].hardestStrike);
        QCOMPARE(back.seats[1].longestSlide, held.seats[1].longestSlide);
        const Standing *boria = find(hall.people, b);
        QVERIFY(boria);
        // The second name won once in the evening, plus held, second and next. Those last three
        // are consecutive wins, which gives the best streak of 3.
        QCOMPARE(boria->wins, 1 + 3);
        QCOMPARE(boria->bestStreak, 3);
    }

    // A kept file left behind by a crash after the commit that stored its matches: they
    // are not stored twice.
    void keptMatchesAlreadyStoredAreNotStoredAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.sqlite"));
        RecordsDb db;
        QCOMPARE(db.open(path), RecordsDb::Opened::Fresh);
        QList<MatchRecord> matches = evening();
        QVERIFY(db.store(matches));
        // The kept file holds the last two evening matches, which are already in the database. The
        // next store reads the kept file first and must not add them again.
        QVERIFY(PendingMatches::write(path + QStringLiteral(".pending"), matches.mid(2)).isEmpty());
        MatchRecord next = match({seat(1, QStringLiteral("Вика"), true)}, 40);
        QVERIFY(db.store(next));
        // 4 from the evening plus the new one; storing the kept matches again would have given 7.
        QCOMPARE(db.matchCount(), 5);
        QVERIFY(!QFile::exists(path + QStringLiteral(".pending")));
    }

    void twoCopiesStoringAtOnceLoseNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.sqlite"));
        RecordsDb first;
        RecordsDb second;
        QCOMPARE(first.open(path), RecordsDb::Opened::Fresh);
        // The second object opens the file the first one just created, so it reports Existing.
        QCOMPARE(second.open(path), RecordsDb::Opened::Existing);
        // The two objects take turns storing, so each store has to land after the other
        // connection's write.
        for (int k = 0; k < 10; ++k) {
            MatchRecord a = match({seat(1, QStringLiteral("Аня"), true)}, k);
            MatchRecord b = match({seat(1, QStringLiteral("Аня"), false)}, k);
            QVERIFY(first.store(a));
            QVERIFY(second.store(b));
        }
        // Each object counts the other's matches too, so no write was lost.
        QCOMPARE(first.matchCount(), 20);
        // value(0) returns a default Standing if the list is empty, so a missing player fails the
        // checks instead of crashing.
        const Standing a = second.hall().people.value(0);
        QCOMPARE(a.matches, 20);
        QCOMPARE(a.wins, 10);
        // The stores alternate a win and a loss, so no two wins are next to each other and the
        // best streak is 1.
        QCOMPARE(a.bestStreak, 1);
    }
};

// Runs the tests with a QCoreApplication and no GUI. The moc include below is needed because a
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(tst_RecordsDb)
#include "tst_recordsdb.moc"
