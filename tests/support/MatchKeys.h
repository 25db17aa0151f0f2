#pragma once

#include "desktop/desk/DeskView.h"
#include "desktop/play/frmMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

// Keys as an X11 keyboard delivers them to a match window: to the focused desk, from
// where the window takes them, with the key code, the text and the keyboard's own key
// and symbol numbers. A held key repeats as release and press pairs marked as repeats.
namespace MatchKeys {

// The Cyrillic letter that the Russian layout puts on the G key.
constexpr int CyrillicPe = 0x041F;

struct Native
{
    QString text;
    quint32 keyCode; // X11 key code: the key's place on the keyboard
    quint32 keySym;  // X11 key symbol: what the active layout makes of it
};

inline Native native(int key)
{
    switch (key) {
    case Qt::Key_Space:
        return {QStringLiteral(" "), 65, 0x0020};
    case Qt::Key_Return:
        return {QStringLiteral("\r"), 36, 0xff0d};
    case Qt::Key_Escape:
        return {QStringLiteral("\x1b"), 9, 0xff1b};
    case Qt::Key_Left:
        return {QString(), 113, 0xff51};
    case Qt::Key_Right:
        return {QString(), 114, 0xff53};
    case Qt::Key_G:
        return {QStringLiteral("g"), 42, 0x0067};
    case Qt::Key_R:
        return {QStringLiteral("r"), 27, 0x0072};
    case Qt::Key_Home:
        return {QString(), 110, 0xff50};
    case Qt::Key_End:
        return {QString(), 115, 0xff57};
    case Qt::Key_Plus:
        return {QStringLiteral("+"), 86, 0xffab};
    case Qt::Key_Minus:
        return {QStringLiteral("-"), 82, 0xffad};
    case CyrillicPe: // the G key while the Russian layout is active
        return {QStringLiteral("п"), 42, 0x06cf};
    default:
        return {};
    }
}

inline void send(frmMain *w, QEvent::Type type, int key, bool autoRepeat)
{
    const Native n = native(key);
    QKeyEvent e(type, key, Qt::NoModifier, n.keyCode, n.keySym, 0, n.text, autoRepeat);
    QApplication::sendEvent(w->deskView(), &e);
}

inline void press(frmMain *w, int key, bool autoRepeat = false)
{
    send(w, QEvent::KeyPress, key, autoRepeat);
}

inline void release(frmMain *w, int key, bool autoRepeat = false)
{
    send(w, QEvent::KeyRelease, key, autoRepeat);
}

inline void tap(frmMain *w, int key, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        press(w, key);
        release(w, key);
    }
}

// Waits until a release of SPACE has outlived its grace and acted.
inline bool settle(frmMain *w)
{
    return QTest::qWaitFor([w] { return !w->releasePending(); }, 5000);
}

// Holds SPACE for `force` key-downs (the first real, then repeats with the releases X
// sends between them) and lets go for good.
inline void holdSpace(frmMain *w, int force)
{
    for (int i = 0; i < force; ++i) {
        press(w, Qt::Key_Space, i > 0);
        if (i + 1 < force)
            release(w, Qt::Key_Space, true);
    }
    release(w, Qt::Key_Space);
    settle(w);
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
