/*
 * Opens the help's index.html in a browser through the platform, and shows an error box either for
 * a missing page or for a browser that fails to start, with the platform's reason appended.
 */
#include "setup/ShowHelp.h"

#include "files/Terminal.h"
#include "platform/Platform.h"

void ShowHelp(Platform &platform)
{
    const QString page = QStringLiteral("index.html");
    if (!Terminal::FileExists(page)) {
        platform.message(QStringLiteral("Ошибка при запуске справочной системы. Не найден "
                                        "главный html-файл: index.html"),
                         UserDialogs::Icon::Error);
        return;
    }
    QString error;
    if (!platform.startBrowser(page, &error))
        platform.message(QStringLiteral("Ошибка при запуске Explorer'а!\r\n\r\n") + error,
                         UserDialogs::Icon::Error);
}
