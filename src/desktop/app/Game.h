#pragma once

#include "core/files/ReplayRecorder.h"
#include "core/files/SettingsForm.h"
#include "core/model/MatchState.h"
#include "desktop/play/frmMain.h"
#include "desktop/setup/frmSplash.h"

#include <QObject>
#include <QPointer>

class ButtonCursor;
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
// window.
class Game : public QObject
{
    Q_OBJECT

public:
    explicit Game(Platform &platform, QObject *parent = nullptr);
    ~Game() override;

    MatchState &state() { return m_state; }
    SettingsForm &form() { return m_form; }
    Platform &platform() { return m_platform; }
    ReplayRecorder &recorder() { return m_recorder; }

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
    // Shows the splash (anew); it opens the main menu when it is done.
    void showSplash();

    // Reads the settings of path into the match state and the settings; the windows
    // show them. Reports a damaged file with a message box.
    void LoadSettings(const QString &path);
    // Writes "pvx.ini" from the settings and the match state.
    void SaveSettings();

    // The one start of a quick game, a team game or a rematch. The caller's window is
    // hidden once the match opens; on a wrong desk or delay the options window opens
    // instead. The turn order and TeamGame are set.
    void StartGame(QWidget *caller);
    // A fresh match window of the given kind, replacing the last one; the caller fills
    // the state, shows the window and calls Init.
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

    // The program ends; nothing more is saved.
    void quit();

signals:
    void quitRequested();

private:
    void splashDone();
    void openQuickGame();
    void openTeamGame();
    void openTeamEditor(int slot);
    void teamEditorDone();
    void startTeamGame(MatchTeams teams, qint16 players);
    void openOptions(QWidget *from);
    void optionsDone();
    void startQuickGame();
    void matchClosed(frmMain::Route route);
    void showSettings();
    frmLoadGame *makeLoadWindow();
    void playLoadedGame(const SavedGame::Seats &seats);
    void playReplay(const QList<ReplayMove> &moves, const QString &damage);

    Platform &m_platform;
    MatchState m_state;
    SettingsForm m_form;
    ReplayRecorder m_recorder;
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
    ButtonCursor *m_cursor = nullptr;
    // Where "Готово" and "< Назад" of the options window lead.
    QWidget *m_optionsReturn = nullptr;
    Chronicle *m_chronicle = nullptr;
    QPointer<QWidget> m_about;
    QPointer<QWidget> m_emblem;
    QPointer<QWidget> m_report;
};
