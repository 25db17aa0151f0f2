#pragma once

#include "setup/FormWindow.h"

class Game;
class QLabel;
class QMenu;

// "Главное меню": every mode and side window is reached from here and returns here.
class frmMainMenu : public FormWindow
{
    Q_OBJECT

public:
    explicit frmMainMenu(Game &game);

    QMenu *mnuPop = nullptr;     // "Справка"
    QMenu *mnuSupport = nullptr; // "Тех.поддержка"

    // The addresses of the game's pages on the web.
    static QString homePage() { return QStringLiteral("https://plotvex.example.org/"); }
    static QString updatePage() { return QStringLiteral("https://plotvex.example.org/update"); }

signals:
    // The main menu has hidden itself for these two and comes back when they are done.
    void chronicleRequested();
    void emblemRequested();
    // These open beside the main menu, which stays.
    void aboutRequested();
    void reportRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmdFewGamers();
    void cmdHronika();
    void emblemClicked();
    void openWebPage(const QString &address);

    Game &m_game;
    QLabel *m_emblem = nullptr;
};
