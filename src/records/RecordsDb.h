#pragma once

#include "records/MatchRecord.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// A name's standing in the hall of fame. People and computer seats are kept apart: a
// computer seat is its name at one strength.
struct Standing
{
    QString name;
    int computer = 0; // 0 a person, else the strength 1..3
    int matches = 0;
    int wins = 0;
    int knocked = 0;
    int bestStreak = 0; // the most wins in a row

    double winShare() const { return matches ? double(wins) / matches : 0; }
};

// Two names that sat at the same matches.
struct HeadToHead
{
    int matches = 0;
    int winsA = 0;
    int winsB = 0;
};

// A stored match as the list of recent ones shows it.
struct RecentMatch
{
    qint64 id = 0;
    QDateTime played;
    QString kind;
    QString winner;
    QStringList names; // the seats' names in fish order
    QString replayPath;
    // A person asked for a hint, or was shown the path, in this match.
    bool hinted = false;
    bool pathShown = false;
};

// What the hall of fame window shows.
struct Hall
{
    QList<Standing> people;    // most wins first
    QList<Standing> computers; // most wins first
    QList<RecentMatch> recent; // newest first
};

// A challenge's progress: the tries so far and the most stars a success earned.
struct PracticeProgress
{
    int tries = 0;
    int stars = 0;
    bool solved = false;
};

// Days in a row on which the challenge of the day was met: the run that ends today (or
// yesterday, still open today) and the longest ever.
struct DailyStreak
{
    int current = 0;
    int best = 0;
};

// The records of finished matches, in an SQLite file in the player's data folder. It
// owns the connection and the schema: the file carries its schema version and is
// brought up to date by numbered migrations when it is opened. The file is in
// write-ahead-log mode and each match is stored in one transaction, so a second copy of
// the game or a crash never loses a stored match. A file that cannot be read is set
// aside under a name of its own (damagedPath) and a fresh one begins. Matches that find
// the file held by another program past the wait are kept beside it
// (PendingMatches::pathFor) and stored, oldest first, with the next store or when the
// file is next opened.
class RecordsDb
{
public:
    // The schema this game writes:
    //   1  the matches and their seats
    //   2  the standings and head-to-head tables the hall reads, kept up by each store
    //   3  each seat's display aids (hints asked for, the path shown)
    //   4  the practice: each challenge's tries and stars, the days the daily one was met
    static constexpr int CurrentVersion = 4;
    static constexpr int RecentCount = 50;

    enum class Opened
    {
        Fresh,    // a new file
        Existing, // an existing file, brought up to date
        SetAside, // the file was damaged: kept aside, a fresh one begun
        Failed    // no records this time (see problem())
    };

    RecordsDb();
    ~RecordsDb();
    RecordsDb(const RecordsDb &) = delete;
    RecordsDb &operator=(const RecordsDb &) = delete;

    // Opens or makes the file and brings its schema up to `version` (lower only to
    // make the files of earlier games).
    Opened open(const QString &path, int version = CurrentVersion);
    void close();
    bool isOpen() const;
    const QString &path() const { return m_path; }
    // Why the last open or store went wrong, in words for the player, or "".
    const QString &problem() const { return m_problem; }
    int version() const;

    // Stores the matches, in one transaction with any that were waiting; each gets its
    // id. A file found damaged on the way is set aside and the matches go into a fresh
    // one. False when they could not be stored (problem() says why); when another
    // program held the file past the wait, they are kept for later (deferred()).
    bool store(QList<MatchRecord> &matches);
    bool store(MatchRecord &match);
    // The last open or store failed because another program held the file past the wait.
    bool busy() const;
    // The last store kept its matches for later; problem() tells the player where.
    bool deferred() const { return m_deferred; }

    qint64 matchCount() const;
    // Everything the hall shows, the recent matches up to `recent`.
    Hall hall(int recent = RecentCount) const;
    HeadToHead headToHead(const Standing &a, const Standing &b) const;
    // The stored match, seats included; id 0 when there is none.
    MatchRecord match(qint64 id) const;

    // One try at the challenge named `challenge` (its file name): counted, and when the
    // goal was met the stars kept if more than before. With `daily`, a met goal also marks
    // `day` as a day the challenge of the day was met. One transaction.
    bool storeTry(const QString &challenge, bool met, int stars, const QDate &day = {},
                  bool daily = false);
    PracticeProgress progress(const QString &challenge) const;
    // The stars of every challenge with a success, by name.
    QHash<QString, int> practiceStars() const;
    DailyStreak dailyStreak(const QDate &today) const;

    // The names damaged files are kept under: the first "<file>.damaged", the next
    // "<file>.damaged-2" and so on; none is ever written over.
    static QString damagedPath(const QString &path, int n = 1)
    {
        return path + QStringLiteral(".damaged") +
               (n > 1 ? QStringLiteral("-%1").arg(n) : QString());
    }
    // The name the last damaged file was set aside under, or "".
    const QString &setAsidePath() const { return m_setAside; }

private:
    Opened openFile(const QString &path, int version);
    bool keepForLater(const QList<MatchRecord> &matches);
    bool openConnection();
    bool migrate(int from, int to);
    bool setAside();
    // The first `waiting` matches were kept for later: one found stored already (its
    // file was not removed after the commit that stored it) is not stored again.
    bool storeInTransaction(QList<MatchRecord> &matches, qsizetype waiting = 0);
    bool damagedError() const;
    // Adds one match to the standings and the head-to-head table.
    bool tallyMatch(const QList<SeatRecord> &seats);

    QString m_connection;
    QString m_path;
    QString m_problem;
    QString m_setAside;
    bool m_openBusy = false; // the last open found the file held by another program
    bool m_deferred = false;
    int m_lastError = 0; // the SQLite code of the last failure
};
