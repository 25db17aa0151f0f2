#pragma once

#include "core/ai/StrikeAdviser.h"
#include "core/files/SavedGame.h"
#include "core/files/UserDialogs.h"
#include "core/match/AimAction.h"
#include "core/match/KeyPlan.h"
#include "core/match/MatchSession.h"
#include "core/match/MoveSource.h"
#include "core/match/StrikeAim.h"
#include "core/model/MatchState.h"
#include "desktop/desk/DeskPainter.h"
#include "desktop/desk/DeskView.h"
#include "desktop/platform/GamePads.h"
#include "desktop/play/ComputerHand.h"
#include "desktop/play/Match.h"
#include "desktop/play/MatchAnnouncer.h"
#include "desktop/play/MatchClock.h"
#include "desktop/play/NetworkHand.h"
#include "net/Protocol.h"

#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QTimer>

#include <functional>
#include <memory>

class InfoBoard;
class MatchState;
class Client;
class Platform;
class QAction;
class QLabel;
class ReplayBar;
class ReplayTimeline;
class StrikeReplay;
struct SettingsForm;

// The match window. It shows the desk and the information board, applies the aiming
// actions of every hand (the players' keys, the computer's hand), runs the motion as a chain of
// single-shot timer steps and, one second after the fish have stopped, asks the match to end the
// turn. The match itself (turns, moves, the end) is the core's MatchSession; this window drives it
// on its timers and shows what it reports.
class frmMain : public QMainWindow, private MatchObserver
{
    Q_OBJECT

public:
    // Where the players go when the window has closed.
    enum class Route
    {
        Results,
        QuickGame,
        LoadScreen,
        MainMenu // "Вернуться в главный экран"
    };

    // Shows `match`, which its maker has set up; the window keeps it for as long as it
    // lives, and so do those who share it.
    frmMain(std::shared_ptr<Match> match, Platform &platform, QWidget *parent = nullptr);
    ~frmMain() override;

    Match &match() { return *m_match; }
    MatchState &state() { return m_state; }
    MatchSession &session() { return m_session; }
    const MatchSession &session() const { return m_session; }
    // The strike as the aiming has built it so far.
    const StrikeAim &strikeAim() const { return m_aim; }
    // The phase of the turn, as the game numbers it (0 none, 1 point, 2 direction,
    // 3 force, 4 moving, 5 pot).
    qint16 Mode() const { return qint16(m_session.phase()); }
    // The match reached its end by the rules.
    bool finished() const { return m_session.outcome().finished(); }

    // The moves of the replay to watch; a replay session takes its moves from here.
    // `damage` says why the record's moves stop early; it is shown when they run out.
    void setReplay(QList<ReplayMove> moves, const QString &damage = {});
    // The settings whose name boxes a saved game keeps (without them the fish's names),
    // which say how the fish are drawn, and where the window keeps its size and whether
    // it fills the screen when it closes.
    void setForm(SettingsForm *form) { m_form = form; }
    // Puts the window's size and full-screen state into the settings form: the next
    // match window opens as this one is now.
    void keepWindowSize();
    // "Загрузить игру..." closed the window: the load window follows.
    bool loadRequested() const { return m_loadRequested; }
    // "Сохранить игру...": asks for a name and writes the match between two turns.
    void mnuItemSaveClick();

    // The computer plays fish `fish` (1..8) at `level`; SeatPlayer::Person gives the
    // fish back to the keyboard. Set before Init.
    void setSeat(int fish, SeatPlayer level, quint32 seed);
    // Who plays each fish, index 0..7: 0 a person, else the computer's level.
    SavedGame::Seats seats() const;
    // The computer plays the fish whose turn it is.
    bool computerTurn() const;
    // The computer is thinking about its move, or playing its actions.
    bool computerThinking() const { return m_hand.thinking(); }
    bool computerPlaying() const { return m_hand.playing(); }

    // One action of a hand aiming the fish whose turn it is: the one path by which the
    // keyboard, the computer's hand and any other hand aim. It is shown on the desk and
    // the board, and the strike or pot it completes is applied and recorded. Ignored
    // while the board is shown, in a replay and outside the aiming (see AimAction).
    void aim(AimAction action);

