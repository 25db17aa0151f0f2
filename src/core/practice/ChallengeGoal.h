#pragma once

#include "core/match/MatchObserver.h"
#include "core/model/MatchState.h"

#include <QString>

#include <array>
#include <optional>

struct KeyPlan;

// What a challenge asks of its one strike.
enum class ChallengeGoal
{
    WinInOne,        // the strike wins the match: every other fish is off the desk
    TwoAtOnce,       // the strike knocks two other fish off, or more
    KnockOffAndStay, // the strike knocks another fish off and the striker stays on the desk
    WinOffWall       // the strike wins, the striker bouncing off a wall on the way
};

// A goal by the word a challenge file keeps it under ("win", "two", "stay", "wall"), and back.
QString goalWord(ChallengeGoal goal);
std::optional<ChallengeGoal> goalNamed(const QString &word);
// What the player is asked, in the game's words.
QString goalText(ChallengeGoal goal);

// One strike played out: who struck, which fish lived before and after the turn's end
// (the fish the wall test at the end sends off among the perished), how the match
// stands, and whether the striker met a wall while it moved.
struct StrikeOutcome
{
    int striker = 0;
    std::array<bool, MatchState::MaxFish> aliveBefore{};
    std::array<bool, MatchState::MaxFish> aliveAfter{};
    MatchOutcome outcome;
    bool strikerMetWall = false;

    // Fish other than the striker alive before the strike and not after it.
    int knockedOff() const;
    bool strikerStays() const { return striker >= 1 && aliveAfter[size_t(striker - 1)]; }
    bool strikerWon() const { return outcome.end == MatchEnd::Winner && outcome.winner == striker; }
};

namespace ChallengeStrike {

// `plan` struck by the fish whose turn it is in `before`, through a match session and
// its physics as in a match, the motion run to rest and the turn ended. The striker
// meets a wall when its contact with one begins during the strike (as the wall's sound
// is asked for), not when it merely rests against one.
StrikeOutcome play(const MatchState &before, const KeyPlan &plan);

// Whether the strike's outcome meets the goal.
bool meets(ChallengeGoal goal, const StrikeOutcome &outcome);

} // namespace ChallengeStrike
