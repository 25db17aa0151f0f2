/*
 * Tests the chronicle screens, a timeline window and a per-period info page, mostly opened through
 * a Chronicle that shows them and emits backRequested and exitRequested. init gives every test an
 * empty scratch folder, so each test copies the assets or writes the xron.dat it needs. Widgets
 * are driven with real mouse clicks and directly sent move events. TestPlatform records every
 * message box in shown, every page opened in browsed or helpWindowPages, and answers questions
 * from a queue. Its browserWorks and helpWindowWorks switches let a test make those pages fail to
 * open.
 */
#include "core/files/TextCodec.h"
#include "desktop/extras/Chronicle.h"
#include "desktop/extras/frmXronika.h"
#include "desktop/extras/frmXronikaInfo.h"
#include "desktop/platform/WidgetLook.h"
#include "PlayerHands.h"
#include "ScratchFolder.h"
#include "TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Copies the named file from the PVX_ASSETS folder into the current (scratch) folder under the
// same name. A failed QVERIFY inside a void helper returns only from the helper; the test is still
// marked failed.
void copyAsset(const QString &name)
{
    QVERIFY(QFile::copy(QStringLiteral(PVX_ASSETS "/") + name, name));
}

// Checks the widget exists and is visible first, so a click on a hidden control fails the test
// instead of silently doing nothing. The default point (6, 6) sits just inside the control's
// top-left corner.
void click(QWidget *w, QPoint at = QPoint(6, 6))
{
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
}

