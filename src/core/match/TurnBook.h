#pragma once

#include <QtGlobal>

class MatchState;

// The book of a match's turns: who perished during whose turn, the end tests one
// second after the fish have stopped, and the next player. Pure logic on the match
// state; the match window shows what it decides.
namespace TurnBook {

enum class Outcome
{
    NextTurn, // the match goes on; CurG and CurNG name the next player
    Winner,   // quick game: one fish left (the lowest living index)
    Nobody,   // nobody left
    TeamWon,  // team game: only one team has living fish; WinCom names it
    NoPlayer  // the turn order names no living fish: a damaged match
};

// The end of a turn: books the fish knocked off in it, runs the end tests and, when
// the match goes on, passes the turn to the next living fish in the turn order.
// teamN1 and teamN2 are the ComTab slots of the two playing teams (team games only).
// Returns the outcome; for Winner, `winner` receives the fish.
Outcome EndTurn(MatchState &state, qint16 teamN1, qint16 teamN2, int *winner = nullptr);

} // namespace TurnBook
