// pvx-sim FILE: plays a replay record as the match window plays it, with no window,
// sound or delay, and prints the turns and the final state. A saved game (a name
// ending in ".pvx") is loaded as the load window loads it and its state is printed.

#include "core/files/ReplayRecord.h"
#include "core/files/SavedGame.h"
#include "core/files/SettingsForm.h"
#include "core/match/ReplaySimulator.h"
#include "core/model/MatchState.h"
#include "core/physics/PhysicsEvents.h"

#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

int refuse(const QString &path, const QString &why)
{
    std::fprintf(stderr, "pvx-sim: %s: %s\n", qPrintable(path), qPrintable(why));
    return 2;
}

// The state a saved game loads into, every real in its full form.
int printSavedGame(const QString &path)
{
    MatchState state;
    SettingsForm form;
    // There is no screen here: a desk is refused only when a side is 100 or less.
    const SavedGame::Result loaded = SavedGame::Load(path, state, form);
    switch (loaded.problem) {
    case SavedGame::Problem::None:
        break;
    case SavedGame::Problem::Version:
        return refuse(path, QStringLiteral("Игра записана более ранней версией Plotvex. "
                                           "Продолжение невозможно."));
    case SavedGame::Problem::Desk:
        return refuse(path, ReplayRecord::DeskRefusal());
    case SavedGame::Problem::Unreadable:
    case SavedGame::Problem::Damaged:
        return refuse(path, loaded.description);
    }

    std::printf("saved num %d curg %d curng %d cursgin %d ftr %.17g maxx %d maxy %d\n", state.Num,
                state.CurG, state.CurNG, state.CurSgin, state.Ftr, state.MaxX, state.MaxY);
    for (int i = 1; i <= state.Num; ++i) {
        const Ryba &fish = state.RybaTab(i);
        std::printf("fish %d %d %d %.17g %.17g %.17g %.17g %d\n", i, fish.Xpos, fish.Ypos,
                    fish.Xvec, fish.Yvec, fish.u, fish.Phi, fish.Life ? 1 : 0);
    }
    std::printf("kto");
    for (int i = 1; i <= state.Num; ++i)
        std::printf(" %d", state.KtoHodit(i));
    std::printf("\nwhosgin");
    for (int i = 1; i <= state.Num; ++i)
        std::printf(" %d", state.WhoSgin(i));
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // No application object: the C locale stays in force, so "%.4f" prints a point.
    if (argc != 2) {
        std::fprintf(stderr, "usage: pvx-sim FILE\n");
        return 2;
    }
    const QString path = QFile::decodeName(argv[1]);
    if (path.endsWith(SavedGame::Suffix, Qt::CaseInsensitive))
        return printSavedGame(path);

    MatchState state;
    SettingsForm form;
    ReplayRecord::Loaded record;
    // There is no screen here: a desk is refused only when a side is 100 or less.
    if (const LoadResult loaded = ReplayRecord::Load(path, state, form, record); !loaded.ok())
        return refuse(path, loaded.description);

    PhysicsEvents silent;
    ReplaySimulator sim(state, silent);
    sim.setTurnObserver([](int turn, int fish) { std::printf("turn %d fish %d\n", turn, fish); });
    const ReplaySimulator::Result result = sim.run(record.moves);
    if (result.end == ReplaySimulator::End::NoPlayer)
        return refuse(path, QStringLiteral("порядок ходов не называет ни одной живой рыбы"));

    std::printf("steps %lld\n", static_cast<long long>(result.steps));
    // Motions the step limit ended, as the match window ended them.
    if (result.cutMotions > 0)
        std::printf("cut %d\n", result.cutMotions);
    for (int i = 1; i <= state.Num; ++i) {
        const Ryba &fish = state.RybaTab(i);
        std::printf("fish %d %d %d %.4f %d %d\n", i, fish.Xpos, fish.Ypos, fish.Phi,
                    fish.Life ? 1 : 0, fish.Sginul);
    }
    std::printf("whosgin");
    for (int i = 1; i <= state.Num; ++i)
        std::printf(" %d", state.WhoSgin(i));
    std::printf("\n");
    switch (result.end) {
    case ReplaySimulator::End::Winner:
        std::printf("end winner %d\n", result.winner);
        break;
    case ReplaySimulator::End::Nobody:
        std::printf("end nobody\n");
        break;
    case ReplaySimulator::End::TeamWon:
        std::printf("end team %d\n", state.WinCom);
        break;
    default:
        std::printf("end record\n");
        break;
    }
    return 0;
}
