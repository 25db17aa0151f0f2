// The epoll dispatcher drives this whole test's loop (QTest's waits included): timers in
// their order and no more, a wake-up from another thread, sockets over loopback.

#include "net/EpollDispatcher.h"

#include <QEventLoop>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int Patience = 20'000; // ms any one wait may take before the test fails

} // namespace

class TestEpollDispatcher : public QObject
{
    Q_OBJECT

private slots:
    void isTheLoopsDispatcher()
    {
        QVERIFY(qobject_cast<EpollDispatcher *>(QAbstractEventDispatcher::instance()));
    }

    void timersFireInTheirOrderAndStopWhenStopped()
    {
        QList<int> fired;
        for (const int ms : {30, 10, 20})
            QTimer::singleShot(ms, this, [&fired, ms] { fired << ms; });
        int ticks = 0;
        QTimer repeating;
        connect(&repeating, &QTimer::timeout, this, [&ticks] { ++ticks; });
        repeating.start(5);
        QTimer far;
        far.start(10'000);
        QTRY_COMPARE_WITH_TIMEOUT(fired.size(), 3, Patience);
        QCOMPARE(fired, (QList<int>{10, 20, 30}));
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 5, Patience);
        repeating.stop();
        const int stoppedAt = ticks;
        QTest::qWait(50);
        QCOMPARE(ticks, stoppedAt);
        QVERIFY(far.remainingTime() > 0 && far.remainingTime() <= 10'000);
    }

    // Due on the same turn: a timer that the one before stops, or deletes, is not fired.
    void aTimerStoppedOnTheSameTurnDoesNotFire()
    {
        QTimer first, second;
        auto third = std::make_unique<QTimer>();
        for (QTimer *t : {&first, &second, third.get()})
            t->setSingleShot(true);
        bool secondFired = false, thirdFired = false;
        connect(&first, &QTimer::timeout, this, [&] {
            second.stop();
            third.reset();
        });
        connect(&second, &QTimer::timeout, this, [&secondFired] { secondFired = true; });
        connect(third.get(), &QTimer::timeout, this, [&thirdFired] { thirdFired = true; });
        first.start(0);
        second.start(0);
        third->start(0);
        QTRY_VERIFY_WITH_TIMEOUT(!third, Patience);
        QTest::qWait(20);
        QVERIFY(!secondFired);
        QVERIFY(!thirdFired);
    }

    // A timer whose handler runs a loop of its own is not fired again inside it.
    void aTimerIsNotFiredInsideItsOwnHandler()
    {
        QTimer repeating;
        int depth = 0, deepest = 0, ticks = 0;
        connect(&repeating, &QTimer::timeout, this, [&] {
            ++ticks;
            deepest = qMax(deepest, ++depth);
            if (ticks == 1) {
                QEventLoop inner;
                QTimer::singleShot(30, &inner, &QEventLoop::quit);
                inner.exec();
            }
            --depth;
        });
        repeating.start(1);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, Patience);
        QCOMPARE(deepest, 1);
    }

    // Nothing else due: only the other thread's post can end the wait.
    void anotherThreadWakesTheLoop()
    {
        QEventLoop loop;
        bool gaveUp = false;
        QTimer::singleShot(Patience, &loop, [&] {
            gaveUp = true;
            loop.quit();
        });
        std::thread poster([&loop] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        poster.join();
        QVERIFY(!gaveUp);
    }

    // Threads post at once, again and again, while the loop waits for nothing else: no
    // wake-up is lost, so the loop never sleeps on posted events. (A lost one shows
    // seldom: the posting goes round several times.)
    void postsFromManyThreadsAreNeverLeftWaiting()
    {
        constexpr int Rounds = 10, Threads = 4, Posts = 20'000;
        for (int round = 0; round < Rounds; ++round) {
            QEventLoop loop;
            int delivered = 0;
            bool gaveUp = false;
            QTimer::singleShot(Patience, &loop, [&] {
                gaveUp = true;
                loop.quit();
            });
            std::vector<std::thread> posters;
            for (int t = 0; t < Threads; ++t) {
                posters.emplace_back([&loop, &delivered] {
                    for (int i = 0; i < Posts; ++i) {
                        QMetaObject::invokeMethod(
                            &loop,
                            [&loop, &delivered] {
                                if (++delivered == Threads * Posts)
                                    loop.quit();
                            },
                            Qt::QueuedConnection);
                        if (i % 64 == 0)
                            std::this_thread::sleep_for(std::chrono::microseconds(50));
                    }
                });
            }
            loop.exec();
            for (std::thread &t : posters)
                t.join();
            QVERIFY2(!gaveUp, qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(delivered, Threads * Posts);
        }
    }

    // Connections come and go on one listener; each says a line and hears it back.
    void socketsTalkOverLoopback()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        int closedOnServer = 0;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [s] {
                    while (s->canReadLine())
                        s->write(s->readLine());
                });
                connect(s, &QTcpSocket::disconnected, s, [&closedOnServer, s] {
                    ++closedOnServer;
                    s->deleteLater();
                });
            }
        });
        constexpr int Clients = 40;
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        QList<QByteArray> heard(Clients);
        for (int i = 0; i < Clients; ++i) {
            clients.push_back(std::make_unique<QTcpSocket>());
            QTcpSocket *c = clients.back().get();
            const QByteArray line = "client " + QByteArray::number(i) + '\n';
            connect(c, &QTcpSocket::connected, c, [c, line] { c->write(line); });
            connect(c, &QTcpSocket::readyRead, c, [c, &heard, i] { heard[i] += c->readAll(); });
            c->connectToHost(QHostAddress::LocalHost, server.serverPort());
        }
        for (int i = 0; i < Clients; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(heard.at(i), "client " + QByteArray::number(i) + '\n',
                                      Patience);
        for (const auto &c : clients)
            c->disconnectFromHost();
        QTRY_COMPARE_WITH_TIMEOUT(closedOnServer, Clients, Patience);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication::setEventDispatcher(new EpollDispatcher);
    QCoreApplication app(argc, argv);
    TestEpollDispatcher test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_epolldispatcher.moc"
