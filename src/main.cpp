#include "files/GameFolders.h"
#include "files/GeneralSection.h"
#include "files/SettingsFile.h"
#include "files/Terminal.h"
#include "platform/Platform.h"
#include "setup/Game.h"

#include <QApplication>
#include <QDir>
#include <QTranslator>

namespace {

// The language of the texts: "--lang en" (or "--lang=en") on the command line, else
// the player's choice kept in "pvx.ini", else Russian.
QString chosenLanguage(const QStringList &arguments, const GameFolders &folders)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--lang") && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (a.startsWith(QLatin1String("--lang=")))
            return a.mid(7);
    }
    const QString settings = folders.userFile(SettingsFile::FileName);
    if (!Terminal::FileExists(settings))
        return {};
    return Terminal::ReadIniValue(settings, GeneralSection::SettingsName,
                                  GeneralSection::Key::Lang);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(Platform::title());
    QApplication::setApplicationVersion(Platform::version());
    // Windows come and go; the program ends only where a window ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    const GameFolders folders = GameFolders::ofProgram();
    // The game's pictures, sounds and pages are named relative to their folder; the
    // player's files are named with their full path (GameFolders::userFile).
    QDir::setCurrent(folders.dataDir());

    // Russian is the language of the source; English comes from the translation.
    QTranslator translator;
    const QString language = chosenLanguage(QApplication::arguments(), folders);
    if (language == QLatin1String("en") && translator.load(QStringLiteral(":/i18n/plotvex_en.qm")))
        QApplication::installTranslator(&translator);

    Platform platform(folders);
    Game game(platform);
    QObject::connect(&game, &Game::quitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    game.run();
    return app.exec();
}
