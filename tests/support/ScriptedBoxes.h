#pragma once

#include "core/files/UserDialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Message boxes as tests see them: every box shown is kept, and each is answered from
// a script (then OK, or Yes for a question, once the script has run out).
struct ScriptedBoxes
{
    struct Shown
    {
        QString text;
        UserDialogs::Icon icon;
        UserDialogs::Buttons buttons;
        QString caption;
    };

    QList<Shown> shown;
    QQueue<UserDialogs::Answer> answers;

    UserDialogs::Answer answer(const QString &text, UserDialogs::Icon icon,
                               UserDialogs::Buttons buttons, const QString &caption)
    {
        shown.append({text, icon, buttons, caption});
        if (!answers.isEmpty())
            return answers.dequeue();
        const bool question =
            buttons == UserDialogs::Buttons::YesNo || buttons == UserDialogs::Buttons::YesNoCancel;
        return question ? UserDialogs::Answer::Yes : UserDialogs::Answer::Ok;
    }

    QStringList texts() const
    {
        QStringList out;
        for (const Shown &s : shown)
            out.append(s.text);
        return out;
    }
};
