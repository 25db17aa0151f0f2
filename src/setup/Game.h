#pragma once

#include "files/ReplayRecorder.h"
#include "files/SettingsForm.h"
#include "model/MatchState.h"

#include <QObject>
#include <QPointer>

class Platform;
#include "match/frmMain.h"

// The program: it owns the one match state, the settings as the windows show them, the
// replay record and the windows, and passes the players from window to window.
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

    // Reads "pvx.ini" and starts a quick game with its players.
    void start();
    // A fresh match window for the match described by the state; the caller sets Review
    // and LoadGameMode on it, shows it and calls Init.
    frmMain *newMatchWindow();

signals:
    void finished();

private:
    void matchClosed();

    Platform &m_platform;
    MatchState m_state;
    SettingsForm m_form;
    ReplayRecorder m_recorder;
    QPointer<frmMain> m_match;
};
