#include "core/files/GameFolders.h"
#include "core/files/SafeWrite.h"
#include "desktop/app/Game.h"
#include "desktop/app/ProgramStart.h"
#include "desktop/app/SingleCopy.h"
#include "desktop/platform/FocusStyle.h"
#include "desktop/platform/Platform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // The player's interface scale, which Qt takes only as the application is made.
    ProgramStart::useScale(
        ProgramStart::chosenScale(ProgramStart::foldersBeforeStart(Platform::title())));
    QApplication app(argc, argv);
    QApplication::setApplicationName(Platform::title());
    QApplication::setApplicationVersion(Platform::version());
    // A button with the keyboard's focus shows it plainly, whatever its colour.
    QApplication::setStyle(new FocusStyle(QApplication::style()->name()));
    // Windows come and go; the program ends only where a window ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    // A file named on the command line is named from the folder the program was
    // started in.
    const QString file = ProgramStart::fileToOpen(QApplication::arguments(), QDir::currentPath());
    const GameFolders folders = GameFolders::ofProgram();
    // One copy per player's folder: a later one hands its file to the running copy, or
    // brings it forward, and ends, touching nothing of the folder.
    SingleCopy single(folders.userDir());
    const bool first = single.claim();

    // The game's pictures, sounds and pages are named relative to their folder; the
    // player's files are named with their full path (GameFolders::userFile).
    QDir::setCurrent(folders.dataDir());
    // Saves cut short by a kill or a power cut leave their temporary files behind.
    if (first)
        SafeWrite::removeLeftovers(folders.userDir());

    const QString language = ProgramStart::chosenLanguage(QApplication::arguments(), folders);
    QTranslator translator;
    ProgramStart::useLanguage(translator, language);
    // The file dialogs and the standard buttons speak the game's language too.
    QTranslator qtTexts;
    ProgramStart::useQtLanguage(qtTexts, language);

    Platform platform(folders);
    if (!first) {
        if (!single.handOver(file))
            platform.message(QCoreApplication::translate(
                                 "Game", "Plotvex уже запущен с этой папкой игрока и не отвечает. "
                                         "Закройте его и запустите игру снова."),
                             UserDialogs::Icon::Exclamation);
        return 0;
    }
    // A folder that stood in the lock's place was renamed: the player learns where it went.
    if (const QString notice = single.notice(); !notice.isEmpty())
        platform.message(notice, UserDialogs::Icon::Information);
    Game game(platform);
    game.setLanguage(language == QLatin1String("en") ? language : QString());
    QObject::connect(&single, &SingleCopy::raiseRequested, &game, &Game::comeForward);
    QObject::connect(&single, &SingleCopy::fileHanded, &game, &Game::openHandedFile);
    QObject::connect(&game, &Game::quitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    if (file.isEmpty())
        game.run();
    else
        game.openFile(file);
    return app.exec();
}
