#pragma once

#include "core/files/UserDialogs.h"
#include "ScriptedBoxes.h"

// The core's message boxes and busy pointer, scripted and recorded.
class FakeDialogs : public UserDialogs, public ScriptedBoxes
{
public:
    int busyChanges = 0;
    bool busy = false;

    Answer message(const QString &text, Icon icon, Buttons buttons, const QString &caption) override
    {
        return answer(text, icon, buttons, caption);
    }
    void setBusy(bool on) override
    {
        busy = on;
        ++busyChanges;
    }
};
