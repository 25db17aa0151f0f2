#pragma once

#include "platform/UserDialogs.h"

#include <QList>
#include <QQueue>

// Records every box shown and answers from a script (OK, or Yes for a question, when
// the script has run out).
class FakeDialogs : public UserDialogs
{
public:
    struct Shown
    {
        QString text;
        Icon icon;
        Buttons buttons;
        QString caption;
    };

    QList<Shown> shown;
    QQueue<Answer> script;
    int busyChanges = 0;
    bool busy = false;

    Answer message(const QString &text, Icon icon, Buttons buttons, const QString &caption) override
    {
        shown.append({text, icon, buttons, caption});
        if (!script.isEmpty())
            return script.dequeue();
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes
                                                                            : Answer::Ok;
    }
    void setBusy(bool on) override
    {
        busy = on;
        ++busyChanges;
    }
};
