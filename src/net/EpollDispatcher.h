#pragma once

#include <QAbstractEventDispatcher>
#include <QHash>
#include <QMultiHash>

#include <atomic>
#include <set>
#include <utility>

struct epoll_event;

// The event dispatcher of a thread with thousands of sockets (a server's connections, the
// load tool's clients). Qt's own dispatchers hand every socket to poll() on every turn of
// the loop, so a turn costs what is open; here the kernel's epoll keeps the sockets and
// tells only those that are ready, so a turn costs what happens. Timers and posted events
// behave as with Qt's own. Linux only.
//
// Give it to the application before the application object is made
// (QCoreApplication::setEventDispatcher), or to a thread before it starts
// (QThread::setEventDispatcher).
class EpollDispatcher : public QAbstractEventDispatcher
{
    Q_OBJECT
public:
    explicit EpollDispatcher(QObject *parent = nullptr);
    ~EpollDispatcher() override;

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;

    void registerSocketNotifier(QSocketNotifier *notifier) override;
    void unregisterSocketNotifier(QSocketNotifier *notifier) override;

    void registerTimer(int timerId, qint64 interval, Qt::TimerType timerType,
                       QObject *object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject *object) override;
    QList<TimerInfo> registeredTimers(QObject *object) const override;
    int remainingTime(int timerId) override;

    void wakeUp() override;
    void interrupt() override;

private:
    // The notifiers of one file descriptor.
    struct Watch
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
        QSocketNotifier *exception = nullptr;
        bool added = false; // in the epoll set
    };
    struct Timer
    {
        qint64 intervalMs = 0;
        Qt::TimerType type = Qt::CoarseTimer;
        QObject *object = nullptr;
        qint64 dueNs = 0;
        bool firing = false; // its event is being handled (perhaps in a nested loop)
    };

    void rewatch(int fd);
    // Takes the wake-up and, with `tell`, tells the notifiers of the sockets ready.
    int activateSockets(const epoll_event *events, int count, bool tell);
    int activateTimers();
    // Milliseconds until the next timer is due, -1 with none.
    int msToNextTimer() const;

    int m_epoll = -1;
    int m_wake = -1; // an eventfd: wakeUp() from any thread
    std::atomic_bool m_woken{false};
    std::atomic_bool m_interrupted{false};
    QHash<int, Watch> m_watches;
    QHash<int, Timer> m_timers;
    // The timers by due time.
    std::set<std::pair<qint64, int>> m_due;
    QMultiHash<QObject *, int> m_timersOf;
};
