#pragma once

#include "core/match/MatchSession.h"
#include "desktop/platform/FormWindow.h"
#include "desktop/platform/PlayerFiles.h"

class MatchState;
class Platform;
class QLabel;
class QPushButton;

// "Итоги Рыбы": the winner, the fish of the match and, in team games, the running
// score; from here the same players play again, go back, or leave.
class frmResult : public FormWindow
{
    Q_OBJECT

public:
    frmResult(MatchState &state, Platform &platform);

    bool Success = false; // the shown match reached its end

    // Fills the window for the match just closed; `teams` are the two teams of a team
    // match; `recordAvailable` when the match left a record the player may copy or turn
    // into a clip; `picturesAvailable` when there is a match to show in pictures.
    void Update(bool finish, MatchTeams teams, bool recordAvailable, bool picturesAvailable);
    // Why the match just closed left no record, for the tool tips of the two buttons that
    // need one; set before Update, which uses it once.
    void setNoRecordReason(const QString &why) { m_noRecord = why; }
    // Clips draw every fish in its stored colour, as the option "Цвета рыб" may ask.
    void setOneFishColour(bool one) { m_oneFishColour = one; }

    void cmdGoClick();
    void cmdBackClick();
    // "Сохранить повтор как...": copies the last record under a name the player chooses.
    void cmdSavePovtClick();
    // "Сохранить как видео...": a clip of the last record, the whole match or its last
    // strike.
    void cmdSaveVideoClick();
    void cmdLoadGameClick();

    // The record the copy is made of: the quick game's (PlayerFiles::Replay) in the
    // player's folder, a network match's own record when set (before Update).
    QString recordPath() const;
    void setRecordFile(const QString &name) { m_recordFile = name; }

signals:
    // "НАЧАТЬ РЫБУ ОПЯТЬ!": the same players again; the turn order is set.
    void rematchRequested();
    void backRequested();
    // "Загрузить повтор...", confirmed: the load window with the replays.
    void loadReplayRequested();
    // "Как это было": the match just played in pictures.
    void picturesRequested();
    // "Выход" or the close box: the program ends.
    void quitRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_noRecord;
    bool m_oneFishColour = false;
    QLabel *lblStatus = nullptr;
    QLabel *lblWiner = nullptr;
    QLabel *lblRybaMatcha = nullptr;
    QLabel *lblUron = nullptr;
    QLabel *lblCom1 = nullptr;
    QLabel *lblCom2 = nullptr;
    QLabel *lblScore1 = nullptr;
    QLabel *lblScore2 = nullptr;
    QPushButton *cmdSavePovt = nullptr;
    QPushButton *cmdSaveVideo = nullptr;
    QPushButton *cmdLoadGame = nullptr;
    QPushButton *cmdPictures = nullptr; // "Как это было"
    QPushButton *cmdGo = nullptr;

    MatchState &m_state;
    Platform &m_platform;
    QString m_recordFile = PlayerFiles::Replay;
    QList<QWidget *> m_scoreBlock; // tagged "c": shown for team games only
};
