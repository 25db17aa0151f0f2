/*
 * Drives the desktop game's team mode through its real windows, from the main menu's team button
 * to the result window, using simulated mouse and key input. The helpers in the anonymous
 * namespace type into boxes, click widgets and pick list rows by text, and createTeam runs one
 * full round trip through the team editor. Before each test, init enters the scratch folder and
 * writes a desk settings file. Each test then builds a Game on a TestPlatform whose shown messages
 * are inspected and whose queued answers reply to questions. The tests check which window is
 * visible after each step, what is written to pvx.cmd, the limits on teams and on typed names, and
 * that a recorded team match replays to the same end.
 */
#include "core/files/TeamFile.h"
#include "core/files/TextCodec.h"
#include "core/match/ReplaySimulator.h"
#include "Desk.h"
#include "desktop/app/Game.h"
#include "desktop/desk/DeskView.h"
#include "desktop/play/frmResult.h"
#include "desktop/setup/frmCom.h"
#include "desktop/setup/frmMainMenu.h"
#include "desktop/setup/frmNewCom.h"
#include "desktop/setup/frmOptions.h"
#include "desktop/setup/frmStart.h"
#include "MatchKeys.h"
#include "PlayerHands.h"
#include "ScratchFolder.h"
#include "TestPlatform.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

void retype(QLineEdit *box, const QString &text)
{
    // Selecting all and deleting first makes the box hold exactly the given text, instead of
    // appending it to a default such as "Команда1".
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    type(box, text);
}

void click(QWidget *w)
{
    // A null or disabled widget fails the check here instead of the click being silently ignored.
    QVERIFY(w);
    QVERIFY(w->isEnabled());
    // The click lands near the left edge at half height: for a widget 24 pixels high that is (8,
    // 12).
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
}

QStringList entries(const QListWidget *list)
{
    QStringList out;
    // Rows are read in display order, so the result can be compared with a literal list; an empty
    // list gives an empty QStringList.
    for (int r = 0; r < list->count(); ++r)
        out << list->item(r)->text();
    return out;
}