    // A network match: every machine plays it through its own session. Seats of this
    // machine's people take the keys; every other seat's aim is shown as it comes and its
    // move is played when the room relays it. Set before Init.
    void setNetwork(Client *client);
    // The match went on in a new window (this machine came back to the room after a lost
    // connection): this one hears nothing more and plays nothing more; it is closed
    // without a route.
    void detachNetwork();
    bool networked() const { return m_netHand != nullptr; }
    // The fish whose turn it is is aimed on another machine, or by the room's computer.
    bool remoteTurn() const;
    // Moves relayed by the room and not yet played here, by their numbers.
    int movesQueued() const;
    // This machine only watches: none of its keys aims a fish.
    bool watching() const;
    // The moves so far of a match joined late are being played without a window's pace.
    bool catchingUp() const { return m_catchingUp; }

    // "Подсказка": draws the strike the adviser sees as best for the fish whose turn it
    // is, in a quick game and for a person's fish only; nothing in the match changes.
    // One strike a turn, however often asked: the first press shows the fish to aim at
    // and the direction, the second the point and the force too. It stays while the
    // player aims and follows what the player has fixed (the point, then the direction);
    // the strike or the pot takes it away.
    void showHint();
    bool hintAllowed() const;
    // The strike the last hint showed, and how much of it: 0 none yet this turn, 1 the
    // fish and the direction, 2 the point and the force too.
    const KeyPlan &hinted() const { return m_hinted; }
    int hintStage() const { return m_hintStage; }

    // "Показывать путь" for fish `fish`'s person: while it aims, the first stretch of
    // the fish's path and its first bounce, from a trial of the strike aimed so far.
    // Never for the computer's fish. Set before Init.
    void setShowPath(int fish, bool on);
    bool showsPath(int fish) const;

    // A record watched: the timeline under the desk and the keys that move about in it
    // (SPACE plays or pauses, the arrows go a strike on or back, Home and End to the
    // ends, + and - the speed), and a press or drag on it. A seek puts the window's own
    // session at the strike with the timeline and draws the desk anew; paused, the match
    // shows as it stands after the strike, playing, the next strike follows at once.
    ReplayBar *replayBar() const { return m_bar; }
    const ReplayTimeline *timeline() const { return m_timeline.get(); }
    void seekStrike(int position);
    void playReplay(bool play);
    // Where the theatre rests after a seek while paused; -1 while the match plays on.
    int restingAt() const { return m_restingAt; }

    // "Повтор удара" (R): the last strike of a live match shown again, slowly, on a copy;
    // the match waits meanwhile and goes on as it was. Pressed again, it stops.
    void showStrikeAgain();
    StrikeReplay *strikeAgain() const { return m_strikeAgain.get(); }

    // Starts the match: the caller has filled the match state and placed the fish.
    void Init();

    // Places the aiming marks for the fish whose turn it is.
    void ShowTarg();

    void Table();
    void UpdateWindow();
    void PipaUpdate();
    void UpdateG();

    // "Во весь экран" (F11): the window fills the screen, or is a window again.
    void toggleFullScreen();
    // The desk as it is drawn, in the view's pixels: its frame and walls.
    QRect deskRect() const;

