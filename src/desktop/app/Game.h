#pragma once

#include "core/files/SettingsForm.h"
#include "core/model/MatchState.h"
#include "desktop/app/HallFlow.h"
#include "desktop/app/NetGameFlow.h"
#include "desktop/play/frmMain.h"
#include "desktop/setup/frmSplash.h"
#include "net/Server.h"

#include <QObject>
#include <QPointer>

#include <memory>

class ButtonCursor;
class Client;
class MatchFigures;
class RecordsDb;
class frmHall;
class frmNet;
class frmPictures;
class Chronicle;
class Platform;
class frmCom;
class frmGerb;
class frmLoadGame;
class frmReport;
class frmMainMenu;
class frmNewCom;
class frmOptions;
class frmResult;
class frmStart;

// The program: it owns the one match state, the settings, the replay record, the
// windows and the platform's services. Windows never open one another: each says what
// the players asked for and the program routes them, remembering where they came from.
// Windows are made once and then hidden and shown; each match gets a fresh match
// window. The network game and the hall of fame are flows of their own
// (NetGameFlow, HallFlow), which ask the program for the windows they lead to.
class Game : public QObject, private NetGameFlow::Routes, private HallFlow::Routes
{
    Q_OBJECT

public:
    explicit Game(Platform &platform, QObject *parent = nullptr);
    ~Game() override;

    // What the next match starts from: the windows that set a match up fill it, and the
    // end of a match brings its state back here (the turn order of a rematch, the score,
    // the settings changed in the match). A match plays on a copy of its own.
    MatchState &state() { return m_state; }
    SettingsForm &form() { return m_form; }
    Platform &platform() { return m_platform; }

    frmMain *match() const { return m_match; }
    frmSplash *splash() const { return m_splash; }
    frmMainMenu *mainMenu() const { return m_mainMenu; }
    frmStart *start() const { return m_start; }
    frmOptions *options() const { return m_options; }
    frmResult *result() const { return m_result; }
    // The load window, made at its first showing.
    frmLoadGame *loadWindow() const { return m_load; }

    // Shows the load window with the saved games (mode 2) or the replays (mode 1), in
    // the window state of `from`; its list is read anew.
    void showLoadWindow(qint16 mode, QWidget *from);
    // The team window and the team editor, made at their first use.
    frmCom *teams() const { return m_com; }
    frmNewCom *teamEditor() const { return m_newCom; }

    // The program's start: the splash, which then opens the main menu.
    void run();
    // The program's start with a file named on the command line, or a file handed to
    // the running program: a saved game ("*.pvx") or a replay ("*.sav") is loaded with
    // the checks and messages of the load window and its match begins. A file that
    // cannot be played gives its message and the main menu shows. True when the match
    // began. A file handed over names the screen `from` the player is at: it is hidden
    // when the match begins and stays when the file cannot be played.
    bool openFile(const QString &path, QWidget *from = nullptr);
    // Shows the splash (anew); it opens the main menu when it is done.
    void showSplash();

    // The language the program's texts speak ("" Russian, "en" English), settled at its
    // start from the command line or the settings. The options window shows it, and
    // what the player chooses there for the next start, whatever the settings read later.
    void setLanguage(const QString &language);

    // Reads the settings of path into the match state and the settings; the windows
    // show them. Reports a damaged file with a message box.
    void LoadSettings(const QString &path);
    // Writes "pvx.ini" from the settings and the match state.
    void SaveSettings();

    // The one start of a quick game, a team game or a rematch. The caller's window is
    // hidden once the match opens; on a wrong desk or delay the options window opens
    // instead. The turn order and TeamGame are set.
    void StartGame(QWidget *caller);
    // A fresh match of the given kind from the state as it stands, in a window of its own
    // that replaces the last one; the caller shows the window and calls Init (playMatch).
    frmMain *newMatchWindow(MatchKind kind, MatchTeams teams = {});
    // Opens the record of a recorded match, then shows the window and starts the match.
    // False when the record could not be opened and the players chose not to play
    // without it: the window is closed again.
    bool playMatch(frmMain *match);

    // The extras. The chronicle replaces the main menu until the player goes back; the
    // about box opens beside the window that asked for it; the emblem window replaces
    // the main menu until it closes; the error report opens over whatever is shown.
    void showChronicle();
    void showAbout(QWidget *beside);
    void showEmblem();
    void showReport();
    Chronicle *chronicle() const { return m_chronicle; }
    frmGerb *emblem() const;
    frmReport *report() const;

