#pragma once

#include "core/model/OneBased.h"
#include "core/model/Pipa.h"
#include "core/model/Ryba.h"
#include "core/model/RybaCom.h"

#include <QString>
#include <QtGlobal>

#include <cmath>

// Pending displacement of a fish in pixels, added once by the next motion step.
struct Shift
{
    double Dx = 0;
    double Dy = 0;
};

// Everything a match and its settings consist of. The program owns exactly one and
// hands it to the code that needs it; a new match resets it with InitDefaults rather
// than making a new one, so the records live for the whole run.
class MatchState
{
public:
    static constexpr int MaxFish = 8;
    static constexpr int MaxPipas = 4;
    static constexpr int MaxTeams = 8;
    static constexpr int NameListSize = 160;

    OneBased<Ryba, MaxFish> RybaTab;
    OneBased<Pipa, MaxPipas> PipaTab;
    OneBased<RybaCom, MaxTeams> ComTab;

    bool PipaOn = false;
    bool SoundOn = false;
    bool PipaSimm = false;
    bool DeskShown = false;
    bool MosRyba = false;
    bool ShowSgin = false;
    bool NoSgin = true;
    OneBased2<bool, MaxFish, MaxFish> RybaTouch;
    OneBased<bool, MaxFish> WallTouch;
    OneBased2<bool, MaxFish, MaxPipas> PipaTouch;
    bool BorderOn = false;
    bool BordSimm = false;
    bool TeamGame = false;
    quint32 DeskColor = 0x00E0E0E0;
    quint32 RybaCol1 = 0x0080FFFF;
    quint32 RybaCol2 = 0x00FFC0C0;
    qint16 RybaR = 20;
    qint16 PipaR = 11;
    qint16 RybaD = 14;
    double Ftr = 50;                        // speed lost per step; 30 small, 50 standard, 80 large
    double GorK = 1;                        // strength of the pot
    qint16 CurG = 1;                        // fish whose turn it is
    qint16 BordMode = 0;                    // 0 wall on the left edge, 1 on the top edge
    qint16 PipaMode = 0;                    // 0 two posts in the left part, 1 in the upper part
    qint16 WinCom = 0;                      // team that won the last team match, -1 nobody
    qint16 NextCom = 1;                     // teams occupy ComTab 1..NextCom-1
    qint16 Num = 2;                         // fish in the match, 2..8
    qint16 PipaCount = 0;                   // post places visited by the post loops: 4 once placed
    qint16 Gk = 0;                          // delay of a motion step in units of 10 ms, 0..3
    OneBased<qint16, MaxFish> KtoHodit;     // KtoHodit(n): the fish that moves n-th
    OneBased<qint16, MaxFish> WhoSgin;      // fish in the order in which they left the match
    qint16 SginBy = 0;                      // the striker when another player's fish perished
    OneBased<qint16, MaxFish - 1> SginList; // other players' fish lost this turn
    qint16 CurSgin = 1;                     // next free position of WhoSgin
    qint16 SginCount = 0;                   // entries in SginList
    qint16 CurNG = 1;                       // position in KtoHodit of the fish whose turn it is
    qint16 MaxX = 0;                        // desk width, pixels
    qint16 MaxY = 0;                        // desk height, pixels
    OneBased<Shift, MaxFish> RybaShift;
    OneBased<QString, NameListSize> NameList;

    // Resets the match for a new start; leaves settings, turn tables, names, colours,
    // shifts and posts alone.
    void InitDefaults();
    // Puts fish 1..8 at their start places for MaxX, MaxY and Num, at rest and alive.
    void StartPlaces();
    // Fish among 1..Num that are alive.
    int LiveCount() const;
};

// The one length function of the physics: sqrt(a*a + b*b), written out so that every
// build computes the same bits.
inline double Dist(double a, double b)
{
    return std::sqrt(a * a + b * b);
}
