#include "desktop/play/frmMain.h"

#include "core/files/SavedGame.h"
#include "core/files/SettingsForm.h"
#include "core/files/Terminal.h"
#include "core/match/Aiming.h"
#include "core/match/ReplayTimeline.h"
#include "core/model/MatchState.h"
#include "desktop/clip/VideoExport.h"
#include "desktop/desk/DeskView.h"
#include "desktop/desk/FishPalette.h"
#include "desktop/desk/InfoBoard.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/ScreenReader.h"
#include "desktop/platform/ShowHelp.h"
#include "desktop/platform/WidgetLook.h"
#include "desktop/play/frmParam.h"
#include "desktop/play/ReplayBar.h"
#include "desktop/play/StrikeReplay.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QScreen>

namespace {

const QColor Green(192, 255, 192);
const QColor Pink(255, 128, 128);
const QColor Grey(224, 224, 224);

QString randomSound(const char *stem, int count)
{
    return QString::fromLatin1(stem) + QString::number(QRandomGenerator::global()->bounded(count)) +
           QStringLiteral(".wav");
}

} // namespace

frmMain::frmMain(std::shared_ptr<Match> match, Platform &platform, QWidget *parent)
    : QMainWindow(parent), m_match(std::move(match)), m_state(m_match->state()),
      m_session(m_match->session()), m_platform(platform), m_painter(m_state), m_clock(platform),
      m_hand(m_state, m_session, platform)
{
    m_session.addObserver(this);
    if (m_session.review())
        m_session.setMoveSource(&m_replay);

    setWindowTitle(Platform::title());
    // Any size: the desk is drawn as large as the window is.
    setMinimumSize(480, 360);
    WidgetLook::setBackColor(this, Grey);

    m_view = new DeskView(m_painter, this);
    setCentralWidget(m_view);
    m_board = new InfoBoard(m_view);
    m_board->hide();
    ScreenReader::describe(m_view, tr("Игровой стол"),
                           tr("Стрелки выбирают точку и направление удара, ENTER их "
                              "подтверждает, пробел набирает силу, G — горшок, F2 — Доска"));

    m_lblInfo = new QLabel(tr("Инициализация...."), m_view);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    WidgetLook::setFont(m_lblInfo, true);
    WidgetLook::setBackColor(m_lblInfo, Pink);
    m_lblInfo->setGeometry(4, 336, 425, 25);
    ScreenReader::describe(m_lblInfo, {},
                           tr("Строка состояния: что делать сейчас, чей ход, удары и "
                              "сгинувшие рыбы"));
    m_announcer =
        std::make_unique<MatchAnnouncer>(m_state, m_lblInfo, [this] { return m_catchingUp; });
    m_session.addObserver(m_announcer.get());
    // Under the status line: a network match's player whose machine is awaited, with the
    // room's own countdown, shown alike on every machine whoever aims.
    m_lblWaiting = new QLabel(m_view);
    m_lblWaiting->setObjectName(QStringLiteral("lblWaiting"));
    WidgetLook::setFont(m_lblWaiting, true);
    WidgetLook::setBackColor(m_lblWaiting, QColor(255, 255, 192));
    m_lblWaiting->hide();

    buildMenus();
    // Just above the desk, so whose turn it is stays in sight whether or not the board
    // is open.
    m_lblTeam = new QLabel(m_view);
    m_lblTeam->setObjectName(QStringLiteral("lblTeam"));
    WidgetLook::setFont(m_lblTeam, true, 12);
    m_lblTeam->setContentsMargins(12, 2, 12, 2);
    m_lblTeam->hide();

    connect(&m_clock, &MatchClock::stepDue, this, &frmMain::motionStep);
    connect(&m_clock, &MatchClock::pauseOver, this, [this] {
        if (!m_closed)
            m_session.endTurn();
    });
    connect(&m_clock, &MatchClock::lastWaitOver, this, &QWidget::close);
    connect(&m_hand, &ComputerHand::moveReady, this, [this] {
        // The players now watch the computer's hand as they would a player's.
        showPointPrompt();
    });
    connect(&m_hand, &ComputerHand::acted, this, &frmMain::aim);
    connect(&m_clock, &MatchClock::releaseOver, this, &frmMain::spaceReleased);
    connectPads();
}

