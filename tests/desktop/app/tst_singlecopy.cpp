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

    // What stands in the lock's place but names no copy keeps nobody out: the next copy
    // takes the folder, answers for it, and a folder there keeps everything in it.
    void aLockThatNamesNoCopyIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("folder"); // a folder of the player's in the lock's place
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("garbled") << QByteArray("\x01\xff\x00plotvex\n") << false;
        QTest::newRow("a number cut off") << QByteArray("12ab\nplotvex\n") << false;
        QTest::newRow("no number") << QByteArray("\nplotvex\nhost\n") << false;
        QTest::newRow("a folder") << QByteArray("the player's notes") << true;
    }

    void aLockThatNamesNoCopyIsTakenOver()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, folder);
        QTemporaryDir dir;
        const QString lockPath = QDir(dir.path()).filePath(QStringLiteral("pvx.lock"));
        if (folder) {
            QVERIFY(QDir().mkpath(lockPath + QStringLiteral("/inside")));
            QFile note(lockPath + QStringLiteral("/inside/note.txt"));
            QVERIFY(note.open(QIODevice::WriteOnly));
            note.write(contents);
        } else {
            QFile lock(lockPath);
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(contents);
        }
        // A folder set aside before is never overwritten by the next one.
        if (folder)
            QVERIFY(QDir().mkpath(lockPath + QStringLiteral(".folder")));

        SingleCopy next(dir.path());
        QVERIFY(next.claim());
        QVERIFY(handOver(dir.path(), QString()));
        SingleCopy later(dir.path());
        QVERIFY(!later.claim());
        if (folder) {
            QCOMPARE(next.setAside(), lockPath + QStringLiteral(".folder2"));
            QFile note(next.setAside() + QStringLiteral("/inside/note.txt"));
            QVERIFY(note.open(QIODevice::ReadOnly));
            QCOMPARE(note.readAll(), contents);
            QVERIFY(QFileInfo(lockPath + QStringLiteral(".folder")).isDir());
            QVERIFY(next.notice().contains(next.setAside()));
        } else {
            QCOMPARE(next.setAside(), QString());
            QCOMPARE(next.notice(), QString());
        }
    }

    // A living copy is never pushed out, whatever its lock reads like this moment.
    void aLivingCopyKeepsItsFolderWhateverItsLockHolds()
    {
        QTemporaryDir dir;
        SingleCopy running(dir.path());
        QVERIFY(running.claim());
        QFile lock(QDir(dir.path()).filePath(QStringLiteral("pvx.lock")));
        QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.close();
        // The empty lock's copy answers on its socket, from this thread's loop, while the
        // later copy asks from another.
        QFuture<bool> claimed = QtConcurrent::run([&dir] {
            SingleCopy later(dir.path());
            return later.claim();
        });
        QVERIFY(QTest::qWaitFor([&] { return claimed.isFinished(); }, 10000));
        QVERIFY(!claimed.result());
        QVERIFY(QFile::exists(lock.fileName()));
    }

    void nobodyAnswersForAFolderNoCopyHolds()
    {
        QTemporaryDir folder;
        QVERIFY(!handOver(folder.path(), QString()));
    }
};

QTEST_MAIN(TestSingleCopy)
#include "tst_singlecopy.moc"
