#pragma once

#include "desktop/platform/FormWindow.h"
#include "desktop/setup/NetChoices.h"
#include "net/Client.h"
#include "net/Discovery.h"
#include "net/Protocol.h"

class Platform;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;

// "Сетевая игра": a player meets others through a server of their list: the window
// stays connected to the chosen server while its open rooms are shown, refreshed every
// few seconds, and from there joins or watches a room at one click, opens a room of their
// own (listed or private, named, with its number of seats), lets the server find a game,
// or joins a private room by its code. Or they create a game on this machine (the program
// starts a room's server inside itself on a port the player may change and shows the
// address and the room's code to pass on) or join one by its address and code, choosing
// from the games found on the local network if they like. In the room, before the match: the
// seats (name, colour, machine, person or computer), each machine adding its own
// players, a ready mark, a chat line, and the creator's "Начать" once all are ready.
// The window speaks to the room through the client; the program starts the server and
// the match.
class frmNet : public FormWindow
{
    Q_OBJECT

public:
    // The port a created game listens on unless the player sets another.
    static constexpr quint16 DefaultPort = NetChoices::DefaultPort;

    frmNet(Platform &platform, Client &client);

    // The page of the room, once this machine is in one; else the page to create or join.
    void showRoom();
    void showStart();
    bool inRoom() const;

    // The address the created game is reached at and its port, as shown to the players.
    void setHosting(const QString &address, quint16 port);
    // Where announcements of games go and are heard: the player's setting, the loopback
    // unless they set a broadcast address.
    // "ADDRESS" or "ADDRESS:PORT"; the default port unless given.
    QHostAddress lanAddress() const;
    quint16 lanPort() const;
    Discovery &discovery() { return m_discovery; }

    QLineEdit *txtName = nullptr;
    QLineEdit *txtPort = nullptr;
    QLineEdit *txtAddress = nullptr;
    QLineEdit *txtJoinPort = nullptr;
    QLineEdit *txtCode = nullptr;
    QCheckBox *chkWatch = nullptr;
    QLineEdit *txtLan = nullptr;
    QListWidget *lstGames = nullptr;
    QLabel *lblConnecting = nullptr; // while a connection is being made
    QLabel *lblRoom = nullptr;
    QLabel *lblSettings = nullptr;
    // Through a server.
    QTabWidget *tabStart = nullptr;
    QComboBox *cmbServer = nullptr;
    QLineEdit *txtServerAddress = nullptr;
    QLineEdit *txtServerPort = nullptr;
    QCheckBox *chkServerTls = nullptr;
    QLabel *lblServer = nullptr; // the server's name and words once connected
    QTableWidget *tblRooms = nullptr;
    QLabel *lblNoRooms = nullptr; // over the empty list
    QLineEdit *txtServerCode = nullptr;
    QLineEdit *txtRoomName = nullptr;
    QSpinBox *spnSeats = nullptr;
    QCheckBox *chkListed = nullptr;
    // In a room.
    QTableWidget *tblSeats = nullptr;
    QLineEdit *txtSeatName = nullptr;
    QComboBox *cmbSeatPlayer = nullptr;
    QCheckBox *chkReady = nullptr;
    QLabel *lblWatchers = nullptr; // the machines that only watch
    QListWidget *lstChat = nullptr;
    QLineEdit *txtChat = nullptr;
    QPushButton *cmdStart = nullptr;

    // What the player asks of a server of the list.
    struct ServerAction
    {
        enum class Kind
        {
            Browse, // its open rooms
            Join,   // the room `code`, to play
            Watch,  // the room `code`, only to watch
            Find,   // a game the server finds
            Create  // a room of ours: `listed`, `roomName`, `seats`
        };
        Kind kind = Kind::Browse;
        QString code;
        bool listed = true;
        QString roomName;
        int seats = Protocol::MaxSeats;

        static ServerAction of(Kind kind, const QString &code = {})
        {
            ServerAction a;
            a.kind = kind;
            a.code = code;
            return a;
        }
    };
    // The rooms' list asks the server again this often while it is shown, ms, at the
    // platform's pace of timers; never more often than MinRefreshMs, which stays far
    // under the server's rate cap whatever that pace.
    static constexpr int RefreshMs = 3'000;
    static constexpr int MinRefreshMs = 250;

    // The servers of the list, as kept, and the one chosen (-1 for none).
    const QList<NetChoices::ServerEntry> &servers() const { return m_servers; }
    int chosenServer() const;

signals:
    // Both carry the player's name, which this machine shows the others in the room.
    // "Создать": a room's server on this machine, on `port`.
    void createRequested(const QString &name, quint16 port);
    // "Присоединиться": into the room `code` at host:port, to play or only to watch.
    void joinRequested(const QString &name, const QString &host, quint16 port, const QString &code,
                       bool watch);
    // A server of the list, under the player's name: connect (unless connected to it
    // already as that name) and do what was asked; the window lists the rooms itself
    // once connected.
    void serverRequested(const QString &name, const NetChoices::ServerEntry &server,
                         const frmNet::ServerAction &action);
    // The server's page is left: a connection only browsing closes.
    void browseEnded();
    // "Выйти из комнаты": the room is left (and a server of ours closed).
    void leaveRequested();
    void backRequested();
    // The close box: the program ends.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildStart();
    void buildServers(QWidget *page);
    void buildRoom();
    // The start page without asking a server anything: after a connection was lost.
    void showStartPage();
    bool onServersPage() const;
    void focusStart();
    // Asks the chosen server for its rooms, connecting first if need be.
    void browse();
    void askServer(const ServerAction &action);
    void statusChanged(Client::Status status);
    void roomsListed(const QList<Protocol::RoomInfo> &rooms);
    // The code of the room chosen in the list, or "" (the player is told).
    QString chosenRoom();
    void addServer();
    void removeServer();
    void joinByCode();
    void createOnServer();
    void roomChanged(const Protocol::RoomState &room);
    void addSeat();
    void removeSeat();
    void sendChat();
    void create();
    void join();
    void gamesChanged();
    void listenForGames();
    void announce();
    QString machineName(const Protocol::RoomState &room, qint32 machine) const;
    // Who plays a seat, as the seat lists name it.
    static QStringList playerNames();
    // The player's choices as the boxes hold them now; a box that holds nothing the file
    // would keep leaves the choice as it was.
    NetChoices choices() const;
    // Writes the choices to the player's folder when they changed since last read or
    // written; a failure is told once.
    void keepChoices();

    Platform &m_platform;
    Client &m_client;
    Discovery m_discovery;
    QWidget *m_start = nullptr;
    QWidget *m_room = nullptr;
    QString m_hostAddress;
    quint16 m_hostPort = 0;
    bool m_closing = false;
    NetChoices m_kept; // as the file holds them
    bool m_keepFailed = false;
    QList<NetChoices::ServerEntry> m_servers;
    QTimer *m_refresh = nullptr;  // the rooms' list asked again
    bool m_wasConnecting = false; // the connection lost had not been greeted yet
};
