#pragma once

#include "desktop/platform/FormWindow.h"

#include <array>

class MatchState;
class Platform;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The team editor: a new team's name, its number of players and their names, or the
// same of a team that exists. It reads the name list once, when it is made.
class frmNewCom : public FormWindow
{
    Q_OBJECT

public:
    frmNewCom(MatchState &state, Platform &platform, const QString &nameFile);

    bool ChangeMode = false; // changing the team CurCom rather than creating one
    int CurCom = 0;
    qint16 Kolvo = 4;

    // A new team: the count 4, the name "Команда" with the next slot's number, the
    // players "Рыба1".."Рыба4".
    void Update();
    // Opens as the editor of a new team, or of the team in `slot`.
    void beginNew();
    void beginChange(int slot);
    // Selecting a count button as a click does.
    void selectCount(int index);

    QLineEdit *txtComName = nullptr;
    std::array<QRadioButton *, 4> op{};
    std::array<QLineEdit *, 4> txt{};
    std::array<QPushButton *, 4> cmdName{};
    // Who plays each player: "Человек", or the computer at one of three strengths.
    std::array<QComboBox *, 4> cmbComp{};
    QPushButton *cmdDone = nullptr;

signals:
    // The team in `slot` was stored; `created` when it is a new team.
    void stored(int slot, bool created);
    void backRequested();
    // Leaving the game was confirmed.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdDoneClick();
    void drawName(int index);
    bool askQuit();

    MatchState &m_state;
    Platform &m_platform;
    bool m_closingForGood = false;
};
