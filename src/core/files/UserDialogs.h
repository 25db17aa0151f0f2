#pragma once

#include <QString>

// The line breaks of message texts: NL ends a line, NL2 leaves an empty line.
inline const QString NL = QStringLiteral("\r\n");
inline const QString NL2 = QStringLiteral("\r\n\r\n");

// Modal message boxes and the busy pointer, as the game's rules need them. The core
// asks through this interface; the windowed game answers with real boxes, and tests
// script the answers and see every box that was shown.
class UserDialogs
{
public:
    enum class Icon
    {
        None,
        Information,
        Exclamation,
        Error
    };
    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNo,
        YesNoCancel,
        RetryCancel
    };
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No,
        Retry
    };

    virtual ~UserDialogs() = default;

    // Shows a modal box and returns the button pressed. An empty caption means the
    // program's title.
    virtual Answer message(const QString &text, Icon icon = Icon::None,
                           Buttons buttons = Buttons::Ok, const QString &caption = {}) = 0;
    // The hourglass pointer while a file is read or written.
    virtual void setBusy(bool busy) { Q_UNUSED(busy); }
};
