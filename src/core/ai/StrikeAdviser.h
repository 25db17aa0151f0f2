#pragma once

#include "core/ai/ComputerSearch.h"
#include "core/ai/ComputerTrials.h"
#include "core/match/KeyPlan.h"
#include "core/match/MatchSession.h"

#include <QList>

#include <atomic>
#include <optional>

class MatchState;

// The adviser behind "Подсказка": the best strike it sees for the fish whose turn it is,
// never a shaken one, and the same every time it is asked about the same position.
//
// It sweeps every direction at a ladder of forces (from the point the player has fixed,
// if any), adds the medium computer player's own choice, plays each on a copy of the
// match with the real physics (ComputerTrials) and values it as the computer players do
// (ComputerScore). A strike that knocks its own fish off is never advised; nor is one
// whose near neighbours do (a force a few units off, the arrow a press off), since a
// player who follows it by eye lands near it, not on it. Among the best it looks at the
// next player's aimed replies, as the medium player does, and of strikes of nearly the
// same worth takes the one that leaves the fish least open. A win is taken at once.
class StrikeAdviser
{
public:
    // What the player has already fixed of the strike: the point's presses, then the
    // direction's; the advice keeps them.
    struct Fixed
    {
        std::optional<int> pointPresses;
        std::optional<int> directionPresses;
        bool pot = false; // the pot is chosen: only its force is left

        bool operator==(const Fixed &) const = default;
    };

    struct Advice
    {
        KeyPlan plan;
        // The fish the strike is aimed at: the opponent it knocks off, else the one it
        // moves most; 0 for a pot or a strike that meets no opponent.
        int target = 0;
        bool wins = false;
        // The outcome as the computer players value it, the replies weighed in.
        double score = 0;
        // How likely the next player's reply knocks the fish off, 0..1.
        double danger = 0;
    };

    explicit StrikeAdviser(MatchTeams teams, const ComputerSearch &search = {});

    // The advice for state.CurG. `cancel`, when given and set, stops early with the best
    // found so far.
    Advice advise(const MatchState &state, const Fixed &fixed,
                  const std::atomic_bool *cancel = nullptr);
    // With nothing fixed yet.
    Advice advise(const MatchState &state);

    // The seed of the medium player consulted for the position: from the match as it
    // stands and the turn, so one turn always hears the same.
    static quint32 seedFor(const MatchState &state, int turn);

    // Moves played out on copies of the match since the adviser began.
    qint64 trialsPlayed() const { return m_trials.played(); }

private:
    QList<KeyPlan> candidates(const MatchState &state, const Fixed &fixed,
                              const std::atomic_bool *cancel);
    // How likely the next player's aimed reply knocks `me` off from `after`, 0..1.
    double replyDanger(const MatchState &after, int me, const std::atomic_bool *cancel) const;
    // Whether a hand that lands a little off `plan` may knock its own fish off.
    bool shaky(const MatchState &state, const KeyPlan &plan, const Fixed &fixed,
               const std::atomic_bool *cancel) const;
    int targetOf(const MatchState &before, const MatchState &after, int me) const;

    MatchTeams m_teams;
    ComputerSearch m_search;
    ComputerTrials m_trials;
};
