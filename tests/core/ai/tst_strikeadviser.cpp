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
    } else if (name == QLatin1String("own fish at the open edge")) {
        // Fish 1 beside the open left edge, fish 2 straight ahead of it: a hard strike
        // at fish 2 sends fish 1 back off the desk from the rebound.
        resetDesk(s, 2);
        place(s, 1, 24, 200, Angles::HalfPi);
        place(s, 2, 66, 200, -Angles::HalfPi);
    } else if (name == QLatin1String("post behind the target")) {
        // Fish 2 rests against the post; fish 1 close to the open right edge strikes
        // back at it.
        firstRunDesk(s, 2);
        const Pipa &p = s.PipaTab(1);
        place(s, 2, int(p.Xpos) + 40, int(p.Ypos));
        place(s, 1, int(p.Xpos) + 85, int(p.Ypos));
    } else if (name == QLatin1String("four fish, own at the corner")) {
        resetDesk(s, 4);
        place(s, 1, 30, 30, 0.8);
        place(s, 2, 75, 55, -2.4);
        place(s, 3, 300, 200);
        place(s, 4, 560, 360);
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
    plan.pointPresses =
        KeyPlan::wrapPresses(plan.directionPresses +
                             (plan.directionPresses > 0 ? -KeyPlan::MaxPresses : KeyPlan::MaxPresses));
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
                QTest::addRow("%s, %d workers", name, workers) << QString::fromLatin1(name) << workers;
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
        QTest::addColumn<QString>("name");
        QTest::newRow("own fish at the open edge") << QStringLiteral("own fish at the open edge");
        QTest::newRow("post behind the target") << QStringLiteral("post behind the target");
        QTest::newRow("four fish, own at the corner")
            << QStringLiteral("four fish, own at the corner");
    }

    void neverAnOwnKnockOff()
    {
        // Where the easy strike knocks the player's own fish off, the advice keeps it on
        // the desk, and so does a hand a few units or a press off the advice.
        QFETCH(QString, name);
        const MatchState s = position(name);
        const int me = s.CurG;
        QVERIFY2(!after(s, easyStrike(s)).RybaTab(me).Life, "the easy strike keeps the fish");
        const StrikeAdviser::Advice a = StrikeAdviser(MatchTeams{}).advise(s);
        QVERIFY2(after(s, a.plan).RybaTab(me).Life, qPrintable(text(a.plan)));
        for (int f : {-4, 0, 4})
            for (int d : {-1, 0, 1}) {
                KeyPlan near = a.plan;
                near.force = qint16(std::clamp(near.force + f, 0, 100));
                if (!near.pot)
                    near.directionPresses = KeyPlan::wrapPresses(near.directionPresses + d);
                QVERIFY2(after(s, near).RybaTab(me).Life, qPrintable(text(near)));
            }
    }

    void followingTheAdviceKeepsTheFishAndTakesTheWins_data()
    {
        QTest::addColumn<int>("fish");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("two fish") << 2 << 1u;
        QTest::newRow("four fish") << 4 << 2u;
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
        ComputerPlayer players(SeatPlayer::Medium, seed);
        StrikeAdviser adviser{MatchTeams{}};
        PhysicsEvents silent;
        int asked = 0, winsSeen = 0;
        ReplaySimulator(s, silent, MatchKind::Quick).run([&](ReplayMove &move) {
            if (asked >= 6)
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
