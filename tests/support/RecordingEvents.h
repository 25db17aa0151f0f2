#pragma once

#include "core/physics/PhysicsEvents.h"

#include <QStringList>

// Keeps what the physics told the screen, in order.
class RecordingEvents : public PhysicsEvents
{
public:
    QStringList sounds;
    QStringList log; // "perish 3", "booked 3", ...

    void soundRequested(const QString &file) override { sounds.append(file); }
    void perishBooked(int i) override { log.append(QStringLiteral("booked %1").arg(i)); }
    void announcePerish(int i) override { log.append(QStringLiteral("announce %1").arg(i)); }
};
