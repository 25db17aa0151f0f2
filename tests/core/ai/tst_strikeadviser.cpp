#include "core/ai/ComputerPlayer.h"
#include "core/ai/ComputerScore.h"
#include "core/ai/StrikeAdviser.h"
#include "core/match/Aiming.h"
#include "core/match/ReplaySimulator.h"
#include "core/model/MatchState.h"
#include "core/model/Numeric.h"
#include "core/physics/Physics.h"
#include "core/physics/PhysicsEvents.h"
#include "Desk.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The desk of a first run: walls top and bottom, the posts, `num` fish.
void firstRunDesk(MatchState &s, int num)
{
    resetDesk(s, num);
    s.BorderOn = true;
    s.BordMode = 1;
    s.BordSimm = true;
    s.PipaOn = true;
    s.PipaMode = 0;
    s.PipaSimm = true;
    Physics::PlacePipas(s);
}

// `plan` played from `s` to rest.
MatchState after(const MatchState &s, const KeyPlan &plan)
{
    MatchState m = s;
    MatchSession session(m, MatchKind::Loaded);
    session.playToRest(plan.move(m));
    return m;
}

bool wins(const MatchState &s, const KeyPlan &plan)
{
    const MatchState m = after(s, plan);
    return ComputerScore::score(SeatPlayer::Medium, s, m, s.CurG) >= ComputerScore::Won / 2;
}

// Positions to ask about, by name.
MatchState position(const QString &name)
{
    MatchState s;
    if (name == QLatin1String("start, two fish")) {
        firstRunDesk(s, 2);
    } else if (name == QLatin1String("start, four fish")) {
        firstRunDesk(s, 4);
    } else if (name == QLatin1String("open desk, fish apart")) {
        resetDesk(s, 3);
        place(s, 1, 300, 200);
        place(s, 2, 120, 90, 1.0);
        place(s, 3, 470, 320, -2.0);
    }
    return s;
}

// The easy strike: straight at the nearest opponent at full force, struck on the far
// side of the fish.
KeyPlan easyStrike(const MatchState &s)
{
    const Ryba &me = s.RybaTab(s.CurG);
    int nearest = 0;
    double best = 1e9;
    for (int i = 1; i <= s.Num; ++i) {
        if (i == s.CurG || !s.RybaTab(i).Life)
            continue;
        const double d = Dist(s.RybaTab(i).Xpos - me.Xpos, s.RybaTab(i).Ypos - me.Ypos);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    const Ryba &t = s.RybaTab(nearest);
    const double angle = std::atan2(double(t.Xpos - me.Xpos), double(me.Ypos - t.Ypos));
    const int presses = int(std::lround(std::remainder(angle, 2 * Angles::Pi) / Aiming::ArrowStep));
    KeyPlan plan;
    plan.directionPresses = std::clamp(presses, -KeyPlan::MaxPresses, KeyPlan::MaxPresses);
    plan.pointPresses = KeyPlan::wrapPresses(plan.directionPresses + (plan.directionPresses > 0
                                                                          ? -KeyPlan::MaxPresses
                                                                          : KeyPlan::MaxPresses));
    plan.force = 100;
    return plan;
}

bool samePlan(const KeyPlan &a, const KeyPlan &b)
{
    return a.pot == b.pot && a.pointPresses == b.pointPresses &&
           a.directionPresses == b.directionPresses && a.force == b.force;
}

QString text(const KeyPlan &p)
{
    return QStringLiteral("pot %1 point %2 direction %3 force %4")
        .arg(p.pot)
        .arg(p.pointPresses)
        .arg(p.directionPresses)
        .arg(p.force);
}

} // namespace

