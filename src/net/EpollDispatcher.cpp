#include "net/EpollDispatcher.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimerEvent>
#include <QVarLengthArray>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

constexpr int EventsPerWait = 256;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

EpollDispatcher::EpollDispatcher(QObject *parent) : QAbstractEventDispatcher(parent)
{
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_epoll < 0 || m_wake < 0)
        qFatal("EpollDispatcher: no epoll or eventfd (%s)", strerror(errno));
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = m_wake;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &event);
}

EpollDispatcher::~EpollDispatcher()
{
    ::close(m_wake);
    ::close(m_epoll);
}

bool EpollDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    // As Qt's own: an interruption counts from here, the posted events come first.
    m_interrupted.store(false);
    emit awake();
    QCoreApplication::sendPostedEvents();

    const bool timers = !(flags & QEventLoop::X11ExcludeTimers);
    const bool sockets = !(flags & QEventLoop::ExcludeSocketNotifiers);
    const bool mayWait = (flags & QEventLoop::WaitForMoreEvents) && !m_interrupted.load();
    if (mayWait)
        emit aboutToBlock();
    if (m_interrupted.load())
        return false;

    // An event posted since (from any thread) has woken the eventfd: the wait ends at
    // once and the next turn sends it.
    const int waitMs = !mayWait ? 0 : timers ? msToNextTimer() : -1;
    epoll_event events[EventsPerWait];
    int count = ::epoll_wait(m_epoll, events, EventsPerWait, waitMs);
    if (count < 0) {
        if (errno != EINTR)
            qWarning("EpollDispatcher: epoll_wait: %s", strerror(errno));
        count = 0;
    }
    int handled = activateSockets(events, count, sockets);
    if (timers)
        handled += activateTimers();
    return handled > 0;
}

int EpollDispatcher::activateSockets(const epoll_event *events, int count, bool tell)
{
    // What is ready is gathered first: a notifier's handler may add, remove or delete
    // notifiers, so each one is looked up again right before it is told.
    QVarLengthArray<std::pair<int, quint32>, EventsPerWait> ready;
    int told = 0;
    for (int i = 0; i < count; ++i) {
        const int fd = events[i].data.fd;
        if (fd == m_wake) {
            // Read, then cleared: a wake-up that found it still set had posted its event
            // already, and the next turn sends it; one after the clearing writes again.
            // (Cleared first, a write in between would be read here and the flag left
            // set for good: no wake-up would ever write again.)
            eventfd_t value;
            ::eventfd_read(m_wake, &value);
            m_woken.store(false);
            ++told;
            continue;
        }
        // Sockets left out stay ready for a later turn.
        if (tell)
            ready.append({fd, events[i].events});
    }
    const auto activate = [this, &told](int fd, QSocketNotifier *Watch::*which) {
        const auto it = m_watches.constFind(fd);
        if (it == m_watches.cend() || !((*it).*which))
            return;
        QEvent event(QEvent::SockAct);
        QCoreApplication::sendEvent((*it).*which, &event);
        ++told;
    };
    for (const auto &[fd, happened] : ready) {
        if (happened & (EPOLLIN | EPOLLHUP | EPOLLERR))
            activate(fd, &Watch::read);
        if (happened & (EPOLLOUT | EPOLLHUP | EPOLLERR))
            activate(fd, &Watch::write);
        if (happened & EPOLLPRI)
            activate(fd, &Watch::exception);
    }
    return told;
}

void EpollDispatcher::registerSocketNotifier(QSocketNotifier *notifier)
{
    const int fd = int(notifier->socket());
    Watch &watch = m_watches[fd];
    switch (notifier->type()) {
    case QSocketNotifier::Read:
        watch.read = notifier;
        break;
    case QSocketNotifier::Write:
        watch.write = notifier;
        break;
    case QSocketNotifier::Exception:
        watch.exception = notifier;
        break;
    }
    rewatch(fd);
}

void EpollDispatcher::unregisterSocketNotifier(QSocketNotifier *notifier)
{
    const int fd = int(notifier->socket());
    const auto it = m_watches.find(fd);
    if (it == m_watches.end())
        return;
    for (QSocketNotifier **slot : {&it->read, &it->write, &it->exception}) {
        if (*slot == notifier)
            *slot = nullptr;
    }
    rewatch(fd);
}