// The mouse arriving over a control, as a moving pointer reports it.
void hover(QWidget *w)
{
    // The event carries both the local point and its global position, with no buttons held.
    // sendEvent delivers it at once, so no real cursor has to move.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Joins the lines with CRLF and ends the last one with CRLF too, then encodes the text the way the
// game's data files are read. For example {"[general]", "A=1"} becomes "[general]\r\nA=1\r\n".
QByteArray xronDat(const QStringList &lines)
{
    return TextCodec::encode(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
}

} // namespace

class TestXronika : public QObject
{
    Q_OBJECT

    ScratchFolder scratch;

private slots:
    // Runs before every test, so files one test writes (xron.dat, pictures, pages) never reach the
    // next.
    void init() { scratch.enterEmpty(); }

    void scrollingRightAndBackPutsEveryStripControlBack()
    {
        TestPlatform platform;
        Chronicle chronicle(platform);
        chronicle.show(nullptr);
        frmXronika *w = chronicle.timeline();

        // Positions of every direct child before scrolling, so the last loop can check that all of
        // them, not just the listed ones, come back.
        QMap<QWidget *, QPoint> before;
        for (QWidget *c : w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            before[c] = c->pos();
        // Controls expected to move with the scroll bar; the fixed list must not move at all.
        const QList<QWidget *> strip = {w->shp[0], w->shp[3],   w->lbl[2], w->Label7,
                                        w->lblRK,  w->lblYears, w->lbl[3]};
        const QList<QWidget *> fixed = {w->lblExt,  w->HS,      w->cmdBack,
                                        w->cmdExit, w->cmdHelp, w->cmdLinks};

        // The scroll bar's right arrow, pressed seven times: the whole range.
        const QPoint right(w->HS->width() - 4, w->HS->height() / 2);
        // Each click on the right arrow steps the bar by one, so seven clicks reach 7, and the
        // form records it in LastValue.
        for (int i = 0; i < 7; ++i)
            click(w->HS, right);
        QCOMPARE(w->HS->value(), 7);
        QCOMPARE(w->LastValue, qint16(7));
        for (QWidget *c : strip)
            QCOMPARE(c->pos(), before[c] - QPoint(350, 0));
        for (QWidget *c : fixed)
            QCOMPARE(c->pos(), before[c]);
        QVERIFY(w->lblRK->geometry().right() < w->width()); // the club's address in view

        const QPoint left(4, w->HS->height() / 2);
        for (int i = 0; i < 7; ++i)
            click(w->HS, left);
        QCOMPARE(w->HS->value(), 0);
        // Scrolling back to 0 must restore each child's exact position, so repeated scrolling
        // never drifts.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(it.key()->pos(), it.value());
    }

    void highlightFollowsTheMouseFromAreaToArea()
    {
        TestPlatform platform;
        frmXronika w(platform);
        w.show();
        // Before any hover, every area shows the resting colour BCol.
        for (QWidget *area : w.shp)
            QCOMPARE(WidgetLook::backColor(area), w.BCol);

        // Hovering the label on area 1 lights the area behind it with FCol; a second move over it
        // changes nothing.
        hover(w.lbl[1]);
        QCOMPARE(WidgetLook::backColor(w.shp[1]), w.FCol);
        hover(w.lbl[1]); // already lit: stays lit
        QCOMPARE(WidgetLook::backColor(w.shp[1]), w.FCol);

        // lblExt lights itself rather than an area, and the previously lit area goes back to BCol.
        hover(w.lblExt);
        QCOMPARE(WidgetLook::backColor(w.lblExt), w.FCol);
        QCOMPARE(WidgetLook::backColor(w.shp[1]), w.BCol);

        // Leaving changes nothing; the next area takes the light.
        hover(w.lbl[3]);
        QCOMPARE(WidgetLook::backColor(w.shp[3]), w.FCol);
        QCOMPARE(WidgetLook::backColor(w.lblExt), w.BCol);
    }

    void periodPageThenTheLatestPeriodSwapsPictureAndList()
    {
        // xron2.gif is the picture for period 2, and xron.dat holds the event list for the latest
        // period.
        copyAsset(QStringLiteral("xron2.gif"));
        copyAsset(QStringLiteral("xron.dat"));
        TestPlatform platform;
        Chronicle chronicle(platform);
        chronicle.show(nullptr);
        frmXronika *w = chronicle.timeline();
        frmXronikaInfo *info = chronicle.info();

        // A period label hides the timeline and opens the info page with the picture shown and the
        // event list hidden.
        click(w->lbl[2]);
        QVERIFY(info->isVisible());
        QVERIFY(!w->isVisible());
        QVERIFY(info->pic->isVisible());
        QVERIFY(!info->List->isVisible());
        // Page contents come from the timeline: the period's text S2 and periodTitle(2) as the
        // heading.
        QCOMPARE(info->pic->pixmap().size(), QSize(257, 305));
        QCOMPARE(info->Text1->toPlainText(), w->S2);
        QCOMPARE(info->lblDate->text(), w->periodTitle(2));

        // Minimised before Back, to check that the timeline comes back in the page's window state.
        info->showMinimized();
        click(info->cmdBack);
        QVERIFY(!info->isVisible());
        QVERIFY(w->isVisible());
        QVERIFY(w->isMinimized()); // the timeline takes the page's window state
        // Restored so the next click reaches a normal window.
        w->showNormal();

        // lblExt opens the latest period, number 4, with the list in place of the picture and a
        // prompt to pick an event.
        click(w->lblExt);
        QVERIFY(info->isVisible());
        QVERIFY(!info->pic->isVisible());
        QVERIFY(info->List->isVisible());
        QCOMPARE(info->Text1->toPlainText(),
                 QStringLiteral("Кликните на событии в левой части окна."));
        QCOMPARE(info->lblDate->text(), w->periodTitle(4) + QStringLiteral(": Подробности"));
        // The real xron.dat yields more than ten events; a missing file would have produced a
        // message box.
        QVERIFY(info->List->count() > 10);
        QVERIFY(platform.shown.isEmpty());
    }

    void eventsPairTitlesWithDescriptionsByPosition()
    {
        // Descriptions exist for indexes 0 to 10, but titles only for 3 and 7, one with a
        // lower-case key. So keys are matched regardless of case, and only titled events enter the
        // list.
        QStringList lines{QStringLiteral("[general]")};
        for (int n = 0; n <= 10; ++n)
            lines << QStringLiteral("EvDescr%1=Описание %1").arg(n);
        lines << QStringLiteral("EvTitle3=Третье") << QStringLiteral("evtitle7=Седьмое");
        writeFile(QStringLiteral("xron.dat"), xronDat(lines));
        TestPlatform platform;
        Chronicle chronicle(platform);
        chronicle.show(nullptr);
        frmXronikaInfo *info = chronicle.info();

        click(chronicle.timeline()->lblExt);
        // List rows keep index order: row 0 is event 3 and row 1 is event 7.
        QCOMPARE(info->List->count(), 2);
        QCOMPARE(info->List->item(0)->text(), QStringLiteral("Третье"));
        QCOMPARE(info->List->item(1)->text(), QStringLiteral("Седьмое"));

        // Clicking row 1 shows description 7, not description 1: a row is paired with its event's
        // index, not with its own position.
        QListWidget *list = info->List;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QCOMPARE(info->Text1->toPlainText(), QStringLiteral("Описание 7"));
        // After a selection, the list's tooltip names the selected title.
        hover(list->viewport());
        QCOMPARE(list->toolTip(), QStringLiteral("Выделено: Седьмое"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(info->Text1->toPlainText(), QStringLiteral("Описание 3"));

        // A second load overwrites from the start and keeps what lies beyond.
        click(info->cmdBack);
        writeFile(QStringLiteral("xron.dat"),
                  xronDat({QStringLiteral("[general]"), QStringLiteral("EvTitle0=Одно"),
                           QStringLiteral("EvDescr0=Новое")}));
        click(chronicle.timeline()->lblExt);
        // The second file has one title, so the list shrinks to one row. XronDescr[0] is replaced,
        // but XronDescr[1] still holds the first load's text.
        QCOMPARE(info->List->count(), 1);
        QCOMPARE(info->XronDescr[0], QStringLiteral("Новое"));
        QCOMPARE(info->XronDescr[1], QStringLiteral("Описание 7"));
    }

    void missingFilesAreReportedAndTheTimelineStays()
    {
        TestPlatform platform;
        Chronicle chronicle(platform);
        chronicle.show(nullptr);
        frmXronika *w = chronicle.timeline();
        frmXronikaInfo *info = chronicle.info();

        // In the empty folder xron.dat is missing. The click raises an exclamation box and the
        // info page never opens, leaving the timeline in place.
        click(w->lblExt);
        QCOMPARE(platform.shown.value(0).text,
                 QStringLiteral("Не найден файл xron.dat. Переустановите Plotvex."));
        QCOMPARE(platform.shown.value(0).icon, UserDialogs::Icon::Exclamation);
        QVERIFY(w->isVisible());
        QVERIFY(!info->isVisible());

        // A missing picture: its reason is written where it would be; the text is there.
        click(w->lbl[0]);
        QVERIFY(info->isVisible());
        QVERIFY(info->pic->pixmap().isNull());
        QVERIFY(info->pic->text().startsWith(
            QStringLiteral("(Ошибка при загрузке изображения)\nФайл xron0.gif не найден")));
        QCOMPARE(info->Text1->toPlainText(), w->S0);
        click(info->cmdBack);

        // The file starts like a GIF but holds no valid image, so the label reports it as damaged
        // instead of missing.
        writeFile(QStringLiteral("xron1.gif"), "GIF89a broken");
        click(w->lbl[1]);
        QVERIFY(info->pic->text().contains(QStringLiteral("xron1.gif поврежден")));
        QCOMPARE(platform.shown.size(), 1); // only the missing xron.dat spoke up
    }

    void pagesAndTheClubAddressOpenInTheBrowserOrTheHelpWindow_data()
    {
        // Columns: the object name of the button, the file it opens, the message when that file is
        // missing, and the message when no way of showing it works.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("failed");
        QTest::newRow("links") << "cmdLinks"
                               << "links.htm"
                               << "Не найден файл links.htm. Открытие страницы ссылок невозможно."
                               << "Ошибка при запуске Explorer'а!";
        QTest::newRow("vocabulary") << "Command3"
                                    << "voc.htm"
                                    << "Не найден файл voc.htm. Открытие словаря невозможно."
                                    << "Ошибка при запуске Explorer'а!";
        // For help, the failure text also carries the platform's error strings from both the
        // browser and the help window.
        QTest::newRow("help")
            << "cmdHelp"
            << "index.html"
            << "Ошибка при запуске справочной системы. Не найден главный "
               "html-файл: index.html"
            << "Ошибка при запуске Explorer'а!\r\n\r\nno browser\r\nno help window";
    }

    void pagesAndTheClubAddressOpenInTheBrowserOrTheHelpWindow()
    {
        QFETCH(QString, control);
        QFETCH(QString, file);
        QFETCH(QString, missing);
        QFETCH(QString, failed);
        TestPlatform platform;
        frmXronika w(platform);
        w.show();
        // Looked up by object name, so a renamed button makes click fail its non-null check.
        auto *button = w.findChild<QPushButton *>(control);

        // With no file present, only the missing-file message appears and no browser is started.
        click(button);
        QCOMPARE(platform.texts(), QStringList{missing});
        QVERIFY(platform.browsed.isEmpty());

        // Once the file exists, the browser gets the bare file name and the help window is not
        // used.
        writeFile(file, "<html></html>");
        click(button);
        QCOMPARE(platform.browsed, QStringList{file});
        QVERIFY(platform.helpWindowPages.isEmpty());
        // Without a browser the page shows in the game's own window.
        platform.browserWorks = false;
        click(button);
        QCOMPARE(platform.helpWindowPages, QStringList{file});
        // Falling back to the help window shows no message; the count is still the one box from
        // the missing file.
        QCOMPARE(platform.shown.size(), 1);
        // The message only when that fails too.
        platform.helpWindowWorks = false;
        // When both the browser and the help window fail, an error box appears as the second
        // message.
        click(button);
        QCOMPARE(platform.texts().value(1), failed);
        QCOMPARE(platform.shown.value(1).icon, UserDialogs::Icon::Error);
    }

    void clubAddressAndKindsOfTheGame()
    {
        TestPlatform platform;
        frmXronika w(platform);
        w.show();
        // The label's own text is the address handed to the browser, and it is an https address.
        click(w.lblRK);
        QCOMPARE(platform.browsed, QStringList{w.lblRK->text()});
        QVERIFY(w.lblRK->text().startsWith(QLatin1String("https://")));
        platform.browserWorks = false;
        click(w.lblRK);
        // When the browser fails, the message appends the platform's error string after a blank
        // line.
        QCOMPARE(platform.texts().value(0),
                 QStringLiteral("Ошибка при запуске Explorer'a!\r\n\r\nno browser"));

        // Cleared so that only the boxes from the kind labels are compared below.
        platform.shown.clear();
        // Four labels, four information boxes in click order. Label3 and Label6 both show
        // SRybaPrist.
        for (QLabel *kind : {w.Label3, w.Label4, w.Label6, w.Label7})
            click(kind);
        QCOMPARE(platform.texts(),
                 (QStringList{w.SRybaPrist, w.SRybaMnogo, w.SRybaPrist, w.SRybaProf}));
        for (const auto &box : platform.shown)
            QCOMPARE(box.icon, UserDialogs::Icon::Information);
    }

    void backAndTheWaysOut()
    {
        TestPlatform platform;
        Chronicle chronicle(platform);
        // Spies are attached before show, so no emission is missed.
        QSignalSpy back(&chronicle, &Chronicle::backRequested);
        QSignalSpy exit(&chronicle, &Chronicle::exitRequested);
        chronicle.show(nullptr);
        frmXronika *w = chronicle.timeline();
        frmXronikaInfo *info = chronicle.info();

        // Back hides the timeline and emits backRequested once.
        click(w->cmdBack);
        QCOMPARE(back.count(), 1);
        QVERIFY(!w->isVisible());

        chronicle.show(nullptr);
        click(w->lbl[3]);
        // The queued No answers the exit question, so nothing is emitted and the page stays open.
        platform.answers.enqueue(UserDialogs::Answer::No);
        click(info->cmdExit);
        QCOMPARE(platform.texts(), QStringList{"Вы уверены, что хотите выйти из игры?"});
        QCOMPARE(exit.count(), 0);
        QVERIFY(info->isVisible());
        // The answer queue is empty now, and this click exits.
        click(info->cmdExit); // Yes
        QCOMPARE(exit.count(), 1);

        // Closing a window from its frame and the timeline's exit button each emit exitRequested
        // once more.
        info->close(); // the close box
        QCOMPARE(exit.count(), 2);
        w->show();
        click(w->cmdExit);
        QCOMPARE(exit.count(), 3);
        w->close();
        QCOMPARE(exit.count(), 4);
        // None of the ways out counted as Back.
        QCOMPARE(back.count(), 1);
    }
};

QTEST_MAIN(TestXronika)
#include "tst_xronika.moc"
