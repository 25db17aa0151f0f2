#include "core/files/ReplayRecord.h"
#include "core/files/SettingsFile.h"
#include "core/files/SettingsForm.h"
#include "core/files/TextCodec.h"
#include "core/match/Aiming.h"
#include "core/match/KeyPlan.h"
#include "core/match/ReplaySimulator.h"
#include "Desk.h"
#include "desktop/desk/DeskView.h"
#include "desktop/desk/FishPalette.h"
#include "desktop/desk/InfoBoard.h"
#include "MatchFixture.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QtMath>

namespace {

QString record()
{
    QFile f(QStringLiteral("pvx.sav"));
    return f.open(QIODevice::ReadOnly) ? TextCodec::decode(f.readAll()) : QString();
}

// Fish 1 at (100, 200) facing up and fish 2 just right of it; a full-force strike to
// the right from fish 1's left rim sends fish 2 far to the right.
void lineUp(MatchState &s)
{
    place(s, 1, 100, 200, 0);
    place(s, 2, 150, 200, 0);
}

constexpr int QuarterTurn = 30; // arrow presses, 3 degrees each

// The moves a match saw made, as they were made.
struct MoveLog : MatchObserver
{
    QList<ReplayMove> moves;
    void moveMade(const ReplayMove &move, int, int) override { moves.append(move); }
};

} // namespace

class TestFrmMain : public QObject
{
    Q_OBJECT

private slots:
    void strikeGoesFromPointToForceToMotionToTheNextPlayer()
    {
        MatchFixture f;
        f.setUp(2);
        frmMain *w = f.start();
        QCOMPARE(w->Mode(), qint16(1));
        QVERIFY(w->deskView()->marks().ringVisible);
        QVERIFY(f.platform.sounds.value(0).startsWith("ryba"));
        QCOMPARE(w->board()->findChild<QLabel *>("lblCurGamer")->text(), QStringLiteral("Рыба1"));

        // The point: up-left of fish 1, on its rim (the front faces down-right).
        f.tap(Qt::Key_Left, 15);
        f.tap(Qt::Key_Return);
        QCOMPARE(w->Mode(), qint16(2));
        QVERIFY(w->deskView()->marks().pointVisible);
        QCOMPARE(w->strikeAim().pointX(), qint16(35 - 14)); // round(35 + 20 * sin(-45 deg))
        QCOMPARE(w->lblInfo()->text(),
                 QStringLiteral("ОК. Теперь выберите направление удара. Потом нажмите ENTER."));

        // The direction: down-right; then the force, with stray releases between repeats.
        f.tap(Qt::Key_Right, 45);
        f.tap(Qt::Key_Return);
        QCOMPARE(w->Mode(), qint16(3));
        for (int i = 0; i < 30; ++i) {
            f.press(Qt::Key_Space, i > 0);
            f.release(Qt::Key_Space, true);
        }
        QCOMPARE(w->strikeAim().force(), qint16(30));
        QCOMPARE(w->Mode(), qint16(3));
        QCOMPARE(w->lblInfo()->text(),
                 QStringLiteral("Сила удара: 30. По завершению отпустите ПРОБЕЛ."));
        f.release(Qt::Key_Space);
        QVERIFY(f.settle());
        QCOMPARE(w->Mode(), qint16(4));
        QVERIFY(!w->deskView()->marks().lineVisible);

        QVERIFY(f.waitForTurn());
        QCOMPARE(f.state().CurG, qint16(2));
        QCOMPARE(w->Mode(), qint16(1));
        QVERIFY(f.state().RybaTab(1).Xpos > 60 && f.state().RybaTab(1).Ypos > 60);
        QCOMPARE(w->board()->findChild<QLabel *>("lblCurGamer")->text(), QStringLiteral("Рыба2"));
        QCOMPARE(record().count(QStringLiteral("Xvec=")), 1);
        QVERIFY(record().contains("\r\nX= 16\r\nY= 16\r\nG= 0\r\n"));
    }

    void forceStopsAtOneHundredAndAFullStrikeShouts()
    {
        MatchFixture f;
        f.setUp(2);
        frmMain *w = f.start();
        f.tap(Qt::Key_Return);
        f.tap(Qt::Key_Return);
        for (int i = 0; i < 120; ++i)
            f.press(Qt::Key_Space, i > 0);
        QCOMPARE(w->strikeAim().force(), qint16(100));
        QCOMPARE(w->lblInfo()->text(),
                 QStringLiteral("Сила удара: 100. По завершению отпустите ПРОБЕЛ."));
        f.release(Qt::Key_Space);
        QVERIFY(f.settle());
        QVERIFY(f.platform.sounds.filter(QRegularExpression("^poswinu[0-7]\\.wav$")).size() == 1);
    }

    void releasingSpaceAtForceZeroRecordsAStrikeThatMovesNothing()
    {
        MatchFixture f;
        f.setUp(2);
        f.start();
        f.tap(Qt::Key_Return);
        f.tap(Qt::Key_Return);
        f.release(Qt::Key_Space);
        QVERIFY(f.settle());
        QVERIFY(f.waitForTurn());
        QCOMPARE(f.state().CurG, qint16(2));
        QCOMPARE(f.state().RybaTab(1).Xpos, qint16(30));
        QVERIFY(record().contains("[game]\r\nXvec= 0\r\nYvec= 0\r\n"));
    }

    void potPushesTheOthersAwayAndIsRecorded()
    {
        MatchFixture f;
        f.setUp(3, false);
        frmMain *w = f.start();
        f.tap(Qt::Key_Right, 4);
        f.tap(Qt::Key_Return);
        f.press(Qt::Key_Space); // the force gathered so far is dropped by G
        f.tap(Qt::Key_G);
        QCOMPARE(w->Mode(), qint16(5));
        QVERIFY(!w->deskView()->marks().ringVisible);
        QCOMPARE(w->board()->findChild<QLabel *>("txtInfo")->text(),
                 QStringLiteral("Выбран горшок!"));
        f.holdSpace(50);
        QCOMPARE(f.platform.sounds.filter(QRegularExpression("^pot[0-3]\\.wav$")).size(), 1);
        QVERIFY(f.waitForTurn());
        // Fish 2 (bottom right) and 3 (bottom left) are pushed away from fish 1.
        QVERIFY(f.state().RybaTab(2).Xpos > 570 || !f.state().RybaTab(2).Life);
        QVERIFY(f.state().RybaTab(3).Ypos > 370 || !f.state().RybaTab(3).Life);
        QVERIFY(record().contains("[game]\r\nXvec= 0\r\nYvec= 0\r\nX= 0\r\nY= 0\r\nG= 50\r\n"));
    }

    void knockedOffFish_data()
    {
        QTest::addColumn<bool>("walls");
        QTest::addColumn<bool>("announce");
        QTest::newRow("open desk") << false << true;
        QTest::newRow("walls at top and bottom") << true << true;
        QTest::newRow("announcement off") << false << false;
    }

    void knockedOffFish()
    {
        QFETCH(bool, walls);
        QFETCH(bool, announce);
        MatchFixture f;
        f.setUp(3, walls);
        f.state().ShowSgin = announce;
        lineUp(f.state());
        frmMain *w = f.start();
        // The announcement waits for the motion's step to return: no box opens inside it.
        int boxesInAStep = 0;
        f.platform.whileOpen = [&](const ScriptedBoxes::Shown &) {
            boxesInAStep += w->movingOn() ? 1 : 0;
        };
        f.strike(-QuarterTurn, QuarterTurn, 100);
        QVERIFY(f.waitForTurn());

        QVERIFY(!f.state().RybaTab(2).Life);
        QVERIFY(f.state().RybaTab(1).Life);
        QCOMPARE(f.platform.texts().contains(QStringLiteral("Рыба Рыба2 сгинула!!!")), announce);
        QCOMPARE(boxesInAStep, 0);
        QVERIFY(f.platform.sounds.contains("2ryby.wav"));
        // Booked at the end of the turn, and credited to the striker.
        QCOMPARE(f.state().WhoSgin(1), qint16(2));
        QCOMPARE(f.state().RybaTab(1).Sginul, qint16(1));
        QCOMPARE(f.state().CurG, qint16(3));
        QCOMPARE(w->board()->findChild<QListWidget *>("GList")->count(), 2);
        QCOMPARE(f.state().MaxX, qint16(600));
    }

