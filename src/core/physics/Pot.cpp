// The pot ("горшок"): instead of a strike the player pushes every other fish straight
// away from their own, all at once in the next motion step. A fish far from the middle
// of the desk and close to the player's fish is pushed furthest; the pot gives no speed.

#include "core/physics/Physics.h"
#include "core/physics/PhysicsEvents.h"

#include <QRandomGenerator>

void Physics::GorApply(qint16 sila)
{
    m_events.soundRequested(
        QStringLiteral("pot%1.wav").arg(QRandomGenerator::global()->bounded(4)));
    if (sila == 0)
        return;

    const Ryba &cur = m_state.RybaTab(m_state.CurG);
    const int xc = cur.Xpos;
    const int yc = cur.Ypos;
    for (int i = 1; i <= m_state.Num; ++i) {
        if (i == m_state.CurG)
            continue;
        const Ryba &fish = m_state.RybaTab(i);
        const int xi = fish.Xpos;
        const int yi = fish.Ypos;
        const double a = Dist(xi - xc, yi - yc);
        const double b = Dist(xi - m_state.MaxX / 2.0, yi - m_state.MaxY / 2.0);
        Shift &shift = m_state.RybaShift(i);
        if (a == 0) {
            // A fish lying right on the player's fish has no direction to go: it stays.
            shift = Shift{};
            continue;
        }
        shift.Dx = sila * m_state.GorK / (a * a) * b * (xi - xc) / 5;
        shift.Dy = sila * m_state.GorK / (a * a) * b * (yi - yc) / 5;
    }
    m_state.RybaShift(m_state.CurG) = Shift{};
}
