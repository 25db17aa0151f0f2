/*
 * Opens the help from the translated start page, trying the system browser first and the game's
 * own help window second. A box is shown only when the page is missing or when both ways fail.
 */
#include "desktop/platform/ShowHelp.h"

#include "core/files/Terminal.h"
#include "desktop/platform/Platform.h"
#include <QCoreApplication>

void ShowHelp(Platform &platform, const QRect &keepFree)
{
    // Each language has its own start page: the translation names it.
    const QString page = QCoreApplication::translate("ShowHelp", "index.html");
    // When the page is missing, a box is shown and neither the browser nor the help window is
    // tried.
    if (!Terminal::FileExists(page)) {
        platform.message(QCoreApplication::translate(
                             "ShowHelp", "Ошибка при запуске справочной системы. Не найден "
                                         "главный html-файл: index.html"),
                         UserDialogs::Icon::Error);
        return;
    }
    QString error;
    // The browser's error text is kept so that it can be shown next to the window's if both fail.
    if (platform.startBrowser(page, &error))
        return;
    // No browser: the game shows its pages itself.
    QString windowError;
    if (platform.showHelpWindow(page, &windowError, keepFree))
        return;
    // Both error texts go into one box, the browser's first and the window's on the next line, so
    // the player sees why each way failed.
    platform.message(QCoreApplication::translate("ShowHelp", "Ошибка при запуске Explorer'а!") +
                         NL2 + error + NL + windowError,
                     UserDialogs::Icon::Error);
}
