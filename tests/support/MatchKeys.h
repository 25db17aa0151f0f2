#pragma once

#include "match/DeskView.h"
#include "match/frmMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

// Keys as the keyboard delivers them to a match window: to the focused desk, from where
// the window takes them.
namespace MatchKeys {

inline void press(frmMain *w, int key, bool autoRepeat = false)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w->deskView(), &e);
}

inline void release(frmMain *w, int key, bool autoRepeat = false)
{
    QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w->deskView(), &e);
}

inline void tap(frmMain *w, int key, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        press(w, key);
        release(w, key);
    }
}

// Holds SPACE for `force` key-downs (the first real, then repeats, with the stray
// releases some systems send between repeats) and lets go.
inline void holdSpace(frmMain *w, int force)
{
    for (int i = 0; i < force; ++i) {
        press(w, Qt::Key_Space, i > 0);
        if (i + 1 < force)
            release(w, Qt::Key_Space, true);
    }
    release(w, Qt::Key_Space);
}

// A strike: `pointTurns` arrow presses for the point (negative: left), ENTER,
// `directionTurns` for the direction, ENTER, then the force.
inline void strike(frmMain *w, int pointTurns, int directionTurns, int force)
{
    tap(w, pointTurns >= 0 ? Qt::Key_Right : Qt::Key_Left, std::abs(pointTurns));
    tap(w, Qt::Key_Return);
    tap(w, directionTurns >= 0 ? Qt::Key_Right : Qt::Key_Left, std::abs(directionTurns));
    tap(w, Qt::Key_Return);
    holdSpace(w, force);
}

// Waits until the turn has passed and the next one waits for keys, or the window closed.
inline bool waitForTurn(frmMain *w)
{
    return QTest::qWaitFor(
        [w] {
            return !w->isVisible() || (w->Mode() == 1 && !w->motionRunning() && !w->pauseActive());
        },
        20000);
}

} // namespace MatchKeys