    void lastFishStandingWins()
    {
        MatchFixture f;
        f.setUp(2, false);
        lineUp(f.state());
        frmMain *w = f.start();
        f.strike(-QuarterTurn, QuarterTurn, 100);
        QTRY_VERIFY(!w->isVisible());

        QVERIFY(f.platform.texts().contains(QStringLiteral("Рыба закончена!")));
        // Good news: no warning sign.
        QCOMPARE(f.platform.shown.last().icon, UserDialogs::Icon::Information);
        QCOMPARE(f.platform.shown.last().caption, QStringLiteral("Plotvex"));
        QCOMPARE(w->lblInfo()->text(), QStringLiteral("Выиграл игрок Рыба1 !!!"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Plotvex"));
        QVERIFY(f.platform.sounds.contains("clap.wav"));
        QVERIFY(w->finished() && w->session().outcome().succeeded());
        QCOMPARE(f.state().WhoSgin(1), qint16(2));
        QCOMPARE(f.state().WhoSgin(2), qint16(1));
        QCOMPARE(f.routes, QList<frmMain::Route>{frmMain::Route::Results});
        QVERIFY(record().contains(";end of record: "));
    }

    void nobodyLeftClosesAfterAPauseWithoutABox()
    {
        MatchFixture f;
        f.setUp(2, false);
        // Fish 2 is already gone; fish 1 sits at the left edge and strikes itself off.
        f.state().RybaTab(2).Life = false;
        f.state().RybaTab(1).Xpos = 25;
        f.state().RybaTab(1).Ypos = 200;
        frmMain *w = f.start();
        f.strike(QuarterTurn, -QuarterTurn, 60);
        QTRY_VERIFY(!w->isVisible());

        const QString text = QStringLiteral("В живых не осталось никого...Все сгинули!");
        QCOMPARE(w->lblInfo()->text(), text);
        QCOMPARE(w->board()->findChild<QLabel *>("txtInfo")->text(), text);
        QVERIFY(!f.platform.texts().contains(QStringLiteral("Рыба закончена!")));
        QCOMPARE(f.state().WinCom, qint16(-1));
        QVERIFY(w->finished());
        QCOMPARE(f.routes, QList<frmMain::Route>{frmMain::Route::Results});
    }

    void theMatchWaitsWhileItsBoxesAreOpen()
    {
        MatchFixture f;
        f.setUp(2, false);
        lineUp(f.state());
        f.state().ShowSgin = false;
        frmMain *w = f.start();
        QList<int> boxesAtTheEnd;
        QObject::connect(w, &frmMain::closedTo,
                         [&f, &boxesAtTheEnd] { boxesAtTheEnd << f.platform.openBoxes; });
        // Boxes stay open a while, the program's timers running as under a real box.
        f.platform.boxOpenMs = 150;

        // ESC while the last opponent slides off: the question is answered first.
        f.strike(-QuarterTurn, QuarterTurn, 100);
        QVERIFY(w->motionRunning());
        f.platform.answers.enqueue(UserDialogs::Answer::No);
        f.tap(Qt::Key_Escape);
        QCOMPARE(f.platform.texts(),
                 QStringList{QStringLiteral("Вы действительно хотите завершить эту Рыбу?")});
        QVERIFY(f.state().RybaTab(2).Life || w->Mode() == 4);

        // Then the match goes on to its end, one box at a time.
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 5000);
        QCOMPARE(f.platform.mostOpenBoxes, 1);
        QCOMPARE(f.platform.texts().last(), QStringLiteral("Рыба закончена!"));
        QCOMPARE(boxesAtTheEnd, QList<int>{0});
        QVERIFY(w->finished());
        QTRY_COMPARE(f.routes, QList<frmMain::Route>{frmMain::Route::Results});
    }

    void theSpeedWindowHoldsTheMatch()
    {
        MatchFixture f;
        f.setUp(2);
        frmMain *w = f.start();
        f.strike(0, 0, 30);
        QVERIFY(w->motionRunning());
        w->action("mnuItemOptions")->trigger();
        auto *speed = w->findChild<QDialog *>(QStringLiteral("frmParam"));
        QVERIFY(speed && speed->isVisible());
        const qint64 steps = w->stepCount();
        QTest::qWait(50);
        QCOMPARE(w->stepCount(), steps);
        QCOMPARE(w->Mode(), qint16(4));

        QTest::mouseClick(speed->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QVERIFY(w->isVisible());
        QVERIFY(f.waitForTurn());
        QCOMPARE(f.state().CurG, qint16(2));
    }

    void nothingBreaksOffTheLastWait()
    {
        MatchFixture f;
        f.setUp(2, false);
        f.platform.timerDivisor = 10; // the last wait takes 200 ms
        f.state().ShowSgin = false;
        f.state().RybaTab(2).Life = false;
        f.state().RybaTab(1).Xpos = 25;
        f.state().RybaTab(1).Ypos = 200;
        frmMain *w = f.start();
        f.strike(QuarterTurn, -QuarterTurn, 60);
        QTRY_COMPARE_WITH_TIMEOUT(w->lblInfo()->text(),
                                  QStringLiteral("В живых не осталось никого...Все сгинули!"),
                                  5000);
        QVERIFY(w->isVisible());
        f.tap(Qt::Key_Escape);
        QVERIFY(f.platform.shown.isEmpty());
        QVERIFY(!w->menuBar()->isEnabled());
        QVERIFY(w->isVisible());

        // Closed by the window's own close box, the match still ended.
        w->close();
        QVERIFY(w->finished());
        QTRY_COMPARE(f.routes, QList<frmMain::Route>{frmMain::Route::Results});
    }

    void escapeAsksBeforeEndingTheMatch()
    {
        MatchFixture f;
        f.setUp(2);
        frmMain *w = f.start();
        f.platform.answers.enqueue(UserDialogs::Answer::No);
        f.tap(Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QCOMPARE(f.platform.shown.last().text,
                 QStringLiteral("Вы действительно хотите завершить эту Рыбу?"));

        f.platform.answers.enqueue(UserDialogs::Answer::Yes);
        f.tap(Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QVERIFY(!w->session().outcome().succeeded());
        QCOMPARE(f.platform.soundStops, 1);
        QTRY_COMPARE(f.routes, QList<frmMain::Route>{frmMain::Route::QuickGame});
        QVERIFY(record().contains("[game]\r\n;end of record: "));
    }

    void escapeAsksOnceAndOnlyWhenItWentDownHere()
    {
        MatchFixture f;
        f.setUp(3);
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QString question = QStringLiteral("Вы действительно хотите завершить эту Рыбу?");
        const auto asked = [&f, &question] { return f.platform.texts().count(question); };

        // A held ESC repeats; the question comes once, when it is let go.
        f.platform.answers.enqueue(UserDialogs::Answer::No);
        f.press(Qt::Key_Escape);
        for (int i = 0; i < 5; ++i) {
            f.release(Qt::Key_Escape, true);
            f.press(Qt::Key_Escape, true);
        }
        QCOMPARE(asked(), 0);
        f.release(Qt::Key_Escape);
        QCOMPARE(asked(), 1);

        // The ESC that closed the box went down in the box; only its release comes here.
        f.release(Qt::Key_Escape);
        QCOMPARE(asked(), 1);

        // The ESC that closes the match menu.
        QMenu *file = w->findChild<QMenu *>(QStringLiteral("mnuFile"));
        w->menuBar()->setActiveAction(file->menuAction());
        QTRY_VERIFY(QApplication::activePopupWidget() == file);
        QTest::keyPress(file, Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());
        f.release(Qt::Key_Escape);
        QCOMPARE(asked(), 1);
        QVERIFY(w->isVisible());

        // A perished fish's box closed with ESC.
        f.state().ShowSgin = true;
        lineUp(f.state());
        w->UpdateWindow();
        w->ShowTarg();
        f.strike(-QuarterTurn, QuarterTurn, 100);
        QTRY_VERIFY(f.platform.texts().contains(QStringLiteral("Рыба Рыба2 сгинула!!!")));
        f.release(Qt::Key_Escape);
        QVERIFY(f.waitForTurn());
        QCOMPARE(asked(), 1);
        QVERIFY(w->isVisible());
    }

    void escapeDuringTheMotionStopsIt()
    {
        MatchFixture f;
        f.setUp(2);
        frmMain *w = f.start();
        f.strike(0, 0, 100);
        QVERIFY(w->motionRunning());
        f.tap(Qt::Key_Escape);
        QVERIFY(!w->motionRunning());
        QVERIFY(!w->pauseActive());
        const qint64 steps = w->stepCount();
        QTest::qWait(20);
        QCOMPARE(w->stepCount(), steps);
    }

    void heldSpaceOutlivesALateRepeat()
    {
        MatchFixture f;
        f.setUp(2);
        f.platform.releaseGrace = 150;
        frmMain *w = f.start();
        f.tap(Qt::Key_Return);
        f.tap(Qt::Key_Return);
        f.press(Qt::Key_Space);
        for (int i = 1; i < 10; ++i) {
            f.release(Qt::Key_Space, true);
            f.press(Qt::Key_Space, true);
        }
        QCOMPARE(w->strikeAim().force(), qint16(10));

        // On a busy machine the repeat's press comes after its release, which Qt then
        // takes for a real one. The key is still held: no strike.
        f.release(Qt::Key_Space);
        QTest::qWait(40);
        f.press(Qt::Key_Space, true);
        QTest::qWait(250);
        QCOMPARE(w->Mode(), qint16(3));
        QCOMPARE(w->strikeAim().force(), qint16(11));

        // Let go for good: the strike follows the grace, with the whole force.
        f.release(Qt::Key_Space);
        QCOMPARE(w->Mode(), qint16(3));
        QVERIFY(f.settle());
        QVERIFY(f.waitForTurn());
        QCOMPARE(f.state().CurG, qint16(2));
        QVERIFY(record().contains("[game]\r\nXvec= 0\r\nYvec=-440\r\n"));
    }

    void aKeyAfterTheReleaseActsAfterTheStrike()
    {
        MatchFixture f;
        f.setUp(2);
        f.platform.releaseGrace = 1000;
        frmMain *w = f.start();
        f.tap(Qt::Key_Return);
        f.tap(Qt::Key_Return);
        f.press(Qt::Key_Space);
        f.press(Qt::Key_Space, true);
        f.release(Qt::Key_Space);
        // G right after letting go: the strike was first, so there is no pot to choose.
        f.tap(Qt::Key_G);
        QVERIFY(!w->releasePending());
        QCOMPARE(w->Mode(), qint16(4));
        QVERIFY(f.waitForTurn());
        QVERIFY(record().contains("[game]\r\nXvec= 0\r\nYvec=-80\r\n"));

        // ESC right after letting go: the strike, then the question, answered while the
        // fish wait.
        f.tap(Qt::Key_Return);
        f.tap(Qt::Key_Return);
        f.press(Qt::Key_Space);
        f.release(Qt::Key_Space);
        f.platform.answers.enqueue(UserDialogs::Answer::No);
        f.press(Qt::Key_Escape);
        QCOMPARE(w->Mode(), qint16(4));
        const qint64 steps = w->stepCount();
        f.release(Qt::Key_Escape);
        QCOMPARE(w->stepCount(), steps);
        QVERIFY(f.waitForTurn());
        QCOMPARE(record().count(QStringLiteral("Xvec=")), 2);
    }

    void potKeyWorksWhateverTheLayout_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Latin layout: G") << int(Qt::Key_G);
        QTest::newRow("Russian layout: П") << MatchKeys::CyrillicPe;
    }

    void potKeyWorksWhateverTheLayout()
    {
        QFETCH(int, key);
        MatchFixture f;
        f.setUp(2);
        frmMain *w = f.start();
        f.tap(key);
        QCOMPARE(w->Mode(), qint16(5));
        QCOMPARE(w->board()->findChild<QLabel *>("txtInfo")->text(),
                 QStringLiteral("Выбран горшок!"));
    }

    void boardBlocksTheKeysUntilClosedAgain()
    {
        MatchFixture f;
        f.setUp(2);
        frmMain *w = f.start();
        QAction *board = w->action("mnuItemShowDesk");
        board->trigger();
        QVERIFY(w->board()->isVisible());
        QVERIFY(f.state().DeskShown);
        f.tap(Qt::Key_Return);
        QCOMPARE(w->Mode(), qint16(1));

        // F5 leaves the board open.
        w->action("mnuItemRedraw")->trigger();
        QVERIFY(w->board()->isVisible());
        QCOMPARE(w->board()->findChild<QListWidget *>("GList")->count(), 2);

        board->trigger();
        QVERIFY(!f.state().DeskShown);
        f.tap(Qt::Key_Return);
        QCOMPARE(w->Mode(), qint16(2));
    }

    void boardShowsEveryLivingPlayerReadably()
    {
        MatchFixture f;
        f.setUp(8);
        for (int i = 1; i <= 8; ++i)
            f.state().RybaTab(i).RName = QStringLiteral("Игрок номер %1").arg(i);
        frmMain *w = f.start();
        w->action("mnuItemShowDesk")->trigger();
        QListWidget *list = w->board()->findChild<QListWidget *>("GList");
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(list->count(), 8);
        QVERIFY(!list->verticalScrollBar()->isVisible());
        for (int i = 0; i < list->count(); ++i)
            QVERIFY2(list->viewport()->rect().contains(list->visualItemRect(list->item(i))),
                     qPrintable(list->item(i)->text()));
        // Not greyed out: the list takes no clicks but reads like any other.
        QCOMPARE(list->palette().color(QPalette::Disabled, QPalette::Text),
                 list->palette().color(QPalette::Active, QPalette::Text));
    }

    void whoseTurnItIsShowsAtAGlance()
    {
        MatchFixture f;
        f.setUp(3);
        frmMain *w = f.start();
        QListWidget *list = w->board()->findChild<QListWidget *>("GList");
        const auto marked = [list] {
            QStringList out;
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->font().bold())
                    out << list->item(i)->text();
            return out;
        };
        QCOMPARE(w->windowTitle(), QStringLiteral("Plotvex — ходит Рыба1"));
        QCOMPARE(marked(), QStringList{"Рыба1"});
        const DeskView::Marks &marks = w->deskView()->marks();
        QVERIFY(marks.nameVisible);
        QCOMPARE(marks.name, QStringLiteral("Рыба1"));
        // The tag lies outside the ring, so it hides nothing of the aiming.
        QVERIFY(!w->deskView()->nameRect().intersects(marks.ring.adjusted(0, 10, 0, -10)));

        f.strike(0, 0, 20);
        QVERIFY(!marks.nameVisible);
        QVERIFY(f.waitForTurn());
        QCOMPARE(w->windowTitle(), QStringLiteral("Plotvex — ходит Рыба2"));
        QCOMPARE(marked(), QStringList{"Рыба2"});
        QVERIFY(marks.nameVisible);
        QCOMPARE(marks.name, QStringLiteral("Рыба2"));
    }

    void theDeskFillsTheWindowKeepingItsProportions_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("deskWidth");
        QTest::addColumn<int>("deskHeight");
        QTest::newRow("a small window, the usual desk") << QSize(700, 520) << 600 << 400;
        QTest::newRow("a wide screen, the usual desk") << QSize(1900, 1000) << 600 << 400;
        QTest::newRow("a tall window, a narrow desk") << QSize(900, 1000) << 300 << 500;
    }

    void theDeskFillsTheWindowKeepingItsProportions()
    {
        QFETCH(QSize, window);
        QFETCH(int, deskWidth);
        QFETCH(int, deskHeight);
        MatchFixture f;
        f.setUp(2);
        f.state().MaxX = qint16(deskWidth);
        f.state().MaxY = qint16(deskHeight);
        f.state().StartPlaces();
        f.game.form().matchWindow = window;
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_COMPARE(w->size(), window);
        const DeskView *view = w->deskView();
        const QRect desk = w->deskRect();
        // The proportions of the desk, its frame included, within a pixel either way.
        QVERIFY2(std::abs(desk.width() - (deskWidth + 1) * view->zoom()) <= 2 &&
                     std::abs(desk.height() - (deskHeight + 1) * view->zoom()) <= 2,
                 qPrintable(QStringLiteral("%1 x %2 at %3")
                                .arg(desk.width())
                                .arg(desk.height())
                                .arg(view->zoom())));
        // With the reach of the marks round it, the turn label above and the status line
        // below, it takes all the width or all the height the view has, but for a few
        // pixels of margin, and nothing of it lies outside.
        const int reach = qCeil(37 * view->zoom());
        const QRect block = desk.adjusted(-reach, -reach, reach, reach);
        const int top = w->lblTeam()->geometry().top();
        const int bottom = w->lblInfo()->geometry().bottom();
        QVERIFY(view->rect().contains(block));
        QVERIFY(top >= 0 && top < block.top() && bottom > block.bottom() &&
                bottom < view->height());
        const int spareWidth = view->width() - block.width();
        const int spareHeight = view->height() - (bottom - top);
        QVERIFY2(std::min(spareWidth, spareHeight) <= 20,
                 qPrintable(QStringLiteral("%1 pixels spare across, %2 down")
                                .arg(spareWidth)
                                .arg(spareHeight)));
        // Whose turn it is and what to do stand next to the desk, not at the screen's
        // edges.
        QVERIFY(block.top() - w->lblTeam()->geometry().bottom() <= 12);
        QVERIFY(w->lblInfo()->geometry().top() - block.bottom() <= 12);
        QVERIFY(std::abs(w->lblInfo()->x() - desk.left()) <= 4 ||
                w->lblInfo()->width() > desk.width());
        QVERIFY(w->lblTeam()->isVisible());
        QCOMPARE(w->lblTeam()->text(), QStringLiteral("Ходит Рыба1"));
    }

    void theWindowRemembersItsSizeInTheSettings()
    {
        MatchFixture f;
        f.setUp(2);
        // A first run's settings say nothing of the window: the file stays as it was.
        const QString first = SettingsFile::SettingsText(f.game.state(), f.game.form());
        QVERIFY(!first.contains(QStringLiteral("WinW")) &&
                !first.contains(QStringLiteral("WinFull")));
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(w->isMaximized());
        w->showNormal();
        w->resize(720, 540);
        QTRY_COMPARE(w->size(), QSize(720, 540));
        w->close();
        QCOMPARE(f.game.form().matchWindow, QSize(720, 540));
        QVERIFY(!f.game.form().matchFullScreen);

        // Written as keys of their own after the older ones, read back the same.
        const QString text = SettingsFile::SettingsText(f.game.state(), f.game.form());
        QVERIFY(text.startsWith(first.left(first.size() - 2)));
        QVERIFY(text.endsWith(QStringLiteral("WinW=720\r\nWinH=540\r\n")));
        QFile ini(QStringLiteral("pvx.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(TextCodec::encode(text));
        ini.close();
        MatchState state;
        SettingsForm form;
        QCOMPARE(
            SettingsFile::LoadSettings(QStringLiteral("pvx.ini"), state, form, QSize(1280, 1024)),
            QString());
        QCOMPARE(form.matchWindow, QSize(720, 540));

        // The next match window opens at that size.
        f.setUp(2);
        frmMain *next = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(next));
        QTRY_COMPARE(next->size(), QSize(720, 540));
        QVERIFY(!next->isMaximized());
    }

    void leavingTheGameFromAMatchKeepsTheWindowSize()
    {
        MatchFixture f;
        f.setUp(2);
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(w->isMaximized());
        w->showNormal();
        w->resize(760, 580);
        QTRY_COMPARE(w->size(), QSize(760, 580));
        QSignalSpy quit(&f.game, &Game::quitRequested);
        f.platform.answers.enqueue(UserDialogs::Answer::Yes);
        w->findChild<QAction *>(QStringLiteral("mnuItemExitGame"))->trigger();
        QCOMPARE(quit.count(), 1);

        // The program goes without closing the window first: the file has it already.
        MatchState state;
        SettingsForm form;
        QCOMPARE(
            SettingsFile::LoadSettings(QStringLiteral("pvx.ini"), state, form, QSize(1280, 1024)),
            QString());
        QCOMPARE(form.matchWindow, QSize(760, 580));
        QCOMPARE(state.Num, qint16(2));
    }

    void f11FillsTheScreenAndGivesItBack()
    {
        MatchFixture f;
        f.setUp(2);
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QAction *full = w->action("mnuItemFullScreen");
        QCOMPARE(full->shortcut(), QKeySequence(Qt::Key_F11));
        QTest::keyClick(w, Qt::Key_F11);
        QTRY_VERIFY(w->isFullScreen());
        QVERIFY(full->isChecked());
        // The aiming goes on as before.
        f.tap(Qt::Key_Return);
        QCOMPARE(w->Mode(), qint16(2));
        QTest::keyClick(w, Qt::Key_F11);
        QTRY_VERIFY(!w->isFullScreen());
        QVERIFY(!full->isChecked());
        // A window left full screen opens so again.
        QTest::keyClick(w, Qt::Key_F11);
        QTRY_VERIFY(w->isFullScreen());
        w->close();
        QVERIFY(f.game.form().matchFullScreen);
    }

    void theAimingLineEndsInAnArrowheadOnceItShowsTheDirection()
    {
        MatchFixture f;
        f.setUp(2);
        place(f.state(), 1, 200, 200, 0);
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const DeskView *view = w->deskView();
        // Red beside the line, a few pixels back from its tip: the head's barbs.
        const auto barbs = [w, view] {
            const QLineF line = view->marks().line;
            const QPointF along = (line.p2() - line.p1()) / line.length();
            const QPointF across(-along.y(), along.x());
            const QImage shot = w->grab().toImage();
            int red = 0;
            for (const int side : {-1, 1}) {
                const QPoint p = view->mapTo(
                    w, view->toView(line.p2() - along * 9 + across * (4.0 * side)).toPoint());
                const QColor c = shot.pixelColor(p);
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
            }
            return red;
        };
        // Choosing the point: a plain line, which only points at it.
        f.tap(Qt::Key_Right, 10);
        QVERIFY(!view->marks().lineHead);
        QCOMPARE(barbs(), 0);
        // The direction: the line ends in an arrowhead, at every turn of it.
        f.tap(Qt::Key_Return);
        for (int turn = 0; turn < 4; ++turn) {
            QVERIFY(view->marks().lineHead);
            QCOMPARE(barbs(), 2);
            f.tap(Qt::Key_Left, 7);
        }
        // And while the force grows.
        f.tap(Qt::Key_Return);
        QCOMPARE(barbs(), 2);
    }

    void fishColoursFollowTheOption_data()
    {
        QTest::addColumn<bool>("oneColour");
        QTest::newRow("each its own") << false;
        QTest::newRow("the old single colour") << true;
    }

    void fishColoursFollowTheOption()
    {
        QFETCH(bool, oneColour);
        MatchFixture f;
        f.setUp(3);
        f.game.form().oneFishColour = oneColour;
        for (int i = 1; i <= 3; ++i)
            place(f.state(), i, 100 * i, 200, 0);
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const DeskView *view = w->deskView();
        const QImage shot = w->grab().toImage();
        for (int i = 1; i <= 3; ++i) {
            const Ryba &r = w->state().RybaTab(i);
            // The body below the name, away from the hole.
            const QPoint body =
                view->mapTo(w, view->toView(QPointF(r.Xpos + 5.5, r.Ypos + 5.5 + 13)).toPoint());
            const QColor want =
                oneColour ? QColor(255, 255, 128) : FishPalette::colour(i); // RybaCol1
            QCOMPARE(shot.pixelColor(body), want);
            // The match keeps the colour it was given, whatever is drawn.
            QCOMPARE(r.Col, w->state().RybaCol1);
        }
        // The turn label wears the colour of the fish whose turn it is.
        QCOMPARE(w->lblTeam()->palette().color(w->lblTeam()->backgroundRole()),
                 oneColour ? QColor(255, 255, 128) : FishPalette::colour(1));
    }

    void nothingOfTheAimingHidesUnderTheMenuBar()
    {
        MatchFixture f;
        f.setUp(2);
        place(f.state(), 1, 100, 1, 0); // at the top edge, facing up
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const DeskView *view = w->deskView();
        const int menuBottom = w->menuBar()->geometry().bottom();
        const auto shown = [w, view](QPointF p) {
            return view->mapTo(w, view->toView(p).toPoint());
        };

        // The tip of the aiming line, straight up.
        const QPoint tip = shown(view->marks().line.p2() + QPointF(0, 1));
        QVERIFY(tip.y() > menuBottom);
        const QColor tipColour = w->grab().toImage().pixelColor(tip);
        QVERIFY2(tipColour.red() > 200 && tipColour.green() < 100, qPrintable(tipColour.name()));

        // The top of the ring, with the line turned aside.
        f.tap(Qt::Key_Right, QuarterTurn);
        const QRect ring = view->marks().ring;
        const QPoint ringTop = shown(QPointF(ring.center().x(), ring.top() + 1));
        QVERIFY(ringTop.y() > menuBottom);
        const QColor ringColour = w->grab().toImage().pixelColor(ringTop);
        QVERIFY2(ringColour.green() > 150 && ringColour.red() < 100, qPrintable(ringColour.name()));
    }

    void functionKeysReachTheMenu()
    {
        MatchFixture f;
        f.setUp(2);
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::keyClick(w, Qt::Key_F2);
        QVERIFY(w->board()->isVisible());
        QTest::keyClick(w, Qt::Key_F2);
        QVERIFY(!w->board()->isVisible());
    }

    void theBoardStandsBesideTheDeskWhenThereIsRoom_data()
    {
        QTest::addColumn<int>("deskWidth");
        QTest::addColumn<bool>("beside");
        QTest::newRow("narrow desk") << 200 << true;
        QTest::newRow("wide desk") << 600 << false;
    }

    void theBoardStandsBesideTheDeskWhenThereIsRoom()
    {
        QFETCH(int, deskWidth);
        QFETCH(bool, beside);
        MatchFixture f;
        f.setUp(2);
        f.state().MaxX = qint16(deskWidth);
        f.state().StartPlaces();
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::keyClick(w, Qt::Key_F2);
        InfoBoard *board = w->board();
        QVERIFY(board->isVisible());
        // The desk with the reach of the marks round it, in the board's parent.
        const int reach = qCeil(37 * w->deskView()->zoom());
        const QRect desk = w->deskRect().adjusted(-reach, -reach, reach, reach);
        const QRect parent = board->parentWidget()->rect();
        QVERIFY(parent.contains(board->geometry()));
        if (beside) {
            QVERIFY2(
                !board->geometry().intersects(desk),
                qPrintable(
                    QStringLiteral("board at %1, desk to %2").arg(board->x()).arg(desk.right())));
            QVERIFY(board->x() - desk.right() <= 12); // next to it, not at the edge
        } else {
            // No room beside it: over the desk's top left.
            QCOMPARE(board->pos(), w->deskRect().topLeft());
            QVERIFY(parent.width() < desk.width() + 8 + board->width());
        }
    }

    void theBoardKeepsTheArrowsWhole()
    {
        MatchFixture f;
        f.setUp(2);
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::keyClick(w, Qt::Key_F2);
        auto *info = w->board()->findChild<QLabel *>(QStringLiteral("txtInfo"));
        QVERIFY(info->isVisible());
        const QString text = info->text();
        // What the player reads is the prompt itself.
        QCOMPARE(QString(text).remove(QChar(0x2060)),
                 QStringLiteral("Выберите стрелками <- и -> точку удара. Потом нажмите ENTER."));
        // Laid out as the box lays it out, at its own width and every narrower one down to
        // a few letters, no line ends inside an arrow.
        for (int width = info->contentsRect().width(); width >= 40; --width) {
            QTextLayout layout(text, info->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            QStringList lines;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                lines << text.mid(line.textStart(), line.textLength())
                             .remove(QChar(0x2060))
                             .trimmed();
            }
            layout.endLayout();
            for (const QString &line : std::as_const(lines)) {
                const bool split =
                    line.endsWith(u'<') ||
                    (line.startsWith(u'-') && !line.startsWith(QLatin1String("->"))) ||
                    (line.endsWith(u'-') && !line.endsWith(QLatin1String("<-"))) ||
                    line.startsWith(u'>');
                QVERIFY2(!split, qPrintable(lines.join(u'|')));
            }
        }
    }

    void aHintDrawsTheAdvisedStrikeAndChangesNothing()
    {
        MatchFixture f;
        f.setUp(2);
        lineUp(f.state());
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->action("mnuItemHint")->isEnabled());
        f.tap(Qt::Key_Left, 4); // the player has begun to aim
        const MatchState before = f.state();
        const QString recorded = record();
        const QLineF line = w->deskView()->marks().line;
        const double beta = w->strikeAim().beta();

        // Twice: the point and the force too.
        QTest::keyClick(w, Qt::Key_F3);
        QTest::keyClick(w, Qt::Key_F3);
        QCOMPARE(w->hintStage(), 2);
        const DeskView::Marks &marks = w->deskView()->marks();
        QVERIFY(marks.hintVisible);
        // What is drawn is the hinted strike: its point, an arrow from the point along
        // the impulse, its force.
        const KeyPlan plan = w->hinted();
        const ReplayMove move = plan.move(f.state());
        QVERIFY(marks.hintText.contains(QString::number(plan.force)));
        if (plan.pot) {
            QVERIFY(marks.hintText.startsWith(QStringLiteral("Горшок")));
        } else {
            QCOMPARE(marks.hintPoint,
                     QPointF(move.X + Aiming::DeskOffset, move.Y + Aiming::DeskOffset));
            QCOMPARE(marks.hintArrow.p1(), marks.hintPoint);
            // A strike of force 0 has no impulse to point along.
            const QLineF impulse(0, 0, move.Xvec, move.Yvec);
            QVERIFY(plan.force == 0 || std::abs(marks.hintArrow.angleTo(impulse)) < 1e-6 ||
                    std::abs(marks.hintArrow.angleTo(impulse) - 360) < 1e-6);
        }

        // Nothing of the match changed: the turn, the aiming, the fish, the record.
        QCOMPARE(w->Mode(), qint16(1));
        QCOMPARE(f.state().CurG, before.CurG);
        QCOMPARE(w->strikeAim().beta(), beta);
        QCOMPARE(w->deskView()->marks().line, line);
        for (int i = 1; i <= 2; ++i) {
            QCOMPARE(f.state().RybaTab(i).Xpos, before.RybaTab(i).Xpos);
            QCOMPARE(f.state().RybaTab(i).Ypos, before.RybaTab(i).Ypos);
            QCOMPARE(f.state().RybaTab(i).Phi, before.RybaTab(i).Phi);
            QCOMPARE(f.state().RybaTab(i).Xvec, before.RybaTab(i).Xvec);
        }
        QCOMPARE(record(), recorded);

        // The hint stays while the player aims, whether the aim follows it or not; the
        // strike takes it away, and is the player's own.
        f.tap(Qt::Key_Return);
        QVERIFY(marks.hintVisible);
        f.tap(Qt::Key_Right, 3);
        QVERIFY(marks.hintVisible);
        f.tap(Qt::Key_Return);
        QVERIFY(marks.hintVisible);
        f.holdSpace(10);
        QVERIFY(!marks.hintVisible);
        QVERIFY(f.waitForTurn());
        QCOMPARE(record().count(QStringLiteral("Xvec=")), 1);
    }

    void theHintIsOneStrikeATurnAndTheSecondPressAddsDetail_data()
    {
        QTest::addColumn<int>("presses");
        QTest::newRow("once") << 1;
        QTest::newRow("twice") << 2;
        QTest::newRow("five times") << 5;
    }

    void theHintIsOneStrikeATurnAndTheSecondPressAddsDetail()
    {
        QFETCH(int, presses);
        MatchFixture f;
        f.setUp(2);
        lineUp(f.state());
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const DeskView::Marks &marks = w->deskView()->marks();
        QTest::keyClick(w, Qt::Key_F3);
        const KeyPlan first = w->hinted();
        for (int k = 1; k < presses; ++k) {
            QTest::keyClick(w, Qt::Key_F3);
            // The same strike however often asked.
            QCOMPARE(w->hinted().pointPresses, first.pointPresses);
            QCOMPARE(w->hinted().directionPresses, first.directionPresses);
            QCOMPARE(w->hinted().force, first.force);
            QCOMPARE(w->hinted().pot, first.pot);
        }
        const int stage = std::min(2, presses);
        QCOMPARE(w->hintStage(), stage);
        QVERIFY(marks.hintVisible);
        // Fish 2 lies beside fish 1: it is the fish to aim at, ringed.
        QVERIFY(!first.pot);
        QVERIFY(marks.hintTargetVisible);
        QVERIFY(marks.hintTarget.contains(QPointF(f.state().RybaTab(2).Xpos + Aiming::DeskOffset,
                                                  f.state().RybaTab(2).Ypos + Aiming::DeskOffset)));
        QVERIFY(marks.hintText.contains(QStringLiteral("Рыба2")));
        // The first press: the direction alone; the second the point and the force.
        QCOMPARE(marks.hintPointVisible, stage == 2);
        QCOMPARE(marks.hintText.contains(QStringLiteral("сила %1").arg(first.force)), stage == 2);
        QCOMPARE(marks.hintText.contains(QStringLiteral("F3 ещё раз")), stage == 1);
        // The impulse's way, whatever the stage.
        const ReplayMove move = first.move(f.state());
        const QLineF impulse(0, 0, move.Xvec, move.Yvec);
        const double off = std::fmod(marks.hintArrow.angleTo(impulse) + 360, 360);
        QVERIFY2(off < 1e-6 || off > 360 - 1e-6, qPrintable(QString::number(off)));
        // Counted once for the hall of fame, however often asked.
        QCOMPARE(w->match().hints(1), 1);
        QCOMPARE(w->match().hints(2), 0);
    }

    void theHintFollowsThePointThePlayerFixes()
    {
        MatchFixture f;
        f.setUp(2);
        lineUp(f.state());
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const DeskView::Marks &marks = w->deskView()->marks();
        QTest::keyClick(w, Qt::Key_F3);
        // The hint stays at every arrow.
        for (int k = 0; k < 7; ++k) {
            f.tap(Qt::Key_Left);
            QVERIFY(marks.hintVisible);
        }
        f.tap(Qt::Key_Return);
        // The point is the player's: the hint is now a direction and force from it.
        QVERIFY(marks.hintVisible);
        QCOMPARE(w->hinted().pointPresses, -7);
        QCOMPARE(w->hintStage(), 1);
        QVERIFY(marks.hintPointVisible);
        QCOMPARE(marks.hintPoint, QPointF(w->strikeAim().pointX(), w->strikeAim().pointY()));
        const MatchState s = f.state();
        QVERIFY(w->hinted().force > 0);
        // Followed, it keeps the player's fish on the desk.
        MatchState m = s;
        MatchSession(m, MatchKind::Loaded).playToRest(w->hinted().move(m));
        QVERIFY(m.RybaTab(1).Life);
        // The direction fixed too: the force for it.
        f.tap(Qt::Key_Right, 3);
        f.tap(Qt::Key_Return);
        QCOMPARE(w->hinted().pointPresses, -7);
        QCOMPARE(w->hinted().directionPresses, 3);
        QTest::keyClick(w, Qt::Key_F3);
        QVERIFY(marks.hintText.contains(QString::number(w->hinted().force)));
    }

    void theKeysOfTheMenusActAfterABox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("a fish perished") << QStringLiteral("perish");
        QTest::newRow("end the match? no") << QStringLiteral("escape");
    }

