#pragma once

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <QTest>

// A game pad plugged in for a test: SDL's virtual game controller, with every button and
// axis of the standard pad, seen by the game as any pad plugged into the machine. SDL's
// game controllers must have been started (the platform's GamePads start them). Pulled
// out when it goes, unless it was already.
class VirtualPad
{
public:
    VirtualPad()
    {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Plotvex test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) {
            QTest::qFail(SDL_GetError(), __FILE__, __LINE__);
            return;
        }
        m_id = SDL_JoystickGetDeviceInstanceID(index);
        m_joystick = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { pullOut(); }
    VirtualPad(const VirtualPad &) = delete;
    VirtualPad &operator=(const VirtualPad &) = delete;

    bool plugged() const { return m_joystick != nullptr; }

    void button(SDL_GameControllerButton b, bool down)
    {
        SDL_JoystickSetVirtualButton(m_joystick, b, down ? 1 : 0);
    }
    // `value` as a game reads it: a stick -32768..32767, a trigger 0 (at rest) ..32767. A
    // trigger's virtual axis spans the stick's whole range, its rest at the bottom.
    void axis(SDL_GameControllerAxis a, int value)
    {
        const bool trigger =
            a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        const int raw = trigger ? value * 2 - 32768 : value;
        SDL_JoystickSetVirtualAxis(m_joystick, a, Sint16(qBound(-32768, raw, 32767)));
    }

    void pullOut()
    {
        if (!m_joystick)
            return;
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == m_id) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
    }

private:
    SDL_Joystick *m_joystick = nullptr; // the test's own handle, to set the pad's state
    SDL_JoystickID m_id = -1;
};
