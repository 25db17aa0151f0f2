// pvx-bench-ai: a computer player measured against a brute-force opponent that knows
// nothing of how it thinks: a sampler that draws random key sequences over the whole
// key space, plays each out with the game's physics and keeps the one that scores best
// by its own plain reckoning (win, opponents knocked off, own fish kept, the own fish
// near the middle of the desk).
//
//   pvx-bench-ai [--players N] [--tries K] [--check-wins] LEVEL GAMES
//   pvx-bench-ai --evenings [--tries K] LEVEL EVENINGS
//
// Plays GAMES quick games on the default settings, seeds 1..GAMES, LEVEL (weak, medium,
// strong or master) against the sampler with K tries a move (20000 unless told); LEVEL
// starts the odd-numbered games and the seats alternate as in pvx-arena. Prints
//   wins_level, wins_sampler, draws     the games' ends (200 moves without an end: a draw)
//   own_losses                          LEVEL's moves after which its own fish was gone
//   moves                               LEVEL's moves
//   think_ms_p50, think_ms_max          LEVEL's thinking time a move, wall clock
//   think_cpu_ms_p50                    the same in processor time, all cores summed
// and with --check-wins, before each of LEVEL's moves, a dense grid of key moves (the
// point every 3 presses, the direction every press, the force every 3 units, and every
// pot) is played out looking for an immediate win:
//   win_positions                       positions where the grid found one
//   wins_taken                          of those, where LEVEL's own move won at once
// With --evenings it plays EVENINGS evenings of five two-fish matches each against one
// computer player (seed: the evening's number), the sampler standing in for a person:
// LEVEL starts the first match of the odd-numbered evenings, the sampler that of the
// even ones, and each later match is started by the winner of the one before (after a
// draw, by the player who did not start it). For each match of the evening, by number:
//   match M: person_starts S person_wins W beaten_before_moving B
// B counting the matches the computer won before the sampler made a move; then the
// same sums over the whole evening, and the share of matches that ended so.
// Run on demand; a master thinks up to a second a move, so keep GAMES modest.

#include "core/ai/ComputerPlayer.h"
#include "core/files/SettingsFile.h"
#include "core/files/SettingsForm.h"
#include "core/match/MatchSession.h"
#include "core/match/MatchStart.h"
#include "core/match/ReplaySimulator.h"
#include "core/model/MatchState.h"
#include "core/physics/PhysicsEvents.h"

#include <QElapsedTimer>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int MaxMoves = 200;
constexpr int GridPointStep = 3;
constexpr int GridForceStep = 3;

struct Outcome
{
    bool ownAlive = false;
    bool won = false;
    int knocked = 0;
    double fromMiddle = 0;
};

Outcome playOut(const MatchState &state, const KeyPlan &plan)
{
    MatchState trial = state;
    const int me = trial.CurG;
    MatchSession session(trial, MatchKind::Loaded);
    // The session ends a motion that runs away by itself.
    session.playToRest(plan.move(trial));
    Outcome o;
    o.ownAlive = trial.RybaTab(me).Life;
    int left = 0;
    for (int i = 1; i <= trial.Num; ++i) {
        if (i == me || !state.RybaTab(i).Life)
            continue;
        if (trial.RybaTab(i).Life)
            ++left;
        else
            ++o.knocked;
    }
    o.won = o.ownAlive && left == 0;
    const Ryba &fish = trial.RybaTab(me);
    o.fromMiddle = std::hypot(fish.Xpos - trial.MaxX / 2.0, fish.Ypos - trial.MaxY / 2.0);
    return o;
}

double reckon(const Outcome &o)
{
    if (!o.ownAlive)
        return -1e9;
    return (o.won ? 1e8 : 0) + 1e4 * o.knocked - o.fromMiddle;
}

KeyPlan randomPlan(QRandomGenerator &rng)
{
    KeyPlan plan;
    plan.pot = rng.bounded(100) == 0;
    plan.pointPresses = int(rng.bounded(2 * KeyPlan::MaxPresses + 1)) - KeyPlan::MaxPresses;
    plan.directionPresses = int(rng.bounded(2 * KeyPlan::MaxPresses + 1)) - KeyPlan::MaxPresses;
    plan.force = qint16(rng.bounded(101));
    return plan;
}

KeyPlan sampler(const MatchState &state, QRandomGenerator &rng, int tries)
{
    KeyPlan best;
    double bestScore = std::numeric_limits<double>::lowest();
    for (int k = 0; k < tries; ++k) {
        const KeyPlan plan = randomPlan(rng);
        const double s = reckon(playOut(state, plan));
        if (s > bestScore) {
            bestScore = s;
            best = plan;
        }
    }
    return best;
}

