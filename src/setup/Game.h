#pragma once

#include "files/ReplayRecorder.h"
#include "files/SettingsForm.h"
#include "match/frmMain.h"
#include "model/MatchState.h"

#include <QObject>
#include <QPointer>

class ButtonCursor;
class Chronicle;
class Platform;
class frmGerb;
class frmReport;
class frmMainMenu;
class frmOptions;
class frmResult;
#include "setup/frmSplash.h"
class frmStart;

// The program: it owns the one match state, the replay record, the windows and the
// platform's services, and passes the players from window to window. Windows are made
// once and then hidden and shown; each match gets a fresh match window.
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
    ButtonCursor *buttonCursor() const { return m_cursor; }

    // The program's start: the splash, which then opens the main menu.
    void run();
    // Shows the splash (anew); it opens the main menu when it is done.
    void showSplash();
    // Leaves the splash for the main menu, making the menu on its first use.
    void splashDone();

    // Reads the settings of path into the match state and the windows' controls;
    // reports a damaged file with a message box.
    void LoadSettings(const QString &path);
    // Writes "pvx.ini" from the windows' controls and the match state.
    void SaveSettings();

    // A fresh match window; the caller sets Review and LoadGameMode, shows it and calls
    // Init.
    frmMain *newMatchWindow();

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
    void matchClosed(frmMain::Route route);
    // The windows' controls into the form, and back.
    void pullForm();
    void pushForm();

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
    ButtonCursor *m_cursor = nullptr;
    Chronicle *m_chronicle = nullptr;
    QPointer<QWidget> m_about;
    QPointer<QWidget> m_emblem;
    QPointer<QWidget> m_report;
};
