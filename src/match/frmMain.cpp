/*
 * Runs one match in a window. The constructor builds the desk view, info board, status label,
 * menus and three single-shot timers; Init prepares the state and starts the first turn through
 * GameKernel. A turn either calls ShowTarg and prompts for a strike, or, in review, applies the
 * next recorded move and starts its motion. motionStep then runs one physics step per timer tick
 * until nothing moves, endOfMotion waits a second, and endOfTurn asks TurnBook whether to start
 * the next turn or end the match. The physics reports back through the drawing and sound methods
 * here, and closeEvent stops everything once, closes the record and emits where to go next.
 */
#include "match/frmMain.h"

#include "files/ReplayRecorder.h"
#include "match/DeskView.h"
#include "match/InfoBoard.h"
#include "match/TurnBook.h"
#include "model/MatchState.h"
#include "model/Numeric.h"
#include "platform/Platform.h"
#include "platform/WidgetLook.h"
#include "setup/frmParam.h"
#include "setup/ShowHelp.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QScreen>

namespace {

const QString NL = QStringLiteral("\r\n");
const QString NL2 = NL + NL;

const QColor Green(192, 255, 192);
const QColor Pink(255, 128, 128);
const QColor Grey(224, 224, 224);

// The name is the stem plus a random number from 0 to count − 1: randomSound("ryba", 4) gives one
// of ryba0.wav to ryba3.wav.
QString randomSound(const char *stem, int count)
{
    return QString::fromLatin1(stem) + QString::number(QRandomGenerator::global()->bounded(count)) +
           QStringLiteral(".wav");
}

} // namespace

frmMain::frmMain(MatchState &state, Platform &platform, ReplayRecorder &recorder,
                 const std::array<QString, 8> &names, QWidget *parent)
    : QMainWindow(parent), m_state(state), m_platform(platform), m_recorder(recorder),
      m_names(names), m_painter(state), m_physics(state, *this)
{
    setWindowTitle(Platform::title());
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    WidgetLook::setBackColor(this, Grey);

    m_view = new DeskView(m_painter, this);
    setCentralWidget(m_view);
    m_board = new InfoBoard(m_view);
    m_board->hide();

    m_lblInfo = new QLabel(QStringLiteral("Инициализация...."), m_view);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    WidgetLook::setFont(m_lblInfo, true);
    WidgetLook::setBackColor(m_lblInfo, Pink);
    // This is only the first placement; resizeEvent later fits the label to the view's width and
    // bottom.
    m_lblInfo->setGeometry(4, 336, 425, 25);

    buildMenus();
    // The whole screen, also where no window manager maximises windows.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());

    // m_step paces the motion steps, m_pause is the gap between a finished motion and the next
    // turn, and m_wait closes the window after the everyone-perished message. Each timer is
    // single-shot, so the code restarts it every time.
    m_step.setSingleShot(true);
    m_step.setTimerType(Qt::PreciseTimer);
    connect(&m_step, &QTimer::timeout, this, &frmMain::motionStep);
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, &frmMain::endOfTurn);
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, [this] {
        // Finish is set before close, so it is already true when the window closes.
        Finish = true;
        close();
    });
}

frmMain::~frmMain() = default;

