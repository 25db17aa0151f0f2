/*
 * Tests KeyPlan against the key handling its actions stand for. actionsOf spells an expected
 * action list from letters, and played feeds a list through a StrikeAim the way key presses drive
 * one. This lets the move a plan computes directly be compared with the move its own actions
 * produce. Also checks that press counts wrap into half a turn either way and that computer
 * strengths are found by name.
 */
#include "core/match/KeyPlan.h"
#include "core/match/MatchSession.h"
#include "core/match/StrikeAim.h"
#include "core/model/MatchState.h"
#include "Desk.h"

#include <QTest>

// Registered so that KeyPlan and TurnPhase can serve as test data columns.
Q_DECLARE_METATYPE(KeyPlan)
Q_DECLARE_METATYPE(TurnPhase)

namespace {

// Actions written one letter each: L and R the arrows, E ENTER, P the pot, D a key-down
// of SPACE, U letting it go; spaces are for the eye.
QList<AimAction> actionsOf(const QString &letters)
{
    QList<AimAction> actions;
    for (const QChar c : letters) {
        switch (c.unicode()) {
        case 'L':
            actions.append(AimAction::PointLeft);
            break;
        case 'R':
            actions.append(AimAction::PointRight);
            break;
        case 'E':
            actions.append(AimAction::Enter);
            break;
        case 'P':
            actions.append(AimAction::Pot);
            break;
        case 'D':
            actions.append(AimAction::ForceDown);
            break;
        case 'U':
            actions.append(AimAction::ForceUp);
            break;
        // Spaces and any other letters are skipped.
        default:
            break;
        }
    }
    return actions;
}

// The move a hand's actions make when a StrikeAim takes them as the keys do.
ReplayMove played(const MatchState &s, const QList<AimAction> &actions)
{
    // The fish aimed is the one at CurG.
    const Ryba &fish = s.RybaTab(s.CurG);
    StrikeAim aim;
    aim.begin(fish);
    bool pointFixed = false, pot = false;
    for (const AimAction action : actions) {
        switch (action) {
        case AimAction::PointLeft:
        case AimAction::PointRight:
            aim.turn(action == AimAction::PointRight);
            break;
        case AimAction::Enter:
            // Only the first ENTER fixes the point; the second closes the direction and changes
            // nothing here.
            if (!pointFixed)
                aim.fixPoint(fish, s.RybaD);
            pointFixed = true;
            break;
        case AimAction::Pot:
            pot = true;
            // Choosing the pot starts the force again from zero.
            aim.resetForce();
            break;
        case AimAction::ForceDown:
            aim.addForce();
            break;
        case AimAction::ForceUp:
            // Letting SPACE go ends the turn with a pot or a strike, whichever was chosen.
            return pot ? aim.pot() : aim.strike();
        }
    }
    // A list with no key release gives an empty move.
    return {};
}

} // namespace

class TestKeyPlan : public QObject
{
    Q_OBJECT

private slots:
    void theActionsStopWhereThePhaseStands_data()
    {
        QTest::addColumn<KeyPlan>("plan");
        QTest::addColumn<TurnPhase>("phase");
        QTest::addColumn<QString>("actions");
        // As these rows use them, the fields are pot or not, point presses, direction presses and
        // force, so 2, -1 and 3 give RR, then E L, then E DDD.
        const KeyPlan strike{false, 2, -1, 3};
        QTest::newRow("point") << strike << TurnPhase::Point << "RR";
        QTest::newRow("direction") << strike << TurnPhase::Direction << "RR E L";
        QTest::newRow("force") << strike << TurnPhase::Force << "RR E L E DDD";
        QTest::newRow("the pot's force") << strike << TurnPhase::PotForce << "P DDD";
        // For a pot the presses are ignored and only P and its force are given, whatever the
        // phase.
        QTest::newRow("a pot, in any phase")
            << KeyPlan{true, 4, 4, 2} << TurnPhase::Point << "P DD";
        // With no presses only the two ENTERs remain.
        QTest::newRow("no presses") << KeyPlan{false, 0, 0, 0} << TurnPhase::Force << "E E";
    }

