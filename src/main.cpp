#include "platform/Platform.h"
#include "setup/Game.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(Platform::title());
    QApplication::setApplicationVersion(Platform::version());
    // The game's files lie beside the program.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    Platform platform;
    Game game(platform);
    QObject::connect(&game, &Game::finished, &app, &QApplication::quit);
    game.start();
    return app.exec();
}
