/*
 * Tests GamePads, which turns buttons, stick and triggers of SDL game controllers into game
 * controls, emitted as pressed(control, repeat) and released(control). Each VirtualPad is a
 * controller SDL can see; a test sets its inputs and calls poll to take a reading. Told collects
 * the signals as lines in emission order. The fixture's platform makes repeat timers take no time,
 * unless a test sets timerDivisor to 1 for real delays. Reading also runs on its own while any
 * object is attached.
 */
#include "desktop/platform/GamePads.h"
#include "TestPlatform.h"
#include "VirtualPad.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

// Registered so an optional control can be a QTest data column; an empty optional means no control
// at all.
Q_DECLARE_METATYPE(std::optional<GamePads::Control>)

namespace {

using Control = GamePads::Control;

// What a pad told, as "Enter down", "Force repeat", "Left up": in order, one a line.
struct Told : QObject
{
    // Signals turned into text, appended in emission order.
    QStringList lines;
    explicit Told(GamePads &pads)
    {
        // The repeat flag chooses between a first press and an auto-repeat.
        connect(&pads, &GamePads::pressed, this, [this](Control c, bool repeat) {
            lines << name(c) + (repeat ? QStringLiteral(" repeat") : QStringLiteral(" down"));
        });
        connect(&pads, &GamePads::released, this,
                [this](Control c) { lines << name(c) + QStringLiteral(" up"); });
    }
    // Uses the enum's meta-object keys, so the name is the enumerator's own spelling, such as
    // "Enter".
    static QString name(Control c)
    {
        return QString::fromLatin1(QMetaEnum::fromType<Control>().valueToKey(int(c)));
    }
    // Hands back everything gathered and empties the list, so each check sees only what came after
    // the previous take.
    QStringList take() { return std::exchange(lines, {}); }
};

// The pads of a platform whose timers take no time: a held control's first repeat comes
// with the next reading, and one more with every reading after it.
struct PadsFixture
{
    TestPlatform platform;
    GamePads *pads = nullptr;

    PadsFixture()
    {
        // The switch is set before the pads are fetched from the platform.
        platform.gamePadsOn = true;
        pads = platform.gamePads();
    }
};

// One input of a pad: a button, or an axis moved to a value.
struct Input
{
    // -1 marks an unused field; set checks button first, so a row sets either a button or an axis.
    int button = -1;
    int axis = -1;
    int value = 0;

    void set(VirtualPad &pad, bool on) const
    {
        // Releasing an axis input moves it back to 0, its rest position.
        if (button >= 0)
            pad.button(SDL_GameControllerButton(button), on);
        else
            pad.axis(SDL_GameControllerAxis(axis), on ? value : 0);
    }
};

} // namespace

Q_DECLARE_METATYPE(Input)

