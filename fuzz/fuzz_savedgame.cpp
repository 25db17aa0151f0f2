// A saved game read as the load window reads it: whatever it holds, a game it accepts
// can be played, and its first turn runs through the physics.

#include "core/files/SavedGame.h"
#include "core/files/SettingsForm.h"
#include "core/match/ReplaySimulator.h"
#include "core/model/MatchState.h"
#include "core/physics/PhysicsEvents.h"
#include "FuzzCheck.h"

#include <QBuffer>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = fuzzBytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    MatchState state;
    SettingsForm form;
    if (SavedGame::Load(buffer, state, form, QSize(1920, 1080)).problem != SavedGame::Problem::None)
        return 0;

    // A game that is let in can be played: every index it hands on is in range.
    FUZZ_CHECK(state.Num >= 2 && state.Num <= MatchState::MaxFish);
    FUZZ_CHECK(state.MaxX > 100 && state.MaxX <= 1910 && state.MaxY > 100 && state.MaxY <= 980);
    FUZZ_CHECK(state.CurG >= 1 && state.CurG <= state.Num && state.RybaTab(state.CurG).Life);
    FUZZ_CHECK(state.CurNG >= 1 && state.CurNG <= state.Num);
    for (int n = 1; n <= state.Num; ++n)
        FUZZ_CHECK(state.KtoHodit(n) >= 1 && state.KtoHodit(n) <= state.Num);
    for (int i = 1; i <= state.Num; ++i) {
        const Ryba &fish = state.RybaTab(i);
        FUZZ_CHECK(std::isfinite(fish.Xvec) && std::isfinite(fish.Yvec));
        FUZZ_CHECK(std::isfinite(fish.u) && std::isfinite(fish.Phi));
    }

    // One turn played on, as the game plays the loaded match.
    PhysicsEvents silent;
    ReplaySimulator sim(state, silent, MatchKind::Loaded);
    const ReplaySimulator::Result result = sim.run(QList<ReplayMove>{ReplayMove{}});
    FUZZ_CHECK(result.turns <= 1);
    return 0;
}
