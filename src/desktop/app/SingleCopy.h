#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running copy of the game per player's folder. The first copy locks the folder
// ("pvx.lock", taken over when the copy that left it has died, and when it names no
// copy at all: empty, garbled, or a folder, which is renamed aside) and listens on a local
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
    // The name a folder found in the lock's place was given by the last claim, or "".
    const QString &setAside() const { return m_setAside; }
    // What the player is told of it, in the game's language, or "".
    QString notice() const;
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
    // Takes the lock when what holds its place names no copy: empty or garbled and no
    // copy answering on the socket, or a folder, which is renamed aside.
    bool takeOverOwnerless();
    void serve();
    void act(const QByteArray &line);

    QString m_userDir;
    QLockFile m_lock;
    QString m_setAside;
    std::unique_ptr<QLocalServer> m_server;
};
