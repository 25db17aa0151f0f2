// A replay's timeline finds the match at any strike, in any order, bit for bit as
// playing the record straight to that strike leaves it; a viewer plays on from there to
// the record's own end, and a new match played on from a strike starts exactly there.

#include "core/files/ReplayRecord.h"
#include "core/files/ReplayRecorder.h"
#include "core/files/SettingsForm.h"
#include "core/files/TextSink.h"
#include "core/match/MoveSource.h"
#include "core/match/ReplaySimulator.h"
#include "core/match/ReplayTimeline.h"
#include "core/match/StateHash.h"
#include "core/model/MatchState.h"
#include "core/physics/PhysicsEvents.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cstring>
#include <vector>

namespace {

struct Record
{
    MatchState start;
    QList<ReplayMove> moves;
};

Record load(const QString &path)
{
    Record r;
    SettingsForm form;
    ReplayRecord::Loaded loaded;
    const LoadResult result = ReplayRecord::Load(path, r.start, form, loaded);
    if (!result.ok())
        qFatal("%s: %s", qPrintable(path), qPrintable(result.description));
    r.moves = loaded.moves;
    return r;
}

// The record played straight through as pvx-sim plays it, the match kept as each turn
// begins (position p as strike p + 1 begins) and at the end.
class StraightReplay : public MatchObserver
{
public:
    explicit StraightReplay(const Record &record) : m_state(record.start)
    {
        PhysicsEvents silent;
        ReplaySimulator sim(m_state, silent);
        sim.addObserver(this);
        result = sim.run(record.moves);
        // A record that runs out begins one more turn, which finds no move: the match is
        // kept at its end already.
        if (result.end != ReplaySimulator::End::Record)
            positions.push_back(m_state);
    }

    void turnBegan(int fish) override
    {
        positions.push_back(m_state);
        strikers.append(fish);
    }

    std::vector<MatchState> positions; // 0..strikes
    QList<int> strikers;
    ReplaySimulator::Result result;

private:
    MatchState m_state;
};

// A viewer that draws the fish as they move.
class Drawing : public MatchObserver
{
public:
    bool drawsFish() const override { return true; }
    void drawFish(int) override { ++draws; }

