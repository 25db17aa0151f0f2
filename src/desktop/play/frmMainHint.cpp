// A hint for the player whose turn it is: the strike the adviser sees as best, drawn on
// the desk beside the aiming marks; and the path preview, the first stretch of the fish's
// path as a trial of the aim plays it. Both only show: the match, its turn and its record
// stay as they were, and the player aims as before.

#include "core/match/Aiming.h"
#include "core/match/PathTrial.h"
#include "core/match/StrikeAim.h"
#include "desktop/desk/DeskView.h"
#include "desktop/platform/Platform.h"
#include "desktop/play/frmMain.h"

namespace {

// Pixels of the hint's arrow: a short one for a gentle strike, the longest for 100; the
// first press shows the direction alone, at one length.
constexpr double ArrowBase = 30;
constexpr double ArrowPerForce = 1.2;
constexpr double DirectionArrow = 70;
// The ring round the fish to aim at: its body's radius and a little more.
constexpr double TargetRing = 26;
// The force the path preview plays while the direction is chosen and no force is given.
constexpr qint16 PreviewForce = 50;

} // namespace

bool frmMain::hintAllowed() const
{
    // Only in a quick game, played fresh or loaded; never for the computer's fish, nor
    // in a network match for a fish this machine's people do not aim.
    return (m_session.kind() == MatchKind::Quick || m_session.kind() == MatchKind::Loaded) &&
           !m_closed && !m_state.DeskShown && m_session.aiming() && !computerTurn() &&
           !remoteTurn();
}

namespace {

// What the player has fixed of the strike so far, by the phase of the turn.
StrikeAdviser::Fixed fixedOf(TurnPhase phase, const KeyPlan &plan)
{
    StrikeAdviser::Fixed fixed;
    if (phase == TurnPhase::PotForce) {
        fixed.pot = true;
    } else if (phase == TurnPhase::Direction || phase == TurnPhase::Force) {
        fixed.pointPresses = plan.pointPresses;
        if (phase == TurnPhase::Force)
            fixed.directionPresses = plan.directionPresses;
    }
    return fixed;
}

} // namespace

void frmMain::showHint()
{
    if (!hintAllowed())
        return;
    const StrikeAdviser::Fixed fixed = fixedOf(m_session.phase(), m_plan);
    const bool newTurn = m_hintTurn != m_session.turns();
    if (newTurn || !(fixed == m_hintFixed)) {
        // One strike a turn for what is fixed: asked again, the same one, at more detail.
        if (newTurn) {
            m_hintTurn = m_session.turns();
            m_hintStage = 0;
            m_match->countHint(m_state.CurG);
        }
        m_platform.setBusy(true);
        m_advice = StrikeAdviser(m_session.teams()).advise(m_state, fixed);
        m_platform.setBusy(false);
        m_hintFixed = fixed;
        m_hinted = m_advice.plan;
    }
    m_hintStage = std::min(2, m_hintStage + 1);
    drawHint();
}

void frmMain::followHint()
{
    // A hint in sight follows the point and the direction the player fixes.
    if (!m_view->marks().hintVisible || m_hintTurn != m_session.turns() || !hintAllowed())
        return;
    if (fixedOf(m_session.phase(), m_plan) == m_hintFixed)
        return;
    --m_hintStage; // the same detail as before
    showHint();
}

