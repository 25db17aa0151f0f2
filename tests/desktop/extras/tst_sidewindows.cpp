/*
 * Exercises the extras windows directly: the chronicle and its info page, the about box, the
 * emblem and the error report. Each is built on a TestPlatform that records every message, answer,
 * browse, help page and print instead of showing or doing it. init empties a scratch folder before
 * each test, so a window sees only the assets and report files the test copies or writes first.
 * Windows that delete themselves on closing are made on the heap and watched through QPointer, and
 * gone() runs the deferred deletes before checking. Answers queued on the platform decide each
 * question, in the order the questions are asked.
 */
#include "core/files/TextCodec.h"
#include "desktop/extras/frmAbout.h"
#include "desktop/extras/frmGerb.h"
#include "desktop/extras/frmReport.h"
#include "desktop/extras/frmXronika.h"
#include "desktop/extras/frmXronikaInfo.h"
#include "PlayerHands.h"
#include "ScratchFolder.h"
#include "SmallDisk.h"
#include "TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Copies an asset by name into the current folder, which init has emptied.
void copyAsset(const QString &name)
{
    QVERIFY(QFile::copy(QStringLiteral(PVX_ASSETS "/") + name, name));
}

// Clicks 6 pixels in at mid-height; only presence and visibility are checked first.
void click(QWidget *w, Qt::MouseButton button = Qt::LeftButton)
{
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QTest::mouseClick(w, button, {}, QPoint(6, w->height() / 2));
}

// Does not pop the menu up itself; it expects the menu to be open already, as after a right click
// on the picture.
void clickMenuItem(QMenu *menu, const char *name)
{
    QAction *action = menu->findChild<QAction *>(QString::fromLatin1(name));
    QVERIFY(action);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// Windows that delete themselves on closing are gone once the deferred deletes ran.
bool gone(const QPointer<QWidget> &w)
{
    // Runs the deletes posted for every object, not only w, before the pointer is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w.isNull();
}

// NoReport is the invitation a report window holds when no earlier report file exists; Unsaved is
// the question asked before changed text is lost.
const QString NoReport = QStringLiteral("Введите сюда подробное описание ошибок.");
const QString Unsaved = QStringLiteral("Текст не сохранен. Сохранить его сейчас?");

} // namespace

class TestSideWindows : public QObject
{
    Q_OBJECT

    ScratchFolder scratch;

private slots:
    // Runs before each test, so no file left by one test is seen by the next.
    void init() { scratch.enterEmpty(); }

    // Every caption of the extras is whole inside its control and inside its window.
    void captionsFitTheirPlaces()
    {
        copyAsset(QStringLiteral("logo.gif"));
        copyAsset(QStringLiteral("biggerb.gif"));
        TestPlatform platform;
        frmXronika xronika(platform);
        frmXronikaInfo info(platform);
        // The info page's date label is given a real period title before its width is measured.
        info.lblDate->setText(xronika.periodTitle(4) + QStringLiteral(": Подробности"));
        frmAbout about(platform);
        frmReport report(platform);
        for (QWidget *window : std::initializer_list<QWidget *>{&xronika, &info, &about, &report}) {
            window->show();
            for (QLabel *l : window->findChildren<QLabel *>()) {
                // Empty labels and picture labels have no text to measure.
                if (l->text().isEmpty() || l->pixmap().isNull() == false)
                    continue;
                const QRect inner = l->contentsRect();
                const QString what = window->objectName() + u'.' + l->objectName();
                if (l->wordWrap()) {
                    // Wrapped labels must fit in height at their width. Single-line labels must
                    // fit in width once rich-text tags are stripped, with the indent counted.
                    QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(what));
                } else {
                    const QString plain = l->text().remove(QRegularExpression("<[^>]*>"));
                    QVERIFY2(l->fontMetrics().horizontalAdvance(plain) + l->indent() <=
                                 inner.width(),
                             qPrintable(what));
                }
            }
            for (QPushButton *b : window->findChildren<QPushButton *>()) {
                const QString text = b->text().remove(u'&');
                // The & is removed because it only marks a shortcut and is not drawn; 8 pixels are
                // left for the button's frame.
                QVERIFY2(b->fontMetrics().horizontalAdvance(text) + 8 <= b->width(),
                         qPrintable(b->objectName()));
            }
            // Controls lie inside the window, except the strip the scroll bar moves.
            for (QWidget *c :
                 window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                if (c->isVisible() && c->property("tag").toString() != QLatin1String("s"))
                    QVERIFY2(window->rect().contains(c->geometry()), qPrintable(c->objectName()));
        }
    }

