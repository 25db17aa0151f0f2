#pragma once

#include "core/model/FishNames.h"

#include <QSize>
#include <QString>

#include <array>

// The settings as the players set them in the quick-game and options windows. Several
// values reach "pvx.ini" from here rather than from the match state (the desk size as
// typed, the delay box, the check boxes): the settings reader fills this, the windows
// show it and keep it up to date, the settings writer reads it and the match start
// takes the names, the count and the friction from it.
struct SettingsForm
{
    // Check-box values: 0 unchecked, 1 checked, 2 greyed.
    enum Check
    {
        Unchecked = 0,
        Checked = 1,
        Grayed = 2
    };

    FishNames txtG;      // quick-game name boxes, fish 1..8
    int playerCount = 2; // the selected player-count button, 2..8
    QString txtSizeG;    // desk width as typed
    QString txtSizeV;    // desk height as typed
    int chkMaxSize = Unchecked;
    int chkShowSgin = Unchecked;
    QString txtGAccel; // the motion delay as typed
    int chkBorder = Unchecked;
    int chkSound = Unchecked;
    int chkPipa = Unchecked;
    double friction = 50; // the selected friction button: 30, 50 or 80
    // Who plays each quick-game seat, fish 1..8: 0 a person, 1 the weak computer,
    // 2 the medium one, 3 the strong one, 4 the master (the values of SeatPlayer).
    std::array<int, 8> seat{};
    // "Показывать путь" for each quick-game seat's person, fish 1..8: a display aid for
    // the running game, kept in no file.
    std::array<bool, 8> showPath{};
    QString language; // "" for Russian, "en" for English; from the next start on
    // The match window as the player last left it: its size when it was neither
    // maximised nor full screen (empty: maximised, as at first), and full screen.
    QSize matchWindow;
    bool matchFullScreen = false;
    // "Цвета рыб": every fish of a quick game in the one old colour, not each in its own.
    bool oneFishColour = false;
    // "Масштаб": the whole interface drawn this many per cent of its size, from the next
    // start on; 100 to 200 in steps of 25.
    int interfaceScale = NormalScale;

    static constexpr int NormalScale = 100;
    static constexpr int LargestScale = 200;
    static constexpr int ScaleStep = 25;
    // One of the scales the options offer.
    static constexpr bool isScale(int percent)
    {
        return percent >= NormalScale && percent <= LargestScale && percent % ScaleStep == 0;
    }
};