frmMain::~frmMain()
{
    // The match may outlive its window (its figures, its record) and hears it no more.
    m_session.removeObserver(this);
    m_session.removeObserver(m_announcer.get());
}

void frmMain::buildMenus()
{
    const auto item = [this](QMenu *menu, const char *name, const QString &text) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };

    QMenu *file = menuBar()->addMenu(tr("&Рыба"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(item(file, "mnuItem", tr("Вернуться в главный экран")), &QAction::triggered, this,
            [this] {
                if (ask(watching() ? tr("Перестать смотреть эту Рыбу?")
                                   : tr("Прервать эту рыбную партию и вернуться в главное окно?"),
                        UserDialogs::Icon::Information,
                        UserDialogs::Buttons::YesNo) != UserDialogs::Answer::Yes)
                    return;
                m_mainMenuRequested = true;
                close();
            });
    file->addSeparator();
    QAction *save = item(file, "mnuItemSave", tr("Сохранить игру..."));
    save->setEnabled(false);
    connect(save, &QAction::triggered, this, &frmMain::mnuItemSaveClick);
    connect(item(file, "mnuItemLoad", tr("Загрузить игру...")), &QAction::triggered, this, [this] {
        if (ask(tr("Вы уверены, что хотите закрыть эту Рыбу и загрузить сохраненную игру?"),
                UserDialogs::Icon::Information,
                UserDialogs::Buttons::YesNo) != UserDialogs::Answer::Yes)
            return;
        // The match is broken off: its record stays without the closing line.
        m_loadRequested = true;
        close();
    });
    QAction *video = item(file, "mnuItemSaveVideo", tr("Сохранить как видео..."));
    video->setVisible(m_session.review());
    connect(video, &QAction::triggered, this, &frmMain::saveVideo);
    file->addSeparator();
    connect(item(file, "mnuItemExitGame", tr("Выход из игры")), &QAction::triggered, this, [this] {
        if (ask(tr("Вы уверены, что хотите выйти из игры?") + NL2 + tr("Рыба-то не ждет!"),
                UserDialogs::Icon::Exclamation,
                UserDialogs::Buttons::YesNo) == UserDialogs::Answer::Yes)
            emit exitRequested();
    });

    QMenu *service = menuBar()->addMenu(tr("&Сервис"));
    service->setObjectName(QStringLiteral("mnuOptions"));
    QAction *redraw = item(service, "mnuItemRedraw", tr("Перерисовать экран"));
    redraw->setShortcut(Qt::Key_F5);
    connect(redraw, &QAction::triggered, this, [this] {
        m_painter.Clear();
        UpdateWindow();
        if (m_state.PipaOn)
            PipaUpdate();
        UpdateG();
    });
    QAction *desk = item(service, "mnuItemShowDesk", tr("Показать Доску"));
    desk->setShortcut(Qt::Key_F2);
    desk->setCheckable(true);
    connect(desk, &QAction::toggled, this, [this](bool shown) {
        m_board->setVisible(shown);
        m_state.DeskShown = shown;
        placeDesk();
    });
    QAction *full = item(service, "mnuItemFullScreen", tr("Во весь экран"));
    full->setShortcut(Qt::Key_F11);
    full->setCheckable(true);
    connect(full, &QAction::triggered, this, &frmMain::toggleFullScreen);
    QAction *hint = item(service, "mnuItemHint", tr("Подсказка"));
    hint->setShortcut(Qt::Key_F3);
    // Our own help for beginners; a team match is played without it.
    hint->setEnabled(m_session.kind() == MatchKind::Quick || m_session.kind() == MatchKind::Loaded);
    connect(hint, &QAction::triggered, this, &frmMain::showHint);
    QAction *again = item(service, "mnuItemStrikeAgain", tr("Повтор удара"));
    again->setShortcut(Qt::Key_R);
    again->setVisible(!m_session.review());
    connect(again, &QAction::triggered, this, &frmMain::showStrikeAgain);
    service->addSeparator();
    connect(item(service, "mnuItemReport", tr("Отчет об ошибках")), &QAction::triggered, this,
            &frmMain::reportRequested);

    QMenu *options = menuBar()->addMenu(tr("&Настройка"));
    options->setObjectName(QStringLiteral("mnuOp"));
    QAction *sgin = item(options, "mnuItemShowSgin", tr("Сообщать о сгинании игрока"));
    sgin->setCheckable(true);
    connect(sgin, &QAction::toggled, this, [this](bool on) { m_state.ShowSgin = on; });
    connect(sgin, &QAction::triggered, this, &frmMain::choiceToggled);
    QAction *sound = item(options, "mnuItemSound", tr("Включить звук"));
    sound->setCheckable(true);
    connect(sound, &QAction::toggled, this, [this](bool on) { m_state.SoundOn = on; });
    connect(sound, &QAction::triggered, this, &frmMain::choiceToggled);
    options->addSeparator();
    connect(item(options, "mnuItemOptions", tr("Быстродействие...")), &QAction::triggered, this,
            [this] {
                setEnabled(false);
                hide();
                holdClock();
                auto *speed = new frmParam(m_state, m_platform, this);
                connect(speed, &QDialog::finished, this, [this, speed] {
                    speed->deleteLater();
                    if (m_closed)
                        return;
                    setEnabled(true);
                    show();
                    releaseClock();
                });
                speed->show();
                speed->activateWindow();
            });

    QMenu *help = menuBar()->addMenu(tr("&Помощь"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(item(help, "mnuItemContent", tr("Содержание")), &QAction::triggered, this,
            [this] { ShowHelp(m_platform, deskOnScreen()); });
    help->addSeparator();
    connect(item(help, "mnuItemAbout", tr("О программе")), &QAction::triggered, this,
            &frmMain::aboutRequested);
}

QAction *frmMain::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

void frmMain::setReplay(QList<ReplayMove> moves, const QString &damage)
{
    m_replayMoves = moves;
    m_replay = ReplayMoves(std::move(moves));
    m_replayDamage = damage;
}

void frmMain::updateSaveEntry()
{
    // A replay put at a strike by hand is saved once it plays on from there.
    action(QStringLiteral("mnuItemSave"))->setEnabled(m_session.canSave() && m_restingAt < 0);
}

void frmMain::mnuItemSaveClick()
{
    if (!m_session.canSave())
        return;
    FishNames names;
    for (int i = 0; i < 8; ++i)
        names[i] = m_form ? m_form->txtG[i] : m_state.RybaTab(i + 1).RName;

    setEnabled(false);
    // The dialog and the boxes hold the match's clock.
    holdClock();
    QString path;
    for (;;) {
        path = m_platform.ShowSave(this, tr("Файлы с сохраненной игрой PVX (*.pvx)"),
                                   QStringLiteral("*.pvx"), tr("Сохранение игры"),
                                   QStringLiteral("*.pvx"));
        if (path.isEmpty())
            break;
        path = SavedGame::withSuffix(path);
        if (!Terminal::FileExists(path) ||
            ask(tr("Файл %1 уже существует. Хотите перезаписать?").arg(path),
                UserDialogs::Icon::Information, UserDialogs::Buttons::OkCancel,
                tr("Сохранение игры")) == UserDialogs::Answer::Ok)
            break;
    }
    // The file writer reports its own failure, and an old file stays as it was.
    if (!path.isEmpty() &&
        SavedGame::Save(path, m_session.savePosition(), names, m_platform, seats()))
        ask(tr("Игра была успешно сохранена в файл %1").arg(NL2 + path),
            UserDialogs::Icon::Information);
    releaseClock();
    setEnabled(true);
}

// ---- drawing -------------------------------------------------------------------------

void frmMain::Table()
{
    QString error;
    if (!m_painter.Table(&error))
        ask(tr("Ошибка при загрузке gif-файла.") + NL2 + error, UserDialogs::Icon::Error);
    m_view->flush(deskPace());
}

void frmMain::UpdateWindow()
{
    QString error;
    if (!m_painter.UpdateWindow(&error))
        ask(tr("Ошибка при загрузке gif-файла.") + NL2 + error, UserDialogs::Icon::Error);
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
    return m_motionOn && m_state.Gk == 0 ? DeskView::Pace::Refresh : DeskView::Pace::Now;
}

void frmMain::UpdateG()
{
    QList<InfoBoard::Living> living;
    for (int a = 1; a <= m_state.Num; ++a) {
        const int fish = m_state.KtoHodit(a);
        if (fish < 1 || fish > MatchState::MaxFish) {
            fatal(tr("Обнаружена неустранимая ошибка. Продолжение игры невозможно.") + NL2 +
                  tr("Подробности:") + NL + tr("Модуль: UpdateG") + NL +
                  tr("Параметр i: %1").arg(a) + NL +
                  tr("9 Индекс выходит за пределы допустимого диапазона"));
            return;
        }
        if (m_state.RybaTab(fish).Life)
            living.append({fish, m_state.RybaTab(fish).RName});
    }
    m_board->showLiving(living);
    m_board->markTurn(m_state.CurG);
}

UserDialogs::Answer frmMain::ask(const QString &text, UserDialogs::Icon icon,
                                 UserDialogs::Buttons buttons, const QString &caption)
{
    // The keys that close the box are not the match's.
    m_escDown = false;
    MatchBoxes &boxes = m_match->boxes();
    if (boxes.defers(buttons))
        return boxes.message(text, icon, buttons, caption); // shown once the step is over
    holdClock();
    const UserDialogs::Answer answer = boxes.message(text, icon, buttons, caption);
    releaseClock();
    return answer;
}

bool frmMain::moveOn(const std::function<void()> &call)
{
    if (m_movingOn) { // within an outer call, whose end shows the boxes
        call();
        return !m_closed;
    }
    MatchBoxes &boxes = m_match->boxes();
    {
        const MatchBoxes::Deferral deferral(boxes);
        m_movingOn = true;
        call();
        m_movingOn = false;
    }
    if (boxes.pending()) {
        holdClock();
        boxes.showPending();
        releaseClock();
    }
    // A fatal fault met in the step closes the window once its box has been read.
    if (std::exchange(m_closeAfterBoxes, false))
        close();
    return !m_closed;
}

void frmMain::holdClock()
{
    const bool first = !m_clock.held();
    m_clock.hold();
    if (first)
        m_hand.hold();
}

void frmMain::releaseClock()
{
    if (!m_clock.release() || m_closed)
        return;
    m_hand.release();
    takeKeys();
    // A move the room relayed while a box was open is played now.
    if (m_netHand)
        QMetaObject::invokeMethod(this, &frmMain::playQueuedMove, Qt::QueuedConnection);
}

void frmMain::fatal(const QString &text)
{
    const bool deferred = m_match->boxes().defers(UserDialogs::Buttons::Ok);
    ask(text, UserDialogs::Icon::Error);
    m_GFatal = true;
    if (deferred)
        m_closeAfterBoxes = true;
    else
        close();
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    placeDesk();
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The players' keys come here at once, also where no window manager hands over
    // the keyboard.
    activateWindow();
    placeDesk();
}

void frmMain::setVisible(bool visible)
{
    if (visible && !m_placed && !isVisible()) {
        m_placed = true;
        // As the player left it last: full screen, a window of its size, or maximised.
        const QSize kept = m_form ? m_form->matchWindow : QSize();
        if (m_form && m_form->matchFullScreen) {
            if (kept.isValid())
                resize(kept);
            setWindowState(Qt::WindowFullScreen);
        } else if (kept.isValid()) {
            setWindowState(Qt::WindowNoState);
            resize(kept);
        } else {
            // The work area at once, also where no window manager maximises windows.
            if (const QScreen *screen = QGuiApplication::primaryScreen())
                setGeometry(screen->availableGeometry());
            setWindowState(Qt::WindowMaximized);
        }
    }
    QMainWindow::setVisible(visible);
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        if (QAction *full = action(QStringLiteral("mnuItemFullScreen")))
            full->setChecked(isFullScreen());
    }
}

void frmMain::toggleFullScreen()
{
    if (isFullScreen())
        setWindowState(windowState() & ~Qt::WindowFullScreen);
    else
        setWindowState(windowState() | Qt::WindowFullScreen);
}

QRect frmMain::deskRect() const
{
    // The frame's lines run from (5, 5) to (MaxX + 5, MaxY + 5), one pixel wide.
    return m_view
        ->toView(QRectF(Aiming::DeskOffset, Aiming::DeskOffset, m_state.MaxX + 1, m_state.MaxY + 1))
        .adjusted(1, 1, -1, -1);
}

void frmMain::placeDesk()
{
    // A ring reaches 40 pixels from the fish's centre and the aiming line's tip as far:
    // 37 pixels past the desk's frame, with its pen. The desk is fitted with that reach
    // round it.
    constexpr int Reach = 37;
    constexpr int Gap = 6; // between the desk and the labels and board round it
    const QRectF block(Aiming::DeskOffset - Reach, Aiming::DeskOffset - Reach,
                       m_state.MaxX + 1 + 2 * Reach, m_state.MaxY + 1 + 2 * Reach);
    // Above it the turn label, below it the status line and, when shown, who is awaited.
    const int above = m_lblTeam->sizeHint().height() + Gap;
    const int below = m_lblInfo->height() + Gap +
                      (m_lblWaiting->isVisible() ? m_lblWaiting->height() + 1 : 0) +
                      (m_bar ? m_bar->height() + 2 : 0);
    const QRect room = m_view->rect().adjusted(Gap, Gap + above, -Gap, -(Gap + below));
    if (room.width() < 10 || room.height() < 10)
        return;
    const auto fit = [&](int across) {
        return std::min(across / block.width(), room.height() / block.height());
    };
    // The board, when shown, stands beside the desk if the desk keeps two thirds of its
    // size or more there (the board is shown only while the players read it); else it
    // lies over the desk's top left.
    const double alone = fit(room.width());
    const double withBoard = fit(room.width() - Gap - m_board->width());
    const bool beside =
        m_board->isVisible() && withBoard >= alone * 2 / 3 && m_board->height() <= m_view->height();
    const double zoom = beside ? withBoard : alone;
    const int width = int(block.width() * zoom);
    const int height = int(block.height() * zoom);

    // Centred in the room, with the board beside it when it is.
    const int group = beside ? width + Gap + m_board->width() : width;
    const int left = room.left() + (room.width() - group) / 2;
    const int top = room.top() + (room.height() - height) / 2;
    m_view->setPlace(QPoint(qRound(left - block.left() * zoom), qRound(top - block.top() * zoom)),
                     zoom);
    if (beside)
        m_board->move(left + width + Gap, std::max(0, top - above));
    else // over the desk's top left
        m_board->move(std::max(0, deskRect().left()), std::max(0, deskRect().top()));
    placeLabels();
}

void frmMain::placeLabels()
{
    constexpr int Gap = 6;
    const QRect desk = deskRect();
    const QRect view = m_view->rect();
    // Below the reach of the marks under the desk, from its left edge, as wide as the
    // desk or the prompt, whichever is wider, inside the view.
    const int reach = qCeil(37 * m_view->zoom());
    const int text = std::max(m_lblInfo->sizeHint().width(),
                              m_lblWaiting->isVisible() ? m_lblWaiting->sizeHint().width() : 0);
    const int width = std::min(view.width() - 8, std::max(desk.width(), text + 8));
    const int left = std::clamp(desk.left(), 4, std::max(4, view.width() - 4 - width));
    const int statusTop = std::min(desk.bottom() + reach + Gap,
                                   view.height() - m_lblInfo->height() - 1 -
                                       (m_lblWaiting->isVisible() ? m_lblWaiting->height() : 0) -
                                       (m_bar ? m_bar->height() + 2 : 0));
    m_lblInfo->setGeometry(left, statusTop, width, m_lblInfo->height());
    m_lblWaiting->setGeometry(left, m_lblInfo->geometry().bottom() + 1, width, 23);
    // A record's timeline under the status line, wide enough for its marks and words.
    if (m_bar) {
        const int barWidth = std::min(view.width() - 8, std::max(width, 720));
        m_bar->setGeometry(std::clamp(left, 4, std::max(4, view.width() - 4 - barWidth)),
                           m_lblInfo->geometry().bottom() + 2, barWidth, m_bar->height());
    }
    // Above the reach of the marks over the desk, from its left edge.
    const QSize turn = m_lblTeam->sizeHint();
    const int turnWidth = std::min(turn.width(), view.width() - 8);
    m_lblTeam->setGeometry(std::clamp(desk.left(), 4, std::max(4, view.width() - 4 - turnWidth)),
                           std::max(0, desk.top() - reach - Gap - turn.height()), turnWidth,
                           turn.height());
}

void frmMain::showTurnLabel(const QString &text, int fish)
{
    m_lblTeam->setText(text);
    const QColor fill = m_painter.fishColour(fish);
    WidgetLook::setBackColor(m_lblTeam, fill);
    WidgetLook::setForeColor(m_lblTeam, FishPalette::inkOn(fill));
    m_lblTeam->show();
    placeLabels();
}

QRect frmMain::deskOnScreen() const
{
    // The desk as drawn, with the reach of the aiming marks round it: what the players
    // must still see while a help page is open.
    const int reach = qCeil(37 * m_view->zoom());
    const QRect desk = deskRect().adjusted(-reach, -reach, reach, reach);
    return QRect(m_view->mapToGlobal(desk.topLeft()), desk.size());
}

void frmMain::showTurn()
{
    const Ryba &fish = m_state.RybaTab(m_state.CurG);
    setWindowTitle(tr("%1 — ходит %2").arg(Platform::title(), fish.RName));
    m_board->markTurn(m_state.CurG);
    // A team match names the team, a network match the machine, as the turn begins.
    if (!m_state.TeamGame && !m_netHand)
        showTurnLabel(tr("Ходит %1").arg(fish.RName), m_state.CurG);
    DeskView::Marks &marks = m_view->marks();
    marks.name = fish.RName;
    marks.nameAt = QPoint(fish.Xpos + Aiming::DeskOffset, fish.Ypos + Aiming::DeskOffset);
    marks.nameVisible = !m_session.review();
    m_view->flush();
}

// ---- what the physics reports ----------------------------------------------------------

void frmMain::PlayWav(const QString &file)
{
    if (m_state.SoundOn)
        m_platform.playWav(file);
}

void frmMain::soundRequested(const QString &file)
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
    UpdateG();
    UpdateWindow();
    if (m_state.PipaOn)
        PipaUpdate();
}

void frmMain::announcePerish(int i)
{
    m_view->flush();
    ask(tr("Рыба %1 сгинула!!!").arg(m_state.RybaTab(i).RName), UserDialogs::Icon::None);
}

// ---- the turn ----------------------------------------------------------------------

void frmMain::Init()
{
    m_GFatal = false;
    if (m_state.SoundOn)
        PlayWav(randomSound("ryba", 4));
    m_state.DeskShown = false;
    action(QStringLiteral("mnuItemShowDesk"))->setChecked(false);

    action(QStringLiteral("mnuItemShowSgin"))->setChecked(m_state.ShowSgin);
    action(QStringLiteral("mnuItemSound"))->setChecked(m_state.SoundOn);
    m_board->showTeams(m_state.TeamGame);
    // "Цвета рыб": each fish its own colour unless the player keeps the old one.
    m_painter.setFishLook(m_form && m_form->oneFishColour ? DeskPainter::FishLook::Stored
                                                          : DeskPainter::FishLook::Distinct);

    if (!isVisible())
        show();
    placeDesk();
    UpdateWindow();
    if (m_state.PipaOn)
        PipaUpdate();
    UpdateG();
    if (m_session.review()) {
        m_replayStart = m_state;
        setUpTheatre();
    }
    if (!m_GFatal)
        m_session.start();
}

void frmMain::saveVideo()
{
    if (!m_session.review() || m_closed)
        return;
    holdClock();
    auto *exportWindow = new VideoExport(m_platform, this);
    exportWindow->setOneColour(m_form && m_form->oneFishColour);
    connect(exportWindow, &VideoExport::finishedWith, this, [this, exportWindow] {
        exportWindow->deleteLater();
        releaseClock();
    });
    if (!exportWindow->startFromMatch(m_replayStart, m_replayMoves)) {
        exportWindow->deleteLater();
        releaseClock();
    }
}

void frmMain::setInfo(const QString &text, const QColor *back)
{
    m_lblInfo->setText(text);
    if (back)
        WidgetLook::setBackColor(m_lblInfo, *back);
    placeLabels(); // as wide as the prompt needs
}

void frmMain::setTxtInfo(const QString &text)
{
    m_board->showInfo(text);
}

void frmMain::turnBegan(int fish)
{
    const Ryba &ryba = m_state.RybaTab(fish);
    m_board->showTurn(ryba.RName);
    showTurn();
    m_aim.resetForce();
    m_plan = {};
    updateSaveEntry();
    if (m_session.review()) {
        m_bar->setCurrent(m_session.turns() + 1);
        return; // the move follows at once
    }

    WidgetLook::setBackColor(m_lblInfo, Green);
    if (m_state.TeamGame) {
        const MatchTeams teams = m_session.teams();
        const qint16 team = ryba.Com != 0 ? teams.n2 : teams.n1;
        if (team >= 1 && team <= MatchState::MaxTeams) {
            const QString name = m_state.ComTab(team).ComName;
            m_board->showTeam(name);
            showTurnLabel(tr("Ходит команда «%1»: %2").arg(name, ryba.RName), fish);
        }
    }
    ShowTarg();
    showPointPrompt();
    if (computerTurn())
        startThinking();
    if (m_netHand)
        netTurnBegan();
}

void frmMain::setSeat(int fish, SeatPlayer level, quint32 seed)
{
    m_hand.setSeat(fish, level, seed, m_session.teams());
}

SavedGame::Seats frmMain::seats() const
{
    SavedGame::Seats seats{};
    for (int fish = 1; fish <= MatchState::MaxFish; ++fish)
        seats[size_t(fish - 1)] = int(m_hand.seat(fish));
    return seats;
}

bool frmMain::computerTurn() const
{
    return m_hand.hasTurn();
}

void frmMain::startThinking()
{
    if (m_closed || m_hand.thinking())
        return;
    const QString text = tr("Думает компьютер...");
    setInfo(text);
    setTxtInfo(text);
    m_hand.think();
}

void frmMain::showPointPrompt()
{
    if (!aimedHere()) {
        showLookOn(TurnPhase::Point);
        return;
    }
    setInfo(tr("Выберите стрелками <- и -> точку удара, к которой будет "
               "прилагаться. Потом нажмите ENTER."));
    setTxtInfo(tr("Выберите стрелками <- и -> точку удара. Потом нажмите ENTER."));
}

bool frmMain::aimedHere() const
{
    return !computerTurn() && !remoteTurn();
}

QString frmMain::lookOnText(TurnPhase phase) const
{
    const QString name = m_state.RybaTab(m_state.CurG).RName;
    // Who aims, as those who look on read it: the fish and the machine it is aimed on, or
    // the computer of this screen.
    const QString who = QStringLiteral("%1 (%2)").arg(
        name, m_netHand ? m_netHand->machineOf(m_state.CurG) : tr("компьютер"));
    const int force = m_aim.force();
    switch (phase) {
    case TurnPhase::Direction:
        return tr("%1 целится: точка удара выбрана, теперь направление...").arg(who);
    case TurnPhase::Force:
        return force > 0 ? tr("%1 задаёт силу удара: %2").arg(who).arg(force)
                         : tr("%1 задаёт силу удара...").arg(who);
    case TurnPhase::PotForce:
        return force > 0 ? tr("%1 бьёт горшком, сила: %2").arg(who).arg(force)
                         : tr("%1 выбрал горшок и задаёт его силу...").arg(who);
    default:
        return m_netHand ? m_netHand->remoteTurnText()
                         : tr("Ходит компьютер: %1 целится...").arg(name);
    }
}

void frmMain::showLookOn(TurnPhase phase, const QColor *back)
{
    const QString text = lookOnText(phase);
    setInfo(text, back);
    setTxtInfo(text);
}

void frmMain::moveMade(const ReplayMove &move, int turn, int)
{
    // The match as the strike begins, for "Повтор удара".
    if (!m_session.review() && !m_catchingUp)
        m_lastStrike.reset(new LastStrike{m_state, move, turn});
    // No saving while the fish move.
    action(QStringLiteral("mnuItemSave"))->setEnabled(false);
    if (m_session.review())
        setInfo(tr("Это повтор!"));
}

void frmMain::motionStarted()
{
    m_motionOn = true;
    GOutStart();
}

void frmMain::matchEnded(const MatchOutcome &outcome)
{
    m_clock.stopPause();
    if (outcome.end != MatchEnd::None)
        m_lblTeam->hide(); // nobody's turn any more
    if (m_netHand) {
        m_lblWaiting->hide(); // nor anyone awaited
        reportNetState();
    }
    switch (outcome.end) {
    case MatchEnd::Winner:
        PlayWav(QStringLiteral("clap.wav"));
        setInfo(tr("Выиграл игрок %1 !!!").arg(m_state.RybaTab(outcome.winner).RName));
        matchOver();
        return;
    case MatchEnd::TeamWon:
        PlayWav(QStringLiteral("applause.wav"));
        setInfo(tr("Выиграла команда %1 !!!").arg(m_state.ComTab(m_state.WinCom).ComName));
        matchOver();
        return;
    case MatchEnd::Nobody:
        if (m_state.TeamGame) {
            setInfo(tr("Никто не выиграл."));
            matchOver();
        } else {
            const QString text = tr("В живых не осталось никого...Все сгинули!");
            setInfo(text);
            setTxtInfo(text);
            setWindowTitle(Platform::title());
            m_view->flush();
            // The players read it for two seconds; the window then closes by itself, and
            // nothing breaks the ended match off meanwhile.
            menuBar()->setEnabled(false);
            m_clock.startLastWait();
        }
        return;
    case MatchEnd::RecordOver:
        if (!m_closed && !m_replayDamage.isEmpty())
            ask(tr("Ошибка при чтении файла.") + NL2 + m_replayDamage, UserDialogs::Icon::Error);
        if (!m_closed) {
            ask(tr("Конец записи!"), UserDialogs::Icon::Information, UserDialogs::Buttons::Ok,
                tr("Просмотр повтора"));
            m_motionOn = false;
            close();
        }
        return;
    case MatchEnd::NoPlayer:
        fatal(tr("Обнаружена неустранимая ошибка. Продолжение игры невозможно.") + NL2 +
              tr("В порядке ходов нет ни одной живой рыбы."));
        return;
    case MatchEnd::None:
        return;
    }
}

void frmMain::matchOver()
{
    setWindowTitle(Platform::title()); // nobody's turn any more
    m_view->flush();
    ask(tr("Рыба закончена!"), UserDialogs::Icon::Information, UserDialogs::Buttons::Ok,
        Platform::title());
    close();
}

// ---- the motion --------------------------------------------------------------------------

void frmMain::GOutStart()
{
    m_clock.startMotion(m_state.Gk);
}

void frmMain::motionStep()
{
    // Closing the window stops the motion at the start of its next step.
    if (!m_motionOn || m_closed)
        return;
    bool moving = false;
    if (!moveOn([this, &moving] {
            // A replay played faster runs several steps between two frames.
            int steps = 0;
            do
                moving = m_session.step();
            while (moving && ++steps < m_stepsPerTick);
        }))
        return;
    m_view->flush(deskPace());
    emit motionStepped();
    if (moving) {
        if (m_motionOn)
            m_clock.nextStep(m_state.Gk);
        return;
    }
    endOfMotion();
}

void frmMain::endOfMotion()
{
    m_motionOn = false;
    UpdateWindow();
    if (m_state.PipaOn)
        PipaUpdate();
    setInfo(tr("Переход хода..."));
    m_board->setPotColor(Green);
    // A replay may be saved while it rests between strikes.
    updateSaveEntry();
    m_clock.startPause();
}

frmMain::Route frmMain::route() const
{
    const MatchOutcome &outcome = m_session.outcome();
    if (outcome.succeeded() && !m_session.review())
        return Route::Results;
    // The players asked for the main menu, whatever the match was.
    if (m_mainMenuRequested)
        return Route::MainMenu;
    if (m_session.kind() == MatchKind::Team)
        return Route::Results; // a team match broken off still shows the score
    if (m_session.review() || m_loadRequested)
        return Route::LoadScreen;
    return Route::QuickGame;
}

void frmMain::keepWindowSize()
{
    if (!m_form || !isVisible())
        return;
    m_form->matchFullScreen = isFullScreen();
    m_form->matchWindow = isMaximized() || (isFullScreen() && (windowState() & Qt::WindowMaximized))
                              ? QSize()
                              : normalGeometry().size();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (m_closed)
        return;
    m_closed = true;
    m_motionOn = false;
    keepWindowSize();
    m_clock.stop();
    m_hand.stop();
    m_strikeAgain.reset();
    // No window of the match outlives it.
    for (QDialog *dialog : findChildren<QDialog *>())
        dialog->reject();

    if (m_state.SoundOn)
        m_platform.stopSounds();
    // The record of a quick game gets its closing line however the match ended, unless
    // the players left it to load a saved game.
    m_session.close(!m_loadRequested);
    emit closedTo(route());
}
