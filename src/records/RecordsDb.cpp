/*
 * Keeps the hall of fame in an SQLite database, reached through a Qt SQL connection named after
 * the object's address. open prepares the file: it creates it, migrates it to the current version,
 * or sets a damaged file aside and starts anew. store writes matches and updates the standings and
 * rivals tables in one transaction, and the remaining methods query those tables. Each failing
 * step leaves SQLite's primary code in m_lastError and a message in m_problem. busy() and
 * damagedError() read that code to choose between deferring matches to the pending file and
 * setting the file aside. Matches deferred while another program held the file are stored first by
 * the next open or store.
 */
#include "records/RecordsDb.h"

#include "records/PendingMatches.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

// SQLite's result codes for a file that is not, or no longer, a whole database.
constexpr int SqliteCorrupt = 11;
// ... and for one that another connection holds.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteNotADatabase = 26;
// How long a store waits for another copy of the game to finish its own, ms.
constexpr int BusyTimeoutMs = 5000;

// A hall entry's key: a person's name, or a computer seat's name at its strength.
struct Key
{
    QString name;
    int computer = 0;

    bool operator<(const Key &o) const
    {
        // Orders by name first and then by strength, so a person (0) sorts before computer seats
        // of the same name. This order decides which entry of a pair is stored as a and which as b
        // in rivals.
        return name != o.name ? name < o.name : computer < o.computer;
    }
    bool operator==(const Key &o) const { return name == o.name && computer == o.computer; }
};

// One entry's part in a match: several seats under one name count once.
struct Part
{
    Key key;
    bool won = false;
    int knocked = 0;
};

// Merges seats that share a key: seats (Ann, 0, won, 2 knocked) and (Ann, 0, lost, 3 knocked)
// become one part that won with 5 knocked. The parts are then sorted by Key, so tallyMatch writes
// every pair as (smaller, larger), the order headToHead looks up.
QList<Part> partsOf(const QList<SeatRecord> &seats)
{
    QList<Part> parts;
    for (const SeatRecord &s : seats) {
        const Key key{s.name, s.computer};
        auto it = std::find_if(parts.begin(), parts.end(),
                               [&key](const Part &p) { return p.key == key; });
        if (it == parts.end()) {
            parts.append({key, s.won, s.knocked});
        } else {
            it->won = it->won || s.won;
            it->knocked += s.knocked;
        }
    }
    std::sort(parts.begin(), parts.end(),
              [](const Part &a, const Part &b) { return a.key < b.key; });
    return parts;
}

} // namespace

// The object's address in hex keeps each RecordsDb's connection name apart from the others in the
// same process.
RecordsDb::RecordsDb() : m_connection(QStringLiteral("pvx-records-%1").arg(quintptr(this), 0, 16))
{
}

RecordsDb::~RecordsDb()
{
    close();
}

bool RecordsDb::isOpen() const
{
    // contains is checked first; passing false to database() looks at the connection without
    // opening it.
    return QSqlDatabase::contains(m_connection) &&
           QSqlDatabase::database(m_connection, false).isOpen();
}

void RecordsDb::close()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    // The handle returned by database() is a temporary that is gone after this statement, so no
    // copy of the connection is alive when it is removed.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

namespace {

// Runs one statement; on failure keeps its SQLite code and text.
bool run(QSqlQuery &q, const QString &sql, int &code, QString &text)
{
    if (q.exec(sql))
        return true;
    // The native code is SQLite's extended result code, and its low byte is the primary code: 5 |
    // (1 << 8) = 261 reads as 5, busy.
    code = q.lastError().nativeErrorCode().toInt() & 0xff;
    text = q.lastError().text();
    return false;
}

// The same as above for a prepared statement with bound values.
bool run(QSqlQuery &q, int &code, QString &text)
{
    if (q.exec())
        return true;
    code = q.lastError().nativeErrorCode().toInt() & 0xff;
    text = q.lastError().text();
    return false;
}

} // namespace

