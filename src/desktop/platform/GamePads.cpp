#include "desktop/platform/GamePads.h"

#include "desktop/platform/Platform.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace {

// How often the pads are read, ms: faster than any key repeat, so no repeat is late by
// more than this.
constexpr int PollMs = 10;
// A stick pushed past half its way, or a trigger pulled past half, is down; it is up again
// only below a quarter, so that a hand resting near the middle does not flicker.
constexpr int AxisPushed = 16384;
constexpr int AxisLetGo = 8192;
// Repeats a reading may owe after the program was busy: as many as the longest hold means.
constexpr int MostRepeatsAtOnce = 100;

constexpr bool repeats(GamePads::Control control)
{
    return control == GamePads::Control::Left || control == GamePads::Control::Right ||
           control == GamePads::Control::Force;
}

// A control that went down, was let go or repeats, told once the reading is done.
struct Happening
{
    GamePads::Control control;
    bool down;
    bool repeat;
};

} // namespace

struct GamePads::Pad
{
    SDL_GameController *controller = nullptr;
    SDL_JoystickID id = -1;
    bool fresh = true; // not read yet: what it holds now was held before it came
    bool stickLeft = false;
    bool stickRight = false;
    bool trigger = false;
    std::array<bool, ControlCount> held{};
    std::array<bool, ControlCount> mute{};  // held from before: no repeats, a silent release
    std::array<qint64, ControlCount> due{}; // the next repeat, ms on m_clock
};

GamePads::GamePads(const Platform &platform, QObject *parent)
    : QObject(parent), m_platform(platform)
{
    // Only the pads: SDL must not take the program's signals, open a window, or reach
    // devices through HID (the system's own driver serves every pad the game reads, and
    // SDL's HID layer may start threads of its own). Without a window of SDL's, the pads
    // are read whichever window has the focus; the match window decides what it takes.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    m_clock.start();
    connect(&m_poll, &QTimer::timeout, this, &GamePads::poll);
}

GamePads::~GamePads()
{
    if (!m_started)
        return;
    for (const std::unique_ptr<Pad> &pad : m_pads)
        SDL_GameControllerClose(pad->controller);
    m_pads.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

int GamePads::repeatMs()
{
    const int rate = qGuiApp ? QGuiApplication::styleHints()->keyboardAutoRepeatRate() : 0;
    return rate > 0 ? qMax(1, 1000 / rate) : 33;
}

void GamePads::attach(QObject *user)
{
    if (!m_started || !user || m_users.contains(user))
        return;
    m_users.append(user);
    connect(user, &QObject::destroyed, this, [this, user] { detach(user); });
    startReading();
}

void GamePads::detach(QObject *user)
{
    m_users.removeAll(user);
    m_users.removeAll(nullptr);
    if (m_users.isEmpty())
        stopReading();
}

void GamePads::startReading()
{
    if (m_poll.isActive())
        return;
    m_quiet = true;
    m_poll.start(m_platform.timerInterval(PollMs));
}

void GamePads::stopReading()
{
    m_poll.stop();
}

void GamePads::open(int deviceIndex)
{
    SDL_GameController *controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    for (const std::unique_ptr<Pad> &pad : m_pads) {
        if (pad->id == id) { // told twice: SDL counts the second opening
            SDL_GameControllerClose(controller);
            return;
        }
    }
    auto pad = std::make_unique<Pad>();
    pad->controller = controller;
    pad->id = id;
    m_pads.push_back(std::move(pad));
    emit countChanged(count());
}

void GamePads::close(int instanceId)
{
    const auto gone = std::find_if(m_pads.begin(), m_pads.end(),
                                   [instanceId](const auto &pad) { return pad->id == instanceId; });
    if (gone == m_pads.end())
        return;
    SDL_GameControllerClose((*gone)->controller);
    m_pads.erase(gone);
    emit countChanged(count());
}

std::array<bool, GamePads::ControlCount> GamePads::readControls(Pad &pad) const
{
    SDL_GameController *c = pad.controller;
    const auto button = [c](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(c, b) != 0;
    };
    const int x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    pad.stickLeft = x < -(pad.stickLeft ? AxisLetGo : AxisPushed);
    pad.stickRight = x > (pad.stickRight ? AxisLetGo : AxisPushed);
    const int trigger = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    pad.trigger = trigger > (pad.trigger ? AxisLetGo : AxisPushed);

    std::array<bool, ControlCount> now{};
    now[size_t(Control::Left)] = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || pad.stickLeft;
    now[size_t(Control::Right)] = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || pad.stickRight;
    now[size_t(Control::Enter)] = button(SDL_CONTROLLER_BUTTON_A);
    now[size_t(Control::Force)] = button(SDL_CONTROLLER_BUTTON_X) || pad.trigger;
    now[size_t(Control::Pot)] = button(SDL_CONTROLLER_BUTTON_Y);
    now[size_t(Control::Menu)] = button(SDL_CONTROLLER_BUTTON_START);
    return now;
}

void GamePads::poll()
{
    if (!m_started)
        return;
    // Pads plugged in and pulled out, in the order they came; every other event of SDL's
    // is read from the pads' state below.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERDEVICEADDED,
                          SDL_CONTROLLERDEVICEREMOVED) > 0) {
        if (event.type == SDL_CONTROLLERDEVICEADDED)
            open(event.cdevice.which);
        else
            close(event.cdevice.which);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    const bool quiet = std::exchange(m_quiet, false);
    const qint64 now = m_clock.elapsed();
    const int delay = m_platform.timerInterval(RepeatDelayMs);
    const int interval = m_platform.timerInterval(repeatMs());
    QList<Happening> happened;
    for (const std::unique_ptr<Pad> &pad : m_pads) {
        const std::array<bool, ControlCount> down = readControls(*pad);
        const bool fresh = std::exchange(pad->fresh, false);
        const bool learnOnly = quiet || fresh;
        for (int i = 0; i < ControlCount; ++i) {
            const auto control = Control(i);
            if (down[i] && !pad->held[i]) {
                pad->held[i] = true;
                pad->mute[i] = learnOnly;
                pad->due[i] = now + delay;
                if (!learnOnly)
                    happened.append({control, true, false});
            } else if (!down[i] && pad->held[i]) {
                pad->held[i] = false;
                if (!std::exchange(pad->mute[i], false))
                    happened.append({control, false, false});
            } else if (down[i] && !pad->mute[i] && repeats(control)) {
                // As a held key repeats: every repeat that is due, however late the reading;
                // at a pace of no time, one a reading.
                for (int n = 0; now >= pad->due[i] && n < MostRepeatsAtOnce; ++n) {
                    happened.append({control, true, true});
                    if (interval <= 0)
                        break;
                    pad->due[i] += interval;
                }
            }
        }
    }
    // Told once the reading is done: a listener may open a box, whose loop reads the pads
    // again.
    for (const Happening &h : happened) {
        if (h.down)
            emit pressed(h.control, h.repeat);
        else
            emit released(h.control);
    }
}