    void theActionsStopWhereThePhaseStands()
    {
        QFETCH(KeyPlan, plan);
        QFETCH(TurnPhase, phase);
        QFETCH(QString, actions);
        QCOMPARE(plan.actionsTo(phase), actionsOf(actions));
    }

    void theHandsActionsMakeTheMoveOfTheKeys_data()
    {
        QTest::addColumn<KeyPlan>("plan");
        QTest::newRow("a strike") << KeyPlan{false, -17, 23, 64};
        QTest::newRow("half a turn to the left") << KeyPlan{false, -60, -60, 100};
        QTest::newRow("half a turn to the right") << KeyPlan{false, 60, 60, 1};
        QTest::newRow("standing still") << KeyPlan{false, 0, 0, 0};
        QTest::newRow("the pot") << KeyPlan{true, 0, 0, 55};
    }

    void theHandsActionsMakeTheMoveOfTheKeys()
    {
        QFETCH(KeyPlan, plan);
        MatchState s;
        resetDesk(s, 3);
        // The moves are made for fish 2.
        s.CurG = 2;
        const QList<AimAction> actions = plan.actions();
        // actions() is the force-phase list followed by the final release.
        QCOMPARE(actions.last(), AimAction::ForceUp);
        QCOMPARE(actions.mid(0, actions.size() - 1), plan.actionsTo(TurnPhase::Force));
        const ReplayMove byHand = played(s, actions);
        const ReplayMove byKeys = plan.move(s);
        QCOMPARE(byHand.X, byKeys.X);
        QCOMPARE(byHand.Y, byKeys.Y);
        QCOMPARE(byHand.Xvec, byKeys.Xvec);
        QCOMPARE(byHand.Yvec, byKeys.Yvec);
        QCOMPARE(byHand.G, byKeys.G);
    }

    void pressesAreKeptWithinHalfATurnEitherWay_data()
    {
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("wrapped");
        // Half a turn is 60 presses and a full turn 120. Values beyond ±60 move by 120 until they
        // fit, while 60 and -60 stay as they are: 61 gives -59, 180 gives 60 and -361 gives -1.
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("half a turn right") << 60 << 60;
        QTest::newRow("half a turn left") << -60 << -60;
        QTest::newRow("one past, right") << 61 << -59;
        QTest::newRow("one past, left") << -61 << 59;
        QTest::newRow("a turn and a half") << 180 << 60;
        QTest::newRow("three turns left and one") << -361 << -1;
    }

    void pressesAreKeptWithinHalfATurnEitherWay()
    {
        QFETCH(int, presses);
        QFETCH(int, wrapped);
        QCOMPARE(KeyPlan::wrapPresses(presses), wrapped);
    }

    void computerStrengthsByName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("level");
        QTest::newRow("weak") << QByteArray("weak") << int(SeatPlayer::Weak);
        QTest::newRow("medium") << QByteArray("medium") << int(SeatPlayer::Medium);
        QTest::newRow("strong") << QByteArray("strong") << int(SeatPlayer::Strong);
        QTest::newRow("master") << QByteArray("master") << int(SeatPlayer::Master);
        // Only the exact lowercase names match; anything else gives no level, shown here as -1.
        QTest::newRow("a person is no strength") << QByteArray("person") << -1;
        QTest::newRow("capitals") << QByteArray("Strong") << -1;
        QTest::newRow("empty") << QByteArray("") << -1;
    }

    void computerStrengthsByName()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, level);
        const std::optional<SeatPlayer> found = computerLevelNamed(name.constData());
        QCOMPARE(found ? int(*found) : -1, level);
    }
};

QTEST_GUILESS_MAIN(TestKeyPlan)
#include "tst_keyplan.moc"
