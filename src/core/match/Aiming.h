#pragma once

#include <QtGlobal>

struct Ryba;

// The geometry of aiming a strike with the keyboard, in window pixels (the desk is
// drawn 5 pixels in from the window's corner). The aiming line is 40 pixels long and
// turns about its start; one arrow press turns it by 3 degrees.
namespace Aiming {

inline constexpr double LineLength = 40;
inline constexpr double ArrowStep = 0.052355; // radians, 3 degrees
inline constexpr int DeskOffset = 5;

// One press of LEFT or RIGHT. The angle is brought back by a full turn only once it
// has passed half a turn, so it stays within about +-3.2 radians.
double turnLeft(double beta);
double turnRight(double beta);

// The tip of the aiming line from (x1, y1) at angle beta.
double tipX(double x1, double beta);
double tipY(double y1, double beta);

struct Point
{
    qint16 x;
    qint16 y;
};

// The chosen point of the strike (window pixels) for a line from the fish's centre at
// angle beta with tip (x2, y2): within 45 degrees of the fish's front the point lies on
// the front bump, up to 28 pixels out; otherwise at the middle of the line, on the
// body's rim.
Point strikePoint(const Ryba &fish, int rybaD, double beta, double x2, double y2);

} // namespace Aiming
