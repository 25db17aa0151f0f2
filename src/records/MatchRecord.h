#pragma once

#include "core/match/MatchSession.h"

#include <QDateTime>
#include <QList>
#include <QString>

class MatchFigures;
class MatchState;

// One seat of a stored match: who played the fish and what it came to.
struct SeatRecord
{
    int fish = 0;
    QString name;     // as the player typed it
    int computer = 0; // 0 a person, else the computer's strength 1 (weak) .. 4 (master)
    QString team;     // the team's name in a team match, else ""
    bool won = false; // the winner, or one of the winning team
    int strikes = 0;
    int knocked = 0;
    int falls = 0;
    int longestSlide = 0;  // pixels
    int hardestStrike = 0; // force 0..100
    // Display aids the person at this seat had: hints asked for ("Подсказка"), and the
    // fish's path shown while aiming ("Показывать путь").
    int hints = 0;
    bool pathShown = false;
};

// A finished match as the hall of fame keeps it.
struct MatchRecord
{
    qint64 id = 0; // given when stored
    QDateTime played;
    QString kind;        // "quick", "team", "loaded" or "network"
    QString settings;    // the desk, friction, walls and posts, "key=value" joined by ';'
    QList<int> perished; // the order of perishing, fish numbers
    QString winner;      // the winner's or the winning team's name, "" when nobody won
    QList<SeatRecord> seats;
    QString replayPath; // the copy of its replay record, "" when none was kept

    // The record of the match `state` has just finished, with the figures gathered
    // while it was played. `computer` gives each fish's seat, 0 for a person; `teams`
    // are the two teams of a team match.
    static MatchRecord ofMatch(const MatchState &state, const MatchFigures &figures,
                               const QString &kind, const QList<int> &computer,
                               MatchTeams teams = {});
    // The settings text of a match.
    static QString settingsOf(const MatchState &state);
};
