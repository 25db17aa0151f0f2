// Walls and leaving the desk. The desk's edges are open: a fish whose centre goes past
// one perishes. With the wall in play, one edge (or two opposite ones) carries a wall
// instead, and a fish that reaches it bounces back.

#include "core/model/Numeric.h"
#include "core/model/Perishing.h"
#include "core/model/Trig.h"
#include "core/physics/Physics.h"
#include "core/physics/PhysicsEvents.h"

namespace {

// Contacts count from this many pixels before the wall; near the ends of a wall,
// within the same distance of the open edges, the wall does not act.
constexpr int Margin = 2;
// A fish moving slower than this across a wall is pushed out by the next step.
constexpr double CreepSpeed = 10;
// Walls keep 0.8 of the speed across them.
constexpr double WallKeep = 0.8;

} // namespace

void Physics::WallCheck(int i)
{
    Ryba &r = m_state.RybaTab(i);
    const auto perishTest = [&] {
        if (r.Xpos < 0 || r.Ypos < 0 || r.Xpos > m_state.MaxX || r.Ypos > m_state.MaxY) {
            perish(i);
            return true;
        }
        return false;
    };

    if (!m_state.BorderOn) {
        perishTest();
        return;
    }

    Wall wall;
    Contact contact = Contact::None;
    if (m_state.BordMode == 0) {
        wall = Wall::Left;
        contact = wallContact(i, wall);
        if (contact == Contact::None && m_state.BordSimm) {
            wall = Wall::Right;
            contact = wallContact(i, wall);
        }
    } else if (m_state.BordMode == 1) {
        wall = Wall::Top;
        contact = wallContact(i, wall);
        if (contact == Contact::None && m_state.BordSimm) {
            wall = Wall::Bottom;
            contact = wallContact(i, wall);
        }
    } else {
        // Only a hand-edited settings file gets here: no wall acts, nothing perishes.
        m_state.WallTouch(i) = false;
        return;
    }

    if (contact != Contact::None) {
        wallHit(i, wall, contact);
        m_state.WallTouch(i) = true;
        return;
    }
    if (!perishTest())
        m_state.WallTouch(i) = false;
}

Physics::Contact Physics::wallContact(int i, Wall wall) const
{
    const Ryba &r = m_state.RybaTab(i);
    const int R = m_state.RybaR;
    const int D = m_state.RybaD;
    const Point h = headCentre(i);

    bool body = false;
    bool head = false;
    // Whether the head points away from the wall; asked only when both circles touch.
    bool (*headAway)(double phi) = nullptr;
    switch (wall) {
    case Wall::Left:
    case Wall::Right:
        if (!(r.Ypos > Margin && r.Ypos + Margin < m_state.MaxY))
            return Contact::None;
        if (wall == Wall::Left) {
            body = r.Xpos - Margin < R;
            head = h.x - D < Margin;
            headAway = [](double phi) { return Trig::sin(phi) > 0; };
        } else {
            body = r.Xpos + Margin > m_state.MaxX - R;
            // The head counts at the right wall only once its edge is 2 pixels beyond it.
            head = h.x + D > m_state.MaxX + Margin;
            headAway = [](double phi) { return Trig::sin(phi) < 0; };
        }
        break;
    case Wall::Top:
    case Wall::Bottom:
        if (!(r.Xpos > Margin && r.Xpos + Margin < m_state.MaxX))
            return Contact::None;
        if (wall == Wall::Top) {
            body = r.Ypos - Margin < R;
            head = h.y - D < Margin;
            headAway = [](double phi) { return Trig::cos(phi) < 0; };
        } else {
            body = r.Ypos + Margin > m_state.MaxY - R;
            head = h.y + Margin > m_state.MaxY - D;
            headAway = [](double phi) { return Trig::cos(phi) > 0; };
        }
        break;
    }

    if (body && head)
        return headAway(r.Phi) ? Contact::Body : Contact::Head; // along the wall: head
    if (body)
        return Contact::Body;
    if (head)
        return Contact::Head;
    return Contact::None;
}

