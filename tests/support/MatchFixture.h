#pragma once

#include "core/model/NumberText.h"
#include "core/physics/Physics.h"
#include "desktop/app/Game.h"
#include "desktop/play/frmMain.h"
#include "MatchKeys.h"
#include "TestPlatform.h"

#include <QDir>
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
    QList<frmMain::Route> routes;
    // Who plays fish 1..8 in the next match started here.
    std::array<SeatPlayer, 8> seats{};
    // Whose person sees the path while aiming ("Показывать путь").
    std::array<bool, 8> paths{};

    MatchFixture() { QDir::setCurrent(dir.path()); }
    ~MatchFixture() { QDir::setCurrent(oldDir); }

    // The state of the last match made, as it plays and as it ended; before any, what
    // the next match starts from.
    MatchState &state()
    {
        frmMain *w = game.match();
        return w ? w->state() : game.state();
    }

    // Defaults of a first run (walls top and bottom, posts in the left part and their
    // mirror), then the players.
    void setUp(int num, bool walls = true, bool posts = false)
    {
        MatchState &s = game.state();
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
        frmMain *w = game.newMatchWindow(review ? MatchKind::Replay : MatchKind::Quick);
        QObject::connect(w, &frmMain::closedTo, [this](frmMain::Route r) { routes.append(r); });
        w->setReplay(std::move(replay));
        for (int i = 0; i < 8; ++i) {
            w->setSeat(i + 1, seats[i], quint32(i + 1));
            w->setShowPath(i + 1, paths[i]);
        }
        game.playMatch(w);
        return w;
    }

    frmMain *window() const { return game.match(); }

    void press(int key, bool autoRepeat = false) { MatchKeys::press(window(), key, autoRepeat); }
    void release(int key, bool autoRepeat = false)
    {
        MatchKeys::release(window(), key, autoRepeat);
    }
    void tap(int key, int times = 1) { MatchKeys::tap(window(), key, times); }
    void holdSpace(int force) { MatchKeys::holdSpace(window(), force); }
    bool settle() { return MatchKeys::settle(window()); }
    void strike(int pointTurns, int directionTurns, int force)
    {
        MatchKeys::strike(window(), pointTurns, directionTurns, force);
    }
    bool waitForTurn() { return MatchKeys::waitForTurn(window()); }
};
