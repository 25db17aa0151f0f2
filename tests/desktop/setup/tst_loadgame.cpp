/*
 * Drives the saved-game and replay features through the program's own windows, the way a player
 * reaches them. It covers the load window in both of its modes, saving from a match, loading from
 * the menus, from the command line or from a handed-over file, and replay playback up to its end.
 * Each test builds a MatchFixture and reads the outcome from its platform member. That member
 * records each message box in shown and its picture in boxPictures, and hands out the answers and
 * file paths the test queues in answers and paths. Files are written into the current folder,
 * which the load window lists. The helpers in the anonymous namespace press widgets, pick list
 * rows by their text, date files so the newest-first order is known, and capture fish positions so
 * two runs can be compared.
 */
#include "core/files/ReplayRecord.h"
#include "core/files/SavedGame.h"
#include "core/files/SettingsForm.h"
#include "core/files/TextCodec.h"
#include "core/match/ReplaySimulator.h"
#include "core/model/NumberText.h"
#include "desktop/desk/InfoBoard.h"
#include "desktop/play/frmResult.h"
#include "desktop/setup/frmLoadGame.h"
#include "desktop/setup/frmMainMenu.h"
#include "desktop/setup/frmStart.h"
#include "MatchFixture.h"
#include "PlayerHands.h"
#include "SmallDisk.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// Thirty presses of 3 degrees make 90 degrees. The first row of Aims uses two of these, 60
// presses.
constexpr int QuarterTurn = 30; // arrow presses, 3 degrees each

// Presses a widget only after checking that it exists, is shown and is enabled, so a hidden or
// greyed button fails the test instead of taking a click that does nothing.
void click(QWidget *w)
{
    // A failed check here returns from this helper only. The test records the failure, and the
    // caller goes on to its next line.
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton);
}

// A click on a file of the list, as the mouse gives it.
void clickFile(frmLoadGame *load, const QString &name)
{
    // Searches the top-level rows of the "File" list for one whose first column equals name. The
    // loop does not stop early, so if two rows had the same text, the last one would be taken.
    QTreeWidgetItem *item = nullptr;
    for (int i = 0; i < load->findChild<QTreeWidget *>("File")->topLevelItemCount(); ++i)
        if (load->findChild<QTreeWidget *>("File")->topLevelItem(i)->text(0) == name)
            item = load->findChild<QTreeWidget *>("File")->topLevelItem(i);
    // The file name is the failure message, so a missing row is reported by the name that was
    // looked for.
    QVERIFY2(item, qPrintable(name));
    // Scrolls the row into view first, because visualItemRect gives a rectangle outside the
    // viewport for a row that is scrolled off, and a click there would land on nothing.
    load->findChild<QTreeWidget *>("File")->scrollToItem(item);
    // Clicks the centre of the row in viewport coordinates, so the selection goes through the tree
    // widget's own mouse handling, as a player's click would.
    QTest::mouseClick(load->findChild<QTreeWidget *>("File")->viewport(), Qt::LeftButton, {},
                      load->findChild<QTreeWidget *>("File")->visualItemRect(item).center());
    // Checks the window's own idea of the chosen file, so a click that landed on a neighbouring
    // row fails here.
    QCOMPARE(load->selectedFile(), name);
}

// Gives an empty array when the file cannot be opened. A missing file therefore compares equal to
// empty content.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes bytes to path and then sets the file's modification time minutesAgo minutes back, for
// example 60 gives 3600 seconds before now. The load window orders its list by this time.
void writeDated(const QString &path, const QByteArray &bytes, int minutesAgo = 0)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // The file is closed and opened again for ReadWrite because setFileTime works only on an open
    // file. The write must be finished first, or flushing it later could move the time forward
    // again.
    f.close();
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo),
                          QFileDevice::FileModificationTime));
}

// The parts of a fish and of the turn book a saved game keeps.
struct Position
{
    // X and Y of each fish in turn, so three fish give six entries: x1, y1, x2, y2, x3, y3.
    QList<int> places;
    QList<double> phis;
    QList<bool> lives;
    // One WhoSgin value per fish, taken as the state gives it.
    QList<int> whoSgin;

    // Walks the fish from 1 to Num, because RybaTab and WhoSgin are indexed from one. Fish past
    // Num are left out, so only the fish in play are compared.
    static Position of(const MatchState &s)
    {
        Position p;
        for (int i = 1; i <= s.Num; ++i) {
            p.places << s.RybaTab(i).Xpos << s.RybaTab(i).Ypos;
            p.phis << s.RybaTab(i).Phi;
            p.lives << s.RybaTab(i).Life;
            p.whoSgin << s.WhoSgin(i);
        }
        return p;
    }
    // Two positions are equal only when all four lists have the same length and the same values in
    // the same order. The headings are compared as exact doubles.
    bool operator==(const Position &o) const
    {
        return places == o.places && phis == o.phis && lives == o.lives && whoSgin == o.whoSgin;
    }
};

// Eight aims, each a row of three values that play hands in order to MatchFixture::strike. A whole
// match therefore plays rows 0 to 7, and std::size(Aims) gives 8.
const int Aims[][3] = {{0, 2 * QuarterTurn, 100},
                       {7, -20, 64},
                       {-50, 11, 83},
                       {20, 45, 90},
                       {-3, -70, 100},
                       {12, 33, 77},
                       {-8, 14, 95},
                       {30, -5, 88}};

// Plays the aims from..to-1 with keys while the match lasts.
void play(MatchFixture &f, int from, int to)
{
    // Stops before `to` as soon as the match window hides, because a match can end with a fish
    // left alone before all the aims are used.
    for (int a = from; a < to && f.window()->isVisible(); ++a) {
        f.strike(Aims[a][0], Aims[a][1], Aims[a][2]);
        // Each strike must come to rest and hand the turn on before the next aim is pressed.
        QVERIFY(f.waitForTurn());
    }
}

} // namespace

// Saved games, the load window and replay playback, as the players reach them: the
// menus, the keys, the mouse on the lists and buttons, the scripted dialogs.
class TestLoadGame : public QObject
{
    Q_OBJECT

    // The main menu of a program started in the fixture's folder.
    static frmMainMenu *menu(MatchFixture &f)
    {
        // Runs the program as it starts up, which opens the main menu.
        f.game.run();
        return f.game.mainMenu();
    }

    static frmLoadGame *openLoad(MatchFixture &f, const char *button)
    {
        // Uses the main menu that is already open, or starts the program when there is none yet. A
        // test can then open the load window again after going back to the menu.
        frmMainMenu *m = f.game.mainMenu() ? f.game.mainMenu() : menu(f);
        click(buttonOf(m, button));
        frmLoadGame *load = f.game.loadWindow();
        // The window is returned even when it failed to show. Only a warning is logged, and
        // callers check the pointer themselves.
        if (!load || !load->isVisible())
            qWarning("the load window did not open");
        return load;
    }

private slots:
    // "Инфо" tells more than the date: who plays, whose turn it is or how many moves the
    // record holds, the desk's size, and shows the desk in small.
    void infoTellsTheGameAndShowsItsDesk_data()
    {
        // Each row names a file from the test data, the main-menu button that opens the load
        // window in the matching mode, and pieces of text the info box must contain.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("saved game")
            << QStringLiteral(PVX_TEST_DATA "/saved/three-players.pvx") << "cmdLoadGame"
            << QStringList{"дата и время записи: 13.12.2026 04:30:00", "На столе: Вася, ",
                           "Ходит: ", "Стол: 600×400"};
        QTest::newRow("replay") << QStringLiteral(PVX_TEST_DATA "/sim/two-players-top-walls.sav")
                                << "cmdLoadPovtor"
                                << QStringList{"дата и время записи: 13.12.2026 00:49:24",
                                               "Игроки: 1, 2", "Ходов в записи: 5",
                                               "Стол: 600×400"};
    }

