/*
 * Plays whole recorded matches through the desk view and checks what it paints. Each replay is
 * loaded into a MatchFixture's state and a replay match window is opened on it. A slot on
 * motionStepped inspects every step while the match runs by itself, and the window hiding itself
 * marks the end. One test compares each painted surface with a fresh redraw from the same state.
 * Another counts paint events against the screen's refresh rate, and a third checks where a hint's
 * words land near the desk's edges.
 */
#include "core/files/ReplayRecord.h"
#include "DeskRedraw.h"
#include "desktop/desk/DeskView.h"
#include "MatchFixture.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QTest>

namespace {

// Counts the frames the desk paints while a motion runs.
class FrameCounter : public QObject
{
public:
    // The counter keeps the window only to ask whether a motion is running; it does not own it.
    explicit FrameCounter(frmMain *w) : m_w(w) {}
    int frames = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Only paints during a motion are counted, so frames drawn while the desk is idle, before
        // or after the replay, do not weigh against the limit.
        if (e->type() == QEvent::Paint && m_w->motionRunning())
            ++frames;
        // Returning false passes every event on, so counting never changes what is painted.
        return false;
    }

private:
    frmMain *m_w;
};

} // namespace

class TestDeskView : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a saved match in the test data's sim folder; the test appends .sav to it.
    void everyStepOfARecordedMatchEqualsAFreshRedraw_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("eight players, side walls") << "eight-players-side-walls";
        QTest::newRow("five players, one wall") << "five-players-one-wall-high-friction";
        QTest::newRow("four players, open desk") << "four-players-open-desk-low-friction";
        QTest::newRow("two players, top walls") << "two-players-top-walls";
    }

    void everyStepOfARecordedMatchEqualsAFreshRedraw()
    {
        QFETCH(QString, name);
        MatchFixture f;
        ReplayRecord::Loaded loaded;
        // An empty description means the load succeeded; otherwise the description appears in the
        // failure message.
        QCOMPARE(ReplayRecord::Load(QStringLiteral(PVX_TEST_DATA "/sim/") + name + ".sav",
                                    f.state(), f.game.form(), loaded)
                     .description,
                 QString());
        frmMain *w = f.game.newMatchWindow(MatchKind::Replay);
        DeskPainter &painter = w->deskView()->painter();
        // The fresh redraw is built on the same state the replay drives, so each step's picture
        // can be compared with one drawn anew from that state.
        DeskRedraw fresh(f.state());
        qint64 steps = 0;
        qint64 wrong = 0;
        qint64 firstWrong = -1;
        // Counts steps and keeps the 1-based number of the first one whose surface differs, so a
        // failure shows where the drawing first drifted.
        QObject::connect(w, &frmMain::motionStepped, w, [&] {
            ++steps;
            const QImage &drawn = painter.surface();
            if (drawn != fresh(painter)) {
                ++wrong;
                if (firstWrong < 0)
                    firstWrong = steps;
            }
        });
        w->setReplay(loaded.moves);
        w->showMaximized();
        w->Init();
        // The window hides itself when the replay ends, and the test waits up to a minute for
        // that.
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 60000);

        // steps > 0 rules out a pass in which no step ran; equal counts show the slot saw every
        // step the window made.
        QVERIFY(steps > 0);
        QCOMPARE(steps, w->stepCount());
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 of %2 steps differ, the first is %3")
                                            .arg(wrong)
                                            .arg(steps)
                                            .arg(firstWrong)));
    }

    // A hint's words stay whole on the desk, whichever way its arrow points and however
    // near the edge its tip lies.
    void hintWordsStayOnTheDesk_data()
    {
        // Each arrow runs from p1 to its tip p2; for example, the first points left (dx -48) with
        // its tip 12 pixels from the left edge.
        QTest::addColumn<QLineF>("arrow");
        QTest::newRow("left, near the left edge") << QLineF(60, 200, 12, 200);
        QTest::newRow("right, near the right edge") << QLineF(540, 200, 600, 200);
        QTest::newRow("up, to the top edge") << QLineF(300, 60, 320, 2);
        QTest::newRow("down, to the bottom edge") << QLineF(300, 340, 280, 408);
        QTest::newRow("left, mid-desk") << QLineF(400, 200, 300, 200);
    }

    void hintWordsStayOnTheDesk()
    {
        QFETCH(QLineF, arrow);
        DeskView::Marks marks;
        marks.hintArrow = arrow;
        marks.hintText = QStringLiteral("Цель: Рыба2, сила 92");
        // The area is 610x410, so tips at x 12 and 600 and at y 2 and 408 lie within a few pixels
        // of its edges.
        marks.hintArea = QRect(0, 0, 610, 410);
        const QFont font;
        const QRect words = DeskView::hintTextRect(marks, font);
        QVERIFY2(marks.hintArea.contains(words), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                .arg(words.x())
                                                                .arg(words.y())
                                                                .arg(words.width())
                                                                .arg(words.height())));
        // Where there is room, the words stand past the tip on the side it points to.
        if (arrow.p2().x() > 100 && arrow.p2().x() < 500 && arrow.dx() < 0)
            QVERIFY(words.right() < arrow.p2().x());
    }

    // Runs the eight-player replay with the state's Gk set to 0 after loading, and counts paint
    // events against the time between the first and last steps.
    void framesAtGk0ComeAtMostOncePerRefresh()
    {
        MatchFixture f;
        ReplayRecord::Loaded loaded;
        QCOMPARE(
            ReplayRecord::Load(QStringLiteral(PVX_TEST_DATA "/sim/eight-players-side-walls.sav"),
                               f.state(), f.game.form(), loaded)
                .description,
            QString());
        f.state().Gk = 0;
        frmMain *w = f.game.newMatchWindow(MatchKind::Replay);
        FrameCounter counter(w);
        w->deskView()->installEventFilter(&counter);

        QElapsedTimer clock;
        qint64 steps = 0;
        qint64 lastNs = 0; // from the first step
        QObject::connect(w, &frmMain::motionStepped, w, [&] {
            // The clock starts at the first step, so lastNs spans first to last step and leaves
            // out loading and showing the window.
            if (steps++ == 0)
                clock.start();
            lastNs = clock.nsecsElapsed();
        });
        w->setReplay(loaded.moves);
        w->showMaximized();
        w->Init();
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 60000);

        QVERIFY(steps > 100);
        // Each motion may show its first step at once and the picture that ended the one
        // before may still be on its way; beyond that, one frame per refresh.
        const qreal hz = w->screen()->refreshRate();
        // A reported rate below 1 Hz is treated as unknown and replaced by 60 Hz, which is about
        // 16.7 ms per frame.
        const double refreshNs = 1e9 / (hz >= 1 ? hz : 60);
        // Two frames per move, one spare, and one per refresh period elapsed; for example, 10
        // moves over 1 s at 60 Hz allow 20 + 1 + 60 = 81 frames.
        const qint64 allowedFrames = 2 * loaded.moves.size() + 1 + qint64(lastNs / refreshNs);
        QVERIFY2(counter.frames <= allowedFrames,
                 qPrintable(QStringLiteral("%1 frames in %2 steps, at most %3 allowed")
                                .arg(counter.frames)
                                .arg(steps)
                                .arg(allowedFrames)));
    }
};

QTEST_MAIN(TestDeskView)
#include "tst_deskview.moc"
