#pragma once

#include <QString>

#include <array>

// The settings as the quick-game and options windows hold them. Several values reach
// "pvx.ini" from these controls rather than from the match state (the desk size as
// typed, the delay box, the check boxes), so the settings reader fills this and the
// windows show it; the settings writer reads it.
struct SettingsForm
{
    // Check-box values: 0 unchecked, 1 checked, 2 greyed.
    enum Check
    {
        Unchecked = 0,
        Checked = 1,
        Grayed = 2
    };

    std::array<QString, 8> txtG; // quick-game name boxes, fish 1..8
    int playerCount = 2;         // the selected player-count button, 2..8
    QString txtSizeG;            // desk width as typed
    QString txtSizeV;            // desk height as typed
    int chkMaxSize = Unchecked;
    int chkShowSgin = Unchecked;
    QString txtGAccel; // the motion delay as typed
    int chkBorder = Unchecked;
    int chkSound = Unchecked;
    int chkPipa = Unchecked;
};
