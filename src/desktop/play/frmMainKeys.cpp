// The match window's aiming: the keys and every other hand's actions pick the point,
// the direction and the force of a strike, or the pot; and ESC. Actions only move the
// turn through its phases and build the strike; the match session applies it.

#include "core/model/MatchState.h"
#include "desktop/desk/DeskView.h"
#include "desktop/desk/InfoBoard.h"
#include "desktop/platform/LetterKey.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/WidgetLook.h"
#include "desktop/play/frmMain.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRandomGenerator>

namespace {

const QColor Pink(255, 128, 128);
const QColor Cream(255, 255, 192);
const QColor Grey(224, 224, 224);

// Arrow presses as the room takes them: a whole turn of presses changes nothing, so each
// count is kept within half a turn either way.
KeyPlan asTheRoomTakesIt(KeyPlan plan)
{
    plan.pointPresses = KeyPlan::wrapPresses(plan.pointPresses);
    plan.directionPresses = KeyPlan::wrapPresses(plan.directionPresses);
    return plan;
}

} // namespace

void frmMain::showLine()
{
    DeskView::Marks &marks = m_view->marks();
    marks.line = QLineF(m_aim.x1(), m_aim.y1(), m_aim.x2(), m_aim.y2());
    // Choosing the point, the line only points at it; from then on it is the strike's
    // direction and ends in an arrowhead.
    const TurnPhase phase = m_session.phase();
    marks.lineHead = phase == TurnPhase::Direction || phase == TurnPhase::Force;
    m_view->flush();
}

void frmMain::hideMarks()
{
    DeskView::Marks &marks = m_view->marks();
    marks.ringVisible = false;
    marks.lineVisible = false;
    marks.pointVisible = false;
    m_view->flush();
}

void frmMain::ShowTarg()
{
    hideHint();
    const Ryba &fish = m_state.RybaTab(m_state.CurG);
    const int left = fish.Xpos - 2 * m_state.RybaR + Aiming::DeskOffset;
    const int top = fish.Ypos - 2 * m_state.RybaR + Aiming::DeskOffset;
    DeskView::Marks &marks = m_view->marks();
    marks.ring = QRect(left, top, 80, 80);
    marks.ringVisible = true;
    m_aim.begin(fish);
    marks.lineVisible = true;
    showLine();
}

void frmMain::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_clock.releasePending()) {
        if (key == Qt::Key_Space)
            m_clock.stopRelease(); // a repeat of the held SPACE, only late: it is still down
        else
            spaceReleased(); // the release came first; this key acts after it
    }
    // A strike shown again takes no keys but those that end it.
    if (m_strikeAgain) {
        if (key == Qt::Key_Escape || key == Qt::Key_Space || LetterKey::is(*event, 'R'))
            showStrikeAgain();
        return;
    }
    if (m_session.review() && theatreKey(event))
        return;
    if (LetterKey::is(*event, 'R')) {
        showStrikeAgain();
        return;
    }
    // ESC acts when it is let go, and only when it went down here: the ESC that closed
    // a box or a menu must not ask again.
    if (key == Qt::Key_Escape) {
        if (!event->isAutoRepeat())
            m_escDown = true;
        return;
    }
    if (LetterKey::is(*event, 'G'))
        playerAims(AimAction::Pot);
    else if (key == Qt::Key_Left)
        playerAims(AimAction::PointLeft);
    else if (key == Qt::Key_Right)
        playerAims(AimAction::PointRight);
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        playerAims(AimAction::Enter);
    else if (key == Qt::Key_Space)
        playerAims(AimAction::ForceDown);
}

void frmMain::playerAims(AimAction action)
{
    // The computer's fish is aimed by the computer alone, and a fish of another machine
    // by its player there.
    if (computerTurn() || remoteTurn() || (m_netHand && m_netHand->returning()))
        return;
    aim(action);
    // The others see this machine's aim as it stands.
    if (m_netHand)
        m_netHand->sendAim(m_session.phase(), asTheRoomTakesIt(m_plan));
}

