#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running copy of the game per player's folder. The first copy locks the folder
// ("pvx.lock", taken over when the copy that left it has died) and listens on a local
// socket named after the folder; a later copy on the same folder hands its request to
// the first one (come forward, or open a file) and ends. Copies with different folders
// do not meet. Only the same user can reach the socket, and a request is one short
// line: a path the running copy opens through its usual checks, never a command.
class SingleCopy : public QObject
{
    Q_OBJECT

public:
    explicit SingleCopy(const QString &userDir, QObject *parent = nullptr);
    ~SingleCopy() override;

    // Locks the folder for this copy and listens for later copies. False when another
    // living copy holds it; true too where no lock can be made (a read-only folder).
    bool claim();
    // Hands the request to the copy holding the folder: `file` to open, or "" to come
    // forward. False when that copy did not answer in time.
    bool handOver(const QString &file);

    // The socket name of a folder: the same for every copy on that folder.
    static QString serverName(const QString &userDir);
    // The longest request accepted, in bytes.
    static constexpr int MaxRequest = 64 * 1024;

signals:
    // A later copy asked this one to come forward.
    void raiseRequested();
    // A later copy was started with this file.
    void fileHanded(const QString &path);

private:
    void serve();
    void act(const QByteArray &line);

    QString m_userDir;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
