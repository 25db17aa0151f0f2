// The match window's theatre: a record watched is moved about in with its timeline, and
// a live match's last strike is shown again on a copy.

#include "core/match/ReplayTimeline.h"
#include "desktop/desk/DeskView.h"
#include "desktop/platform/LetterKey.h"
#include "desktop/play/frmMain.h"
#include "desktop/play/ReplayBar.h"
#include "desktop/play/StrikeReplay.h"

#include <QKeyEvent>
#include <QLabel>

void frmMain::setUpTheatre()
{
    m_timeline = std::make_unique<ReplayTimeline>(m_replayStart, m_replayMoves);
    int alive = 0;
    for (int i = 1; i <= m_state.Num; ++i)
        alive += m_state.RybaTab(i).Life ? 1 : 0;
    m_bar = new ReplayBar(m_view);
    m_bar->setTimeline(
        m_timeline.get(), [this](int fish) { return m_state.RybaTab(fish).RName; },
        [this](int fish) { return m_painter.fishColour(fish); }, alive);
    connect(m_bar, &ReplayBar::seekRequested, this, &frmMain::seekStrike);
    connect(m_bar, &ReplayBar::speedChosen, this, &frmMain::theatreSpeed);
    m_bar->show();
    placeDesk();
}

bool frmMain::theatreKey(QKeyEvent *event)
{
    if (!m_timeline)
        return false;
    const int key = event->key();
    // Strikes made, and whether the fish still move in the last.
    const int made = m_session.turns();
    const bool moving = m_restingAt < 0 && m_session.phase() == TurnPhase::Moving;
    const int at = m_restingAt >= 0 ? m_restingAt : made;
    switch (key) {
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            playReplay(!m_bar->playing());
        return true;
    case Qt::Key_Right:
        // A strike under way is seen to its end first.
        seekStrike(moving ? made : at + 1);
        return true;
    case Qt::Key_Left:
        // Back to the start of the strike under way, or of the one before.
        seekStrike(at - 1);
        return true;
    case Qt::Key_Home:
        seekStrike(0);
        return true;
    case Qt::Key_End:
        seekStrike(m_timeline->strikes());
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        theatreSpeed(m_bar->speedIndex() + 1);
        return true;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        theatreSpeed(m_bar->speedIndex() - 1);
        return true;
    default:
        return false;
    }
}

void frmMain::theatreSpeed(int index)
{
    m_bar->setSpeedIndex(index);
    const double speed = m_bar->speed();
    m_clock.setSpeed(speed);
    m_stepsPerTick = speed > 1 ? int(speed) : 1;
}

void frmMain::seekStrike(int position)
{
    if (!m_timeline || m_closed)
        return;
    position = std::clamp(position, 0, m_timeline->strikes());
    // Whatever moved stops: the match is put at the strike.
    m_motionOn = false;
    m_clock.stopMotion();
    m_timeline->seek(position, m_state);
    m_restingAt = position;
    m_bar->setCurrent(position);
    redrawDesk();
    // Playing, the next strike follows at once; after the last, the replay rests there.
    if (m_bar->playing()) {
        if (position < m_timeline->strikes()) {
            m_restingAt = -1;
            moveOn([&] { m_timeline->seek(m_session, m_replay, position); });
        } else {
            m_bar->setPlaying(false);
            holdClock();
        }
    }
    updateSaveEntry();
}

void frmMain::playReplay(bool play)
{
    if (!m_timeline || m_closed || play == m_bar->playing())
        return;
    m_bar->setPlaying(play);
    if (!play) {
        // The motion and the pause after it wait where they are.
        holdClock();
        setInfo(tr("Пауза: ПРОБЕЛ — дальше, стрелки — удар вперёд или назад"));
        return;
    }
    setInfo(tr("Это повтор!"));
    int from = std::exchange(m_restingAt, -1);
    // From the end, the replay starts again.
    if (from >= m_timeline->strikes())
        from = 0;
    releaseClock();
    if (from >= 0)
        moveOn([&] { m_timeline->seek(m_session, m_replay, from); });
    updateSaveEntry();
}

void frmMain::redrawDesk()
{
    UpdateWindow();
    if (m_state.PipaOn)
        PipaUpdate();
    UpdateG();
    // Whose turn follows, while one does.
    if (m_timeline->outcomeAt(m_restingAt < 0 ? 0 : m_restingAt).end == MatchEnd::None)
        showTurn();
    else
        m_lblTeam->hide();
    m_view->flush();
}

void frmMain::showStrikeAgain()
{
    if (m_strikeAgain) {
        m_strikeAgain->stop();
        return;
    }
    if (m_session.review() || m_closed || !m_lastStrike || m_motionOn || m_state.DeskShown)
        return;
    holdClock();
    m_strikeAgain = std::make_unique<StrikeReplay>(m_lastStrike->before, m_lastStrike->move,
                                                   m_lastStrike->number, m_view,
                                                   m_painter.fishLook(), m_platform);
    connect(m_strikeAgain.get(), &StrikeReplay::finished, this, [this] {
        // The copy goes once its signal is over.
        m_strikeAgain.release()->deleteLater();
        m_view->flush();
        releaseClock();
    });
    m_strikeAgain->start();
}
