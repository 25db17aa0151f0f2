#pragma once

#include "desktop/platform/FormWindow.h"

class Platform;
class QLabel;
class QMenu;

// "Главное меню": every mode and side window is reached from here and returns here.
class frmMainMenu : public FormWindow
{
    Q_OBJECT

public:
    explicit frmMainMenu(Platform &platform);

    QMenu *mnuPop = nullptr;     // "Справка"
    QMenu *mnuSupport = nullptr; // "Тех.поддержка"

signals:
    void quickGameRequested();
    // The load window, with the saved games or with the replays.
    void loadGameRequested();
    void loadReplayRequested();
    void teamGameRequested();
    void netGameRequested();
    void splashRequested();
    // The chronicle and the emblem window take the main menu's place until they are done.
    void chronicleRequested();
    void emblemRequested();
    // "Зал славы" takes the main menu's place until the player goes back.
    void hallRequested();
    // These open beside the main menu, which stays.
    void aboutRequested();
    void reportRequested();
    // Closing confirmed: the program ends.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void emblemClicked();

    Platform &m_platform;
    QLabel *m_emblem = nullptr;
};
