#pragma once

#include "core/files/LoadResult.h"
#include "core/model/FishNames.h"
#include "core/model/MatchState.h"
#include "core/practice/ChallengeGoal.h"

#include <QByteArray>
#include <QString>

#include <array>

class QIODevice;

// A challenge ("*.pvc"): a position between two turns, one goal for the strike of the
// fish whose turn it is, a title, and the stars by the tries it took. Windows-1251 with
// CR LF like every file of the game:
//
//   ;PVX Challenge
//   Title=Две рыбы разом
//   Goal=two                 (win, two, stay or wall: ChallengeGoal)
//   Stars=1,3,6              (three stars within 1 try, two within 3, one within 6)
//   Share=0.0123             (the share of the swept keys that meet the goal; -1 unknown)
//   ;PVX Saved game. ...     (the position, a saved game as SavedGame::Text writes it)
//
// The position is read by the saved game's own reader, with all its checks.
struct Challenge
{
    inline static const QString Suffix = QStringLiteral(".pvc");
    inline static const QString Header = QStringLiteral(";PVX Challenge");

    QString title;
    ChallengeGoal goal = ChallengeGoal::WinInOne;
    // The most tries for three, two and one star, rising.
    std::array<int, 3> stars{1, 3, 6};
    double share = -1;
    MatchState position;
    FishNames names;

    // Stars for a goal met at the `tries`-th try: 3, 2, 1, or 0 past the last threshold.
    int starsFor(int tries) const;

    // The difficulty groups of the practice window, by the share of keys that meet the
    // goal: 0 easy (a twentieth or more), 1 medium (a hundredth or more), 2 hard, and
    // hard too when the share is unknown.
    int difficulty() const;

    // The whole file, line ends included.
    QString text() const;
    QByteArray bytes() const;

    struct Read : LoadResult
    {
    };
    // Reads a challenge file; a refused one says why and leaves `into` as it was.
    static Read load(const QString &path, Challenge &into);
    static Read load(QIODevice &device, Challenge &into);
    static Read fromBytes(const QByteArray &bytes, Challenge &into);
};