    void infoTellsTheGameAndShowsItsDesk()
    {
        QFETCH(QString, source);
        QFETCH(QString, button);
        QFETCH(QStringList, told);
        MatchFixture f;
        // The copy goes into the current folder under its own file name, so the load window lists
        // it.
        const QString name = QFileInfo(source).fileName();
        QVERIFY(QFile::copy(source, name));
        frmLoadGame *load = openLoad(f, qPrintable(button));
        QVERIFY(load);
        clickFile(load, name);
        click(load->findChild<QPushButton *>("cmdInfo"));
        // The last box shown is the info box that cmdInfo has just opened. Its text is searched
        // for each expected piece in turn.
        const QString text = f.platform.shown.last().text;
        for (const QString &words : told)
            QVERIFY2(text.contains(words), qPrintable(text));
        QCOMPARE(f.platform.shown.last().icon, UserDialogs::Icon::Information);
        // The small picture of the desk is the last picture attached to a box.
        const QImage desk = f.platform.boxPictures.last();
        QVERIFY(!desk.isNull());
        // The desk's proportions, 600 x 400 with its margin, brought down to fit a box.
        QVERIFY(desk.width() <= 240 && desk.height() <= 240);
        // The proportions are checked with integer arithmetic on the 610 by 410 size. For a
        // picture 240 wide: 240 × 410 / 610 = 98400 / 610, which is 161 after truncation, so the
        // height must be exactly 161.
        QCOMPARE(desk.width() * 410 / 610, desk.height());
    }

    void walkThroughTheLoadWindowInBothModes()
    {
        MatchFixture f;
        f.setUp(3);
        // The name is too long for its column, so it is read in the tool tip and in lblDir
        // instead.
        const QString longName =
            QStringLiteral("очень длинное имя сохраненной игры после ужина у Васи.pvx");
        const QByteArray first = ";PVX Saved game. Start in:13.12.2026 04:30:00\r\nVer=x\r\n";
        // The ages of 1, 30, 60 and 90 minutes fix the newest-first order checked below. The two
        // .sav files are dated too, but they belong only to the replay list.
        writeDated("old.pvx", first, 60);
        writeDated("newest.pvx", first, 1);
        writeDated(longName, first, 30);
        // The first line is too short for a date, which makes Info report a read error for this
        // file.
        writeDated("short.pvx", ";PVX\r\n", 90);
        writeDated("a.sav", first, 5);
        writeDated("b.sav", first, 2);

        frmLoadGame *load = openLoad(f, "cmdLoadGame");
        QVERIFY(load);
        // Opening the load window hides the main menu. The two windows are never shown together.
        QVERIFY(!f.game.mainMenu()->isVisible());
        QCOMPARE(load->findChild<QLabel *>("lbl")->text(),
                 QStringLiteral("Загрузка сохраненной игры"));
        QCOMPARE(load->windowTitle(), QStringLiteral("Plotvex: Загрузка игры"));
        QCOMPARE(load->size(), QSize(627, 435));
        // Newest first; the long name whole in its tool tip.
        QCOMPARE(load->listedFiles(),
                 QStringList({"newest.pvx", longName, "old.pvx", "short.pvx"}));
        QCOMPARE(load->findChild<QTreeWidget *>("File")->topLevelItem(1)->toolTip(0), longName);
        QCOMPARE(load->findChild<QLabel *>("lblDir")->text(),
                 QDir::toNativeSeparators(QDir::currentPath()));
        // Load and Delete stay disabled until a file is selected.
        QVERIFY(!load->findChild<QPushButton *>("cmdLoad")->isEnabled());
        QVERIFY(!load->findChild<QPushButton *>("cmdDel")->isEnabled());

        // "Инфо" without a file, with one, and with a first line too short.
        click(load->findChild<QPushButton *>("cmdInfo"));
        QVERIFY(f.platform.shown.last().text.startsWith("Эта команда используется"));
        // A long name is read whole below the lists.
        clickFile(load, longName);
        QVERIFY(load->findChild<QLabel *>("lblDir")->text().endsWith(longName));
        clickFile(load, "newest.pvx");
        QVERIFY(load->findChild<QPushButton *>("cmdLoad")->isEnabled() &&
                load->findChild<QPushButton *>("cmdDel")->isEnabled());
        click(load->findChild<QPushButton *>("cmdInfo"));
        // For a well-formed first line, Info shows a header, a blank line and the recording time,
        // joined with CRLF pairs.
        QCOMPARE(f.platform.shown.last().text,
                 QStringLiteral("Информация о сохраненной игре:\r\n\r\nдата и время записи: "
                                "13.12.2026 04:30:00"));
        clickFile(load, "short.pvx");
        click(load->findChild<QPushButton *>("cmdInfo"));
        QVERIFY(f.platform.shown.last().text.startsWith("Ошибка при чтении файла!\r\n\r\n"));
        QCOMPARE(f.platform.shown.last().icon, UserDialogs::Icon::Error);

        // "Удалить": No keeps the file, Yes removes it from the disk and the list.
        clickFile(load, "old.pvx");
        // The queued No is used up by the first Delete. The second Delete finds no answer queued,
        // and the test expects the file to be removed then.
        f.platform.answers << UserDialogs::Answer::No;
        click(load->findChild<QPushButton *>("cmdDel"));
        QCOMPARE(f.platform.shown.last().text,
                 QStringLiteral("Вы уверены, что хотите удалить файл\r\n\r\nold.pvx?"));
        QCOMPARE(f.platform.shown.last().caption, QStringLiteral("Удаление сохраненной игры"));
        QVERIFY(QFile::exists("old.pvx"));
        click(load->findChild<QPushButton *>("cmdDel"));
        QVERIFY(!QFile::exists("old.pvx"));
        QVERIFY(!load->listedFiles().contains("old.pvx"));

        // A file removed behind the window's back.
        clickFile(load, "short.pvx");
        QVERIFY(QFile::remove("short.pvx"));
        // Counts the boxes shown so far, so the test can prove that loading a vanished file shows
        // exactly one box.
        const qsizetype before = f.platform.shown.size();
        click(load->findChild<QPushButton *>("cmdLoad"));
        QCOMPARE(f.platform.shown.size(), before + 1);
        QCOMPARE(f.platform.shown.last().text, QStringLiteral("Указанный файл не существует!"));
        // After the failed load, the list is read again from disk: old.pvx was deleted and
        // short.pvx removed, which leaves two entries.
        QCOMPARE(load->listedFiles(), QStringList({"newest.pvx", longName}));
        QVERIFY(load->isVisible() && load->isEnabled());

        // "Обновить" sees a file that came meanwhile.
        writeDated("later.pvx", first);
        click(load->findChild<QPushButton *>("cmdUpdateWindow"));
        QCOMPARE(load->listedFiles().first(), QStringLiteral("later.pvx"));

        // "Обзор..." cancelled does nothing.
        click(load->findChild<QPushButton *>("cmdBrowse"));
        QCOMPARE(f.platform.shown.size(), before + 1);
        QVERIFY(load->isVisible());

        // A drive that cannot be read says so and leaves the window as it was.
        load->chooseDrive("/no/such/drive");
        QVERIFY(f.platform.shown.last().text.startsWith("Ошибка при чтении диска!\r\n\r\n"));
        QCOMPARE(load->folder(), QDir::currentPath());
        QCOMPARE(load->listedFiles().size(), 3);

        // "< Назад" to the main menu; "Загрузить повтор" lists the replays.
        click(load->findChild<QPushButton *>("cmdBack"));
        QVERIFY(!load->isVisible());
        QVERIFY(f.game.mainMenu()->isVisible());
        // Going back and choosing the replay button shows the same window object again, now
        // listing only .sav files.
        QCOMPARE(openLoad(f, "cmdLoadPovtor"), load);
        QCOMPARE(load->findChild<QLabel *>("lbl")->text(), QStringLiteral("Загрузка повтора"));
        // The replay list is newest first as well: b.sav is 2 minutes old and a.sav is 5.
        QCOMPARE(load->listedFiles(), QStringList({"b.sav", "a.sav"}));
        clickFile(load, "a.sav");
        click(load->findChild<QPushButton *>("cmdInfo"));
        QVERIFY(f.platform.shown.last().text.startsWith("Информация о записанном повторе:"));

        // The folder is kept while the program runs.
        QDir().mkdir("keep");
        writeDated("keep/c.sav", first);
        // Switching to the subfolder must survive going back to the menu and reopening the window.
        // lblDir still ends with the folder name afterwards.
        load->chooseFolder(QDir::current().filePath("keep"));
        QCOMPARE(load->listedFiles(), QStringList({"c.sav"}));
        click(load->findChild<QPushButton *>("cmdBack"));
        openLoad(f, "cmdLoadPovtor");
        QCOMPARE(load->listedFiles(), QStringList({"c.sav"}));
        QVERIFY(load->findChild<QLabel *>("lblDir")->text().endsWith("keep"));

        // Closing the window ends the program.
        QSignalSpy quit(&f.game, &Game::quitRequested);
        load->close();
        QCOMPARE(quit.size(), 1);
    }