class TestGamePads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PadsFixture f;
        // QSKIP in initTestCase skips every test in the class, not just this one.
        if (!f.pads->started())
            QSKIP("SDL's game controllers do not start on this machine");
    }

    void eachInputStandsForOneKey_data()
    {
        QTest::addColumn<Input>("input");
        QTest::addColumn<std::optional<Control>>("control");
        // Helpers so each row names a button, or an axis with its value.
        const auto button = [](SDL_GameControllerButton b) { return Input{int(b), -1, 0}; };
        const auto axis = [](SDL_GameControllerAxis a, int v) { return Input{-1, int(a), v}; };
        const std::optional<Control> none;
        QTest::newRow("A") << button(SDL_CONTROLLER_BUTTON_A) << std::optional(Control::Enter);
        QTest::newRow("X") << button(SDL_CONTROLLER_BUTTON_X) << std::optional(Control::Force);
        QTest::newRow("Y") << button(SDL_CONTROLLER_BUTTON_Y) << std::optional(Control::Pot);
        QTest::newRow("Start") << button(SDL_CONTROLLER_BUTTON_START)
                               << std::optional(Control::Menu);
        QTest::newRow("d-pad left")
            << button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) << std::optional(Control::Left);
        QTest::newRow("d-pad right")
            << button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) << std::optional(Control::Right);
        QTest::newRow("left stick left")
            << axis(SDL_CONTROLLER_AXIS_LEFTX, -32768) << std::optional(Control::Left);
        QTest::newRow("left stick right")
            << axis(SDL_CONTROLLER_AXIS_LEFTX, 32767) << std::optional(Control::Right);
        QTest::newRow("right trigger pulled")
            << axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767) << std::optional(Control::Force);
        // 20000 is past half of the 32767 range and counts as pulled; 12000 further down is below
        // half and does not.
        QTest::newRow("right trigger past half")
            << axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000) << std::optional(Control::Force);
        // Inputs that mean nothing in a match.
        QTest::newRow("B") << button(SDL_CONTROLLER_BUTTON_B) << none;
        QTest::newRow("Back") << button(SDL_CONTROLLER_BUTTON_BACK) << none;
        QTest::newRow("d-pad up") << button(SDL_CONTROLLER_BUTTON_DPAD_UP) << none;
        QTest::newRow("left trigger") << axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767) << none;
        QTest::newRow("left stick up") << axis(SDL_CONTROLLER_AXIS_LEFTY, -32768) << none;
        QTest::newRow("right stick left") << axis(SDL_CONTROLLER_AXIS_RIGHTX, -32768) << none;
        QTest::newRow("left stick a little left")
            << axis(SDL_CONTROLLER_AXIS_LEFTX, -12000) << none;
        QTest::newRow("right trigger touched")
            << axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000) << none;
    }

    void eachInputStandsForOneKey()
    {
        QFETCH(Input, input);
        QFETCH(std::optional<Control>, control);
        PadsFixture f;
        Told told(*f.pads);
        VirtualPad pad;
        // The first reading finds the newly created pad.
        f.pads->poll(); // plugged in
        QCOMPARE(f.pads->count(), 1);

        // Press, read, release, read. Only one reading sees the input held, so no repeat can come:
        // just down and up, or nothing at all.
        input.set(pad, true);
        f.pads->poll();
        input.set(pad, false);
        f.pads->poll();
        const QString name = control ? Told::name(*control) : QString();
        QCOMPARE(told.take(),
                 control ? QStringList({name + " down", name + " up"}) : QStringList());
    }

    void heldArrowsAndForceRepeatOtherButtonsDoNot_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("repeats");
        QTest::newRow("d-pad left") << int(SDL_CONTROLLER_BUTTON_DPAD_LEFT) << "Left" << true;
        QTest::newRow("d-pad right") << int(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) << "Right" << true;
        QTest::newRow("X") << int(SDL_CONTROLLER_BUTTON_X) << "Force" << true;
        QTest::newRow("A") << int(SDL_CONTROLLER_BUTTON_A) << "Enter" << false;
        QTest::newRow("Y") << int(SDL_CONTROLLER_BUTTON_Y) << "Pot" << false;
        QTest::newRow("Start") << int(SDL_CONTROLLER_BUTTON_START) << "Menu" << false;
    }

    void heldArrowsAndForceRepeatOtherButtonsDoNot()
    {
        QFETCH(int, button);
        QFETCH(QString, name);
        QFETCH(bool, repeats);
        PadsFixture f;
        Told told(*f.pads);
        VirtualPad pad;
        f.pads->poll();
        // Held over four readings: the first gives the press and each of the next three gives one
        // repeat under the fixture's timers.
        pad.button(SDL_GameControllerButton(button), true);
        for (int i = 0; i < 4; ++i)
            f.pads->poll();
        pad.button(SDL_GameControllerButton(button), false);
        f.pads->poll();
        QStringList expected{name + " down"};
        // Repeating controls expect three repeats; the others expect only down and up.
        for (int i = 0; repeats && i < 3; ++i)
            expected << name + " repeat";
        expected << name + " up";
        QCOMPARE(told.take(), expected);
    }

    void stickAndTriggerStayDownUntilWellBackTowardsRest_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<int>("sign");
        QTest::addColumn<QString>("name");
        QTest::newRow("stick left") << int(SDL_CONTROLLER_AXIS_LEFTX) << -1 << "Left";
        QTest::newRow("stick right") << int(SDL_CONTROLLER_AXIS_LEFTX) << 1 << "Right";
        QTest::newRow("right trigger") << int(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) << 1 << "Force";
    }

    void stickAndTriggerStayDownUntilWellBackTowardsRest()
    {
        QFETCH(int, axis);
        QFETCH(int, sign);
        QFETCH(QString, name);
        PadsFixture f;
        f.platform.timerDivisor = 1; // the repeats wait half a second: none here
        Told told(*f.pads);
        VirtualPad pad;
        f.pads->poll();
        // Down past half the way; between a quarter and a half it stays down, below a
        // quarter it is up; back past a quarter it is not down again until past half.
        const QList<QPair<int, QStringList>> steps{
            {20000, {name + " down"}}, {12000, {}}, {9000, {}},
            {6000, {name + " up"}},    {12000, {}}, {17000, {name + " down"}},
            {0, {name + " up"}}};
        // The failing value is printed with the message.
        for (const auto &[value, lines] : steps) {
            pad.axis(SDL_GameControllerAxis(axis), sign * value);
            f.pads->poll();
            QVERIFY2(told.take() == lines, qPrintable(QString::number(value)));
        }
    }

    void repeatsComeAtTheKeyboardsPace()
    {
        PadsFixture f;
        f.platform.timerDivisor = 1;
        Told told(*f.pads);
        VirtualPad pad;
        f.pads->poll();
        QElapsedTimer held;
        held.start();
        // Fully pulled and read twice with real timers: if less than the delay has passed, only
        // the press is told.
        pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
        f.pads->poll();
        f.pads->poll();
        // Held for less than the delay: no repeat yet (unless the machine stalled).
        if (held.elapsed() < GamePads::RepeatDelayMs)
            QCOMPARE(told.take(), QStringList{"Force down"});
        else
            told.take();
        // Waiting past the delay plus ten repeat intervals makes at least ten repeats due by the
        // next reading.
        QTest::qWait(GamePads::RepeatDelayMs + 10 * GamePads::repeatMs());
        f.pads->poll();
        const qint64 heldMs = held.elapsed();
        // Every repeat due by now, a late reading owing none: one at the delay and one each
        // repeat interval after it.
        const int due = int((heldMs - GamePads::RepeatDelayMs) / GamePads::repeatMs()) + 1;
        const QStringList lines = told.take();
        // At least ten for the wait, at most what is due; a late reading makes up for missed
        // repeats only up to that count.
        QVERIFY2(
            lines.size() >= 10 && lines.size() <= due,
            qPrintable(QStringLiteral("%1 repeats, at most %2 due").arg(lines.size()).arg(due)));
        // Everything after the press is a repeat; no release or second press slipped in.
        QCOMPARE(lines.count("Force repeat"), lines.size());
    }

    void aPadPulledOutWhileHeldLetsNothingGo()
    {
        PadsFixture f;
        Told told(*f.pads);
        QSignalSpy counts(f.pads, &GamePads::countChanged);
        auto pad = std::make_unique<VirtualPad>();
        f.pads->poll();
        pad->axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
        pad->button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        f.pads->poll();
        f.pads->poll();
        // Both held: the first reading presses Left then Force, and the second repeats them in the
        // same order.
        QCOMPARE(told.take(),
                 QStringList({"Left down", "Force down", "Left repeat", "Force repeat"}));
        // Destroying the pad unplugs it while both inputs are held, yet no release is ever told.
        pad.reset();
        f.pads->poll();
        f.pads->poll();
        QCOMPARE(told.take(), QStringList());
        QCOMPARE(f.pads->count(), 0);
        // countChanged fired twice: once on plugging in, and once with 0 on pulling out.
        QCOMPARE(counts.size(), 2);
        QCOMPARE(counts.at(1).at(0).toInt(), 0);
    }

    void everyPadPluggedInActsAndEachIsCounted()
    {
        PadsFixture f;
        Told told(*f.pads);
        QSignalSpy counts(f.pads, &GamePads::countChanged);
        VirtualPad first;
        VirtualPad second;
        // One reading finds both pads, and both act.
        f.pads->poll();
        QCOMPARE(f.pads->count(), 2);
        first.button(SDL_CONTROLLER_BUTTON_A, true);
        second.button(SDL_CONTROLLER_BUTTON_Y, true);
        f.pads->poll();
        // Pulling out the second pad while Y is held tells no Pot release.
        second.pullOut();
        f.pads->poll();
        QCOMPARE(f.pads->count(), 1);
        first.button(SDL_CONTROLLER_BUTTON_A, false);
        f.pads->poll();
        // A third pad plugged in is counted and acts like the others.
        VirtualPad third;
        f.pads->poll();
        QCOMPARE(f.pads->count(), 2);
        third.button(SDL_CONTROLLER_BUTTON_X, true);
        f.pads->poll();
        QCOMPARE(told.take(), QStringList({"Enter down", "Pot down", "Enter up", "Force down"}));
        QCOMPARE(counts.size(), 4); // 1, 2; 1; 2
    }

    void whatIsHeldBeforeTheReadingBeginsActsOnlyOncePressedAgain()
    {
        PadsFixture f;
        Told told(*f.pads);
        VirtualPad pad;
        // Two readings with no object attached.
        f.pads->poll();
        f.pads->poll();
        // A pad plugged in with X held, and a reading that begins with A held.
        pad.button(SDL_CONTROLLER_BUTTON_A, true);
        VirtualPad held;
        held.button(SDL_CONTROLLER_BUTTON_X, true);
        QObject user;
        // Attaching a user starts reading.
        f.pads->attach(&user);
        QVERIFY(f.pads->reading());
        f.pads->poll();
        f.pads->poll();
        pad.button(SDL_CONTROLLER_BUTTON_A, false);
        held.button(SDL_CONTROLLER_BUTTON_X, false);
        f.pads->poll();
        // Releasing the inputs that were held when reading began tells nothing, because their
        // presses were never told.
        QCOMPARE(told.take(), QStringList());
        pad.button(SDL_CONTROLLER_BUTTON_A, true);
        held.button(SDL_CONTROLLER_BUTTON_X, true);
        f.pads->poll();
        // Pressed again, both act normally.
        QCOMPARE(told.take(), QStringList({"Enter down", "Force down"}));
    }

    void padsAreReadWhileSomebodyUsesThem()
    {
        PadsFixture f;
        Told told(*f.pads);
        QVERIFY(!f.pads->reading());
        VirtualPad pad;
        {
            QObject window;
            // Once attached, the pads read in the background: count and presses arrive without a
            // poll call, so the test waits for them.
            f.pads->attach(&window);
            QVERIFY(f.pads->reading());
            QVERIFY(QTest::qWaitFor([&] { return f.pads->count() == 1; }, 2000));
            pad.button(SDL_CONTROLLER_BUTTON_Y, true);
            QVERIFY(QTest::qWaitFor([&] { return !told.lines.isEmpty(); }, 2000));
            QCOMPARE(told.take(), QStringList{"Pot down"});
        }
        // The window's destruction at the end of the block stops reading, just as detaching it
        // would.
        QVERIFY(!f.pads->reading());
        QObject a;
        QObject b;
        // With two users, reading stops only when the last of them detaches.
        f.pads->attach(&a);
        f.pads->attach(&b);
        f.pads->detach(&a);
        QVERIFY(f.pads->reading());
        f.pads->detach(&b);
        QVERIFY(!f.pads->reading());
    }
};

QTEST_MAIN(TestGamePads)
#include "tst_gamepads.moc"
