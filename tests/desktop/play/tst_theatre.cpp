// The match window's theatre: a record watched is moved about in with the keys and the
// timeline's mouse, landing exactly where its timeline puts the match; a live match's
// last strike shown again changes nothing of the match or its record.

#include "core/files/ReplayRecord.h"
#include "core/files/TextCodec.h"
#include "core/match/ReplayTimeline.h"
#include "core/match/StateHash.h"
#include "desktop/desk/DeskView.h"
#include "desktop/play/ReplayBar.h"
#include "desktop/play/StrikeReplay.h"
#include "MatchFixture.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

QString record()
{
    QFile f(QStringLiteral("pvx.sav"));
    return f.open(QIODevice::ReadOnly) ? TextCodec::decode(f.readAll()) : QString();
}

// Builds a path under PVX_TEST_DATA and appends ".sav", so
// "sim/five-players-one-wall-high-friction" names
// "<data>/sim/five-players-one-wall-high-friction.sav".
QString dataPath(const QString &name)
{
    return QStringLiteral(PVX_TEST_DATA "/") + name + QStringLiteral(".sav");
}

// Where every fish stands, for a failure's message.
QString places(const MatchState &s)
{
    // Makes one "index:x,y" entry for each fish from 1 to Num, with a dagger after a fish whose
    // Life is false, joined by spaces, e.g. "1:100,200 2:150,200†". The tests compare these
    // strings before the state hashes, so a failure shows which fish stand where and not just two
    // numbers.
    QStringList out;
    for (int i = 1; i <= s.Num; ++i)
        out << QStringLiteral("%1:%2,%3%4")
                   .arg(i)
                   .arg(s.RybaTab(i).Xpos)
                   .arg(s.RybaTab(i).Ypos)
                   .arg(s.RybaTab(i).Life ? "" : "†");
    return out.join(' ');
}

// A record watched in the match window, paused as its first strike begins.
struct Theatre
{
    // Each Theatre owns its own fixture, so the match window and its state go away with it at the
    // end of each test.
    MatchFixture f;
    frmMain *w = nullptr;

    // A record that fails to load calls qFatal, which ends the whole test run and not just this
    // test. start(true, loaded.moves) opens the window on the loaded moves, and the Space tap is
    // what pauses it; the tests then expect playing() to be false.
    explicit Theatre(const QString &name)
    {
        ReplayRecord::Loaded loaded;
        const LoadResult result =
            ReplayRecord::Load(dataPath(name), f.state(), f.game.form(), loaded);
        if (!result.ok())
            qFatal("%s", qPrintable(result.description));
        w = f.start(true, loaded.moves);
        f.tap(Qt::Key_Space);
    }

    // Dereferences the window's timeline without a check, so this is only for windows started on a
    // record, as every Theatre is.
    const ReplayTimeline &timeline() const { return *w->timeline(); }
    ReplayBar *bar() const { return w->replayBar(); }
};

} // namespace

