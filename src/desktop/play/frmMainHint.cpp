// A hint for the player whose turn it is: the strike the medium computer player would
// choose, drawn on the desk beside the aiming marks. It only shows: the match, its
// turn and its record stay as they were, and the player aims as before.

#include "core/ai/ComputerPlayer.h"
#include "core/match/Aiming.h"
#include "core/match/StrikeAim.h"
#include "desktop/desk/DeskView.h"
#include "desktop/play/frmMain.h"

#include <QRandomGenerator>

namespace {

// Pixels of the hint's arrow: a short one for a gentle strike, the longest for 100.
constexpr double ArrowBase = 30;
constexpr double ArrowPerForce = 1.2;

} // namespace

bool frmMain::hintAllowed() const
{
    // Only in a quick game, played fresh or loaded; never for the computer's fish, nor
    // in a network match for a fish this machine's people do not aim.
    return (m_session.kind() == MatchKind::Quick || m_session.kind() == MatchKind::Loaded) &&
           !m_closed && !m_state.DeskShown && m_session.aiming() && !computerTurn() &&
           !remoteTurn();
}

void frmMain::showHint()
{
    if (!hintAllowed())
        return;
    // A fresh seed each time: asked again, the hint may differ among equal moves.
    ComputerPlayer adviser(SeatPlayer::Medium, QRandomGenerator::global()->generate(),
                           m_session.teams());
    const KeyPlan plan = adviser.think(m_state);

    const Ryba &fish = m_state.RybaTab(m_state.CurG);
    DeskView::Marks &marks = m_view->marks();
    if (plan.pot) {
        marks.hintPoint = QPointF(fish.Xpos + Aiming::DeskOffset, fish.Ypos + Aiming::DeskOffset);
        marks.hintArrow = QLineF(marks.hintPoint, marks.hintPoint);
        marks.hintText = tr("Горшок, сила %1").arg(plan.force);
    } else {
        // The keys' own aiming, on a copy: the point, then the direction from it.
        StrikeAim aim;
        aim.begin(fish);
        for (int k = 0; k < std::abs(plan.pointPresses); ++k)
            aim.turn(plan.pointPresses > 0);
        aim.fixPoint(fish, m_state.RybaD);
        for (int k = 0; k < std::abs(plan.directionPresses); ++k)
            aim.turn(plan.directionPresses > 0);
        marks.hintPoint = QPointF(aim.pointX(), aim.pointY());
        QLineF arrow(aim.x1(), aim.y1(), aim.x2(), aim.y2());
        arrow.setLength(ArrowBase + ArrowPerForce * plan.force);
        marks.hintArrow = arrow;
        marks.hintText = tr("Сила %1").arg(plan.force);
    }
    marks.hintVisible = true;
    m_hinted = plan;
    m_view->flush();
}

void frmMain::hideHint()
{
    DeskView::Marks &marks = m_view->marks();
    if (!marks.hintVisible)
        return;
    marks.hintVisible = false;
    m_view->flush();
}