    // "Сетевая игра": the window to create or join a network game, made at its first use,
    // and the client it speaks to the room through. A created game's server runs here.
    void openNetGame();
    frmNet *netWindow() const { return m_netFlow.window(); }
    Client *client() const { return m_netFlow.client(); }
    Server *server() const { return m_netFlow.server(); }
    // How long the last return to a network match's seats from their ticket took, ms
    // (NetGameFlow::lastReturnMs).
    qint64 lastReturnMs() const { return m_netFlow.lastReturnMs(); }
    // The figures of the last match, gathered while it was played.
    const MatchFigures *figures() const { return m_lastMatch ? &m_lastMatch->figures() : nullptr; }
    // "Как это было": the last match in pictures, over the results.
    void showPictures();
    frmPictures *pictures() const { return m_pictures; }
    // The hall of fame in the player's data folder, opened at its first use; a problem
    // with it is told to the player once and never stops the game. Null when there is
    // none this time.
    RecordsDb *records() { return m_hallFlow.records(); }
    // "Зал славы": replaces the main menu until the player goes back.
    void showHall() { m_hallFlow.show(); }
    frmHall *hall() const { return m_hallFlow.window(); }

    // The program ends; nothing more is saved.
    void quit() override;

    // Another copy of the game on this player's folder was started: the game comes
    // forward and, with a file, opens it when the player is at a screen where a new
    // match may begin, else says why not.
    void comeForward();
    void openHandedFile(const QString &path);
    // The screen the player is at, when it is one a match may start from (the main menu,
    // the quick-game, load or results window with no box open); else null.
    QWidget *safeScreen() const;

signals:
    void quitRequested();

private:
    void splashDone();
    void makeMainMenu();
    void openQuickGame();
    void openTeamGame();
    void openTeamEditor(int slot);
    void teamEditorDone();
    void startTeamGame(MatchTeams teams, qint16 players);
    void openOptions(QWidget *from);
    void optionsDone();
    void startQuickGame();
    void matchClosed(frmMain::Route route);
    // The menu's perish message and sound, switched in a quick or team match, become the
    // player's settings and are written at once.
    void keepToggles(frmMain *match);
    // Whether the player's settings tell of a perished fish at once.
    bool playerAnnounces() const;
    // Why a match left no record the results could copy or turn into a clip.
    QString noRecordReason(frmMain &match) const;
    // The window of the match made for `match`, replacing the last one.
    frmMain *showMatch(std::shared_ptr<Match> match) override;
    // The last match window goes: it plays no more and is deleted once no box is open,
    // never under a callback or a box of its own.
    void retireMatchWindow();
    // The main menu, with the plain cursor, takes the place of `from`, which is hidden
    // and whose window state it shows in; with no `from` it shows as it was. Nothing
    // shows while there is no main menu.
    void backToMainMenu(QWidget *from) override;
    QWidget *mainMenuShown() const override;
    void hideResults() override;
    QWidget *resultsWindow() const override;
    void showSettings() override;
    frmLoadGame *makeLoadWindow();
    void playLoadedGame(const SavedGame::Seats &seats);
    void playReplay(const QList<ReplayMove> &moves, const QString &damage) override;

    Platform &m_platform;
    MatchState m_state;
    SettingsForm m_form;
    // Gone after everything else of the program's: the network game's client outlives
    // the match windows that speak to it.
    NetGameFlow m_netFlow;
    HallFlow m_hallFlow;
    QPointer<frmMain> m_match;
    QPointer<frmSplash> m_splash;
    frmMainMenu *m_mainMenu = nullptr;
    frmStart *m_start = nullptr;
    frmOptions *m_options = nullptr;
    frmResult *m_result = nullptr;
    frmLoadGame *m_load = nullptr;
    frmCom *m_com = nullptr;
    frmNewCom *m_newCom = nullptr;
    // The two teams of the last team match and their fish.
    MatchTeams m_teams;
    qint16 m_teamPlayers = 2;
    bool m_languageSettled = false;
    // The language the options window showed when it opened: "Готово" keeps a change.
    QString m_languageAtOptions;
    int m_scaleAtOptions = 100; // and the interface scale, likewise
    ButtonCursor *m_cursor = nullptr;
    // Where "Готово" and "< Назад" of the options window lead.
    QWidget *m_optionsReturn = nullptr;
    Chronicle *m_chronicle = nullptr;
    QPointer<QWidget> m_about;
    QPointer<QWidget> m_emblem;
    QPointer<QWidget> m_report;
    // "pvx.ini" is there but could not be read: it is not replaced until the player has
    // set the options ("Готово", m_settingsChosen), and is then kept as "pvx.ini.bak".
    bool m_settingsUnread = false;
    bool m_settingsChosen = false;
    // The last match made: its figures, record and state outlive its window.
    std::shared_ptr<Match> m_lastMatch;
    frmPictures *m_pictures = nullptr;
};