bool RecordsDb::openConnection()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    if (!db.open()) {
        m_lastError = db.lastError().nativeErrorCode().toInt() & 0xff;
        m_problem = QCoreApplication::translate("PvxCore", "Не удалось открыть зал славы:") +
                    QLatin1Char(' ') + db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    QString text;
    // The first statement reads the file: a file that is no database fails here.
    if (!run(q, QStringLiteral("PRAGMA busy_timeout=%1").arg(BusyTimeoutMs), m_lastError, text) ||
        !run(q, QStringLiteral("PRAGMA journal_mode=WAL"), m_lastError, text) ||
        !run(q, QStringLiteral("PRAGMA synchronous=NORMAL"), m_lastError, text) ||
        !run(q, QStringLiteral("SELECT count(*) FROM sqlite_master"), m_lastError, text)) {
        // run has already put the failing statement's code into m_lastError.
        m_problem = text;
        return false;
    }
    return true;
}

int RecordsDb::version() const
{
    // Returns -1 when user_version cannot be read; openFile treats that as damage.
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool RecordsDb::damagedError() const
{
    return m_lastError == SqliteCorrupt || m_lastError == SqliteNotADatabase;
}

RecordsDb::Opened RecordsDb::open(const QString &path, int version)
{
    // m_openBusy records that the open failed because another program held the file, so a later
    // store can defer its matches instead of failing.
    const Opened opened = openFile(path, version);
    m_openBusy = opened == Opened::Failed && busy();
    // Matches kept while another program held the file go in now; what the opening
    // told stays the player's message.
    if (opened != Opened::Failed && QFile::exists(PendingMatches::pathFor(path))) {
        // store clears m_problem, so the opening's message is saved and put back. Storing an empty
        // list stores only the waiting matches, and m_deferred is cleared because none of the
        // caller's matches was deferred here.
        const QString told = m_problem;
        QList<MatchRecord> none;
        store(none);
        m_problem = told;
        m_deferred = false;
    }
    return opened;
}

bool RecordsDb::busy() const
{
    return m_lastError == SqliteBusy || m_lastError == SqliteLocked;
}

RecordsDb::Opened RecordsDb::openFile(const QString &path, int version)
{
    // Any earlier connection is dropped, and the state of the last operation is reset, before the
    // new file is tried.
    close();
    m_path = path;
    m_problem.clear();
    m_setAside.clear();
    m_lastError = 0;
    // Checked before opening, because opening through QSQLITE creates a missing file.
    const bool existed = QFile::exists(path);
    bool damaged = false;
    if (!openConnection()) {
        // An open that fails for any reason other than damage, such as a held file, returns Failed
        // and leaves the file untouched.
        if (!damagedError())
            return close(), Opened::Failed;
        damaged = true;
    } else {
        const int found = this->version();
        // A file of a newer version is neither migrated nor written.
        if (found > CurrentVersion) {
            m_problem = QCoreApplication::translate(
                "PvxCore", "Зал славы записан более новой версией Plotvex; матчи этой игры "
                           "в него не попадут.");
            close();
            return Opened::Failed;
        }
        // migrate runs the steps after found up to version, for example steps 3 and 4 from version
        // 2 to 4. An unreadable version, or a migrate failure with a damage code, sends the file
        // aside; any other migrate failure returns Failed.
        if (found < 0 || !migrate(found, version)) {
            if (found >= 0 && !damagedError())
                return close(), Opened::Failed;
            damaged = true;
        }
    }
    if (damaged) {
        if (!setAside())
            return close(), Opened::Failed;
        return Opened::SetAside;
    }
    // Existing when the file was there before opening, Fresh when opening created it.
    return existed ? Opened::Existing : Opened::Fresh;
}

bool RecordsDb::setAside()
{
    // The connection is closed so that its files can be renamed.
    close();
    // The file with its log goes under the first name that none of an earlier damage's
    // files holds: each damaged file may keep matches worth saving.
    const QStringList tails{QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};
    QString aside;
    // Tries n = 1, 2, … and takes the first name for which none of the three files exists; a name
    // taken by even just an earlier "-wal" is passed over.
    for (int n = 1; aside.isEmpty(); ++n) {
        aside = damagedPath(m_path, n);
        for (const QString &tail : tails)
            if (QFileInfo::exists(aside + tail))
                aside.clear();
    }
    for (const QString &tail : tails) {
        // Only files that exist are moved; a failed move stops here with a message naming the
        // damaged path.
        if (QFile::exists(m_path + tail) && !QFile::rename(m_path + tail, aside + tail)) {
            m_problem = QCoreApplication::translate(
                            "PvxCore", "Зал славы повреждён, и его файл не удалось убрать:") +
                        QLatin1Char(' ') + m_path;
            return false;
        }
    }
    m_setAside = aside;
    m_lastError = 0;
    // A new file is created at m_path and built from version 0 to CurrentVersion; if that fails,
    // m_problem holds the failing step's text.
    if (!openConnection() || !migrate(0, CurrentVersion)) {
        close();
        return false;
    }
    m_problem =
        QCoreApplication::translate(
            "PvxCore", "Файл зала славы повреждён. Он сохранён как %1, зал славы начат заново.")
            .arg(aside);
    return true;
}

// Each version step runs in its own transaction that also sets user_version, so a failure rolls
// back only that step and user_version keeps the last finished one. The next open resumes from
// there; for example, a failure in step 3 of 1..3 leaves the file at version 2. BEGIN IMMEDIATE
// takes the write lock at once, so a held file fails here as busy rather than partway through a
// step.
bool RecordsDb::migrate(int from, int to)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QString text;
    for (int next = from + 1; next <= to; ++next) {
        QSqlQuery q(db);
        if (!run(q, QStringLiteral("BEGIN IMMEDIATE"), m_lastError, text)) {
            m_problem = text;
            return false;
        }
        QStringList steps;
        if (next == 1) {
            steps
                << QStringLiteral(
                       "CREATE TABLE matches(id INTEGER PRIMARY KEY, played TEXT NOT NULL, "
                       "kind TEXT NOT NULL, settings TEXT NOT NULL, perished TEXT NOT NULL, "
                       "winner TEXT NOT NULL, replay TEXT NOT NULL)")
                << QStringLiteral(
                       "CREATE TABLE seats(match_id INTEGER NOT NULL, fish INTEGER NOT NULL, "
                       "name TEXT NOT NULL, computer INTEGER NOT NULL, team TEXT NOT NULL, "
                       "won INTEGER NOT NULL, strikes INTEGER NOT NULL, knocked INTEGER NOT NULL, "
                       "falls INTEGER NOT NULL, slide INTEGER NOT NULL, hardest INTEGER NOT NULL, "
                       "PRIMARY KEY(match_id, fish)) WITHOUT ROWID");
        } else if (next == 2) {
            steps
                << QStringLiteral(
                       "CREATE TABLE standings(name TEXT NOT NULL, computer INTEGER NOT NULL, "
                       "matches INTEGER NOT NULL, wins INTEGER NOT NULL, knocked INTEGER NOT NULL, "
                       "streak INTEGER NOT NULL, best_streak INTEGER NOT NULL, "
                       "PRIMARY KEY(name, computer)) WITHOUT ROWID")
                << QStringLiteral(
                       "CREATE TABLE rivals(a TEXT NOT NULL, ac INTEGER NOT NULL, b TEXT NOT NULL, "
                       "bc INTEGER NOT NULL, matches INTEGER NOT NULL, a_wins INTEGER NOT NULL, "
                       "b_wins INTEGER NOT NULL, PRIMARY KEY(a, ac, b, bc)) WITHOUT ROWID");
        } else if (next == 3) {
            // The display aids of each seat; the matches stored before had none.
            steps << QStringLiteral("ALTER TABLE seats ADD COLUMN hints INTEGER NOT NULL DEFAULT 0")
                  << QStringLiteral("ALTER TABLE seats ADD COLUMN path INTEGER NOT NULL DEFAULT 0");
        } else if (next == 4) {
            // The practice begins empty; matches stored before are left as they were.
            steps
                << QStringLiteral(
                       "CREATE TABLE practice(challenge TEXT PRIMARY KEY, tries INTEGER NOT NULL, "
                       "stars INTEGER NOT NULL, solved INTEGER NOT NULL) WITHOUT ROWID")
                << QStringLiteral("CREATE TABLE daily(day TEXT PRIMARY KEY, challenge TEXT NOT "
                                  "NULL) WITHOUT ROWID");
        }
        bool ok = true;
        // After the first failing statement, ok stays false and the remaining statements are not
        // run.
        for (const QString &sql : std::as_const(steps))
            ok = ok && run(q, sql, m_lastError, text);
        // Version 2 builds standings and rivals from the seats already stored. Rows are grouped by
        // match_id in ascending order, so the streaks follow the order in which the matches were
        // stored.
        if (ok && next == 2) {
            // The standings of the matches stored so far, in the order they were played.
            QSqlQuery seats(db);
            seats.setForwardOnly(true);
            ok = run(seats,
                     QStringLiteral("SELECT match_id, name, computer, won, knocked FROM seats "
                                    "ORDER BY match_id, fish"),
                     m_lastError, text);
            QList<SeatRecord> match;
            qint64 current = -1;
            // Tallies the seats gathered for one match and empties the list; with no seats
            // gathered it does nothing.
            const auto flush = [&] {
                if (!match.isEmpty())
                    ok = ok && tallyMatch(match);
                match.clear();
            };
            while (ok && seats.next()) {
                // A new match_id flushes the previous match. On the first row current is -1 and
                // the list is empty, so nothing is tallied.
                if (seats.value(0).toLongLong() != current)
                    flush();
                current = seats.value(0).toLongLong();
                SeatRecord s;
                s.name = seats.value(1).toString();
                s.computer = seats.value(2).toInt();
                s.won = seats.value(3).toBool();
                s.knocked = seats.value(4).toInt();
                match << s;
            }
            // The last match has no following row to flush it, so it is flushed here.
            flush();
        }
        ok = ok && run(q, QStringLiteral("PRAGMA user_version=%1").arg(next), m_lastError, text) &&
             run(q, QStringLiteral("COMMIT"), m_lastError, text);
        if (!ok) {
            m_problem = text;
            // The rollback runs on a fresh query; user_version keeps the previous step's number.
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    return true;
}

// Runs inside the caller's transaction and does not begin its own. It writes one standings row per
// part and one rivals row per pair of parts. For example, a first match that is won starts an
// entry at streak 1 and best 1; a stored streak of 2 with best 3 becomes 3 and 3 after a win, then
// 4 and 4 after another win, then 0 and 4 after a loss.
bool RecordsDb::tallyMatch(const QList<SeatRecord> &seats)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QString text;
    const QList<Part> parts = partsOf(seats);
    QSqlQuery standing(db);
    // The streak runs on while the entry wins and drops to 0 with a match it loses.
    standing.prepare(QStringLiteral(
        "INSERT INTO standings(name, computer, matches, wins, knocked, streak, best_streak) "
        "VALUES(COALESCE(?, ''), ?, 1, ?, ?, ?, ?) ON CONFLICT(name, computer) DO UPDATE SET "
        "matches = matches + 1, wins = wins + excluded.wins, knocked = knocked + excluded.knocked, "
        "streak = CASE WHEN excluded.wins > 0 THEN streak + 1 ELSE 0 END, "
        "best_streak = MAX(best_streak, CASE WHEN excluded.wins > 0 THEN streak + 1 ELSE 0 END)"));
    // The six values fill the placeholders in order: won is bound three times, for wins, streak
    // and best_streak, and COALESCE turns a NULL name into '' to meet NOT NULL.
    for (const Part &p : parts) {
        standing.addBindValue(p.key.name);
        standing.addBindValue(p.key.computer);
        standing.addBindValue(int(p.won));
        standing.addBindValue(p.knocked);
        standing.addBindValue(int(p.won));
        standing.addBindValue(int(p.won));
        if (!run(standing, m_lastError, text)) {
            m_problem = text;
            return false;
        }
    }
    QSqlQuery rival(db);
    rival.prepare(
        QStringLiteral("INSERT INTO rivals(a, ac, b, bc, matches, a_wins, b_wins) "
                       "VALUES(COALESCE(?, ''), ?, COALESCE(?, ''), ?, 1, ?, ?) "
                       "ON CONFLICT(a, ac, b, bc) DO UPDATE SET matches = matches + 1, "
                       "a_wins = a_wins + excluded.a_wins, b_wins = b_wins + excluded.b_wins"));
    // Each unordered pair is written once, with i < j; because the parts are sorted, a is always
    // the smaller key. Three parts give three rows.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        for (qsizetype j = i + 1; j < parts.size(); ++j) {
            rival.addBindValue(parts[i].key.name);
            rival.addBindValue(parts[i].key.computer);
            rival.addBindValue(parts[j].key.name);
            rival.addBindValue(parts[j].key.computer);
            rival.addBindValue(int(parts[i].won));
            rival.addBindValue(int(parts[j].won));
            if (!run(rival, m_lastError, text)) {
                m_problem = text;
                return false;
            }
        }
    }
    return true;
}