void frmMain::buildMenus()
{
    // Each action gets an object name so that action() can find it again later.
    const auto item = [this](QMenu *menu, const char *name, const QString &text) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };

    QMenu *file = menuBar()->addMenu(QStringLiteral("&Рыба"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(item(file, "mnuItem", QStringLiteral("Вернуться в главный экран")), &QAction::triggered,
            this, [this] {
                if (m_platform.message(
                        QStringLiteral("Прервать эту рыбную партию и вернуться в главное окно?"),
                        UserDialogs::Icon::Information,
                        UserDialogs::Buttons::YesNo) == UserDialogs::Answer::Yes)
                    close();
            });
    file->addSeparator();
    // Saving and loading games come with the load window; until then both stay off.
    item(file, "mnuItemSave", QStringLiteral("Сохранить игру..."))->setEnabled(false);
    item(file, "mnuItemLoad", QStringLiteral("Загрузить игру..."))->setEnabled(false);
    file->addSeparator();
    connect(item(file, "mnuItemExitGame", QStringLiteral("Выход из игры")), &QAction::triggered,
            this, [this] {
                if (m_platform.message(QStringLiteral("Вы уверены, что хотите выйти из игры?") +
                                           NL2 + QStringLiteral("Рыба-то не ждет!"),
                                       UserDialogs::Icon::Exclamation,
                                       UserDialogs::Buttons::YesNo) == UserDialogs::Answer::Yes)
                    emit exitRequested();
            });

    QMenu *service = menuBar()->addMenu(QStringLiteral("&Сервис"));
    service->setObjectName(QStringLiteral("mnuOptions"));
    QAction *redraw = item(service, "mnuItemRedraw", QStringLiteral("Перерисовать экран"));
    redraw->setShortcut(Qt::Key_F5);
    // Redraw rebuilds the surface from scratch: clear, desk and living fish, PipaUpdate when
    // PipaOn, then the player list.
    connect(redraw, &QAction::triggered, this, [this] {
        m_painter.Clear();
        UpdateWindow();
        if (m_state.PipaOn)
            PipaUpdate();
        UpdateG();
    });
    QAction *desk = item(service, "mnuItemShowDesk", QStringLiteral("Показать Доску"));
    desk->setShortcut(Qt::Key_F2);
    desk->setCheckable(true);
    // Init's setChecked(false) reaches this handler only when the item was checked, and it hides
    // the board through it.
    connect(desk, &QAction::toggled, this, [this](bool shown) {
        m_board->setVisible(shown);
        m_state.DeskShown = shown;
    });
    service->addSeparator();
    item(service, "mnuItemReport", QStringLiteral("Отчет об ошибках"))->setEnabled(false);

    QMenu *options = menuBar()->addMenu(QStringLiteral("&Настройка"));
    options->setObjectName(QStringLiteral("mnuOp"));
    QAction *sgin = item(options, "mnuItemShowSgin", QStringLiteral("Сообщать о сгинании игрока"));
    sgin->setCheckable(true);
    connect(sgin, &QAction::toggled, this, [this](bool on) { m_state.ShowSgin = on; });
    QAction *sound = item(options, "mnuItemSound", QStringLiteral("Включить звук"));
    sound->setCheckable(true);
    connect(sound, &QAction::toggled, this, [this](bool on) { m_state.SoundOn = on; });
    options->addSeparator();
    connect(item(options, "mnuItemOptions", QStringLiteral("Быстродействие...")),
            &QAction::triggered, this, [this] {
                // While the speed dialog is open, the window is disabled and hidden. However the
                // dialog finishes, it is deleted later and the window is shown maximised again.
                setEnabled(false);
                hide();
                auto *speed = new frmParam(m_state, m_platform, this);
                connect(speed, &QDialog::finished, this, [this, speed] {
                    speed->deleteLater();
                    setEnabled(true);
                    showMaximized();
                });
                speed->show();
            });

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Помошь"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(item(help, "mnuItemContent", QStringLiteral("Содержание")), &QAction::triggered, this,
            [this] { ShowHelp(m_platform); });
    help->addSeparator();
    item(help, "mnuItemAbout", QStringLiteral("О программе"))->setEnabled(false);
}

QAction *frmMain::action(const QString &name) const
{
    // Searches all descendants by object name and returns null when no action has that name; the
    // names are the ones set in buildMenus.
    return findChild<QAction *>(name);
}

void frmMain::setTeams(qint16 n1, qint16 n2)
{
    m_teamN1 = n1;
    m_teamN2 = n2;
}

void frmMain::setReplay(QList<ReplayMove> moves)
{
    // Review takes moves from the start, one per turn, through ReplayNextMove.
    m_replay = std::move(moves);
    m_replayNext = 0;
}

// ---- drawing -------------------------------------------------------------------------

void frmMain::Table()
{
    QString error;
    // A failed desk drawing is reported, but flush still runs, so whatever was drawn is shown.
    if (!m_painter.Table(&error))
        m_platform.message(QStringLiteral("Ошибка при загрузке gif-файла.") + NL2 + error,
                           UserDialogs::Icon::Error);
    m_view->flush(deskPace());
}

void frmMain::UpdateWindow()
{
    QString error;
    if (!m_painter.UpdateWindow(&error))
        m_platform.message(QStringLiteral("Ошибка при загрузке gif-файла.") + NL2 + error,
                           UserDialogs::Icon::Error);
    m_view->flush(deskPace());
}

