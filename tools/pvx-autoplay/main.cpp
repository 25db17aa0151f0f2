// pvx-autoplay: plays a quick game with computer players and writes its replay record,
// exactly as the game records a match. For test data and benchmarks.
//
//   pvx-autoplay [--players N] [--size WxH] [--ftr F] [--wall off|left|top]
//                [--one-wall] [--posts off|left|top] [--one-pair] [--turns N] SEED FILE

#include "core/ai/AutoPlayer.h"
#include "core/files/ReplayRecorder.h"
#include "core/files/UserDialogs.h"
#include "core/match/ReplaySimulator.h"
#include "core/model/MatchState.h"
#include "core/physics/Physics.h"
#include "core/physics/PhysicsEvents.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

// Prints the recorder's messages on standard error instead of showing a dialog, so the tool can
// run without a screen.
class StderrDialogs : public UserDialogs
{
public:
    Answer message(const QString &text, Icon, Buttons, const QString &) override
    {
        std::fprintf(stderr, "pvx-autoplay: %s\n", qPrintable(text));
        // Every question is answered No, so no prompt ever waits for a person.
        return Answer::No;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({
        {"players", "Number of players, 2..8.", "N", "4"},
        {"size", "Desk size.", "WxH", "600x400"},
        {"ftr", "Friction: 30, 50 or 80.", "F", "50"},
        {"wall", "Wall: off, left or top.", "W", "top"},
        {"one-wall", "Only the chosen wall, not the opposite one too."},
        {"posts", "Posts: off, left or top.", "P", "left"},
        {"one-pair", "Only the chosen two posts."},
        {"turns", "Stop after this many turns.", "N", "400"},
    });
    parser.addPositionalArgument("SEED", "Seed of the computer players.");
    parser.addPositionalArgument("FILE", "Record to write.");
    parser.process(app);
    if (parser.positionalArguments().size() != 2)
        parser.showHelp(2);

    MatchState state;
    // "600x400" splits into "600" and "400"; a missing or non-numeric part becomes 0 through
    // toInt.
    const QStringList size = parser.value("size").split(u'x');
    state.MaxX = qint16(size.value(0).toInt());
    state.MaxY = qint16(size.value(1).toInt());
    const QString wall = parser.value("wall");
    state.BorderOn = wall != QLatin1String("off");
    // Any wall word other than "left" gives mode 1, "off" included; BorderOn alone is what turns
    // the walls off.
    state.BordMode = wall == QLatin1String("left") ? 0 : 1;
    state.BordSimm = !parser.isSet("one-wall");
    const QString posts = parser.value("posts");
    state.PipaOn = posts != QLatin1String("off");
    // Posts choose the other way round: only "top" gives mode 1, so any unknown word means left.
    state.PipaMode = posts == QLatin1String("top") ? 1 : 0;
    state.PipaSimm = !parser.isSet("one-pair");
    state.SoundOn = true;

    state.InitDefaults();
    // The player count is clamped: "--players 12" gives 8, while "1" or a non-number gives 2.
    state.Num = qint16(qBound(2, parser.value("players").toInt(), 8));
    state.Ftr = parser.value("ftr").toDouble();
    state.StartPlaces();
    if (state.PipaOn)
        Physics::PlacePipas(state);
    FishNames names;
    // All eight slots are filled whatever the player count. Each fish is named by its number and
    // given the same colour.
    for (int i = 1; i <= 8; ++i) {
        state.KtoHodit(i) = qint16(i);
        names[i - 1] = QString::number(i);
        state.RybaTab(i).RName = names[i - 1];
        state.RybaTab(i).Col = state.RybaCol1;
    }

    StderrDialogs dialogs;
    ReplayRecorder recorder(dialogs);
    const QString path = parser.positionalArguments().at(1);
    // Exits with 1 when the record cannot be opened, before any turn is played.
    if (!recorder.OpenRecord(path, state, names))
        return 1;

    // The seed is the first positional argument; a non-number gives 0.
    AutoPlayer player(parser.positionalArguments().at(0).toUInt());
    const int maxTurns = parser.value("turns").toInt();
    int turns = 0;
    PhysicsEvents silent;
    // The recorder observes the match as it does in the game.
    ReplaySimulator match(state, silent, MatchKind::Quick);
    // The recorder is attached before run, so it observes the match from its first move.
    match.addObserver(&recorder);
    const auto result = match.run([&](ReplayMove &move) {
        // The callback returns false to end the match. With --turns 400, the 401st call stops it,
        // so at most 400 moves are played.
        if (turns++ >= maxTurns)
            return false;
        // The player reads the same state object that the simulator advances, captured by
        // reference.
        move = player.move(state);
        return true;
    });
    std::printf("%s: %d turns, %lld steps\n", qPrintable(path), result.turns,
                static_cast<long long>(result.steps));
    return 0;
}