bool RecordsDb::store(MatchRecord &match)
{
    QList<MatchRecord> one{match};
    const bool ok = store(one);
    // The id that store(list) assigned is copied back into the caller's match.
    match.id = one.first().id;
    return ok;
}

bool RecordsDb::store(QList<MatchRecord> &matches)
{
    m_problem.clear();
    m_deferred = false;
    m_lastError = 0;
    // The matches kept while the file was held go first, in the same transaction. A
    // file of them that cannot be read is left as it is.
    const QString pendingFile = PendingMatches::pathFor(m_path);
    QString unread;
    // With no path there is no pending file to read.
    const QList<MatchRecord> waiting =
        m_path.isEmpty() ? QList<MatchRecord>() : PendingMatches::read(pendingFile, &unread);
    // The pending file is removed later only when it was read without error; a file that could not
    // be read is neither removed nor rewritten.
    const bool pendingKept = unread.isEmpty() && QFile::exists(pendingFile);
    QList<MatchRecord> all = waiting + matches;
    if (!isOpen()) {
        // After an open that failed on a held file, the waiting matches and the new ones are
        // written to the pending file. This happens only when the old pending file was read, since
        // writing replaces that file whole.
        if (m_openBusy && unread.isEmpty())
            return keepForLater(all);
        m_problem = QCoreApplication::translate("PvxCore", "Зал славы недоступен.");
        return false;
    }
    // waiting tells storeInTransaction how many entries at the front of all came from the pending
    // file.
    bool ok = storeInTransaction(all, waiting.size());
    // On damage the file is set aside and every match is stored again in the fresh file. The
    // message keeps setAside's text and adds the second failure's text, if any.
    if (!ok && damagedError() && setAside()) {
        const QString told = m_problem;
        ok = storeInTransaction(all, waiting.size());
        m_problem = told + (ok ? QString() : QLatin1Char(' ') + m_problem);
    }
    if (ok) {
        // The caller's matches follow the waiting ones in all, so match i sits at waiting.size() +
        // i.
        for (qsizetype i = 0; i < matches.size(); ++i)
            matches[i].id = all.at(waiting.size() + i).id;
        // Stored: the waiting matches' file goes. Were it left by a crash, the next store
        // finds its matches stored and passes them over.
        if (pendingKept)
            QFile::remove(pendingFile);
        return true;
    }
    // A store that failed as busy, after the busy timeout, is deferred in the same way as a store
    // with no connection.
    if (busy() && unread.isEmpty())
        return keepForLater(all);
    return false;
}

