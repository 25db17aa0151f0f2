/*
 * Prints text through the platform with the busy state shown around each attempt, and on failure
 * asks the player whether to try again; it loops until printing succeeds or the player answers
 * anything other than Retry.
 */
#include "platform/PrintText.h"

#include "platform/Platform.h"

void PrintText(Platform &platform, const QString &text)
{
    // Empty text prints nothing and asks nothing.
    if (text.isEmpty())
        return;
    const QString nl = QStringLiteral("\r\n");
    for (;;) {
        // Declared inside the loop, so each retry reports only its own failure.
        QString error;
        platform.setBusy(true);
        const bool ok = platform.printText(text, &error);
        platform.setBusy(false);
        if (ok)
            return;
        // 482 is the printer error's number.
        const auto answer =
            platform.message(QStringLiteral("Ошибка при попытке печати текста. ") + nl +
                                 QStringLiteral("Устраните неполадку и нажмите 'Повтор'.") + nl +
                                 nl + QStringLiteral("482.  ") + error,
                             UserDialogs::Icon::Exclamation, UserDialogs::Buttons::RetryCancel);
        if (answer != UserDialogs::Answer::Retry)
            return;
    }
}
