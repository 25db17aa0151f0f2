// The match's fingerprint: machines that play the same moves compare it after each one,
// so it must be the same number on every machine and in every version of the game, and
// it must change with every bit a motion or a turn's end changes.

#include "core/files/ReplayRecord.h"
#include "core/files/SettingsForm.h"
#include "core/match/ReplaySimulator.h"
#include "core/match/StateHash.h"
#include "core/model/MatchState.h"
#include "core/physics/PhysicsEvents.h"

#include <QTest>

#include <cmath>

namespace {

// The match of a recorded file, before its first move (`played` false) or played to its
// end.
MatchState recordedMatch(const QString &name, bool played)
{
    MatchState state;
    SettingsForm form;
    ReplayRecord::Loaded record;
    const LoadResult loaded =
        ReplayRecord::Load(QStringLiteral(PVX_TEST_DATA "/sim/") + name, state, form, record);
    if (!loaded.ok())
        qFatal("%s: %s", qPrintable(name), qPrintable(loaded.description));
    if (played) {
        PhysicsEvents silent;
        ReplaySimulator(state, silent).run(record.moves);
    }
    return state;
}

} // namespace

class TestStateHash : public QObject
{
    Q_OBJECT

private slots:
    // The numbers the game has always given for these matches: a machine of another
    // build or version compares its own with them.
    void knownMatchesGiveTheirKnownHash_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("played");
        QTest::addColumn<quint64>("hash");
        QTest::newRow("two players, at the start")
            << "two-players-top-walls.sav" << false << quint64(0xcbbdc763d91e78c4ULL);
        QTest::newRow("two players, played")
            << "two-players-top-walls.sav" << true << quint64(0x7ec045d6658ca677ULL);
        QTest::newRow("eight players, at the start")
            << "eight-players-side-walls.sav" << false << quint64(0x67a58ba7f9024a28ULL);
        QTest::newRow("eight players, played")
            << "eight-players-side-walls.sav" << true << quint64(0x7dbe534f258e48f7ULL);
        QTest::newRow("seven players, 80 turns")
            << "seven-players-big-desk.sav" << true << quint64(0x8c542013e073c88bULL);
        QTest::newRow("a motion cut short")
            << "six-players-cut-short.sav" << true << quint64(0xceb5d614f9d8e4b9ULL);
    }
    void knownMatchesGiveTheirKnownHash()
    {
        QFETCH(QString, record);
        QFETCH(bool, played);
        QFETCH(quint64, hash);
        QCOMPARE(QString::number(stateHash(recordedMatch(record, played)), 16),
                 QString::number(hash, 16));
    }

    void theHashSeesEveryBitAMotionChanges()
    {
        const MatchState played =
            recordedMatch(QStringLiteral("eight-players-side-walls.sav"), true);
        const quint64 base = stateHash(played);
        QCOMPARE(stateHash(MatchState(played)), base);
        MatchState changed = played;
        changed.RybaTab(2).Phi = std::nextafter(changed.RybaTab(2).Phi, 10.0);
        QVERIFY(stateHash(changed) != base);
        changed = played;
        changed.RybaTab(3).Xvec = -changed.RybaTab(3).Xvec + 1e-300;
        QVERIFY(stateHash(changed) != base);
        changed = played;
        changed.RybaTab(1).Sginul += 1;
        QVERIFY(stateHash(changed) != base);
        changed = played;
        changed.CurNG = qint16(changed.CurNG % changed.Num + 1);
        QVERIFY(stateHash(changed) != base);
    }
};

QTEST_GUILESS_MAIN(TestStateHash)
#include "tst_statehash.moc"
