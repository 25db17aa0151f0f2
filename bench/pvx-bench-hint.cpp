// pvx-bench-hint [GAMES]: the hint over the positions of GAMES two-fish and GAMES
// four-fish quick games (50 each unless told) on the desks of first runs, played by
// medium computer players. At every position it asks the adviser as "Подсказка" does and
// plays its strike on a copy: it counts the strikes that lose the player's own fish, the
// positions where the medium player's own move wins at once, and how many of those the
// hint wins too.

#include "core/ai/ComputerPlayer.h"
#include "core/ai/ComputerScore.h"
#include "core/ai/StrikeAdviser.h"
#include "core/match/ReplaySimulator.h"
#include "core/model/MatchState.h"
#include "core/physics/Physics.h"
#include "core/physics/PhysicsEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

MatchState firstRun(int num)
{
    MatchState s;
    s.MaxX = 600;
    s.MaxY = 400;
    s.BorderOn = true;
    s.BordMode = 1;
    s.BordSimm = true;
    s.PipaOn = true;
    s.PipaMode = 0;
    s.PipaSimm = true;
    s.TeamGame = false;
    s.InitDefaults();
    Physics::PlacePipas(s);
    s.Num = qint16(num);
    s.StartPlaces();
    for (int i = 1; i <= MatchState::MaxFish; ++i) {
        s.KtoHodit(i) = qint16(i);
        s.WhoSgin(i) = 0;
    }
    s.CurG = 1;
    return s;
}

MatchState after(const MatchState &s, const KeyPlan &plan)
{
    MatchState m = s;
    MatchSession(m, MatchKind::Loaded).playToRest(plan.move(m));
    return m;
}

bool wins(const MatchState &s, const KeyPlan &plan)
{
    return ComputerScore::score(SeatPlayer::Medium, s, after(s, plan), s.CurG) >=
           ComputerScore::Won / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int games = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    long positions = 0, ownLosses = 0, winPositions = 0, winsTaken = 0, hintWins = 0;
    std::vector<double> ms;
    PhysicsEvents silent;
    for (int num : {2, 4}) {
        for (int game = 1; game <= games; ++game) {
            MatchState s = firstRun(num);
            // The medium player's strikes as it sees them, without its hand's errors.
            ComputerPlayer players(SeatPlayer::Medium, quint32(game * 10 + num));
            players.setSteadyHand(true);
            StrikeAdviser adviser{MatchTeams{}};
            int turns = 0;
            ReplaySimulator(s, silent, MatchKind::Quick).run([&](ReplayMove &move) {
                if (++turns > 120)
                    return false;
                const KeyPlan medium = players.think(s);
                QElapsedTimer t;
                t.start();
                const StrikeAdviser::Advice a = adviser.advise(s);
                ms.push_back(double(t.nsecsElapsed()) / 1e6);
                ++positions;
                ownLosses += after(s, a.plan).RybaTab(s.CurG).Life ? 0 : 1;
                const bool hintWon = wins(s, a.plan);
                hintWins += hintWon ? 1 : 0;
                if (wins(s, medium)) {
                    ++winPositions;
                    winsTaken += hintWon ? 1 : 0;
                    if (!hintWon)
                        std::fprintf(stderr,
                                     "missed: fish %d game %d turn %d medium pot %d point %d "
                                     "direction %d force %d; hint pot %d point %d direction %d "
                                     "force %d score %.0f\n",
                                     num, game, turns, medium.pot, medium.pointPresses,
                                     medium.directionPresses, medium.force, a.plan.pot,
                                     a.plan.pointPresses, a.plan.directionPresses, a.plan.force,
                                     a.score);
                }
                move = medium.move(s);
                return true;
            });
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("games %d\npositions %ld\nown_losses %ld\nmedium_win_positions %ld\n"
                "wins_taken %ld\nhint_wins %ld\nadvise_ms_p50 %.1f\nadvise_ms_max %.1f\n",
                2 * games, positions, ownLosses, winPositions, winsTaken, hintWins,
                ms.empty() ? 0.0 : ms[ms.size() / 2], ms.empty() ? 0.0 : ms.back());
    return ownLosses == 0 && winsTaken == winPositions ? 0 : 1;
}
