// A replay record read as pvx-sim and the game's replay start read it, then its first
// moves played through the physics and the turn book.

#include "core/files/ReplayRecord.h"
#include "core/files/SettingsForm.h"
#include "core/match/ReplaySimulator.h"
#include "core/model/MatchState.h"
#include "core/physics/PhysicsEvents.h"
#include "FuzzCheck.h"

#include <QBuffer>

#include <cmath>

namespace {

// Enough to reach every rule of a turn; whole matches would make each run slow.
constexpr int MovesPlayed = 3;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = fuzzBytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    MatchState state;
    SettingsForm form;
    ReplayRecord::Loaded record;
    if (!ReplayRecord::Load(buffer, state, form, record, QSize(1920, 1080)).ok())
        return 0;

    // Whatever indexes a table was checked on the way in.
    FUZZ_CHECK(state.Num >= 2 && state.Num <= MatchState::MaxFish);
    FUZZ_CHECK(state.MaxX > 100 && state.MaxX <= 1910 && state.MaxY > 100 && state.MaxY <= 980);
    for (int n = 1; n <= state.Num; ++n) {
        FUZZ_CHECK(state.KtoHodit(n) >= 1 && state.KtoHodit(n) <= state.Num);
        FUZZ_CHECK(state.WhoSgin(n) >= 0 && state.WhoSgin(n) <= MatchState::MaxFish);
    }
    FUZZ_CHECK(state.CurG >= 1 && state.CurG <= state.Num);
    for (const ReplayMove &move : record.moves) {
        FUZZ_CHECK(std::isfinite(move.Xvec) && std::isfinite(move.Yvec) && std::isfinite(move.G));
        FUZZ_CHECK(std::fabs(move.Xvec) <= ReplayRecord::MaxStrike);
        FUZZ_CHECK(std::fabs(move.Yvec) <= ReplayRecord::MaxStrike);
        FUZZ_CHECK(move.G >= 0 && move.G <= 100);
    }

    PhysicsEvents silent;
    ReplaySimulator sim(state, silent);
    const ReplaySimulator::Result result = sim.run(record.moves.mid(0, MovesPlayed));
    FUZZ_CHECK(result.turns <= MovesPlayed);
    for (int i = 1; i <= state.Num; ++i)
        FUZZ_CHECK(std::isfinite(state.RybaTab(i).Phi));
    return 0;
}
