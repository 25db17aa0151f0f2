// Posts: small fixed circles near the corners of the desk. A fish that meets one
// bounces off it; a lasting contact bounces it once.

#include "core/model/Numeric.h"
#include "core/physics/Physics.h"
#include "core/physics/PhysicsEvents.h"

namespace {
// The four post places stand this far in from two edges each.
constexpr int PipaInset = 70;
} // namespace

void Physics::PlacePipas(MatchState &state)
{
    state.PipaCount = 4;
    const qint16 left = PipaInset;
    const qint16 top = PipaInset;
    const qint16 right = qint16(state.MaxX - PipaInset);
    const qint16 bottom = qint16(state.MaxY - PipaInset);
    state.PipaTab(1).Xpos = left;
    state.PipaTab(1).Ypos = top;
    state.PipaTab(2).Xpos = right;
    state.PipaTab(2).Ypos = top;
    state.PipaTab(3).Xpos = left;
    state.PipaTab(3).Ypos = bottom;
    state.PipaTab(4).Xpos = right;
    state.PipaTab(4).Ypos = bottom;

    // Posts are only ever switched on: a post from an earlier match of the run stays.
    const bool leftPart = state.PipaMode == 0; // any other mode counts as the upper part
    state.PipaTab(1).Act = true;
    state.PipaTab(leftPart ? 3 : 2).Act = true;
    if (state.PipaSimm) {
        state.PipaTab(leftPart ? 2 : 4).Act = true;
        state.PipaTab(leftPart ? 4 : 3).Act = true;
    }
}

void Physics::PipaCollide(int i)
{
    if (!m_state.PipaOn)
        return;

    Ryba &r = m_state.RybaTab(i);
    const int R = m_state.RybaR;
    const int D = m_state.RybaD;
    const double bodyReach = m_state.PipaR + m_state.RybaR; // 31, contact at exactly 31
    const double headReach = m_state.PipaR + m_state.RybaD; // 25

    for (int k = 1; k <= m_state.PipaCount; ++k) {
        const Pipa &p = m_state.PipaTab(k);
        if (!p.Act)
            continue;
        bool &touch = m_state.PipaTouch(i, k);

        // Further than a head's reach from the post: neither test below can hold.
        const int dx = r.Xpos - p.Xpos;
        const int dy = r.Ypos - p.Ypos;
        const int reach = m_state.PipaR + 2 * m_state.RybaD + 2;
        if (dx * dx + dy * dy > reach * reach) {
            touch = false;
            continue;
        }

        const double c = Dist(r.Xpos - p.Xpos, r.Ypos - p.Ypos);
        if (c <= bodyReach) {
            if (!touch) {
                m_events.soundRequested(QStringLiteral("2ryby.wav"));
                if (c == 0) {
                    // A centre on the post's centre has no direction to the post: the
                    // fish is sent back the way it came.
                    StrikeAt(i, -2 * r.Xvec, -2 * r.Yvec, r.Xpos, r.Ypos);
                } else {
                    // The point of the body towards the post, and its speed towards it.
                    const qint16 px = roundToInt16(r.Xpos + (p.Xpos - r.Xpos) / c * R);
                    const qint16 py = roundToInt16(r.Ypos + (p.Ypos - r.Ypos) / c * R);
                    const double vx = r.Xvec + r.u * (r.Ypos - py);
                    const double vy = r.Yvec + r.u * (px - r.Xpos);
                    const double ex = double(px - r.Xpos) / R;
                    const double ey = double(py - r.Ypos) / R;
                    const double n = vx * ex + vy * ey;
                    // The part of the speed towards the post is reversed.
                    StrikeAt(i, -2 * n * ex, -2 * n * ey, px, py);
                }
            }
            touch = true;
            continue;
        }

        const Point h = headCentre(i);
        const double hd = Dist(h.x - p.Xpos, h.y - p.Ypos);
        if (hd <= headReach) {
            if (!touch) {
                qint16 px;
                qint16 py;
                if (hd == 0) {
                    px = roundToInt16(h.x);
                    py = roundToInt16(h.y);
                } else {
                    px = roundToInt16(h.x + (p.Xpos - h.x) / hd * D);
                    py = roundToInt16(h.y + (p.Ypos - h.y) / hd * D);
                }
                // Taken about the head centre; the whole speed of the point is reversed
                // and doubled.
                const double vx = r.Xvec + r.u * (h.y - py);
                const double vy = r.Yvec + r.u * (px - h.x);
                m_events.soundRequested(QStringLiteral("2ryby.wav"));
                StrikeAt(i, -2 * vx, -2 * vy, px, py);
            }
            touch = true;
            continue;
        }

        touch = false;
    }
}
