#pragma once

#include "setup/FormWindow.h"

class MatchState;
class QLabel;
class QPushButton;

// "Итоги Рыбы": the winner, the fish of the match and, in team games, the running
// score; from here the same players play again, go back, or leave.
class frmResult : public FormWindow
{
    Q_OBJECT

public:
    explicit frmResult(MatchState &state);

    bool Success = false; // the shown match reached its end

    // Fills the window for the match just closed.
    void Update(bool finish);

    QLabel *lblStatus = nullptr;
    QLabel *lblWiner = nullptr;
    QLabel *lblRybaMatcha = nullptr;
    QLabel *lblUron = nullptr;
    QLabel *lblCom1 = nullptr;
    QLabel *lblCom2 = nullptr;
    QLabel *lblScore1 = nullptr;
    QLabel *lblScore2 = nullptr;
    QPushButton *cmdSavePovt = nullptr;
    QPushButton *cmdLoadGame = nullptr;
    QPushButton *cmdGo = nullptr;

    void cmdGoClick();
    void cmdBackClick();

signals:
    // "НАЧАТЬ РЫБУ ОПЯТЬ!": the same players again; the turn order is set.
    void rematchRequested();
    void backRequested();
    // "Выход" or the close box: the program ends.
    void quitRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    MatchState &m_state;
    QList<QWidget *> m_scoreBlock; // tagged "c": shown for team games only
};