class TestTheatre : public QObject
{
    Q_OBJECT

private slots:
    // A non-negative want counts strikes from the start, where 0 is before the first strike. A
    // negative want counts from the end, where -1 is the last strike and -2 the one before it.
    void theKeysLandOnTheStrikeAsTheTimelineHasIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("want"); // -1: the last strike
        const QString five = QStringLiteral("sim/five-players-one-wall-high-friction");
        const QString longOne = QStringLiteral("long/two-players-2000-soft-strikes");
        const int right = Qt::Key_Right;
        const int left = Qt::Key_Left;
        // Three Right presses reach strike 3: the first press lands on strike 1, the strike
        // already under way, and not on strike 2.
        QTest::newRow("the strike under way, then two more")
            << five << QList<int>{right, right, right} << 3;
        QTest::newRow("back from the start stays there") << five << QList<int>{left, left} << 0;
        QTest::newRow("the end") << five << QList<int>{int(Qt::Key_End)} << -1;
        QTest::newRow("the end, then one back") << five << QList<int>{int(Qt::Key_End), left} << -2;
        QTest::newRow("past the end stays there")
            << five << QList<int>{int(Qt::Key_End), right, right} << -1;
        QTest::newRow("the end, then the start")
            << longOne << QList<int>{int(Qt::Key_End), int(Qt::Key_Home)} << 0;
        QTest::newRow("deep into a long record, then back")
            << longOne << QList<int>{int(Qt::Key_End), left, left, left} << -4;
    }

    void theKeysLandOnTheStrikeAsTheTimelineHasIt()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, keys);
        QFETCH(int, want);
        Theatre t(name);
        QVERIFY(!t.bar()->playing());
        for (int key : keys)
            t.f.tap(key);
        const int strikes = t.timeline().strikes();
        // Maps a negative want from the end: with N strikes, -1 gives N and -4 gives N-3. Key_Home
        // after Key_End gives 0, the state before any strike.
        const int position = want < 0 ? strikes + 1 + want : want;
        QCOMPARE(t.w->restingAt(), position);
        QCOMPARE(t.bar()->current(), position);
        const MatchState expected = t.timeline().stateAt(position);
        // Compares the places first so a mismatch prints readable positions. The hash then covers
        // everything else in the state.
        QCOMPARE(places(t.w->state()), places(expected));
        QCOMPARE(stateHash(t.w->state()), stateHash(expected));
        // The words beside the track: the strike, whose it was, the fish left.
        int alive = 0;
        for (int i = 1; i <= expected.Num; ++i)
            alive += expected.RybaTab(i).Life ? 1 : 0;
        const QString caption = t.bar()->findChild<QLabel *>("lblStrike")->text();
        QVERIFY2(caption.contains(QStringLiteral("рыб: %1").arg(alive)), qPrintable(caption));
        // Position 0 has no strike, so there its caption is checked only for the count of living
        // fish.
        if (position > 0) {
            QVERIFY2(caption.contains(QStringLiteral("Удар %1 из %2").arg(position).arg(strikes)),
                     qPrintable(caption));
            const int striker = t.timeline().strike(position).fish;
            QVERIFY2(caption.contains(expected.RybaTab(striker).RName), qPrintable(caption));
        }
    }

    // Played on from a strike sought, the replay ends where the record ends.
    void playingOnFromAStrikeEndsAsTheRecord()
    {
        Theatre t(QStringLiteral("sim/five-players-one-wall-high-friction"));
        // stateAt(strikes) is the state after the last strike, which is where playing on must end.
        const MatchState end = t.timeline().stateAt(t.timeline().strikes());
        t.f.tap(Qt::Key_End);
        // Three steps back from the end leave three strikes to play.
        t.f.tap(Qt::Key_Left, 3);
        MatchState closed;
        // The lambda stores the state as the window closes, before the test reads it. closed is
        // held by reference, so the lambda must fire while this test is still running.
        QObject::connect(t.w, &frmMain::closedTo, [&] { closed = t.w->state(); });
        t.f.tap(Qt::Key_Space);
        QVERIFY(t.bar()->playing());
        // restingAt() reads -1 while the replay is playing, not resting on a strike.
        QCOMPARE(t.w->restingAt(), -1);
        // The 20-second limit leaves time for the remaining strikes to play out in real time.
        QTRY_VERIFY_WITH_TIMEOUT(!t.w->isVisible(), 20000);
        QCOMPARE(places(closed), places(end));
        QCOMPARE(stateHash(closed), stateHash(end));
    }

    void aDragLandsOnTheStrikeUnderTheMouse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("from"); // along the track, 0..1
        QTest::addColumn<double>("to");
        QTest::newRow("a long record, forward")
            << QStringLiteral("long/two-players-2000-soft-strikes") << 0.1 << 0.73;
        QTest::newRow("a long record, back")
            << QStringLiteral("long/two-players-2000-soft-strikes") << 0.9 << 0.35;
        QTest::newRow("five players, to the end")
            << QStringLiteral("sim/five-players-one-wall-high-friction") << 0.2 << 1.0;
    }

    void aDragLandsOnTheStrikeUnderTheMouse()
    {
        QFETCH(QString, name);
        QFETCH(double, from);
        QFETCH(double, to);
        Theatre t(name);
        QVERIFY(QTest::qWaitForWindowExposed(t.w));
        ReplayBar *bar = t.bar();
        QVERIFY(bar->isVisible());
        const int strikes = t.timeline().strikes();
        // int() truncates, so 0.73 of a 2000-strike record is strike 1460. pointOf turns that
        // index into a point on the bar.
        const QPoint start = bar->pointOf(int(from * strikes));
        const QPoint end = bar->pointOf(int(to * strikes));
        QTest::mousePress(bar, Qt::LeftButton, {}, start);
        // The press alone already seeks. The expected strike is taken from strikeAt at the pressed
        // x, because mapping from pixels back to strikes may not return int(from * strikes)
        // exactly.
        QCOMPARE(t.w->restingAt(), bar->strikeAt(start.x()));
        // Through the middle to the end, as a hand drags.
        QTest::mouseMove(bar, (start + end) / 2);
        QTest::mouseMove(bar, end);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, end);
        const int want = bar->strikeAt(end.x());
        // Rounding between strikes and pixels may move the landing by one strike, so one is the
        // allowed gap from the aimed strike.
        QVERIFY(std::abs(want - int(to * strikes)) <= 1);
        QCOMPARE(t.w->restingAt(), want);
        QCOMPARE(bar->current(), want);
        QCOMPARE(stateHash(t.w->state()), stateHash(t.timeline().stateAt(want)));
    }

    // A fish that perished is marked on the track in its colour, and hovering over its
    // strike names it.
    void aPerishedFishIsMarkedInItsColour()
    {
        Theatre t(QStringLiteral("sim/five-players-one-wall-high-friction"));
        QVERIFY(QTest::qWaitForWindowExposed(t.w));
        // Scans from strike 1 for the first strike in which a fish perished. The QVERIFY after the
        // loop fails if the record has none.
        int k = 1;
        while (k <= t.timeline().strikes() && t.timeline().strike(k).perished.isEmpty())
            ++k;
        QVERIFY(k <= t.timeline().strikes());
        const int fish = t.timeline().strike(k).perished.first();
        const QImage image = t.bar()->grab().toImage();
        // The mark is checked 10 pixels above the strike's point. The grabbed image is in device
        // pixels, so the point is scaled by devicePixelRatio before it is read.
        const QPoint mark = t.bar()->pointOf(k) - QPoint(0, 10);
        // Takes the colour from the desk's painter, so the track and the desk are held to the same
        // colour for that fish.
        const QColor colour = t.w->deskView()->painter().fishColour(fish);
        QCOMPARE(image.pixelColor(mark * image.devicePixelRatio()).rgb(), colour.rgb());
        const QString text = t.bar()->strikeText(k);
        QVERIFY2(text.startsWith(QStringLiteral("Удар %1: ").arg(k)), qPrintable(text));
        QVERIFY2(text.contains(t.w->state().RybaTab(fish).RName), qPrintable(text));
        const int striker = t.timeline().strike(k).fish;
        QVERIFY2(text.contains(t.w->state().RybaTab(striker).RName), qPrintable(text));
    }

    void plusAndMinusChooseTheSpeed_data()
    {
        QTest::addColumn<int>("pluses");
        QTest::addColumn<int>("minuses");
        QTest::addColumn<QString>("shown");
        // Each Plus doubles the speed and each Minus halves it, capped at 8× and 0.25×. Five
        // pluses go 1→2→4→8 and then stay at 8. Two pluses then three minuses go 4→2→1→0.5.
        QTest::newRow("as set") << 0 << 0 << "1×";
        QTest::newRow("faster") << 1 << 0 << "2×";
        QTest::newRow("fastest, and no further") << 5 << 0 << "8×";
        QTest::newRow("slowest, and no further") << 0 << 4 << "0.25×";
        QTest::newRow("there and back") << 2 << 3 << "0.5×";
    }

    void plusAndMinusChooseTheSpeed()
    {
        QFETCH(int, pluses);
        QFETCH(int, minuses);
        QFETCH(QString, shown);
        Theatre t(QStringLiteral("sim/five-players-one-wall-high-friction"));
        t.f.tap(Qt::Key_Plus, pluses);
        t.f.tap(Qt::Key_Minus, minuses);
        QCOMPARE(t.bar()->findChild<QComboBox *>("cmbSpeed")->currentText(), shown);
        // QLocale::c() prints "0.25" with a dot whatever the system locale is, so it matches the
        // combo box text.
        QCOMPARE(QStringLiteral("%1×").arg(QLocale::c().toString(t.bar()->speed())), shown);
    }

    // The last strike shown again on a copy: the same strike to the same rest, while the
    // match waits; afterwards the match, its record and its turn are as they were.
    void theLastStrikeShownAgainChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("R, to its end") << "key";
        QTest::newRow("the menu, to its end") << "menu";
        QTest::newRow("R, stopped by ESC") << "escape";
    }

    void theLastStrikeShownAgainChangesNothing()
    {
        QFETCH(QString, how);
        MatchFixture f;
        f.setUp(3);
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Nothing to show before the first strike.
        f.tap(Qt::Key_R);
        // Before any strike, R creates no replay, so strikeAgain() stays null.
        QVERIFY(!w->strikeAgain());
        f.strike(0, 10, 30);
        QVERIFY(f.waitForTurn());
        QCOMPARE(w->session().turns(), 1);
        // Snapshots the hash, the record text and the whole state before R, to compare against
        // after the replay.
        const quint64 hash = stateHash(w->state());
        const QString written = record();
        QVERIFY(!written.isEmpty());
        const MatchState live = w->state();

        MatchState shown;
        if (how == "menu")
            w->action(QStringLiteral("mnuItemStrikeAgain"))->trigger();
        else
            f.tap(Qt::Key_R);
        StrikeReplay *again = w->strikeAgain();
        QVERIFY(again);
        QVERIFY(again->view()->isVisible());
        // finished stores the copy's own state at its rest, so it can be compared with the live
        // match's state.
        QObject::connect(again, &StrikeReplay::finished, [&] { shown = again->state(); });
        // The players' keys do not aim the match meanwhile.
        f.tap(Qt::Key_Right, 5);
        if (how == "escape") {
            f.tap(Qt::Key_Escape);
            QVERIFY(!w->strikeAgain());
        } else {
            // Gives the copied strike up to 10 seconds to run to its rest and close.
            QTRY_VERIFY_WITH_TIMEOUT(!w->strikeAgain(), 10000);
            // The copy ran the very strike to the very rest.
            QCOMPARE(places(shown), places(live));
            // Phi is compared separately because places() records only positions and life.
            for (int i = 1; i <= live.Num; ++i)
                QCOMPARE(shown.RybaTab(i).Phi, live.RybaTab(i).Phi);
        }
        QCOMPARE(stateHash(w->state()), hash);
        QCOMPARE(record(), written);
        QCOMPARE(w->session().turns(), 1);
        // Mode and aim force are checked as they were when the first strike came to rest.
        QCOMPARE(w->Mode(), qint16(1));
        QCOMPARE(w->strikeAim().force(), 0);
        QVERIFY(w->isVisible());
        // The match goes on from where it was.
        f.strike(0, 10, 30);
        QVERIFY(f.waitForTurn());
        QCOMPARE(w->session().turns(), 2);
    }
};

QTEST_MAIN(TestTheatre)
#include "tst_theatre.moc"
