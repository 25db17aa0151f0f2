// pvx-records FILE --fill N: adds N made-up matches to the hall of fame in FILE.
// pvx-records FILE --bench: times the hall on FILE and prints
//   matches N, open_ms X, hall_ms X (the hall window's queries), insert_ms_p99 X
//   (storing one match, on a copy of the file) and db_mb X.

#include "records/RecordsDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace {

// Stores of the insert measurement, each one match in its own transaction.
constexpr int InsertSamples = 200;
// Matches stored together while filling.
constexpr int FillBatch = 1000;

int usage()
{
    std::fprintf(stderr, "usage: pvx-records FILE --fill N | --bench\n");
    return 2;
}

// A family's evening: a dozen names and the computer at three strengths, two to eight
// seats, one winner or nobody.
MatchRecord madeUp(QRandomGenerator &random, const QDateTime &when)
{
    static const char *const names[] = {"Аня",  "Боря", "Вика",  "Гена", "Даша", "Егор",
                                        "Женя", "Зоя",  "Игорь", "Катя", "Лёва", "Мила"};
    MatchRecord m;
    m.played = when;
    m.kind = random.bounded(5) == 0 ? QStringLiteral("team") : QStringLiteral("quick");
    m.settings = QStringLiteral("MaxX=800;MaxY=600;Ftr=50;Border=1;BordMode=1;Pipa=1;PipaMode=0");
    const int seats = 2 + int(random.bounded(7));
    const int winner = random.bounded(20) == 0 ? 0 : 1 + int(random.bounded(seats));
    for (int fish = 1; fish <= seats; ++fish) {
        SeatRecord s;
        s.fish = fish;
        s.computer = random.bounded(4) == 0 ? 1 + int(random.bounded(3)) : 0;
        s.name = s.computer ? QStringLiteral("Компьютер")
                            : QString::fromUtf8(names[random.bounded(int(std::size(names)))]);
        s.won = fish == winner;
        s.strikes = 1 + int(random.bounded(30));
        s.knocked = int(random.bounded(3));
        s.falls = s.won ? 0 : int(random.bounded(2));
        s.longestSlide = int(random.bounded(2000));
        s.hardestStrike = int(random.bounded(101));
        if (!s.won)
            m.perished << fish;
        else
            m.winner = s.name;
        m.seats << s;
    }
    return m;
}

int fill(RecordsDb &db, qint64 count)
{
    QRandomGenerator random(quint32(db.matchCount() + 1));
    QDateTime when = QDateTime::currentDateTime().addSecs(-count * 600);
    while (count > 0) {
        QList<MatchRecord> batch;
        for (int k = 0; k < FillBatch && count > 0; ++k, --count) {
            when = when.addSecs(600);
            batch << madeUp(random, when);
        }
        if (!db.store(batch)) {
            std::fprintf(stderr, "pvx-records: %s\n", qPrintable(db.problem()));
            return 1;
        }
    }
    std::printf("matches %lld\n", static_cast<long long>(db.matchCount()));
    return 0;
}

int bench(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    RecordsDb db;
    if (db.open(path) == RecordsDb::Opened::Failed) {
        std::fprintf(stderr, "pvx-records: %s\n", qPrintable(db.problem()));
        return 1;
    }
    const double openMs = clock.nsecsElapsed() / 1e6;

    // What the hall window reads when it opens: the standings, the recent matches and
    // the head-to-head of its first two names.
    clock.restart();
    const Hall hall = db.hall();
    if (hall.people.size() >= 2)
        db.headToHead(hall.people[0], hall.people[1]);
    const double hallMs = clock.nsecsElapsed() / 1e6;
    const qint64 matches = db.matchCount();
    db.close();
    const double mb = (QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size()) /
                      (1024.0 * 1024.0);

    // Stores are timed on a copy, so the file keeps its matches.
    const QString copy = path + QStringLiteral(".bench");
    for (const QString &tail : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile::remove(copy + tail);
        if (QFile::exists(path + tail))
            QFile::copy(path + tail, copy + tail);
    }
    QList<double> insertMs;
    {
        RecordsDb scratch;
        scratch.open(copy);
        QRandomGenerator random(7);
        for (int k = 0; k < InsertSamples; ++k) {
            MatchRecord m = madeUp(random, QDateTime::currentDateTime());
            clock.restart();
            if (!scratch.store(m)) {
                std::fprintf(stderr, "pvx-records: %s\n", qPrintable(scratch.problem()));
                return 1;
            }
            insertMs << clock.nsecsElapsed() / 1e6;
        }
    }
    for (const QString &tail : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(copy + tail);
    std::sort(insertMs.begin(), insertMs.end());
    const double p99 = insertMs[qsizetype(insertMs.size() * 99 / 100)];

    std::printf("matches %lld\nopen_ms %.2f\nhall_ms %.2f\ninsert_ms_p99 %.2f\ndb_mb %.2f\n",
                static_cast<long long>(matches), openMs, hallMs, p99, mb);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return usage();
    const QString path = args[1];
    if (args[2] == QStringLiteral("--bench") && args.size() == 3)
        return bench(path);
    if (args[2] != QStringLiteral("--fill") || args.size() != 4)
        return usage();
    bool ok = false;
    const qint64 count = args[3].toLongLong(&ok);
    if (!ok || count < 0)
        return usage();
    RecordsDb db;
    if (db.open(path) == RecordsDb::Opened::Failed) {
        std::fprintf(stderr, "pvx-records: %s\n", qPrintable(db.problem()));
        return 1;
    }
    return fill(db, count);
}