// Whether any move of the dense grid wins at once; both cores, stopping at the first.
bool gridWins(const MatchState &state)
{
    QList<KeyPlan> grid;
    for (int force = 0; force <= 100; ++force) {
        KeyPlan pot;
        pot.pot = true;
        pot.force = qint16(force);
        grid.append(pot);
    }
    for (int point = -KeyPlan::MaxPresses; point <= KeyPlan::MaxPresses; point += GridPointStep)
        for (int direction = -KeyPlan::MaxPresses + 1; direction <= KeyPlan::MaxPresses;
             ++direction)
            for (int force = GridForceStep; force <= 100; force += GridForceStep) {
                KeyPlan plan;
                plan.pointPresses = point;
                plan.directionPresses = direction;
                plan.force = qint16(force);
                grid.append(plan);
            }
    std::atomic_bool found{false};
    const auto work = [&](qsizetype first, qsizetype stride) {
        for (qsizetype k = first; k < grid.size() && !found.load(); k += stride)
            if (playOut(state, grid.at(k)).won)
                found = true;
    };
    std::thread helper(work, 1, 2);
    work(0, 2);
    helper.join();
    return found.load();
}

int usage()
{
    std::fprintf(stderr, "usage: pvx-bench-ai [--players N] [--tries K] [--check-wins] "
                         "weak|medium|strong|master GAMES\n"
                         "       pvx-bench-ai --evenings [--tries K] "
                         "weak|medium|strong|master EVENINGS\n");
    return 2;
}

// A quick game's match on the default settings with `players` fish.
void defaultMatch(MatchState &state, int players)
{
    SettingsForm form;
    SettingsFile::LoadDefaults(state, form);
    MatchStart::naturalOrder(state);
    MatchStart::Setup setup;
    setup.players = qint16(players);
    setup.friction = form.friction;
    setup.names = form.txtG;
    MatchStart::prepare(state, setup, QSize());
}

// What one match of the computer against the sampler came to.
struct Played
{
    bool levelWon = false;
    bool samplerWon = false;
    bool beforeSamplerMoved = false; // the match ended before the sampler's first move
};

struct Figures
{
    int ownLosses = 0;
    int levelMoves = 0;
    int winPositions = 0;
    int winsTaken = 0;
    QList<double> thinkMs, thinkCpuMs;
};

// Plays one match from `state`, the computer at the odd fish when `levelStarts`, else at
// the even ones, the sampler at the others.
Played play(MatchState &state, ComputerPlayer &computer, QRandomGenerator &rng, int tries,
            bool levelStarts, bool checkWins, Figures &figures)
{
    const auto levelSeat = [&](int fish) { return ((fish - 1) % 2 == 0) == levelStarts; };
    int moves = 0;
    bool samplerMoved = false;
    PhysicsEvents silent;
    ReplaySimulator match(state, silent, MatchKind::Quick);
    const ReplaySimulator::Result result = match.run([&](ReplayMove &move) {
        if (moves++ >= MaxMoves)
            return false;
        if (!levelSeat(state.CurG)) {
            samplerMoved = true;
            move = sampler(state, rng, tries).move(state);
            return true;
        }
        const bool winExists = checkWins && gridWins(state);
        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpu = std::clock();
        const KeyPlan plan = computer.think(state);
        figures.thinkMs.append(clock.nsecsElapsed() / 1e6);
        figures.thinkCpuMs.append(double(std::clock() - cpu) * 1000 / CLOCKS_PER_SEC);
        const Outcome o = playOut(state, plan);
        ++figures.levelMoves;
        figures.ownLosses += o.ownAlive ? 0 : 1;
        if (winExists) {
            ++figures.winPositions;
            figures.winsTaken += o.won ? 1 : 0;
        }
        move = plan.move(state);
        return true;
    });
    Played p;
    if (result.end == ReplaySimulator::End::Winner) {
        p.levelWon = levelSeat(result.winner);
        p.samplerWon = !p.levelWon;
    }
    p.beforeSamplerMoved = p.levelWon && !samplerMoved;
    return p;
}

constexpr int EveningMatches = 5;

