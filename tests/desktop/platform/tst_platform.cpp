#include "core/files/TextCodec.h"
#include "desktop/platform/AniCursor.h"
#include "desktop/platform/ButtonCursor.h"
#include "desktop/platform/FormWindow.h"
#include "desktop/platform/HelpWindow.h"
#include "desktop/platform/LetterKey.h"
#include "desktop/platform/PrintText.h"
#include "desktop/platform/WavPlayer.h"
#include "TestPlatform.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>
#include <QTextBrowser>

namespace {

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray chunk(const QByteArray &id, const QByteArray &body)
{
    QByteArray c = id + le32(quint32(body.size())) + body;
    if (body.size() & 1)
        c.append('\0');
    return c;
}

// A 32 x 32 icon of one colour, as a cursor (type 2) with its hot spot at (3, 5).
QByteArray cursorImage(QColor colour)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray ico;
    QBuffer buffer(&ico);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "ICO");
    qToLittleEndian<quint16>(2, ico.data() + 2);
    qToLittleEndian<quint16>(3, ico.data() + 6 + 4);
    qToLittleEndian<quint16>(5, ico.data() + 6 + 6);
    return ico;
}

// An animated cursor of two frames shown in the order 1, 0, 1 at 6, 12 and 6 jiffies,
// or at the rates given (a missing rate table takes the header's `jiffies`).
QByteArray aniFile(const QList<quint32> &rates = {6, 12, 6}, quint32 jiffies = 10,
                   quint32 steps = 3)
{
    QByteArray anih = le32(36) + le32(2) + le32(steps) + le32(0) + le32(0) + le32(0) + le32(0) +
                      le32(jiffies) + le32(3);
    QByteArray frames =
        "fram" + chunk("icon", cursorImage(Qt::red)) + chunk("icon", cursorImage(Qt::blue));
    QByteArray rate;
    for (quint32 r : rates)
        rate += le32(r);
    QByteArray body = "ACON" + chunk("anih", anih) + (rates.isEmpty() ? "" : chunk("rate", rate)) +
                      chunk("seq ", le32(1) + le32(0) + le32(1)) + chunk("LIST", frames);
    return "RIFF" + le32(quint32(body.size())) + body;
}

} // namespace

// A front-door window of some buttons, a label and a hidden button, larger than any
// screen the tests have.
class BigForm : public FormWindow
{
public:
    explicit BigForm(QSize size) : FormWindow(size, Qt::lightGray, QStringLiteral("Большое окно"))
    {
        for (int i = 0; i < 9; ++i)
            button(qPrintable(QStringLiteral("cmd%1").arg(i)), QString::number(i),
                   QRect(10 + 100 * i, 10 + 60 * i, 90, 25), Qt::white);
        label("lbl", QStringLiteral("Подпись"), QRect(10, 600, 200, 20));
        button("cmdHidden", QStringLiteral("скрыта"), QRect(300, 600, 90, 25), Qt::white)->hide();
    }
};