    int draws = 0;
};

template <class T> bool sameBits(const T &a, const T &b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The first field in which two matches differ, bit for bit, or "".
QString difference(const MatchState &a, const MatchState &b)
{
    for (int i = 1; i <= MatchState::MaxFish; ++i) {
        const Ryba &x = a.RybaTab(i);
        const Ryba &y = b.RybaTab(i);
        const QString fish = QStringLiteral("fish %1 ").arg(i);
        if (x.Xpos != y.Xpos || x.Ypos != y.Ypos)
            return fish + QStringLiteral("place");
        if (!sameBits(x.Xvec, y.Xvec) || !sameBits(x.Yvec, y.Yvec))
            return fish + QStringLiteral("speed");
        if (!sameBits(x.u, y.u) || !sameBits(x.Phi, y.Phi))
            return fish + QStringLiteral("spin or heading");
        if (x.Life != y.Life || x.AVrez != y.AVrez || x.Com != y.Com || x.Col != y.Col)
            return fish + QStringLiteral("life, team or colour");
        if (x.RName != y.RName || x.Sginul != y.Sginul)
            return fish + QStringLiteral("name or fish knocked off");
        if (a.KtoHodit(i) != b.KtoHodit(i) || a.WhoSgin(i) != b.WhoSgin(i))
            return QStringLiteral("turn order or order of perishing at %1").arg(i);
        if (!sameBits(a.RybaShift(i).Dx, b.RybaShift(i).Dx) ||
            !sameBits(a.RybaShift(i).Dy, b.RybaShift(i).Dy))
            return fish + QStringLiteral("shift");
        if (a.WallTouch(i) != b.WallTouch(i))
            return fish + QStringLiteral("wall contact");
        for (int j = 1; j <= MatchState::MaxFish; ++j)
            if (a.RybaTouch(i, j) != b.RybaTouch(i, j))
                return fish + QStringLiteral("contact with fish %1").arg(j);
        for (int j = 1; j <= MatchState::MaxPipas; ++j)
            if (a.PipaTouch(i, j) != b.PipaTouch(i, j))
                return fish + QStringLiteral("contact with post %1").arg(j);
    }
    for (int j = 1; j <= MatchState::MaxPipas; ++j) {
        const Pipa &x = a.PipaTab(j);
        const Pipa &y = b.PipaTab(j);
        if (x.Xpos != y.Xpos || x.Ypos != y.Ypos || x.Act != y.Act)
            return QStringLiteral("post %1").arg(j);
    }
    for (int k = 1; k < MatchState::MaxFish; ++k)
        if (a.SginList(k) != b.SginList(k))
            return QStringLiteral("fish lost this turn");
    if (a.CurG != b.CurG || a.CurNG != b.CurNG)
        return QStringLiteral("turn");
    if (a.CurSgin != b.CurSgin || a.SginCount != b.SginCount || a.SginBy != b.SginBy ||
        a.NoSgin != b.NoSgin || a.WinCom != b.WinCom)
        return QStringLiteral("book of the turn");
    if (a.Num != b.Num || a.MaxX != b.MaxX || a.MaxY != b.MaxY || !sameBits(a.Ftr, b.Ftr) ||
        !sameBits(a.GorK, b.GorK) || a.BorderOn != b.BorderOn || a.BordMode != b.BordMode ||
        a.BordSimm != b.BordSimm || a.PipaOn != b.PipaOn || a.PipaMode != b.PipaMode ||
        a.PipaSimm != b.PipaSimm || a.PipaCount != b.PipaCount || a.TeamGame != b.TeamGame)
        return QStringLiteral("settings");
    if (stateHash(a) != stateHash(b))
        return QStringLiteral("hash");
    return {};
}

QStringList recordPaths()
{
    QStringList paths;
    for (const QString &folder : {QStringLiteral("sim"), QStringLiteral("long")}) {
        const QDir dir(QStringLiteral(PVX_TEST_DATA "/") + folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.sav")}, QDir::Files))
            paths.append(dir.filePath(name));
    }
    return paths;
}

// Every record, with the timeline's own spacing of its copies and with copies a few
// strikes apart, so that short records are sought from copies in their middle too.
void recordRows()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("keepEvery");
    const QStringList paths = recordPaths();
    QVERIFY(paths.size() >= 9);
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).completeBaseName();
        QTest::addRow("%s", qPrintable(name)) << path << ReplayTimeline::DefaultKeepEvery;
        QTest::addRow("%s, a copy every 3", qPrintable(name)) << path << 3;
    }
}

// Positions 0..strikes in the order a viewer might visit them.
QList<int> visits(int strikes, const QString &order)
{
    QList<int> positions;
    for (int p = 0; p <= strikes; ++p)
        positions.append(p);
    if (order == QLatin1String("back from the end"))
        std::reverse(positions.begin(), positions.end());
    if (order == QLatin1String("random")) {
        QRandomGenerator rng(34);
        for (qsizetype i = positions.size() - 1; i > 0; --i)
            positions.swapItemsAt(i, rng.bounded(i + 1));
    }
    return positions;
}

} // namespace

class TestReplayTimeline : public QObject
{
    Q_OBJECT

private slots:
    void seekingGivesTheMatchPlayingStraightThereGives_data() { recordRows(); }
    void seekingGivesTheMatchPlayingStraightThereGives()
    {
        QFETCH(QString, path);
        QFETCH(int, keepEvery);
        const Record record = load(path);
        const StraightReplay straight(record);
        const ReplayTimeline timeline(record.start, record.moves, keepEvery);
        QCOMPARE(timeline.strikes(), straight.result.turns);
        QCOMPARE(int(straight.positions.size()), timeline.strikes() + 1);
        if (keepEvery == 3)
            QVERIFY(timeline.keptCount() >= 1 + timeline.strikes() / 3);

        // One state seeks after another, as a viewer's does.
        MatchState shown;
        for (const QString &order :
             {QStringLiteral("forward from the start"), QStringLiteral("back from the end"),
              QStringLiteral("random")}) {
            for (int p : visits(timeline.strikes(), order)) {
                timeline.seek(p, shown);
                const QString why = difference(shown, straight.positions[size_t(p)]);
                if (!why.isEmpty())
                    QFAIL(qPrintable(
                        QStringLiteral("%1, position %2: %3").arg(order).arg(p).arg(why)));
            }
        }
        QVERIFY(difference(timeline.stateAt(-3), straight.positions.front()).isEmpty());
        QVERIFY(difference(timeline.stateAt(timeline.strikes() + 5), straight.positions.back())
                    .isEmpty());
    }