// Returns false even when the matches were kept; m_deferred is what tells a deferral from a
// failure, and the message gives the pending file's path.
bool RecordsDb::keepForLater(const QList<MatchRecord> &matches)
{
    const QString pendingFile = PendingMatches::pathFor(m_path);
    if (const QString why = PendingMatches::write(pendingFile, matches); !why.isEmpty()) {
        m_problem = QCoreApplication::translate(
                        "PvxCore", "Зал славы занят другой программой, и матч не удалось "
                                   "отложить:") +
                    QLatin1Char(' ') + why;
        return false;
    }
    m_deferred = true;
    m_problem =
        QCoreApplication::translate("PvxCore", "Зал славы занят другой программой. Матч сохранён в "
                                               "файле %1 и попадёт в зал славы позже.")
            .arg(pendingFile);
    return false;
}

// Stores every match in one transaction. Any failure rolls back the whole transaction and sets
// every id to 0, so either all of the matches are stored or none are.
bool RecordsDb::storeInTransaction(QList<MatchRecord> &matches, qsizetype waiting)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    QString text;
    if (!run(q, QStringLiteral("BEGIN IMMEDIATE"), m_lastError, text)) {
        m_problem = text;
        return false;
    }
    QSqlQuery insertMatch(db);
    insertMatch.prepare(
        QStringLiteral("INSERT INTO matches(played, kind, settings, perished, "
                       "winner, replay) VALUES(COALESCE(?, ''), COALESCE(?, ''), COALESCE(?, ''), "
                       "COALESCE(?, ''), COALESCE(?, ''), "
                       "COALESCE(?, ''))"));
    QSqlQuery insertSeat(db);
    insertSeat.prepare(QStringLiteral(
        "INSERT INTO seats(match_id, fish, name, computer, team, won, strikes, knocked, falls, "
        "slide, hardest, hints, path) VALUES(?, ?, COALESCE(?, ''), ?, COALESCE(?, ''), ?, ?, ?, "
        "?, ?, ?, ?, ?)"));
    QSqlQuery stored(db);
    // A waiting match is recognised by its played time and kind; when one is found, it takes the
    // stored id and is not inserted again.
    stored.prepare(QStringLiteral("SELECT id FROM matches WHERE played = ? AND kind = ?"));
    bool ok = true;
    for (qsizetype i = 0; i < matches.size(); ++i) {
        MatchRecord &m = matches[i];
        if (i < waiting) {
            stored.addBindValue(m.played.toString(Qt::ISODateWithMs));
            stored.addBindValue(m.kind);
            if (!(ok = run(stored, m_lastError, text)))
                break;
            const bool found = stored.next();
            if (found)
                m.id = stored.value(0).toLongLong();
            // finish releases the result so the statement can be run again with new values on the
            // next pass.
            stored.finish();
            if (found)
                continue;
        }
        QStringList perished;
        for (int fish : std::as_const(m.perished))
            perished << QString::number(fish);
        insertMatch.addBindValue(m.played.toString(Qt::ISODateWithMs));
        insertMatch.addBindValue(m.kind);
        insertMatch.addBindValue(m.settings);
        insertMatch.addBindValue(perished.join(QLatin1Char(' ')));
        insertMatch.addBindValue(m.winner);
        insertMatch.addBindValue(m.replayPath);
        if (!(ok = run(insertMatch, m_lastError, text)))
            break;
        // lastInsertId is the INTEGER PRIMARY KEY of the new row, which the seat rows refer to.
        m.id = insertMatch.lastInsertId().toLongLong();
        for (const SeatRecord &s : std::as_const(m.seats)) {
            // Thirteen values, in the order of the insert's columns.
            for (const QVariant &v :
                 {QVariant(m.id), QVariant(s.fish), QVariant(s.name), QVariant(s.computer),
                  QVariant(s.team), QVariant(int(s.won)), QVariant(s.strikes), QVariant(s.knocked),
                  QVariant(s.falls), QVariant(s.longestSlide), QVariant(s.hardestStrike),
                  QVariant(s.hints), QVariant(int(s.pathShown))})
                insertSeat.addBindValue(v);
            if (!(ok = run(insertSeat, m_lastError, text)))
                break;
        }
        // A failed seat insert has already left the seat loop; this check ends the match loop as
        // well.
        if (!ok || !(ok = tallyMatch(m.seats)))
            break;
    }
    if (ok && run(q, QStringLiteral("COMMIT"), m_lastError, text))
        return true;
    // text is empty when tallyMatch failed, because it sets m_problem itself; its message is then
    // kept.
    if (!text.isEmpty())
        m_problem = text;
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    for (MatchRecord &m : matches)
        m.id = 0;
    return false;
}