class TestPlatformLayer : public QObject
{
    Q_OBJECT

private slots:
    // A window larger than its screen shows every control of it, where the design puts it,
    // on a sheet that scrolls; a hidden one stays hidden.
    void aWindowLargerThanTheScreenScrollsWithAllItsControls()
    {
        // As in the game, with the platform naming the controls as windows show.
        TestPlatform platform;
        const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
        BigForm form(room + QSize(400, 300));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.width() <= room.width() && form.height() <= room.height());
        auto *sheet = form.findChild<QWidget *>(QStringLiteral("sheet"));
        QVERIFY(sheet);
        for (int i = 0; i < 9; ++i) {
            auto *b = form.findChild<QPushButton *>(QStringLiteral("cmd%1").arg(i));
            QVERIFY(b);
            QCOMPARE(b->parentWidget(), sheet);
            QCOMPARE(b->geometry(), QRect(10 + 100 * i, 10 + 60 * i, 90, 25));
            QVERIFY(b->isVisibleTo(&form));
        }
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("lbl"))->parentWidget(), sheet);
        QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("cmdHidden"))->isVisibleTo(&form));
    }

    void animatedCursorIsRead()
    {
        QString error;
        const AniCursor cursor = AniCursor::fromData(aniFile(), &error);
        QVERIFY2(!cursor.isEmpty(), qPrintable(error));
        QCOMPARE(cursor.frames().size(), 2);
        QCOMPARE(cursor.steps().size(), 3);
        QCOMPARE(cursor.steps().at(0).frame, 1);
        QCOMPARE(cursor.steps().at(1).ms, 200); // 12 jiffies of 1/60 s
        QCOMPARE(cursor.frames().at(0).hotSpot(), QPoint(3, 5));
        const QImage first = cursor.frames().at(0).pixmap().toImage();
        QCOMPARE(first.pixelColor(16, 16), QColor(Qt::red));
    }

    // A file may hold any 32-bit step time: each step lasts from one jiffy to ten
    // seconds, never a negative or overflowing timer interval.
    void stepTimesStayInASaneRange_data()
    {
        QTest::addColumn<QList<quint32>>("rates");
        QTest::addColumn<quint32>("jiffies");
        QTest::addColumn<QList<int>>("ms");
        QTest::newRow("zero is one jiffy")
            << QList<quint32>{0, 1, 60} << 10u << QList<int>{16, 16, 1000};
        QTest::newRow("largest signed rate")
            << QList<quint32>{0x7FFFFFFF, 6, 6} << 10u << QList<int>{10'000, 100, 100};
        QTest::newRow("rate that is negative as int") << QList<quint32>{0xFFFFFFFF, 0x80000000, 600}
                                                      << 10u << QList<int>{10'000, 10'000, 10'000};
        QTest::newRow("header rate beyond int")
            << QList<quint32>{} << 0x80000000u << QList<int>{10'000, 10'000, 10'000};
    }

    void stepTimesStayInASaneRange()
    {
        QFETCH(QList<quint32>, rates);
        QFETCH(quint32, jiffies);
        QFETCH(QList<int>, ms);
        QString error;
        const AniCursor cursor = AniCursor::fromData(aniFile(rates, jiffies), &error);
        QVERIFY2(!cursor.isEmpty(), qPrintable(error));
        QList<int> got;
        for (const AniCursor::Step &step : cursor.steps())
            got.append(step.ms);
        QCOMPARE(got, ms);
    }

    void damagedCursorFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = aniFile();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not RIFF") << QByteArray("GIF89a.........");
        QTest::newRow("cut short") << good.left(good.size() / 2);
        QTest::newRow("no frames") << QByteArray("RIFF") + le32(4) + "ACON";
        QTest::newRow("absurd step count") << aniFile({6, 12, 6}, 10, 5'000'000);
        QByteArray frameTooLong = good;
        // The first frame's size reaches past its list.
        const qsizetype icon = frameTooLong.indexOf("icon");
        qToLittleEndian<quint32>(0x7FFFFFF0, frameTooLong.data() + icon + 4);
        QTest::newRow("frame past its list") << frameTooLong;
    }

    void damagedCursorFilesAreRefused()
    {
        QFETCH(QByteArray, data);
        QString error;
        QVERIFY(AniCursor::fromData(data, &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void everyPushButtonGetsTheCursorAndAnimatesUnderTheMouse()
    {
        const AniCursor ani = AniCursor::fromData(aniFile());
        QPushButton before(QStringLiteral("before"));
        ButtonCursor cursor(ani);
        QPushButton after(QStringLiteral("after"));
        after.show();
        QVERIFY(QTest::qWaitForWindowExposed(&after));
        QCOMPARE(before.cursor().pixmap().toImage().pixelColor(16, 16), QColor(Qt::blue));
        QCOMPARE(after.cursor().pixmap().toImage().pixelColor(16, 16), QColor(Qt::blue));

        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&after, &enter);
        QCOMPARE(cursor.hovered(), &after);
        QTRY_COMPARE(cursor.currentStep(), 1);
        QCOMPARE(after.cursor().pixmap().toImage().pixelColor(16, 16), QColor(Qt::red));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&after, &leave);
        QVERIFY(!cursor.hovered());
    }

    void printerTroubleAsksRetryOrCancel()
    {
        struct FailingPlatform : TestPlatform
        {
            int tries = 0;
            bool printText(const QString &, QString *error) override
            {
                *error = QStringLiteral("нет бумаги");
                return ++tries > 1;
            }
        } platform;
        platform.answers.enqueue(UserDialogs::Answer::Retry);
        PrintText(platform, QStringLiteral("отчет"));
        QCOMPARE(platform.tries, 2);
        QCOMPARE(platform.shown.size(), 1);
        QCOMPARE(platform.shown[0].buttons, UserDialogs::Buttons::RetryCancel);
        QVERIFY(platform.shown[0].text.startsWith("Ошибка при попытке печати текста. \r\n"
                                                  "Устраните неполадку и нажмите 'Повтор'."));
        QVERIFY(platform.shown[0].text.endsWith(".  нет бумаги"));

        platform.tries = -5;
        platform.answers.enqueue(UserDialogs::Answer::Cancel);
        PrintText(platform, QStringLiteral("отчет"));
        QCOMPARE(platform.tries, -4);
        PrintText(platform, QString()); // nothing to print, nothing asked
        QCOMPARE(platform.tries, -4);
    }

    void letterKeysGoByTheirPlaceOnTheKeyboard_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("scanCode");
        QTest::addColumn<uint>("virtualKey");
        QTest::addColumn<bool>("isG");
        // X11: the key code names the key; the symbol follows the layout.
        QTest::newRow("X11 Latin layout") << "xcb" << int(Qt::Key_G) << "g" << 42u << 0x67u << true;
        QTest::newRow("X11 Russian layout") << "xcb" << 0x41F << "п" << 42u << 0x6cfu << true;
        QTest::newRow("X11 the key beside it")
            << "xcb" << int(Qt::Key_H) << "h" << 43u << 0x68u << false;
        // A layout that puts G elsewhere: the key at G's place still counts, the letter not.
        QTest::newRow("X11 G elsewhere") << "xcb" << int(Qt::Key_G) << "g" << 38u << 0x67u << false;
        QTest::newRow("Wayland Russian layout")
            << "wayland" << 0x41F << "п" << 42u << 0x6cfu << true;
        // Windows names letter keys by their Latin letter whatever the layout.
        QTest::newRow("Windows Russian layout")
            << "windows" << 0x41F << "п" << 34u << 0x47u << true;
        QTest::newRow("macOS Russian layout") << "cocoa" << 0x41F << "п" << 0u << 0x05u << true;
        QTest::newRow("macOS the A key") << "cocoa" << 0x424 << "ф" << 0u << 0x00u << false;
        // Without the keyboard's numbers: the letter, or the Russian one on that key.
        QTest::newRow("no key codes, G")
            << "offscreen" << int(Qt::Key_G) << "g" << 0u << 0u << true;
        QTest::newRow("no key codes, П") << "offscreen" << 0x41F << "п" << 0u << 0u << true;
        QTest::newRow("no key codes, Р") << "offscreen" << 0x420 << "р" << 0u << 0u << false;
        QTest::newRow("X11 synthetic, no key code") << "xcb" << 0x41F << "п" << 0u << 0u << true;
    }

    void letterKeysGoByTheirPlaceOnTheKeyboard()
    {
        QFETCH(QString, platform);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(uint, scanCode);
        QFETCH(uint, virtualKey);
        QFETCH(bool, isG);
        const QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, scanCode, virtualKey, 0, text);
        QCOMPARE(LetterKey::is(e, 'G', platform), isG);
    }

    void helpPagesShowInTheGamesOwnWindowWithTheirLinks()
    {
        QTemporaryDir dir;
        const auto write = [&](const QString &name, const QString &html) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(TextCodec::encode(html));
        };
        // Windows-1251 pages, as the game's are.
        write(
            QStringLiteral("start.html"),
            QStringLiteral("<html><head><meta charset=\"windows-1251\"><title>Помощь</title>"
                           "</head><body><p><a href=\"words.htm\">Словарь</a></p></body></html>"));
        write(QStringLiteral("words.htm"),
              QStringLiteral("<html><head><meta charset=\"windows-1251\"><title>Словарь</title>"
                             "</head><body><p>Рыба: плоская фигура.</p></body></html>"));

        TestPlatform platform;
        QString error;
        QVERIFY(!platform.Platform::showHelpWindow(dir.filePath("none.html"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(platform.Platform::showHelpWindow(dir.filePath("start.html"), &error));
        HelpWindow *help = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *h = qobject_cast<HelpWindow *>(w))
                help = h;
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Помощь"));

        // The link is followed with the mouse.
        QTextBrowser *browser = help->browser();
        const QTextCursor link = browser->document()->find(QStringLiteral("Словарь"));
        QVERIFY(!link.isNull());
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {},
                          browser->cursorRect(link).center() - QPoint(4, 0));
        QTRY_VERIFY(browser->source().path().endsWith(QLatin1String("words.htm")));
        QCOMPARE(help->windowTitle(), QStringLiteral("Словарь"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Рыба: плоская фигура.")));

        // Asked again, the same window shows the page asked for.
        QVERIFY(platform.Platform::showHelpWindow(dir.filePath("start.html"), &error));
        QVERIFY(browser->source().path().endsWith(QLatin1String("start.html")));
    }

    void helpWindowClosesWithItsButtonOrEsc_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Закрыть") << false;
        QTest::newRow("Esc") << true;
    }

    void helpWindowClosesWithItsButtonOrEsc()
    {
        QFETCH(bool, byEsc);
        QTemporaryDir dir;
        QFile page(dir.filePath("start.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write(TextCodec::encode(
            QStringLiteral("<html><head><meta charset=\"windows-1251\"><title>Помощь</title></head>"
                           "<body><p>Рыба</p></body></html>")));
        page.close();

        HelpWindow help;
        QString error;
        QVERIFY2(help.open(page.fileName(), &error), qPrintable(error));
        QVERIFY(help.isVisible());
        QCOMPARE(help.closeButton()->text(), QStringLiteral("Закрыть"));
        if (byEsc)
            // Where the reader is: the page itself has the keyboard.
            QTest::keyClick(help.browser(), Qt::Key_Escape);
        else
            QTest::mouseClick(help.closeButton(), Qt::LeftButton);
        QVERIFY(!help.isVisible());
    }

    // The help stands beside what it must leave free: the desk of a match, or the window
    // that asked for it.
    void helpStandsBesideWhatItLeavesFree_data()
    {
        QTest::addColumn<QRect>("keepFree");
        QTest::addColumn<QRect>("expected");
        // Room on the right: the page takes it, level with the desk.
        QTest::newRow("right of a 600x400 desk")
            << QRect(0, 30, 660, 460) << QRect(660, 30, 900, 700);
        // More room on the left than on the right.
        QTest::newRow("left of a window at the right")
            << QRect(1300, 200, 620, 440) << QRect(400, 200, 900, 700);
        // A narrower room: the page narrows to it.
        QTest::newRow("narrow room on the right")
            << QRect(0, 0, 1400, 500) << QRect(1400, 0, 520, 700);
        // A desk as wide as the screen: the page goes under it.
        QTest::newRow("under a wide desk") << QRect(0, 0, 1800, 600) << QRect(0, 600, 900, 480);
        // No side has room for a page: it covers the desk as little as it can.
        QTest::newRow("desk fills the screen")
            << QRect(0, 0, 1920, 1080) << QRect(1500, 0, 420, 700);
    }

    void helpStandsBesideWhatItLeavesFree()
    {
        QFETCH(QRect, keepFree);
        QFETCH(QRect, expected);
        const QRect screen(0, 0, 1920, 1080);
        const QRect place = HelpWindow::besideRect(keepFree, QSize(900, 700), screen);
        QCOMPARE(place, expected);
        QVERIFY(screen.contains(place));
        // Wherever the screen leaves room beside it, nothing of the desk is covered.
        QCOMPARE(place.intersects(keepFree), keepFree == screen);
    }

    void missingSoundPlaysNothing()
    {
        WavPlayer player;
        player.play(QStringLiteral("no-such-sound.wav"));
        QVERIFY(!player.isPlaying());
        player.stopAll();
    }
};

QTEST_MAIN(TestPlatformLayer)
#include "tst_platform.moc"
