#pragma once

#include "desktop/setup/frmNet.h"
#include "net/Protocol.h"
#include "net/Server.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class Client;
class Match;
class MatchState;
class Platform;
class QWidget;
class frmMain;
struct SettingsForm;

// "Сетевая игра" as the program plays it: the window to create or join a game, the
// client it speaks to the room through (and to a server of the player's list while its
// rooms are browsed: a room joined from there is entered on the same connection), the
// server of a game created here, and the matches the room begins, each in a match
// window of the program's. Between the matches the players go back to the room. While
// this machine is in a network game the program's match state is the room's; its own
// comes back once the game is left.
class NetGameFlow : public QObject
{
    Q_OBJECT

public:
    // What the network game asks of the program, which alone opens windows.
    class Routes
    {
    public:
        // A fresh window for `match`, replacing the last one; the flow shows it and
        // starts the match.
        virtual frmMain *showMatch(std::shared_ptr<Match> match) = 0;
        // The results of the last match give way to the next match, or to the room.
        virtual void hideResults() = 0;
        // The results window, shown or not.
        virtual QWidget *resultsWindow() const = 0;
        // "< Назад": the main menu takes the place of `from`.
        virtual void backToMainMenu(QWidget *from) = 0;
        // The close box: the program ends.
        virtual void quit() = 0;

    protected:
        ~Routes() = default;
    };

    // `state` is the program's match state: a network match is set up from it, and it
    // is put back as it was once the game is left. `form` gives the friction a created
    // game offers the room.
    NetGameFlow(Platform &platform, MatchState &state, const SettingsForm &form, Routes &routes);
    ~NetGameFlow() override;

    // The window and its client, made at the first call; the window is not shown.
    frmNet *makeWindow();
    // Shows the window's page to create or join a game, in the window state of `from`.
    void showStart(QWidget *from);
    frmNet *window() const { return m_net; }
    Client *client() const { return m_client; }
    Server *server() const { return m_server; }

    // The last match was a network match: its results lead back to the room.
    bool inMatch() const { return m_inMatch; }
    // The settings the player set up: while a network session has the room's in their
    // place, those it keeps aside.
    const MatchState &playerSettings() const { return m_beforeNet ? *m_beforeNet : m_state; }
    // Who played each seat of the last network match (SeatPlayer values, as it began),
    // and whether this machine kept its record (PlayerFiles::NetReplay).
    const QList<int> &players() const { return m_players; }
    bool recorded() const { return m_recorded; }

    // A match window closed, toward the results or not; `match` may be no network
    // match. True when the flow took the players on: a network match broken off here
    // leaves the room, and the window shows its first page.
    bool matchClosed(const frmMain *match, bool toResults);
    // Back to the room after a network match, to leave it or to get ready again, the
    // ready marks as the room has them; `from` is hidden.
    void backToRoom(QWidget *from);
    // "НАЧАТЬ РЫБУ ОПЯТЬ!" after a network match: this machine goes back to the room and
    // asks for a rematch, which brings every machine of the room there (regrouped); the
    // room begins it once every seat is ready.
    void askRematch(QWidget *from);

    // A seat ticket (SeatTicket) left in the player's folder by a copy of the game that
    // ended in a match: asks "Вернуться в игру?" and, on yes, takes the seats back on the
    // ticket's server and catches the match up in a match window; `from` then gives way to
    // the network window. A damaged ticket, or a no, removes the file. True when the
    // return is under way.
    bool offerReturn(QWidget *from);
    // How long the last return from a ticket took, from the player's yes to the match
    // caught up and its turn awaited, ms; -1 before one.
    qint64 lastReturnMs() const { return m_returnMs; }

    // The program ends: the window goes and a server of ours stops. The client stays
    // until the flow goes, after the match windows that may speak to it.
    void closeDown();

private:
    void hostGame(const QString &name, quint16 port);
    void joinGame(const QString &name, const QString &host, quint16 port, const QString &code,
                  bool watch);
    // A server of the player's list: browsed, or a room there created, joined or found.
    void onServer(const QString &name, const NetChoices::ServerEntry &server,
                  const frmNet::ServerAction &action);
    // What a room created here offers: this machine's desk, walls, posts, friction, speed.
    Protocol::MatchSettings settings() const;
    void startMatch(const Protocol::MatchBegun &begun);
    // A machine asked for a rematch: this one goes to the room page, from the results or
    // from the match window at its end.
    void regroup();
    // The seat ticket is written while a person of this machine sits in a match of a
    // server elsewhere, and removed once the match ends or the room is left.
    void keepTicket();
    void forgetTicket();
    QString ticketPath() const;
    // The return from a ticket has failed (refused or not reached): nothing to come back to.
    void returnFailed();
    // Out of the room: the connection closed and a server of ours stopped.
    void leave();

    Platform &m_platform;
    MatchState &m_state;
    const SettingsForm &m_form;
    Routes &m_routes;
    frmNet *m_net = nullptr;
    Client *m_client = nullptr;
    QPointer<Server> m_server;
    // What to do once the connection is greeted: create a room or join one.
    std::function<void()> m_onConnected;
    // The name this machine was greeted under by a server of the list: another name
    // typed since needs a new greeting.
    QString m_lobbyName;
    bool m_inMatch = false;
    QList<int> m_players;
    bool m_recorded = false;
    // The window of the last network match.
    QPointer<frmMain> m_match;
    // A rematch was asked for while the match window still showed the match's end: it
    // closes toward the room.
    bool m_regrouping = false;
    // The seats of a ticket are being taken back; the clock runs from the player's yes.
    bool m_ticketReturn = false;
    QElapsedTimer m_returnClock;
    qint64 m_returnMs = -1;
    // This machine's own match state from before the network game, back once it is left:
    // the creator's settings are played here but never kept.
    std::unique_ptr<MatchState> m_beforeNet;
};
