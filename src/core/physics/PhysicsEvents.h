#pragma once

#include <QString>

// What the physics tells the screen. The match window draws and sounds through it;
// the replay tool, the benchmarks and the tests implement it without a window.
class PhysicsEvents
{
public:
    virtual ~PhysicsEvents() = default;

    // A sound by file name ("stenka.wav", "2ryby.wav", "pot2.wav"); whether it is heard
    // is the sound layer's business.
    virtual void soundRequested(const QString &file) { Q_UNUSED(file); }
    // Fish i is about to move: paint it out at its current place.
    virtual void eraseFish(int i) { Q_UNUSED(i); }
    // Fish i has moved: draw it at its new place.
    virtual void drawFish(int i) { Q_UNUSED(i); }
    // Fish i has perished and the turn book has it: refresh the board and the desk.
    virtual void perishBooked(int i) { Q_UNUSED(i); }
    // "Рыба <name> сгинула!!!": asked only while a perish is to be announced
    // (not in a replay, and only with the announcement switched on). Modal.
    virtual void announcePerish(int i) { Q_UNUSED(i); }
};
