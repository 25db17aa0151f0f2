#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

class Platform;

// The match window's clock: the chain of motion steps, the second between the fish
// coming to rest and the turn's end, the last words of a match that nobody won, and the
// grace a released SPACE waits for a late repeat. Boxes and side windows of the match
// hold it: whatever was running stops and goes on afterwards with the time it had left.
class MatchClock : public QObject
{
    Q_OBJECT

public:
    explicit MatchClock(const Platform &platform, QObject *parent = nullptr);

    // The motion: the first step at once, each next one `gk` * 10 ms after the one before
    // on average, however long drawing took; a step held up by a box starts the count
    // afresh.
    void startMotion(int gk);
    void nextStep(int gk);
    bool motionRunning() const { return m_step.isActive(); }

    // The motion and the pause after it stop, held or not, and go on no more.
    void stopMotion();
    // A replay's pace: the gaps between steps slower than 1 stretched by 1 / speed (a
    // motion that steps as fast as it can taken at 10 ms a step), the pause after the
    // motion shorter or longer by the same; 1 keeps the settings' own.
    void setSpeed(double speed) { m_speed = speed; }

    // The second between the stop and the end of the turn.
    void startPause();
    void stopPause() { m_pause.stop(); }
    bool pauseActive() const { return m_pause.isActive(); }

    // The two seconds the players read that nobody is left.
    void startLastWait();
    bool lastWaitActive() const { return m_lastWait.isActive(); }

    // A release of SPACE waiting `graceMs` for a late repeat of the key.
    void startRelease(int graceMs) { m_release.start(graceMs); }
    void stopRelease() { m_release.stop(); }
    bool releasePending() const { return m_release.isActive(); }

    // Holds nest; release() is true when the last hold is let go, and what was running
    // then goes on (never after stop()).
    void hold();
    bool release();
    bool held() const { return m_held > 0; }
    // The window closes: everything stops for good.
    void stop();

signals:
    void stepDue();
    void pauseOver();
    void lastWaitOver();
    void releaseOver();

private:
    int stepInterval(int gk) const;

    struct Held
    {
        QTimer *timer;
        int remaining;
    };

    const Platform &m_platform;
    QTimer m_step;        // the motion chain, one step per shot
    QTimer m_pause;       // the second between the stop and the end of the turn
    QTimer m_lastWait;    // the pause after "nobody left"
    QTimer m_release;     // a release of SPACE waiting for a late repeat
    QElapsedTimer m_pace; // keeps the steps Gk * 10 ms apart on average
    qint64 m_due = 0;     // when the next step is due, ms on m_pace
    double m_speed = 1.0;
    int m_held = 0; // boxes and windows of the match holding the clock
    QList<Held> m_heldTimers;
    bool m_stopped = false;
};
