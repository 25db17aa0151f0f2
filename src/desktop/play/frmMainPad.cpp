// The match window's game pads: any pad plugged in aims for the player whose turn it is,
// through the same path as the keys, beside them. A pad's controls stand for keys: its
// arrows and its force repeat while held as the keys do, Start is ESC.

#include "desktop/platform/Platform.h"
#include "desktop/play/frmMain.h"

#include <QApplication>

namespace {

AimAction actionOf(GamePads::Control control)
{
    switch (control) {
    case GamePads::Control::Left:
        return AimAction::PointLeft;
    case GamePads::Control::Right:
        return AimAction::PointRight;
    case GamePads::Control::Enter:
        return AimAction::Enter;
    case GamePads::Control::Pot:
        return AimAction::Pot;
    case GamePads::Control::Force:
    case GamePads::Control::Menu:
        break;
    }
    return AimAction::ForceDown;
}

} // namespace

void frmMain::connectPads()
{
    GamePads *pads = m_platform.gamePads();
    if (!pads)
        return;
    pads->attach(this);
    connect(pads, &GamePads::pressed, this, &frmMain::padPressed);
    connect(pads, &GamePads::released, this, &frmMain::padReleased);
}

bool frmMain::padsReachHere() const
{
    // Where the keys go, the pads go: to the match window in front, and to no box.
    return !m_closed && isVisible() && isActiveWindow() && m_platform.modalDepth() == 0 &&
           !QApplication::activeModalWidget();
}

void frmMain::padPressed(GamePads::Control control, bool repeat)
{
    if (!padsReachHere())
        return;
    if (control == GamePads::Control::Menu) {
        m_padMenuDown = m_padMenuDown || !repeat;
        return;
    }
    // A release of SPACE still waiting for a late repeat came before this: it is final.
    if (m_clock.releasePending())
        spaceReleased();
    playerAims(actionOf(control));
}

void frmMain::padReleased(GamePads::Control control)
{
    if (control == GamePads::Control::Menu) {
        // As ESC: only a Start that went down here, so one that closed a box asks nothing.
        if (std::exchange(m_padMenuDown, false) && padsReachHere())
            askToEnd();
        return;
    }
    // A pad's release is real at once: no repeats of a key to wait for.
    if (control == GamePads::Control::Force && padsReachHere() && !computerTurn() && !remoteTurn())
        aim(AimAction::ForceUp);
}
