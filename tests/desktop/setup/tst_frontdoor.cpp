/*
 * Drives the whole game through a TestPlatform that records the messages shown, the sounds played
 * and the dialog answers queued for it. The tests cover the splash, the main menu, the quick-game
 * start window, the options, the speed window, matches and results, and the pvx.ini settings file.
 * Each test begins with init() entering an empty scratch folder, so no settings file or pictures
 * exist unless the test writes them. A Game is built on the platform, started with run(), and then
 * driven by mouse clicks and keys on named buttons. Results are checked through the game's state,
 * widget contents, the messages shown, and the settings file read back with TextCodec.
 */
#include "core/files/TextCodec.h"
#include "Desk.h"
#include "desktop/app/Game.h"
#include "desktop/desk/DeskView.h"
#include "desktop/platform/WidgetLook.h"
#include "desktop/play/frmMain.h"
#include "desktop/play/frmParam.h"
#include "desktop/play/frmResult.h"
#include "desktop/setup/frmMainMenu.h"
#include "desktop/setup/frmOptions.h"
#include "desktop/setup/frmSplash.h"
#include "desktop/setup/frmStart.h"
#include "MatchKeys.h"
#include "PlayerHands.h"
#include "ScratchFolder.h"
#include "TestPlatform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Decodes pvx.ini with TextCodec and returns an empty string when the file is absent. Callers
// search its CRLF-separated lines with contains, startsWith and endsWith.
QString readSettings()
{
    QFile f(QStringLiteral("pvx.ini"));
    return f.open(QIODevice::ReadOnly) ? TextCodec::decode(f.readAll()) : QString();
}

// Typing characters beyond the 16-bit range as a keyboard (or an emoji picker) sends
// them: one key event for each character.
void typeCodePoints(QWidget *w, const QString &text)
{
    // toUcs4 yields one char32_t per code point, so U+1F600 arrives as a single key event.
    // fromUcs4 rebuilds it as two UTF-16 units. The key code is 0, so only the event's text
    // carries the character.
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, one);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, one);
        QApplication::sendEvent(w, &release);
    }
}

void click(QWidget *w)
{
    // A disabled widget ignores the click, so an enabled check makes a dead button fail here and
    // not later in the test.
    QVERIFY(w);
    QVERIFY(w->isEnabled());
    // Near the left edge: a check box takes clicks on its box and caption only.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
}

} // namespace

class TestFrontDoor : public QObject
{
    Q_OBJECT

    ScratchFolder scratch;

private slots:
    // Qt Test runs init() before every test function. Each test therefore starts in an empty
    // folder, which is why the defaults, such as a first name of "1", appear.
    void init() { scratch.enterEmpty(); }

    // With no picture files in the folder, run() goes to the main menu without showing the splash.
    void splashWithoutPicturesGoesStraightToTheMenu()
    {
        TestPlatform platform;
        Game game(platform);
        game.run();
        QVERIFY(game.mainMenu());
        QVERIFY(game.mainMenu()->isVisible());
        // No cursor file: the buttons keep their cursor and the player is told.
        QCOMPARE(platform.shown.value(0).text,
                 QStringLiteral("Файл с анимированным курсором не найден."));
    }

    void splashShowsItsSlidesInOrderThenTheMenu()
    {
        // Each file holds only the "GIF89a" header. That is enough for the splash to find its
        // slides and run them.
        for (const char *name : {"img1.gif", "img2.gif", "img3.gif", "img4.gif", "logo.gif"})
            writeFile(name, "GIF89a");
        TestPlatform platform;
        platform.timerDivisor = 100; // a slide every 20 ms
        Game game(platform);
        game.state().SoundOn = false; // the show turns it on
        game.run();
        frmSplash *splash = game.splash();
        QVERIFY(splash && splash->isVisible());

        QStringList captions;
        // Polls every 2 ms until the menu appears. A caption is kept only from step 2 on, while
        // the label is visible, and when it differs from the last kept one, so each slide is
        // listed once.
        while (game.splash() && !game.mainMenu()) {
            const QString caption = splash->lbl->text();
            if (splash->step() > 1 && splash->lbl->isVisible() &&
                (captions.isEmpty() || captions.last() != caption))
                captions << caption;
            QTest::qWait(2);
        }
        QVERIFY(game.mainMenu()->isVisible());
        QCOMPARE(captions,
                 (QStringList{"Рыба - это скорость", "Рыба - это ЛЯгуха", "ЛЯгуха - это сила",
                              "Рыба - это ПО СВИНУ!", "Рыба прямо сейчас!"}));
        QCOMPARE(platform.sounds,
                 (QStringList{"speed.wav", "lya.wav", "window.wav", "poswinu2.wav", "tada.wav"}));
        // SoundOn was set to false before run(), so true here shows the show switched it on.
        QVERIFY(game.state().SoundOn);
    }

