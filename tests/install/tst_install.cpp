/*
 * Installs the build into a temporary prefix once, then checks the installed tree the way a
 * desktop and a player meet it: the files and icons, external validators when they are present,
 * the MIME types, the saved settings, and a real start of the program. initTestCase must run
 * first, because every other slot reads from prefix, and it leaves bin read-only until
 * cleanupTestCase gives the owner write back so the folder can be removed. The userData folder is
 * shared by the settings test and the process-start test. Several slots end by comparing bin's
 * files with Programs, which shows the game wrote nothing beside itself.
 */
#include "core/files/GameFolders.h"
#include "core/files/TextCodec.h"
#include "desktop/app/Game.h"
#include "desktop/setup/frmMainMenu.h"
#include "desktop/setup/frmOptions.h"
#include "desktop/setup/frmSplash.h"
#include "desktop/setup/frmStart.h"
#include "PlayerHands.h"
#include "TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What an installation puts in bin/: the game and its network server, nothing else.
const QStringList Programs = {QStringLiteral("plotvex"), QStringLiteral("plotvex-server")};

// Clicks 8 pixels in from the left edge at half the widget's height. A failing QVERIFY here
// returns only from this helper, not from the calling test.
void click(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
}

// Runs a program to its end; its exit code, or -1 when it could not run.
int run(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    // Merged channels put stderr into the same output as stdout. A start failure or a run longer
    // than two minutes makes waitForFinished false and gives -1, and a crash gives -1 through
    // exitStatus.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(120000))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void setWritable(const QString &dir, bool writable)
{
    // Read and execute are always granted to everyone; only the owner's write bit changes, so
    // false gives 0555 and true gives 0755.
    QFile::Permissions p = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                           QFile::ReadOther | QFile::ExeOther;
    if (writable)
        p |= QFile::WriteOwner;
    QFile::setPermissions(dir, p);
}

} // namespace

// The game as `cmake --install` lays it out in a fresh prefix, started the way a player
// starts an installed program: from some other folder, its own folder read-only.
class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir prefix;
    QTemporaryDir userData;
    QString bin() const { return prefix.filePath(QStringLiteral("bin")); }
    QString share(const QString &path) const
    {
        return prefix.filePath(QStringLiteral("share/") + path);
    }