    // The folder tree reads its folders in the background: it opens the way to the
    // player's folder and marks it once they are in, and again as the folder above it
    // changes and is read anew, until the player scrolls it.
    void theFolderTreeOpensAtThePlayersFolder()
    {
        MatchFixture f;
        f.setUp(2);
        // The temporary folder is made beside the current folder, in its parent. Creating
        // subfolders in it changes the folder above the player's folder, which makes the
        // file-system model read that level again.
        QTemporaryDir around(QDir::current().filePath(QStringLiteral("../pvx-tree-XXXXXX")));
        frmLoadGame *load = openLoad(f, "cmdLoadGame");
        QVERIFY(load);
        // Dir1 is the folder tree. Its QFileSystemModel loads folders asynchronously, so the
        // current folder's index can be invalid at first.
        auto *tree = load->findChild<QTreeView *>(QStringLiteral("Dir1"));
        auto *model = qobject_cast<QFileSystemModel *>(tree->model());
        // The folder counts as shown when its index exists, is the tree's current index, and its
        // row rectangle overlaps the visible viewport.
        const auto shown = [&] {
            const QModelIndex here = model->index(QDir::currentPath());
            return here.isValid() && tree->currentIndex() == here &&
                   tree->viewport()->rect().intersects(tree->visualRect(here));
        };
        // QTRY_VERIFY polls until the background reading has reached the folder, or the wait runs
        // out.
        QTRY_VERIFY(shown());
        // Five new folders, 50 ms apart, each make the model read the parent folder again. The 500
        // ms wait afterwards lets those reads finish before the mark is checked once more.
        for (int i = 0; i < 5; ++i) {
            QVERIFY(QDir(around.path()).mkdir(QString::number(i)));
            QTest::qWait(50);
        }
        QTest::qWait(500);
        QTRY_VERIFY(shown());
    }

    void getPathPutsOneSeparator()
    {
        // A separator is added only when the folder does not already end with one. "/" gives
        // "/a.pvx", not "//a.pvx", and a Windows drive root keeps its single backslash.
        QCOMPARE(frmLoadGame::GetPath("/", "a.pvx"), QStringLiteral("/a.pvx"));
        QCOMPARE(frmLoadGame::GetPath("/tmp/x", "a.pvx"), QStringLiteral("/tmp/x/a.pvx"));
        QCOMPARE(frmLoadGame::GetPath("C:\\", "a.pvx"), QStringLiteral("C:\\a.pvx"));
    }

    void aGameSavedAndLoadedPlaysOnAsIfNeverBroken()
    {
        // Rows 0 and 1 of Aims are played before the save, and rows 2 to 7 after it, both in the
        // unbroken match and in the loaded one.
        const int saveAt = 2;
        const int end = int(std::size(Aims));
        QTemporaryDir shared;
        // The save dialog is handed this path without a suffix. The saving code appends ".pvx",
        // which the box text and the copy below both rely on.
        const QString savePath = shared.filePath("round");

        // The match played with keys, saved after two turns, and played on.
        Position unbroken;
        {
            MatchFixture f;
            f.setUp(3, true, false);
            frmMain *w = f.start();
            play(f, 0, saveAt);
            QVERIFY(w->isVisible());
            QVERIFY(w->action("mnuItemSave")->isEnabled());
            f.platform.paths << savePath;
            w->action("mnuItemSave")->trigger();
            QCOMPARE(f.platform.shown.last().text,
                     "Игра была успешно сохранена в файл \r\n\r\n" + savePath + ".pvx");
            QVERIFY(w->isEnabled());

            // What the file keeps of the match: the headings to 15 digits, the rest
            // exactly; the contact tables start afresh.
            for (int i = 1; i <= f.state().Num; ++i) {
                Ryba &r = f.state().RybaTab(i);
                r.Phi = TextToNum(NumToText(r.Phi));
            }
            f.state().RybaTouch.fill(false);
            f.state().WallTouch.fill(false);
            f.state().PipaTouch.fill(false);
            play(f, saveAt, end);
            // The final positions of the match that was never broken, used below as the reference.
            unbroken = Position::of(f.state());
        }

        // A fresh program loads the file from the load window and the same keys follow.
        MatchFixture g;
        // The saved file is copied from the shared temporary folder into the new fixture's current
        // folder, where the load window lists it.
        QVERIFY(QFile::copy(savePath + ".pvx", "round.pvx"));
        frmLoadGame *load = openLoad(g, "cmdLoadGame");
        clickFile(load, "round.pvx");
        click(load->findChild<QPushButton *>("cmdLoad"));
        frmMain *w = g.window();
        QVERIFY(w && w->isVisible());
        QVERIFY(!load->isVisible());
        QCOMPARE(w->session().kind(), MatchKind::Loaded);
        QVERIFY(!g.state().PipaOn);
        // The loaded match must reach a waiting turn before keys are pressed, just as the unbroken
        // match was waiting after its second turn.
        QVERIFY(g.waitForTurn());
        play(g, saveAt, end);
        // Places and headings are compared on their own first, so that a difference is reported
        // list by list before the whole comparison.
        QCOMPARE(Position::of(g.state()).places, unbroken.places);
        QCOMPARE(Position::of(g.state()).phis, unbroken.phis);
        QVERIFY(Position::of(g.state()) == unbroken);
        // A loaded game keeps no record.
        QVERIFY(!QFile::exists("pvx.sav"));
    }

    void aLoadedGameKeepsItsPostsAndTheMatchesAfterItHaveThem()
    {
        MatchFixture f;
        menu(f);
        f.setUp(3, true, true);
        frmMain *w = f.start();
        QList<int> posts;
        // Stores X, Y and Act of each post, three values per post, for all MaxPipas posts.
        for (int k = 1; k <= MatchState::MaxPipas; ++k)
            posts << f.state().PipaTab(k).Xpos << f.state().PipaTab(k).Ypos
                  << f.state().PipaTab(k).Act;
        play(f, 0, 1);
        f.platform.paths << "posts";
        w->action("mnuItemSave")->trigger();
        // Only the exact sequence of these three lines, joined by CRLF, counts as posts being
        // saved.
        QVERIFY(bytesOf("posts.pvx").contains("\r\nPipa=1\r\nPipaMode=0\r\nPipaSimm=1\r\n"));

        // Loaded from the match menu: the posts come from the file alone.
        w->action("mnuItemLoad")->trigger();
        QTRY_VERIFY(f.game.loadWindow() && f.game.loadWindow()->isVisible());
        frmLoadGame *load = f.game.loadWindow();
        // Posts are switched off in the live state before loading, so any posts found afterwards
        // can only have come from the file.
        f.state().PipaOn = false;
        f.state().PipaCount = 0;
        clickFile(load, "posts.pvx");
        click(load->findChild<QPushButton *>("cmdLoad"));
        frmMain *loaded = f.window();
        // Loading from the match menu opens a new match window and does not reuse the old one.
        QVERIFY(loaded && loaded != w);
        QCOMPARE(loaded->session().kind(), MatchKind::Loaded);
        QVERIFY(f.state().PipaOn);
        QCOMPARE(f.state().PipaCount, qint16(MatchState::MaxPipas));
        QList<int> loadedPosts;
        for (int k = 1; k <= MatchState::MaxPipas; ++k)
            loadedPosts << f.state().PipaTab(k).Xpos << f.state().PipaTab(k).Ypos
                        << f.state().PipaTab(k).Act;
        QCOMPARE(loadedPosts, posts);

        // Saved again, it still has them.
        QVERIFY(f.waitForTurn());
        f.platform.paths << "again";
        loaded->action("mnuItemSave")->trigger();
        QVERIFY(bytesOf("again.pvx").contains("\r\nPipa=1\r\nPipaMode=0\r\nPipaSimm=1\r\n"));

        // And so does the next quick game.
        f.tap(Qt::Key_Escape);
        QTRY_VERIFY(f.game.start()->isVisible());
        click(buttonOf(f.game.start(), "cmdGo"));
        QVERIFY(f.window() && f.window() != loaded);
        QCOMPARE(f.window()->session().kind(), MatchKind::Quick);
        QVERIFY(f.state().PipaOn);
        QCOMPARE(f.state().PipaCount, qint16(MatchState::MaxPipas));
    }

