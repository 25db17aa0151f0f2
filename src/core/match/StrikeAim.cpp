/*
 * Keeps the aiming line and the force in window pixels. begin and fixPoint rebuild the line
 * straight up. turn swings its tip about the start, and strike or pot turn the line and force into
 * a ReplayMove.
 */
#include "core/match/StrikeAim.h"

#include "core/model/Numeric.h"
#include "core/model/Ryba.h"

void StrikeAim::rebuildLine(double x1, double y1)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x1;
    m_y2 = y1 - Aiming::LineLength;
    m_oldX = roundToInt16(m_x2);
    m_oldY = roundToInt16(m_y2);
    m_beta = 0;
}

void StrikeAim::begin(const Ryba &fish)
{
    rebuildLine(fish.Xpos + Aiming::DeskOffset, fish.Ypos + Aiming::DeskOffset);
}

void StrikeAim::turn(bool right)
{
    m_beta = right ? Aiming::turnRight(m_beta) : Aiming::turnLeft(m_beta);
    m_x2 = Aiming::tipX(m_x1, m_beta);
    m_y2 = Aiming::tipY(m_y1, m_beta);
}

void StrikeAim::fixPoint(const Ryba &fish, int rybaD)
{
    const Aiming::Point p = Aiming::strikePoint(fish, rybaD, m_beta, m_x2, m_y2);
    m_xx = p.x;
    m_yy = p.y;
    rebuildLine(m_xx, m_yy);
}

void StrikeAim::addForce()
{
    if (m_force < 100)
        ++m_force;
}

void StrikeAim::park()
{
    m_x1 = 150;
    m_y1 = 10;
    m_x2 = 150;
    m_y2 = 50;
}

ReplayMove StrikeAim::strike() const
{
    ReplayMove move;
    // The impulse is the line's vector times the force: a 40-pixel line straight up at force 10
    // gives Yvec -400.
    move.Xvec = (m_x2 - m_x1) * m_force;
    move.Yvec = (m_y2 - m_y1) * m_force;
    // Subtracting DeskOffset turns the window point back into desk pixels, undoing the offset
    // added in begin.
    move.X = qint16(m_xx - Aiming::DeskOffset);
    move.Y = qint16(m_yy - Aiming::DeskOffset);
    return move;
}

ReplayMove StrikeAim::pot() const
{
    ReplayMove move;
    move.G = m_force;
    return move;
}
