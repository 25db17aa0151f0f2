#pragma once

#include "core/match/Aiming.h"
#include "core/model/ReplayMove.h"

struct Ryba;

// A strike as the keyboard builds it, in window pixels: the aiming line turned about
// the fish's centre picks the point, turned about the point picks the direction, and
// the force grows by one with every SPACE key-down. The line's vector times the force
// is the impulse. The match window shows it; a computer player can build its moves the
// same way.
class StrikeAim
{
public:
    // The line from the fish's centre straight up; the angle back to 0.
    void begin(const Ryba &fish);
    // One arrow press: the line turns 3 degrees about its start.
    void turn(bool right);
    // ENTER on the point: the point of the strike from the line's angle, and the line
    // rebuilt from that point straight up.
    void fixPoint(const Ryba &fish, int rybaD);
    // One SPACE key-down: one more unit of force, up to 100.
    void addForce();
    void resetForce() { m_force = 0; }
    // The line out of the way, at (150, 10)-(150, 50).
    void park();

    // The strike as it stands: the desk point and the impulse, the line's vector times
    // the force (40 * force long, at most 4000).
    ReplayMove strike() const;
    // The pot with the force as it stands.
    ReplayMove pot() const;

    double beta() const { return m_beta; }
    qint16 force() const { return m_force; }
    // The chosen point of the strike, window pixels.
    qint16 pointX() const { return m_xx; }
    qint16 pointY() const { return m_yy; }
    // The aiming line: start (x1, y1), the centre of rotation, and tip (x2, y2).
    double x1() const { return m_x1; }
    double y1() const { return m_y1; }
    double x2() const { return m_x2; }
    double y2() const { return m_y2; }

private:
    void rebuildLine(double x1, double y1);

    double m_beta = 0;
    qint16 m_force = 0;
    qint16 m_xx = 0;
    qint16 m_yy = 0;
    // The line's end when it was last rebuilt with the angle 0; the length it turns at
    // is y1 - oldY, 40 pixels.
    qint16 m_oldX = 0;
    qint16 m_oldY = 0;
    double m_x1 = 150, m_y1 = 10, m_x2 = 150, m_y2 = 50;
};
