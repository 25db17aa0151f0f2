// pvx-challenges: makes challenges from positions reached in computer players' matches,
// and checks that challenges can be met.
//
//   pvx-challenges --generate N OUT_DIR [--seed S] [--budget SECONDS]
//     plays matches of weak computer players (three or four fish, walls on or off by the
//     seed) and looks at positions between turns; where a strike meeting a goal exists
//     but is rare (between MinShare and MaxShare of the swept keys), the position becomes a
//     challenge, "challenge-NN.pvc" in OUT_DIR, until N are made, MaxPositions are looked at or the
//     budget (120 s unless told) is spent. Prints one line per challenge made
//     "NAME GOAL SHARE", then "made N".
//   pvx-challenges --verify DIR
//     searches each "*.pvc" of DIR, in name order, with the computer's sweep and prints
//     "NAME solvable|unsolvable SHARE", then "challenges N" and "solvable N". A file that
//     cannot be read prints "NAME unreadable REASON" and counts as unsolvable. The work
//     is a fixed sweep per challenge, so the run is bounded by the number of files.
//
// Exit status: 0 done, 1 a file could not be written or read, 2 wrong arguments.

#include "core/ai/ComputerPlayer.h"
#include "core/files/SafeWrite.h"
#include "core/files/SettingsFile.h"
#include "core/files/SettingsForm.h"
#include "core/match/MatchStart.h"
#include "core/match/ReplaySimulator.h"
#include "core/model/MatchState.h"
#include "core/physics/Physics.h"
#include "core/physics/PhysicsEvents.h"
#include "core/practice/Challenge.h"
#include "core/practice/ChallengeSearch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// A goal met by at most this share of the swept keys is rare enough for a challenge.
constexpr double MaxShare = 0.10;
// ...and met by at least this share (about twenty keys of the sweep), so that a person's
// hand, a press off here and there, can find it.
constexpr double MinShare = 0.0003;
// Positions looked at, at most, per challenge asked for.
constexpr int PositionsPerChallenge = 40;
// Turns of a match before the positions are looked at: the opening places are alike.
constexpr int OpeningTurns = 2;
constexpr int MaxTurns = 60;
constexpr int DefaultBudgetSeconds = 120;

int usage()
{
    std::fprintf(stderr,
                 "usage: pvx-challenges --generate N OUT_DIR [--seed S] [--budget SECONDS]\n"
                 "       pvx-challenges --verify DIR\n");
    return 2;
}

// The most tries for three, two and one star: the rarer the strike, the more tries.
std::array<int, 3> starsFor(double share)
{
    if (share >= 0.05)
        return {1, 3, 6};
    if (share >= 0.01)
        return {2, 5, 10};
    return {3, 8, 15};
}

QString titleFor(ChallengeGoal goal, int number)
{
    static const char *const names[] = {"Победа одним ударом", "Две рыбы разом", "Сбить и устоять",
                                        "Победа от стенки"};
    return QStringLiteral("%1 №%2").arg(QString::fromUtf8(names[int(goal)])).arg(number);
}

// The goal of this position to make a challenge of: among those some key meets within
// MinShare..MaxShare, the one made fewest times so far, so the goals take turns, and the rarest
// of those.
std::optional<std::pair<ChallengeGoal, double>> rareGoal(const MatchState &state,
                                                         const std::array<int, 4> &made)
{
    const QList<StrikeOutcome> outcomes =
        ChallengeSearch::playAll(state, ChallengeSearch::keys(state));
    std::optional<std::pair<ChallengeGoal, double>> best;
    for (ChallengeGoal goal : {ChallengeGoal::WinOffWall, ChallengeGoal::TwoAtOnce,
                               ChallengeGoal::WinInOne, ChallengeGoal::KnockOffAndStay}) {
        const ChallengeSearch::Found f = ChallengeSearch::count(goal, outcomes);
        if (f.share() < MinShare || f.share() > MaxShare)
            continue;
        const auto rank = [&](ChallengeGoal g, double share) {
            return std::make_pair(made[size_t(g)], share);
        };
        if (!best || rank(goal, f.share()) < rank(best->first, best->second))
            best = std::make_pair(goal, f.share());
    }
    return best;
}