    void theKeysOfTheMenusActAfterABox()
    {
        // After a box the window has the keyboard again: F3, sent as the system sends a
        // key to the window that has it, shows the hint without a click first.
        QFETCH(QString, box);
        MatchFixture f;
        f.setUp(3);
        lineUp(f.state());
        f.platform.realBoxes = true;
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (box == QLatin1String("perish")) {
            f.strike(-QuarterTurn, QuarterTurn, 100);
            QVERIFY(f.waitForTurn());
            QVERIFY(f.platform.texts().contains(QStringLiteral("Рыба Рыба2 сгинула!!!")));
        } else {
            f.press(Qt::Key_Escape);
            f.release(Qt::Key_Escape);
            QCOMPARE(f.platform.texts().size(), 1);
        }
        QVERIFY(w->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QVERIFY(w->deskView()->hasFocus());
        QVERIFY(!w->deskView()->marks().hintVisible);
        QTest::keyClick(w->windowHandle(), Qt::Key_F3);
        QVERIFY(w->deskView()->marks().hintVisible);
    }

    void thePathPreviewIsTheTrialOfTheAim()
    {
        // Fish 1 of a path-shown seat aims at fish 2: the dotted path is the one the
        // match's own physics plays for the aim, up to the first bounce and a little on.
        MatchFixture f;
        f.setUp(2);
        lineUp(f.state());
        f.paths[0] = true;
        frmMain *w = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const DeskView::Marks &marks = w->deskView()->marks();
        QVERIFY(!marks.pathVisible); // choosing the point shows no path yet
        f.tap(Qt::Key_Left, QuarterTurn);
        f.tap(Qt::Key_Return);
        f.tap(Qt::Key_Right, QuarterTurn);
        QVERIFY(marks.pathVisible);
        f.tap(Qt::Key_Return);
        for (int i = 0; i < 30; ++i)
            f.press(Qt::Key_Space, i > 0);
        QVERIFY(marks.pathVisible);
        // The trial, step by step, of the aim as it stands.
        KeyPlan plan;
        plan.pointPresses = -QuarterTurn;
        plan.directionPresses = QuarterTurn;
        plan.force = 30;
        MatchState m = f.state();
        MatchSession session(m, MatchKind::Loaded);
        session.applyMove(plan.move(m));
        QList<QPointF> steps{QPointF(m.RybaTab(1).Xpos, m.RybaTab(1).Ypos) +
                             QPointF(Aiming::DeskOffset, Aiming::DeskOffset)};
        session.runToRest([&] {
            const QPointF at = QPointF(m.RybaTab(1).Xpos, m.RybaTab(1).Ypos) +
                               QPointF(Aiming::DeskOffset, Aiming::DeskOffset);
            if (at != steps.last())
                steps << at;
            return steps.size() < marks.path.size();
        });
        QVERIFY(marks.path.size() >= 2);
        QCOMPARE(QList<QPointF>(marks.path.begin(), marks.path.end()),
                 steps.mid(0, marks.path.size()));
        // The fish meets fish 2 at once: the bounce is marked on the path.
        QVERIFY(marks.bounceVisible);
        QVERIFY(marks.path.contains(marks.bounce));
        QVERIFY(w->match().pathShown(1));
        f.release(Qt::Key_Space);
        QVERIFY(f.settle());
        QVERIFY(!marks.pathVisible);
        // Fish 2's turn: no path for a seat without it.
        QVERIFY(f.waitForTurn());
        f.tap(Qt::Key_Return);
        f.tap(Qt::Key_Right, 4);
        QVERIFY(!marks.pathVisible);
        QVERIFY(!w->match().pathShown(2));
    }

    void menuToggles()
    {
        MatchFixture f;
        f.setUp(2);
        f.state().ShowSgin = false;
        frmMain *w = f.start();
        QVERIFY(w->action("mnuItemSound")->isChecked());
        QVERIFY(!w->action("mnuItemShowSgin")->isChecked());
        // A quick game may be saved while its player aims.
        QVERIFY(w->action("mnuItemSave")->isEnabled());

        w->action("mnuItemSound")->trigger();
        QVERIFY(!f.state().SoundOn);
        w->action("mnuItemShowSgin")->trigger();
        QVERIFY(f.state().ShowSgin);

        // With sound off nothing more is asked of the sound layer.
        const int heard = f.platform.sounds.size();
        f.tap(Qt::Key_Return);
        f.tap(Qt::Key_Return);
        f.holdSpace(100);
        QVERIFY(f.waitForTurn());
        QCOMPARE(f.platform.sounds.size(), heard);
    }

    void leavingThroughTheMenuAsksFirstThenGoesToTheMainMenu()
    {
        MatchFixture f;
        f.setUp(2);
        frmMain *w = f.start();
        f.platform.answers.enqueue(UserDialogs::Answer::No);
        w->action("mnuItem")->trigger();
        QVERIFY(w->isVisible());
        w->action("mnuItem")->trigger(); // answered Yes
        QVERIFY(!w->isVisible());
        QTRY_COMPARE(f.routes, QList<frmMain::Route>{frmMain::Route::MainMenu});
    }

    void helpOpensTheStartPage()
    {
        MatchFixture f;
        f.setUp(2);
        frmMain *w = f.start();
        w->action("mnuItemContent")->trigger();
        QCOMPARE(f.platform.shown.last().text,
                 QStringLiteral("Ошибка при запуске справочной системы. Не найден главный "
                                "html-файл: index.html"));
        QFile page("index.html");
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();
        w->action("mnuItemContent")->trigger();
        QCOMPARE(f.platform.browsed, QStringList{"index.html"});
    }

    void windowReplaysARecordAsPvxSimDoes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("five players") << "five-players-one-wall-high-friction";
        QTest::newRow("eight players") << "eight-players-side-walls";
        QTest::newRow("cut short") << "six-players-cut-short";
        QTest::newRow("nobody left") << "three-players-nobody-left";
    }