void frmMain::PipaUpdate()
{
    m_painter.PipaUpdate();
    m_view->flush(deskPace());
}

DeskView::Pace frmMain::deskPace() const
{
    // At Gk 0 steps come far faster than any display shows them: while they run, the
    // surface follows every step and the screen gets a frame per refresh. The end of
    // the motion shows all.
    return GOutRun && m_state.Gk == 0 ? DeskView::Pace::Refresh : DeskView::Pace::Now;
}

void frmMain::UpdateG()
{
    // The list follows the turn order and shows only living fish. An order entry outside
    // 1..MaxFish stops the match through fatal, and the list is left partly filled.
    QListWidget *list = m_board->GList;
    list->clear();
    for (int a = 1; a <= m_state.Num; ++a) {
        const int fish = m_state.KtoHodit(a);
        if (fish < 1 || fish > MatchState::MaxFish) {
            fatal(QStringLiteral("Обнаружена неустранимая ошибка. Продолжение игры невозможно.") +
                  NL2 + QStringLiteral("Подробности:") + NL + QStringLiteral("Модуль: UpdateG") +
                  NL + QStringLiteral("Параметр i: ") + QString::number(a) + NL +
                  QStringLiteral("9 Индекс выходит за пределы допустимого диапазона"));
            return;
        }
        if (m_state.RybaTab(fish).Life)
            list->addItem(m_state.RybaTab(fish).RName);
    }
}

void frmMain::fatal(const QString &text)
{
    m_platform.message(text, UserDialogs::Icon::Error);
    // fatal marks the match as neither finished nor successful, then closes the window. m_GFatal
    // keeps Init from going on to GameKernel.
    Finish = false;
    m_GFatal = true;
    GSuccess = false;
    close();
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The status line stays 50 pixels above the bottom edge.
    const QSize inner = m_view->size();
    // The label keeps its height, spans the view less 4 pixels on each side, and ends 25 pixels
    // above the view's bottom edge.
    m_lblInfo->setGeometry(4, inner.height() - m_lblInfo->height() - 25, inner.width() - 8,
                           m_lblInfo->height());
}

// ---- what the physics reports ----------------------------------------------------------

void frmMain::PlayWav(const QString &file)
{
    // Sounds play only while SoundOn is set; playWav, the physics' entry point, goes through this
    // same check.
    if (m_state.SoundOn)
        m_platform.playWav(file);
}

void frmMain::playWav(const QString &file)
{
    PlayWav(file);
}

void frmMain::eraseFish(int i)
{
    m_painter.EraseRyba(i);
}

void frmMain::drawFish(int i)
{
    m_painter.DrawRyba(i);
}

void frmMain::perishBooked(int)
{
    // Once a perish is booked, the player list and the desk are rebuilt, and PipaUpdate runs when
    // PipaOn.
    UpdateG();
    UpdateWindow();
    if (m_state.PipaOn)
        PipaUpdate();
}

void frmMain::announcePerish(int i)
{
    // Pending drawing is put on screen before the message box blocks.
    m_view->flush();
    m_platform.message(QStringLiteral("Рыба ") + m_state.RybaTab(i).RName +
                       QStringLiteral(" сгинула!!!"));
}

// ---- the turn ----------------------------------------------------------------------

void frmMain::Init()
{
    // Only a fresh match that is neither a review, a team game nor a loaded game writes a record.
    // If the record cannot be opened, the window closes before anything else is set up.
    m_physics.setReview(Review);
    if (!Review && !m_state.TeamGame && !LoadGameMode) {
        if (!m_recorder.OpenRecord(QStringLiteral("pvx.sav"), m_state, m_names)) {
            close();
            return;
        }
    }
    m_GFatal = false;
    if (m_state.SoundOn)
        PlayWav(randomSound("ryba", 4));
    Finish = false;
    GSuccess = false;
    m_state.DeskShown = false;
    action(QStringLiteral("mnuItemShowDesk"))->setChecked(false);

    action(QStringLiteral("mnuItemShowSgin"))->setChecked(m_state.ShowSgin);
    action(QStringLiteral("mnuItemSound"))->setChecked(m_state.SoundOn);
    m_board->lblComT->setVisible(m_state.TeamGame);
    m_board->lblCom->setVisible(m_state.TeamGame);

    // A loaded game keeps its perish order and its current fish.
    if (!LoadGameMode)
        for (int i = 1; i <= m_state.Num; ++i)
            m_state.WhoSgin(i) = 0;

    if (!isVisible())
        showMaximized();
    UpdateWindow();
    if (m_state.PipaOn)
        PipaUpdate();

    if (!LoadGameMode)
        m_state.CurG = m_state.KtoHodit(1);
    UpdateG();
    // If UpdateG met a bad turn-order entry, fatal has already closed the window, so no turn
    // starts.
    if (!m_GFatal)
        GameKernel();
}

