// Strikes and fish collisions. Everything that sets a fish moving is an impulse at a
// point: its part along the line from the centre through the point moves the centre,
// its part across that line turns the fish.

#include "core/model/Numeric.h"
#include "core/physics/Physics.h"
#include "core/physics/PhysicsEvents.h"

void Physics::StrikeAt(int k, double vx, double vy, qint16 px, qint16 py)
{
    Ryba &r = m_state.RybaTab(k);
    const double d = Dist(r.Xpos - px, r.Ypos - py);
    if (vx == 0 && vy == 0)
        return;

    // The acting vector: the impulse less the turning of the fish at the point.
    const double wx = vx - r.u * (px - r.Xpos);
    const double wy = vy - r.u * (r.Ypos - py);

    if (d == 0) {
        // A strike at the very centre has no line to split along: all of it moves the
        // fish and none of it turns it.
        r.Xvec = r.Xvec + wx;
        r.Yvec = r.Yvec + wy;
        return;
    }

    // (nx, -ny) is the unit vector from the centre towards the point.
    const double nx = (px - r.Xpos) / d;
    const double ny = (r.Ypos - py) / d;
    r.Xvec = r.Xvec + nx * (wx * nx - wy * ny);
    r.Yvec = r.Yvec + ny * (wy * ny - wx * nx);
    const double a = wx * ny + wy * nx; // positive turns the fish clockwise
    r.u = r.u + a / d;
}

void Physics::WallStrikeAt(int k, double vx, double vy, qint16 px, qint16 py)
{
    Ryba &r = m_state.RybaTab(k);
    const double d = Dist(r.Xpos - px, r.Ypos - py);
    if (vx == 0 && vy == 0)
        return;

    constexpr double WallKeep = 0.8;
    if (d == 0) {
        r.Xvec = WallKeep * vx;
        r.Yvec = WallKeep * vy;
        r.u = 0;
        return;
    }

    const double nx = (px - r.Xpos) / d;
    const double ny = (r.Ypos - py) / d;
    r.Xvec = WallKeep * (nx * (vx * nx - vy * ny));
    r.Yvec = WallKeep * (ny * (vy * ny - vx * nx));
    r.u = (vx * ny + vy * nx) / d;
}

void Physics::RybaCollide(int b)
{
    Ryba &fb = m_state.RybaTab(b);
    if (fb.AVrez)
        return;

    const double bodyBody = 2 * m_state.RybaR;             // 40
    const double bodyHead = m_state.RybaR + m_state.RybaD; // 34
    const double headHead = 2 * m_state.RybaD;             // 28
    const Point hb = headCentre(b);
    // Centres further apart than two heads' reach cannot touch by any of the tests below.
    const int reach = 2 * (2 * m_state.RybaD) + 2;

    for (int i = 1; i <= m_state.Num; ++i) {
        const Ryba &fi = m_state.RybaTab(i);
        if (i == b || !fi.Life || fi.AVrez)
            continue;

        const bool wasTouching = m_state.RybaTouch(i, b) || m_state.RybaTouch(b, i);
        const int dx = fb.Xpos - fi.Xpos;
        const int dy = fb.Ypos - fi.Ypos;
        if (dx * dx + dy * dy > reach * reach) {
            m_state.RybaTouch(b, i) = false;
            m_state.RybaTouch(i, b) = false;
            continue;
        }
        const Point hi = headCentre(i);

        // The first test that holds is the contact.
        bool bodyB;
        bool bodyI;
        if (Dist(hb.x - hi.x, hb.y - hi.y) < headHead) {
            bodyB = false;
            bodyI = false;
        } else if (Dist(fb.Xpos - hi.x, fb.Ypos - hi.y) < bodyHead) {
            bodyB = true;
            bodyI = false;
        } else if (Dist(fb.Xpos - fi.Xpos, fb.Ypos - fi.Ypos) < bodyBody) {
            bodyB = true;
            bodyI = true;
        } else if (Dist(hb.x - fi.Xpos, hb.y - fi.Ypos) < bodyHead) {
            bodyB = false;
            bodyI = true;
        } else {
            m_state.RybaTouch(b, i) = false;
            m_state.RybaTouch(i, b) = false;
            continue;
        }

        // A lasting contact sounds and exchanges impulses once.
        if (!wasTouching) {
            m_events.soundRequested(QStringLiteral("2ryby.wav"));
            RybaHit(b, i, bodyB, bodyI);
        }
        fb.AVrez = true;
        m_state.RybaTab(i).AVrez = true;
        m_state.RybaTouch(b, i) = true;
        m_state.RybaTouch(i, b) = true;
    }
}

void Physics::RybaHit(int a, int b, bool bodyA, bool bodyB)
{
    Ryba &fa = m_state.RybaTab(a);
    Ryba &fb = m_state.RybaTab(b);
    const int ra = bodyA ? m_state.RybaR : m_state.RybaD;
    const int rb = bodyB ? m_state.RybaR : m_state.RybaD;

    const int xa = fa.Xpos;
    const int ya = fa.Ypos;
    const int xb = fb.Xpos;
    const int yb = fb.Ypos;
    const double D = Dist(xb - xa, yb - ya);

    // Contact points on the line of centres, ra and rb from each centre. Two fish on
    // the same centre have no such line: both meet at that centre.
    qint16 pax = qint16(xa);
    qint16 pay = qint16(ya);
    qint16 pbx = qint16(xb);
    qint16 pby = qint16(yb);
    if (D != 0) {
        pax = roundToInt16(xa + (xb - xa) / D * ra);
        pay = roundToInt16(ya + (yb - ya) / D * ra);
        pbx = roundToInt16(xb + (xa - xb) / D * rb);
        pby = roundToInt16(yb + (ya - yb) / D * rb);
    }

    // Velocities of the two contact points before the exchange.
    const double vax = fa.Xvec + fa.u * (ya - pay);
    const double vay = fa.Yvec + fa.u * (pax - xa);
    const double vbx = fb.Xvec + fb.u * (yb - pby);
    const double vby = fb.Yvec + fb.u * (pbx - xb);

    StrikeAt(a, vbx - vax, vby - vay, pax, pay);
    StrikeAt(b, vax - vbx, vay - vby, pbx, pby);
}