    // Test and tool access.
    DeskView *deskView() const { return m_view; }
    InfoBoard *board() const { return m_board; }
    QLabel *lblInfo() const { return m_lblInfo; }
    // Above the desk: the player whose turn it is, in the fish's colour, and in a team
    // match the team; in a network match the machine that aims.
    QLabel *lblTeam() const { return m_lblTeam; }
    // In a network match: who is awaited after a lost connection, and the seconds left.
    QLabel *lblWaiting() const { return m_lblWaiting; }
    QAction *action(const QString &name) const;
    bool pauseActive() const { return m_clock.pauseActive(); }
    bool motionRunning() const { return m_clock.motionRunning(); }
    // A release of SPACE waits to see whether the key is really up.
    bool releasePending() const { return m_clock.releasePending(); }
    // The match is being moved on (a motion step, a move applied): no box opens now.
    bool movingOn() const { return m_movingOn; }
    // Steps of the motion loop run since the match began.
    qint64 stepCount() const { return m_session.steps(); }

signals:
    void closedTo(frmMain::Route route);
    // The player switched the perish message or the sound in the menu: the choice is
    // the player's for the matches to come.
    void choiceToggled();
    // One step of the motion has been computed and drawn.
    void motionStepped();
    // "Выход из игры" confirmed: the program ends at once.
    void exitRequested();
    // "О программе" and "Отчет об ошибках": side windows that leave the match running.
    void aboutRequested();
    void reportRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

public:
    // The first showing takes the size the player left the window at (maximised at
    // first), whatever the caller asked for.
    void setVisible(bool visible) override;

protected:
private:
    // What the match reports.
    void soundRequested(const QString &file) override;
    void eraseFish(int i) override;
    void drawFish(int i) override;
    void perishBooked(int i) override;
    void announcePerish(int i) override;
    void turnBegan(int fish) override;
    void moveMade(const ReplayMove &move, int turn, int fish) override;
    void motionStarted() override;
    void matchEnded(const MatchOutcome &outcome) override;
    bool drawsFish() const override { return true; }

    void buildMenus();
    // The timeline of a record watched, made as the replay begins.
    void setUpTheatre();
    // A key of the theatre; false when it is none of its keys.
    bool theatreKey(QKeyEvent *event);
    void theatreSpeed(int index);
    // The desk, the board and the timeline drawn anew after a seek.
    void redrawDesk();
    // "Сохранить как видео..." of a replay: the match waits while the clip is made.
    void saveVideo();
    void updateSaveEntry();
    // The computer's turn: its hand thinks, then plays its actions.
    void startThinking();
    // The network: the aim and moves relayed by the room.
    void netTurnBegan();
    // The hash of the state after the motion of the last move, for the room to compare.
    void reportNetState();
    void playQueuedMove();
    // The moves so far of a match joined late, played at once; then the desk as it stands.
    void playMovesSoFar();
    void netCaughtUp();
    // The players awaited after a lost connection, as the room last told them.
    void showWaiting();
    void netResync(const Protocol::Resync &resync);
    void netGone(const QString &reason);
    // The aim kept as the presses made so far; the move is built from them alone.
    void trackAction(AimAction action, TurnPhase phase);
    // How soon the desk's changes reach the screen.
    DeskView::Pace deskPace() const;
    // Draws the desk as large as the window allows, its proportions kept, with the
    // reach of the aiming marks round it so that the marks of a fish at its edge stay in
    // view; the turn label just above it, the status line just below, and the board
    // beside it when the window has room for it there, over its top left when not.
    void placeDesk();
    // Where the desk and its aiming marks are on the screen: a help page leaves it free.
    QRect deskOnScreen() const;
    // The labels round the desk, sized to their texts.
    void placeLabels();
    // Whose turn it is, above the desk, in the colours of the fish.
    void showTurnLabel(const QString &text, int fish);
    // Whose turn it is: the caption, the mark on the board and the tag by the fish.
    void showTurn();
    // SPACE let go for good: the strike or the pot.
    void spaceReleased();
    // An aiming action of this machine's people, from the keys or a pad; not theirs to
    // make while the computer or another machine aims.
    void playerAims(AimAction action);
    // ESC or a pad's Start let go: the players are asked whether to end the match.
    void askToEnd();
    // The game pads act as the keys do, on the window in front with no box open.
    void connectPads();
    bool padsReachHere() const;
    void padPressed(GamePads::Control control, bool repeat);
    void padReleased(GamePads::Control control);
    // A box of the match; the match's clock waits while it is open.
    UserDialogs::Answer ask(const QString &text, UserDialogs::Icon icon,
                            UserDialogs::Buttons buttons = UserDialogs::Buttons::Ok,
                            const QString &caption = {});
    // The motion, the turn's end and the last wait stop while the players answer a box
    // or set the speed, and go on afterwards where they were.
    void holdClock();
    void releaseClock();
    // Moves the match on (a motion step, a move applied) with the boxes it raises held
    // back, then shows them, the clock held; false when the window closed meanwhile.
    bool moveOn(const std::function<void()> &call);
    void SilaApply(bool pot);
    void GOutStart();
    void motionStep();
    void endOfMotion();
    void matchOver();
    void showLine();
    void hideMarks();
    void hideHint();
    // The hint as the adviser last gave it, drawn at its stage.
    void drawHint();
    // The player fixed a part of the strike: a hint in sight follows it.
    void followHint();
    // The path preview for the aim as it stands, or none.
    void showPath();
    // Keys come to the desk again after a box or a side window.
    void takeKeys();
    void setInfo(const QString &text, const QColor *back = nullptr);
    void showPointPrompt();
    // A person of this machine aims the fish whose turn it is: the keys' instructions are
    // theirs. Everyone else is told who aims, and never to press a key.
    bool aimedHere() const;
    QString lookOnText(TurnPhase phase) const;
    void showLookOn(TurnPhase phase, const QColor *back = nullptr);
    void setTxtInfo(const QString &text);
    void fatal(const QString &text);
    void PlayWav(const QString &file);
    Route route() const;

