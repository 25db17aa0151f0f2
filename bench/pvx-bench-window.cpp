// pvx-bench-window [--desk WxH] [--one-colour]: the real match window, drawn on the platform it
// runs on (offscreen unless QT_QPA_PLATFORM says otherwise, e.g. xcb on a real or virtual display;
// "offscreen:configfile=F" with a screen of 1920 x 1080 in F measures a large screen). It
// waits until the window is shown on the screen, fits the desk to the window (walls left
// and right, posts) or, with --desk, plays on a desk of that size, which the window draws
// as large as it has room for (with --one-colour every fish in the old single colour, as
// the option "Цвета рыб" draws them), and times only the motion: eight named fish kept moving,
// through the window's own step chain, for 6,000 steps at Gk 0 and 300 steps at Gk 1. Prints
//   drawn_step_us     median microseconds from one step to the next at Gk 0, everything
//                     the window does between them included
//   steps_per_s_gk0   steps per second at Gk 0
//   pacing_gk1        wall time of the steps at Gk 1 / (intervals x 10 ms)
//   step_us_p50       the same as drawn_step_us
//   step_us_p99       99th percentile of the step times at Gk 0
//   frames_per_s_gk0  frames the desk painted for the screen per second at Gk 0
//   fish_alive_mean   fish on the desk per step at Gk 0, on average
// and, on standard error, the platform, the desk size and the display's refresh rate.
// Run on demand; not part of the tests.

#include "core/physics/Physics.h"
#include "desktop/app/Game.h"
#include "desktop/desk/DeskPainter.h"
#include "desktop/desk/DeskView.h"
#include "desktop/platform/Platform.h"
#include "desktop/play/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// No boxes to wait for and nothing to hear.
class QuietPlatform : public Platform
{
public:
    Answer showMessage(const QString &, Icon, Buttons, const QString &) override
    {
        return Answer::Ok;
    }
    void playWav(const QString &) override {}
};

// Counts the frames the desk paints.
class FrameCounter : public QObject
{
public:
    qint64 frames = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++frames;
        return false;
    }
};

struct Motion
{
    qint64 steps = 0;
    qint64 frames = 0;
    double seconds = 0;             // from the start of the motion to its last step
    std::vector<double> stepMicros; // from each step to the next
    double aliveSum = 0;
};

// A desk of this size, or when empty one that fills the drawing area as it is.
QSize g_desk;

void setUpMatch(MatchState &s, QSize view)
{
    // The desk fills the drawing area above the status line.
    s.MaxX = qint16(std::clamp(view.width() - 12, 200, 2000));
    s.MaxY = qint16(std::clamp(view.height() - 62, 150, 2000));
    if (!g_desk.isEmpty()) {
        s.MaxX = qint16(g_desk.width());
        s.MaxY = qint16(g_desk.height());
    }
    s.BorderOn = true;
    s.BordMode = 0;
    s.BordSimm = true;
    s.PipaOn = true;
    s.PipaMode = 0;
    s.PipaSimm = true;
    s.ShowSgin = false;
    s.SoundOn = false;
    s.TeamGame = false;
    s.InitDefaults();
    Physics::PlacePipas(s);
    s.Num = 8;
    s.Ftr = 30; // the lowest friction the options offer
    for (int i = 1; i <= 8; ++i) {
        s.KtoHodit(i) = qint16(i);
        s.RybaTab(i).Col = s.RybaCol1;
        s.RybaTab(i).RName = QString::fromUtf8("Рыба%1").arg(i);
    }
}

// Sends fish i off at full force from where it lies, mostly across the desk, towards
// the walls, so that it stays on the desk for a while and meets others and the posts.
void kick(Ryba &r, QRandomGenerator &rng)
{
    const double a = (rng.bounded(2) ? 1.570795 : -1.570795) + rng.bounded(1.2) - 0.6;
    r.Xvec = 4000 * std::sin(a);
    r.Yvec = -4000 * std::cos(a);
    r.u = rng.bounded(200.0) - 100;
}

// Puts fish i back on the desk, at rest in the middle part, facing anywhere.
void revive(MatchState &s, int i, QRandomGenerator &rng)
{
    Ryba &r = s.RybaTab(i);
    r.Xpos = qint16(s.MaxX / 5 + rng.bounded(s.MaxX * 3 / 5));
    r.Ypos = qint16(s.MaxY / 3 + rng.bounded(s.MaxY / 3));
    r.Phi = rng.bounded(6.28318) - 3.14159;
    r.Life = true;
    r.Sginul = 0;
    s.WhoSgin(i) = 0;
    s.RybaShift(i) = Shift{};
}

// Lays eight fish out in two rows across the middle and sends them off.
void layOut(MatchState &s, frmMain *w, QRandomGenerator &rng, int gk)
{
    setUpMatch(s, w->deskView()->size());
    s.Gk = qint16(gk);
    s.CurG = 1;
    for (int i = 1; i <= 8; ++i) {
        Ryba &r = s.RybaTab(i);
        revive(s, i, rng);
        r.Xpos = qint16(s.MaxX * (1 + (i - 1) % 4) / 5);
        r.Ypos = qint16(s.MaxY * (i <= 4 ? 2 : 3) / 5);
        kick(r, rng);
    }
    w->UpdateWindow();
    w->PipaUpdate();
    w->UpdateG();
    QCoreApplication::processEvents();
}

