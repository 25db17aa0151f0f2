// The match window's keys: the point, the direction and the force of a strike, the pot,
// and ESC. Keys only move the turn through its phases; SilaApply hands the strike to the
// physics.

#include "files/NumberText.h"
#include "files/ReplayRecorder.h"
#include "match/Aiming.h"
#include "match/DeskView.h"
#include "match/frmMain.h"
#include "match/InfoBoard.h"
#include "model/MatchState.h"
#include "model/Numeric.h"
#include "platform/LetterKey.h"
#include "platform/Platform.h"
#include "platform/WidgetLook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRandomGenerator>

namespace {
const QColor Pink(255, 128, 128);
const QColor Cream(255, 255, 192);
const QColor Grey(224, 224, 224);

// What the record keeps of a strike: replays apply exactly that value, so live matches
// apply it too.
double asRecorded(double value)
{
    return TextToNum(NumToSpacedText(value));
}
} // namespace

void frmMain::rebuildLine(double x1, double y1)
{
    m_X1 = x1;
    m_Y1 = y1;
    m_X2 = x1;
    m_Y2 = y1 - Aiming::LineLength;
    OldX = roundToInt16(m_X2);
    OldY = roundToInt16(m_Y2);
    Beta = 0;
    DeskView::Marks &marks = m_view->marks();
    marks.line = QLineF(m_X1, m_Y1, m_X2, m_Y2);
    marks.lineVisible = true;
}

void frmMain::turnLine(bool right)
{
    Beta = right ? Aiming::turnRight(Beta) : Aiming::turnLeft(Beta);
    // The tip turns about the start at the line's length, Y1 - OldY (40 pixels).
    m_X2 = Aiming::tipX(m_X1, Beta);
    m_Y2 = Aiming::tipY(m_Y1, Beta);
    m_view->marks().line = QLineF(m_X1, m_Y1, m_X2, m_Y2);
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

void frmMain::parkLine()
{
    DeskView::Marks &marks = m_view->marks();
    m_X1 = 150;
    m_Y1 = 10;
    m_X2 = 150;
    m_Y2 = 50;
    marks.line = QLineF(m_X1, m_Y1, m_X2, m_Y2);
    m_view->flush();
}

void frmMain::ShowTarg()
{
    const Ryba &fish = m_state.RybaTab(m_state.CurG);
    const int left = fish.Xpos - 2 * m_state.RybaR + Aiming::DeskOffset;
    const int top = fish.Ypos - 2 * m_state.RybaR + Aiming::DeskOffset;
    DeskView::Marks &marks = m_view->marks();
    marks.ring = QRect(left, top, 80, 80);
    marks.ringVisible = true;
    rebuildLine(left + 40, top + 40);
    m_view->flush();
}

void frmMain::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_spaceGrace.isActive()) {
        if (key == Qt::Key_Space)
            m_spaceGrace.stop(); // a repeat of the held SPACE, only late: it is still down
        else
            spaceReleased(); // the release came first; this key acts after it
    }
    // ESC acts when it is let go, and only when it went down here: the ESC that closed
    // a box or a menu must not ask again.
    if (key == Qt::Key_Escape) {
        if (!event->isAutoRepeat())
            m_escDown = true;
        return;
    }

    if (m_state.DeskShown || Review || !(Mode == 1 || Mode == 2 || Mode == 3 || Mode == 5))
        return;

    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;

    if (LetterKey::is(*event, 'G') && Mode != 5) {
        setInfo(QStringLiteral("Теперь задайте силу горшка: жмите пробел некоторое время. Потом "
                               "отпустите ПРОБЕЛ."),
                &Pink);
        setTxtInfo(QStringLiteral("Выбран горшок!"));
        WidgetLook::setBackColor(m_board->lblGor, Pink);
        Sila = 0;
        Mode = 5;
        hideMarks();
        parkLine();
        return;
    }

    switch (Mode) {
    case 1:
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            turnLine(key == Qt::Key_Right);
        } else if (enter) {
            Mode = 2;
            const Aiming::Point p =
                Aiming::strikePoint(m_state.RybaTab(m_state.CurG), m_state.RybaD, Beta, m_X2, m_Y2);
            Xx = p.x;
            Yy = p.y;
            DeskView::Marks &marks = m_view->marks();
            marks.point = QRect(Xx - 5, Yy - 5, 10, 10);
            marks.pointVisible = true;
            const QString text =
                QStringLiteral("ОК. Теперь выберите направление удара. Потом нажмите ENTER.");
            setInfo(text);
            setTxtInfo(text);
            rebuildLine(Xx, Yy);
            WidgetLook::setBackColor(m_lblInfo, Cream);
            m_view->flush();
        }
        break;
    case 2:
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            turnLine(key == Qt::Key_Right);
        } else if (enter) {
            Mode = 3;
            m_view->marks().point = QRect(Xx - 5, Yy - 5, 10, 10);
            setInfo(QStringLiteral("ОК. Теперь задайте силу удара: жмите пробел некоторое время. "
                                   "Потом отпустите ПРОБЕЛ ."),
                    &Pink);
            setTxtInfo(QStringLiteral("Задайте силу удара: жмите пробел некоторое время. Потом "
                                      "отпустите ПРОБЕЛ."));
            m_view->flush();
        }
        break;
    case 3:
    case 5:
        // Every key-down of SPACE, the keyboard's repeats included, adds one.
        if (key == Qt::Key_Space) {
            if (Sila < 100)
                ++Sila;
            const QString text =
                (Mode == 3 ? QStringLiteral("Сила удара: ") : QStringLiteral("Сила горшка: ")) +
                QString::number(Sila) + QStringLiteral(". По завершению отпустите ПРОБЕЛ.");
            setInfo(text);
            setTxtInfo(text);
        }
        break;
    default:
        break;
    }
}

