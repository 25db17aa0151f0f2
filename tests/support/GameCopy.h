#pragma once

#include "PlayerHands.h"
#include "TestPlatform.h"

#include "core/model/MatchState.h"
#include "desktop/app/Game.h"
#include "desktop/setup/frmMainMenu.h"
#include "net/Client.h"

#include <QLineEdit>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>

#include <memory>

// Copies of the game on one machine, as the network window tests play them against each
// other over the loopback.

// Ports on the loopback that nothing uses just now.
inline quint16 freeTcpPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

inline quint16 freeUdpPort()
{
    QUdpSocket probe;
    return probe.bind(QHostAddress::LocalHost, 0) ? probe.localPort() : 0;
}

// One copy of the game: its platform with its own player folder, and the program.
struct GameCopy
{
    explicit GameCopy(const QString &folder)
        : platform(GameFolders(QString(), folder)), game(std::make_unique<Game>(platform))
    {
        game->run();
    }
    TestPlatform platform;
    std::unique_ptr<Game> game;

    frmNet *openNet()
    {
        QTest::mouseClick(buttonOf(game->mainMenu(), "cmdNet"), Qt::LeftButton);
        return game->netWindow();
    }
    frmNet *net() const { return game->netWindow(); }
    frmMain *match() const { return game->match(); }
    // The state of the last match made, as it plays and as it ended; before any, the
    // program's.
    MatchState &state() const
    {
        frmMain *w = game->match();
        return w ? w->state() : game->state();
    }
    Client *client() const { return game->client(); }
    // The fish is played by a person at this copy.
    bool moves(int fish) const { return game->client()->isLocalSeat(fish); }
};

// A box's text replaced as a player does it: select all, delete, type.
inline void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    type(edit, text);
}

inline void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(8, w->height() / 2));
}