    // ---- about box --------------------------------------------------------------------

    void aboutBoxShowsVersionAndDateWithItsLogo()
    {
        copyAsset(QStringLiteral("logo.gif"));
        TestPlatform platform;
        // Made on the heap because the about box deletes itself when closed, which turns the
        // QPointer null.
        QPointer<QWidget> about = new frmAbout(platform);
        auto *w = static_cast<frmAbout *>(about.data());
        w->show();
        QVERIFY(platform.shown.isEmpty());
        QVERIFY(!w->Image1->pixmap().isNull());
        // With the logo present the labels carry the version and update stamp; without it, as the
        // next test shows, they keep their defaults.
        QCOMPARE(w->lblVersion->text(), QStringLiteral("2.5.1"));
        QCOMPARE(w->lblUpdate->text(), QStringLiteral("01.03.2001.0"));
        QVERIFY(w->Text1->toPlainText().contains(QLatin1String("Qt 6")));

        click(w->cmdOK);
        // Pressing OK closes the box, and the box deletes itself.
        QVERIFY(gone(about));
    }

    void aboutBoxWithoutLogoOpensAfterTheError()
    {
        TestPlatform platform;
        frmAbout w(platform);
        w.show();
        // Without logo.gif in the folder the error message comes first and the window still opens.
        QCOMPARE(platform.texts(),
                 QStringList{"Ошибка при загрузке изображения! Файл не существует!"});
        QCOMPARE(platform.shown.value(0).icon, UserDialogs::Icon::Error);
        QVERIFY(w.Image1->pixmap().isNull());
        QCOMPARE(w.lblVersion->text(), QStringLiteral("1.0.0"));
        QCOMPARE(w.lblUpdate->text(), QString());
    }