void frmMain::keyReleaseEvent(QKeyEvent *event)
{
    // Some systems send a release between the repeats of a held key: only the real
    // release counts.
    if (event->isAutoRepeat())
        return;
    const int key = event->key();

    if (key == Qt::Key_Escape) {
        if (!m_escDown)
            return;
        m_escDown = false;
        // The match has ended and shows its last words: nothing to break off.
        if (m_wait.isActive())
            return;
        if (ask(QStringLiteral("Вы действительно хотите завершить эту Рыбу?"),
                UserDialogs::Icon::Information,
                UserDialogs::Buttons::YesNo) == UserDialogs::Answer::Yes)
            close();
        return;
    }
    // SPACE counts as let go only when no press of it follows within the grace.
    if (key == Qt::Key_Space)
        m_spaceGrace.start(m_platform.keyReleaseGrace());
}

void frmMain::spaceReleased()
{
    m_spaceGrace.stop();
    if (m_state.DeskShown || m_closed)
        return;

    if (Mode == 3) {
        hideMarks();
        Mode = 4;
        SilaApply();
        parkLine();
    } else if (Mode == 5) {
        Gor = true;
        SilaApply();
    }
}

void frmMain::SilaApply()
{
    Mode = 4;
    m_view->marks().nameVisible = false;
    const bool recording = !Review && !m_state.TeamGame && !LoadGameMode;

    if (Gor) {
        Gor = false;
        m_physics.GorApply(Sila);
        if (recording)
            m_recorder.RecordMove(0, 0, 0, 0, Sila);
    } else {
        // The aiming line's vector times the force: 40 * Sila long, at most 4000.
        const double dx = (m_X2 - m_X1) * Sila;
        const double dy = (m_Y2 - m_Y1) * Sila;
        if (Sila == 100)
            PlayWav(QStringLiteral("poswinu%1.wav").arg(QRandomGenerator::global()->bounded(8)));
        setInfo(QString(), &Grey);
        const qint16 px = qint16(Xx - Aiming::DeskOffset);
        const qint16 py = qint16(Yy - Aiming::DeskOffset);
        if (recording)
            m_recorder.RecordMove(dx, dy, px, py, 0);
        m_physics.StrikeAt(m_state.CurG, asRecorded(dx), asRecorded(dy), px, py);
    }
    // After a pot too: the replay of the move tests the walls the same way.
    m_physics.WallCheck(m_state.CurG);

    Sila = 0;
    GOutRun = true;
    GOutStart();
}
