#include "files/SafeWrite.h"
#include "platform/Platform.h"
#include "setup/Game.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(Platform::title());
    QApplication::setApplicationVersion(Platform::version());
    // Windows come and go; the program ends only where a window ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    // The game's files lie beside the program.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // Saves cut short by a kill or a power cut leave their temporary files behind.
    SafeWrite::removeLeftovers(QDir::currentPath());

    Platform platform;
    Game game(platform);
    QObject::connect(&game, &Game::quitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    game.run();
    return app.exec();
}
