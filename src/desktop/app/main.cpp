#include "core/files/GameFolders.h"
#include "core/files/SafeWrite.h"
#include "desktop/app/Game.h"
#include "desktop/app/ProgramStart.h"
#include "desktop/platform/Platform.h"

#include <QApplication>
#include <QDir>
#include <QTranslator>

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
    // Saves cut short by a kill or a power cut leave their temporary files behind.
    SafeWrite::removeLeftovers(folders.userDir());

    QTranslator translator;
    ProgramStart::useLanguage(translator,
                              ProgramStart::chosenLanguage(QApplication::arguments(), folders));

    Platform platform(folders);
    Game game(platform);
    QObject::connect(&game, &Game::quitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    game.run();
    return app.exec();
}
