#include "core/practice/ChallengeSearch.h"

#include "core/ai/ComputerKeys.h"
#include "core/model/MatchState.h"

#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace ChallengeSearch {

namespace {

// The sweep starts its forces and rim at a place a seed picks; a challenge's is fixed.
constexpr quint32 SweepSeed = 1;

} // namespace

ComputerSearch steps()
{
    return ComputerSearch{};
}

QList<KeyPlan> keys(const MatchState &state)
{
    QRandomGenerator rng(SweepSeed);
    return ComputerKeys::sweep(state, steps(), rng);
}

QList<StrikeOutcome> playAll(const MatchState &state, const QList<KeyPlan> &keys, int workers)
{
    QList<StrikeOutcome> out(keys.size());
    StrikeOutcome *const cells = out.data(); // detached here, before any thread writes
    const int threads =
        workers > 0 ? std::min(workers, ComputerSearch::MaxWorkers)
                    : std::clamp(QThread::idealThreadCount(), 1, ComputerSearch::MaxWorkers);
    // Each trial writes its own index only, so the threads share nothing else.
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        for (qsizetype k = next.fetch_add(1); k < keys.size(); k = next.fetch_add(1))
            cells[k] = ChallengeStrike::play(state, keys.at(k));
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread &h : helpers)
        h.join();
    return out;
}

Found count(ChallengeGoal goal, const QList<StrikeOutcome> &outcomes)
{
    Found f;
    f.tried = outcomes.size();
    for (qsizetype k = 0; k < outcomes.size(); ++k)
        if (ChallengeStrike::meets(goal, outcomes.at(k))) {
            if (f.first < 0)
                f.first = k;
            ++f.met;
        }
    return f;
}

} // namespace ChallengeSearch
