#pragma once

#include "core/ai/ComputerSearch.h"
#include "core/match/KeyPlan.h"
#include "core/match/MatchSession.h"

#include <QList>

#include <atomic>
#include <functional>

class MatchState;
class QThreadPool;

// Candidate moves played on copies of the match through the same session and physics as
// the match itself. A list of trials is cut into parts of PartSize; the thinking thread
// and up to `workers - 1` threads of a shared pool take the parts in turn, and every
// trial hands its outcome to the caller under its own index, so what comes back never
// depends on which thread played what.
class ComputerTrials
{
public:
    static constexpr qsizetype PartSize = 16;

    ComputerTrials(MatchTeams teams, const ComputerSearch &search);

    // The match after `plan` from `state`, once the fish are at rest; with `endTurn` the
    // turn is ended too, so the next player's turn has begun.
    MatchState playOut(const MatchState &state, const KeyPlan &plan, bool endTurn) const;

    // Plays every one of `plans` from `state` and calls `judge(k, after)` for the k-th,
    // on whichever thread played it: judge must write only what belongs to index k.
    // Returns when all are played. Once `cancel` is set, the trials not yet begun are
    // left out and judge is not called for them.
    using Judge = std::function<void(qsizetype k, const MatchState &after)>;
    void playAll(const MatchState &state, const QList<KeyPlan> &plans,
                 const std::atomic_bool *cancel, const Judge &judge) const;

    // Moves played out since the trials began, by every thread.
    qint64 played() const { return m_played.load(std::memory_order_relaxed); }

    // The computer players' own pool for a thinker on the calling thread, a thread a
    // core: its threads work at idle priority when the thinker's does, as threads it
    // started itself would.
    static QThreadPool *sharedPool();

private:
    MatchTeams m_teams;
    int m_workers;
    QThreadPool *m_pool; // none: sharedPool()
    mutable std::atomic<qint64> m_played{0};
};
