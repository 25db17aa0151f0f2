#pragma once

#include "files/ReplayRecord.h"
#include "match/DeskPainter.h"
#include "match/DeskView.h"
#include "physics/Physics.h"
#include "physics/PhysicsEvents.h"

#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QTimer>

#include <array>

class InfoBoard;
class MatchState;
class Platform;
class QAction;
class QLabel;
class ReplayRecorder;

// The match window. It shows the desk and the information board, takes the players'
// keys through the phases of a turn, runs the motion as a chain of single-shot timer
// steps and, one second after the fish have stopped, ends the turn. The physics and the
// turn book are the headless core's; this window only drives them and shows what they
// report.
class frmMain : public QMainWindow, private PhysicsEvents
{
    Q_OBJECT

public:
    // Where the players go when the window has closed.
    enum class Route
    {
        Results,
        QuickGame,
        LoadScreen
    };

    frmMain(MatchState &state, Platform &platform, ReplayRecorder &recorder,
            const std::array<QString, 8> &names, QWidget *parent = nullptr);
    ~frmMain() override;

    // Variables of the match that other windows read and set (True = -1 in the files,
    // plain bools here).
    bool GOutRun = false;      // the motion may run
    bool Finish = false;       // the match reached its end
    bool LoadGameMode = false; // continues a saved game
    bool GSuccess = false;     // ended by the rules, or a replay ran to its end
    bool Review = false;       // a replay is watched
    bool Gor = false;          // the force just released is the pot's
    qint16 OldX = 0;           // aiming line's end when it was last rebuilt
    qint16 OldY = 0;
    qint16 Xx = 0; // chosen point of the strike, window pixels
    qint16 Yy = 0;
    qint16 Mode = 0; // phase: 0 none, 1 point, 2 direction, 3 force, 4 moving, 5 pot
    double Beta = 0; // aiming angle, radians
    qint16 Sila = 0; // force of the strike or the pot, 0..100

    // The ComTab slots of the two teams of a team match.
    void setTeams(qint16 n1, qint16 n2);
    // The moves of the replay to watch (with Review set before Init).
    void setReplay(QList<ReplayMove> moves);

    // Starts the match: the caller has filled the match state, placed the fish and set
    // Review and LoadGameMode.
    void Init();
    // Begins the turn of CurG.
    void GameKernel();
    // Applies the released force and starts the motion.
    void SilaApply();
    // Places the aiming marks for CurG.
    void ShowTarg();
    // Starts the motion loop.
    void GOutStart();

    void Table();
    void UpdateWindow();
    void PipaUpdate();
    void UpdateG();

    // Test and tool access.
    DeskView *deskView() const { return m_view; }
    InfoBoard *board() const { return m_board; }
    QLabel *lblInfo() const { return m_lblInfo; }
    QAction *action(const QString &name) const;
    bool pauseActive() const { return m_pause.isActive(); }
    bool motionRunning() const { return m_step.isActive(); }
    // Steps of the motion loop run since the window was made.
    qint64 stepCount() const { return m_steps; }

signals:
    void closedTo(frmMain::Route route);
    // One step of the motion has been computed and drawn.
    void motionStepped();
    // "Выход из игры" confirmed: the program ends at once.
    void exitRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // What the physics reports.
    void playWav(const QString &file) override;
    void eraseFish(int i) override;
    void drawFish(int i) override;
    void perishBooked(int i) override;
    void announcePerish(int i) override;

    void buildMenus();
    void motionStep();
    DeskView::Pace deskPace() const;
    void scheduleStep();
    void endOfMotion();
    void endOfTurn();
    void matchOver();
    bool ReplayNextMove();
    void rebuildLine(double x1, double y1);
    void turnLine(bool right);
    void hideMarks();
    void parkLine();
    void setInfo(const QString &text, const QColor *back = nullptr);
    void setTxtInfo(const QString &text);
    void fatal(const QString &text);
    void PlayWav(const QString &file);

    MatchState &m_state;
    Platform &m_platform;
    ReplayRecorder &m_recorder;
    const std::array<QString, 8> &m_names;
    DeskPainter m_painter;
    Physics m_physics;

    DeskView *m_view = nullptr;
    InfoBoard *m_board = nullptr;
    QLabel *m_lblInfo = nullptr;

    QTimer m_step;        // the motion chain, one step per shot
    QTimer m_pause;       // the second between the stop and the end of the turn
    QTimer m_wait;        // the pause after "nobody left"
    QElapsedTimer m_pace; // keeps the steps Gk * 10 ms apart on average
    qint64 m_due = 0;     // when the next step is due, ms on m_pace

    bool m_GFatal = false;
    bool m_closed = false;
    qint64 m_steps = 0;
    qint16 m_teamN1 = 0;
    qint16 m_teamN2 = 0;
    QList<ReplayMove> m_replay;
    qsizetype m_replayNext = 0;
    // The aiming line: start (X1, Y1), tip (X2, Y2), window pixels.
    double m_X1 = 150, m_Y1 = 10, m_X2 = 150, m_Y2 = 50;
};