    // The marks of the timeline: who struck each strike, which fish it sent off the desk,
    // and the number of strikes as pvx-sim counts its turns.
    void eachStrikeTellsWhoStruckAndWhoPerished_data() { recordRows(); }
    void eachStrikeTellsWhoStruckAndWhoPerished()
    {
        QFETCH(QString, path);
        QFETCH(int, keepEvery);
        const Record record = load(path);
        const StraightReplay straight(record);
        const ReplayTimeline timeline(record.start, record.moves, keepEvery);

        // pvx-sim's own turns, where its known output is kept beside the record.
        QFile out(path.left(path.size() - 4) + QStringLiteral(".out"));
        if (out.open(QIODevice::ReadOnly)) {
            const QRegularExpression turn(QStringLiteral("^turn (\\d+) fish (\\d+)$"),
                                          QRegularExpression::MultilineOption);
            QList<int> simFish;
            for (auto it = turn.globalMatch(QString::fromLatin1(out.readAll())); it.hasNext();)
                simFish.append(it.next().captured(2).toInt());
            QCOMPARE(timeline.strikes(), int(simFish.size()));
            for (int k = 1; k <= timeline.strikes(); ++k)
                QCOMPARE(timeline.strike(k).fish, simFish.at(k - 1));
        }

        int perishedInAll = 0;
        for (int k = 1; k <= timeline.strikes(); ++k) {
            const ReplayTimeline::Strike &strike = timeline.strike(k);
            QCOMPARE(strike.fish, straight.strikers.at(k - 1));
            QCOMPARE(strike.pot, record.moves.at(k - 1).isPot());
            QVERIFY(strike.steps >= 1);
            QList<int> perished;
            const MatchState &before = straight.positions[size_t(k - 1)];
            const MatchState &after = straight.positions[size_t(k)];
            for (int i = 1; i <= before.Num; ++i)
                if (before.RybaTab(i).Life && !after.RybaTab(i).Life)
                    perished.append(i);
            QList<int> told = strike.perished;
            std::sort(told.begin(), told.end());
            QCOMPARE(told, perished);
            perishedInAll += int(perished.size());
        }
        const MatchState &end = straight.positions.back();
        QCOMPARE(perishedInAll, end.Num - end.LiveCount());
    }

    // Known marks of one record: fish 1 and 2 take turns, and the fifth strike sends
    // fish 1 off the desk, which ends the match with fish 2 the winner.
    void aKnownMatchHasItsKnownMarks()
    {
        const Record record = load(QStringLiteral(PVX_TEST_DATA "/sim/two-players-top-walls.sav"));
        const ReplayTimeline timeline(record.start, record.moves);
        QCOMPARE(timeline.strikes(), 5);
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(timeline.strike(k).fish, k % 2 == 1 ? 1 : 2);
        for (int k = 1; k <= 4; ++k)
            QVERIFY(timeline.strike(k).perished.isEmpty());
        QCOMPARE(timeline.strike(5).perished, QList<int>{1});
        QCOMPARE(timeline.outcome().end, MatchEnd::Winner);
        QCOMPARE(timeline.outcome().winner, 2);
        QCOMPARE(timeline.outcomeAt(4).end, MatchEnd::None);
        QCOMPARE(timeline.outcomeAt(5).end, MatchEnd::Winner);
    }

    // A viewer's own session taken up at a position plays on to the record's end, the
    // same match, outcome and count of turns as the whole record played from its start.
    void aViewerPlaysOnFromAnyPositionToTheRecordsEnd_data() { recordRows(); }
    void aViewerPlaysOnFromAnyPositionToTheRecordsEnd()
    {
        QFETCH(QString, path);
        QFETCH(int, keepEvery);
        const Record record = load(path);
        const StraightReplay straight(record);
        const ReplayTimeline timeline(record.start, record.moves, keepEvery);
        const int s = timeline.strikes();
        for (int p : {0, 1, s / 3, s / 2, s - 1, s}) {
            p = std::clamp(p, 0, s);
            MatchState state = timeline.stateAt(p);
            MatchSession session(state, MatchKind::Replay);
            ReplayMoves source(timeline.movesFrom(p));
            session.setMoveSource(&source);
            session.resume(p, timeline.outcomeAt(p));
            session.playToEnd();
            QVERIFY(session.isOver());
            QCOMPARE(session.outcome().end, timeline.outcome().end);
            QCOMPARE(session.outcome().winner, timeline.outcome().winner);
            QCOMPARE(session.turns(), straight.result.turns);
            const QString why = difference(state, straight.positions.back());
            if (!why.isEmpty())
                QFAIL(qPrintable(QStringLiteral("from position %1: %2").arg(p).arg(why)));
        }
    }