    void windowReplaysARecordAsPvxSimDoes()
    {
        QFETCH(QString, name);
        const QString base = QStringLiteral(PVX_TEST_DATA "/sim/") + name;
        MatchFixture f;
        ReplayRecord::Loaded loaded;
        QCOMPARE(ReplayRecord::Load(base + ".sav", f.state(), f.game.form(), loaded).description,
                 QString());
        frmMain *w = f.start(true, loaded.moves);
        // The state as the replay left it: the load window that follows starts afresh.
        MatchState end;
        QObject::connect(w, &frmMain::closedTo, [&] { end = w->state(); });
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 20000);

        QStringList got;
        got << QStringLiteral("steps %1").arg(w->stepCount());
        for (int i = 1; i <= end.Num; ++i) {
            const Ryba &r = end.RybaTab(i);
            got << QString::asprintf("fish %d %d %d %.4f %d %d", i, r.Xpos, r.Ypos, r.Phi,
                                     r.Life ? 1 : 0, r.Sginul);
        }
        QString who = QStringLiteral("whosgin");
        for (int i = 1; i <= end.Num; ++i)
            who += QStringLiteral(" %1").arg(end.WhoSgin(i));
        got << who;

        QFile expected(base + ".out");
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QStringList want = QString::fromLatin1(expected.readAll()).split('\n', Qt::SkipEmptyParts);
        want.removeIf(
            [](const QString &l) { return l.startsWith("turn ") || l.startsWith("end "); });
        QCOMPARE(got, want);
        QCOMPARE(f.routes, QList<frmMain::Route>{frmMain::Route::LoadScreen});
        // A replay is neither announced nor recorded.
        QVERIFY(!f.platform.texts().join('|').contains("сгинула"));
        QVERIFY(!QFile::exists("pvx.sav"));
    }

    // A match played to its end or broken off, by one kind of hand, ends as its record
    // replays and as a headless session ends from the same start with the same moves.
    void playedMatchReplaysToTheSameEnd_data()
    {
        QTest::addColumn<QString>("hand");
        QTest::addColumn<int>("num");
        QTest::addColumn<bool>("walls");
        QTest::newRow("keys") << "keys" << 3 << false;
        QTest::newRow("aim actions") << "actions" << 4 << true;
        QTest::newRow("computer seats") << "computer" << 3 << true;
    }

    void playedMatchReplaysToTheSameEnd()
    {
        QFETCH(QString, hand);
        QFETCH(int, num);
        QFETCH(bool, walls);
        MoveLog log; // outlives the match window, which it observes
        MatchFixture f;
        f.setUp(num, walls, true);
        if (hand == "computer")
            f.seats = {SeatPlayer::Weak, SeatPlayer::Medium, SeatPlayer::Strong};
        const MatchState start = f.state();
        frmMain *w = f.start();
        w->session().addObserver(&log);

        if (hand == "computer") {
            QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 60000);
            QVERIFY(w->finished());
            QCOMPARE(f.routes, QList<frmMain::Route>{frmMain::Route::Results});
        } else {
            // Fish 1 down the left side, a pot, then strikes all over the desk.
            const QList<KeyPlan> plans = {{false, 0, 2 * QuarterTurn, 100},
                                          {true, 0, 0, 70},
                                          {false, 7, -20, 64},
                                          {false, -50, 11, 83},
                                          {false, 20, 45, 90},
                                          {false, -3, -70, 100},
                                          {false, 12, 33, 77},
                                          {true, 0, 0, 40}};
            for (const KeyPlan &plan : plans) {
                if (!w->isVisible())
                    break;
                // Keys and actions make exactly the move the plan describes.
                const ReplayMove want = plan.move(f.state()).asRecorded();
                if (hand == "actions") {
                    for (const AimAction action : plan.actions())
                        w->aim(action);
                } else if (plan.pot) {
                    f.tap(Qt::Key_G);
                    f.holdSpace(plan.force);
                } else {
                    f.strike(plan.pointPresses, plan.directionPresses, plan.force);
                }
                QVERIFY(f.waitForTurn());
                const ReplayMove made = log.moves.last().asRecorded();
                QCOMPARE(made.X, want.X);
                QCOMPARE(made.Y, want.Y);
                QCOMPARE(made.Xvec, want.Xvec);
                QCOMPARE(made.Yvec, want.Yvec);
                QCOMPARE(made.G, want.G);
            }
            QVERIFY(log.moves.size() >= 3);
            if (w->isVisible())
                f.tap(Qt::Key_Escape);
            QTRY_VERIFY(!w->isVisible());
        }

        MatchState replayed;
        SettingsForm form;
        ReplayRecord::Loaded loaded;
        QCOMPARE(ReplayRecord::Load("pvx.sav", replayed, form, loaded).description, QString());
        QCOMPARE(loaded.moves.size(), log.moves.size());
        PhysicsEvents silent;
        ReplaySimulator(replayed, silent).run(loaded.moves);
        MatchState headless = start;
        ReplaySimulator(headless, silent, MatchKind::Quick).run(log.moves);
        for (const MatchState *other : {&replayed, &headless}) {
            for (int i = 1; i <= num; ++i) {
                const Ryba &a = f.state().RybaTab(i);
                const Ryba &b = other->RybaTab(i);
                QCOMPARE(b.Xpos, a.Xpos);
                QCOMPARE(b.Ypos, a.Ypos);
                QVERIFY(b.Phi == a.Phi); // to the last bit
                QCOMPARE(b.Life, a.Life);
                QCOMPARE(b.Sginul, a.Sginul);
                QCOMPARE(other->WhoSgin(i), f.state().WhoSgin(i));
            }
        }
        QCOMPARE(headless.CurG, f.state().CurG);
    }

    void computerTurnIsPlayedWithTheKeysAndShown()
    {
        // Fish 1 the computer's, the others people's: the computer's keys walk the turn
        // through the point, the direction and the force as a player's would, up to the
        // motion or, when it chose to stay put, to the move made.
        MatchFixture f;
        f.setUp(4);
        f.seats[0] = SeatPlayer::Medium;
        f.platform.timerDivisor = 5; // the computer's keys come at a fifth of their pace
        frmMain *w = f.start();
        QVERIFY(w->computerTurn());
        QCOMPARE(w->lblInfo()->text(), QStringLiteral("Думает компьютер..."));
        QList<qint16> phases;
        QTRY_VERIFY_WITH_TIMEOUT(w->computerPlaying() || w->Mode() != 1, 10000);
        while (w->Mode() != 4 && w->session().turns() == 0 && w->isVisible()) {
            if (phases.isEmpty() || phases.last() != w->Mode())
                phases.append(w->Mode());
            QTest::qWait(0);
        }
        QVERIFY(phases == (QList<qint16>{1, 2, 3}) || phases == (QList<qint16>{1, 5}));
        QVERIFY(f.waitForTurn());
        QCOMPARE(w->session().turns(), 1);
        QVERIFY(!w->computerTurn());
        // The person's move is made with the keys as ever.
        f.strike(0, 0, 10);
        QVERIFY(f.waitForTurn());
        QCOMPARE(w->session().turns(), 2);
    }

    void windowAnswersWhileTheComputerThinks()
    {
        MatchFixture f;
        f.setUp(8, true, true);
        f.seats[0] = SeatPlayer::Strong;
        f.platform.timerDivisor = 1; // the computer's hand at the pace the players see
        frmMain *w = f.start();
        // Nothing has come back from the thinking yet: the window answers all the same.
        QVERIFY(w->computerTurn() && !w->computerPlaying());
        f.tap(Qt::Key_Right, 5); // the player's arrows do not aim the computer's fish
        QCOMPARE(w->strikeAim().beta(), 0.0);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::keyClick(w, Qt::Key_F2);
        QVERIFY(w->board()->isVisible());
        f.platform.answers.enqueue(UserDialogs::Answer::No);
        f.tap(Qt::Key_Escape);
        QCOMPARE(f.platform.shown.last().text,
                 QStringLiteral("Вы действительно хотите завершить эту Рыбу?"));
        QVERIFY(w->isVisible());
        // The move comes back while the board is shown: the hand waits with it, well
        // past its look before the first action; then it plays on.
        QTRY_VERIFY_WITH_TIMEOUT(!w->computerThinking(), 20000);
        QVERIFY(w->computerPlaying());
        QTest::qWait(500);
        QVERIFY(w->computerPlaying());
        QCOMPARE(w->Mode(), qint16(1));
        QCOMPARE(w->strikeAim().beta(), 0.0);
        QTest::keyClick(w, Qt::Key_F2);
        QTRY_COMPARE_WITH_TIMEOUT(w->session().turns(), 1, 20000);
    }

    void closingCancelsTheThinking()
    {
        MatchFixture f;
        f.setUp(8, true, true);
        f.seats.fill(SeatPlayer::Strong);
        frmMain *w = f.start();
        QVERIFY(w->computerThinking());
        f.platform.answers.enqueue(UserDialogs::Answer::Yes);
        f.tap(Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        // The thought comes back to a closed window and is dropped: nothing is played.
        QTRY_VERIFY(!w->computerThinking());
        QVERIFY(!w->computerPlaying());
        QCOMPARE(w->session().turns(), 0);
        QTRY_COMPARE(f.routes, QList<frmMain::Route>{frmMain::Route::QuickGame});
    }

    void aMotionThatRunsAwayAnswersAndEndsAsHeadless_data()
    {
        QTest::addColumn<bool>("stuck");
        QTest::addColumn<double>("spin");
        QTest::addColumn<bool>("escape");
        QTest::newRow("spinning inside another fish") << true << -300.0 << false;
        // Alone, fish 2 would spin for 50000 steps (the core's tests run it to the limit).
        QTest::newRow("ESC while it runs") << false << 1e6 << true;
    }

    void aMotionThatRunsAwayAnswersAndEndsAsHeadless()
    {
        QFETCH(bool, stuck);
        QFETCH(double, spin);
        QFETCH(bool, escape);
        MoveLog log; // outlives the match window, which it observes
        MatchFixture f;
        f.setUp(3); // speed 0: each step as soon as the one before is drawn
        stuckSpinning(f.state(), spin);
        if (!stuck)
            place(f.state(), 2, 300, 100).u = spin;
        const MatchState start = f.state();
        frmMain *w = f.start();
        w->session().addObserver(&log);
        // Fish 1 strikes with no force: only the spin of fish 2 moves anything.
        f.tap(Qt::Key_Return);
        f.tap(Qt::Key_Return);
        f.release(Qt::Key_Space);
        QVERIFY(f.settle());

        if (escape) {
            QTRY_VERIFY(w->stepCount() > 100);
            // As the keyboard sends it: through the event queue, between the steps.
            QCoreApplication::postEvent(
                w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            QCoreApplication::postEvent(
                w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
            QTRY_VERIFY(!w->motionRunning());
            QCOMPARE(w->session().cutMotions(), 0);
            QVERIFY(w->stepCount() < MatchSession::MaxMotionSteps);
            return;
        }

        QVERIFY(f.waitForTurn());
        QCOMPARE(w->session().cutMotions(), 1);
        QCOMPARE(f.state().CurG, qint16(2));
        MatchState headless = start;
        PhysicsEvents silent;
        const ReplaySimulator::Result result =
            ReplaySimulator(headless, silent, MatchKind::Quick).run(log.moves);
        QCOMPARE(result.cutMotions, 1);
        QCOMPARE(result.steps, w->stepCount());
        for (int i = 1; i <= 3; ++i) {
            const Ryba &a = f.state().RybaTab(i);
            const Ryba &b = headless.RybaTab(i);
            QCOMPARE(b.Xpos, a.Xpos);
            QCOMPARE(b.Ypos, a.Ypos);
            QVERIFY(b.Phi == a.Phi); // to the last bit
            QCOMPARE(b.Life, a.Life);
        }
    }
};

QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
