/*
 * Wraps Platform::printText in a retry loop. The busy pointer shows only while printing, and each
 * failure asks Retry or Cancel in a box carrying the platform's error text.
 */
#include "desktop/platform/PrintText.h"

#include "desktop/platform/Platform.h"
#include <QCoreApplication>

void PrintText(Platform &platform, const QString &text)
{
    if (text.isEmpty())
        return;
    const QString &nl = NL;
    for (;;) {
        QString error;
        platform.setBusy(true);
        const bool ok = platform.printText(text, &error);
        platform.setBusy(false);
        if (ok)
            return;
        // 482 is the printer error's number.
        const auto answer = platform.message(
            QCoreApplication::translate("PrintText", "Ошибка при попытке печати текста. ") + nl +
                QCoreApplication::translate("PrintText",
                                            "Устраните неполадку и нажмите 'Повтор'.") +
                nl + nl + QStringLiteral("482.  ") + error,
            UserDialogs::Icon::Exclamation, UserDialogs::Buttons::RetryCancel);
        // Any answer but Retry, including Cancel for a box that went with its window, ends the
        // loop.
        if (answer != UserDialogs::Answer::Retry)
            return;
    }
}
