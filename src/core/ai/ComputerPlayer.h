#pragma once

#include "core/ai/ComputerSearch.h"
#include "core/ai/ComputerTrials.h"
#include "core/match/KeyPlan.h"
#include "core/match/MatchSession.h"
#include "core/match/MoveSource.h"
#include "core/model/ReplayMove.h"

#include <QList>
#include <QRandomGenerator>

#include <atomic>

class MatchState;

// A computer player. It tries candidate moves on copies of the match through the same
// session and physics as the real match (ComputerTrials) and keeps one whose outcome
// scores best (ComputerScore): opponents knocked off, its own fish kept alive and away
// from the open edges, opponents left near the edges. The weak and medium players try
// moves aimed at the opponents (the weak one at one opponent it picks); the strong one
// and the master sweep the whole key space on every core, the strong one on a coarser
// grid, rebounds off the walls and posts included, look again press by press around
// the best and take a win whenever they find one (ComputerKeys). Before they choose,
// they weigh how likely every opponent's reply is to knock their fish off, and the
// medium player looks at the next player's aimed replies to a few of its best moves; a
// move that may cost the fish counts as losing what it gained. Among moves of nearly
// equal value the seed chooses, so matches differ. Then the hand carries the chosen
// strike out (ComputerHand): every level's but the master's errs by its own spread, and
// sees its own fish sent off the desk before it strikes and aims again, though not
// every time. Every move it makes is one a person could make with the keys, and the
// same seed and match give the same moves however many workers share the work.
//
// It keeps no reference to the match: think() works on the state it is given, so the
// window can run it on a copy on another thread.
class ComputerPlayer : public MoveSource
{
public:
    ComputerPlayer(SeatPlayer level, quint32 seed, MatchTeams teams = {},
                   const ComputerSearch &search = {});

    SeatPlayer level() const { return m_level; }

    // A steady hand plays the strike the level chose as it chose it, without the level's
    // errors: the strike it sees, for an adviser or a yardstick.
    void setSteadyHand(bool steady) { m_steadyHand = steady; }

    // The keys for the fish whose turn it is (state.CurG). `cancel`, when given and set,
    // stops the search early with the best move found so far.
    KeyPlan think(const MatchState &state, const std::atomic_bool *cancel = nullptr);

    bool nextMove(const MatchState &state, ReplayMove &move) override
    {
        move = think(state).move(state);
        return true;
    }

    // Moves played out on copies of the match since the player began.
    qint64 trialsPlayed() const { return m_trials.played(); }

private:
    struct Candidate
    {
        KeyPlan plan;
        double score = 0;
        bool checked = false; // the opponents' replies looked at
        quint16 left = 0;     // the fish left on the desk, a bit each
    };

    QList<KeyPlan> candidates(const MatchState &state, int me, bool reply);
    // Scores of `plans` tried from `state`, in their order; with `left`, also the fish
    // each leaves on the desk. A trial left out by a cancel scores below anything.
    QList<double> evaluate(const MatchState &state, const QList<KeyPlan> &plans, int me,
                           const std::atomic_bool *cancel, QList<quint16> *left = nullptr) const;
    // `tried` with the keys press by press around the best of the strong player's sweep.
    void refine(const MatchState &state, QList<Candidate> &tried, const std::atomic_bool *cancel);
    // The strong and the medium player's look at the replies before they choose.
    void weighReplies(const MatchState &state, QList<Candidate> &tried,
                      const std::atomic_bool *cancel);
    double score(const MatchState &before, const MatchState &after, int me) const;
    // How likely `me` is knocked off before its next turn from `state`, 0..1.
    double replyThreat(const MatchState &state, int me, const std::atomic_bool *cancel);
    // `aim` as this level's hand plays it (ComputerHand).
    KeyPlan hand(const MatchState &state, const KeyPlan &aim, const std::atomic_bool *cancel);
    // Whether this level sweeps the whole key space: the strong player and the master.
    bool sweeps() const;

    SeatPlayer m_level;
    bool m_steadyHand = false;
    QRandomGenerator m_rng;
    ComputerSearch m_search;
    ComputerTrials m_trials;
};
