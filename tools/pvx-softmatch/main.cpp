// pvx-softmatch: two fish strike each other softly for as long as asked, and the game's
// recorder writes the match's replay record, exactly as the game records a match. Each
// strike is aimed with the keys a player presses, towards the middle of the desk with a
// little spin and a force of 10 to 25, so both fish stay on the desk for thousands of
// strikes: a long record for the replay's timeline, its tests and its benchmark.
//
//   pvx-softmatch [--strikes N] SEED FILE

#include "core/files/ReplayRecorder.h"
#include "core/files/UserDialogs.h"
#include "core/match/ReplaySimulator.h"
#include "core/match/StrikeAim.h"
#include "core/model/MatchState.h"
#include "core/physics/Physics.h"
#include "core/physics/PhysicsEvents.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>

#include <cstdio>

namespace {

class StderrDialogs : public UserDialogs
{
public:
    Answer message(const QString &text, Icon, Buttons, const QString &) override
    {
        std::fprintf(stderr, "pvx-softmatch: %s\n", qPrintable(text));
        return Answer::No;
    }
};

// An arrow press turns the aiming line 3 degrees: 120 presses go round once.
constexpr int PressesRound = 120;

// The best direction the keys give, after the line picked the point with `pointPresses`
// presses: the one nearest the middle of the desk, scored with the point behind the
// centre as seen along the strike when `behindWeight` asks for it.
ReplayMove aimedStrike(const MatchState &state, int pointPresses, int force, double behindWeight,
                       int *bestPoint = nullptr)
{
    const Ryba &r = state.RybaTab(state.CurG);
    const double towardsX = state.MaxX / 2.0 - r.Xpos;
    const double towardsY = state.MaxY / 2.0 - r.Ypos;
    ReplayMove best;
    double bestScore = -1e300;
    StrikeAim line;
    line.begin(r);
    for (int point = 0; point < PressesRound; ++point, line.turn(true)) {
        if (pointPresses >= 0 && point != pointPresses)
            continue;
        StrikeAim aim = line;
        aim.fixPoint(r, state.RybaD);
        for (int i = 0; i < force; ++i)
            aim.addForce();
        for (int direction = 0; direction < PressesRound; ++direction, aim.turn(true)) {
            const ReplayMove m = aim.strike();
            const double along = m.Xvec * towardsX + m.Yvec * towardsY;
            const double behind = -((m.X - r.Xpos) * m.Xvec + (m.Y - r.Ypos) * m.Yvec);
            const double score = along + behind * behindWeight;
            if (score > bestScore) {
                bestScore = score;
                best = m;
                if (bestPoint)
                    *bestPoint = point;
            }
        }
    }
    return best;
}

// A soft strike towards the middle of the desk: the point straight behind the centre
// moved by up to three presses for a little spin, the direction the keys give nearest
// the middle, a force of 10 to 25.
ReplayMove softStrike(const MatchState &state, QRandomGenerator &rng)
{
    const int force = 10 + int(rng.bounded(16));
    const int spin = int(rng.bounded(7)) - 3;
    int behind = 0;
    aimedStrike(state, -1, force, 4, &behind);
    return aimedStrike(state, (behind + spin + PressesRound) % PressesRound, force, 0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({{"strikes", "Strikes the record holds.", "N", "2000"}});
    parser.addPositionalArgument("SEED", "Seed of the forces and the spin.");
    parser.addPositionalArgument("FILE", "Record to write.");
    parser.process(app);
    if (parser.positionalArguments().size() != 2)
        parser.showHelp(2);

    MatchState state;
    state.MaxX = 600;
    state.MaxY = 400;
    state.BorderOn = true;
    state.BordMode = 1;
    state.BordSimm = true;
    state.PipaOn = true;
    state.PipaMode = 0;
    state.PipaSimm = true;
    state.SoundOn = true;
    state.InitDefaults();
    state.Num = 2;
    state.StartPlaces();
    Physics::PlacePipas(state);
    FishNames names;
    names[0] = QStringLiteral("Щука");
    names[1] = QStringLiteral("Окунь");
    for (int i = 1; i <= 8; ++i) {
        if (i > 2)
            names[i - 1] = QString::number(i);
        state.KtoHodit(i) = qint16(i);
        state.RybaTab(i).RName = names[i - 1];
        state.RybaTab(i).Col = i == 1 ? state.RybaCol1 : state.RybaCol2;
    }

    StderrDialogs dialogs;
    ReplayRecorder recorder(dialogs);
    const QString path = parser.positionalArguments().at(1);
    if (!recorder.OpenRecord(path, state, names))
        return 1;

    QRandomGenerator rng(parser.positionalArguments().at(0).toUInt());
    const int strikes = parser.value("strikes").toInt();
    int made = 0;
    PhysicsEvents silent;
    // The recorder observes the match as it does in the game.
    ReplaySimulator match(state, silent, MatchKind::Quick);
    match.addObserver(&recorder);
    const auto result = match.run([&](ReplayMove &move) {
        if (made++ >= strikes)
            return false;
        move = softStrike(state, rng);
        return true;
    });
    std::printf("%s: %d strikes, %lld steps, %d fish on the desk\n", qPrintable(path), result.turns,
                static_cast<long long>(result.steps), state.LiveCount());
    return result.turns == strikes && state.LiveCount() == 2 ? 0 : 1;
}