    // The viewer's own session, drawn as it moves, sought again and again in any order
    // and played on from wherever it was put, even after it reached the end.
    void theViewersSessionSeeksAndPlaysOn_data() { recordRows(); }
    void theViewersSessionSeeksAndPlaysOn()
    {
        QFETCH(QString, path);
        QFETCH(int, keepEvery);
        const Record record = load(path);
        const StraightReplay straight(record);
        const ReplayTimeline timeline(record.start, record.moves, keepEvery);
        const int s = timeline.strikes();

        MatchState state = record.start;
        MatchSession session(state, MatchKind::Replay);
        Drawing drawing;
        session.addObserver(&drawing);
        ReplayMoves source;
        QList<int> visited = visits(s, QStringLiteral("random")).mid(0, 12);
        visited << s << 0 << s / 2;
        for (int p : std::as_const(visited)) {
            timeline.seek(session, source, p);
            const MatchState &at = straight.positions[size_t(p)];
            if (p < s) {
                // The next strike has begun: its move is applied, the fish still stand.
                QCOMPARE(session.phase(), TurnPhase::Moving);
                QCOMPARE(session.turns(), p + 1);
                QCOMPARE(int(state.CurG), timeline.strike(p + 1).fish);
            } else {
                QVERIFY(session.isOver());
                QCOMPARE(session.outcome().end, timeline.outcome().end);
                QCOMPARE(session.turns(), s);
            }
            for (int i = 1; i <= state.Num; ++i) {
                QCOMPARE(state.RybaTab(i).Xpos, at.RybaTab(i).Xpos);
                QCOMPARE(state.RybaTab(i).Ypos, at.RybaTab(i).Ypos);
                QCOMPARE(state.RybaTab(i).Life, at.RybaTab(i).Life);
            }
            QCOMPARE(state.CurSgin, at.CurSgin);

            // Played on step by step, as the window's clock does.
            drawing.draws = 0;
            while (!session.isOver()) {
                while (session.step()) {
                }
                session.endTurn();
            }
            QCOMPARE(session.turns(), s);
            QCOMPARE(session.outcome().end, timeline.outcome().end);
            QVERIFY(p == s || drawing.draws > 0);
            const QString why = difference(state, straight.positions.back());
            if (!why.isEmpty())
                QFAIL(qPrintable(QStringLiteral("from position %1: %2").arg(p).arg(why)));
        }
    }

    // "Играть отсюда": the match a new game starts from is the replay's at that strike,
    // hash and all, with the turn of the fish that strikes next; a quick match taken up
    // there and given the record's remaining strikes ends as the record does.
    void playingOnStartsAtTheStrikeWithItsTurn_data() { recordRows(); }
    void playingOnStartsAtTheStrikeWithItsTurn()
    {
        QFETCH(QString, path);
        QFETCH(int, keepEvery);
        const Record record = load(path);
        const StraightReplay straight(record);
        const ReplayTimeline timeline(record.start, record.moves, keepEvery);
        const int s = timeline.strikes();
        for (int p : {0, 1, s / 2, s - 1, s}) {
            p = std::clamp(p, 0, s);
            const std::optional<MatchState> position = timeline.playOnFrom(p);
            const bool over = p == s && timeline.outcome().end != MatchEnd::RecordOver;
            QCOMPARE(position.has_value(), !over);
            if (over)
                continue;
            QCOMPARE(stateHash(*position), stateHash(straight.positions[size_t(p)]));
            if (p < s)
                QCOMPARE(int(position->CurG), timeline.strike(p + 1).fish);
            QCOMPARE(int(position->KtoHodit(position->CurNG)), int(position->CurG));
            QVERIFY(position->RybaTab(position->CurG).Life);
            for (int i = 1; i <= position->Num; ++i)
                QCOMPARE(position->RybaTab(i).RName, record.start.RybaTab(i).RName);

            MatchState played = *position;
            MatchSession match(played, MatchKind::Quick);
            ReplayMoves rest(timeline.movesFrom(p));
            match.setMoveSource(&rest);
            match.resume(0);
            match.playToEnd();
            QCOMPARE(match.turns(), s - p);
            QCOMPARE(match.outcome().end, timeline.outcome().end);
            QCOMPARE(stateHash(played), stateHash(straight.positions.back()));
        }
        QVERIFY(!timeline.playOnFrom(-1));
        QVERIFY(!timeline.playOnFrom(s + 1));
    }

