#include "core/match/StateHash.h"
#include "desktop/platform/GamePads.h"
#include "MatchFixture.h"
#include "VirtualPad.h"

#include <QPointer>
#include <QTest>

namespace {

// The moves a match saw made, as they were made.
struct MoveLog : MatchObserver
{
    QList<ReplayMove> moves;
    void moveMade(const ReplayMove &move, int, int) override { moves.append(move); }
};

// A quick game whose window reads the machine's pads, the test's virtual ones among them.
// The pads are read when the test says: the platform's timers take no time, so a held
// force grows by one with each reading after the first, as SPACE with each repeat.
struct PadMatch : MatchFixture
{
    MoveLog log;
    QPointer<frmMain> shown;

    // The pads start with the fixture, so that virtual pads may be plugged in at once.
    PadMatch()
    {
        platform.gamePadsOn = true;
        platform.gamePads();
    }

    frmMain *begin(int players)
    {
        setUp(players);
        frmMain *w = start();
        w->session().addObserver(&log);
        shown = w;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            QTest::qFail("the match window is not in front", __FILE__, __LINE__);
        read(); // what is held already counts from before
        return w;
    }
    ~PadMatch()
    {
        if (shown)
            shown->session().removeObserver(&log);
    }

    using MatchFixture::tap; // the keys' taps, beside the pad's

    GamePads &pads() { return *platform.gamePads(); }
    void read() { pads().poll(); }

    void tap(VirtualPad &pad, SDL_GameControllerButton button, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            pad.button(button, true);
            read();
            pad.button(button, false);
            read();
        }
    }
    // The stick pushed to one side and back, `times` times.
    void flick(VirtualPad &pad, int times)
    {
        for (int i = 0; i < std::abs(times); ++i) {
            pad.axis(SDL_CONTROLLER_AXIS_LEFTX, times < 0 ? -32768 : 32767);
            read();
            pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
            read();
        }
    }
    // The force: the trigger (or X) held for `force` readings, then let go.
    void holdForce(VirtualPad &pad, int force, bool trigger = true)
    {
        setForce(pad, trigger, true);
        for (int i = 0; i < force; ++i)
            read();
        setForce(pad, trigger, false);
        read();
    }
    static void setForce(VirtualPad &pad, bool trigger, bool down)
    {
        if (trigger)
            pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, down ? 32767 : 0);
        else
            pad.button(SDL_CONTROLLER_BUTTON_X, down);
    }
};

// The move and what it made of the desk.
struct Outcome
{
    ReplayMove move;
    quint64 hash = 0;
    QList<QPoint> fish;
};

Outcome outcomeOf(PadMatch &f)
{
    Outcome o;
    if (f.log.moves.size() != 1) {
        QTest::qFail("not one move made", __FILE__, __LINE__);
        return o;
    }
    o.move = f.log.moves.constFirst();
    o.hash = stateHash(f.state());
    for (int i = 1; i <= f.state().Num; ++i)
        o.fish << QPoint(f.state().RybaTab(i).Xpos, f.state().RybaTab(i).Ypos);
    return o;
}

} // namespace

class TestPadMatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestPlatform platform;
        platform.gamePadsOn = true;
        if (!platform.gamePads()->started())
            QSKIP("SDL's game controllers do not start on this machine");
    }

    void aMoveByPadIsTheMoveByKeys_data()
    {
        QTest::addColumn<bool>("pot");
        QTest::addColumn<bool>("stick");   // the stick, else the d-pad
        QTest::addColumn<bool>("trigger"); // the trigger, else X
        QTest::addColumn<int>("pointTurns");
        QTest::addColumn<int>("directionTurns");
        QTest::addColumn<int>("force");
        QTest::newRow("d-pad and trigger") << false << false << true << -15 << 45 << 30;
        QTest::newRow("stick and X") << false << true << false << 20 << -10 << 75;
        QTest::newRow("a full strike") << false << false << true << 0 << 0 << 120;
        QTest::newRow("a touch of force") << false << true << true << 3 << 3 << 1;
        QTest::newRow("the pot") << true << false << true << 4 << 0 << 50;
        QTest::newRow("the pot by X") << true << true << false << -6 << 0 << 100;
    }

    void aMoveByPadIsTheMoveByKeys()
    {
        QFETCH(bool, pot);
        QFETCH(bool, stick);
        QFETCH(bool, trigger);
        QFETCH(int, pointTurns);
        QFETCH(int, directionTurns);
        QFETCH(int, force);

        PadMatch byPad;
        VirtualPad pad;
        frmMain *w = byPad.begin(3);
        const auto turn = [&](int times) {
            if (stick)
                byPad.flick(pad, times);
            else
                byPad.tap(pad,
                          times < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                                    : SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                          std::abs(times));
        };
        turn(pointTurns);
        if (pot) {
            byPad.tap(pad, SDL_CONTROLLER_BUTTON_Y);
            QCOMPARE(w->Mode(), qint16(5));
        } else {
            byPad.tap(pad, SDL_CONTROLLER_BUTTON_A);
            QCOMPARE(w->Mode(), qint16(2));
            turn(directionTurns);
            byPad.tap(pad, SDL_CONTROLLER_BUTTON_A);
            QCOMPARE(w->Mode(), qint16(3));
        }
        PadMatch::setForce(pad, trigger, true);
        for (int i = 0; i < force; ++i)
            byPad.read();
        QCOMPARE(w->strikeAim().force(), qint16(qMin(force, 100)));
        PadMatch::setForce(pad, trigger, false);
        byPad.read();
        QVERIFY(byPad.waitForTurn());
        QCOMPARE(byPad.state().CurG, qint16(2));

        // The same presses on the keyboard.
        PadMatch byKeys;
        byKeys.begin(3);
        byKeys.tap(pointTurns < 0 ? Qt::Key_Left : Qt::Key_Right, std::abs(pointTurns));
        if (pot) {
            byKeys.tap(Qt::Key_G);
        } else {
            byKeys.tap(Qt::Key_Return);
            byKeys.tap(directionTurns < 0 ? Qt::Key_Left : Qt::Key_Right, std::abs(directionTurns));
            byKeys.tap(Qt::Key_Return);
        }
        byKeys.holdSpace(force);
        QVERIFY(byKeys.waitForTurn());

        const Outcome a = outcomeOf(byPad);
        const Outcome b = outcomeOf(byKeys);
        QCOMPARE(a.move.Xvec, b.move.Xvec);
        QCOMPARE(a.move.Yvec, b.move.Yvec);
        QCOMPARE(a.move.X, b.move.X);
        QCOMPARE(a.move.Y, b.move.Y);
        QCOMPARE(a.move.G, b.move.G);
        QCOMPARE(a.move.G != 0, pot);
        QCOMPARE(a.fish, b.fish);
        QCOMPARE(a.hash, b.hash);
        QVERIFY(a.move.Xvec != 0 || a.move.Yvec != 0 || a.move.G != 0);
    }

    void padsPluggedInAndPulledOutDuringTheMatch()
    {
        PadMatch f;
        frmMain *w = f.begin(2);
        // Fish 1 begins on the keys; a pad plugged in takes over the aim as it stands.
        f.tap(Qt::Key_Right, 5);
        auto pad = std::make_unique<VirtualPad>();
        f.read();
        QCOMPARE(f.pads().count(), 1);
        f.tap(*pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 5);
        f.tap(*pad, SDL_CONTROLLER_BUTTON_A);
        f.tap(*pad, SDL_CONTROLLER_BUTTON_A);
        QCOMPARE(w->Mode(), qint16(3));
        // Pulled out with the trigger held: the force built stays, no strike is made.
        PadMatch::setForce(*pad, true, true);
        for (int i = 0; i < 20; ++i)
            f.read();
        QCOMPARE(w->strikeAim().force(), qint16(20));
        pad.reset();
        for (int i = 0; i < 5; ++i)
            f.read();
        QCOMPARE(f.pads().count(), 0);
        QCOMPARE(w->Mode(), qint16(3));
        QCOMPARE(w->strikeAim().force(), qint16(20));
        QVERIFY(f.log.moves.isEmpty());
        // Another pad plugged in goes on from there: it adds to the force and strikes.
        VirtualPad other;
        f.read();
        f.holdForce(other, 10);
        QCOMPARE(f.log.moves.size(), 1);
        QVERIFY(f.waitForTurn());
        QCOMPARE(f.state().CurG, qint16(2));

        // The same strike from the keys alone: the same move.
        PadMatch keys;
        keys.begin(2);
        keys.strike(10, 0, 30);
        QVERIFY(keys.waitForTurn());
        QCOMPARE(outcomeOf(f).hash, outcomeOf(keys).hash);
        QCOMPARE(outcomeOf(f).move.Xvec, outcomeOf(keys).move.Xvec);
    }

    void padAndKeysAimTogetherAndThePadPassesFromPlayerToPlayer()
    {
        PadMatch f;
        frmMain *w = f.begin(3);
        VirtualPad pad;
        f.read();
        // Fish 1: the keys and the pad mix, each press counting once.
        f.tap(Qt::Key_Left, 3);
        f.tap(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 4);
        f.tap(Qt::Key_Return);
        f.tap(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 2);
        f.tap(Qt::Key_Right, 1);
        f.tap(pad, SDL_CONTROLLER_BUTTON_A);
        QCOMPARE(w->Mode(), qint16(3));
        // SPACE and the trigger held at once: every key-down and every repeat adds one;
        // the first of them let go strikes.
        PadMatch::setForce(pad, true, true);
        f.read();
        for (int i = 0; i < 10; ++i) {
            f.press(Qt::Key_Space, i > 0);
            f.read();
        }
        QCOMPARE(w->strikeAim().force(), qint16(21));
        f.release(Qt::Key_Space);
        QVERIFY(f.settle());
        QCOMPARE(f.log.moves.size(), 1);
        PadMatch::setForce(pad, true, false);
        f.read(); // the trigger let go after the strike does nothing more
        QCOMPARE(f.log.moves.size(), 1);
        QVERIFY(f.waitForTurn());
        QCOMPARE(f.state().CurG, qint16(2));
        // Fish 2 on the pad alone, fish 3 on the keys alone.
        f.tap(pad, SDL_CONTROLLER_BUTTON_Y);
        f.holdForce(pad, 40, false);
        QCOMPARE(f.log.moves.size(), 2);
        QCOMPARE(f.log.moves.at(1).G, 40.0);
        QVERIFY(f.waitForTurn());
        QCOMPARE(f.state().CurG, qint16(3));
        f.strike(0, 0, 25);
        QCOMPARE(f.log.moves.size(), 3);

        // Fish 1's strike from the keys alone: the same move.
        PadMatch keys;
        keys.begin(3);
        keys.strike(-7, 3, 21);
        QVERIFY(keys.waitForTurn());
        QCOMPARE(f.log.moves.constFirst().Xvec, keys.log.moves.constFirst().Xvec);
        QCOMPARE(f.log.moves.constFirst().Yvec, keys.log.moves.constFirst().Yvec);
        QCOMPARE(f.log.moves.constFirst().X, keys.log.moves.constFirst().X);
        QCOMPARE(f.log.moves.constFirst().Y, keys.log.moves.constFirst().Y);
    }

    void startAsksToEndTheMatchAsEscDoes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }

    void startAsksToEndTheMatchAsEscDoes()
    {
        QFETCH(bool, yes);
        PadMatch f;
        frmMain *w = f.begin(2);
        VirtualPad pad;
        f.read();
        f.platform.answers.enqueue(yes ? UserDialogs::Answer::Yes : UserDialogs::Answer::No);
        pad.button(SDL_CONTROLLER_BUTTON_START, true);
        f.read();
        QVERIFY(f.platform.shown.isEmpty()); // on letting go, as ESC
        pad.button(SDL_CONTROLLER_BUTTON_START, false);
        f.read();
        QCOMPARE(f.platform.texts(),
                 QStringList{QStringLiteral("Вы действительно хотите завершить эту Рыбу?")});
        QCOMPARE(w->isVisible(), !yes);
        if (yes)
            QCOMPARE(f.routes, QList<frmMain::Route>{frmMain::Route::QuickGame});
    }

    void padsActOnlyOnTheWindowInFrontWithNoBoxOpen()
    {
        PadMatch f;
        frmMain *w = f.begin(2);
        VirtualPad pad;
        f.read();
        // While a box is open, the pad's buttons go nowhere, and a Start let go after the
        // box asks nothing.
        bool underTheBox = false;
        f.platform.whileOpen = [&](const ScriptedBoxes::Shown &) {
            underTheBox = true;
            pad.button(SDL_CONTROLLER_BUTTON_START, true);
            f.tap(pad, SDL_CONTROLLER_BUTTON_A);
            f.tap(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 3);
        };
        f.platform.realBoxes = true;
        f.press(Qt::Key_Escape);
        f.release(Qt::Key_Escape); // the box opens here, and is closed as ESC closes it
        QCOMPARE(f.platform.texts(),
                 QStringList{QStringLiteral("Вы действительно хотите завершить эту Рыбу?")});
        QCOMPARE(f.platform.openBoxes, 0);
        QVERIFY(underTheBox);
        f.platform.realBoxes = false;
        w->activateWindow(); // as the window manager gives the focus back
        QVERIFY(QTest::qWaitForWindowActive(w));
        pad.button(SDL_CONTROLLER_BUTTON_START, false);
        f.read();
        QCOMPARE(f.platform.shown.size(), 1);
        QCOMPARE(w->Mode(), qint16(1));
        QCOMPARE(w->strikeAim().force(), qint16(0));
        // Another window in front: the pad does not aim either.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        f.tap(pad, SDL_CONTROLLER_BUTTON_A);
        QCOMPARE(w->Mode(), qint16(1));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        f.tap(pad, SDL_CONTROLLER_BUTTON_A);
        QCOMPARE(w->Mode(), qint16(2));
    }

    void theComputersTurnIsNotThePads_data()
    {
        QTest::addColumn<bool>("padBusy");
        QTest::newRow("pad at rest") << false;
        QTest::newRow("pad pressed throughout") << true;
    }

    // The computer's move is its own whatever the pad does meanwhile: the same as with the
    // pad left alone.
    void theComputersTurnIsNotThePads()
    {
        QFETCH(bool, padBusy);
        static QList<ReplayMove> alone;
        PadMatch f;
        f.seats[1] = SeatPlayer::Weak;
        f.begin(2);
        VirtualPad pad;
        f.read();
        f.strike(-10, 10, 40);
        QVERIFY(QTest::qWaitFor([&] { return f.state().CurG == 2; }, 20000));
        if (padBusy) {
            f.tap(pad, SDL_CONTROLLER_BUTTON_Y);
            f.tap(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 5);
            f.tap(pad, SDL_CONTROLLER_BUTTON_A);
            f.holdForce(pad, 30);
        }
        QVERIFY(QTest::qWaitFor([&] { return f.log.moves.size() == 2; }, 30000));
        if (!padBusy) {
            alone = f.log.moves;
            return;
        }
        QCOMPARE(alone.size(), 2);
        QCOMPARE(f.log.moves.at(1).Xvec, alone.at(1).Xvec);
        QCOMPARE(f.log.moves.at(1).Yvec, alone.at(1).Yvec);
        QCOMPARE(f.log.moves.at(1).X, alone.at(1).X);
        QCOMPARE(f.log.moves.at(1).G, alone.at(1).G);
    }
};

QTEST_MAIN(TestPadMatch)
#include "tst_padmatch.moc"
