/*
 * Checks how GameFolders::resolve chooses the folder the game reads its data from and the one it
 * writes the player's files to, given the program's folder and a user folder. An index.html beside
 * the program marks a copy that keeps both folders there, unless that folder cannot be written.
 * Otherwise a share/plotvex tree beside bin/ supplies the data, and the user folder takes the
 * player's files; that folder is made only when userFile is first called. init wipes the temporary
 * root before each test so no test sees another's files.
 */
#include "core/files/GameFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Makes the parent folders and an empty file. On failure, QVERIFY here returns only from this
// helper, not from the test.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

class TestGameFolders : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    // The tests never create this path themselves, so whether it exists shows whether resolve or
    // userFile made it.
    QString user() const { return root.filePath(QStringLiteral("user/Plotvex")); }

private slots:
    void init()
    {
        // removeRecursively deletes the root itself, so the root is made again for the next test.
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
    }

    void aCopyWithItsFilesKeepsEverythingBesideTheProgram()
    {
        const QString program = root.filePath(QStringLiteral("portable"));
        touch(program + QStringLiteral("/index.html"));
        const GameFolders f = GameFolders::resolve(program, user());
        QCOMPARE(f.dataDir(), program);
        QCOMPARE(f.userDir(), program);
        QCOMPARE(f.userFile(QStringLiteral("pvx.ini")), program + QStringLiteral("/pvx.ini"));
        // A copy that keeps its files beside the program must not leave a folder under the user's
        // path.
        QVERIFY(!QFileInfo::exists(user()));
    }

    void anInstalledProgramReadsShareAndWritesTheUsersFolder()
    {
        // bin/ is writable here, as it is for root: the installed game still keeps out.
        const QString prefix = root.filePath(QStringLiteral("usr"));
        QDir().mkpath(prefix + QStringLiteral("/bin"));
        touch(prefix + QStringLiteral("/share/plotvex/index.html"));
        const GameFolders f = GameFolders::resolve(prefix + QStringLiteral("/bin"), user());
        QCOMPARE(f.dataDir(), prefix + QStringLiteral("/share/plotvex"));
        QCOMPARE(f.userDir(), user());
        QCOMPARE(f.dataFile(QStringLiteral("img1.gif")),
                 prefix + QStringLiteral("/share/plotvex/img1.gif"));
        // The user's folder is made on first use.
        QVERIFY(!QFileInfo::exists(user()));
        // Asking for the path is what creates the folder.
        QCOMPARE(f.userFile(QStringLiteral("pvx.sav")), user() + QStringLiteral("/pvx.sav"));
        QVERIFY(QFileInfo(user()).isDir());
    }

    void filesBesideTheProgramWinOverAnInstalledTree()
    {
        const QString prefix = root.filePath(QStringLiteral("usr"));
        touch(prefix + QStringLiteral("/bin/index.html"));
        touch(prefix + QStringLiteral("/share/plotvex/index.html"));
        // Both trees hold index.html; the one in bin/ decides.
        QCOMPARE(GameFolders::resolve(prefix + QStringLiteral("/bin"), user()).dataDir(),
                 prefix + QStringLiteral("/bin"));
    }

    void aReadOnlyProgramFolderSendsThePlayersFilesAway()
    {
        const QString program = root.filePath(QStringLiteral("cdrom"));
        touch(program + QStringLiteral("/index.html"));
        // Owner read and execute only, so no file can be created inside.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
        // Probes whether this account can still write there. If it can, write permission is
        // restored and the test skips, since the case cannot be set up.
        const bool writable = QFile(program + QStringLiteral("/probe")).open(QIODevice::WriteOnly);
        QFile::remove(program + QStringLiteral("/probe"));
        if (writable) {
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user writes read-only folders (root)");
        }
        const GameFolders f = GameFolders::resolve(program, user());
        // Write permission is given back right after resolve, so init and QTemporaryDir can delete
        // the folder.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(f.dataDir(), program);
        QCOMPARE(f.userDir(), user());
    }

    void withoutFoldersNamesStayBare()
    {
        // A default GameFolders has no folders, so both functions return the name unchanged.
        const GameFolders f;
        QCOMPARE(f.dataFile(QStringLiteral("logo.gif")), QStringLiteral("logo.gif"));
        QCOMPARE(f.userFile(QStringLiteral("pvx.ini")), QStringLiteral("pvx.ini"));
    }
};

QTEST_GUILESS_MAIN(TestGameFolders)
#include "tst_gamefolders.moc"