    // The record of a match played on from a strike begins with the old record's header
    // and strikes: read back and replayed, it is the new match, strike for strike.
    void aRecordOfAMatchPlayedOnReplaysIt_data() { recordRows(); }
    void aRecordOfAMatchPlayedOnReplaysIt()
    {
        QFETCH(QString, path);
        QFETCH(int, keepEvery);
        const Record record = load(path);
        const ReplayTimeline timeline(record.start, record.moves, keepEvery);
        const int p = timeline.strikes() / 2;
        std::optional<MatchState> position = timeline.playOnFrom(p);
        QVERIFY(position);

        TextBuffer buffer;
        ReplayRecorder recorder;
        FishNames names;
        for (int i = 1; i <= MatchState::MaxFish; ++i)
            names[size_t(i - 1)] = timeline.start().RybaTab(i).RName;
        QVERIFY(recorder.OpenRecord(buffer, timeline.start(), names));
        for (const ReplayMove &m : timeline.moves().mid(0, p))
            recorder.RecordMove(m.Xvec, m.Yvec, m.X, m.Y, m.G);

        // Other strikes than the old record's: its own, last first.
        QList<ReplayMove> newMoves = timeline.moves().mid(0, 40);
        std::reverse(newMoves.begin(), newMoves.end());
        MatchState played = *position;
        MatchSession match(played, MatchKind::Quick);
        match.addObserver(&recorder);
        ReplayMoves source(newMoves);
        match.setMoveSource(&source);
        match.resume(0);
        match.playToEnd();
        match.close();
        QVERIFY(match.turns() > 0);
        QVERIFY(recorder.whole());

        QBuffer file;
        file.setData(buffer.bytes());
        QVERIFY(file.open(QIODevice::ReadOnly));
        MatchState replayed;
        SettingsForm form;
        ReplayRecord::Loaded loaded;
        QVERIFY(ReplayRecord::Load(file, replayed, form, loaded).ok());
        QCOMPARE(int(loaded.moves.size()), p + match.turns());
        PhysicsEvents silent;
        const ReplaySimulator::Result result = ReplaySimulator(replayed, silent).run(loaded.moves);
        QCOMPARE(result.turns, p + match.turns());
        QCOMPARE(stateHash(replayed), stateHash(played));
        for (int i = 1; i <= played.Num; ++i)
            QCOMPARE(replayed.RybaTab(i).RName, played.RybaTab(i).RName);
    }

    // Taken up where the match was already over, a session stays over and no turn begins.
    void aSessionTakenUpAtItsEndStaysOver()
    {
        const Record record = load(QStringLiteral(PVX_TEST_DATA "/sim/two-players-top-walls.sav"));
        const ReplayTimeline timeline(record.start, record.moves);
        MatchState state = timeline.stateAt(timeline.strikes());
        const quint64 hash = stateHash(state);
        MatchSession session(state, MatchKind::Replay);
        ReplayMoves source(record.moves);
        session.setMoveSource(&source);
        session.resume(timeline.strikes(), timeline.outcomeAt(timeline.strikes()));
        QVERIFY(session.isOver());
        QCOMPARE(session.outcome().winner, 2);
        QCOMPARE(session.phase(), TurnPhase::Idle);
        session.playToEnd();
        QCOMPARE(session.turns(), timeline.strikes());
        QCOMPARE(stateHash(state), hash);
    }
};

QTEST_APPLESS_MAIN(TestReplayTimeline)
#include "tst_replaytimeline.moc"