    // Only the right button with Control and no other modifier shows the note; every other row
    // expects no message.
    void hiddenNoteOnlyWithCtrlAloneAndTheRightButton_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("shown");
        QTest::newRow("ctrl right") << int(Qt::RightButton) << int(Qt::ControlModifier) << true;
        QTest::newRow("right") << int(Qt::RightButton) << int(Qt::NoModifier) << false;
        QTest::newRow("shift right") << int(Qt::RightButton) << int(Qt::ShiftModifier) << false;
        QTest::newRow("ctrl shift right")
            << int(Qt::RightButton) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("ctrl left") << int(Qt::LeftButton) << int(Qt::ControlModifier) << false;
    }

    void hiddenNoteOnlyWithCtrlAloneAndTheRightButton()
    {
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(bool, shown);
        copyAsset(QStringLiteral("logo.gif"));
        TestPlatform platform;
        frmAbout w(platform);
        w.show();
        // A press alone is enough, with no release.
        QTest::mousePress(w.Image1, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers),
                          QPoint(200, 50));
        QCOMPARE(platform.shown.size(), shown ? 1 : 0);
        if (shown) {
            const auto &box = platform.shown.constFirst();
            QCOMPARE(box.icon, UserDialogs::Icon::None);
            QCOMPARE(box.buttons, UserDialogs::Buttons::Ok);
            QCOMPARE(box.text.count(QLatin1String("\r\n\r\n")), 2); // three paragraphs
            QVERIFY(box.text.startsWith(QStringLiteral("Plotvex®")));
        }
    }

    void developersAndTheWebPage()
    {
        copyAsset(QStringLiteral("logo.gif"));
        TestPlatform platform;
        frmAbout w(platform);
        w.show();
        // The team list appears as one information message, its sections split by blank lines.
        click(w.cmdSotr);
        const QString team = platform.texts().value(0);
        QVERIFY(team.startsWith(QStringLiteral("Группа разработчиков игры Plotvex®:\r\n\r\n"
                                               "Главный программист:\r\n")));
        QVERIFY(team.contains(QStringLiteral("\r\n\r\nФизическая модель:\r\n")));
        QVERIFY(team.contains(QStringLiteral("\r\n\r\nГлавный дебаггер:\r\n")));
        QCOMPARE(platform.shown.value(0).icon, UserDialogs::Icon::Information);

        // The link leads to the game's own help pages, in the browser or else in the
        // game's help window; the message only when both fail.
        copyAsset(QStringLiteral("index.html"));
        QVERIFY(!w.lblLinkPVX->text().contains(QLatin1String("example")));
        click(w.lblLinkPVX);
        // With the browser working, the local index.html is handed to it and no message appears.
        QCOMPARE(platform.browsed, QStringList{"index.html"});
        platform.browserWorks = false;
        click(w.lblLinkPVX);
        QCOMPARE(platform.helpWindowPages, QStringList{"index.html"});
        // Still only the team message, so falling back to the help window shows nothing.
        QCOMPARE(platform.shown.size(), 1);
        platform.helpWindowWorks = false;
        click(w.lblLinkPVX);
        // The message joins both failure reasons, which come from the test platform, after a blank
        // line.
        QCOMPARE(platform.texts().value(1), QStringLiteral("Ошибка при запуске Explorer'а!\r\n\r\n"
                                                           "no browser\r\nno help window"));
        QVERIFY(w.isVisible());
    }

    // ---- emblem -------------------------------------------------------------------------

    void emblemRightClickOpensItsMenuLeftClickCloses()
    {
        copyAsset(QStringLiteral("biggerb.gif"));
        TestPlatform platform;
        QPointer<QWidget> window = new frmGerb(platform);
        auto *w = static_cast<frmGerb *>(window.data());
        QSignalSpy closed(w, &frmGerb::closed);
        w->show();
        QVERIFY(platform.shown.isEmpty());
        // The picture fills the whole window at its natural size of 508x424.
        QCOMPARE(w->Image1->geometry(), w->rect());
        QCOMPARE(w->Image1->pixmap().size(), QSize(508, 424));

        click(w->Image1, Qt::RightButton);
        QVERIFY(w->mnu1->isVisible());
        QVERIFY(w->isVisible());
        // Choosing the close item emits closed once, and the window deletes itself.
        clickMenuItem(w->mnu1, "mnuitemClose");
        QCOMPARE(closed.count(), 1);
        QVERIFY(gone(window));

        // A second window for the other route: the middle button opens the menu as the right one
        // does, and a plain left click closes the window.
        window = new frmGerb(platform);
        w = static_cast<frmGerb *>(window.data());
        QSignalSpy closedToo(w, &frmGerb::closed);
        w->show();
        click(w->Image1, Qt::MiddleButton);
        QVERIFY(w->mnu1->isVisible());
        w->mnu1->hide();
        click(w->Image1);
        QCOMPARE(closedToo.count(), 1);
        QVERIFY(gone(window));
        // Neither route prints anything.
        QVERIFY(platform.printedImages.isEmpty());
    }

    void emblemPrintsOnlyWhenAskedYes()
    {
        copyAsset(QStringLiteral("biggerb.gif"));
        TestPlatform platform;
        frmGerb w(platform);
        w.show();

        // The queued No answers the print question, so nothing is printed.
        platform.answers.enqueue(UserDialogs::Answer::No);
        click(w.Image1, Qt::RightButton);
        clickMenuItem(w.mnu1, "mnuItemPrint");
        QCOMPARE(platform.shown.value(0).buttons, UserDialogs::Buttons::YesNo);
        QCOMPARE(platform.shown.value(0).icon, UserDialogs::Icon::Information);
        QVERIFY(platform.printedImages.isEmpty());

        click(w.Image1, Qt::RightButton);
        // No answer is queued now and the print still happens, so an empty queue answers this
        // question as yes.
        clickMenuItem(w.mnu1, "mnuItemPrint"); // Yes
        QCOMPARE(platform.printedImages.size(), 1);
        QCOMPARE(platform.printedImages.constFirst().size(), QSize(508, 424));
        // Two questions so far and no further message, so a print that succeeds is not reported.
        QCOMPARE(platform.shown.size(), 2);

        // With a printer error set, the third print fails; its message follows the third question
        // and is the fourth shown, at index 3.
        platform.printerError = QStringLiteral("Принтер по умолчанию не найден.");
        click(w.Image1, Qt::RightButton);
        clickMenuItem(w.mnu1, "mnuItemPrint");
        QCOMPARE(platform.texts().value(3),
                 QStringLiteral("Ошибка печати:\r\n\r\nПринтер по умолчанию не найден."));
        QCOMPARE(platform.shown.value(3).icon, UserDialogs::Icon::Error);
        QVERIFY(w.isVisible());
    }

    void emblemWithoutItsPictureOpensEmpty()
    {
        // The file starts like a GIF but holds no picture, so loading fails with a read error
        // rather than a missing-file one.
        writeFile(QStringLiteral("biggerb.gif"), "GIF89a broken");
        TestPlatform platform;
        frmGerb w(platform);
        w.show();
        QCOMPARE(platform.texts(), QStringList{"Ошибка при чтении файла!"});
        QCOMPARE(platform.shown.value(0).icon, UserDialogs::Icon::Error);
        QVERIFY(w.Image1->pixmap().isNull());
        QVERIFY(w.isVisible());
        // An empty picture is not worth a sheet of paper.
        QVERIFY(!w.mnu1->findChild<QAction *>(QStringLiteral("mnuItemPrint"))->isEnabled());
    }

    // ---- error report -------------------------------------------------------------------

    void reportWithoutFileShowsTheInvitationAndClosesWithoutAsking()
    {
        TestPlatform platform;
        QPointer<QWidget> window = new frmReport(platform);
        auto *w = static_cast<frmReport *>(window.data());
        w->show();
        QCOMPARE(w->lblTitle->text(), QStringLiteral("Plotvex"));
        QCOMPARE(w->lblVersion->text(), QStringLiteral("2.5.1 (Билд 1)"));
        QCOMPARE(w->lblDate->text(), QString());
        QCOMPARE(w->txt->toPlainText(), NoReport);
        // TextCh is false right after opening, so closing asks nothing.
        QVERIFY(!w->TextCh);
        click(w->cmdClose);
        QVERIFY(platform.shown.isEmpty());
        QVERIFY(gone(window));
        // Closing an untouched invitation writes no file.
        QVERIFY(!QFile::exists(QStringLiteral("asreport.rpt")));
    }

    void reportShowsTheEarlierFileAndSavesWithoutGrowing()
    {
        // The earlier report is written through TextCodec with CRLF line ends and a final CRLF.
        const QByteArray earlier =
            TextCodec::encode(QStringLiteral("Рыба застряла\r\nв стенке\r\n"));
        writeFile(QStringLiteral("asreport.rpt"), earlier);
        TestPlatform platform;
        {
            frmReport w(platform);
            w.show();
            // It reads back with LF line ends and without the final line break.
            QCOMPARE(w.txt->toPlainText(), QStringLiteral("Рыба застряла\nв стенке"));
            QVERIFY(!w.TextCh);
            click(w.cmdSave);
            QVERIFY(w.isMinimized());
            QVERIFY(!w.TextCh);
        }
        // Saving the unchanged text gives back the file byte for byte, with no extra line end
        // added.
        QCOMPARE(readFile(QStringLiteral("asreport.rpt")), earlier);

        QPointer<QWidget> window = new frmReport(platform);
        auto *w = static_cast<frmReport *>(window.data());
        w->show();
        w->txt->moveCursor(QTextCursor::End);
        type(w->txt, QStringLiteral(" у пипы"));
        QVERIFY(w->TextCh);
        click(w->cmdSave);
        QVERIFY(w->isMinimized());
        QVERIFY(!w->TextCh);
        QCOMPARE(readFile(QStringLiteral("asreport.rpt")),
                 TextCodec::encode(QStringLiteral("Рыба застряла\r\nв стенке у пипы\r\n")));
        w->showNormal();
        click(w->cmdClose); // saved: nothing to ask
        QVERIFY(platform.shown.isEmpty());
        QVERIFY(gone(window));
    }

    void reportAsksBeforeAChangedTextIsLost()
    {
        TestPlatform platform;
        QPointer<QWidget> window = new frmReport(platform);
        auto *w = static_cast<frmReport *>(window.data());
        w->show();
        w->txt->selectAll();
        type(w->txt, QStringLiteral("Горшок не толкает"));

        // Cancel keeps the window open with the typed text in place.
        platform.answers.enqueue(UserDialogs::Answer::Cancel);
        click(w->cmdClose);
        QCOMPARE(platform.texts(), QStringList{Unsaved});
        QCOMPARE(platform.shown.value(0).buttons, UserDialogs::Buttons::YesNoCancel);
        QCOMPARE(platform.shown.value(0).icon, UserDialogs::Icon::Information);
        QVERIFY(!gone(window));
        QVERIFY(w->isVisible());
        QCOMPARE(w->txt->toPlainText(), QStringLiteral("Горшок не толкает"));

        platform.answers.enqueue(UserDialogs::Answer::No);
        w->close(); // the close box
        QVERIFY(gone(window));
        // No closes the window without writing, so no report file appears.
        QVERIFY(!QFile::exists(QStringLiteral("asreport.rpt")));

        window = new frmReport(platform);
        w = static_cast<frmReport *>(window.data());
        w->show();
        QCOMPARE(w->txt->toPlainText(), NoReport);
        // The cursor starts at the front, so the mark goes before the invitation, and on yes the
        // whole text is saved with a final CRLF.
        type(w->txt, QStringLiteral("!"));
        platform.answers.enqueue(UserDialogs::Answer::Yes);
        click(w->cmdClose);
        QVERIFY(gone(window));
        QCOMPARE(readFile(QStringLiteral("asreport.rpt")),
                 TextCodec::encode(QStringLiteral("!") + NoReport + QStringLiteral("\r\n")));
    }

    void aReportOnAFullDiskKeepsTheEarlierOneAndSaysWhy()
    {
        // Gives a small filesystem the test can fill; the test is skipped where one cannot be
        // made.
        SmallDisk disk;
        SKIP_WITHOUT_SMALL_DISK(disk);
        const QString file = disk.path(QStringLiteral("asreport.rpt"));
        const QByteArray earlier = TextCodec::encode(QStringLiteral("Рыба застряла\r\n"));
        writeFile(file, earlier);
        disk.fill();
        TestPlatform platform;
        // The report is pointed at the file on the small disk instead of its default name.
        frmReport w(platform, file);
        w.show();
        w.txt->moveCursor(QTextCursor::End);
        type(w.txt, QStringLiteral(" в стенке"));

        click(w.cmdSave);
        QCOMPARE(platform.shown.size(), 1);
        QVERIFY2(platform.texts().value(0).contains(QStringLiteral("на диске нет места")),
                 qPrintable(platform.texts().value(0)));
        // The failed write leaves the earlier file whole; the window stays normal and the text
        // stays marked as changed.
        QCOMPARE(readFile(file), earlier);
        QVERIFY(!w.isMinimized());
        QVERIFY(w.TextCh);

        // Once space is freed, the same text saves, with the typed words joined to the earlier
        // line.
        disk.empty();
        click(w.cmdSave);
        QCOMPARE(readFile(file), TextCodec::encode(QStringLiteral("Рыба застряла в стенке\r\n")));
    }

    void aFailedSaveKeepsTheTextAndTheWindow()
    {
        // A folder in the report's place: the file cannot be written.
        QDir().mkdir(QStringLiteral("asreport.rpt"));
        TestPlatform platform;
        QPointer<QWidget> window = new frmReport(platform);
        auto *w = static_cast<frmReport *>(window.data());
        w->show();
        QCOMPARE(w->txt->toPlainText(), NoReport);
        type(w->txt, QStringLiteral("Новое"));

        click(w->cmdSave);
        QVERIFY(platform.texts().value(0).startsWith(QStringLiteral("Ошибка при записи файла:")));
        QVERIFY(!w->isMinimized());
        QVERIFY(w->TextCh);

        platform.answers.enqueue(UserDialogs::Answer::Yes); // save: it fails again
        click(w->cmdClose);
        QCOMPARE(platform.texts().value(1), Unsaved);
        QVERIFY(platform.texts().value(2).startsWith(QStringLiteral("Ошибка при записи файла:")));
        // A failed save on closing keeps the window and the text.
        QVERIFY(!gone(window));
        QVERIFY(w->isVisible());
        QVERIFY(w->txt->toPlainText().startsWith(QStringLiteral("Новое")));

        // No gives up the text, and the window closes and deletes itself.
        platform.answers.enqueue(UserDialogs::Answer::No);
        click(w->cmdClose);
        QVERIFY(gone(window));
    }
};

QTEST_MAIN(TestSideWindows)
#include "tst_sidewindows.moc"
