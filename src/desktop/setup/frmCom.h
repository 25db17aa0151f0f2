#pragma once

#include "core/match/MatchSession.h"
#include "desktop/platform/FormWindow.h"

class MatchState;
class Platform;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Командная игра": the teams kept in the team file; the players choose the two that
// play, create, change and delete teams, and start the match. Each list entry knows its
// team's slot, so two teams of the same name stay two teams.
class frmCom : public FormWindow
{
    Q_OBJECT

public:
    frmCom(MatchState &state, Platform &platform, const QString &teamFile);

    bool Push = true; // "Рыба!" may start a match

    // Reads the team file: every team is listed as existing, none as playing.
    void LoadCom();
    // Writes the teams to the team file; with no team nothing is written.
    void SaveCom();

    // The editor stored the team in `slot`, a new one when `created`; the status line
    // says the file does not hold it yet.
    void teamStored(int slot, bool created);

    QListWidget *ListPlay = nullptr;
    QListWidget *List1 = nullptr;
    QLabel *lbl = nullptr;
    QPushButton *cmdGo = nullptr;

signals:
    // The two teams are named, coloured and in turn order as fish 1..players.
    void startRequested(MatchTeams teams, qint16 players);
    // The settings are to be saved now (the start saves them before checking the teams).
    void saveSettingsRequested();
    void newTeamRequested();
    void changeTeamRequested(int slot);
    void optionsRequested();
    void backRequested();
    // "Выход": the teams are saved; the settings then, and the program ends.
    void exitRequested();
    // The close box: the program ends at once, without saving.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdNewClick();
    void cmdChangeClick();
    void cmdDelClick();
    void cmdGoClick();
    void addToPlay(QListWidgetItem *item);
    void backToList(QListWidgetItem *item);
    // The team of `slot` in the list, a new entry when `created`.
    void listTeam(int slot, bool created);
    QListWidgetItem *teamItem(int slot) const;
    QListWidgetItem *selectedTeam() const;
    void enableGo();
    void showSides();

    MatchState &m_state;
    Platform &m_platform;
    QString m_teamFile;
    bool m_closingForGood = false;
};