void frmMain::setInfo(const QString &text, const QColor *back)
{
    m_lblInfo->setText(text);
    if (back)
        WidgetLook::setBackColor(m_lblInfo, *back);
}

void frmMain::setTxtInfo(const QString &text)
{
    m_board->txtInfo->setText(text);
}

void frmMain::GameKernel()
{
    const Ryba &fish = m_state.RybaTab(m_state.CurG);
    m_board->lblCurGamer->setText(fish.RName);
    Sila = 0;
    Mode = 1;

    // In review, the next recorded move is applied at once and its motion starts. When no moves
    // are left and the window is still open, the end of the record is announced and the window
    // closes as a success.
    if (Review) {
        if (ReplayNextMove()) {
            setInfo(QStringLiteral("Это повтор!"));
            m_physics.WallCheck(m_state.CurG);
            GOutRun = true;
            GOutStart();
        } else if (!m_closed) {
            m_platform.message(QStringLiteral("Конец записи!"), UserDialogs::Icon::Information,
                               UserDialogs::Buttons::Ok, QStringLiteral("Просмотр повтора"));
            GSuccess = true;
            m_pause.stop();
            GOutRun = false;
            close();
        }
        return;
    }

    WidgetLook::setBackColor(m_lblInfo, Green);
    if (m_state.TeamGame) {
        // A nonzero Com picks team m_teamN2, otherwise m_teamN1. A team number outside 1..MaxTeams
        // leaves the label as it was.
        const qint16 team = fish.Com != 0 ? m_teamN2 : m_teamN1;
        if (team >= 1 && team <= MatchState::MaxTeams)
            m_board->lblCom->setText(m_state.ComTab(team).ComName);
    }
    ShowTarg();
    setInfo(QStringLiteral("Выберите стрелками <- и -> точку удара, к которой будет "
                           "прилагаться. Потом нажмите ENTER."));
    setTxtInfo(QStringLiteral("Выберите стрелками <- и -> точку удара. Потом нажмите ENTER."));
}

bool frmMain::ReplayNextMove()
{
    if (m_replayNext >= m_replay.size())
        return false;
    const ReplayMove &move = m_replay.at(m_replayNext++);
    // A pot move sets Sila to G rounded by roundHalfEven and applies it. Any other move strikes
    // the current fish with the recorded vector and point.
    if (move.isPot()) {
        Sila = qint16(roundHalfEven(move.G));
        m_physics.GorApply(Sila);
    } else {
        m_physics.StrikeAt(m_state.CurG, move.Xvec, move.Yvec, move.X, move.Y);
    }
    return true;
}

