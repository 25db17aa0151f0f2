/*
 * Four single-shot timers share one hold and release scheme: the first hold records each running
 * timer's remaining time and stops it, and the release of the outermost hold restarts them. The
 * caller re-arms the motion timer through nextStep after each step, and a QElapsedTimer keeps the
 * steps at a fixed average pace.
 */
#include "desktop/play/MatchClock.h"

#include "desktop/platform/Platform.h"

#include <cmath>

MatchClock::MatchClock(const Platform &platform, QObject *parent)
    : QObject(parent), m_platform(platform)
{
    m_step.setSingleShot(true);
    // Precise timing, since each step is scheduled against m_pace to the millisecond.
    m_step.setTimerType(Qt::PreciseTimer);
    connect(&m_step, &QTimer::timeout, this, &MatchClock::stepDue);
    for (QTimer *timer : {&m_pause, &m_lastWait, &m_release})
        timer->setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, &MatchClock::pauseOver);
    connect(&m_lastWait, &QTimer::timeout, this, &MatchClock::lastWaitOver);
    connect(&m_release, &QTimer::timeout, this, &MatchClock::releaseOver);
}

void MatchClock::startMotion(int gk)
{
    m_pause.stop();
    m_pace.start();
    // The first step runs at once.
    m_due = -stepInterval(gk);
    nextStep(gk);
}

void MatchClock::nextStep(int gk)
{
    const int interval = stepInterval(gk);
    const qint64 now = m_pace.elapsed();
    m_due += interval;
    // More than one interval behind, the schedule restarts from now instead of firing a burst of
    // catch-up steps. For example, with interval 20, due 100 and now 150, due becomes 150 and the
    // step fires at once. With due 100 and now 115 the lag is kept, and the next step is due at
    // 120.
    if (m_due < now - interval)
        m_due = now;
    m_step.start(int(qMax<qint64>(0, m_due - now)));
}

int MatchClock::stepInterval(int gk) const
{
    const int interval = m_platform.timerInterval(gk * 10);
    if (m_speed >= 1.0)
        return interval;
    // Below speed 1 the base interval is raised to at least the platform's 10 ms interval before
    // stretching; if both come out at 10 ms, speed 0.5 gives 20 ms.
    return int(std::lround(std::max(interval, m_platform.timerInterval(10)) / m_speed));
}

void MatchClock::startPause()
{
    // Unlike the steps, the pause scales with the speed in both directions: speed 2 halves it.
    m_pause.start(int(std::lround(m_platform.timerInterval(1000) / m_speed)));
}

void MatchClock::stopMotion()
{
    m_step.stop();
    m_pause.stop();
    // Held entries for these two timers are dropped too, so a later release does not restart them.
    m_heldTimers.removeIf(
        [this](const Held &h) { return h.timer == &m_step || h.timer == &m_pause; });
}

void MatchClock::startLastWait()
{
    m_lastWait.start(m_platform.timerInterval(2000));
}

void MatchClock::hold()
{
    // Only the first hold captures the timers; nested holds just add to the count.
    if (m_held++ > 0)
        return;
    for (QTimer *timer : {&m_step, &m_pause, &m_lastWait, &m_release})
        if (timer->isActive()) {
            m_heldTimers.append({timer, qMax(0, timer->remainingTime())});
            timer->stop();
        }
}

bool MatchClock::release()
{
    // An unmatched release returns false and leaves the count at 0.
    if (m_held == 0 || --m_held > 0)
        return false;
    // The list is emptied before the stopped check, so a stopped clock also forgets its held
    // timers.
    const QList<Held> held = std::exchange(m_heldTimers, {});
    if (m_stopped)
        return true;
    for (const Held &h : held)
        h.timer->start(h.remaining);
    return true;
}

void MatchClock::stop()
{
    m_stopped = true;
    m_heldTimers.clear();
    for (QTimer *timer : {&m_step, &m_pause, &m_lastWait, &m_release})
        timer->stop();
}