void frmMain::aim(AimAction action)
{
    if (action == AimAction::ForceUp) {
        spaceReleased();
        return;
    }
    if (m_state.DeskShown || m_session.review() || !m_session.aiming())
        return;
    // A hint stays in sight while the player aims, to be followed or not; the strike
    // takes it away.

    const TurnPhase phase = m_session.phase();
    const bool arrow = action == AimAction::PointLeft || action == AimAction::PointRight;
    trackAction(action, phase);

    if (action == AimAction::Pot && phase != TurnPhase::PotForce) {
        m_aim.resetForce();
        if (aimedHere()) {
            setInfo(tr("Теперь задайте силу горшка: жмите пробел некоторое время. Потом "
                       "отпустите ПРОБЕЛ."),
                    &Pink);
            setTxtInfo(tr("Выбран горшок!"));
        } else {
            showLookOn(TurnPhase::PotForce, &Pink);
        }
        m_board->setPotColor(Pink);
        m_session.setAimingPhase(TurnPhase::PotForce);
        hideMarks();
        m_aim.park();
        showLine();
        followHint();
        showPath();
        return;
    }

    switch (phase) {
    case TurnPhase::Point:
        if (arrow) {
            m_aim.turn(action == AimAction::PointRight);
            showLine();
        } else if (action == AimAction::Enter) {
            m_session.setAimingPhase(TurnPhase::Direction);
            m_aim.fixPoint(m_state.RybaTab(m_state.CurG), m_state.RybaD);
            DeskView::Marks &marks = m_view->marks();
            marks.point = QRect(m_aim.pointX() - 5, m_aim.pointY() - 5, 10, 10);
            marks.pointVisible = true;
            if (aimedHere()) {
                const QString text =
                    tr("ОК. Теперь выберите направление удара. Потом нажмите ENTER.");
                setInfo(text);
                setTxtInfo(text);
            } else {
                showLookOn(TurnPhase::Direction);
            }
            WidgetLook::setBackColor(m_lblInfo, Cream);
            showLine();
        }
        break;
    case TurnPhase::Direction:
        if (arrow) {
            m_aim.turn(action == AimAction::PointRight);
            showLine();
        } else if (action == AimAction::Enter) {
            m_session.setAimingPhase(TurnPhase::Force);
            m_view->marks().point = QRect(m_aim.pointX() - 5, m_aim.pointY() - 5, 10, 10);
            if (aimedHere()) {
                setInfo(tr("ОК. Теперь задайте силу удара: жмите пробел некоторое время. "
                           "Потом отпустите ПРОБЕЛ."),
                        &Pink);
                setTxtInfo(tr("Задайте силу удара: жмите пробел некоторое время. Потом "
                              "отпустите ПРОБЕЛ."));
            } else {
                showLookOn(TurnPhase::Force, &Pink);
            }
            m_view->flush();
        }
        break;
    case TurnPhase::Force:
    case TurnPhase::PotForce:
        // Every key-down of SPACE, the keyboard's repeats included, adds one.
        if (action == AimAction::ForceDown) {
            m_aim.addForce();
            if (!aimedHere()) {
                showLookOn(phase);
                break;
            }
            const QString text =
                (phase == TurnPhase::Force ? tr("Сила удара: %1. По завершению отпустите ПРОБЕЛ.")
                                           : tr("Сила горшка: %1. По завершению отпустите ПРОБЕЛ."))
                    .arg(m_aim.force());
            setInfo(text);
            setTxtInfo(text);
        }
        break;
    default:
        break;
    }
    // The hint follows what is fixed; the path follows the aim.
    followHint();
    showPath();
}

void frmMain::keyReleaseEvent(QKeyEvent *event)
{
    // Some systems send a release between the repeats of a held key: only the real
    // release counts.
    if (event->isAutoRepeat())
        return;
    const int key = event->key();
    // The theatre's SPACE acts as it goes down.
    if (m_timeline && key == Qt::Key_Space)
        return;

    if (key == Qt::Key_Escape) {
        if (!m_escDown)
            return;
        m_escDown = false;
        askToEnd();
        return;
    }
    // SPACE counts as let go only when no press of it follows within the grace.
    if (key == Qt::Key_Space && !computerTurn() && !remoteTurn())
        m_clock.startRelease(m_platform.keyReleaseGrace());
}

void frmMain::askToEnd()
{
    // The match has ended and shows its last words: nothing to break off.
    if (m_clock.lastWaitActive())
        return;
    // A watcher leaves; the match goes on without it.
    if (ask(watching() ? tr("Перестать смотреть эту Рыбу?")
                       : tr("Вы действительно хотите завершить эту Рыбу?"),
            UserDialogs::Icon::Information,
            UserDialogs::Buttons::YesNo) == UserDialogs::Answer::Yes)
        close();
}

void frmMain::spaceReleased()
{
    m_clock.stopRelease();
    if (m_state.DeskShown || m_closed)
        return;

    if (m_session.phase() == TurnPhase::Force) {
        hideMarks();
        SilaApply(false);
        m_aim.park();
        showLine();
    } else if (m_session.phase() == TurnPhase::PotForce) {
        SilaApply(true);
    }
}

void frmMain::SilaApply(bool pot)
{
    m_view->marks().nameVisible = false;
    hideHint();
    if (!pot) {
        if (m_plan.force == 100)
            PlayWav(QStringLiteral("poswinu%1.wav").arg(QRandomGenerator::global()->bounded(8)));
        setInfo(QString(), &Grey);
    }
    // Whoever aimed, the move is built from the presses alone; in a network match every
    // machine builds it from the presses as the room takes them, so all play the same bits.
    KeyPlan plan = m_plan;
    if (m_netHand) {
        plan = asTheRoomTakesIt(plan);
        if (m_netHand->localPerson(m_state.CurG))
            m_netHand->sendMove(m_state.CurG, plan);
    }
    moveOn([&] { m_session.applyMove(plan.move(m_state)); });
    m_aim.resetForce();
}

void frmMain::trackAction(AimAction action, TurnPhase phase)
{
    if (action == AimAction::Pot && phase != TurnPhase::PotForce) {
        m_plan = {};
        m_plan.pot = true;
        return;
    }
    const int arrow = action == AimAction::PointRight ? 1 : action == AimAction::PointLeft ? -1 : 0;
    switch (phase) {
    case TurnPhase::Point:
        m_plan.pointPresses += arrow;
        break;
    case TurnPhase::Direction:
        m_plan.directionPresses += arrow;
        break;
    case TurnPhase::Force:
    case TurnPhase::PotForce:
        if (action == AimAction::ForceDown)
            m_plan.force = qint16(qMin(100, m_plan.force + 1));
        break;
    default:
        break;
    }
}