class TestStrikeAdviser : public QObject
{
    Q_OBJECT

private slots:
    void theAdviceIsTheSameHoweverOftenAsked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("workers");
        for (const char *name : {"start, two fish", "start, four fish", "open desk, fish apart"})
            for (int workers : {1, 2})
                QTest::addRow("%s, %d workers", name, workers)
                    << QString::fromLatin1(name) << workers;
    }

    void theAdviceIsTheSameHoweverOftenAsked()
    {
        // Asked again by the same adviser, or by a fresh one on another number of
        // threads, about the same position: the same strike, the same target.
        QFETCH(QString, name);
        QFETCH(int, workers);
        const MatchState s = position(name);
        ComputerSearch one;
        one.workers = 1;
        StrikeAdviser first(MatchTeams{}, one);
        const StrikeAdviser::Advice a = first.advise(s);
        const StrikeAdviser::Advice again = first.advise(s);
        ComputerSearch search;
        search.workers = workers;
        const StrikeAdviser::Advice fresh = StrikeAdviser(MatchTeams{}, search).advise(s);
        QVERIFY2(samePlan(a.plan, again.plan), qPrintable(text(again.plan)));
        QVERIFY2(samePlan(a.plan, fresh.plan), qPrintable(text(fresh.plan)));
        QCOMPARE(a.target, fresh.target);
        // The advice is a move: the fish strikes, and its own fish stays on the desk.
        QVERIFY(a.plan.pot || a.plan.force > 0);
        QVERIFY(after(s, a.plan).RybaTab(s.CurG).Life);
        // The seed the medium player is asked with is the position's and the turn's.
        QCOMPARE(StrikeAdviser::seedFor(s, 3), StrikeAdviser::seedFor(s, 3));
        QVERIFY(StrikeAdviser::seedFor(s, 3) != StrikeAdviser::seedFor(s, 4));
    }

    void theAdviceKeepsWhatThePlayerFixed_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("directionFixed");
        QTest::newRow("point on the left rim") << -15 << false;
        QTest::newRow("point on the nose") << 0 << false;
        QTest::newRow("point and direction") << 20 << true;
    }

    void theAdviceKeepsWhatThePlayerFixed()
    {
        QFETCH(int, point);
        QFETCH(bool, directionFixed);
        const MatchState s = position(QStringLiteral("open desk, fish apart"));
        StrikeAdviser::Fixed fixed;
        fixed.pointPresses = point;
        if (directionFixed)
            fixed.directionPresses = -10;
        const StrikeAdviser::Advice a = StrikeAdviser(MatchTeams{}).advise(s, fixed);
        QVERIFY(!a.plan.pot);
        QCOMPARE(a.plan.pointPresses, point);
        if (directionFixed)
            QCOMPARE(a.plan.directionPresses, -10);
        QVERIFY(after(s, a.plan).RybaTab(1).Life);
    }

    void neverAnOwnKnockOff_data()
    {
        QTest::addColumn<QString>("desk");
        QTest::addColumn<int>("fish");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 3; ++seed) {
            QTest::addRow("first run, two fish, %u", seed)
                << QStringLiteral("first run") << 2 << seed;
            QTest::addRow("first run, four fish, %u", seed)
                << QStringLiteral("first run") << 4 << seed;
            QTest::addRow("open desk, three fish, %u", seed) << QStringLiteral("open") << 3 << seed;
        }
    }

    void neverAnOwnKnockOff()
    {
        // Positions where the easy strike, straight at the nearest fish at full force,
        // knocks the player's own fish off: the first of a series the seed draws. The
        // advice keeps the fish on the desk, and so does a hand a few units or a press
        // off the advice.
        QFETCH(QString, desk);
        QFETCH(int, fish);
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        MatchState s;
        bool found = false;
        for (int attempt = 0; attempt < 5000 && !found; ++attempt) {
            if (desk == QLatin1String("open"))
                resetDesk(s, fish);
            else
                firstRunDesk(s, fish);
            for (int i = 1; i <= fish; ++i)
                place(s, i, 25 + int(rng.bounded(550)), 25 + int(rng.bounded(350)),
                      rng.bounded(6.28) - 3.14);
            // Fish apart from each other and from the posts, as a match leaves them.
            bool apart = true;
            for (int i = 1; i <= fish; ++i)
                for (int j = i + 1; j <= fish; ++j)
                    apart = apart && Dist(s.RybaTab(i).Xpos - s.RybaTab(j).Xpos,
                                          s.RybaTab(i).Ypos - s.RybaTab(j).Ypos) > 45;
            for (int i = 1; s.PipaOn && i <= s.PipaCount; ++i)
                for (int j = 1; j <= fish; ++j)
                    apart = apart &&
                            (!s.PipaTab(i).Act || Dist(s.PipaTab(i).Xpos - s.RybaTab(j).Xpos,
                                                       s.PipaTab(i).Ypos - s.RybaTab(j).Ypos) > 35);
            found = apart && !after(s, easyStrike(s)).RybaTab(1).Life;
        }
        QVERIFY2(found, "no position where the easy strike loses the fish");
        const StrikeAdviser::Advice a = StrikeAdviser(MatchTeams{}).advise(s);
        QVERIFY2(after(s, a.plan).RybaTab(1).Life, qPrintable(text(a.plan)));
        for (int f : {-4, 0, 4})
            for (int d : {-1, 0, 1}) {
                KeyPlan near = a.plan;
                near.force = qint16(std::clamp(near.force + f, 0, 100));
                if (!near.pot)
                    near.directionPresses = KeyPlan::wrapPresses(near.directionPresses + d);
                QVERIFY2(after(s, near).RybaTab(1).Life, qPrintable(text(near)));
            }
    }

    void followingTheAdviceKeepsTheFishAndTakesTheWins_data()
    {
        QTest::addColumn<int>("fish");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 4; ++seed) {
            QTest::addRow("two fish, seed %u", seed) << 2 << seed;
            QTest::addRow("four fish, seed %u", seed) << 4 << seed;
        }
    }

    void followingTheAdviceKeepsTheFishAndTakesTheWins()
    {
        // A match of medium players: at every position of fish 1, the advice keeps fish 1
        // on the desk, and where the medium player's own move wins at once, so does the
        // advice. pvx-bench-hint counts this over many matches.
        QFETCH(int, fish);
        QFETCH(quint32, seed);
        MatchState s;
        firstRunDesk(s, fish);
        // The medium player's strikes as it sees them, without its hand's errors.
        ComputerPlayer players(SeatPlayer::Medium, seed);
        players.setSteadyHand(true);
        StrikeAdviser adviser{MatchTeams{}};
        PhysicsEvents silent;
        int asked = 0, winsSeen = 0;
        ReplaySimulator(s, silent, MatchKind::Quick).run([&](ReplayMove &move) {
            if (asked >= 12)
                return false;
            const KeyPlan medium = players.think(s);
            move = medium.move(s);
            if (s.CurG != 1)
                return true;
            ++asked;
            const StrikeAdviser::Advice a = adviser.advise(s);
            [&] { QVERIFY2(after(s, a.plan).RybaTab(1).Life, qPrintable(text(a.plan))); }();
            if (wins(s, medium)) {
                ++winsSeen;
                [&] { QVERIFY2(wins(s, a.plan), qPrintable(text(a.plan))); }();
            }
            return !QTest::currentTestFailed();
        });
        QVERIFY(asked >= 2);
        qDebug("positions %d, medium wins %d", asked, winsSeen);
    }
};

QTEST_APPLESS_MAIN(TestStrikeAdviser)
#include "tst_strikeadviser.moc"