    std::shared_ptr<Match> m_match;
    MatchState &m_state;
    MatchSession &m_session;
    Platform &m_platform;
    DeskPainter m_painter;
    ReplayMoves m_replay;
    StrikeAim m_aim;

    DeskView *m_view = nullptr;
    InfoBoard *m_board = nullptr;
    QLabel *m_lblInfo = nullptr;
    QLabel *m_lblTeam = nullptr;
    QLabel *m_lblWaiting = nullptr;
    // Tells a screen reader the turns, strikes and perished fish through the status line.
    std::unique_ptr<MatchAnnouncer> m_announcer;

    MatchClock m_clock;

    SettingsForm *m_form = nullptr;
    bool m_placed = false; // the window has been shown at the size the player left it
    QString m_replayDamage;
    ComputerHand m_hand; // the computer's seats
    KeyPlan m_hinted;
    // This turn's advice: the turn it was given for and what of the strike was fixed.
    int m_hintTurn = -1;
    int m_hintStage = 0;
    StrikeAdviser::Fixed m_hintFixed;
    StrikeAdviser::Advice m_advice;
    std::array<bool, MatchState::MaxFish> m_showPath{};

    NetworkHand *m_netHand = nullptr; // a network match's seats of other machines
    // The presses of this turn's aim, whoever aims: the move is built from them, and the
    // strike's marks (m_aim) only draw it.
    KeyPlan m_plan;
    // Moves of the match so far are being played with nothing drawn, heard or asked.
    bool m_catchingUp = false;
    // The record laid out strike by strike, its bar, and the steps run per tick of the
    // motion at its speed.
    std::unique_ptr<ReplayTimeline> m_timeline;
    ReplayBar *m_bar = nullptr;
    int m_restingAt = -1;
    int m_stepsPerTick = 1;
    // The last strike of a live match: the match as it began, the move and its number.
    struct LastStrike
    {
        MatchState before;
        ReplayMove move;
        int number = 0;
    };
    std::unique_ptr<LastStrike> m_lastStrike;
    std::unique_ptr<StrikeReplay> m_strikeAgain;
    // A replay's moves and its start, for "Сохранить как видео...".
    QList<ReplayMove> m_replayMoves;
    MatchState m_replayStart;

    bool m_motionOn = false; // the motion may run; closing the window stops it
    bool m_loadRequested = false;
    // "Вернуться в главный экран" closed the window: the main menu follows.
    bool m_mainMenuRequested = false;
    bool m_GFatal = false;
    bool m_movingOn = false;
    bool m_closeAfterBoxes = false; // a fatal fault in a step: close once its box is read
    bool m_closed = false;
    bool m_escDown = false; // ESC went down in this window and is not yet up
    // A pad's Start went down in this window and is not yet up.
    bool m_padMenuDown = false;
};