qint64 RecordsDb::matchCount() const
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Returns 0 when the count cannot be read.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM matches")) || !q.next())
        return 0;
    return q.value(0).toLongLong();
}

// Standings are ordered by wins, most first, then by fewer matches, then by name and strength, and
// split into people and computer entries. recent gives the newest matches; SQLite treats a
// negative LIMIT as no limit. Each recent match then gets its seats' names and display aids from
// one more query.
Hall RecordsDb::hall(int recent) const
{
    Hall hall;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT name, computer, matches, wins, knocked, best_streak "
                              "FROM standings ORDER BY wins DESC, matches ASC, name, computer"))) {
        while (q.next()) {
            Standing s{q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(),
                       q.value(3).toInt(),    q.value(4).toInt(), q.value(5).toInt()};
            (s.computer ? hall.computers : hall.people).append(s);
        }
    }
    q.prepare(QStringLiteral("SELECT id, played, kind, winner, replay FROM matches "
                             "ORDER BY id DESC LIMIT ?"));
    q.addBindValue(recent);
    if (q.exec()) {
        while (q.next())
            hall.recent.append({q.value(0).toLongLong(),
                                QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs),
                                q.value(2).toString(),
                                q.value(3).toString(),
                                {},
                                q.value(4).toString()});
    }
    if (hall.recent.isEmpty())
        return hall;
    q.prepare(QStringLiteral("SELECT match_id, name, hints, path FROM seats WHERE match_id >= ? "
                             "ORDER BY match_id DESC, fish"));
    // The last entry has the smallest id, so every recent match's seats have a match_id at least
    // this large.
    q.addBindValue(hall.recent.last().id);
    if (q.exec()) {
        qsizetype at = 0;
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            // Both the seat rows and the recent list run in descending id order, so at only moves
            // forward: for ids 9, 7, 4 and seat rows 9, 9, 7, 4, at stays 0 for the two 9s, then
            // moves to 1 and 2. A row with no matching entry is skipped.
            while (at < hall.recent.size() && hall.recent[at].id > id)
                ++at;
            if (at < hall.recent.size() && hall.recent[at].id == id) {
                RecentMatch &m = hall.recent[at];
                m.names << q.value(1).toString();
                m.hinted = m.hinted || q.value(2).toInt() > 0;
                m.pathShown = m.pathShown || q.value(3).toInt() != 0;
            }
        }
    }
    return hall;
}

