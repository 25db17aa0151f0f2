#include "desktop/app/SingleCopy.h"

#include "desktop/platform/PlayerFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

const QByteArray RaiseWord = "raise";
const QByteArray OpenWord = "open ";
constexpr int AnswerMs = 3000;
// A copy that is starting writes its number into the lock it has just made; a lock
// read empty or garbled is read once more after this pause before it counts as nobody's.
constexpr int SettleMs = 250;
// How long a later copy asks the socket whether a copy is there, ms.
constexpr int AskMs = 500;

} // namespace

SingleCopy::SingleCopy(const QString &userDir, QObject *parent)
    : QObject(parent), m_userDir(QDir(userDir).absolutePath()),
      m_lock(QDir(userDir).filePath(PlayerFiles::Lock))
{
    // A lock is stale only when the copy that took it is gone, however old it is.
    m_lock.setStaleLockTime(0);
}

SingleCopy::~SingleCopy() = default;

QString SingleCopy::serverName(const QString &userDir)
{
    const QString folder = QFileInfo(userDir).canonicalFilePath().isEmpty()
                               ? QDir(userDir).absolutePath()
                               : QFileInfo(userDir).canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("plotvex-") + QString::fromLatin1(hash);
}

bool SingleCopy::claim()
{
    QDir().mkpath(m_userDir);
    m_setAside.clear();
    if (!m_lock.tryLock(0)) {
        // Only a living copy holding the lock keeps this one out; a folder where no lock
        // can be made at all (read-only media) is played without one.
        if (m_lock.error() != QLockFile::LockFailedError)
            return true;
        // A lock that names no copy at all is nobody's: taken over, not obeyed.
        if (!takeOverOwnerless())
            return false;
    }
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName(m_userDir);
    // The lock is ours: a socket left under the name belongs to a copy that died.
    QLocalServer::removeServer(name);
    if (m_server->listen(name))
        connect(m_server.get(), &QLocalServer::newConnection, this, &SingleCopy::serve);
    return true;
}

bool SingleCopy::takeOverOwnerless()
{
    // A lock whose number can be read has been judged already: its copy runs, or runs
    // on another machine sharing the folder.
    const QString path = m_lock.fileName();
    qint64 pid = 0;
    QString host, program;
    if (!QFileInfo(path).isDir() && m_lock.getLockInfo(&pid, &host, &program))
        return false;
    // Two later copies must not both clear the place: the second would remove the lock
    // the first has just taken. The same guard QLockFile keeps for a stale lock.
    QLockFile guard(path + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0))
        return false;
    if (QFileInfo(path).isDir()) {
        // A folder in the lock's place is the player's: it is renamed with its contents,
        // under a name no earlier one has.
        QString aside;
        for (int n = 1; aside.isEmpty() || QFileInfo::exists(aside); ++n)
            aside = path + QStringLiteral(".folder") + (n > 1 ? QString::number(n) : QString());
        if (!QDir().rename(path, aside))
            return false;
        m_setAside = aside;
        return m_lock.tryLock(0);
    }
    QThread::msleep(SettleMs);
    if (m_lock.getLockInfo(&pid, &host, &program))
        return m_lock.tryLock(0);
    // A copy that answers on the folder's socket is there, whatever its lock holds.
    QLocalSocket socket;
    socket.connectToServer(serverName(m_userDir));
    if (socket.waitForConnected(AskMs))
        return false;
    if (!QFile::remove(path) && QFileInfo::exists(path))
        return false;
    return m_lock.tryLock(0);
}

QString SingleCopy::notice() const
{
    if (m_setAside.isEmpty())
        return {};
    return QCoreApplication::translate(
               "Game", "В папке игрока на месте файла %1 была папка. Она переименована в %2, "
                       "всё в ней сохранено.")
        .arg(QDir::toNativeSeparators(m_lock.fileName()), QDir::toNativeSeparators(m_setAside));
}

void SingleCopy::serve()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto read = [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > MaxRequest)
                    socket->abort();
                return;
            }
            const QByteArray line = socket->readLine(MaxRequest).trimmed();
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            // Acted on once the socket is done with: the game may open a box, and the
            // socket goes away meanwhile.
            QMetaObject::invokeMethod(
                this, [this, line] { act(line); }, Qt::QueuedConnection);
        };
        connect(socket, &QLocalSocket::readyRead, socket, read);
        // What came with the connection is not announced again.
        if (socket->bytesAvailable() > 0)
            read();
    }
}

void SingleCopy::act(const QByteArray &line)
{
    if (line == RaiseWord) {
        emit raiseRequested();
    } else if (line.startsWith(OpenWord)) {
        const QString path = QString::fromUtf8(line.mid(OpenWord.size()));
        if (QFileInfo(path).isAbsolute())
            emit fileHanded(path);
    }
}

bool SingleCopy::handOver(const QString &file)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(m_userDir));
    if (!socket.waitForConnected(AnswerMs))
        return false;
    const QByteArray line =
        file.isEmpty() ? RaiseWord
                       : OpenWord + QFileInfo(file).absoluteFilePath().toUtf8().replace('\n', ' ');
    socket.write(line + '\n');
    if (!socket.waitForBytesWritten(AnswerMs))
        return false;
    if (!socket.waitForReadyRead(AnswerMs))
        return false;
    return socket.readLine(16).trimmed() == "ok";
}