    void aKeySkipsTheSplash()
    {
        for (const char *name : {"img1.gif", "img2.gif", "img3.gif", "img4.gif", "logo.gif"})
            writeFile(name, "GIF89a");
        TestPlatform platform;
        Game game(platform);
        game.run();
        QVERIFY(game.splash()->isVisible());
        // Any key skips the splash. The menu shows at once, the splash goes away later (hence
        // QTRY), and no sound is played.
        QTest::keyClick(game.splash(), Qt::Key_A);
        QVERIFY(game.mainMenu() && game.mainMenu()->isVisible());
        QTRY_VERIFY(!game.splash());
        QVERIFY(platform.sounds.isEmpty());
    }

    void aWholeEveningAtTheTable()
    {
        TestPlatform platform;
        Game game(platform);
        // Counts quitRequested emissions. The count is 0 after going back to the menu and 1 only
        // after leaving is confirmed.
        QSignalSpy quit(&game, &Game::quitRequested);
        game.run();
        frmMainMenu *menu = game.mainMenu();
        click(buttonOf(menu, "cmdFewGamers"));
        frmStart *start = game.start();
        QVERIFY(start->isVisible());
        QVERIFY(!menu->isVisible());
        QCOMPARE(start->txtG[0]->text(), QStringLiteral("1")); // no settings file yet

        // Three named players.
        click(start->op[1]);
        // The option buttons are indexed from two players, so op[i] chooses i+2 players: op[1]
        // gives MaxG 3.
        QCOMPARE(start->MaxG, qint16(3));
        const char *names[] = {"Аня", "Боря", "Вова"};
        // The boxes hold default names, so each is cleared before typing.
        for (int i = 0; i < 3; ++i) {
            start->txtG[i]->clear();
            type(start->txtG[i], QString::fromUtf8(names[i]));
        }

        // Options: a desk too narrow is refused, a good one taken, the wall switched off.
        click(buttonOf(start, "cmdOption"));
        frmOptions *options = game.options();
        QVERIFY(options->isVisible());
        // A width of 100 is refused with a message, and the options stay open for another try.
        options->txtSizeG->setText("100");
        click(buttonOf(options, "cmdOK"));
        QCOMPARE(platform.shown.last().text,
                 QStringLiteral("Введенные значения некорректны. Повторите ввод."));
        QVERIFY(options->isVisible());
        options->txtSizeG->setText("700");
        options->txtSizeV->setText("450");
        // Clicking the lblAdv tab shows the page that holds chkBorder.
        QTest::mouseClick(options->lblAdv, Qt::LeftButton);
        QVERIFY(options->chkBorder->isVisible());
        click(options->chkBorder);
        // With the wall switched off, its choices (opBord) are disabled.
        QVERIFY(!options->opBord[0]->isEnabled());
        click(options->opTr[2]);
        click(buttonOf(options, "cmdOK"));
        QVERIFY(!options->isVisible());
        QVERIFY(start->isVisible());
        QCOMPARE(game.state().MaxX, qint16(700));
        QVERIFY(!game.state().BorderOn);

        // The match: fish 1 knocks fish 2 off, fish 3 strikes itself off the desk.
        click(buttonOf(start, "cmdGo"));
        frmMain *match = game.match();
        QVERIFY(match && match->isVisible());
        QVERIFY(!start->isVisible());
        MatchState &s = match->state();
        QCOMPARE(s.Num, qint16(3));
        // Ftr is 80.0 here, the friction chosen with opTr[2] in the options.
        QCOMPARE(s.Ftr, 80.0);
        QCOMPARE(s.RybaTab(2).RName, QStringLiteral("Боря"));
        const QString settings = readSettings();
        // The settings are written when the match starts, as CRLF lines. The file ends with Num=3
        // and a blank line.
        QVERIFY(settings.contains("\r\nR0=Аня\r\nR1=Боря\r\nR2=Вова\r\n"));
        QVERIFY(settings.contains("\r\nMaxX=700\r\nMaxY=450\r\n"));
        QVERIFY(settings.contains("\r\nBorder=0\r\n"));
        QVERIFY(settings.endsWith("Num=3\r\n\r\n"));

        place(s, 1, 100, 200, 0);
        place(s, 2, 150, 200, 0);
        // The window is redrawn and its aim shown after the fish are moved by hand, before the
        // keys strike.
        match->UpdateWindow();
        match->ShowTarg();
        MatchKeys::strike(match, -30, 30, 100);
        QVERIFY(MatchKeys::waitForTurn(match));
        QVERIFY(!s.RybaTab(2).Life);
        // Fish 2 perished, so the turn passes from fish 1 straight to fish 3.
        QCOMPARE(s.CurG, qint16(3));
        MatchKeys::strike(match, 0, 60, 100);
        QTRY_VERIFY_WITH_TIMEOUT(game.result()->isVisible(), 20000);

        frmResult *result = game.result();
        QCOMPARE(result->findChild<QLabel *>("lblWiner")->text(), QStringLiteral("Аня"));
        QCOMPARE(result->findChild<QLabel *>("lblRybaMatcha")->text(), QStringLiteral("Аня"));
        QCOMPARE(result->findChild<QLabel *>("lblUron")->text(), QStringLiteral("1"));
        // In this match the results window keeps lblScore1 hidden.
        QVERIFY(!result->findChild<QLabel *>("lblScore1")->isVisible());

        // The rematch: the winner moves first, the first fish lost moves last.
        click(result->findChild<QPushButton *>("cmdGo"));
        // The rematch opens a new match window rather than reusing the old one.
        QVERIFY(game.match() != match);
        QVERIFY(game.match()->isVisible());
        MatchState &again = game.match()->state();
        // KtoHodit gives the turn order: the winner, fish 1, goes first, then fish 3, and fish 2,
        // the first to perish, goes last. Sginul is back to 0 and fish 2 lives again.
        QCOMPARE(again.KtoHodit(1), qint16(1));
        QCOMPARE(again.KtoHodit(2), qint16(3));
        QCOMPARE(again.KtoHodit(3), qint16(2));
        QCOMPARE(again.RybaTab(1).Sginul, qint16(0));
        QVERIFY(again.RybaTab(2).Life);

        // ESC: back to the quick game, then to the main menu.
        MatchKeys::tap(game.match(), Qt::Key_Escape);
        QTRY_VERIFY(start->isVisible());
        click(buttonOf(start, "cmdBack"));
        QVERIFY(menu->isVisible());
        QCOMPARE(quit.count(), 0);

        // Leaving asks first.
        platform.answers.enqueue(UserDialogs::Answer::Cancel);
        click(buttonOf(menu, "cmdExit"));
        QVERIFY(menu->isVisible());
        QCOMPARE(platform.shown.last().text, QStringLiteral("Выйти из игры Plotvex в систему?"));
        click(buttonOf(menu, "cmdExit"));
        QCOMPARE(quit.count(), 1);
    }

