#include "core/files/GameFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// A folder that holds the game's read-only files: the help start page is one of them.
bool holdsGameData(const QString &dir)
{
    return QFileInfo::exists(QDir(dir).filePath(QStringLiteral("index.html")));
}

// Whether a file can really be made in dir; asking for the permission bits is not
// enough on file systems mounted read-only.
bool canWrite(const QString &dir)
{
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral("pvx-probe-XXXXXX")));
    return probe.open();
}

QString joined(const QString &dir, const QString &name)
{
    return dir.isEmpty() ? name : QDir(dir).filePath(name);
}

} // namespace

GameFolders::GameFolders(QString dataDir, QString userDir)
    : m_dataDir(std::move(dataDir)), m_userDir(std::move(userDir))
{
}

GameFolders GameFolders::resolve(const QString &programDir, const QString &userDataDir)
{
    const QString program = QDir::cleanPath(QDir(programDir).absolutePath());
    const QString shared = QDir::cleanPath(program + QStringLiteral("/../share/plotvex"));
    // A portable copy or the build folder holds its files beside the program and keeps
    // the player's files there too while it may. An installed program never writes
    // its own folder, even when run by someone who could.
    if (holdsGameData(program) || !holdsGameData(shared))
        return GameFolders(program, canWrite(program) ? program : userDataDir);
    return GameFolders(shared, userDataDir);
}

GameFolders GameFolders::ofProgram()
{
    return resolve(QCoreApplication::applicationDirPath(),
                   QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString GameFolders::dataFile(const QString &name) const
{
    return joined(m_dataDir, name);
}

QString GameFolders::userFile(const QString &name) const
{
    if (!m_userDir.isEmpty())
        QDir().mkpath(m_userDir);
    return joined(m_userDir, name);
}
