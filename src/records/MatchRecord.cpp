/*
 * Builds the hall-of-fame record of a finished match from the match state and the figures gathered
 * during play. The record holds the settings text, the order in which fish perished, the winner's
 * name, and one seat per fish with its name, computer strength, team and counts.
 */
#include "records/MatchRecord.h"

#include "core/match/MatchFigures.h"
#include "core/match/MatchResult.h"
#include "core/model/MatchState.h"

QString MatchRecord::settingsOf(const MatchState &s)
{
    return QStringLiteral("MaxX=%1;MaxY=%2;Ftr=%3;Border=%4;BordMode=%5;Pipa=%6;PipaMode=%7")
        .arg(s.MaxX)
        .arg(s.MaxY)
        .arg(s.Ftr)
        .arg(int(s.BorderOn))
        .arg(s.BordMode)
        .arg(int(s.PipaOn))
        .arg(s.PipaMode);
}

MatchRecord MatchRecord::ofMatch(const MatchState &s, const MatchFigures &figures,
                                 const QString &kind, const QList<int> &computer, MatchTeams teams)
{
    MatchRecord r;
    r.played = QDateTime::currentDateTime();
    r.kind = kind;
    r.settings = settingsOf(s);
    // Num is clamped to 0..MaxFish so a stray count cannot index past the fish tables; both loops
    // below count from 1.
    const int num = qBound(0, int(s.Num), MatchState::MaxFish);
    for (int k = 1; k <= num; ++k)
        if (const int fish = s.WhoSgin(k); fish > 0)
            r.perished << fish;

    const bool team = s.TeamGame;
    // In a team match no single fish wins, so winnerFish stays 0 and no seat is marked by it.
    const int winnerFish = team ? 0 : MatchResult::winner(s);
    // A WinCom outside 1..MaxTeams means no team won, and the winner stays "".
    const bool teamWon = team && s.WinCom >= 1 && s.WinCom <= MatchState::MaxTeams;
    if (teamWon)
        r.winner = s.ComTab(s.WinCom).ComName;
    else if (winnerFish > 0)
        r.winner = s.RybaTab(winnerFish).RName;

    for (int i = 1; i <= num; ++i) {
        const Ryba &fish = s.RybaTab(i);
        SeatRecord seat;
        seat.fish = i;
        seat.name = fish.RName.trimmed();
        // A fish past the end of `computer` counts as a person (0).
        seat.computer = i <= computer.size() ? computer[i - 1] : 0;
        if (team) {
            // A fish of the first playing team has Com 0, of the second anything else.
            const int slot = fish.Com == 0 ? teams.n1 : teams.n2;
            if (slot >= 1 && slot <= MatchState::MaxTeams)
                seat.team = s.ComTab(slot).ComName;
            seat.won = teamWon && slot == s.WinCom;
        } else {
            seat.won = i == winnerFish;
        }
        // A fish past the figures' count keeps zero counts; hints and pathShown are left at their
        // defaults here.
        if (i <= figures.fishCount()) {
            const MatchFigures::Player &p = figures.player(i);
            seat.strikes = p.strikes;
            seat.knocked = p.knocked;
            seat.falls = p.falls;
            seat.longestSlide = p.longestSlide;
            seat.hardestStrike = p.hardestStrike;
        }
        r.seats << seat;
    }
    return r;
}