HeadToHead RecordsDb::headToHead(const Standing &a, const Standing &b) const
{
    Key ka{a.name, a.computer};
    Key kb{b.name, b.computer};
    // The keys are put in the order partsOf stores them. When they are swapped, the win columns
    // are read the other way round, so winsA always belongs to a.
    const bool swapped = kb < ka;
    if (swapped)
        std::swap(ka, kb);
    HeadToHead h;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT matches, a_wins, b_wins FROM rivals "
                             "WHERE a = ? AND ac = ? AND b = ? AND bc = ?"));
    q.addBindValue(ka.name);
    q.addBindValue(ka.computer);
    q.addBindValue(kb.name);
    q.addBindValue(kb.computer);
    // With no row for this pair, h is returned as built.
    if (q.exec() && q.next()) {
        h.matches = q.value(0).toInt();
        h.winsA = q.value(swapped ? 2 : 1).toInt();
        h.winsB = q.value(swapped ? 1 : 2).toInt();
    }
    return h;
}

MatchRecord RecordsDb::match(qint64 id) const
{
    MatchRecord m;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT played, kind, settings, perished, winner, replay FROM matches "
                             "WHERE id = ?"));
    q.addBindValue(id);
    // A match that is not found comes back as a default record with id 0.
    if (!q.exec() || !q.next())
        return m;
    m.id = id;
    m.played = QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs);
    m.kind = q.value(1).toString();
    m.settings = q.value(2).toString();
    for (const QString &f : q.value(3).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        m.perished << f.toInt();
    m.winner = q.value(4).toString();
    m.replayPath = q.value(5).toString();
    q.prepare(QStringLiteral("SELECT fish, name, computer, team, won, strikes, knocked, falls, "
                             "slide, hardest, hints, path FROM seats WHERE match_id = ? "
                             "ORDER BY fish"));
    q.addBindValue(id);
    if (q.exec()) {
        // The values fill SeatRecord's fields in declaration order, ending with path as pathShown.
        while (q.next())
            m.seats.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(),
                            q.value(3).toString(), q.value(4).toBool(), q.value(5).toInt(),
                            q.value(6).toInt(), q.value(7).toInt(), q.value(8).toInt(),
                            q.value(9).toInt(), q.value(10).toInt(), q.value(11).toBool()});
    }
    return m;
}

