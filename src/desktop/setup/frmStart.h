#pragma once

#include "desktop/platform/FormWindow.h"

#include <array>

class Platform;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
struct SettingsForm;

// "Быстрая игра": two to eight players choose how many they are and type their names.
// The names and the count live in the settings, which the window keeps up to date as
// the players type; the program starts the match the window asks for.
class frmStart : public FormWindow
{
    Q_OBJECT

public:
    frmStart(Platform &platform, SettingsForm &settings);

    qint16 MaxG = 2;      // players chosen with the count buttons, 2..8
    bool PushAble = true; // the start button may start a match

    std::array<QRadioButton *, 7> op{};
    std::array<QLineEdit *, 8> txtG{};
    // Who plays each seat: "Человек", or the computer at one of three strengths.
    std::array<QComboBox *, 8> cmbSeat{};
    // "Показывать путь" for each seat's person; a computer's seat has none.
    std::array<QCheckBox *, 8> chkPath{};

    // The name boxes, the seats and the count buttons show the settings.
    void showSettings();

    // Selecting a count button as a click does: MaxG, the buttons' colours, and the
    // seats past the count disabled.
    void selectCount(int index);

signals:
    // "РЫБА НЕ ЖДЕТ!!!": start a quick game for the players shown.
    void startRequested();
    void optionsRequested();
    void backRequested();
    // "Выход": save the settings, then end the program.
    void exitRequested();
    // The close box: the program ends at once, without saving.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdGo();
    // Cuts from the name boxes what the game's files cannot hold and tells the player;
    // false when a name had to change.
    bool namesKeepable();

    Platform &m_platform;
    SettingsForm &m_settings;
    bool m_closingForGood = false;
    std::array<QLabel *, 8> m_seatNumber{};
};
