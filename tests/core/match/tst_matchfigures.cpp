// The figures of a match: checked against what pvx-sim printed for the recorded matches,
// against a strike whose outcome is plain, and between a live match and its replay.

#include "core/files/ReplayRecord.h"
#include "core/files/ReplayRecorder.h"
#include "core/files/SettingsForm.h"
#include "core/match/MatchFigures.h"
#include "core/match/ReplaySimulator.h"
#include "core/model/MatchState.h"
#include "FakeDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// What pvx-sim printed for a record: the fish of each turn and each fish's end.
struct Printed
{
    // The fish that struck on each turn, from the fourth word of each "turn" line; index t holds
    // turn t + 1.
    QList<int> turnFish;
    QList<QPoint> places;
    QList<bool> alive;
    // The seventh word of each "fish" line, checked against that player's knocked count.
    QList<int> sginul;
};

// Splits each line on spaces and keeps only "turn" lines of four words and "fish" lines of seven,
// so other output is skipped. Fish lines are taken in order, so entry i - 1 belongs to fish i. A
// file that cannot be opened gives empty lists, which the test's size checks then reject.
Printed readPrinted(const QString &path)
{
    Printed out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    while (!file.atEnd()) {
        const QStringList w = QString::fromUtf8(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        if (w.size() == 4 && w[0] == u"turn")
            out.turnFish << w[3].toInt();
        else if (w.size() == 7 && w[0] == u"fish") {
            out.places << QPoint(w[2].toInt(), w[3].toInt());
            out.alive << (w[5].toInt() == 1);
            // The last word still carries the line's ending, so it is trimmed before it is read.
            out.sginul << w[6].trimmed().toInt();
        }
    }
    return out;
}

// Checks two sets of figures field by field. Perishes must match in order, not only as a set. Fish
// are numbered from 1 to fishCount().
void compare(const MatchFigures &a, const MatchFigures &b)
{
    QCOMPARE(a.fishCount(), b.fishCount());
    QCOMPARE(a.turns(), b.turns());
    QCOMPARE(a.aliveAfterTurn(), b.aliveAfterTurn());
    QCOMPARE(a.perishes().size(), b.perishes().size());
    for (qsizetype k = 0; k < a.perishes().size(); ++k) {
        QCOMPARE(a.perishes()[k].fish, b.perishes()[k].fish);
        QCOMPARE(a.perishes()[k].at, b.perishes()[k].at);
    }
    for (int i = 1; i <= a.fishCount(); ++i) {
        QCOMPARE(a.path(i), b.path(i));
        QCOMPARE(a.player(i).strikes, b.player(i).strikes);
        QCOMPARE(a.player(i).knocked, b.player(i).knocked);
        QCOMPARE(a.player(i).falls, b.player(i).falls);
        QCOMPARE(a.player(i).longestSlide, b.player(i).longestSlide);
        QCOMPARE(a.player(i).hardestStrike, b.player(i).hardestStrike);
    }
}

} // namespace

