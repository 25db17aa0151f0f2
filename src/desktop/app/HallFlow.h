#pragma once

#include "core/model/ReplayMove.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class MatchState;
class Platform;
class QWidget;
class RecordsDb;
class frmHall;
class frmMain;
struct SettingsForm;

// "Зал славы" as the program keeps it: the records in the player's folder, each
// finished match stored there with a copy of its replay, the hall's window, and the
// replays watched from it, which lead back to the hall.
class HallFlow : public QObject
{
    Q_OBJECT

public:
    // What the hall asks of the program, which alone opens windows.
    class Routes
    {
    public:
        // The main menu when it is on screen, else null.
        virtual QWidget *mainMenuShown() const = 0;
        // "< Назад": the main menu takes the place of `from`.
        virtual void backToMainMenu(QWidget *from) = 0;
        // The settings read from a replay are shown by the windows that show them.
        virtual void showSettings() = 0;
        // A replay whose settings are in the match state and the settings.
        virtual void playReplay(const QList<ReplayMove> &moves, const QString &damage) = 0;

    protected:
        ~Routes() = default;
    };

    // A hall replay's settings are read into `state` and `form`, which also give the
    // seats of a quick game the players gave to the computer.
    HallFlow(Platform &platform, MatchState &state, SettingsForm &form, Routes &routes);
    ~HallFlow() override;

    // The hall of fame in the player's data folder, opened at its first use; a problem
    // with it is told to the player once and never stops the game. Null when there is
    // none this time.
    RecordsDb *records();
    // Replaces the main menu, when it is shown, until the player goes back.
    void show();
    frmHall *window() const { return m_hall; }

    // A finished match goes into the hall, with a copy of its replay record. Of a
    // network match, `netPlayers` are who played each seat as it began (SeatPlayer
    // values) and `netRecorded` tells whether this machine kept its record.
    void storeMatch(frmMain &match, const QList<int> &netPlayers, bool netRecorded);
    // A replay's window closed toward the load window: true when it was watched from the
    // hall, which then shows again instead.
    bool replayClosed(const frmMain *match);

private:
    void playReplay(const QString &path);

    Platform &m_platform;
    MatchState &m_state;
    SettingsForm &m_form;
    Routes &m_routes;
    std::unique_ptr<RecordsDb> m_records;
    bool m_recordsTried = false;
    frmHall *m_hall = nullptr;
    bool m_replayFromHall = false; // a replay watched from the hall goes back there
};
