/*
 * Walks the extras along the routes a player takes, through a MatchFixture whose game records, on
 * a test platform, the message boxes it would show. Buttons and menu items are reached by object
 * name and clicked as a user would. The tests check which window takes the main menu's place and
 * when the menu returns. They also check that asking twice reuses one window, and that a missing
 * file gives a message instead of a window. The last test checks that the about box and the
 * report, opened from a running match, leave its window and mode untouched.
 */
#include "desktop/extras/Chronicle.h"
#include "desktop/extras/frmAbout.h"
#include "desktop/extras/frmGerb.h"
#include "desktop/extras/frmReport.h"
#include "desktop/extras/frmXronika.h"
#include "desktop/setup/frmMainMenu.h"
#include "MatchFixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Clicks 8 pixels in from the left at mid-height, so narrow buttons and labels are still hit. A
// failed check returns from this helper only, and QTest still records the failure.
void click(QWidget *w, Qt::MouseButton button = Qt::LeftButton)
{
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->isEnabled());
    QTest::mouseClick(w, button, {}, QPoint(8, w->height() / 2));
}

// The menu is popped up first so its actions are laid out and actionGeometry gives a real place to
// click.
void clickMenuItem(QMenu *menu, const char *name)
{
    QAction *action = menu->findChild<QAction *>(QString::fromLatin1(name));
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    menu->popup(QPoint(0, 0));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// Collects the visible about boxes among the top-level windows, so a test can count the open ones
// and see their parent.
QList<frmAbout *> aboutBoxes()
{
    QList<frmAbout *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *about = qobject_cast<frmAbout *>(w); about && about->isVisible())
            out << about;
    return out;
}

} // namespace

// The extras as the player reaches them: from the main menu and from a running match.
class TestExtrasRoutes : public QObject
{
    Q_OBJECT

private slots:
    void chronicleReplacesTheMainMenuUntilBack()
    {
        MatchFixture f;
        f.game.run();
        frmMainMenu *menu = f.game.mainMenu();
        QVERIFY(menu->isVisible());

        click(menu->findChild<QPushButton *>(QStringLiteral("cmdHronika")));
        QVERIFY(!menu->isVisible());
        frmXronika *timeline = f.game.chronicle()->timeline();
        QVERIFY(timeline->isVisible());
        // The menu's cursor must be the plain arrow once the timeline has replaced it.
        QCOMPARE(menu->cursor().shape(), Qt::ArrowCursor);

        click(timeline->cmdBack);
        QVERIFY(!timeline->isVisible());
        QVERIFY(menu->isVisible());

        // The same timeline again, scrolled where it was left.
        timeline->HS->setValue(3);
        click(menu->findChild<QPushButton *>(QStringLiteral("cmdHronika")));
        QCOMPARE(f.game.chronicle()->timeline(), timeline);
        QCOMPARE(timeline->HS->value(), 3);
        // The spy is made before the exit click so that the quitRequested emission is caught;
        // exactly one is expected.
        QSignalSpy quit(&f.game, &Game::quitRequested);
        click(timeline->cmdExit);
        QCOMPARE(quit.count(), 1);
    }

    void emblemReplacesTheMainMenuUntilItCloses()
    {
        MatchFixture f;
        f.game.run();
        frmMainMenu *menu = f.game.mainMenu();
        auto *image = menu->findChild<QLabel *>(QStringLiteral("Image1"));
        // Messages shown while the game starts are cleared, so the checks below see only those
        // from the picture's clicks.
        f.platform.shown.clear();

        click(image);
        // The working folder holds no emblem picture yet, so the click gives an information
        // message and no emblem window.
        QCOMPARE(f.platform.texts(), QStringList{"Необходимый файл не найден!"});
        QCOMPARE(f.platform.shown.value(0).icon, UserDialogs::Icon::Information);
        QVERIFY(menu->isVisible());
        QVERIFY(!f.game.emblem());

        // With the picture copied into the working folder, the second click opens the emblem.
        QVERIFY(
            QFile::copy(QStringLiteral(PVX_ASSETS "/biggerb.gif"), QStringLiteral("biggerb.gif")));
        click(image);
        QVERIFY(!menu->isVisible());
        frmGerb *emblem = f.game.emblem();
        QVERIFY(emblem && emblem->isVisible());
        click(emblem->Image1, Qt::RightButton); // the menu, not the way back
        QVERIFY(!menu->isVisible());
        // The menu is hidden by hand so the next left click reaches the picture.
        emblem->mnu1->hide();
        click(emblem->Image1);
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->cursor().shape(), Qt::ArrowCursor);
        // The emblem deletes itself later; once the deferred deletes run, the game reports no
        // emblem.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.game.emblem());
    }

    void aboutAndReportOpenBesideTheMainMenu()
    {
        MatchFixture f;
        f.game.run();
        frmMainMenu *menu = f.game.mainMenu();

        clickMenuItem(menu->mnuPop, "mnuItemAbout");
        clickMenuItem(menu->mnuPop, "mnuItemAbout"); // the same box again
        QCOMPARE(aboutBoxes().size(), 1);
        // The box is parented to the main menu, which stays visible and enabled beside it.
        QCOMPARE(aboutBoxes().constFirst()->parentWidget(), menu);
        QVERIFY(menu->isVisible());
        QVERIFY(menu->isEnabled());
        click(aboutBoxes().constFirst()->cmdOK);
        QVERIFY(aboutBoxes().isEmpty());

        clickMenuItem(menu->mnuSupport, "mnuItemReport");
        frmReport *report = f.game.report();
        QVERIFY(report && report->isVisible());
        QVERIFY(menu->isVisible());
        // Asked for again while minimised: the same window, in its normal state.
        report->showMinimized();
        clickMenuItem(menu->mnuSupport, "mnuItemReport");
        QCOMPARE(f.game.report(), report);
        QVERIFY(!report->isMinimized());
    }

    void aboutAndReportLeaveARunningMatchAlone()
    {
        MatchFixture f;
        // A two-player match is started and its mode remembered, so any change the extras make to
        // it would show.
        f.setUp(2);
        frmMain *w = f.start();
        const qint16 mode = w->Mode();

        w->action("mnuItemReport")->trigger();
        frmReport *report = f.game.report();
        QVERIFY(report && report->isVisible());
        w->action("mnuItemAbout")->trigger();
        QCOMPARE(aboutBoxes().size(), 1);
        QCOMPARE(aboutBoxes().constFirst()->parentWidget(), w);

        QVERIFY(w->isVisible());
        QVERIFY(w->isEnabled());
        QCOMPARE(w->Mode(), mode);
        report->txt->setPlainText(QStringLiteral("Рыба прошла сквозь пипу"));
        // The queued No answers the report's question about unsaved text, so closing drops the
        // typed words.
        f.platform.answers.enqueue(UserDialogs::Answer::No);
        click(report->cmdClose);
        QVERIFY(w->isVisible());
        QCOMPARE(w->Mode(), mode);
        QVERIFY(f.routes.isEmpty()); // the match window was not closed
    }
};

QTEST_MAIN(TestExtrasRoutes)
#include "tst_extrasroutes.moc"
