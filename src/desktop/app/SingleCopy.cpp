#include "desktop/app/SingleCopy.h"

#include "desktop/platform/PlayerFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

const QByteArray RaiseWord = "raise";
const QByteArray OpenWord = "open ";
constexpr int AnswerMs = 3000;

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
    if (!m_lock.tryLock(0)) {
        // Only a living copy holding the lock keeps this one out; a folder where no lock
        // can be made at all (read-only media) is played without one.
        if (m_lock.error() == QLockFile::LockFailedError)
            return false;
        return true;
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