    void aReplayIsSavedWhileItRestsBetweenStrikes()
    {
        MatchFixture f;
        f.setUp(4, true, true);
        frmMain *live = f.start();
        play(f, 0, 3);
        f.tap(Qt::Key_Escape);
        QTRY_VERIFY(!live->isVisible());
        ReplayRecord::Loaded record;
        // The record of the three turns just played, read back from pvx.sav. An empty description
        // means it loaded without problems.
        QCOMPARE(ReplayRecord::Load("pvx.sav", f.state(), f.game.form(), record).description,
                 QString());

        // The rest between strikes lasts its second.
        f.platform.timerDivisor = 1;
        // Starts a replay window that plays the moves of the loaded record.
        frmMain *w = f.start(true, record.moves);
        QAction *save = w->action("mnuItemSave");
        int savableWhileMoving = 0;
        // After each motion step, the test notes whether Save is enabled while the fish are still
        // moving. It must never be.
        connect(w, &frmMain::motionStepped, this, [&] {
            if (save->isEnabled() && w->session().phase() == TurnPhase::Moving)
                ++savableWhileMoving;
        });
        // Save starts disabled, and becomes enabled only once the replay comes to rest between
        // strikes. The test allows 10 seconds for that.
        QVERIFY(!save->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), 10000);
        QCOMPARE(w->session().phase(), TurnPhase::Idle);
        // These values are captured before saving, so the saved file can be compared with the
        // position at rest and with the fish that made the last strike.
        const int turns = w->session().turns();
        const Position resting = Position::of(f.state());
        const qint16 striker = f.state().CurG;
        f.platform.paths << "from-replay";
        save->trigger();
        QCOMPARE(f.platform.shown.last().text,
                 QStringLiteral("Игра была успешно сохранена в файл \r\n\r\nfrom-replay.pvx"));

        // The file holds the position as the next player's turn begins.
        MatchState kept;
        SettingsForm form;
        QCOMPARE(SavedGame::Load("from-replay.pvx", kept, form).problem, SavedGame::Problem::None);
        QCOMPARE(Position::of(kept).places, resting.places);
        QCOMPARE(Position::of(kept).lives, resting.lives);
        // The file already holds the next turn: its current fish is not the fish that struck, and
        // that fish is alive.
        QVERIFY(kept.CurG != striker);
        QVERIFY(kept.RybaTab(kept.CurG).Life);

