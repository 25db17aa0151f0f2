/*
 * Plays one strike again on a private copy of the match and shows it on a desk laid over the
 * match's own. The painter and session are built over the copied state, and the object observes
 * the session so each erased, drawn or perished fish is painted on that desk. start draws the
 * copy, applies the move and arms a single-shot timer, and each step advances the motion and
 * re-arms it. When the motion is over, stop hides the desk and emits finished once.
 */
#include "desktop/play/StrikeReplay.h"

#include "desktop/desk/DeskView.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/WidgetLook.h"

#include <QLabel>

StrikeReplay::StrikeReplay(const MatchState &before, const ReplayMove &move, int number,
                           DeskView *over, DeskPainter::FishLook look, const Platform &platform)
    : m_state(before), m_move(move), m_painter(m_state), m_session(m_state, MatchKind::Replay),
      m_platform(platform)
{
    // The session reports to this object, so the copy's motion is drawn on this painter and never
    // on the match window's.
    m_session.addObserver(this);
    m_painter.setFishLook(look);
    m_view = new DeskView(m_painter, over);
    m_view->setObjectName(QStringLiteral("strikeReplay"));
    m_view->setFocusPolicy(Qt::NoFocus);
    // Same geometry, origin and zoom as the desk below, so the copy lies exactly over it.
    m_view->setGeometry(over->rect());
    m_view->setPlace(over->origin(), over->zoom());
    m_label = new QLabel(m_view);
    m_label->setObjectName(QStringLiteral("lblStrikeReplay"));
    WidgetLook::setFont(m_label, true, 12);
    WidgetLook::setBackColor(m_label, QColor(255, 255, 192));
    m_label->setContentsMargins(12, 2, 12, 2);
    m_label->setText(tr("Повтор удара %1: %2 (R или ESC — вернуться к игре)")
                         .arg(number)
                         .arg(m_state.RybaTab(m_state.CurG).RName));
    m_label->adjustSize();
    m_label->move(8, 4);
    // Single-shot: each step arms the next itself, choosing its interval from how that step went.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &StrikeReplay::step);
}

StrikeReplay::~StrikeReplay()
{
    m_timer.stop();
    // Unregistered before the session is destroyed so it never calls back into a half-destroyed
    // object.
    m_session.removeObserver(this);
    delete m_view;
}

void StrikeReplay::start()
{
    QString error;
    // The whole desk is drawn and flushed before the move is applied, so the copy shows the
    // position as the strike began.
    m_painter.UpdateWindow(&error);
    if (m_state.PipaOn)
        m_painter.PipaUpdate();
    m_view->show();
    m_view->raise();
    m_view->flush();
    m_session.applyMove(m_move);
    m_timer.start(m_platform.timerInterval(StepMs));
}

void StrikeReplay::stop()
{
    // Ends it once: a later timer tick or a second stop emits no second finished.
    if (m_done)
        return;
    m_done = true;
    m_timer.stop();
    m_view->hide();
    emit finished();
}

void StrikeReplay::step()
{
    if (m_done)
        return;
    if (m_session.phase() != TurnPhase::Moving) { // at rest, and its while in sight over
        stop();
        return;
    }
    const bool moving = m_session.step();
    m_view->flush();
    // Once the fish stop, the next check waits RestMs rather than StepMs, so the copy's last
    // picture stays in sight that long.
    m_timer.start(m_platform.timerInterval(moving ? StepMs : RestMs));
}

void StrikeReplay::eraseFish(int i)
{
    m_painter.EraseRyba(i);
}

void StrikeReplay::drawFish(int i)
{
    m_painter.DrawRyba(i);
}

void StrikeReplay::perishBooked(int)
{
    QString error;
    // A perished fish is redrawn over the whole desk, as the match window does after a perish.
    m_painter.UpdateWindow(&error);
    if (m_state.PipaOn)
        m_painter.PipaUpdate();
}