void frmMain::drawHint()
{
    const KeyPlan &plan = m_advice.plan;
    const Ryba &fish = m_state.RybaTab(m_state.CurG);
    const QPointF centre(fish.Xpos + Aiming::DeskOffset, fish.Ypos + Aiming::DeskOffset);
    const bool detail = m_hintStage >= 2;
    const QString more = tr("F3 ещё раз: точка и сила");
    DeskView::Marks &marks = m_view->marks();
    const int target = m_advice.target;
    marks.hintTargetVisible = target >= 1 && target <= m_state.Num;
    if (marks.hintTargetVisible) {
        const Ryba &t = m_state.RybaTab(target);
        marks.hintTarget =
            QRectF(t.Xpos + Aiming::DeskOffset - TargetRing,
                   t.Ypos + Aiming::DeskOffset - TargetRing, 2 * TargetRing, 2 * TargetRing);
    }
    const QString name = marks.hintTargetVisible ? m_state.RybaTab(target).RName : QString();
    if (plan.pot) {
        marks.hintPoint = centre;
        marks.hintPointVisible = false;
        marks.hintArrow = QLineF(centre, centre);
        marks.hintText =
            detail ? tr("Горшок, сила %1").arg(plan.force) : tr("Горшок. F3 ещё раз: сила");
    } else {
        // The keys' own aiming, on a copy: the point, then the direction from it.
        StrikeAim aim;
        aim.begin(fish);
        for (int k = 0; k < std::abs(plan.pointPresses); ++k)
            aim.turn(plan.pointPresses > 0);
        aim.fixPoint(fish, m_state.RybaD);
        for (int k = 0; k < std::abs(plan.directionPresses); ++k)
            aim.turn(plan.directionPresses > 0);
        const QPointF point(aim.pointX(), aim.pointY());
        const QLineF along(aim.x1(), aim.y1(), aim.x2(), aim.y2());
        // The point shows once asked twice, or once the player has fixed it.
        const bool fromPoint = detail || m_hintFixed.pointPresses.has_value();
        marks.hintPoint = point;
        marks.hintPointVisible = fromPoint;
        QLineF arrow = along.translated((fromPoint ? point : centre) - along.p1());
        arrow.setLength(detail ? ArrowBase + ArrowPerForce * plan.force : DirectionArrow);
        // The tip and its words stay over the desk: an arrow that would leave it is cut
        // short there; the words say the force.
        const QRectF room(0, 0, m_state.MaxX + 2 * Aiming::DeskOffset,
                          m_state.MaxY + 2 * Aiming::DeskOffset);
        while (!room.contains(arrow.p2()) && arrow.length() > ArrowBase)
            arrow.setLength(arrow.length() - 2);
        marks.hintArrow = arrow;
        if (detail)
            marks.hintText = name.isEmpty() ? tr("Сила %1").arg(plan.force)
                                            : tr("Цель: %1, сила %2").arg(name).arg(plan.force);
        else
            marks.hintText =
                name.isEmpty() ? tr("Сюда. %1").arg(more) : tr("Цель: %1. %2").arg(name, more);
    }
    marks.hintArea =
        QRect(0, 0, m_state.MaxX + 2 * Aiming::DeskOffset, m_state.MaxY + 2 * Aiming::DeskOffset);
    marks.hintVisible = true;
    m_view->flush();
}

void frmMain::hideHint()
{
    DeskView::Marks &marks = m_view->marks();
    if (!marks.hintVisible && !marks.pathVisible)
        return;
    marks.hintVisible = false;
    marks.pathVisible = false;
    marks.bounceVisible = false;
    m_view->flush();
}

void frmMain::setShowPath(int fish, bool on)
{
    if (fish >= 1 && fish <= MatchState::MaxFish)
        m_showPath[size_t(fish - 1)] = on;
}

bool frmMain::showsPath(int fish) const
{
    // A display aid for a person of this screen: never for the computer's fish, nor in a
    // replay.
    return fish >= 1 && fish <= MatchState::MaxFish && m_showPath[size_t(fish - 1)] &&
           !m_session.review() && m_hand.seat(fish) == SeatPlayer::Person && !m_netHand;
}

void frmMain::showPath()
{
    DeskView::Marks &marks = m_view->marks();
    const TurnPhase phase = m_session.phase();
    const bool aiming = phase == TurnPhase::Direction || phase == TurnPhase::Force;
    if (!aiming || !m_session.aiming() || !showsPath(m_state.CurG) || !aimedHere()) {
        if (marks.pathVisible) {
            marks.pathVisible = false;
            marks.bounceVisible = false;
            m_view->flush();
        }
        return;
    }
    KeyPlan plan = m_plan;
    if (phase == TurnPhase::Direction || plan.force == 0)
        plan.force = PreviewForce;
    const PathTrial::Path path = PathTrial::firstStretch(m_state, plan);
    const QPointF offset(Aiming::DeskOffset, Aiming::DeskOffset);
    marks.path.clear();
    for (const QPoint &p : path.points)
        marks.path << QPointF(p) + offset;
    marks.pathVisible = !marks.path.isEmpty();
    marks.bounceVisible = path.bounce.has_value();
    if (path.bounce)
        marks.bounce = QPointF(*path.bounce) + offset;
    if (marks.pathVisible)
        m_match->setPathShown(m_state.CurG);
    m_view->flush();
}

void frmMain::takeKeys()
{
    // A box closed, or a side window: where no window manager hands the keyboard back,
    // the window takes it, so that F3 and the other keys of the menus act at once.
    if (m_closed || !isVisible())
        return;
    activateWindow();
    if (m_view->isEnabled())
        m_view->setFocus(Qt::OtherFocusReason);
}