int generate(int wanted, const QString &outDir, quint32 seed, int budgetSeconds)
{
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "pvx-challenges: cannot make %s\n", qPrintable(outDir));
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    QRandomGenerator rng(seed);
    int made = 0;
    int looked = 0;
    bool failed = false;
    std::array<int, 4> byGoal{};
    const int maxPositions = wanted * PositionsPerChallenge;
    const auto spent = [&] {
        return failed || made >= wanted || looked >= maxPositions ||
               clock.elapsed() >= budgetSeconds * 1000LL;
    };
    for (quint32 game = 0; !spent(); ++game) {
        MatchState state;
        SettingsForm form;
        SettingsFile::LoadDefaults(state, form);
        MatchStart::naturalOrder(state);
        MatchStart::Setup setup;
        setup.players = qint16(3 + rng.bounded(2));
        setup.friction = form.friction;
        setup.names = form.txtG;
        state.BorderOn = rng.bounded(2) == 1;
        state.BordMode = qint16(rng.bounded(2));
        state.BordSimm = rng.bounded(2) == 1;
        MatchStart::prepare(state, setup, QSize());

        ComputerPlayer player(SeatPlayer::Weak, seed * 7919u + game);
        PhysicsEvents silent;
        ReplaySimulator match(state, silent, MatchKind::Quick);
        int turns = 0;
        match.run([&](ReplayMove &move) {
            if (spent() || ++turns > MaxTurns)
                return false;
            if (turns > OpeningTurns && rng.bounded(2) == 0) {
                ++looked;
                if (const auto goal = rareGoal(state, byGoal)) {
                    Challenge c;
                    c.goal = goal->first;
                    c.share = goal->second;
                    c.stars = starsFor(c.share);
                    c.title = titleFor(c.goal, made + 1);
                    c.position = state;
                    c.names = form.txtG;
                    const QString name =
                        QStringLiteral("challenge-%1.pvc").arg(made + 1, 2, 10, QChar(u'0'));
                    const QString why =
                        SafeWrite::replaceFile(QDir(outDir).filePath(name), c.bytes());
                    if (!why.isEmpty()) {
                        failed = true;
                        std::fprintf(stderr, "pvx-challenges: %s: %s\n", qPrintable(name),
                                     qPrintable(why));
                        return false;
                    }
                    ++made;
                    ++byGoal[size_t(c.goal)];
                    std::printf("%s %s %.6f\n", qPrintable(name), qPrintable(goalWord(c.goal)),
                                c.share);
                    std::fflush(stdout);
                }
            }
            return player.nextMove(state, move);
        });
    }
    std::printf("made %d\n", made);
    return failed ? 1 : 0;
}

int verify(const QString &dirPath)
{
    const QDir dir(dirPath);
    if (!dir.exists()) {
        std::fprintf(stderr, "pvx-challenges: no folder %s\n", qPrintable(dirPath));
        return 1;
    }
    const QStringList files =
        dir.entryList({QStringLiteral("*") + Challenge::Suffix}, QDir::Files, QDir::Name);
    int solvable = 0;
    for (const QString &file : files) {
        Challenge c;
        const Challenge::Read read = Challenge::load(dir.filePath(file), c);
        if (!read.ok()) {
            std::printf("%s unreadable %s\n", qPrintable(file), qPrintable(read.description));
            continue;
        }
        const ChallengeSearch::Found f = ChallengeSearch::count(
            c.goal, ChallengeSearch::playAll(c.position, ChallengeSearch::keys(c.position)));
        const bool met = f.met > 0;
        solvable += met;
        std::printf("%s %s %.6f\n", qPrintable(file), met ? "solvable" : "unsolvable", f.share());
        std::fflush(stdout);
    }
    std::printf("challenges %lld\n", static_cast<long long>(files.size()));
    std::printf("solvable %d\n", solvable);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // No application object: the C locale stays in force, so "%.6f" prints a point.
    if (argc == 3 && std::strcmp(argv[1], "--verify") == 0)
        return verify(QString::fromLocal8Bit(argv[2]));
    if (argc >= 4 && std::strcmp(argv[1], "--generate") == 0) {
        const int n = std::atoi(argv[2]);
        const QString out = QString::fromLocal8Bit(argv[3]);
        quint32 seed = 1;
        int budget = DefaultBudgetSeconds;
        for (int a = 4; a < argc; a += 2) {
            if (a + 1 >= argc)
                return usage();
            if (std::strcmp(argv[a], "--seed") == 0)
                seed = quint32(std::strtoul(argv[a + 1], nullptr, 10));
            else if (std::strcmp(argv[a], "--budget") == 0)
                budget = std::atoi(argv[a + 1]);
            else
                return usage();
        }
        if (n < 1 || budget < 1)
            return usage();
        return generate(n, out, seed, budget);
    }
    return usage();
}