private slots:
    void initTestCase()
    {
        QString output;
        QCOMPARE(run(QStringLiteral(PVX_CMAKE),
                     {QStringLiteral("--install"), QStringLiteral(PVX_BUILD_DIR),
                      QStringLiteral("--prefix"), prefix.path()},
                     &output),
                 0);
        // Done after the install so that every later start of the game has no write permission in
        // its own program folder.
        setWritable(bin(), false);
    }

    void cleanupTestCase() { setWritable(bin(), true); }

    void theTreeHoldsEverythingADesktopNeeds()
    {
        const QStringList files = {
            QStringLiteral("bin/plotvex"),
            QStringLiteral("share/applications/plotvex.desktop"),
            QStringLiteral("share/metainfo/io.github.plotvex.Plotvex.metainfo.xml"),
            QStringLiteral("share/icons/hicolor/scalable/apps/plotvex.svg"),
            QStringLiteral("share/icons/hicolor/48x48/apps/plotvex.png"),
            QStringLiteral("share/icons/hicolor/128x128/apps/plotvex.png"),
            QStringLiteral("share/icons/hicolor/256x256/apps/plotvex.png"),
            QStringLiteral("share/man/man6/plotvex.6"),
            QStringLiteral("share/mime/packages/plotvex.xml"),
            QStringLiteral("bin/plotvex-server"),
            QStringLiteral("lib/systemd/system/plotvex-server.service"),
            QStringLiteral("share/doc/plotvex/plotvex-server.nginx.conf"),
        };
        for (const QString &f : files)
            QVERIFY2(QFileInfo(prefix.filePath(f)).isFile(), qPrintable(f));
        // Checked beyond isFile, because the desktop entry and the service start these by path.
        for (const QString &program : Programs)
            QVERIFY(QFileInfo(bin() + u'/' + program).isExecutable());
        // Every file the game reads by name, in both languages.
        const QDir assets(QStringLiteral(PVX_ASSETS));
        // The list comes from the source assets folder, so any file added there must also be
        // installed.
        const QStringList names = assets.entryList(QDir::Files);
        // Without this, an empty or wrong PVX_ASSETS would give no names and the loop below would
        // pass with nothing checked.
        QVERIFY(names.contains(QStringLiteral("index_en.html")));
        for (const QString &name : names)
            QVERIFY2(QFileInfo(share(QStringLiteral("plotvex/") + name)).isFile(),
                     qPrintable(name));
        // Nothing of the player's lies in the program's folder.
        QCOMPARE(QDir(bin()).entryList(QDir::Files), Programs);
    }

    // One row for each raster icon; the scalable SVG has no pixel size to compare.
    void theIconsHaveTheirSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("48") << 48;
        QTest::newRow("128") << 128;
        QTest::newRow("256") << 256;
    }
    void theIconsHaveTheirSizes()
    {
        QFETCH(int, size);
        // The %1 is filled twice, so 48 gives icons/hicolor/48x48/apps/plotvex.png. A missing or
        // unreadable file gives a null image of size 0x0, which fails the compare.
        const QImage icon(share(QStringLiteral("icons/hicolor/%1x%1/apps/plotvex.png").arg(size)));
        QCOMPARE(icon.size(), QSize(size, size));
    }

    void theDesktopEntryValidates()
    {
        const QString tool =
            QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        // Skipped rather than failed, so a machine without the tool still runs the rest.
        if (tool.isEmpty())
            QSKIP("desktop-file-validate is not installed (Debian: desktop-file-utils)");
        QString output;
        QCOMPARE(run(tool, {share(QStringLiteral("applications/plotvex.desktop"))}, &output), 0);
        // The tool can print warnings and still exit with 0, so any output at all fails the test.
        QVERIFY2(output.trimmed().isEmpty(), qPrintable(output));
    }

    void theMetainfoValidates()
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
        if (tool.isEmpty())
            QSKIP("appstreamcli is not installed (Debian: appstream)");
        QString output;
        // Only the exit code is checked here; --no-net keeps the validation from reaching the
        // network.
        QCOMPARE(run(tool,
                     {QStringLiteral("validate"), QStringLiteral("--no-net"),
                      share(QStringLiteral("metainfo/io.github.plotvex.Plotvex.metainfo.xml"))},
                     &output),
                 0);
    }

    void savedGamesAndReplaysHaveTheirFileTypes()
    {
        // The desktop entry offers the game for the types the game installs.
        QFile entry(share(QStringLiteral("applications/plotvex.desktop")));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(entry.readAll());
        // The %f code passes one file, so opening a saved game or a replay starts the game with
        // that file.
        QVERIFY(text.contains(QStringLiteral("\nExec=plotvex %f\n")));
        QVERIFY(text.contains(QStringLiteral(
            "\nMimeType=application/x-plotvex-game;application/x-plotvex-replay;\n")));

        // Qt's reader of the shared MIME info, with the installed tree ahead of the
        // system's: a replay is no SPSS file, and each type speaks both languages.
        qputenv("XDG_DATA_HOME", QFile::encodeName(share(QString())));
        // Made only after XDG_DATA_HOME is set, so its lookup sees the prefix's share/mime.
        QMimeDatabase db;
        const struct
        {
            const char *file;
            const char *type;
        } files[] = {{"saved/three-players.pvx", "application/x-plotvex-game"},
                     {"saved/three-players-capitals.PVX", "application/x-plotvex-game"},
                     {"sim/two-players-top-walls.sav", "application/x-plotvex-replay"}};
        // The capitals row shows the pattern matches .PVX as well as .pvx; the .sav row must map
        // to the replay type.
        for (const auto &f : files) {
            const QMimeType type = db.mimeTypeForFile(QStringLiteral(PVX_TEST_DATA "/") + f.file);
            QCOMPARE(type.name(), QString::fromLatin1(f.type));
            QCOMPARE(type.iconName(), QStringLiteral("plotvex"));
            QVERIFY(type.inherits(QStringLiteral("text/plain")));
        }
        QFile xml(share(QStringLiteral("mime/packages/plotvex.xml")));
        QVERIFY(xml.open(QIODevice::ReadOnly));
        const QString types = QString::fromUtf8(xml.readAll());
        // The Russian comments are looked for in the package file as text, not through db.
        QVERIFY(types.contains(
            QStringLiteral("<comment xml:lang=\"ru\">Сохраненная игра Plotvex</comment>")));
        QVERIFY(types.contains(
            QStringLiteral("<comment xml:lang=\"ru\">Повтор игры Plotvex</comment>")));
        qunsetenv("XDG_DATA_HOME");
    }

    void theInstalledGameKeepsItsSettingsInTheUsersFolder()
    {
        const QString user = userData.filePath(QStringLiteral("Plotvex"));
        // The program folder and the user folder are passed separately; with bin = prefix/bin the
        // data folder must be prefix/share/plotvex, bin's sibling.
        const GameFolders folders = GameFolders::resolve(bin(), user);
        QCOMPARE(folders.dataDir(), share(QStringLiteral("plotvex")));
        // As the program does at its start: the read-only files are named in their folder.
        QDir::setCurrent(folders.dataDir());
        {
            // Kept in an inner block so the first game and its platform are destroyed before
            // pvx.ini is read and before the second start.
            TestPlatform platform(folders);
            Game game(platform);
            game.run();
            // The pictures are found: the splash plays; the cursor file too: no warning.
            QVERIFY(game.splash() && game.splash()->isVisible());
            QTest::keyClick(game.splash(), Qt::Key_Space);
            QVERIFY(game.mainMenu() && game.mainMenu()->isVisible());
            // An empty platform.shown is required; on failure the texts are printed, joined by
            // "|".
            QVERIFY2(platform.shown.isEmpty(), qPrintable(platform.texts().join(u'|')));

            // Fills the third name field and picks the second language, then leaves through OK and
            // Back, the path a player takes.
            click(buttonOf(game.mainMenu(), "cmdFewGamers"));
            game.start()->txtG[2]->setText(QStringLiteral("Щука"));
            click(buttonOf(game.start(), "cmdOption"));
            QTest::mouseClick(game.options()->lblAdv, Qt::LeftButton);
            click(game.options()->opLang[1]);
            click(buttonOf(game.options(), "cmdOK"));
            click(buttonOf(game.start(), "cmdBack"));
            QVERIFY2(platform.shown.isEmpty(), qPrintable(platform.texts().join(u'|')));
        }
        QFile ini(user + QStringLiteral("/pvx.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // Decoded with the game's own codec, since the check below needs the Cyrillic name back.
        const QString text = TextCodec::decode(ini.readAll());
        // Field txtG[2] is stored under the key R2, with CRLF line ends.
        QVERIFY(text.contains(QStringLiteral("R2=Щука\r\n")));
        // opLang[1] is saved as Lang=en, and it is the file's last entry, followed by a blank
        // line.
        QVERIFY(text.endsWith(QStringLiteral("Lang=en\r\n\r\n")));
        QCOMPARE(QDir(bin()).entryList(QDir::Files), Programs);

        // The next start reads them back.
        TestPlatform platform(folders);
        // A new game on the same folders; the name field and the language button must show what
        // the first one saved.
        Game game(platform);
        game.run();
        QTest::keyClick(game.splash(), Qt::Key_Space);
        click(buttonOf(game.mainMenu(), "cmdFewGamers"));
        QCOMPARE(game.start()->txtG[2]->text(), QStringLiteral("Щука"));
        QVERIFY(game.options()->opLang[1]->isChecked());
    }

    void theInstalledProgramStartsFromAnotherFolder()
    {
        // Used as the working folder and must still be empty after the run, which proves the game
        // wrote nothing into the folder it was started from.
        QTemporaryDir elsewhere;
        QProcess game;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the window open with no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Points the user's data folder at this test's temporary folder.
        env.insert(QStringLiteral("XDG_DATA_HOME"), userData.path());
        game.setProcessEnvironment(env);
        game.setWorkingDirectory(elsewhere.path());
        game.setProcessChannelMode(QProcess::MergedChannels);
        game.start(prefix.filePath(QStringLiteral("bin/plotvex")),
                   {QStringLiteral("--lang"), QStringLiteral("en")});
        QVERIFY(game.waitForStarted());
        // It plays its splash and waits for the players; it has not stopped on its own.
        QVERIFY(!game.waitForFinished(2000));
        game.kill();
        game.waitForFinished();
        QVERIFY(QDir(elsewhere.path()).isEmpty());
        QCOMPARE(QDir(bin()).entryList(QDir::Files), Programs);
    }
};

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