void Physics::wallHit(int i, Wall wall, Contact contact)
{
    Ryba &r = m_state.RybaTab(i);
    const int R = m_state.RybaR;
    const int D = m_state.RybaD;

    // The edge that touches: the body's rim or the head's contact point.
    double e = 0;
    if (contact == Contact::Body) {
        switch (wall) {
        case Wall::Left:
            e = r.Xpos - R;
            break;
        case Wall::Right:
            e = r.Xpos + R;
            break;
        case Wall::Top:
            e = r.Ypos - R;
            break;
        case Wall::Bottom:
            e = r.Ypos + R;
            break;
        }
        if (!m_state.WallTouch(i)) {
            m_events.soundRequested(QStringLiteral("stenka.wav"));
            switch (wall) {
            case Wall::Left:
                WallBounce(i, std::fabs(r.Xvec), r.Yvec, 1, 0);
                break;
            case Wall::Right:
                WallBounce(i, -std::fabs(r.Xvec), r.Yvec, 1, 1);
                break;
            case Wall::Top:
                WallBounce(i, r.Xvec, std::fabs(r.Yvec), 2, 0);
                break;
            case Wall::Bottom:
                WallBounce(i, r.Xvec, -std::fabs(r.Yvec), 2, 1);
                break;
            }
        }
    } else {
        // The point of the head nearest the wall, in whole pixels.
        const Point h = headCentre(i);
        qint16 px = 0;
        qint16 py = 0;
        switch (wall) {
        case Wall::Left:
            px = roundToInt16(h.x - D);
            py = roundToInt16(h.y);
            break;
        case Wall::Right:
            px = roundToInt16(h.x + D);
            py = roundToInt16(h.y);
            break;
        case Wall::Top:
            px = roundToInt16(h.x);
            py = roundToInt16(h.y - D);
            break;
        case Wall::Bottom:
            px = roundToInt16(h.x);
            py = roundToInt16(h.y + D);
            break;
        }
        e = (wall == Wall::Left || wall == Wall::Right) ? px : py;
        if (!m_state.WallTouch(i)) {
            // The point moves with the centre and with the turning about the centre.
            const double vx = r.Xvec + r.u * (r.Ypos - py);
            const double vy = r.Yvec + r.u * (px - r.Xpos);
            m_events.soundRequested(QStringLiteral("stenka.wav"));
            switch (wall) {
            case Wall::Left:
                WallStrikeAt(i, std::fabs(vx), vy, px, py);
                break;
            case Wall::Right:
                WallStrikeAt(i, -std::fabs(vx), vy, px, py);
                break;
            case Wall::Top:
                WallStrikeAt(i, vx, std::fabs(vy), px, py);
                break;
            case Wall::Bottom:
                WallStrikeAt(i, vx, -std::fabs(vy), px, py);
                break;
            }
        }
    }

    // A fish creeping across the wall is pushed out by the next step, always away
    // from the wall.
    Shift &shift = m_state.RybaShift(i);
    switch (wall) {
    case Wall::Left:
        if (std::fabs(r.Xvec) < CreepSpeed)
            shift.Dx = std::fabs(e) + 1;
        break;
    case Wall::Right:
        if (std::fabs(r.Xvec) < CreepSpeed)
            shift.Dx = -(std::fabs(e - m_state.MaxX) + 1);
        break;
    case Wall::Top:
        if (std::fabs(r.Yvec) < CreepSpeed)
            shift.Dy = std::fabs(e) + 1;
        break;
    case Wall::Bottom:
        if (std::fabs(r.Yvec) < CreepSpeed)
            shift.Dy = -(std::fabs(e - m_state.MaxY) + 1);
        break;
    }
}

void Physics::WallBounce(int i, double vx, double vy, int axis, int side)
{
    Ryba &r = m_state.RybaTab(i);
    const double s = side == 0 ? -1 : 1;
    // Rubbing along the wall sets the fish turning.
    if (axis == 1) {
        r.u = r.u - s * sgn(vy) * std::fabs(r.Xvec) / m_state.RybaR;
        r.Xvec = WallKeep * vx;
    } else {
        r.u = r.u + s * sgn(vx) * std::fabs(r.Yvec) / m_state.RybaR;
        r.Yvec = WallKeep * vy;
    }
}

void Physics::perish(int i)
{
    Ryba &r = m_state.RybaTab(i);
    r.Life = false;
    r.Xvec = 0;
    r.Yvec = 0;
    r.u = 0;

    const bool announce = !m_review && m_state.ShowSgin;
    // With the wall in play the announcement comes first; without it, the desk is
    // redrawn first.
    if (m_state.BorderOn) {
        if (announce)
            m_events.announcePerish(i);
        Perishing::MarkSgin(m_state, qint16(i));
        m_events.perishBooked(i);
    } else {
        Perishing::MarkSgin(m_state, qint16(i));
        m_events.perishBooked(i);
        if (announce)
            m_events.announcePerish(i);
    }
}
