#pragma once

#include "desktop/platform/FormWindow.h"

#include <array>

class MatchState;
class Platform;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
struct SettingsForm;

// "Plotvex: Параметры": desk size, friction, the motion delay, wall, posts, sound and the
// perish message, on two panes. Click handlers change the match state at once; "Готово"
// checks and applies the rest. The settings that "pvx.ini" keeps as typed follow the
// controls as the player changes them.
class frmOptions : public FormWindow
{
    Q_OBJECT

public:
    frmOptions(MatchState &state, Platform &platform, SettingsForm &settings);

    qint16 Mx = 0;
    qint16 My = 0;
    qint16 Mode = 1;          // 1 general pane, 2 additional
    double ActCol = 12640511; // the chosen tab, in the colour of the panes

    QLabel *lblGen = nullptr;
    QLabel *lblAdv = nullptr;
    QLineEdit *txtSizeG = nullptr;
    QLineEdit *txtSizeV = nullptr;
    QCheckBox *chkMaxSize = nullptr;
    QCheckBox *chkMosRyba = nullptr;
    std::array<QRadioButton *, 3> opTr{};
    QLineEdit *txtGAccel = nullptr;
    QCheckBox *chkShowSgin = nullptr;
    QCheckBox *chkSound = nullptr;
    QCheckBox *chkBorder = nullptr;
    std::array<QRadioButton *, 2> opBord{};
    QCheckBox *chkSimm = nullptr;
    QCheckBox *chkPipa = nullptr;
    std::array<QRadioButton *, 2> opPipa{};
    QCheckBox *chkPipaSimm = nullptr;
    // The language of the texts from the next start on: Russian or English.
    std::array<QRadioButton *, 2> opLang{};
    // "Цвета рыб": each fish its own colour, or all in the one old colour.
    std::array<QRadioButton *, 2> opFishCol{};
    // "Масштаб": the whole interface from 100 to 200 per cent, from the next start on.
    QComboBox *cboScale = nullptr;

    // The load routine: the controls from the match state.
    void LoadFromState();
    // Shows the pane named by Mode.
    void ApplyMode();
    // The friction of the selected button: 30, 50 or 80.
    double selectedFriction() const;
    // Selects the friction button for ftr; other values leave the buttons alone.
    void selectFriction(double ftr);

    // The controls show the settings.
    void showSettings();

signals:
    // "Готово" accepted, or "< Назад": back to the window the options came from.
    void done();
    // "Готово" took the options the player set (just before done).
    void accepted();
    // "Выход" confirmed, or the close box: the program ends at once.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPane(int mode);
    void chkBorderClick();
    void chkPipaClick();
    void chkMaxSizeClick();
    void chkMosRybaClick();
    void cmdOK();
    void leave();
    // The controls into the settings.
    void storeSettings();
    QGroupBox *frame(const char *name, const QString &title, QRect geometry, int pane);

    MatchState &m_state;
    Platform &m_platform;
    SettingsForm &m_settings;
    QList<QWidget *> m_sizeControls; // tagged "t"
    QList<QWidget *> m_panes[2];
    QLabel *m_label6 = nullptr;
    QLabel *m_label7 = nullptr;
    bool m_leaving = false;
};
