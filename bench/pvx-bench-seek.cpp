// pvx-bench-seek: how fast a replay's timeline finds the match at a strike. Plays the
// record once into a ReplayTimeline, then seeks to random strikes from wherever the last
// seek left off, forward and back alike, and steps back one strike from random strikes.
// Prints exactly
//   strikes <strikes of the record>
//   seek_ms_p50 <median milliseconds of one seek>
//   seek_ms_p99 <99th percentile of one seek>
//   step_back_ms_p99 <99th percentile of one step back>
// Run on demand; not part of the tests.
//
//   pvx-bench-seek RECORD [--seeks N] [--keep-every N]
//
// --keep-every sets how often the timeline keeps a copy of the match (its default
// otherwise), to weigh the copies' memory against the seeks' time.

#include "core/files/ReplayRecord.h"
#include "core/files/SettingsForm.h"
#include "core/match/ReplayTimeline.h"
#include "core/model/MatchState.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int DefaultSeeks = 1000;
constexpr int MaxCount = 10'000'000;

int usage()
{
    std::fprintf(stderr, "usage: pvx-bench-seek RECORD [--seeks N] [--keep-every N]\n");
    return 2;
}

// The sample at the given fraction of the sorted samples (nearest rank), in ms.
double percentileMs(std::vector<qint64> nanoseconds, double fraction)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const auto rank = qsizetype(fraction * double(nanoseconds.size()) + 0.999999);
    const auto at = std::clamp<qsizetype>(rank - 1, 0, qsizetype(nanoseconds.size()) - 1);
    return double(nanoseconds[size_t(at)]) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    // No application object: the C locale stays in force, so "%.3f" prints a point.
    QString path;
    int seeks = DefaultSeeks;
    int keepEvery = ReplayTimeline::DefaultKeepEvery;
    for (int i = 1; i < argc; ++i) {
        const bool seeksGiven = std::strcmp(argv[i], "--seeks") == 0;
        if (seeksGiven || std::strcmp(argv[i], "--keep-every") == 0) {
            if (++i >= argc)
                return usage();
            bool ok = false;
            const int n = QByteArray(argv[i]).toInt(&ok);
            if (!ok || n < 1 || n > MaxCount)
                return usage();
            (seeksGiven ? seeks : keepEvery) = n;
        } else if (argv[i][0] == '-' || !path.isEmpty()) {
            return usage();
        } else {
            path = QFile::decodeName(argv[i]);
        }
    }
    if (path.isEmpty())
        return usage();

    MatchState start;
    SettingsForm form;
    ReplayRecord::Loaded record;
    // There is no screen here: a desk is refused only when a side is 100 or less.
    if (const LoadResult loaded = ReplayRecord::Load(path, start, form, record); !loaded.ok()) {
        std::fprintf(stderr, "pvx-bench-seek: %s: %s\n", qPrintable(path),
                     qPrintable(loaded.description));
        return 1;
    }

    const ReplayTimeline timeline(start, record.moves, keepEvery);
    const int strikes = timeline.strikes();
    // The same seeks on every run.
    QRandomGenerator rng(20261213);
    MatchState shown;
    QElapsedTimer timer;

    std::vector<qint64> seekNs;
    seekNs.reserve(size_t(seeks));
    for (int i = 0; i < seeks; ++i) {
        const int to = int(rng.bounded(strikes + 1));
        timer.start();
        timeline.seek(to, shown);
        seekNs.push_back(timer.nsecsElapsed());
    }

    // One strike back from a random strike, as the step-back key does.
    std::vector<qint64> backNs;
    backNs.reserve(size_t(seeks));
    for (int i = 0; i < seeks; ++i) {
        const int from = strikes > 0 ? 1 + int(rng.bounded(strikes)) : 0;
        timeline.seek(from, shown);
        timer.start();
        timeline.seek(std::max(0, from - 1), shown);
        backNs.push_back(timer.nsecsElapsed());
    }

    std::printf("strikes %d\n", strikes);
    std::printf("seek_ms_p50 %.3f\n", percentileMs(seekNs, 0.50));
    std::printf("seek_ms_p99 %.3f\n", percentileMs(seekNs, 0.99));
    std::printf("step_back_ms_p99 %.3f\n", percentileMs(backNs, 0.99));
    return 0;
}
