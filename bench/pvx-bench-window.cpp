// pvx-bench-window: the real match window under the offscreen platform. Prints
//   drawn_step_us <median microseconds of one drawn motion step, 8 fish moving>
//   steps_per_s_gk0 <drawn steps per second at Gk 0>
//   pacing_gk1 <wall time of a long motion at Gk 1 / (steps x 10 ms)>
// Run on demand; not part of the tests.

#include "match/frmMain.h"
#include "physics/Physics.h"
#include "platform/Platform.h"
#include "setup/Game.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// No boxes to wait for and nothing to hear.
class QuietPlatform : public Platform
{
public:
    Answer message(const QString &, Icon, Buttons, const QString &) override { return Answer::Ok; }
    void playWav(const QString &) override {}
};

struct Motion
{
    qint64 steps = 0;
    double seconds = 0;
    std::vector<double> stepMicros;
};

// Eight fish on a desk walled left and right, each sent off at full force in a random
// direction, and the motion run to its end through the window's own step chain.
Motion run(Game &game, int gk, quint32 seed)
{
    MatchState &s = game.state();
    s.MaxX = 1000;
    s.MaxY = 600;
    s.BorderOn = true;
    s.BordMode = 0;
    s.BordSimm = true;
    s.PipaOn = true;
    s.PipaSimm = true;
    s.ShowSgin = false;
    s.SoundOn = false;
    s.Gk = qint16(gk);
    s.InitDefaults();
    Physics::PlacePipas(s);
    s.Num = 8;
    s.Ftr = 30;
    s.StartPlaces();
    QRandomGenerator rng(seed);
    for (int i = 1; i <= 8; ++i) {
        s.KtoHodit(i) = qint16(i);
        s.RybaTab(i).Col = s.RybaCol1;
        s.RybaTab(i).RName = QString::number(i);
    }

    // A replay of one strike that moves nothing: no record, no keys; the bench sets the
    // fish moving itself.
    frmMain *w = game.newMatchWindow(MatchKind::Replay);
    w->setReplay({ReplayMove{}});
    w->showMaximized();
    for (int i = 1; i <= 8; ++i) {
        const double a = rng.bounded(6.28318);
        s.RybaTab(i).Xvec = 4000 * std::sin(a);
        s.RybaTab(i).Yvec = -4000 * std::cos(a);
        s.RybaTab(i).u = rng.bounded(200.0) - 100;
    }

    Motion m;
    QElapsedTimer clock;
    qint64 last = 0;
    QObject::connect(w, &frmMain::motionStepped, w, [&] {
        const qint64 now = clock.nsecsElapsed();
        m.stepMicros.push_back((now - last) / 1000.0);
        last = now;
    });
    clock.start();
    w->Init();
    while (w->motionRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    m.seconds = clock.nsecsElapsed() / 1e9;
    m.steps = w->stepCount();
    w->close();
    return m;
}

double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QuietPlatform platform;
    Game game(platform);

    std::vector<double> stepMicros;
    qint64 steps = 0;
    double seconds = 0;
    for (quint32 seed = 1; seed <= 5; ++seed) {
        const Motion m = run(game, 0, seed);
        stepMicros.insert(stepMicros.end(), m.stepMicros.begin() + 1, m.stepMicros.end());
        steps += m.steps;
        seconds += m.seconds;
    }
    std::printf("drawn_step_us %.1f\n", median(stepMicros));
    std::printf("steps_per_s_gk0 %.0f\n", steps / seconds);

    qint64 slowSteps = 0;
    double slowSeconds = 0;
    for (quint32 seed = 1; seed <= 2; ++seed) {
        const Motion m = run(game, 1, seed);
        slowSteps += m.steps;
        slowSeconds += m.seconds;
    }
    std::printf("pacing_gk1 %.3f\n", slowSeconds / (slowSteps * 0.010));
    return 0;
}