void frmMain::endOfTurn()
{
    // The pause timer is stopped here, and nothing more happens once the window is closed.
    m_pause.stop();
    if (m_closed)
        return;

    int winner = 0;
    // Winner names the fish TurnBook reports, and TeamWon names the team in WinCom. Nobody ends a
    // team game at once; otherwise it shows the message and lets m_wait close the window.
    switch (TurnBook::EndTurn(m_state, m_teamN1, m_teamN2, &winner)) {
    case TurnBook::Outcome::NextTurn:
        Mode = 1;
        GameKernel();
        return;
    case TurnBook::Outcome::Winner:
        PlayWav(QStringLiteral("clap.wav"));
        setInfo(QStringLiteral("Выиграл игрок ") + m_state.RybaTab(winner).RName +
                QStringLiteral(" !!!"));
        matchOver();
        return;
    case TurnBook::Outcome::TeamWon:
        PlayWav(QStringLiteral("applause.wav"));
        setInfo(QStringLiteral("Выиграла команда ") + m_state.ComTab(m_state.WinCom).ComName +
                QStringLiteral(" !!!"));
        matchOver();
        return;
    case TurnBook::Outcome::Nobody:
        if (m_state.TeamGame) {
            setInfo(QStringLiteral("Никто не выиграл."));
            matchOver();
        } else {
            const QString text = QStringLiteral("Вы живых не осталось никого...Все сгинули!");
            setInfo(text);
            setTxtInfo(text);
            GSuccess = true;
            m_view->flush();
            // The players read it for two seconds; the window then closes by itself.
            m_wait.start(m_platform.timerInterval(2000));
        }
        return;
    case TurnBook::Outcome::NoPlayer:
        fatal(QStringLiteral("Обнаружена неустранимая ошибка. Продолжение игры невозможно.") + NL2 +
              QStringLiteral("В порядке ходов нет ни одной живой рыбы."));
        return;
    }
}

void frmMain::matchOver()
{
    GSuccess = true;
    m_view->flush();
    m_platform.message(QStringLiteral("Рыба закончена!"), UserDialogs::Icon::Exclamation,
                       UserDialogs::Buttons::Ok, Platform::title());
    Finish = true;
    // GSuccess is already set, so closeEvent routes to Results unless this is a review.
    close();
}

// ---- the motion --------------------------------------------------------------------------

void frmMain::GOutStart()
{
    m_pause.stop();
    m_pace.start();
    // The first step runs at once.
    m_due = -m_platform.timerInterval(m_state.Gk * 10);
    scheduleStep();
}

void frmMain::scheduleStep()
{
    // Each step is due Gk * 10 ms after the one before, however long drawing took; a
    // step held up by a message box starts the count afresh.
    const int interval = m_platform.timerInterval(m_state.Gk * 10);
    const qint64 now = m_pace.elapsed();
    m_due += interval;
    // With a 30 ms interval and the previous due time at 60: at now 100 the new due time is 90, so
    // the step fires at once to catch up. At now 200, 90 lies more than an interval behind, so the
    // due time becomes 200 and the next one 230, with no burst of late steps.
    if (m_due < now - interval)
        m_due = now;
    m_step.start(int(qMax<qint64>(0, m_due - now)));
}

void frmMain::motionStep()
{
    // Closing the window stops the motion at the start of its next step.
    if (!GOutRun || m_closed)
        return;
    // m_steps counts every physics step this window runs.
    ++m_steps;
    const bool moving = m_physics.Step();
    // The window may have closed during Step, so it is checked again before drawing or scheduling.
    if (m_closed)
        return;
    m_view->flush(deskPace());
    emit motionStepped();
    if (moving) {
        // GOutRun may have been cleared during the step, and then no further step is scheduled.
        if (GOutRun)
            scheduleStep();
        return;
    }
    endOfMotion();
}

void frmMain::endOfMotion()
{
    // The motion is over: the desk is redrawn in full, and after a one-second pause m_pause calls
    // endOfTurn.
    GOutRun = false;
    Mode = 0;
    UpdateWindow();
    if (m_state.PipaOn)
        PipaUpdate();
    setInfo(QStringLiteral("Переход хода..."));
    WidgetLook::setBackColor(m_board->lblGor, Green);
    m_pause.start(m_platform.timerInterval(1000));
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // The event is always accepted; only the first close does the teardown.
    event->accept();
    if (m_closed)
        return;
    m_closed = true;
    GOutRun = false;
    m_step.stop();
    m_pause.stop();
    m_wait.stop();

    if (m_state.SoundOn)
        m_platform.stopSounds();
    // The record is closed in exactly the cases where Init did not open one for writing; a fresh
    // match ends its record instead.
    if (Review || m_state.TeamGame || LoadGameMode)
        m_recorder.CloseRecord();
    else
        m_recorder.EndRecord();

    // A success outside review goes to Results, a team game always to Results, any review to
    // LoadScreen, and anything else to QuickGame.
    Route route = Route::QuickGame;
    if (GSuccess && !Review)
        route = Route::Results;
    else if (m_state.TeamGame)
        route = Route::Results;
    else if (Review)
        route = Route::LoadScreen;
    emit closedTo(route);
}