    // "Вернуться в главный экран" leads where its question says, from every kind of match.
    void theMenusWayBackLeadsToTheMainMenu_data()
    {
        // saved chooses between opening a saved file and starting a quick game from the start
        // window.
        QTest::addColumn<bool>("saved");
        QTest::newRow("quick game") << false;
        QTest::newRow("loaded game") << true;
    }

    void theMenusWayBackLeadsToTheMainMenu()
    {
        QFETCH(bool, saved);
        TestPlatform platform;
        Game game(platform);
        game.run();
        if (saved) {
            QVERIFY(game.openFile(QStringLiteral(PVX_TEST_DATA "/saved/three-players.pvx")));
        } else {
            click(buttonOf(game.mainMenu(), "cmdFewGamers"));
            click(buttonOf(game.start(), "cmdGo"));
        }
        frmMain *match = game.match();
        QVERIFY(match && match->isVisible());
        // Afterwards only the main menu is visible: the start window, the results and the match
        // are all hidden.
        match->action("mnuItem")->trigger(); // answered Yes
        QTRY_VERIFY(game.mainMenu()->isVisible());
        QVERIFY(!game.start()->isVisible());
        QVERIFY(!game.result()->isVisible());
        QVERIFY(!match->isVisible());
    }

    // A loaded game tells of a perished fish as the player chose, not as its file says
    // (this one says nothing); a new player has the message on.
    void aLoadedGameAnnouncesAsThePlayerChose_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("announced");
        // The settings text is written through TextCodec before the Game is built, so run() reads
        // it. An empty string writes no file, which stands for a new player.
        QTest::newRow("message on") << "[pvxset]\r\nShowSgin=1\r\n" << true;
        QTest::newRow("message off") << "[pvxset]\r\nShowSgin=0\r\n" << false;
        QTest::newRow("new player") << QString() << true;
    }

    void aLoadedGameAnnouncesAsThePlayerChose()
    {
        QFETCH(QString, settings);
        QFETCH(bool, announced);
        if (!settings.isEmpty()) {
            QFile f(QStringLiteral("pvx.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(TextCodec::encode(settings));
        }
        TestPlatform platform;
        Game game(platform);
        game.run();
        QVERIFY(game.openFile(QStringLiteral(PVX_TEST_DATA "/saved/three-players.pvx")));
        frmMain *match = game.match();
        // The saved file says nothing about the message, so the value can only come from the
        // settings file, or from the default of on when there is none.
        QCOMPARE(match->state().ShowSgin, announced);
        QCOMPARE(match->action("mnuItemShowSgin")->isChecked(), announced);
    }

    // The message switched in a quick match's menu is the player's for the team game
    // that follows, and for the next start.
    void theMenusPerishMessageCarriesToTheTeamGame()
    {
        TestPlatform platform;
        Game game(platform);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdFewGamers"));
        click(buttonOf(game.start(), "cmdGo"));
        frmMain *match = game.match();
        QVERIFY(match->state().ShowSgin); // a new player's
        // Triggering the menu item turns the message off and writes ShowSgin=0 to pvx.ini at once.
        match->action("mnuItemShowSgin")->trigger();
        QVERIFY(!match->state().ShowSgin);
        QVERIFY(readSettings().contains(QStringLiteral("\r\nShowSgin=0\r\n")));
        match->action("mnuItem")->trigger();
        QTRY_VERIFY(game.mainMenu()->isVisible());
        // The team game reads the same state, and its options check box follows it.
        click(buttonOf(game.mainMenu(), "cmdCom"));
        QVERIFY(!game.state().ShowSgin);
        QCOMPARE(game.options()->chkShowSgin->isChecked(), false);
    }

    // The language chosen is in the settings file once "Готово" is pressed.
    void theLanguageIsWrittenAtDone()
    {
        TestPlatform platform;
        Game game(platform);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdFewGamers"));
        click(buttonOf(game.start(), "cmdOption"));
        frmOptions *options = game.options();
        QTest::mouseClick(options->lblAdv, Qt::LeftButton);
        // opLang[1] is the choice that writes Lang=en once cmdOK is pressed.
        click(options->opLang[1]);
        click(buttonOf(options, "cmdOK"));
        QVERIFY(game.start()->isVisible());
        QVERIFY(readSettings().contains(QStringLiteral("\r\nLang=en\r\n")));
    }

    void enterPressesTheDefaultButton()
    {
        TestPlatform platform;
        Game game(platform);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdFewGamers"));
        frmStart *start = game.start();
        QVERIFY(QTest::qWaitForWindowExposed(start));

        // In the options, ENTER in a size box is "Готово".
        click(buttonOf(start, "cmdOption"));
        frmOptions *options = game.options();
        QVERIFY(QTest::qWaitForWindowExposed(options));
        options->txtSizeG->setFocus();
        options->txtSizeG->setText("640");
        // Return in the size box presses cmdOK. The options close and the width of 640 is taken.
        QTest::keyClick(options->txtSizeG, Qt::Key_Return);
        QVERIFY(!options->isVisible());
        QCOMPARE(game.state().MaxX, qint16(640));
        QVERIFY(start->isVisible());

        // ENTER on a button that has the focus presses that button.
        QPushButton *help = buttonOf(start, "cmdControl");
        help->setFocus();
        QTest::keyClick(help, Qt::Key_Return);
        // Pressing cmdControl shows the controls help, recorded by its caption.
        QCOMPARE(platform.shown.last().caption, QStringLiteral("Управление игрой"));
        QVERIFY(start->isVisible());

        // A held ENTER in a name box starts one match: "РЫБА НЕ ЖДЕТ!!!".
        start->txtG[0]->setFocus();
        start->txtG[0]->clear();
        type(start->txtG[0], QStringLiteral("Аня"));
        // keyPress without a release starts the match. The auto-repeat event sent next (its last
        // argument true) must not start a second match, so game.match() stays the same window.
        QTest::keyPress(start->txtG[0], Qt::Key_Return);
        frmMain *match = game.match();
        QVERIFY(match && match->isVisible());
        QVERIFY(!start->isVisible());
        QCOMPARE(game.state().RybaTab(1).RName, QStringLiteral("Аня"));
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                         true);
        QApplication::sendEvent(start->txtG[0], &repeat);
        QCOMPARE(game.match(), match);

        // The speed window: ENTER is "ОК".
        match->action("mnuItemOptions")->trigger();
        // The speed window opens as a child of the match window, so findChild finds it there.
        auto *speed = match->findChild<frmParam *>();
        QVERIFY(speed && speed->isVisible());
        speed->txtGk->setText("3");
        QTest::keyClick(speed->txtGk, Qt::Key_Return);
        QVERIFY(!speed->isVisible());
        QCOMPARE(match->state().Gk, qint16(3));
        QVERIFY(match->isVisible());
    }

    void picturesAndPlaces()
    {
        // Copies a real picture, so the speed window's Image1 has a non-null pixmap.
        QVERIFY(QFile::copy(QStringLiteral(PVX_TEST_DATA "/../../assets/img1.gif"), "img1.gif"));
        TestPlatform platform;
        Game game(platform);
        game.run();
        // The emblem invites a click.
        auto *emblem = game.mainMenu()->findChild<QLabel *>(QStringLiteral("Image1"));
        QCOMPARE(emblem->cursor().shape(), Qt::PointingHandCursor);
        // "НАЧАТЬ РЫБУ ОПЯТЬ!" in its place on the results.
        QCOMPARE(game.result()->findChild<QPushButton *>("cmdGo")->pos(), QPoint(304, 408));
        // The speed window's picture at its top left.
        frmParam speed(game.state(), platform);
        speed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&speed));
        auto *picture = speed.findChild<QLabel *>(QStringLiteral("Image1"));
        QVERIFY(picture && picture->isVisible());
        QVERIFY(!picture->pixmap().isNull());
        // mapTo gives the picture's top left in the speed window's coordinates. Both values must
        // be under 20.
        const QPoint at = picture->mapTo(&speed, QPoint());
        QVERIFY(at.x() < 20 && at.y() < 20);
    }

    void seatsPastTheCountTakeNoInput_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("two") << 2;
        QTest::newRow("five") << 5;
        QTest::newRow("eight") << 8;
    }

    void seatsPastTheCountTakeNoInput()
    {
        QFETCH(int, count);
        TestPlatform platform;
        Game game(platform);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdFewGamers"));
        frmStart *start = game.start();
        // op[count - 2] chooses count players: 2 gives op[0], 8 gives op[6].
        click(start->op[count - 2]);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(start->txtG[i]->isEnabled(), i < count);
            QCOMPARE(start->cmbSeat[i]->isEnabled(), i < count);
        }
        // With 8 players there is no free seat to try.
        if (count < 8) {
            // A free seat takes neither the mouse nor the keys.
            QLineEdit *free = start->txtG[count];
            const QString before = free->text();
            QTest::mouseClick(free, Qt::LeftButton);
            QTest::keyClicks(free, QStringLiteral("xyz"));
            // A disabled box neither takes focus nor changes its text, and the disabled combo box
            // ignores Down.
            QVERIFY(!free->hasFocus());
            QCOMPARE(free->text(), before);
            const int seat = start->cmbSeat[count]->currentIndex();
            QTest::keyClick(start->cmbSeat[count], Qt::Key_Down);
            QCOMPARE(start->cmbSeat[count]->currentIndex(), seat);
        }
        // Fewer players again: the seats they leave fall free.
        click(start->op[0]);
        for (int i = 2; i < 8; ++i)
            QVERIFY(!start->txtG[i]->isEnabled());
    }

    void theChosenOptionsTabIsTheOneThatStandsOut()
    {
        TestPlatform platform;
        Game game(platform);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdFewGamers"));
        click(buttonOf(game.start(), "cmdOption"));
        frmOptions *options = game.options();
        QVERIFY(options->isVisible());
        // The pane colour is read once and compared with each tab after it is clicked.
        const QColor pane = WidgetLook::backColor(options);
        // Each tab in turn, by the mouse: the chosen one joins its pane in colour and is
        // bold; the other differs from the pane and is not.
        for (QLabel *chosen : {options->lblAdv, options->lblGen}) {
            QTest::mouseClick(chosen, Qt::LeftButton);
            QLabel *other = chosen == options->lblGen ? options->lblAdv : options->lblGen;
            QCOMPARE(WidgetLook::backColor(chosen), pane);
            QVERIFY(WidgetLook::backColor(other) != pane);
            QVERIFY(chosen->font().bold());
            QVERIFY(!other->font().bold());
            // Mode is 1 with the lblGen tab chosen and 2 with lblAdv.
            QCOMPARE(options->Mode, qint16(chosen == options->lblGen ? 1 : 2));
        }
    }

    void settingsSurviveARestart()
    {
        {
            TestPlatform platform;
            Game game(platform);
            game.run();
            click(buttonOf(game.mainMenu(), "cmdFewGamers"));
            frmStart *start = game.start();
            // op[3] chooses five players, so txtG[4] is a live seat.
            click(start->op[3]);
            start->txtG[4]->setText("Щука");
            click(buttonOf(start, "cmdOption"));
            game.options()->txtGAccel->setText("2");
            click(game.options()->chkSound);
            click(game.options()->opTr[0]);
            click(buttonOf(game.options(), "cmdOK"));
            click(buttonOf(start, "cmdBack"));
        }
        TestPlatform platform;
        Game game(platform);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdFewGamers"));
        frmStart *start = game.start();
        QVERIFY(start->op[3]->isChecked());
        QCOMPARE(start->MaxG, qint16(5));
        QCOMPARE(start->txtG[4]->text(), QStringLiteral("Щука"));
        QCOMPARE(game.options()->txtGAccel->text(), QStringLiteral("2"));
        QVERIFY(!game.options()->chkSound->isChecked());
        QVERIFY(!game.state().SoundOn);
        // Gk 2 comes from the "2" typed into txtGAccel.
        QCOMPARE(game.state().Gk, qint16(2));
        // The friction read with the settings is the one the next match plays with.
        QVERIFY(game.options()->opTr[0]->isChecked());
    }

    void computerSeatsSurviveARestartAndPlay()
    {
        {
            TestPlatform platform;
            Game game(platform);
            game.run();
            click(buttonOf(game.mainMenu(), "cmdFewGamers"));
            frmStart *start = game.start();
            QCOMPARE(start->cmbSeat[1]->currentText(), QStringLiteral("Человек"));
            // Three steps down the list of the second seat.
            for (int k = 0; k < 3; ++k)
                QTest::keyClick(start->cmbSeat[1], Qt::Key_Down);
            QCOMPARE(start->cmbSeat[1]->currentText(), QStringLiteral("Компьютер: сильный"));
            click(buttonOf(start, "cmdBack"));
            // The older keys as they were, the seat after them all.
            QVERIFY(readSettings().endsWith("PipaSimm=1\r\nNum=2\r\nSeat1=3\r\n\r\n"));
        }
        TestPlatform platform;
        Game game(platform);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdFewGamers"));
        frmStart *start = game.start();
        QCOMPARE(start->cmbSeat[1]->currentIndex(), 3);
        QCOMPARE(start->cmbSeat[0]->currentIndex(), 0);
        click(buttonOf(start, "cmdGo"));
        QVERIFY(game.match()->isVisible());
        // Fish 1 is a person's seat. After its strike the turn passes to fish 2, whose seat is
        // index 3, so computerTurn() becomes true.
        QVERIFY(!game.match()->computerTurn()); // fish 1 is a person's
        MatchKeys::strike(game.match(), 0, 0, 0);
        QVERIFY(MatchKeys::waitForTurn(game.match()));
        QCOMPARE(game.match()->state().CurG, qint16(2));
        QVERIFY(game.match()->computerTurn());
    }

    void settingsFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("complaint");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<int>("players");
        QTest::addColumn<bool>("matchStarts"); // else the options open for the desk size
        // No desk size in the file: a desk of 0 x 0 that the start refuses.
        QTest::newRow("partial") << QByteArray("[pvxset]\r\nR0=\xcf\xe5\xf2\xff\r\nNum=4\r\n")
                                 << false << QStringLiteral("Петя") << 4 << false;
        // The values before the damaged one are taken, the desk among them.
        QTest::newRow("damaged sound value")
            << QByteArray("[pvxset]\r\nR0=Kim\r\nMaxX=600\r\nMaxY=400\r\nNum=3\r\nSound=5\r\n")
            << true << QStringLiteral("Kim") << 3 << true;
        // The length 9 is given because of the NUL at the start: a QByteArray built from a plain
        // char pointer stops at the first zero byte. This file gives the defaults, "1" and two
        // players, with no complaint.
        QTest::newRow("not a settings file")
            << QByteArray("\x00\x01garbage", 9) << false << QStringLiteral("1") << 2 << false;
    }

    void settingsFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, complaint);
        QFETCH(QString, firstName);
        QFETCH(int, players);
        QFETCH(bool, matchStarts);
        writeFile("pvx.ini", file);
        TestPlatform platform;
        Game game(platform);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdFewGamers"));
        frmStart *start = game.start();
        QVERIFY(start->isVisible());
        // Joins every message shown with '|', so one contains() checks all of them.
        QCOMPARE(platform.texts().join('|').contains("Ошибка при загрузке параметров."), complaint);
        QCOMPARE(start->txtG[0]->text(), firstName);
        QCOMPARE(int(start->MaxG), players);
        // The window stays usable: the options check the desk before a match starts.
        click(buttonOf(start, "cmdGo"));
        // When the match does not start, the options open and the desk-size message is shown
        // instead.
        QCOMPARE(game.match() && game.match()->isVisible(), matchStarts);
        QCOMPARE(game.options()->isVisible(), !matchStarts);
        QCOMPARE(platform.texts().contains(QStringLiteral("Размеры поля заданы неверно.")),
                 !matchStarts);
    }

    void anUnreadableSettingsFileIsKeptUntilThePlayerSetsTheOptions()
    {
        // Over the readers' cap: sparse, it takes no room on the disk.
        writeFile("pvx.ini", "[pvxset]\r\nR0=Kim\r\nNum=3\r\n");
        // 17 MiB. QFile::resize extends the small file with zeros up to that size.
        const qint64 size = 17 * 1024 * 1024;
        QVERIFY(QFile::resize("pvx.ini", size));
        TestPlatform platform;
        Game game(platform);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdFewGamers"));
        frmStart *start = game.start();
        QVERIFY(start->isVisible());
        QVERIFY(platform.shown.last().text.startsWith("Ошибка при загрузке параметров."));
        QVERIFY(platform.shown.last().text.contains("pvx.ini"));
        // Played with the defaults.
        QCOMPARE(start->txtG[0]->text(), QStringLiteral("1"));
        QCOMPARE(int(start->MaxG), 2);

        // Leaving the window, or the options with "< Назад", does not touch the file.
        click(buttonOf(start, "cmdOption"));
        click(buttonOf(game.options(), "cmdCancel"));
        QVERIFY(start->isVisible());
        click(buttonOf(start, "cmdBack"));
        // Cancel and Back leave the file at its full size and create no .bak.
        QCOMPARE(QFileInfo("pvx.ini").size(), size);
        QVERIFY(!QFile::exists("pvx.ini.bak"));

        // Options set on purpose are saved; the old file is kept beside them.
        click(buttonOf(game.mainMenu(), "cmdFewGamers"));
        click(buttonOf(game.start(), "cmdOption"));
        click(buttonOf(game.options(), "cmdOK"));
        // Clears the recorded messages, so only the one shown by saving is counted: exactly one,
        // naming the .bak.
        platform.shown.clear();
        click(buttonOf(game.start(), "cmdBack"));
        QCOMPARE(QFileInfo("pvx.ini.bak").size(), size);
        // The saved file holds the defaults that were in play, starting with R0=1.
        QVERIFY(readSettings().startsWith("[pvxset]\r\nR0=1\r\n"));
        QCOMPARE(platform.shown.size(), 1);
        QVERIFY(platform.shown.last().text.contains("pvx.ini.bak"));
    }

    // Names the Windows-1251 files cannot hold: the player is told before the match and
    // sees what is kept; the next press starts the match with those names.
    void namesTheFilesCannotHoldAreToldBeforeTheMatch()
    {
        TestPlatform platform;
        Game game(platform);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdFewGamers"));
        frmStart *start = game.start();
        // U+1F600 is one code point but two UTF-16 units, so it goes through typeCodePoints.
        const QString smile = QString::fromUcs4(U"\U0001F600");
        const QString names[] = {QStringLiteral("Аня") + smile, QStringLiteral("Боря♥"),
                                 smile.repeated(10)};
        click(start->op[1]);
        for (int i = 0; i < 3; ++i) {
            start->txtG[i]->clear();
            typeCodePoints(start->txtG[i], names[i]);
            QCOMPARE(start->txtG[i]->text(), names[i]);
        }
        platform.shown.clear();

        // The first press starts no match. It shows one message listing each changed name with
        // what is kept, and rewrites the boxes. The name made only of emoji becomes empty.
        click(buttonOf(start, "cmdGo"));
        QVERIFY(!game.match());
        QVERIFY(start->isVisible());
        QCOMPARE(platform.shown.size(), 1);
        const QString text = platform.shown[0].text;
        QVERIFY2(text.contains("«Аня" + smile + "» → «Аня»"), qPrintable(text));
        QVERIFY(text.contains("«Боря♥» → «Боря»"));
        QVERIFY(text.contains("» → «»"));
        QVERIFY(!text.contains("«1»")); // names that keep are not listed
        QCOMPARE(start->txtG[0]->text(), QStringLiteral("Аня"));
        QCOMPARE(start->txtG[2]->text(), QString());

        // The second press shows no new message and starts the match. The empty third name is
        // played as "3".
        click(buttonOf(start, "cmdGo"));
        QCOMPARE(platform.shown.size(), 1);
        QVERIFY(game.match() && game.match()->isVisible());
        QCOMPARE(game.state().RybaTab(1).RName, QStringLiteral("Аня"));
        QCOMPARE(game.state().RybaTab(3).RName, QStringLiteral("3"));
        // The settings were saved as the boxes read when the button was pressed.
        QVERIFY(readSettings().contains("\r\nR0=Аня\r\nR1=Боря\r\nR2=\r\n"));
    }

    void badDeskSizeOpensTheOptions()
    {
        TestPlatform platform;
        Game game(platform);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdFewGamers"));
        game.state().MaxX = 1271; // wider than the 1280-pixel screen less 10
        click(buttonOf(game.start(), "cmdGo"));
        QCOMPARE(platform.shown.last().text, QStringLiteral("Размеры поля заданы неверно."));
        QVERIFY(game.options()->isVisible());
        QVERIFY(!game.start()->isVisible());

        // MaxX is set back to 600 so the size check passes and the check of Gk 4 is reached.
        // Cancel leads back to the start window.
        game.state().MaxX = 600;
        game.state().Gk = 4;
        click(buttonOf(game.options(), "cmdCancel"));
        click(buttonOf(game.start(), "cmdGo"));
        QCOMPARE(platform.shown.last().text,
                 QStringLiteral("Неверное значение параметра торможения вывода графики: 4"));
        QVERIFY(game.options()->isVisible());
    }

    void speedWindow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("gk"); // -1: refused
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("empty counts as 0") << "" << 0;
        QTest::newRow("-1 refused") << "-1" << -1;
        QTest::newRow("4 refused") << "4" << -1;
    }

    void speedWindow()
    {
        QFETCH(QString, typed);
        QFETCH(int, gk);
        TestPlatform platform;
        MatchState s;
        // Gk starts at 2, so a refused entry is seen to leave it at 2.
        s.Gk = 2;
        frmParam speed(s, platform);
        QCOMPARE(speed.txtGk->text(), QStringLiteral("2"));
        speed.show();
        speed.txtGk->setText(typed);
        click(speed.findChild<QPushButton *>("cmdOK"));
        // A negative gk marks a refused entry: a message is shown and the window stays open.
        if (gk < 0) {
            QCOMPARE(platform.shown.last().text, QStringLiteral("Вы ввели некорректные данные."));
            QVERIFY(speed.isVisible());
            QCOMPARE(s.Gk, qint16(2));
        } else {
            QVERIFY(platform.shown.isEmpty());
            QVERIFY(!speed.isVisible());
            QCOMPARE(s.Gk, qint16(gk));
        }
    }

    void optionsRules()
    {
        TestPlatform platform;
        Game game(platform);
        frmOptions *o = game.options();
        MatchState &s = game.state();
        // The options are filled from the state directly, without game.run() or the start window.
        o->LoadFromState();

        // Moscow: screen-sized desk, no wall, no posts; unchecking restores nothing.
        o->chkBorder->setChecked(true);
        o->chkPipa->setChecked(true);
        o->show();
        // Checking chkMosRyba sets MosRyba, checks chkMaxSize, clears the wall and the posts, and
        // disables the width box. Unchecking it clears MosRyba only.
        click(o->chkMosRyba);
        QVERIFY(s.MosRyba);
        QVERIFY(o->chkMaxSize->isChecked());
        QVERIFY(!o->chkBorder->isChecked() && !o->chkPipa->isChecked());
        QVERIFY(!o->txtSizeG->isEnabled());
        click(o->chkMosRyba);
        QVERIFY(!s.MosRyba);
        QVERIFY(o->chkMaxSize->isChecked());

        // A delay of 4 is refused after the rest has been applied.
        o->txtGAccel->setText("4");
        // The sound is toggled in the same press, to show it is applied even though the delay is
        // then refused.
        click(o->chkSound);
        const bool sound = o->chkSound->isChecked();
        click(buttonOf(o, "cmdOK"));
        // Reads pvx.sav and decodes it with TextCodec, giving an empty string when the file cannot
        // be opened. The strike-again test compares this text before and after the replay to show
        // the record was not touched.
        QCOMPARE(platform.shown.last().caption, QStringLiteral("Настройка графики"));
        QVERIFY(platform.shown.last().text.startsWith(
            "Вы указали недопустимый интервал времени графического таймера: 4"));
        QCOMPARE(s.SoundOn, sound);
        // MaxX stays 1270, the screen-sized desk that chkMaxSize set, and the options stay open.
        QCOMPARE(s.MaxX, qint16(1270));
        QVERIFY(o->isVisible());
    }
};

QTEST_MAIN(TestFrontDoor)
#include "tst_frontdoor.moc"