        // The replay goes on, with no saving while its fish move.
        QTRY_VERIFY_WITH_TIMEOUT(w->session().turns() > turns, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible() || w->session().turns() == 3, 20000);
        QCOMPARE(savableWhileMoving, 0);
        // Escape is pressed only when the replay is still open, so the window is always closed
        // before the fixture goes away.
        if (w->isVisible())
            f.tap(Qt::Key_Escape);
        QTRY_VERIFY(!w->isVisible());
    }

    void filesNamedOnTheCommandLineOpenAsFromTheLoadWindow_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        // Rows whose kind is -1 expect openFile to refuse the file and show the row's message.
        QTest::addColumn<int>("kind"); // -1: no match begins
        QTest::addColumn<QString>("message");
        QTest::newRow("saved game") << "saved/three-players.pvx"
                                    << "g.pvx" << int(MatchKind::Loaded) << QString();
        QTest::newRow("capital suffix") << "saved/three-players-capitals.PVX"
                                        << "G.PVX" << int(MatchKind::Loaded) << QString();
        QTest::newRow("replay") << "sim/two-players-top-walls.sav"
                                << "r.sav" << int(MatchKind::Replay) << QString();
        QTest::newRow("damaged saved game")
            << "saved/bad/nine-players.pvx"
            << "bad.pvx" << -1
            << "Файл сохраненной игры поврежден. Продолжение невозможно.\r\n\r\n"
               "Описание ошибки: число игроков вне 2..8";
        QTest::newRow("older saved game")
            << "saved/bad/wrong-version.pvx"
            << "old.pvx" << -1
            << "Игра записана более ранней версией Plotvex. Продолжение невозможно.";
        // No source is given, so nothing is copied and the named file does not exist.
        QTest::newRow("missing") << QString() << "none.pvx" << -1
                                 << "Указанный файл не существует!";
        // The content is a valid saved game, but the .txt suffix alone makes the file refused.
        QTest::newRow("other kind") << "saved/three-players.pvx"
                                    << "notes.txt" << -1
                                    << "Plotvex открывает только сохраненные игры (*.pvx) и "
                                       "повторы (*.sav):";
    }

    void filesNamedOnTheCommandLineOpenAsFromTheLoadWindow()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, message);
        MatchFixture f;
        // Copies the data file under the row's name into the current folder, whose full path is
        // then handed to openFile as a command line would.
        if (!source.isEmpty())
            QVERIFY(QFile::copy(PVX_TEST_DATA "/" + source, name));
        const QString path = QDir::current().filePath(name);

        // What the load window makes of the same file.
        MatchState want;
        SettingsForm form;
        // For a saved game, the same file is loaded straight into want, using the fixture's
        // screen. This gives the state the match must start from.
        const bool savedGame = kind == int(MatchKind::Loaded);
        if (savedGame)
            QCOMPARE(SavedGame::Load(path, want, form, f.platform.screen).problem,
                     SavedGame::Problem::None);

        const bool began = f.game.openFile(path);
        // openFile returns whether a match began. That must match whether the row names a match
        // kind.
        QCOMPARE(began, kind >= 0);
        if (!began) {
            // On a refused file, the last message text must begin with the row's message, and the
            // program must fall back to its main menu with no match window shown.
            QVERIFY(f.platform.texts().size() >= 1);
            QVERIFY2(f.platform.texts().last().startsWith(message),
                     qPrintable(f.platform.texts().last()));
            // The program goes on to the main menu.
            QVERIFY(f.game.mainMenu() && f.game.mainMenu()->isVisible());
            QVERIFY(!f.window() || !f.window()->isVisible());
            return;
        }
        // No message but the one of the cursor file, which this folder lacks.
        QStringList texts = f.platform.texts();
        // The one message allowed on success is removed before checking that nothing else was
        // shown.
        texts.removeAll(QStringLiteral("Файл с анимированным курсором не найден."));
        QVERIFY2(texts.isEmpty(), qPrintable(texts.join(u'|')));
        frmMain *w = f.window();
        QVERIFY(w && w->isVisible());
        QCOMPARE(int(w->session().kind()), kind);
        QVERIFY(!f.game.mainMenu()->isVisible());
        if (savedGame) {
            // The started match must hold the same fish, turn book, current fish and posts flag as
            // the direct load.
            QVERIFY(Position::of(f.state()) == Position::of(want));
            QCOMPARE(f.state().CurG, want.CurG);
            QCOMPARE(f.state().PipaOn, want.PipaOn);
            // Broken off, it leads where a game loaded in the load window leads.
            f.tap(Qt::Key_Escape);
            QTRY_VERIFY(f.game.start()->isVisible());
        } else {
            // Played to its end, it leads to the load window with the replays.
            QTRY_VERIFY_WITH_TIMEOUT(f.game.loadWindow()->isVisible(), 20000);
            QCOMPARE(f.game.loadWindow()->findChild<QLabel *>("lbl")->text(),
                     QStringLiteral("Загрузка повтора"));
            // Watching the replay wrote no record file.
            QVERIFY(!QFile::exists("pvx.sav"));
        }
    }

    void aGameSavedAgainstTheComputerComesBackWithTheComputerPlaying()
    {
        // Fish 2 the medium computer's: saved after the person's first strike, while the
        // computer's turn is due.
        QTemporaryDir shared;
        const QString savePath = shared.filePath("vs");
        {
            MatchFixture f;
            f.setUp(3, true, false);
            // seats is indexed from zero, so index 1 is fish 2 and index 2 is fish 3.
            f.seats[1] = SeatPlayer::Medium;
            f.seats[2] = SeatPlayer::Strong;
            frmMain *w = f.start();
            // Fish 1, the person, strikes with all three values at zero. After the strike the turn
            // must belong to fish 2, the first computer.
            f.strike(0, 0, 0);
            QVERIFY(f.waitForTurn());
            QCOMPARE(f.state().CurG, qint16(2));
            f.platform.paths << savePath;
            w->action("mnuItemSave")->trigger();
        }

        MatchFixture g;
        // With a divisor of 5 the computer's strikes play out faster than with the divisor of 1
        // used above.
        g.platform.timerDivisor = 5;
        QVERIFY(QFile::copy(savePath + ".pvx", "vs.pvx"));
        frmLoadGame *load = openLoad(g, "cmdLoadGame");
        clickFile(load, "vs.pvx");
        click(load->findChild<QPushButton *>("cmdLoad"));
        frmMain *w = g.window();
        QVERIFY(w && w->isVisible());
        // The seats come back from the file with fish 2 and fish 3 as 2 and 3, the values the
        // Medium and Strong seats were saved as. The five empty seats are zero.
        QCOMPARE(w->seats(), (SavedGame::Seats{0, 2, 3, 0, 0, 0, 0, 0}));
        // The computer's turn comes first and it plays, no key pressed, until the turn
        // is fish 1's again (or the computer has won).
        QVERIFY(w->computerTurn());
        // The test waits up to 60 seconds, with no key pressed, for the computers to play until
        // fish 1 has the turn and Mode() is 1. It also stops waiting if the match ends first.
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible() || (g.state().CurG == 1 && w->Mode() == 1), 60000);
        QVERIFY(w->session().turns() >= 1);
    }

    void aLoadedGameLeavesTheQuickGameSeatsAlone()
    {
        // The seats of the quick game belong to "pvx.ini": a loaded game with its own
        // computer fish, broken off, leads to the quick game's window, which shows and
        // keeps them as they were.
        QTemporaryDir shared;
        const QString savePath = shared.filePath("vs");
        {
            MatchFixture f;
            f.setUp(3);
            // Here Strong sits at fish 2 and Medium at fish 3, the reverse of the previous test,
            // so the seats {0, 3, 2} read back below prove they came from the file.
            f.seats[1] = SeatPlayer::Strong;
            f.seats[2] = SeatPlayer::Medium;
            frmMain *w = f.start();
            f.platform.paths << savePath;
            w->action("mnuItemSave")->trigger();
        }

        MatchFixture g;
        QVERIFY(QFile::copy(savePath + ".pvx", "vs.pvx"));
        // The quick game's second seat is the weak computer's.
        click(buttonOf(menu(g), "cmdFewGamers"));
        // One Down key moves seat 1's combo to its second entry. Going back writes this to pvx.ini
        // as Seat1=1.
        QTest::keyClick(g.game.start()->cmbSeat[1], Qt::Key_Down);
        click(buttonOf(g.game.start(), "cmdBack"));
        QVERIFY(bytesOf("pvx.ini").endsWith("\r\nSeat1=1\r\n\r\n"));

        frmLoadGame *load = openLoad(g, "cmdLoadGame");
        clickFile(load, "vs.pvx");
        click(load->findChild<QPushButton *>("cmdLoad"));
        frmMain *w = g.window();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->seats(), (SavedGame::Seats{0, 3, 2, 0, 0, 0, 0, 0}));
        // No strike was made before saving, so the turn loaded is a person's and the computer does
        // not start.
        QVERIFY(!w->computerTurn());
        g.tap(Qt::Key_Escape);
        QTRY_VERIFY(g.game.start()->isVisible());
        // After the loaded match, the quick game's combos are exactly as pvx.ini left them: index
        // 1 for seat 1 and 0 for every other seat.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(g.game.start()->cmbSeat[size_t(i)]->currentIndex(), i == 1 ? 1 : 0);
        click(buttonOf(g.game.start(), "cmdBack"));
        const QByteArray settings = bytesOf("pvx.ini");
        // The settings file still ends with Seat1=1 and has no Seat2 line, so the loaded game's
        // computer fish did not leak into the settings.
        QVERIFY2(settings.endsWith("\r\nSeat1=1\r\n\r\n") && !settings.contains("Seat2="),
                 settings.constData());
    }

    void savingAsksForANameAndNeverClobbersSilently()
    {
        MatchFixture f;
        f.setUp(2);
        frmMain *w = f.start();
        QAction *save = w->action("mnuItemSave");

        // Cancelled: nothing written.
        save->trigger();
        QVERIFY(f.platform.shown.isEmpty());
        QVERIFY(QDir::current().entryList({"*.pvx"}).isEmpty());
        QVERIFY(w->isEnabled());

        // The suffix is added unless it is there in any case.
        f.platform.paths << "game"
                         << "GAME2.PVX";
        save->trigger();
        save->trigger();
        QVERIFY(QFile::exists("game.pvx"));
        QVERIFY(QFile::exists("GAME2.PVX"));
        QVERIFY(!QFile::exists("GAME2.PVX.pvx"));

        // An existing name asks; Cancel shows the dialog again, OK replaces the file.
        writeDated("game.pvx", "old");
        f.platform.shown.clear();
        // The existing game.pvx makes the saver ask about overwriting. The queued Cancel brings
        // the name dialog back, which takes the next path "other", so other.pvx is written and
        // game.pvx keeps "old".
        f.platform.paths << "game"
                         << "other";
        f.platform.answers << UserDialogs::Answer::Cancel;
        save->trigger();
        QCOMPARE(f.platform.shown.first().text,
                 QStringLiteral("Файл game.pvx уже существует. Хотите перезаписать?"));
        QCOMPARE(f.platform.shown.first().buttons, UserDialogs::Buttons::OkCancel);
        QCOMPARE(f.platform.shown.first().caption, QStringLiteral("Сохранение игры"));
        QCOMPARE(bytesOf("game.pvx"), QByteArray("old"));
        QVERIFY(QFile::exists("other.pvx"));
        // This time no Cancel is queued, and the file is replaced with a real save that begins
        // with the saved-game header.
        f.platform.paths << "game";
        save->trigger();
        QVERIFY(bytesOf("game.pvx").startsWith(";PVX Saved game. Start in:"));

        // A failed save says so and writes nothing.
        f.platform.shown.clear();
        // A path into a folder that does not exist makes the write fail. Exactly one box reports
        // the error, and no file appears.
        f.platform.paths << "no-such-folder/x";
        save->trigger();
        QCOMPARE(f.platform.shown.size(), 1);
        QVERIFY(f.platform.shown.first().text.contains("Ошибка при записи файла"));
        QVERIFY(!QFile::exists("no-such-folder/x.pvx"));
        QVERIFY(w->isEnabled());

        // No saving while the fish move.
        f.strike(0, 10, 60);
        // A strike puts the window into mode 4, during which Save is disabled. Save is enabled
        // again once the turn has passed.
        QCOMPARE(w->Mode(), qint16(4));
        QVERIFY(!save->isEnabled());
        QVERIFY(f.waitForTurn());
        QVERIFY(save->isEnabled());
    }

    void aTeamMatchIsNeverSaved()
    {
        MatchFixture f;
        f.setUp(2);
        f.state().TeamGame = true;
        // A team match window for fish 1 and 2 is built and played directly, without going through
        // a menu.
        frmMain *w = f.game.newMatchWindow(MatchKind::Team, {1, 2});
        f.game.playMatch(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->Mode(), qint16(1));
        QVERIFY(!w->action("mnuItemSave")->isEnabled());

        // Loading a game from a team match ends it and shows the score.
        QList<frmMain::Route> routes;
        // Records every route the window closes to. Loading must lead to the results and to
        // nothing else.
        connect(w, &frmMain::closedTo, this, [&](frmMain::Route r) { routes.append(r); });
        w->action("mnuItemLoad")->trigger();
        QCOMPARE(routes, QList<frmMain::Route>{frmMain::Route::Results});
        QTRY_VERIFY(f.game.result()->isVisible());
        // The load window is never created on this route.
        QVERIFY(!f.game.loadWindow());
    }

    void loadingFromTheMatchMenuClosesTheMatch()
    {
        MatchFixture f;
        f.setUp(2);
        menu(f);
        frmMain *w = f.start();
        // The queued No answers the confirmation, and the match stays open. The second trigger has
        // no answer queued and goes on to the load window.
        f.platform.answers << UserDialogs::Answer::No;
        w->action("mnuItemLoad")->trigger();
        QCOMPARE(f.platform.shown.last().text,
                 QStringLiteral("Вы уверены, что хотите закрыть эту Рыбу и загрузить сохраненную "
                                "игру?"));
        QVERIFY(w->isVisible());

        w->action("mnuItemLoad")->trigger();
        QTRY_VERIFY(f.game.loadWindow() && f.game.loadWindow()->isVisible());
        QVERIFY(!w->isVisible());
        QCOMPARE(f.routes, QList<frmMain::Route>{frmMain::Route::LoadScreen});
        QCOMPARE(f.game.loadWindow()->findChild<QLabel *>("lbl")->text(),
                 QStringLiteral("Загрузка сохраненной игры"));
        // The record is closed without its end line.
        QVERIFY(!bytesOf("pvx.sav").contains(";end of record"));
        QVERIFY(bytesOf("pvx.sav").endsWith("[game]\r\n"));
    }

    void aLiveMatchWatchedAgainEndsAsPvxSimEndsIt()
    {
        MatchFixture f;
        f.setUp(4, true, true);
        frmMain *live = f.start();
        // Four aims are played, and the match is broken off while still running, so the record
        // ends before the match would have.
        play(f, 0, 4);
        // Broken off before its end, so the record runs out.
        QVERIFY(live->isVisible());
        f.tap(Qt::Key_Escape);
        QTRY_VERIFY(!live->isVisible());
        const Position played = Position::of(f.state());

        // The same record through the tool's own loop.
        MatchState sim;
        SettingsForm form;
        ReplayRecord::Loaded record;
        QCOMPARE(ReplayRecord::Load("pvx.sav", sim, form, record).description, QString());
        PhysicsEvents silent;
        const ReplaySimulator::Result simulated = ReplaySimulator(sim, silent).run(record.moves);

        frmLoadGame *load = openLoad(f, "cmdLoadPovtor");
        clickFile(load, "pvx.sav");
        // Counts the boxes shown before the replay, so that exactly one new box, the end-of-record
        // notice, can be required afterwards.
        const qsizetype before = f.platform.shown.size();
        click(load->findChild<QPushButton *>("cmdLoad"));
        frmMain *w = f.window();
        QVERIFY(w != live && w->isVisible());
        QCOMPARE(w->session().kind(), MatchKind::Replay);
        int steps = 0;
        int notReplay = 0;
        // Counts each motion step, and how many of them show anything other than the replay text
        // in the info label.
        connect(w, &frmMain::motionStepped, this, [&] {
            ++steps;
            if (w->lblInfo()->text() != QStringLiteral("Это повтор!"))
                ++notReplay;
        });
        // The players' aiming keys do nothing to a replay (SPACE is the viewer's own: it
        // pauses the replay).
        f.tap(Qt::Key_G);
        f.tap(Qt::Key_Return);
        MatchState end;
        // The window's state is copied as it closes, because the final position is read from it
        // after the window has hidden.
        connect(w, &frmMain::closedTo, this, [&] { end = w->state(); });
        QTRY_VERIFY_WITH_TIMEOUT(load->isVisible(), 20000);
        QVERIFY(!w->isVisible());

        QVERIFY(steps > 0);
        QCOMPARE(notReplay, 0);
        // The window takes exactly as many steps as the simulator. Its final position matches both
        // the simulation and the live match that made the record.
        QCOMPARE(w->stepCount(), simulated.steps);
        QVERIFY(Position::of(end) == Position::of(sim));
        QVERIFY(Position::of(end) == played);
        QCOMPARE(f.platform.shown.size(), before + 1);
        QCOMPARE(f.platform.shown.last().text, QStringLiteral("Конец записи!"));
        QCOMPARE(f.platform.shown.last().caption, QStringLiteral("Просмотр повтора"));
        // The window shows again as it was.
        QCOMPARE(load->selectedFile(), QStringLiteral("pvx.sav"));
        QCOMPARE(load->findChild<QLabel *>("lbl")->text(), QStringLiteral("Загрузка повтора"));

        // A second replay, then a quick game: the record file is closed in between.
        click(load->findChild<QPushButton *>("cmdLoad"));
        QTRY_VERIFY_WITH_TIMEOUT(load->isVisible(), 20000);
        QCOMPARE(f.platform.shown.last().text, QStringLiteral("Конец записи!"));
        click(load->findChild<QPushButton *>("cmdBack"));
        click(buttonOf(f.game.mainMenu(), "cmdFewGamers"));
        QVERIFY(f.game.start()->isVisible());
        click(buttonOf(f.game.start(), "cmdGo"));
        QVERIFY(f.window() && f.window()->isVisible());
        QCOMPARE(f.window()->session().kind(), MatchKind::Quick);
        // The quick game has started a new record, which so far holds only its header. No box was
        // shown after the last end notice.
        QVERIFY(bytesOf("pvx.sav").endsWith("[game]\r\n"));
        QCOMPARE(f.platform.shown.last().text, QStringLiteral("Конец записи!"));
    }

    void aRecordDamagedMidwayPlaysUpToTheDamage()
    {
        MatchFixture f;
        QFile source(PVX_TEST_DATA "/sim/two-players-top-walls.sav");
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray bytes = source.readAll();
        // The third move's X line loses its key and value.
        qsizetype at = bytes.indexOf("[game]");
        for (int i = 0; i < 3; ++i)
            at = bytes.indexOf("\nX=", at + 1);
        // Replaces everything from the X up to the line's carriage return with a bare "X". For
        // example, "X=123" becomes "X", and the CRLF is kept.
        bytes.replace(at + 1, bytes.indexOf('\r', at) - at - 1, "X");
        writeDated("damaged.sav", bytes);

        frmLoadGame *load = openLoad(f, "cmdLoadPovtor");
        clickFile(load, "damaged.sav");
        const qsizetype before = f.platform.shown.size();
        click(load->findChild<QPushButton *>("cmdLoad"));
        frmMain *w = f.window();
        QVERIFY(w && w->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(load->isVisible(), 20000);
        // The replay plays the two moves before the damaged one, then stops.
        QCOMPARE(w->session().turns(), 2);
        // Only the boxes shown after loading are counted: a read error first, then the
        // end-of-record notice.
        const QStringList texts = f.platform.texts().mid(before);
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts.at(0).startsWith("Ошибка при чтении файла.\r\n\r\n"));
        QCOMPARE(texts.at(1), QStringLiteral("Конец записи!"));
    }

    void damagedFilesLeaveTheWindowUsable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // Each answer is queued before loading. "No" becomes a No answer and any other text a Yes.
        QTest::addColumn<QStringList>("answers"); // "No" answers a question No
        QTest::addColumn<QString>("message");

        QFile game(PVX_TEST_DATA "/saved/three-players.pvx");
        game.open(QIODevice::ReadOnly);
        const QByteArray pvx = game.readAll();
        QFile record(PVX_TEST_DATA "/sim/two-players-top-walls.sav");
        record.open(QIODevice::ReadOnly);
        const QByteArray sav = record.readAll();
        // b is taken by value, so each row changes its own copy and the loaded files stay intact
        // for the rows that follow.
        const auto with = [](QByteArray b, const char *from, const char *to) {
            return b.replace(from, to);
        };
        const QString earlier =
            QStringLiteral("Игра записана более ранней версией Plotvex. Продолжение невозможно.");
        const QString damagedGame =
            QStringLiteral("Файл сохраненной игры поврежден. Продолжение невозможно.");

        QTest::newRow("game: wrong version")
            << "a.pvx" << with(pvx, "Ver=01.03.2001.0", "Ver=1.0") << QStringList() << earlier;
        // An empty saved game is reported with the earlier-version message.
        QTest::newRow("game: empty") << "a.pvx" << QByteArray() << QStringList() << earlier;
        QTest::newRow("game: desk 100 wide") << "a.pvx" << with(pvx, "MaxX=600", "MaxX=100")
                                             << QStringList() << "Размеры поля заданы неверно.";
        QTest::newRow("game: desk wider than the screen")
            << "a.pvx" << with(pvx, "MaxX=600", "MaxX=1300") << QStringList()
            << "Размеры поля заданы неверно.";
        QTest::newRow("game: 16-bit overflow")
            << "a.pvx" << with(pvx, "Xpos=123", "Xpos=99999") << QStringList() << damagedGame;
        QTest::newRow("game: CurG past 16 bits")
            << "a.pvx" << with(pvx, "Curg=3", "Curg=65536") << QStringList() << damagedGame;
        QTest::newRow("game: not finite")
            << "a.pvx" << with(pvx, "Phi=-0.25", "Phi=1E400") << QStringList() << damagedGame;
        QTest::newRow("game: ten players")
            << "a.pvx" << with(pvx, "Num=3", "Num=10") << QStringList() << damagedGame;
        QTest::newRow("game: CurG a perished fish")
            << "a.pvx" << with(pvx, "Curg=3", "Curg=2") << QStringList() << damagedGame;
        // A saved game from the test data with one fish inside another. Both variants, with the Gk
        // line set to 0 and as it stands, must be refused as damaged.
        QFile stuck(PVX_TEST_DATA "/saved/bad/spinning-inside-another.pvx");
        stuck.open(QIODevice::ReadOnly);
        const QByteArray spinning = stuck.readAll();
        QTest::newRow("game: a fish spinning inside another, speed 0")
            << "a.pvx" << with(spinning, "Gk= 1", "Gk= 0") << QStringList() << damagedGame;
        QTest::newRow("game: a fish spinning inside another, speed 1")
            << "a.pvx" << spinning << QStringList() << damagedGame;
        QTest::newRow("game: a living fish off the desk")
            << "a.pvx" << with(pvx, "Xpos=123", "Xpos=700") << QStringList() << damagedGame;
        // A file name with characters from several scripts must still reach the loader and show
        // the damaged-file message.
        QTest::newRow("game: a name outside the code page")
            << "игра-名前.pvx" << with(pvx, "Num=3", "Num=10") << QStringList() << damagedGame;

        QTest::newRow("replay: wrong version, answered No")
            << "a.sav" << with(sav, "Ver=01.03.2001.0", "Ver=0") << QStringList{"No"}
            << "Игра записана более ранней версией Plotvex. Попытаться открыть файл?";
        QTest::newRow("replay: no [game]")
            << "a.sav" << with(sav, "[game]", "[gam]") << QStringList()
            << "Ошибка при чтении файла повтора! Возможно, он поврежден или не содержит "
               "сохраненную игру.";
        // Two replacements make this row: the header in capitals, and a blank line added after the
        // first "G= 0" line.
        QTest::newRow("replay: [GAME] midway")
            << "a.sav" << with(with(sav, "[game]", "[GAME]"), "G= 0\r\n", "G= 0\r\n\r\n")
            << QStringList()
            << "Ошибка при чтении файла повтора! Возможно, он поврежден или не содержит "
               "сохраненную игру.";
        QTest::newRow("replay: empty") << "a.sav" << QByteArray() << QStringList{"Yes"}
                                       << "Ошибка при открытии файла повтора! Файл пуст.";
        QTest::newRow("replay: desk 100 wide") << "a.sav" << with(sav, "MaxX=600", "MaxX=100")
                                               << QStringList() << "Размеры поля заданы неверно.";
        QTest::newRow("replay: desk wider than the screen")
            << "a.sav" << with(sav, "MaxX=600", "MaxX=1300") << QStringList()
            << "Размеры поля заданы неверно.";
        QTest::newRow("replay: 16-bit overflow")
            << "a.sav" << with(sav, "MaxY=400", "MaxY=40000") << QStringList()
            << "Ошибка при загрузке параметров: Переполнение (MaxY)";
        QTest::newRow("replay: not finite")
            << "a.sav" << with(sav, "Ftr=50", "Ftr=1E999") << QStringList()
            << "Ошибка при загрузке параметров: Переполнение (Ftr)";
    }

    void damagedFilesLeaveTheWindowUsable()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, answers);
        QFETCH(QString, message);
        MatchFixture f;
        // The file is written with the current time, so it is the only entry and is listed first.
        writeDated(name, bytes);
        // The mode is chosen from the suffix: .sav rows open the replay list, all others the
        // saved-game list.
        frmLoadGame *load = openLoad(f, name.endsWith(".sav") ? "cmdLoadPovtor" : "cmdLoadGame");
        for (const QString &a : answers)
            f.platform.answers << (a == "No" ? UserDialogs::Answer::No : UserDialogs::Answer::Yes);
        clickFile(load, name);
        click(load->findChild<QPushButton *>("cmdLoad"));

        QVERIFY(!f.platform.shown.isEmpty());
        QVERIFY2(f.platform.shown.last().text.startsWith(message),
                 qPrintable(f.platform.shown.last().text));
        // A refused file opens no match window and leaves the load window shown and enabled.
        QVERIFY(!f.window());
        QVERIFY(load->isVisible());
        QVERIFY(load->isEnabled());
        // Loading never rewrites the file: its bytes are the same as written.
        QCOMPARE(bytesOf(name), bytes);
        // The window goes on working.
        click(load->findChild<QPushButton *>("cmdUpdateWindow"));
        // Refreshing still lists just this file, which shows the window keeps working after the
        // error.
        QCOMPARE(load->listedFiles(), QStringList{name});
    }

    void aHugeFileIsRefusedBeforeItIsRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("saved game") << "huge.pvx"
                                    << "Ошибка при чтении файла!";
        QTest::newRow("replay") << "huge.sav"
                                << "Ошибка при открытии файла повтора! Файл слишком";
    }

    void aHugeFileIsRefusedBeforeItIsRead()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        MatchFixture f;
        // A whole game, then 3 GB of nothing: sparse, it takes no room on the disk.
        QVERIFY(QFile::copy(name.endsWith(".pvx") ? PVX_TEST_DATA "/saved/three-players.pvx"
                                                  : PVX_TEST_DATA "/sim/two-players-top-walls.sav",
                            name));
        // The file grows to 3 << 30 bytes, which is 3,221,225,472. The test data stays at its
        // start.
        QVERIFY(QFile::resize(name, qint64(3) << 30));
        frmLoadGame *load = openLoad(f, name.endsWith(".sav") ? "cmdLoadPovtor" : "cmdLoadGame");
        clickFile(load, name);
        // Earlier boxes are cleared so that exactly one box, the size refusal, can be required.
        f.platform.shown.clear();
        click(load->findChild<QPushButton *>("cmdLoad"));
        // One message: the reader's own, not a question about the file's version.
        QCOMPARE(f.platform.shown.size(), 1);
        QVERIFY2(f.platform.shown.last().text.startsWith(message),
                 qPrintable(f.platform.shown.last().text));
        QVERIFY(!f.window());
        QVERIFY(load->isVisible() && load->isEnabled());
    }

    void aFolderNamedLikeAGameIsRefused()
    {
        MatchFixture f;
        QVERIFY(QDir().mkdir("folder.pvx"));
        frmLoadGame *load = openLoad(f, "cmdLoadGame");
        // The file dialog returns a folder whose name ends in .pvx. Loading it must fail with the
        // read error and leave the window usable.
        f.platform.paths << QDir::current().filePath("folder.pvx");
        click(load->findChild<QPushButton *>("cmdBrowse"));
        QVERIFY(f.platform.shown.last().text.startsWith("Ошибка при чтении файла!"));
        QVERIFY(!f.window());
        QVERIFY(load->isVisible() && load->isEnabled());

        // The same for a replay: it has no version, the player tries anyway.
        QVERIFY(QDir().mkdir("folder.sav"));
        click(load->findChild<QPushButton *>("cmdBack"));
        // The window is opened again in replay mode for the folder named like a replay.
        load = openLoad(f, "cmdLoadPovtor");
        f.platform.paths << QDir::current().filePath("folder.sav");
        click(load->findChild<QPushButton *>("cmdBrowse"));
        QVERIFY(f.platform.shown.last().text.startsWith("Ошибка при открытии файла повтора!"));
        QVERIFY(!f.window());
        QVERIFY(load->isVisible() && load->isEnabled());
    }

    void browsingChoosesAFileAnywhere()
    {
        MatchFixture f;
        QTemporaryDir elsewhere;
        QVERIFY(
            QFile::copy(PVX_TEST_DATA "/saved/three-players.pvx", elsewhere.filePath("there.pvx")));
        frmLoadGame *load = openLoad(f, "cmdLoadGame");
        // The queued path is outside the current folder. Browsing to it loads the game at once,
        // with no further click on Load.
        f.platform.paths << elsewhere.filePath("there.pvx");
        click(load->findChild<QPushButton *>("cmdBrowse"));
        QVERIFY(f.window() && f.window()->isVisible());
        QCOMPARE(f.window()->session().kind(), MatchKind::Loaded);
        // The loaded game's turn belongs to fish 3, and the board's current-player label shows the
        // same number.
        QCOMPARE(f.state().CurG, qint16(3));
        QCOMPARE(f.window()->board()->findChild<QLabel *>("lblCurGamer")->text(),
                 QStringLiteral("3"));
    }

    void aFileHandedOverOpensOnlyWhereAMatchMayStart()
    {
        MatchFixture f;
        QVERIFY(QFile::copy(PVX_TEST_DATA "/saved/three-players.pvx", "g.pvx"));
        const QString game = QDir::current().filePath("g.pvx");
        menu(f);
        // A handed-over file with a suffix the program does not open is refused, and the box names
        // the file.
        f.game.openHandedFile(QDir::current().filePath("notes.txt"));
        QVERIFY(f.platform.shown.last().text.contains("notes.txt"));
        QVERIFY(!f.window());
        QVERIFY(f.game.mainMenu()->isVisible());

        // From the main menu the game opens as the load window opens it.
        f.game.openHandedFile(game);
        frmMain *w = f.window();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->session().kind(), MatchKind::Loaded);
        QVERIFY(!f.game.mainMenu()->isVisible());
        QCOMPARE(f.state().CurG, qint16(3));

        // During a match nothing is opened; the player is told why.
        QVERIFY(f.waitForTurn());
        // A strike is made and the turn waits again, so the match is in progress when the next
        // file is handed over.
        f.strike(0, 0, 50);
        QVERIFY(f.waitForTurn());
        const qint16 turn = f.state().CurG;
        f.platform.shown.clear();
        f.game.openHandedFile(game);
        // Exactly one box explains that a game is in progress. The window and the current fish
        // stay as they were.
        QCOMPARE(f.platform.shown.size(), 1);
        QVERIFY(f.platform.shown.last().text.contains("идет игра"));
        QCOMPARE(f.window(), w);
        QVERIFY(w->isVisible());
        QCOMPARE(f.state().CurG, turn);
    }

    void theResultsCopyTheRecordAndOpenTheReplays()
    {
        MatchFixture f;
        menu(f);
        ReplayRecord::Loaded record;
        // Loads the recorded moves into the fixture's state and form. An empty description means
        // the record was read without problems.
        QCOMPARE(ReplayRecord::Load(PVX_TEST_DATA "/sim/two-players-top-walls.sav", f.state(),
                                    f.game.form(), record)
                     .description,
                 QString());
        // A quick game whose moves come from a record, to its winner.
        frmMain *w = f.game.newMatchWindow(MatchKind::Quick);
        // moves is a local passed to the session by address, and it lives until the end of this
        // test.
        ReplayMoves moves(record.moves);
        w->session().setMoveSource(&moves);
        f.game.playMatch(w);
        frmResult *result = f.game.result();
        QTRY_VERIFY_WITH_TIMEOUT(result->isVisible(), 20000);
        QVERIFY(result->findChild<QPushButton *>("cmdSavePovt")->isEnabled());
        QVERIFY(result->findChild<QPushButton *>("cmdLoadGame")->isEnabled());
        const QByteArray kept = bytesOf("pvx.sav");
        // A match played to its end closes its record with the end line, unlike a match broken
        // off.
        QVERIFY(kept.contains(";end of record: "));

        // Cancelled dialog: nothing; a name gets ".sav"; capitals keep theirs.
        f.platform.shown.clear();
        // With no path queued, the save dialog is cancelled and no box appears.
        click(result->findChild<QPushButton *>("cmdSavePovt"));
        QVERIFY(f.platform.shown.isEmpty());
        f.platform.paths << "copy"
                         << "COPY2.SAV";
        click(result->findChild<QPushButton *>("cmdSavePovt"));
        QCOMPARE(f.platform.shown.last().text, QStringLiteral("Файл copy.sav успешно сохранен!"));
        click(result->findChild<QPushButton *>("cmdSavePovt"));
        // Both copies are byte for byte the record of the match, whether the ".sav" was added or
        // already given in capitals.
        QCOMPARE(bytesOf("copy.sav"), kept);
        QCOMPARE(bytesOf("COPY2.SAV"), kept);

        // An existing name asks once; Cancel keeps the old file.
        writeDated("copy.sav", "old");
        f.platform.paths << "copy";
        // Cancel to the overwrite question leaves the old content. The next save, with no answer
        // queued, replaces it.
        f.platform.answers << UserDialogs::Answer::Cancel;
        click(result->findChild<QPushButton *>("cmdSavePovt"));
        QCOMPARE(f.platform.shown.last().text,
                 QStringLiteral("Файл\r\n\r\ncopy.sav\r\n\r\nуже существует. Перезаписать?"));
        QCOMPARE(f.platform.shown.last().caption, QStringLiteral("Сохранение файла"));
        QCOMPARE(bytesOf("copy.sav"), QByteArray("old"));
        f.platform.paths << "copy";
        click(result->findChild<QPushButton *>("cmdSavePovt"));
        QCOMPARE(bytesOf("copy.sav"), kept);

        // A failed copy leaves nothing under the chosen name.
        f.platform.paths << "no-such-folder/copy";
        click(result->findChild<QPushButton *>("cmdSavePovt"));
        QVERIFY(f.platform.shown.last().text.startsWith("Ошибка при сохранении файла!\r\n\r\n"));
        QCOMPARE(f.platform.shown.last().icon, UserDialogs::Icon::Error);
        QVERIFY(!QFile::exists("no-such-folder/copy.sav"));

        // "Загрузить повтор...": No stays, Yes opens the replays.
        f.platform.answers << UserDialogs::Answer::No;
        click(result->findChild<QPushButton *>("cmdLoadGame"));
        QVERIFY(result->isVisible());
        QVERIFY(f.platform.shown.last().text.startsWith(
            "Продолжить матч после выполнения этой команды будет невозможно."));
        click(result->findChild<QPushButton *>("cmdLoadGame"));
        QVERIFY(!result->isVisible());
        QVERIFY(f.game.loadWindow()->isVisible());
        // The list holds pvx.sav and the two copies, copy.sav and COPY2.SAV.
        QCOMPARE(f.game.loadWindow()->listedFiles().size(), 3); // pvx.sav and the copies
    }

    void aMatchPlayedWithoutItsRecordOffersNoCopy()
    {
        SmallDisk disk;
        // The test is skipped when no small disk can be made.
        SKIP_WITHOUT_SMALL_DISK(disk);
        MatchFixture f;
        // Works inside the small disk so that the new match's record cannot be written there.
        QVERIFY(QDir::setCurrent(disk.path(".")));
        // The last match's record, then a disk that takes nothing more.
        QVERIFY(QFile::copy(PVX_TEST_DATA "/sim/two-players-top-walls.sav", "pvx.sav"));
        const QByteArray last = bytesOf("pvx.sav");
        // After this point the disk takes no more writes. The earlier record must survive
        // unchanged.
        QVERIFY(disk.setReadOnly(true));
        menu(f);
        ReplayRecord::Loaded record;
        QCOMPARE(ReplayRecord::Load("pvx.sav", f.state(), f.game.form(), record).description,
                 QString());
        frmMain *w = f.game.newMatchWindow(MatchKind::Quick);
        ReplayMoves moves(record.moves);
        w->session().setMoveSource(&moves);
        // The queued Yes answers the question asked when the record cannot be written, and the
        // match goes on without it.
        f.platform.answers << UserDialogs::Answer::Yes; // go on without a record
        QVERIFY(f.game.playMatch(w));
        QVERIFY(f.platform.shown.last().text.startsWith("Ошибка при записи игры!"));
        frmResult *result = f.game.result();
        QTRY_VERIFY_WITH_TIMEOUT(result->isVisible(), 20000);
        QVERIFY(w->finished());
        QVERIFY(!result->findChild<QPushButton *>("cmdSavePovt")->isEnabled());
        // The failed record left the last match's file exactly as it was.
        QCOMPARE(bytesOf("pvx.sav"), last);
        // The disk is made writable again and the current folder returned to the fixture's own, so
        // that cleanup works outside the small disk.
        QVERIFY(disk.setReadOnly(false));
        QDir::setCurrent(f.dir.path());
    }

    void aLoadedGameOffersNoReplayCopy()
    {
        MatchFixture f;
        QVERIFY(QFile::copy(PVX_TEST_DATA "/saved/three-players.pvx", "g.pvx"));
        frmLoadGame *load = openLoad(f, "cmdLoadGame");
        clickFile(load, "g.pvx");
        click(load->findChild<QPushButton *>("cmdLoad"));
        frmMain *w = f.window();
        QVERIFY(w);
        QVERIFY(f.waitForTurn());
        // Strong strikes until one fish is left.
        for (int turn = 0; turn < 20 && w->isVisible(); ++turn) {
            f.strike(turn * 7 % 40, turn * 13 % 90 - 45, 100);
            QVERIFY(f.waitForTurn());
        }
        QTRY_VERIFY(f.game.result()->isVisible());
        QVERIFY(w->finished());
        // A match loaded from a saved game has no record to copy, so its results window disables
        // the copy button.
        QVERIFY(!f.game.result()->findChild<QPushButton *>("cmdSavePovt")->isEnabled());
    }
};

// Creates the application object and runs every private slot as a test. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLoadGame)
#include "tst_loadgame.moc"
