// pvx-arena A B N: N quick games of computer player A against computer player B on
// the default settings, seeds 1..N, A starting the odd-numbered games and B the even
// ones. Each of A and B is auto, weak, medium, strong or master. Prints the wins of each, the
// draws (nobody left, or 200 moves without an end) and A's thinking time per move.
//
//   pvx-arena [--players N] A B N
//
// With more than two players the seats alternate between A and B, the starter's first.
// With PVX_ARENA_TRACE set in the environment it also tells on stderr, game by game,
// which fish knocked which off the desk and how each game ended, to study lost games;
// what it prints on stdout stays the same.

#include "core/ai/AutoPlayer.h"
#include "core/ai/ComputerPlayer.h"
#include "core/files/SettingsFile.h"
#include "core/files/SettingsForm.h"
#include "core/match/MatchStart.h"
#include "core/match/ReplaySimulator.h"
#include "core/model/MatchState.h"
#include "core/physics/PhysicsEvents.h"

#include <QElapsedTimer>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr int MaxMoves = 200;

// Who plays: the AutoPlayer, or a computer player at its strength.
struct Contender
{
    bool autoPlayer = false;
    SeatPlayer level = SeatPlayer::Medium;
};

std::optional<Contender> contenderOf(const char *name)
{
    if (std::strcmp(name, "auto") == 0)
        return Contender{true};
    if (const std::optional<SeatPlayer> level = computerLevelNamed(name))
        return Contender{false, *level};
    return std::nullopt;
}

std::unique_ptr<MoveSource> makePlayer(const Contender &who, quint32 seed)
{
    if (who.autoPlayer)
        return std::make_unique<AutoPlayer>(seed);
    return std::make_unique<ComputerPlayer>(who.level, seed);
}

int usage()
{
    std::fprintf(stderr, "usage: pvx-arena [--players N] auto|weak|medium|strong|master "
                         "auto|weak|medium|strong|master N\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // No application object: the C locale stays in force, so "%.1f" prints a point.
    int players = 2;
    int arg = 1;
    if (argc > 2 && std::strcmp(argv[1], "--players") == 0) {
        players = std::atoi(argv[2]);
        arg = 3;
    }
    if (argc - arg != 3 || players < 2 || players > 8)
        return usage();
    const std::optional<Contender> a = contenderOf(argv[arg]);
    const std::optional<Contender> b = contenderOf(argv[arg + 1]);
    const int n = std::atoi(argv[arg + 2]);
    if (!a || !b || n < 1)
        return usage();

    int winsA = 0, winsB = 0, draws = 0;
    QList<double> thinkMs;
    for (int seed = 1; seed <= n; ++seed) {
        MatchState state;
        SettingsForm form;
        SettingsFile::LoadDefaults(state, form);
        MatchStart::naturalOrder(state);
        MatchStart::Setup setup;
        setup.players = qint16(players);
        setup.friction = form.friction;
        setup.names = form.txtG;
        MatchStart::prepare(state, setup, QSize());

        // A sits at the first fish, the one that moves first, in odd games.
        const bool aStarts = seed % 2 == 1;
        std::unique_ptr<MoveSource> playerA = makePlayer(*a, quint32(seed));
        std::unique_ptr<MoveSource> playerB = makePlayer(*b, quint32(seed) + 1000003u);
        const auto seatOfA = [&](int fish) { return ((fish - 1) % 2 == 0) == aStarts; };

        int moves = 0;
        // With PVX_ARENA_TRACE set, each fish that perishes is told on stderr with the
        // fish whose move knocked it off, to study lost games.
        static const bool trace = qEnvironmentVariableIsSet("PVX_ARENA_TRACE");
        QList<bool> alive(state.Num + 1, true);
        int lastMover = 0;
        const auto report = [&] {
            for (int i = 1; i <= state.Num; ++i)
                if (alive[i] && !state.RybaTab(i).Life) {
                    alive[i] = false;
                    std::fprintf(stderr, "game %d move %d: %c%d knocks off %c%d%s\n", seed, moves,
                                 seatOfA(lastMover) ? 'A' : 'B', lastMover, seatOfA(i) ? 'A' : 'B',
                                 i, i == lastMover ? " (itself)" : "");
                }
        };
        PhysicsEvents silent;
        ReplaySimulator match(state, silent, MatchKind::Quick);
        const ReplaySimulator::Result result = match.run([&](ReplayMove &move) {
            if (trace)
                report();
            lastMover = state.CurG;
            if (moves++ >= MaxMoves)
                return false;
            if (seatOfA(state.CurG)) {
                QElapsedTimer clock;
                clock.start();
                playerA->nextMove(state, move);
                thinkMs.append(clock.nsecsElapsed() / 1e6);
                return true;
            }
            return playerB->nextMove(state, move);
        });
        if (trace) {
            report();
            std::fprintf(stderr, "game %d: %s after %d moves\n", seed,
                         result.end != ReplaySimulator::End::Winner ? "draw"
                         : seatOfA(result.winner)                   ? "A wins"
                                                                    : "B wins",
                         moves);
        }
        if (result.end == ReplaySimulator::End::Winner)
            ++(seatOfA(result.winner) ? winsA : winsB);
        else
            ++draws;
    }

    std::sort(thinkMs.begin(), thinkMs.end());
    const double p50 = thinkMs.isEmpty() ? 0 : thinkMs.at((thinkMs.size() - 1) / 2);
    const double max = thinkMs.isEmpty() ? 0 : thinkMs.last();
    std::printf("wins_a %d\n", winsA);
    std::printf("wins_b %d\n", winsB);
    std::printf("draws %d\n", draws);
    std::printf("think_ms_p50 %.1f\n", p50);
    std::printf("think_ms_max %.1f\n", max);
    return 0;
}
