// pvx-bench: speed of the headless core. Prints
//   step_ns <median nanoseconds of one motion step, 8 fish in contact with walls and posts>
//   replay_turns_per_s <turns replayed per second on a long generated record>
// Run on demand; not part of the tests.
// ("turns" are replayed moves with their whole motion, over records of eight players.)

#include "core/ai/AutoPlayer.h"
#include "core/files/ReplayRecord.h"
#include "core/match/ReplaySimulator.h"
#include "core/model/MatchState.h"
#include "core/physics/Physics.h"
#include "core/physics/PhysicsEvents.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

void setUpDesk(MatchState &s, int num)
{
    s.MaxX = 600;
    s.MaxY = 400;
    s.BorderOn = true;
    s.BordMode = 1;
    s.BordSimm = true;
    s.PipaOn = true;
    s.PipaMode = 0;
    s.PipaSimm = true;
    s.InitDefaults();
    s.Num = qint16(num);
    s.StartPlaces();
    Physics::PlacePipas(s);
    for (int i = 1; i <= 8; ++i)
        s.KtoHodit(i) = qint16(i);
}

// Eight fish packed together near a wall and a post, all moving: every step runs wall,
// post and fish contact tests.
void contactLayout(MatchState &s, QRandomGenerator &rng)
{
    for (int i = 1; i <= 8; ++i) {
        Ryba &r = s.RybaTab(i);
        r.Life = true;
        r.Xpos = qint16(70 + (i - 1) % 4 * 36);
        r.Ypos = qint16(24 + (i - 1) / 4 * 40);
        r.Phi = rng.bounded(6.28) - 3.14;
        r.Xvec = rng.bounded(6000.0) - 3000;
        r.Yvec = rng.bounded(6000.0) - 3000;
        r.u = rng.bounded(400.0) - 200;
    }
    s.RybaTouch.fill(false);
    s.WallTouch.fill(false);
    s.PipaTouch.fill(false);
}

double stepNanoseconds()
{
    MatchState s;
    setUpDesk(s, 8);
    PhysicsEvents silent;
    Physics physics(s, silent);
    physics.setReview(true);
    QRandomGenerator rng(7);

    std::vector<double> samples;
    constexpr int Batches = 2000;
    constexpr int StepsPerBatch = 20;
    QElapsedTimer timer;
    for (int b = 0; b < Batches; ++b) {
        contactLayout(s, rng);
        timer.start();
        for (int k = 0; k < StepsPerBatch; ++k)
            physics.Step();
        samples.push_back(double(timer.nsecsElapsed()) / StepsPerBatch);
    }
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// Records made by computer players on an eight-player desk, replayed again and again.
struct Record
{
    MatchState start;
    QList<ReplayMove> moves;
};

std::vector<Record> makeRecords(int count)
{
    std::vector<Record> records;
    PhysicsEvents silent;
    for (int n = 0; n < count; ++n) {
        Record rec;
        setUpDesk(rec.start, 8);
        MatchState live = rec.start;
        AutoPlayer player(quint32(1000 + n));
        ReplaySimulator match(live, silent);
        match.run([&](ReplayMove &move) {
            if (rec.moves.size() >= 400)
                return false;
            move = player.move(live).asRecorded();
            rec.moves.append(move);
            return true;
        });
        records.push_back(rec);
    }
    return records;
}

double replayTurnsPerSecond()
{
    const std::vector<Record> records = makeRecords(50);
    PhysicsEvents silent;
    double totalTurns = 0;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 2000) {
        for (const Record &rec : records) {
            MatchState s = rec.start;
            ReplaySimulator sim(s, silent);
            totalTurns += sim.run(rec.moves).turns;
        }
    }
    return totalTurns / (timer.nsecsElapsed() / 1e9);
}

} // namespace

int main()
{
    std::printf("step_ns %.0f\n", stepNanoseconds());
    std::printf("replay_turns_per_s %.0f\n", replayTurnsPerSecond());
    return 0;
}