void EpollDispatcher::rewatch(int fd)
{
    const auto it = m_watches.find(fd);
    if (it == m_watches.end())
        return;
    epoll_event event{};
    event.data.fd = fd;
    event.events =
        (it->read ? EPOLLIN : 0u) | (it->write ? EPOLLOUT : 0u) | (it->exception ? EPOLLPRI : 0u);
    if (event.events == 0) {
        // The descriptor may be closed already, which took it out of the set.
        if (it->added)
            ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, &event);
        m_watches.erase(it);
        return;
    }
    if (it->added) {
        if (::epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &event) == 0)
            return;
        if (errno != ENOENT) {
            qWarning("EpollDispatcher: cannot watch socket %d: %s", fd, strerror(errno));
            return;
        }
    }
    // A descriptor closed and opened again under the same number left the set on its
    // own: it is added anew.
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event) != 0 &&
        !(errno == EEXIST && ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &event) == 0)) {
        qWarning("EpollDispatcher: cannot watch socket %d: %s", fd, strerror(errno));
        return;
    }
    it->added = true;
}

void EpollDispatcher::registerTimer(int timerId, qint64 interval, Qt::TimerType timerType,
                                    QObject *object)
{
    unregisterTimer(timerId); // a number given again is a new timer
    Timer timer;
    timer.intervalMs = qMax<qint64>(0, interval);
    timer.type = timerType;
    timer.object = object;
    timer.dueNs = nowNs() + timer.intervalMs * 1'000'000;
    m_timers.insert(timerId, timer);
    m_due.insert({timer.dueNs, timerId});
    m_timersOf.insert(object, timerId);
}

// A timer's number stays the object's: QObject gives it back to Qt's pool when it kills
// the timer or goes itself.
bool EpollDispatcher::unregisterTimer(int timerId)
{
    const auto it = m_timers.find(timerId);
    if (it == m_timers.end())
        return false;
    m_due.erase({it->dueNs, timerId});
    m_timersOf.remove(it->object, timerId);
    m_timers.erase(it);
    return true;
}

bool EpollDispatcher::unregisterTimers(QObject *object)
{
    const QList<int> ids = m_timersOf.values(object);
    for (const int id : ids)
        unregisterTimer(id);
    return !ids.isEmpty();
}

QList<QAbstractEventDispatcher::TimerInfo> EpollDispatcher::registeredTimers(QObject *object) const
{
    QList<TimerInfo> list;
    for (auto it = m_timersOf.constFind(object); it != m_timersOf.cend() && it.key() == object;
         ++it) {
        const Timer &timer = m_timers[it.value()];
        list.append(TimerInfo(it.value(), int(timer.intervalMs), timer.type));
    }
    return list;
}

int EpollDispatcher::remainingTime(int timerId)
{
    const auto it = m_timers.constFind(timerId);
    if (it == m_timers.cend())
        return -1;
    const qint64 left = it->dueNs - nowNs();
    return left <= 0 ? 0 : int(qMin<qint64>(INT_MAX, (left + 999'999) / 1'000'000));
}

int EpollDispatcher::msToNextTimer() const
{
    if (m_due.empty())
        return -1;
    const qint64 left = m_due.begin()->first - nowNs();
    return left <= 0 ? 0 : int(qMin<qint64>(INT_MAX, (left + 999'999) / 1'000'000));
}

int EpollDispatcher::activateTimers()
{
    const qint64 now = nowNs();
    // The timers due now, each fired once on this turn: one that fires again at once
    // (interval 0) waits for the next turn, as do timers a handler starts.
    QVarLengthArray<int, 64> due;
    for (auto it = m_due.cbegin(); it != m_due.cend() && it->first <= now; ++it)
        due.append(it->second);
    int fired = 0;
    for (const int id : due) {
        auto it = m_timers.find(id);
        // Gone meanwhile, its number taken by a new timer, or its handler is under way
        // in a nested loop.
        if (it == m_timers.end() || it->dueNs > now || it->firing)
            continue;
        m_due.erase({it->dueNs, id});
        const qint64 intervalNs = it->intervalMs * 1'000'000;
        qint64 next = now + intervalNs;
        // A precise timer keeps its beat unless it fell a whole interval behind.
        if (it->type == Qt::PreciseTimer && it->dueNs + intervalNs > now)
            next = it->dueNs + intervalNs;
        it->dueNs = next;
        m_due.insert({next, id});
        it->firing = true;
        QObject *object = it->object;
        QTimerEvent event(id);
        QCoreApplication::sendEvent(object, &event);
        ++fired;
        it = m_timers.find(id);
        if (it != m_timers.end())
            it->firing = false;
    }
    return fired;
}

void EpollDispatcher::wakeUp()
{
    if (!m_woken.exchange(true))
        ::eventfd_write(m_wake, 1);
}

void EpollDispatcher::interrupt()
{
    m_interrupted.store(true);
    wakeUp();
}