int evenings(SeatPlayer level, int tries, int count)
{
    int starts[EveningMatches] = {}, wins[EveningMatches] = {}, beaten[EveningMatches] = {};
    Figures figures;
    for (int evening = 1; evening <= count; ++evening) {
        ComputerPlayer computer(level, quint32(evening));
        QRandomGenerator rng(quint32(evening) + 7777u);
        bool levelStarts = evening % 2 == 1;
        for (int m = 0; m < EveningMatches; ++m) {
            MatchState state;
            defaultMatch(state, 2);
            const Played p = play(state, computer, rng, tries, levelStarts, false, figures);
            starts[m] += levelStarts ? 0 : 1;
            wins[m] += p.samplerWon ? 1 : 0;
            beaten[m] += p.beforeSamplerMoved ? 1 : 0;
            // The winner starts the rematch; after a draw the other player does.
            levelStarts = p.levelWon || (!p.samplerWon && !levelStarts);
        }
    }
    int allStarts = 0, allWins = 0, allBeaten = 0;
    for (int m = 0; m < EveningMatches; ++m) {
        std::printf("match %d: person_starts %d person_wins %d beaten_before_moving %d\n", m + 1,
                    starts[m], wins[m], beaten[m]);
        allStarts += starts[m];
        allWins += wins[m];
        allBeaten += beaten[m];
    }
    std::printf("evenings %d\n", count);
    std::printf("person_starts %d\n", allStarts);
    std::printf("person_wins %d\n", allWins);
    std::printf("beaten_before_moving %d\n", allBeaten);
    std::printf("beaten_before_moving_pct %.1f\n", 100.0 * allBeaten / (count * EveningMatches));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    int players = 2;
    int tries = 20000;
    bool checkWins = false;
    bool evening = false;
    int arg = 1;
    for (; arg < argc && std::strncmp(argv[arg], "--", 2) == 0; ++arg) {
        if (std::strcmp(argv[arg], "--check-wins") == 0)
            checkWins = true;
        else if (std::strcmp(argv[arg], "--evenings") == 0)
            evening = true;
        else if (std::strcmp(argv[arg], "--players") == 0 && arg + 1 < argc)
            players = std::atoi(argv[++arg]);
        else if (std::strcmp(argv[arg], "--tries") == 0 && arg + 1 < argc)
            tries = std::atoi(argv[++arg]);
        else
            return usage();
    }
    if (argc - arg != 2 || players < 2 || players > 8 || tries < 1)
        return usage();
    const std::optional<SeatPlayer> level = computerLevelNamed(argv[arg]);
    const int games = std::atoi(argv[arg + 1]);
    if (!level || games < 1 || (evening && (checkWins || players != 2)))
        return usage();
    if (evening)
        return evenings(*level, tries, games);

    int winsLevel = 0, winsSampler = 0, draws = 0;
    Figures figures;
    for (int seed = 1; seed <= games; ++seed) {
        MatchState state;
        defaultMatch(state, players);
        ComputerPlayer computer(*level, quint32(seed));
        QRandomGenerator rng(quint32(seed) + 7777u);
        const Played p = play(state, computer, rng, tries, seed % 2 == 1, checkWins, figures);
        winsLevel += p.levelWon ? 1 : 0;
        winsSampler += p.samplerWon ? 1 : 0;
        draws += p.levelWon || p.samplerWon ? 0 : 1;
        std::fprintf(stderr, "game %d: %s\n", seed,
                     p.levelWon     ? "level"
                     : p.samplerWon ? "sampler"
                                    : "draw");
    }
    QList<double> &thinkMs = figures.thinkMs;
    QList<double> &thinkCpuMs = figures.thinkCpuMs;
    const int ownLosses = figures.ownLosses, levelMoves = figures.levelMoves;
    const int winPositions = figures.winPositions, winsTaken = figures.winsTaken;

    std::sort(thinkMs.begin(), thinkMs.end());
    std::sort(thinkCpuMs.begin(), thinkCpuMs.end());
    std::printf("wins_level %d\n", winsLevel);
    std::printf("wins_sampler %d\n", winsSampler);
    std::printf("draws %d\n", draws);
    std::printf("own_losses %d\n", ownLosses);
    std::printf("moves %d\n", levelMoves);
    if (checkWins) {
        std::printf("win_positions %d\n", winPositions);
        std::printf("wins_taken %d\n", winsTaken);
    }
    std::printf("think_ms_p50 %.1f\n",
                thinkMs.isEmpty() ? 0 : thinkMs.at((thinkMs.size() - 1) / 2));
    std::printf("think_ms_max %.1f\n", thinkMs.isEmpty() ? 0 : thinkMs.last());
    std::printf("think_cpu_ms_p50 %.1f\n",
                thinkCpuMs.isEmpty() ? 0 : thinkCpuMs.at((thinkCpuMs.size() - 1) / 2));
    return 0;
}
