#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>
#include <vector>

class Platform;

// The game pads plugged into the machine, read through SDL's game-controller API (input
// only: SDL opens no window and plays nothing). Any pad may be plugged in or pulled out at
// any time, and all of them act alike: whoever holds one aims for the player whose turn it
// is, as the keyboard does. Each pad's buttons, d-pad, left stick and right trigger are read
// as a few controls that stand for the match window's keys, and a control held down
// repeats as a held key does, so that a pad builds a strike exactly as the keys do.
//
// The pads are read on a timer of the platform's pace while somebody uses them
// (attach); a machine on which SDL does not start has no pads, and says nothing.
class GamePads : public QObject
{
    Q_OBJECT

public:
    // What a pad's controls stand for.
    enum class Control
    {
        Left,  // d-pad left, the left stick pushed left: the left arrow (repeats)
        Right, // d-pad right, the left stick pushed right: the right arrow (repeats)
        Enter, // A: ENTER
        Force, // X or the right trigger pulled: SPACE (repeats while held)
        Pot,   // Y: the pot's key
        Menu   // Start: ESC
    };
    Q_ENUM(Control)
    static constexpr int ControlCount = 6;

    // Starts SDL's game controllers; without them count() stays 0 and nothing is sent.
    explicit GamePads(const Platform &platform, QObject *parent = nullptr);
    ~GamePads() override;
    GamePads(const GamePads &) = delete;
    GamePads &operator=(const GamePads &) = delete;

    // SDL took the game controllers.
    bool started() const { return m_started; }
    // The pads plugged in and open now.
    int count() const { return int(m_pads.size()); }

    // The pads are read while at least one user is attached and alive. A control already
    // held when the reading begins counts as down from before: it acts once it is let go
    // and pressed again.
    void attach(QObject *user);
    void detach(QObject *user);
    bool reading() const { return m_poll.isActive(); }

    // Reads the pads now: pads plugged in and pulled out, controls pressed and let go,
    // repeats that are due. The timer calls it; tests may too.
    void poll();

    // How long a held control waits before its first repeat, and then between repeats,
    // in ms before the platform's pace: a keyboard's usual delay, and its repeat rate as
    // the system reports it.
    static constexpr int RepeatDelayMs = 500;
    static int repeatMs();

signals:
    // A control went down (repeat false) or repeats while held (repeat true).
    void pressed(GamePads::Control control, bool repeat);
    // A control was let go. A pad pulled out lets nothing go: what it held is simply gone.
    void released(GamePads::Control control);
    // A pad was plugged in or pulled out; `count` are plugged in now.
    void countChanged(int count);

private:
    struct Pad;

    void startReading();
    void stopReading();
    void open(int deviceIndex);
    void close(int instanceId);
    // What each control of the pad is now, from its buttons and axes.
    std::array<bool, ControlCount> readControls(Pad &pad) const;
    void update(Pad &pad, bool quiet);

    const Platform &m_platform;
    bool m_started = false;
    std::vector<std::unique_ptr<Pad>> m_pads;
    QList<QPointer<QObject>> m_users;
    QTimer m_poll;
    QElapsedTimer m_clock; // the repeats' times, ms
    bool m_quiet = false;  // the first reading after a pause only learns what is held
};