// Every try adds 1 to tries. stars and solved are kept as the maximum so far, so a failed try
// never lowers them.
bool RecordsDb::storeTry(const QString &challenge, bool met, int stars, const QDate &day,
                         bool daily)
{
    m_problem.clear();
    m_lastError = 0;
    if (!isOpen()) {
        m_problem = QCoreApplication::translate("PvxCore", "Зал славы недоступен.");
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    QString text;
    bool ok = run(q, QStringLiteral("BEGIN IMMEDIATE"), m_lastError, text);
    if (ok) {
        q.prepare(QStringLiteral(
            "INSERT INTO practice(challenge, tries, stars, solved) VALUES(?, 1, ?, ?) "
            "ON CONFLICT(challenge) DO UPDATE SET tries = tries + 1, "
            "stars = max(stars, excluded.stars), solved = max(solved, excluded.solved)"));
        q.addBindValue(challenge);
        // A try that did not meet the challenge is stored with 0 stars.
        q.addBindValue(met ? stars : 0);
        q.addBindValue(met ? 1 : 0);
        ok = run(q, m_lastError, text);
    }
    if (ok && met && daily && day.isValid()) {
        // OR IGNORE keeps the first challenge recorded for a day.
        q.prepare(QStringLiteral("INSERT OR IGNORE INTO daily(day, challenge) VALUES(?, ?)"));
        q.addBindValue(day.toString(Qt::ISODate));
        q.addBindValue(challenge);
        ok = run(q, m_lastError, text);
    }
    // Once a step has failed, COMMIT is skipped and the transaction is rolled back.
    ok = ok && run(q, QStringLiteral("COMMIT"), m_lastError, text);
    if (!ok) {
        m_problem = text;
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    }
    return ok;
}

PracticeProgress RecordsDb::progress(const QString &challenge) const
{
    PracticeProgress p;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT tries, stars, solved FROM practice WHERE challenge = ?"));
    q.addBindValue(challenge);
    // A challenge never tried comes back with p as built.
    if (q.exec() && q.next()) {
        p.tries = q.value(0).toInt();
        p.stars = q.value(1).toInt();
        p.solved = q.value(2).toBool();
    }
    return p;
}

QHash<QString, int> RecordsDb::practiceStars() const
{
    QHash<QString, int> stars;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Only solved challenges are listed.
    if (q.exec(QStringLiteral("SELECT challenge, stars FROM practice WHERE solved")))
        while (q.next())
            stars.insert(q.value(0).toString(), q.value(1).toInt());
    return stars;
}

DailyStreak RecordsDb::dailyStreak(const QDate &today) const
{
    DailyStreak s;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    // ISO dates sort as text in date order, so consecutive days follow one another in the rows.
    if (!q.exec(QStringLiteral("SELECT day FROM daily ORDER BY day")))
        return s;
    QDate last;
    int run = 0;
    while (q.next()) {
        const QDate day = QDate::fromString(q.value(0).toString(), Qt::ISODate);
        // A row that is not a valid date is skipped without breaking the run.
        if (!day.isValid())
            continue;
        // For the days 3, 4, 5, 7 of a month, run becomes 1, 2, 3, 1 and best becomes 3; current
        // is 1 only when today is the 7th or the 8th.
        run = last.isValid() && last.daysTo(day) == 1 ? run + 1 : 1;
        s.best = std::max(s.best, run);
        last = day;
    }
    // The run still counts while today's challenge may yet be met.
    if (last.isValid() && (last == today || last.daysTo(today) == 1))
        s.current = run;
    return s;
}
