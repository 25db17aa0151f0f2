// pvx-bench-pictures: an eight-fish match of 100 turns played headless with gentle
// random strikes, then the "Как это было" window opened on it until it is on the
// screen and painted. Prints
//   turns          turns the match ran
//   path_points    points of all the fish's paths together
//   pictures_ms    median milliseconds from making the window to its first painting,
//                  over five openings
// It uses the offscreen platform unless QT_QPA_PLATFORM names another. Run on demand;
// not part of the tests.

#include "core/match/MatchFigures.h"
#include "core/match/ReplaySimulator.h"
#include "core/model/MatchState.h"
#include "core/physics/Physics.h"
#include "desktop/play/frmPictures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Turns = 100;
constexpr int Openings = 5;

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    MatchState s;
    s.MaxX = 800;
    s.MaxY = 600;
    s.BorderOn = true;
    s.BordMode = 1;
    s.BordSimm = true;
    s.PipaOn = true;
    s.PipaMode = 0;
    s.PipaSimm = true;
    s.InitDefaults();
    Physics::PlacePipas(s);
    s.Num = 8;
    s.StartPlaces();
    for (int i = 1; i <= 8; ++i) {
        s.KtoHodit(i) = qint16(i);
        s.RybaTab(i).RName = QStringLiteral("Рыба%1").arg(i);
        s.RybaTab(i).Col = s.RybaCol1;
    }

    MatchFigures figures(s);
    PhysicsEvents silent;
    ReplaySimulator sim(s, silent, MatchKind::Quick);
    sim.addObserver(&figures);
    QRandomGenerator random(24);
    int made = 0;
    sim.run([&](ReplayMove &move) {
        if (made++ == Turns)
            return false;
        const Ryba &fish = s.RybaTab(s.CurG);
        const double angle = random.bounded(2 * M_PI);
        const double impulse = 40.0 * (5 + random.bounded(15));
        move = ReplayMove{};
        move.Xvec = impulse * std::cos(angle);
        move.Yvec = impulse * std::sin(angle);
        move.X = fish.Xpos;
        move.Y = fish.Ypos;
        return true;
    });

    qint64 points = 0;
    for (int i = 1; i <= figures.fishCount(); ++i)
        points += figures.path(i).size();

    QList<double> ms;
    for (int k = 0; k < Openings; ++k) {
        QElapsedTimer clock;
        clock.start();
        frmPictures window;
        window.showMatch(s, figures);
        window.show();
        while (!window.windowHandle() || !window.windowHandle()->isExposed())
            app.processEvents();
        window.repaint();
        ms << clock.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("turns %d\npath_points %lld\npictures_ms %.1f\n", figures.turns(),
                static_cast<long long>(points), ms[Openings / 2]);
    return 0;
}
