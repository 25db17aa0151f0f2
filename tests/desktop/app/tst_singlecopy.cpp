#include "desktop/app/SingleCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QtConcurrent>
#include <QTemporaryDir>
#include <QTest>

// One copy of the game per player's folder: the lock, its take-over from a copy that
// died, and a later copy's request handed to the running one over the local socket.
class TestSingleCopy : public QObject
{
    Q_OBJECT

    // A later copy's request, from a thread of its own as from a process of its own:
    // the running copy answers from its event loop, which the test keeps turning.
    static bool handOver(const QString &folder, const QString &file)
    {
        QFuture<bool> asked = QtConcurrent::run([folder, file] {
            SingleCopy later(folder);
            return later.handOver(file);
        });
        if (!QTest::qWaitFor([&] { return asked.isFinished(); }, 10000))
            return false;
        return asked.result();
    }

private slots:
    void aLaterCopyHandsItsRequestToTheRunningOne_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("started plainly") << QString();
        QTest::newRow("started with a saved game") << QStringLiteral("игра 1.pvx");
    }

    void aLaterCopyHandsItsRequestToTheRunningOne()
    {
        QFETCH(QString, file);
        QTemporaryDir folder;
        SingleCopy running(folder.path());
        QVERIFY(running.claim());
        QSignalSpy raised(&running, &SingleCopy::raiseRequested);
        QSignalSpy handed(&running, &SingleCopy::fileHanded);

        SingleCopy later(folder.path());
        QVERIFY(!later.claim());
        const QString path = file.isEmpty() ? QString() : folder.filePath(file);
        QVERIFY(handOver(folder.path(), path));
        if (file.isEmpty()) {
            QTRY_COMPARE(raised.size(), 1);
            QCOMPARE(handed.size(), 0);
        } else {
            QTRY_COMPARE(handed.size(), 1);
            QCOMPARE(handed.first().first().toString(), path);
            QCOMPARE(raised.size(), 0);
        }
    }

    void copiesOnDifferentFoldersRunSideBySide()
    {
        QTemporaryDir one;
        QTemporaryDir other;
        SingleCopy a(one.path());
        SingleCopy b(other.path());
        QVERIFY(a.claim());
        QVERIFY(b.claim());
        QVERIFY(SingleCopy::serverName(one.path()) != SingleCopy::serverName(other.path()));
        // The same folder however it is written.
        QCOMPARE(SingleCopy::serverName(one.path() + QStringLiteral("/.")),
                 SingleCopy::serverName(one.path()));
    }

    void theLockOfACopyThatDiedIsTakenOver()
    {
        QTemporaryDir folder;
        // A process that has ended: its number names no running program.
        QProcess gone;
        gone.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
        QVERIFY(gone.waitForStarted());
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        QFile lock(QDir(folder.path()).filePath(QStringLiteral("pvx.lock")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() +
                   '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
        lock.close();

        SingleCopy next(folder.path());
        QVERIFY(next.claim());
        // Nobody answers for a folder whose copy is gone; the new copy does.
        QVERIFY(handOver(folder.path(), QString()));
    }

    void nobodyAnswersForAFolderNoCopyHolds()
    {
        QTemporaryDir folder;
        QVERIFY(!handOver(folder.path(), QString()));
    }
};

QTEST_MAIN(TestSingleCopy)
#include "tst_singlecopy.moc"
