// pvx-bench-spectator: how soon a spectator who joins a running network match is
// watching live. A server on 127.0.0.1 (a port of its own choosing) hosts a room of two
// machines that play MOVES moves (200 unless given); then a spectator joins, receives the
// moves so far, plays them headless, and the next move is made. Prints
//   moves_before <moves played before the spectator joined>
//   catch_up_ms <from asking to join to having played every move so far>
//   live_ms <from asking to join to having played the first move made after it>
// With --window the spectator is the game's match window (offscreen unless
// QT_QPA_PLATFORM names another platform), set up as the game sets it up: catch_up_ms
// runs to the desk shown as it stands, live_ms to the next move set going on it.
// Run on demand; not part of the tests.

#include "core/match/KeyPlan.h"
#include "core/match/StateHash.h"
#include "desktop/platform/Platform.h"
#include "desktop/play/frmMain.h"
#include "net/HeadlessPlayer.h"
#include "net/Room.h"
#include "net/Server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

int fail(const char *why)
{
    std::fprintf(stderr, "pvx-bench-spectator: %s\n", why);
    return 1;
}

// Waits on the event loop until `done` holds, at most `ms`.
template <class F> bool waitFor(F done, int ms = 30'000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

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

// A watching machine with the game's match window, made as the game makes it when the
// room's match begins (or is caught up after joining).
struct WindowWatcher
{
    QuietPlatform platform;
    Client client;
    // The match as the game makes it, with its state and figures.
    std::unique_ptr<frmMain> window;

    WindowWatcher()
    {
        QObject::connect(&client, &Client::matchStarted, [this](const Protocol::MatchBegun &b) {
            MatchState setup;
            Protocol::prepareMatch(setup, b.settings, b.seats, b.order);
            window = std::make_unique<frmMain>(
                std::make_shared<Match>(setup, MatchKind::Quick, MatchTeams{}, platform), platform);
            window->setNetwork(&client);
            window->showMaximized();
            window->Init();
        });
    }
    const MatchState &state() const { return window->state(); }
};

} // namespace

int main(int argc, char *argv[])
{
    bool inWindow = false;
    int moves = 200;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0)
            inWindow = true;
        else
            moves = std::atoi(argv[i]);
    }
    if (inWindow && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the window needs a window system.
    const std::unique_ptr<QCoreApplication> app =
        inWindow ? std::make_unique<QApplication>(argc, argv)
                 : std::make_unique<QCoreApplication>(argc, argv);
    if (moves < 1)
        return fail("usage: pvx-bench-spectator [--window] [MOVES]");

    Server server;
    // The players here move as fast as the loop turns, far faster than people: the rate
    // cap that guards a real server would close them.
    Server::Limits limits;
    limits.perSecond = 100'000;
    limits.burst = 100'000;
    server.setLimits(limits);
    if (!server.listen(QHostAddress::LocalHost, 0))
        return fail("no port on 127.0.0.1");
    HeadlessPlayer players[2];
    for (int i = 0; i < 2; ++i) {
        Client &c = players[i].client();
        c.setMachineName(QStringLiteral("Машина %1").arg(i + 1));
        c.connectTo(server.url());
        if (!waitFor([&c] { return c.status() == Client::Status::Lobby; }))
            return fail("not greeted");
        if (i == 0) {
            // Posts and walls keep the fish on the desk for a long match.
            c.createRoom(Protocol::MatchSettings{600, 400, true, true, 80, 0});
            if (!waitFor([&c] { return !c.room().code.isEmpty(); }))
                return fail("no room");
        } else {
            c.joinRoom(players[0].client().room().code);
        }
        c.addSeat(QStringLiteral("Игрок %1").arg(i + 1));
        if (!waitFor([&c] { return !c.tokens().isEmpty(); }))
            return fail("no seat");
        c.setReady(true);
    }
    if (!waitFor([&] { return players[0].client().room().ready.size() == 2; }))
        return fail("not ready");
    // Strikes without force, aimed all about: a match that lasts as long as asked (the
    // fish start in the corners, where any push may send one off the desk). The physics
    // of a move is microseconds; the catching up is the messages and their replay.
    for (HeadlessPlayer &p : players) {
        HeadlessPlayer *self = &p;
        p.setMover([self](const MatchState &) {
            const int turn = self->match().turns() + 1;
            return KeyPlan{false, turn % 41 - 20, turn % 13 - 6, 0};
        });
    }
    players[0].client().startMatch();
    if (!waitFor([&] { return players[1].match().turns() >= moves || players[1].over(); },
                 120'000) ||
        players[1].over()) {
        std::fprintf(stderr, "pvx-bench-spectator: the match ended after %d moves\n",
                     players[1].match().turns());
        return 1;
    }
    // The players stop at this move and wait for the spectator; a move already on its
    // way arrives first.
    for (HeadlessPlayer &p : players)
        p.setMover({});
    QElapsedTimer settle;
    settle.start();
    waitFor([&] { return settle.elapsed() > 300; });
    if (players[0].match().turns() != players[1].match().turns())
        return fail("the players disagree");
    const int before = players[0].match().turns();
    if (!players[0].match().running())
        return fail("the match ended before the spectator came");

    if (inWindow) {
        WindowWatcher watcher;
        watcher.client.setMachineName(QStringLiteral("Зритель"));
        watcher.client.connectTo(server.url());
        if (!waitFor([&] { return watcher.client.status() == Client::Status::Lobby; }))
            return fail("spectator not greeted");
        QElapsedTimer clock;
        clock.start();
        watcher.client.joinRoom(players[0].client().room().code, true);
        if (!waitFor([&] {
                return watcher.window && !watcher.client.catchingUp() &&
                       !watcher.window->catchingUp() && watcher.window->session().turns() == before;
            }))
            return fail("the spectator did not catch up");
        const double catchUp = clock.nsecsElapsed() / 1e6;
        if (stateHash(watcher.state()) != players[0].match().hash())
            return fail("the spectator's state differs");
        const int seat = players[0].match().current();
        players[seat - 1].client().sendMove(seat, KeyPlan{false, 0, 0, 0});
        if (!waitFor([&] { return watcher.window->session().turns() == before + 1; }))
            return fail("the spectator did not see the next move");
        const double live = clock.nsecsElapsed() / 1e6;
        std::printf("moves_before %d\n", before);
        std::printf("catch_up_ms %.1f\n", catchUp);
        std::printf("live_ms %.1f\n", live);
        return 0;
    }

    HeadlessPlayer spectator;
    spectator.client().setMachineName(QStringLiteral("Зритель"));
    spectator.client().connectTo(server.url());
    if (!waitFor([&] { return spectator.client().status() == Client::Status::Lobby; }))
        return fail("spectator not greeted");
    QElapsedTimer clock;
    clock.start();
    spectator.client().joinRoom(players[0].client().room().code, true);
    if (!waitFor([&] { return spectator.match().turns() == before; }))
        return fail("the spectator did not catch up");
    const double catchUp = clock.nsecsElapsed() / 1e6;
    const int seat = players[0].match().current();
    players[seat - 1].client().sendMove(seat, KeyPlan{false, 0, 0, 0});
    if (!waitFor([&] { return spectator.match().turns() == before + 1; }))
        return fail("the spectator did not see the next move");
    const double live = clock.nsecsElapsed() / 1e6;
    if (spectator.match().hash() != players[0].match().hash())
        return fail("the spectator's state differs");

    std::printf("moves_before %d\n", before);
    std::printf("catch_up_ms %.1f\n", catchUp);
    std::printf("live_ms %.1f\n", live);
    return 0;
}