class tst_MatchFigures : public QObject
{
    Q_OBJECT

private slots:
    // Makes one row per .sav file. The row's value is the file name without its four-character
    // ".sav", so the matching .out beside it can be found. At least five records are required, so
    // an empty or missing folder fails instead of passing with no rows.
    void recordedMatchesGiveTheFiguresPvxSimPrinted_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList records =
            QDir(QStringLiteral(PVX_TEST_DATA "/sim")).entryList({QStringLiteral("*.sav")});
        QVERIFY(records.size() >= 5);
        for (const QString &r : records)
            QTest::newRow(qPrintable(r)) << QString(r).chopped(4);
    }

    void recordedMatchesGiveTheFiguresPvxSimPrinted()
    {
        QFETCH(QString, name);
        const QString base = QStringLiteral(PVX_TEST_DATA "/sim/") + name;
        const Printed printed = readPrinted(base + QStringLiteral(".out"));

        MatchState state;
        SettingsForm form;
        ReplayRecord::Loaded record;
        // Load reports success with an empty description.
        QCOMPARE(ReplayRecord::Load(base + QStringLiteral(".sav"), state, form, record).description,
                 QString());
        const int num = state.Num;
        // Each fish must have exactly one printed "fish" line.
        QCOMPARE(printed.places.size(), num);

        // The figures only observe the simulator, and the silent events keep the run free of other
        // output.
        MatchFigures figures(state);
        PhysicsEvents silent;
        ReplaySimulator sim(state, silent);
        sim.addObserver(&figures);
        const ReplaySimulator::Result result = sim.run(record.moves);

        QCOMPARE(figures.fishCount(), num);
        QCOMPARE(figures.turns(), result.turns);
        // Each simulated turn must have a printed "turn" line.
        QCOMPARE(int(printed.turnFish.size()), result.turns);

        // One point on the chart for the start and each turn, never rising, ending
        // with the fish left.
        const QList<int> &alive = figures.aliveAfterTurn();
        QCOMPARE(alive.size(), result.turns + 1);
        QCOMPARE(alive.first(), num);
        QCOMPARE(alive.last(), int(printed.alive.count(true)));
        for (qsizetype k = 1; k < alive.size(); ++k)
            QVERIFY2(alive[k] <= alive[k - 1], qPrintable(QString::number(k)));

        int perished = 0;
        for (int i = 1; i <= num; ++i) {
            const MatchFigures::Player &p = figures.player(i);
            // A fish's strikes are the turns it took.
            QCOMPARE(p.strikes, int(printed.turnFish.count(i)));
            QCOMPARE(p.knocked, printed.sginul[i - 1]);
            QVERIFY(p.falls <= 1);
            QCOMPARE(figures.path(i).last(), printed.places[i - 1]);
            // The strongest of the fish's own moves, in force units.
            double hardest = 0;
            for (int t = 0; t < result.turns; ++t) {
                if (printed.turnFish[t] != i)
                    continue;
                const ReplayMove &m = record.moves[t];
                // A pot carries its force in G. A strike's force is the length of its vector
                // divided by 40, so Xvec 4000 with Yvec 0 gives 100.
                hardest =
                    qMax(hardest, m.G != 0 ? std::fabs(m.G) : std::hypot(m.Xvec, m.Yvec) / 40);
            }
            // The figures keep a whole number, so the expected value is rounded the same way.
            QCOMPARE(p.hardestStrike, int(std::lround(hardest)));
            QVERIFY(p.hardestStrike <= 100);
            perished += printed.alive[i - 1] ? 0 : 1;
            // A fish that moved has slid at least as far as its path's straight stretches.
            if (figures.path(i).size() > 1)
                QVERIFY(p.longestSlide > 0);
        }

        // Every fish lost is marked once, where it left the desk, and counted once:
        // against the striker or as its own fall.
        QCOMPARE(int(figures.perishes().size()), perished);
        int counted = 0;
        for (int i = 1; i <= num; ++i)
            counted += figures.player(i).knocked + figures.player(i).falls;
        // A lost fish adds one to knocked or to falls, never both, so the sum equals the printed
        // losses.
        QCOMPARE(counted, perished);
        for (const MatchFigures::Perish &p : figures.perishes()) {
            QVERIFY(!printed.alive[p.fish - 1]);
            QCOMPARE(p.at, printed.places[p.fish - 1]);
            // Turns count from 1, so turnFish[p.turn - 1] is the fish that struck when this one
            // was lost.
            QCOMPARE(printed.turnFish[p.turn - 1], p.by);
        }
    }

    // There are no walls and no posts, so nothing stops fish 1 before the far edge.
    void fishStruckOffTheDeskFallsAndSlidesAcrossIt()
    {
        MatchState state;
        state.MaxX = 600;
        state.MaxY = 400;
        state.BorderOn = false;
        state.PipaOn = false;
        state.InitDefaults();
        state.Num = 2;
        state.StartPlaces();
        // The turn order is fish 1, then fish 2.
        for (int i = 1; i <= 2; ++i)
            state.KtoHodit(i) = qint16(i);
        // The start is read after StartPlaces, so the strike aims at where fish 1 actually stands.
        const QPoint start(state.RybaTab(1).Xpos, state.RybaTab(1).Ypos);

        MatchFigures figures(state);
        PhysicsEvents silent;
        ReplaySimulator sim(state, silent, MatchKind::Quick);
        sim.addObserver(&figures);
        // Full force straight to the right through the centre: no spin, off the far side.
        ReplayMove strike;
        // 4000 / 40 = 100, the highest force, checked again below.
        strike.Xvec = 4000;
        strike.X = qint16(start.x());
        strike.Y = qint16(start.y());
        const ReplaySimulator::Result result = sim.run(QList<ReplayMove>{strike});
        // Fish 1 falls and only fish 2 is left, so the match ends with a winner.
        QCOMPARE(result.end, ReplaySimulator::End::Winner);

        const MatchFigures::Player &p = figures.player(1);
        QCOMPARE(p.strikes, 1);
        QCOMPARE(p.falls, 1);
        QCOMPARE(p.knocked, 0);
        QCOMPARE(p.hardestStrike, 100);
        // The fish slid at least from its start to the right edge.
        QVERIFY2(p.longestSlide >= state.MaxX - start.x(),
                 qPrintable(QString::number(p.longestSlide)));
        QCOMPARE(figures.player(2).strikes, 0);
        QCOMPARE(figures.player(2).longestSlide, 0);
        // One point for the start and one after the single turn.
        QCOMPARE(figures.aliveAfterTurn(), (QList<int>{2, 1}));
        QCOMPARE(figures.perishes().size(), 1);
        // The fish is marked where it left the desk: past the right edge and on its own row.
        QVERIFY(figures.perishes()[0].at.x() > state.MaxX);
        QCOMPARE(figures.perishes()[0].at.y(), start.y());
        // The path runs left to right along the fish's row.
        const QList<QPoint> &path = figures.path(1);
        QCOMPARE(path.first(), start);
        for (qsizetype k = 1; k < path.size(); ++k)
            QVERIFY(path[k].x() > path[k - 1].x());
    }

    void replayOfALiveMatchGivesTheSamePictures()
    {
        // A live quick game plays moves of many digits and records them; its record,
        // watched again, must draw and count the same.
        MatchState live;
        SettingsForm form;
        ReplayRecord::Loaded source;
        QCOMPARE(
            ReplayRecord::Load(QStringLiteral(PVX_TEST_DATA "/sim/eight-players-side-walls.sav"),
                               live, form, source)
                .description,
            QString());
        QList<ReplayMove> moves;
        for (ReplayMove m : source.moves) {
            // The scale factors give each vector many significant digits. The replay can only
            // match if the recorder keeps them.
            m.Xvec *= 1.0000001234567;
            m.Yvec *= 0.9999998765432;
            m.recorded = false;
            moves << m;
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pvx.sav"));
        FakeDialogs dialogs;
        ReplayRecorder recorder(dialogs);
        FishNames names;
        // Copies the names of fish 1 to 8 into slots 0 to 7 for the record's header.
        for (int i = 0; i < 8; ++i)
            names[i] = live.RybaTab(i + 1).RName;
        // The record must be open before the simulator runs, so it sees every move.
        QVERIFY(recorder.OpenRecord(path, live, names));

        MatchFigures liveFigures(live);
        PhysicsEvents silent;
        ReplaySimulator liveSim(live, silent, MatchKind::Quick);
        liveSim.addObserver(&recorder);
        liveSim.addObserver(&liveFigures);
        liveSim.run(moves);
        // Ending the record completes the file before it is loaded back below.
        recorder.EndRecord();

        MatchState replay;
        ReplayRecord::Loaded record;
        QCOMPARE(ReplayRecord::Load(path, replay, form, record).description, QString());
        MatchFigures replayFigures(replay);
        // The replay runs from the state the record loaded, with the simulator's default kind.
        ReplaySimulator replaySim(replay, silent);
        replaySim.addObserver(&replayFigures);
        replaySim.run(record.moves);

        // More than ten turns, so the comparison covers a real match.
        QVERIFY(liveFigures.turns() > 10);
        compare(liveFigures, replayFigures);
    }
};

QTEST_GUILESS_MAIN(tst_MatchFigures)
#include "tst_matchfigures.moc"
