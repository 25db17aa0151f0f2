#pragma once

#include "files/NumberText.h"
#include "match/DeskView.h"
#include "match/frmMain.h"
#include "physics/Physics.h"
#include "setup/Game.h"
#include "TestPlatform.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

// A quick game set up as the match start does it, in a scratch working folder, with
// the match window made by the program and keys sent as the keyboard sends them.
struct MatchFixture
{
    QTemporaryDir dir;
    QString oldDir = QDir::currentPath();
    TestPlatform platform;
    Game game{platform};
    MatchState &s = game.state();
    QList<frmMain::Route> routes;

    MatchFixture() { QDir::setCurrent(dir.path()); }
    ~MatchFixture() { QDir::setCurrent(oldDir); }

    // Defaults of a first run (walls top and bottom, posts in the left part and their
    // mirror), then the players.
    void setUp(int num, bool walls = true, bool posts = false)
    {
        s.MaxX = 600;
        s.MaxY = 400;
        s.BorderOn = walls;
        s.BordMode = 1;
        s.BordSimm = true;
        s.PipaOn = posts;
        s.PipaMode = 0;
        s.PipaSimm = true;
        s.SoundOn = true;
        s.ShowSgin = true;
        s.Gk = 0;
        s.TeamGame = false;
        s.InitDefaults();
        if (s.PipaOn)
            Physics::PlacePipas(s);
        s.Num = qint16(num);
        s.StartPlaces();
        for (int i = 1; i <= 8; ++i) {
            s.KtoHodit(i) = qint16(i);
            game.form().txtG[i - 1] = QStringLiteral("Рыба%1").arg(i);
        }
        for (int i = 1; i <= num; ++i) {
            s.RybaTab(i).RName = game.form().txtG[i - 1];
            s.RybaTab(i).Col = s.RybaCol1;
            s.RybaTab(i).Sginul = 0;
        }
    }

    frmMain *start(bool review = false, QList<ReplayMove> replay = {})
    {
        frmMain *w = game.newMatchWindow();
        QObject::connect(w, &frmMain::closedTo, [this](frmMain::Route r) { routes.append(r); });
        w->Review = review;
        w->LoadGameMode = false;
        w->setReplay(std::move(replay));
        w->showMaximized();
        w->Init();
        return w;
    }

    frmMain *window() const { return game.match(); }

    // A key as the keyboard delivers it: to the focused desk, from where the window
    // takes it.
    void press(int key, bool autoRepeat = false)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(window()->deskView(), &e);
    }
    void release(int key, bool autoRepeat = false)
    {
        QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(window()->deskView(), &e);
    }
    void tap(int key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            press(key);
            release(key);
        }
    }
    // Holds SPACE for `force` key-downs (the first real, then repeats, with the stray
    // releases some systems send between repeats) and lets go.
    void holdSpace(int force)
    {
        for (int i = 0; i < force; ++i) {
            press(Qt::Key_Space, i > 0);
            if (i + 1 < force)
                release(Qt::Key_Space, true);
        }
        release(Qt::Key_Space);
    }
    // A strike: `pointTurns` arrow presses for the point (negative: left), ENTER,
    // `directionTurns` for the direction, ENTER, force.
    void strike(int pointTurns, int directionTurns, int force)
    {
        tap(pointTurns >= 0 ? Qt::Key_Right : Qt::Key_Left, std::abs(pointTurns));
        tap(Qt::Key_Return);
        tap(directionTurns >= 0 ? Qt::Key_Right : Qt::Key_Left, std::abs(directionTurns));
        tap(Qt::Key_Return);
        holdSpace(force);
    }
    // Waits until the turn has passed and the next one waits for keys (or the window
    // closed).
    bool waitForTurn()
    {
        return QTest::qWaitFor(
            [this] {
                return !window() || !window()->isVisible() ||
                       (window()->Mode == 1 && !window()->motionRunning() &&
                        !window()->pauseActive());
            },
            20000);
    }
};