QListWidgetItem *entry(QListWidget *list, const QString &name)
{
    // With duplicate names, such as two teams called "Команда2", the row nearest the top is
    // returned.
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

void selectEntry(QListWidget *list, const QString &name)
{
    QListWidgetItem *item = entry(list, name);
    QVERIFY(item);
    // Mouse events for an item view are sent to its viewport, at the centre of the item's visual
    // rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    // Confirms the click reached the item rather than some other part of the view.
    QVERIFY(item->isSelected());
}

void doubleClick(QListWidget *list, const QString &name)
{
    QListWidgetItem *item = entry(list, name);
    // A missing row fails here, so no double click is sent to an empty spot.
    QVERIFY(item);
    // As a mouse sends it: press, release, then the second press as a double click.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A team made in the editor: name, count button, and players named prefix1..
void createTeam(Game &game, const QString &name, int players, const QString &prefix)
{
    // The editor replaces the team window; both visibility checks below rely on that hand-off.
    click(buttonOf(game.teams(), "cmdNew"));
    frmNewCom *editor = game.teamEditor();
    QVERIFY(editor && editor->isVisible());
    QVERIFY(!game.teams()->isVisible());
    QCOMPARE(editor->windowTitle(), QStringLiteral("Создание новой команды"));
    QCOMPARE(editor->cmdDone->text(), QStringLiteral("Создать"));
    retype(editor->txtComName, name);
    // The count buttons are indexed from 0, so three players clicks op[2].
    click(editor->op[players - 1]);
    // All four name boxes are filled even when fewer players are chosen, because the editor checks
    // every box (see theEditorChecksWhatIsTyped).
    for (int i = 0; i < 4; ++i)
        retype(editor->txt[i], prefix + QString::number(i + 1));
    click(editor->cmdDone);
    // After Done, the editor must have closed and the team window must be shown again.
    QVERIFY(!editor->isVisible());
    QVERIFY(game.teams()->isVisible());
}

} // namespace

// Each slot is a QtTest test function. They share only the scratch folder, which init resets
// before every one.
class TestTeamGame : public QObject
{
    Q_OBJECT

    ScratchFolder folder;

private slots:
    void init()
    {
        // Every test starts from an empty folder, so a team file or name file written by one test
        // never reaches the next.
        folder.enterEmpty();
        // An open desk: no walls, no posts.
        writeFile("pvx.ini", "[pvxset]\r\nMaxX=700\r\nMaxY=450\r\nBorder=0\r\nPipa=0\r\n");
    }

    void aTeamEvening()
    {
        // Builds 160 lines "Ёрш1" to "Ёрш160", each ending in CRLF and encoded by TextCodec, as
        // the name file the editor draws from.
        QByteArray names;
        for (int k = 1; k <= 160; ++k)
            names += TextCodec::encode(QStringLiteral("Ёрш%1\r\n").arg(k));
        writeFile("pvx.nam", names);

        TestPlatform platform;
        Game game(platform);
        // Counts quit requests over the whole session; the last check expects none.
        QSignalSpy quit(&game, &Game::quitRequested);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdCom"));
        frmCom *com = game.teams();
        QVERIFY(com && com->isVisible());
        QVERIFY(!game.mainMenu()->isVisible());
        // No team file yet is no fault: the line shows the way to the first team.
        QCOMPARE(com->lbl->text(),
                 QStringLiteral("(Команд пока нет: создайте первую кнопкой \"Создать...\")"));
        QVERIFY(!com->cmdGo->isEnabled());

        // Three teams; the first player of the first drawn from the name list.
        click(buttonOf(com, "cmdNew"));
        frmNewCom *editor = game.teamEditor();
        // The defaults offered for a new team: "Команда1", four players and names "Рыба1" to
        // "Рыба4".
        QCOMPARE(editor->txtComName->text(), QStringLiteral("Команда1"));
        QVERIFY(editor->op[3]->isChecked());
        QCOMPARE(editor->txt[2]->text(), QStringLiteral("Рыба3"));
        retype(editor->txtComName, QStringLiteral("Щуки"));
        click(editor->op[1]);
        // Choosing the second count button sets Kolvo to 2.
        QCOMPARE(editor->Kolvo, qint16(2));
        // Draws a name for the first player from pvx.nam; only this box changes, so the second
        // player keeps "Рыба2".
        click(editor->cmdName[0]);
        const QString drawn = editor->txt[0]->text();
        QVERIFY2(drawn.startsWith(QStringLiteral("Ёрш")), qPrintable(drawn));
        click(editor->cmdDone);
        QVERIFY(com->isVisible());
        // The file was not found, but the teams no longer come from it.
        QCOMPARE(com->lbl->text(), QStringLiteral("(Изменения команд еще не сохранены в файл)"));
        createTeam(game, QStringLiteral("Окуни"), 3, QStringLiteral("О"));
        createTeam(game, QStringLiteral("Караси"), 2, QStringLiteral("К"));
        QCOMPARE(entries(com->List1), QStringList({"Щуки", "Окуни", "Караси"}));
        MatchState &s = game.state();
        // NextCom is the number the next team would get: three teams created, so 4.
        QCOMPARE(s.NextCom, qint16(4));
        QCOMPARE(s.ComTab(1).Ryba1, drawn);

        // Unequal sizes: refused, every score 0.
        s.ComTab(3).Score = 7;
        doubleClick(com->List1, QStringLiteral("Щуки"));
        doubleClick(com->List1, QStringLiteral("Окуни"));
        QCOMPARE(entries(com->ListPlay), QStringList({"Щуки", "Окуни"}));
        // In the colours their fish will have.
        QCOMPARE(com->ListPlay->item(0)->background().color(), QColor(255, 255, 128));
        QCOMPARE(com->ListPlay->item(1)->background().color(), QColor(192, 192, 255));
        QVERIFY(com->cmdGo->isEnabled());
        // A third team is refused, because only two teams can play.
        doubleClick(com->List1, QStringLiteral("Караси"));
        QCOMPARE(platform.shown.last().text,
                 QStringLiteral("В списке играющих команд уже находятся 2 команды!"));
        // Щуки has two players and Окуни three, so the start is refused. The team file is still
        // saved, as the label check below shows.
        click(com->cmdGo);
        QVERIFY(platform.shown.last().text.startsWith(
            QStringLiteral("Установленные значения количества игроков")));
        QVERIFY(!game.match());
        QVERIFY(com->isVisible());
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(s.ComTab(k).Score, qint16(0));
        QVERIFY(com->lbl->text().startsWith(
            QStringLiteral("(Настройки команд были успешно сохранены в файл pvx.cmd")));

        // Окуни back to the list and down to two players.
        doubleClick(com->ListPlay, QStringLiteral("Окуни"));
        QCOMPARE(entries(com->ListPlay), QStringList({"Щуки"}));
        QVERIFY(!com->cmdGo->isEnabled());
        selectEntry(com->List1, QStringLiteral("Окуни"));
        click(buttonOf(com, "cmdChange"));
        QCOMPARE(editor->windowTitle(), QStringLiteral("Изменение настроек команды"));
        QCOMPARE(editor->cmdDone->text(), QStringLiteral("Готово"));
        QCOMPARE(editor->txtComName->text(), QStringLiteral("Окуни"));
        // Окуни still has three players, so the third count button is the one checked.
        QVERIFY(editor->op[2]->isChecked());
        QCOMPARE(editor->txt[1]->text(), QStringLiteral("О2"));
        click(editor->op[1]);
        click(editor->cmdDone);
        QCOMPARE(s.ComTab(2).Kolvo, qint16(2));

        // Караси deleted, after the question.
        selectEntry(com->List1, QStringLiteral("Караси"));
        // The queued No answers the delete question, so nothing is removed and NextCom stays 4.
        platform.answers.enqueue(UserDialogs::Answer::No);
        click(buttonOf(com, "cmdDel"));
        QCOMPARE(platform.shown.last().text,
                 QStringLiteral("Вы действительно хотите удалить команду\r\n\r\nКараси?"));
        QCOMPARE(s.NextCom, qint16(4));
        // With no answer queued this time, the delete goes through and NextCom drops to 3.
        click(buttonOf(com, "cmdDel"));
        QCOMPARE(s.NextCom, qint16(3));
        QCOMPARE(entries(com->List1), QStringList({"Окуни"}));

        // The match: Щуки (fish 1, 3) against Окуни (fish 2, 4).
        doubleClick(com->List1, QStringLiteral("Окуни"));
        click(com->cmdGo);
        frmMain *match = game.match();
        QVERIFY(match && match->isVisible());
        QVERIFY(!com->isVisible());
        QCOMPARE(match->session().kind(), MatchKind::Team);
        QVERIFY(match->state().TeamGame);
        // Two players per team gives four fish, numbered alternately by team.
        QCOMPARE(match->state().Num, qint16(4));
        // Fish 1 is Щуки's first player, who was given the drawn name.
        QCOMPARE(match->state().RybaTab(1).RName, drawn);
        QCOMPARE(match->state().RybaTab(2).RName, QStringLiteral("О1"));
        // Fish 4 belongs to Окуни, so it takes the second team's colour.
        QCOMPARE(match->state().RybaTab(4).Col, match->state().RybaCol2);
        QVERIFY(match->lblTeam()->isVisible());
        QCOMPARE(match->lblTeam()->text(), QStringLiteral("Ходит команда «Щуки»: ") + drawn);
        // Starting the match wrote the team file, including Окуни's new count of 2.
        QVERIFY(TextCodec::decode(readFile("pvx.cmd")).contains("[2]\r\nComName=Окуни\r\nK=2\r\n"));

        // Fish 1 and 2 sit 50 apart on one row, and fish 3 and 4 on another row, so the strike
        // below can hit fish 2.
        place(match->state(), 1, 100, 150, 0);
        place(match->state(), 2, 150, 150, 0);
        place(match->state(), 3, 100, 330, 0);
        place(match->state(), 4, 150, 330, 0);
        match->UpdateWindow();
        match->ShowTarg();
        MatchKeys::strike(match, -30, 30, 100);
        QVERIFY(MatchKeys::waitForTurn(match));
        // Fish 2 is out, and the turn goes to fish 3. That is Щуки's second player, still called
        // "Рыба2", which the team label names.
        QVERIFY(!match->state().RybaTab(2).Life);
        QCOMPARE(match->state().CurG, qint16(3));
        QCOMPARE(match->lblTeam()->text(), QStringLiteral("Ходит команда «Щуки»: Рыба2"));
        MatchKeys::strike(match, -30, 30, 100);
        // The second strike ends the match; QTRY polls for up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(game.result()->isVisible(), 20000);
        // The end of the match is announced exactly once.
        QCOMPARE(platform.texts().filter("Рыба закончена!").size(), 1);

        frmResult *result = game.result();
        QCOMPARE(result->findChild<QLabel *>("lblStatus")->text(),
                 QStringLiteral("Выиграла команда:"));
        QCOMPARE(result->findChild<QLabel *>("lblWiner")->text(), QStringLiteral("Щуки"));
        QCOMPARE(result->findChild<QLabel *>("lblCom1")->text(), QStringLiteral("Щуки:"));
        QCOMPARE(result->findChild<QLabel *>("lblCom2")->text(), QStringLiteral("Окуни:"));
        QCOMPARE(result->findChild<QLabel *>("lblScore1")->text(), QStringLiteral("2"));
        QCOMPARE(result->findChild<QLabel *>("lblScore2")->text(), QStringLiteral("0"));
        QVERIFY(result->findChild<QLabel *>("lblScore1")->isVisible());

        // The rematch keeps the teams and the score; broken off, the score stands.
        click(result->findChild<QPushButton *>("cmdGo"));
        // A rematch builds a new match window; the old pointer is replaced.
        QVERIFY(game.match() != match);
        match = game.match();
        QCOMPARE(match->session().kind(), MatchKind::Team);
        // Щуки stays team 1, fish 2 is alive again, and the score of 2 is carried into the new
        // match.
        QCOMPARE(match->session().teams().n1, qint16(1));
        QCOMPARE(match->state().Num, qint16(4));
        QVERIFY(match->state().RybaTab(2).Life);
        QCOMPARE(match->state().ComTab(1).Score, qint16(2));
        // Escape breaks the match off, and the result window reports it as unfinished.
        MatchKeys::tap(match, Qt::Key_Escape);
        QTRY_VERIFY(result->isVisible());
        // No winning team named for a match nobody won.
        QCOMPARE(result->findChild<QLabel *>("lblStatus")->text(),
                 QStringLiteral("Матч не закончен:"));
        QCOMPARE(result->findChild<QLabel *>("lblWiner")->text(),
                 QStringLiteral("(победителя нет, счет прежний)"));
        QCOMPARE(result->findChild<QLabel *>("lblScore1")->text(), QStringLiteral("2"));

        // Back to the team window, its lists as they were; the options return to it.
        click(buttonOf(result, "cmdBack"));
        QVERIFY(com->isVisible());
        QCOMPARE(entries(com->ListPlay), QStringList({"Щуки", "Окуни"}));
        // List1 is empty because both remaining teams are in the playing list.
        QVERIFY(com->List1->count() == 0);
        click(buttonOf(com, "cmdOptions"));
        QVERIFY(game.options()->isVisible());
        QVERIFY(!com->isVisible());
        // Cancelling the options returns to the team window, not to the start window.
        click(buttonOf(game.options(), "cmdCancel"));
        QVERIFY(com->isVisible());
        QVERIFY(!game.start()->isVisible());

        // Back to the menu; the next entry reads the file again, nobody playing.
        click(buttonOf(com, "cmdBack"));
        QVERIFY(game.mainMenu()->isVisible());
        QVERIFY(!com->isVisible());
        click(buttonOf(game.mainMenu(), "cmdCom"));
        // Entering the team window again reloads pvx.cmd and empties the playing list.
        QCOMPARE(com->lbl->text(), QStringLiteral("(Файл с настройками команд успешно загружен)"));
        QCOMPARE(entries(com->List1), QStringList({"Щуки", "Окуни"}));
        QVERIFY(com->ListPlay->count() == 0);
        QVERIFY(!com->cmdGo->isEnabled());
        QCOMPARE(quit.count(), 0);
    }

    // The combo box for each player picks who plays that seat. The seats array gives how many Down
    // presses each of the two players gets.
    void aTeamMatchWithComputerPlayersPlaysToItsEndAndReplaysTheSame()
    {
        // Two teams of two: Щуки's second player and both of Окуни's are the computer's,
        // chosen in the editor and kept in the team file.
        TestPlatform platform;
        Game game(platform);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdCom"));
        frmCom *com = game.teams();
        const auto makeTeam = [&](const QString &name, const QString &prefix,
                                  std::array<int, 2> seats) {
            click(buttonOf(com, "cmdNew"));
            frmNewCom *editor = game.teamEditor();
            retype(editor->txtComName, name);
            click(editor->op[1]);
            for (int i = 0; i < 4; ++i)
                retype(editor->txt[i], prefix + QString::number(i + 1));
            for (int i = 0; i < 2; ++i) {
                // The combo box gets focus first; each Down press then moves the choice one entry,
                // so k presses pick the entry k places after the first.
                editor->cmbComp[i]->setFocus();
                for (int k = 0; k < seats[size_t(i)]; ++k)
                    QTest::keyClick(editor->cmbComp[i], Qt::Key_Down);
            }
            click(editor->cmdDone);
        };
        makeTeam(QStringLiteral("Щуки"), QStringLiteral("Щ"), {0, 1});
        makeTeam(QStringLiteral("Окуни"), QStringLiteral("О"), {2, 3});
        doubleClick(com->List1, QStringLiteral("Щуки"));
        doubleClick(com->List1, QStringLiteral("Окуни"));

        // The match as it starts, and every move made in it.
        struct Moves : MatchObserver
        {
            QList<ReplayMove> made;
            MatchOutcome outcome;
            void moveMade(const ReplayMove &move, int, int) override { made.append(move); }
            void matchEnded(const MatchOutcome &o) override { outcome = o; }
        } moves;
        platform.timerDivisor = 20;
        click(com->cmdGo);
        frmMain *match = game.match();
        QVERIFY(match && match->isVisible());
        QVERIFY(TextCodec::decode(readFile("pvx.cmd"))
                    .contains("R4=Щ4\r\nComp12=1\r\n[2]\r\nComName=Окуни\r\nK=2\r\n"));
        // The seat values follow fish order: fish 1 and 3 are Щуки's players with 0 and 1 presses,
        // fish 2 and 4 are Окуни's with 2 and 3. The remaining four entries are 0.
        QCOMPARE(match->seats(), (SavedGame::Seats{0, 2, 1, 3, 0, 0, 0, 0}));
        match->session().addObserver(&moves);
        const MatchState start = match->state();
        const MatchTeams teams = match->session().teams();

        // No hints in a team match.
        QVERIFY(!match->action("mnuItemHint")->isEnabled());
        QTest::keyClick(match, Qt::Key_F3);
        QVERIFY(!match->deskView()->marks().hintVisible);

        // Fish 1 is the person's: a gentle strike; the computers play the rest, the
        // person striking again whenever fish 1's turn comes back.
        QVERIFY(!match->computerTurn());
        // At most 60 rounds. Each waits up to 120 seconds for the match to end, or for fish 1's
        // turn with Mode() at 1, and then the person strikes.
        for (int turn = 0; turn < 60 && !moves.outcome.finished(); ++turn) {
            QTRY_VERIFY_WITH_TIMEOUT(moves.outcome.finished() ||
                                         (match->state().CurG == 1 && match->Mode() == 1),
                                     120000);
            if (!moves.outcome.finished())
                MatchKeys::strike(match, 0, 30, 5);
        }
        QVERIFY(moves.outcome.finished());
        const MatchState end = match->state();

        // The same moves from the same start give the same match.
        MatchState again = start;
        PhysicsEvents silent;
        const ReplaySimulator::Result replay =
            ReplaySimulator(again, silent, MatchKind::Team, teams).run(moves.made);
        QVERIFY(replay.end == ReplaySimulator::End::TeamWon ||
                replay.end == ReplaySimulator::End::Nobody);
        QCOMPARE(replay.turns, moves.made.size());
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(again.RybaTab(i).Life, end.RybaTab(i).Life);
            QCOMPARE(again.RybaTab(i).Xpos, end.RybaTab(i).Xpos);
            QCOMPARE(again.RybaTab(i).Ypos, end.RybaTab(i).Ypos);
            QCOMPARE(again.RybaTab(i).Phi, end.RybaTab(i).Phi);
        }
    }

    void eightTeamsAreTheMost()
    {
        // Eight teams, T1 to T8, each with one player, written as the team file before the game
        // starts.
        QString text = QStringLiteral(";x\r\n");
        for (int k = 1; k <= 8; ++k)
            text += QStringLiteral("[%1]\r\nComName=T%1\r\nK=1\r\nR1=a\r\nR2=b\r\nR3=c\r\nR4=d\r\n")
                        .arg(k);
        writeFile("pvx.cmd", TextCodec::encode(text));
        TestPlatform platform;
        Game game(platform);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdCom"));
        QCOMPARE(game.teams()->List1->count(), 8);
        click(buttonOf(game.teams(), "cmdNew"));
        // The ninth team is refused before any editor is made, so teamEditor() stays null.
        QCOMPARE(platform.shown.last().text, QStringLiteral("Больше 8 команд создавать нельзя!"));
        QVERIFY(!game.teamEditor());
        QVERIFY(game.teams()->isVisible());
    }

    void theEditorChecksWhatIsTyped()
    {
        // The second team has K=9, a count outside the range of the four count buttons.
        writeFile("pvx.cmd",
                  TextCodec::encode(QStringLiteral(
                      "[1]\r\nComName=Команда2\r\nK=1\r\nR1=a\r\nR2=b\r\nR3=c\r\nR4=d\r\n"
                      "[2]\r\nComName=Лещи\r\nK=9\r\nR1=a\r\nR2=b\r\nR3=c\r\nR4=d\r\n")));
        TestPlatform platform;
        Game game(platform);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdCom"));
        frmCom *com = game.teams();
        // A count the fish cannot take: said once, and the team plays with four.
        QCOMPARE(platform.texts().filter("Обнаружена некорректная запись в файле pvx.cmd").size(),
                 1);
        // The bad count is reported once, and the team is loaded with four players.
        QCOMPARE(game.state().ComTab(2).Kolvo, qint16(4));

        selectEntry(com->List1, QStringLiteral("Лещи"));
        click(buttonOf(com, "cmdChange"));
        frmNewCom *editor = game.teamEditor();
        QVERIFY(editor->op[3]->isChecked());
        QVERIFY(editor->txt[0]->text() == QStringLiteral("a"));
        // No name file: "Выбрать" gives an empty box, which is refused.
        click(editor->cmdName[3]);
        QCOMPARE(editor->txt[3]->text(), QString());
        // Even with one player chosen, the empty fourth box is refused, so every name box is
        // checked whatever the count.
        click(editor->op[0]);
        click(editor->cmdDone);
        QCOMPARE(platform.shown.last().text,
                 QStringLiteral("Вы не ввели некоторые имена игроков."));
        retype(editor->txt[3], QStringLiteral("d"));
        // Another team's name is accepted when changing.
        retype(editor->txtComName, QStringLiteral("Команда2"));
        click(editor->cmdDone);
        QVERIFY(com->isVisible());
        QCOMPARE(entries(com->List1), QStringList({"Команда2", "Команда2"}));

        // Creating: the name offered, a blank name, a name taken (blanks around it too).
        click(buttonOf(com, "cmdNew"));
        QCOMPARE(editor->txtComName->text(), QStringLiteral("Команда3"));
        // A name of blanks only counts as no name.
        retype(editor->txtComName, QStringLiteral("   "));
        click(editor->cmdDone);
        QCOMPARE(platform.shown.last().text, QStringLiteral("Надо ввести имя команды!"));
        QCOMPARE(platform.shown.last().icon, UserDialogs::Icon::Exclamation);
        // A trailing blank still matches "Команда2", so names are compared without surrounding
        // blanks.
        retype(editor->txtComName, QStringLiteral("Команда2 "));
        click(editor->cmdDone);
        QCOMPARE(platform.shown.last().text,
                 QStringLiteral("Команда с указанным именем уже существует. Задайте другое имя."));
        QVERIFY(editor->isVisible());

        // A pasted line break becomes a blank; a character the file cannot hold a "?".
        editor->txtComName->clear();
        // insert() bypasses key typing. The newline becomes a blank, and the emoji, which the
        // file's encoding cannot hold, becomes "?".
        editor->txtComName->insert(QString::fromUtf8("Ерши\n🐟"));
        QCOMPARE(editor->txtComName->text(), QStringLiteral("Ерши ?"));
        click(editor->cmdDone);
        QCOMPARE(game.state().ComTab(3).ComName, QStringLiteral("Ерши ?"));

        // Two teams of the same name stay two teams: each plays as itself.
        doubleClick(com->List1, QStringLiteral("Команда2"));
        doubleClick(com->List1, QStringLiteral("Команда2"));
        QCOMPARE(com->ListPlay->count(), 2);
        click(com->cmdGo);
        QVERIFY(game.match());
        QCOMPARE(game.match()->session().teams().n1, qint16(1));
        QCOMPARE(game.match()->session().teams().n2, qint16(2));
        // One player per team gives two fish.
        QCOMPARE(game.state().Num, qint16(2));
        MatchKeys::tap(game.match(), Qt::Key_Escape);
        QTRY_VERIFY(game.result()->isVisible());
        click(buttonOf(game.result(), "cmdBack"));
        QVERIFY(com->isVisible());

        // The editor's close box asks; No keeps it open.
        QSignalSpy quit(&game, &Game::quitRequested);
        click(buttonOf(com, "cmdNew"));
        // The No must be queued before close(), because the close box asks at once.
        platform.answers.enqueue(UserDialogs::Answer::No);
        editor->close();
        QVERIFY(editor->isVisible());
        QCOMPARE(platform.shown.last().text,
                 QStringLiteral("Вы действительно хотите выйти из игры?"));
        QCOMPARE(quit.count(), 0);
        click(buttonOf(editor, "cmdCancel"));
        QVERIFY(com->isVisible());
        // The team window's close box ends the program without saving.
        const QString saved = TextCodec::decode(readFile("pvx.cmd"));
        com->close();
        QCOMPARE(quit.count(), 1);
        QCOMPARE(TextCodec::decode(readFile("pvx.cmd")), saved);
    }

    void aFailedSaveOfTheTeamsSaysSo()
    {
        // A directory named pvx.cmd, with a folder inside it, stands where the team file would be
        // written.
        QVERIFY(QDir().mkpath("pvx.cmd/inside"));
        TestPlatform platform;
        Game game(platform);
        game.run();
        click(buttonOf(game.mainMenu(), "cmdCom"));
        createTeam(game, QStringLiteral("A"), 1, QStringLiteral("a"));
        // Leaving the team window saves the teams. The failed save is reported once, the directory
        // is left as it was, and the main menu still opens.
        click(buttonOf(game.teams(), "cmdBack"));
        QVERIFY(platform.texts().filter("Ошибка при сохранении файла настроек:").size() == 1);
        QVERIFY(QFileInfo(QStringLiteral("pvx.cmd/inside")).isDir());
        QVERIFY(game.mainMenu()->isVisible());
    }
};

// Generates main() for this test class. The moc include that follows is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTeamGame)
#include "tst_teamgame.moc"
