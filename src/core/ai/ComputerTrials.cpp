#include "core/ai/ComputerTrials.h"

#include "core/ai/PoolHandOver.h"
#include "core/model/MatchState.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// The computer players' own pools, a thread a core each: one for thinkers at idle
// priority (a load tool's stand-ins for the players' own machines), whose helpers must
// not take a core from anything else either, and one for every other thinker.
struct TrialPools
{
    QThreadPool normal;
    QThreadPool idle;

    TrialPools()
    {
        normal.setThreadPriority(QThread::NormalPriority);
        idle.setThreadPriority(QThread::IdlePriority);
    }
};

// Made at the first thought, in a thread-safe way, and gone at the program's end.
TrialPools *trialPools()
{
    static TrialPools pools;
    return &pools;
}

// The parts of one playAll(), shared with the pool's threads. A thread the pool starts
// only after every part is done finds no part left and touches nothing else, so it may
// come late without harm.
struct Parts
{
    std::atomic<qsizetype> next{0};
    qsizetype count = 0;
    std::function<void(qsizetype part)> play;
    // The parts played so far. The standard library's lock, not Qt's: the thread
    // sanitizer sees it, and so checks that every score is written before it is read.
    std::mutex lock;
    std::condition_variable allPlayed;
    qsizetype played = 0;

    void take()
    {
        for (qsizetype part = next.fetch_add(1); part < count; part = next.fetch_add(1)) {
            play(part);
            const std::lock_guard<std::mutex> guard(lock);
            if (++played == count)
                allPlayed.notify_all();
        }
    }
    void waitForAll()
    {
        std::unique_lock<std::mutex> guard(lock);
        allPlayed.wait(guard, [this] { return played == count; });
    }
};

using PoolHandOver::handOver;
using PoolHandOver::tookOver;

} // namespace

ComputerTrials::ComputerTrials(MatchTeams teams, const ComputerSearch &search)
    : m_teams(teams),
      m_workers(search.workers > 0
                    ? std::min(search.workers, ComputerSearch::MaxWorkers)
                    : std::clamp(QThread::idealThreadCount(), 1, ComputerSearch::MaxWorkers)),
      m_pool(search.pool)
{
}

QThreadPool *ComputerTrials::sharedPool()
{
    return QThread::currentThread()->priority() == QThread::IdlePriority ? &trialPools()->idle
                                                                         : &trialPools()->normal;
}

MatchState ComputerTrials::playOut(const MatchState &state, const KeyPlan &plan, bool endTurn) const
{
    m_played.fetch_add(1, std::memory_order_relaxed);
    MatchState trial = state;
    MatchSession session(trial, trial.TeamGame ? MatchKind::Team : MatchKind::Loaded, m_teams);
    // The session ends a motion that would never end, as in the match itself.
    if (endTurn)
        session.playTurn(plan.move(trial));
    else
        session.playToRest(plan.move(trial));
    return trial;
}

void ComputerTrials::playAll(const MatchState &state, const QList<KeyPlan> &plans,
                             const std::atomic_bool *cancel, const Judge &judge) const
{
    const qsizetype parts = (plans.size() + PartSize - 1) / PartSize;
    const auto play = [&](qsizetype part) {
        const qsizetype end = std::min(plans.size(), (part + 1) * PartSize);
        for (qsizetype k = part * PartSize; k < end; ++k) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                return;
            judge(k, playOut(state, plans.at(k), false));
        }
    };
    const qsizetype helpers = std::min<qsizetype>(m_workers, parts) - 1;
    if (helpers <= 0) {
        for (qsizetype part = 0; part < parts; ++part)
            play(part);
        return;
    }
    const auto shared = std::make_shared<Parts>();
    shared->count = parts;
    shared->play = play;
    QThreadPool *pool = m_pool ? m_pool : sharedPool();
    for (qsizetype h = 0; h < helpers; ++h) {
        QRunnable *helper = QRunnable::create([shared] {
            tookOver();
            shared->take();
        });
        handOver();
        pool->start(helper);
    }
    // This thread plays too: with the pool busy elsewhere it plays every part alone.
    shared->take();
    shared->waitForAll();
}
