// The motion loop's step: each living fish is slowed by friction, moved by whole
// pixels and turned; then the contact sweep runs. Velocity changes made by the sweep
// take effect from the next step.

#include "core/model/Numeric.h"
#include "core/model/Trig.h"
#include "core/physics/Physics.h"
#include "core/physics/PhysicsEvents.h"

namespace {

// A step moves a fish by its speed times this (not 1/150): a speed component below
// 75 units, half a pixel, leaves the fish where it is.
constexpr double PixelsPerSpeedUnit = 0.00666666;
// A step turns a fish by u / 80 radians.
constexpr double SpinDivisor = 80;

void wrapPhi(double &phi)
{
    if (phi > Angles::Pi)
        phi = phi - Angles::TwoPi;
    else if (phi < -Angles::Pi)
        phi = phi + Angles::TwoPi;
}

} // namespace

Physics::Physics(MatchState &state, PhysicsEvents &events) : m_state(state), m_events(events) {}

void Physics::MoveFish(int i)
{
    Ryba &r = m_state.RybaTab(i);
    const double ftr = m_state.Ftr;

    wrapPhi(r.Phi);

    // Friction takes Ftr off the length of the velocity and keeps its direction.
    if (std::fabs(r.Xvec) < ftr && std::fabs(r.Yvec) < ftr) {
        r.Xvec = 0;
        r.Yvec = 0;
    } else {
        const double s = Dist(r.Xvec, r.Yvec);
        const double xvec = r.Xvec;
        const double yvec = r.Yvec;
        r.Yvec = yvec - std::fabs(yvec) / s * sgn(yvec) * ftr;
        r.Xvec = xvec - std::fabs(xvec) / s * sgn(xvec) * ftr;
    }

    r.Xpos = roundToInt16(r.Xpos + r.Xvec * PixelsPerSpeedUnit);
    r.Ypos = roundToInt16(r.Ypos + r.Yvec * PixelsPerSpeedUnit);

    Shift &shift = m_state.RybaShift(i);
    r.Xpos = roundToInt16(r.Xpos + shift.Dx);
    r.Ypos = roundToInt16(r.Ypos + shift.Dy);
    shift = Shift{};

    // Spin loses a quarter of the friction per step.
    if (std::fabs(r.u) <= ftr / 4)
        r.u = 0;
    else
        r.u = r.u - sgn(r.u) * ftr / 4;

    r.Phi = r.Phi + r.u / SpinDivisor;
    wrapPhi(r.Phi);
}

bool Physics::Step()
{
    for (int i = 1; i <= m_state.Num; ++i) {
        Ryba &r = m_state.RybaTab(i);
        if (r.Life) {
            if (m_drawing)
                m_events.eraseFish(i);
            MoveFish(i);
            if (m_drawing)
                m_events.drawFish(i);
        } else {
            // A perished fish keeps its place and never keeps the loop running.
            r.Xvec = 0;
            r.Yvec = 0;
            r.u = 0;
            m_state.RybaShift(i) = Shift{};
        }
    }

    const int live = m_state.LiveCount(); // taken before the sweep
    CollideAll();
    const bool stopped = AllStopped();
    return live != 0 && !stopped;
}

void Physics::CollideAll()
{
    for (int i = 1; i <= m_state.Num; ++i)
        m_heads(i) = computeHead(i);
    m_headsValid = true;

    for (int i = 1; i <= m_state.Num; ++i) {
        // Life is read once: a fish that perishes in its own wall test still meets
        // posts and fish in this sweep.
        if (m_state.RybaTab(i).Life) {
            WallCheck(i);
            PipaCollide(i);
            RybaCollide(i);
        }
    }
    for (int i = 1; i <= m_state.Num; ++i)
        m_state.RybaTab(i).AVrez = false;

    m_headsValid = false;
}

bool Physics::AllStopped() const
{
    for (int i = 1; i <= m_state.Num; ++i) {
        const Ryba &r = m_state.RybaTab(i);
        const Shift &s = m_state.RybaShift(i);
        if (!(std::fabs(r.Xvec) < 1 && std::fabs(r.Yvec) < 1 && std::fabs(r.u) < 1 &&
              std::fabs(s.Dx) < 1 && std::fabs(s.Dy) < 1))
            return false;
    }
    return true;
}

Physics::Point Physics::computeHead(int i) const
{
    const Ryba &r = m_state.RybaTab(i);
    double s, c;
    Trig::sincos(r.Phi, s, c);
    return {r.Xpos + m_state.RybaD * s, r.Ypos - m_state.RybaD * c};
}
