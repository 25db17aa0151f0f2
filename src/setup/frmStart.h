#pragma once

#include "setup/FormWindow.h"

#include <array>

class Game;
class QLineEdit;
class QRadioButton;
struct SettingsForm;

// "Быстрая игра": two to eight players choose how many they are and type their names.
// Its StartGame is the one start of every match that is not a saved game or a replay:
// quick games, team games and rematches.
class frmStart : public FormWindow
{
    Q_OBJECT

public:
    explicit frmStart(Game &game);

    qint16 MaxG = 2;      // players chosen with the count buttons, 2..8
    bool PushAble = true; // the start button may start a match

    std::array<QRadioButton *, 7> op{};
    std::array<QLineEdit *, 8> txtG{};

    // Starts a match for the caller's players, which it hides once the match opens. The
    // caller has set KtoHodit and TeamGame (and, for a team match, the fish's names,
    // colours and teams and MaxG).
    void StartGame(QWidget *caller);

    // The name boxes and the count buttons from and into the settings.
    void fromForm(const SettingsForm &form);
    void toForm(SettingsForm &form) const;

    // Selecting a count button as a click does: MaxG and the buttons' colours.
    void selectCount(int index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdGo();
    // Cuts from the name boxes what the game's files cannot hold and tells the player;
    // false when a name had to change.
    bool namesKeepable();
    void cmdBack();
    void cmdOption();

    Game &m_game;
    bool m_closingForGood = false;
};