// One long motion through the window's own step chain: the match applies its next
// recorded move (a strike that moves nothing) and runs the fish laid out before. Between
// two steps, a fish that has come to rest is sent off again and a fish that has left the
// desk is put back (as a new strike and a new match would), so that eight fish keep
// moving until `steps` steps have run; then every fish is stopped and the motion ends.
Motion run(MatchState &s, frmMain *w, FrameCounter &counter, QRandomGenerator &rng, qint64 steps)
{
    Motion m;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 done = 0;
    bool stopping = false;
    const auto conn = QObject::connect(w, &frmMain::motionStepped, w, [&] {
        const qint64 now = clock.isValid() ? clock.nsecsElapsed() : 0;
        if (!clock.isValid())
            clock.start(); // the first step runs as soon as the move is made
        if (stopping)
            return;
        ++done;
        if (done > 1)
            m.stepMicros.push_back((now - last) / 1000.0);
        last = now;
        m.aliveSum += s.LiveCount();
        if (done >= steps) {
            // Every fish at rest: the next step ends the motion.
            stopping = true;
            for (int i = 1; i <= 8; ++i) {
                Ryba &r = s.RybaTab(i);
                r.Xvec = r.Yvec = r.u = 0;
                s.RybaShift(i) = Shift{};
            }
            return;
        }
        // The turn book keeps at most seven fish knocked off per turn.
        s.SginCount = 0;
        s.CurSgin = 1;
        for (int i = 1; i <= 8; ++i) {
            Ryba &r = s.RybaTab(i);
            if (!r.Life)
                revive(s, i, rng);
            if (std::hypot(r.Xvec, r.Yvec) < 300)
                kick(r, rng);
        }
    });
    const qint64 framesBefore = counter.frames;
    // The motion starts with the match's next turn.
    while (!w->motionRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    while (w->motionRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    m.seconds = last / 1e9;
    m.steps = done;
    m.frames = counter.frames - framesBefore;
    QObject::disconnect(conn);
    return m;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    const size_t k = std::min(v.size() - 1, size_t(p * double(v.size())));
    std::nth_element(v.begin(), v.begin() + qsizetype(k), v.end());
    return v[k];
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const qsizetype deskArg = args.indexOf(QStringLiteral("--desk"));
    if (deskArg > 0 && deskArg + 1 < args.size()) {
        const QStringList wh = args.at(deskArg + 1).split(u'x');
        if (wh.size() == 2)
            g_desk = QSize(wh[0].toInt(), wh[1].toInt());
        if (g_desk.width() < 100 || g_desk.height() < 100) {
            std::fprintf(stderr, "usage: pvx-bench-window [--desk WxH], W and H above 100\n");
            return 2;
        }
    }
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QuietPlatform platform;
    Game game(platform);
    game.form().oneFishColour = args.contains(QStringLiteral("--one-colour"));
    MatchState &s = game.state();
    setUpMatch(s, QSize(800, 600));
    s.StartPlaces();
    s.CurG = 1;

    // A replay of strikes that move nothing: no record and no keys; the bench sets the fish
    // moving itself before each turn.
    frmMain *w = game.newMatchWindow(MatchKind::Replay);
    // From here on the match plays on its own state.
    MatchState &played = w->state();
    w->setReplay({ReplayMove{}, ReplayMove{}});
    w->showMaximized();
    QElapsedTimer wait;
    wait.start();
    while (!(w->windowHandle() && w->windowHandle()->isExposed()) && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Let the window manager (if any) settle the size before the desk is fitted to it.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!w->windowHandle() || !w->windowHandle()->isExposed()) {
        std::fprintf(stderr, "the window was never shown\n");
        return 1;
    }
    DeskView *view = w->deskView();
    setUpMatch(played, view->size());
    FrameCounter counter;
    view->installEventFilter(&counter);
    const QScreen *screen = w->screen();
    std::fprintf(stderr, "platform %s, desk %d x %d, view %d x %d, refresh %.1f Hz\n",
                 qPrintable(QGuiApplication::platformName()), played.MaxX, played.MaxY,
                 view->width(), view->height(), screen ? screen->refreshRate() : 0.0);

    QRandomGenerator rng(1);
    layOut(played, w, rng, 0);
    w->Init();
    std::fprintf(stderr, "the desk drawn %.2f times its size, at %.2f image pixels a desk pixel\n",
                 view->zoom(), view->painter().scale());
    const Motion fast = run(played, w, counter, rng, 6000);
    const double p50 = percentile(fast.stepMicros, 0.5);
    std::printf("drawn_step_us %.1f\n", p50);
    std::printf("steps_per_s_gk0 %.0f\n", double(fast.steps) / fast.seconds);
    // Laid out while the turn's end is awaited; the next turn sets them moving.
    layOut(played, w, rng, 1);
    const Motion slow = run(played, w, counter, rng, 300);
    std::printf("pacing_gk1 %.3f\n", slow.seconds / (double(slow.steps - 1) * 0.010));
    std::printf("step_us_p50 %.1f\n", p50);
    std::printf("step_us_p99 %.1f\n", percentile(fast.stepMicros, 0.99));
    std::printf("frames_per_s_gk0 %.1f\n", double(fast.frames) / fast.seconds);
    std::printf("fish_alive_mean %.2f\n", fast.aliveSum / double(fast.steps));
    w->close();
    return 0;
}
