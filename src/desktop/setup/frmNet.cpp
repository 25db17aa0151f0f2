/*
 * The network-play window, with a start page and a room page that take turns in the same place
 * under the title. The start page has two tabs: one browses a chosen server's rooms and makes or
 * joins them, the other creates or joins a game by address and lists games announced on the local
 * network. The room page shows the current room's seats, watchers and chat, and lets the creator
 * start the match. The window never connects by itself: it emits serverRequested, createRequested,
 * joinRequested and the like for its owner. It redraws from Client's signals (status, room list,
 * room state, chat, disconnection) and from Discovery's list of local-network games. The player's
 * choices are read from a user file at construction and written back by keepChoices whenever an
 * action or leaving needs them.
 */
#include "desktop/setup/frmNet.h"

#include "core/files/TeamFile.h"
#include "desktop/desk/DeskPainter.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/ScreenReader.h"
#include "desktop/platform/WidgetLook.h"
#include "net/Client.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
// Window is the form's background; Buttons colours every button made by push(), and Edit colours
// every line edit made by edit() and the seat spin box.
const QColor Window(224, 224, 224);
const QColor Buttons(255, 192, 192);
const QColor Edit(255, 255, 192);
// The window's size: the server's rooms and the room's seats side by side with their
// buttons, Cyrillic captions in full.
constexpr int Width = 760;
constexpr int Height = 560;

// Makes a line edit owned by parent, named so it can be looked up by object name, with max capping
// how many characters can be typed.
QLineEdit *edit(QWidget *parent, const char *name, const QString &text, QRect geometry, int max)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(geometry);
    e->setMaxLength(max);
    WidgetLook::setBackColor(e, Edit);
    return e;
}

// Makes a label owned by parent; bold is passed on to WidgetLook::setFont.
QLabel *text(QWidget *parent, const QString &words, QRect geometry, bool bold = false)
{
    auto *l = new QLabel(words, parent);
    l->setGeometry(geometry);
    WidgetLook::setFont(l, bold);
    return l;
}

// Makes a named button. The names matter: statusChanged, keyPressEvent, roomChanged and the tab
// switch find buttons with findChild by exactly these names and use the result without a null
// check.
QPushButton *push(QWidget *parent, const char *name, const QString &words, QRect geometry)
{
    auto *b = new QPushButton(words, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    WidgetLook::setBackColor(b, Buttons);
    return b;
}

} // namespace

// The order is load-bearing. addSeat turns the combo's index into a SeatPlayer, and roomChanged
// turns a seat's SeatPlayer back into an index of this list, so entry n must match SeatPlayer
// value n.
QStringList frmNet::playerNames()
{
    return {tr("Человек"), tr("Компьютер: слабый"), tr("Компьютер: средний"),
            tr("Компьютер: сильный"), tr("Компьютер: мастер")};
}

// m_kept must be loaded before buildStart and buildRoom, because both read it to fill their
// fields. Client signals are connected only after every widget they touch exists.
frmNet::frmNet(Platform &platform, Client &client)
    : FormWindow(QSize(Width, Height), Window, tr("Plotvex®")), m_platform(platform),
      m_client(client)
{
    setObjectName(QStringLiteral("frmNet"));
    label("Label1", tr("Сетевая игра"), QRect(8, 0, 400, 33), true, 18);
    // What the player chose the last time; a file that cannot be read gives the defaults.
    m_kept = NetChoices::load(m_platform.folders().userFile(NetChoices::FileName));
    // m_servers is the working list that addServer and removeServer edit. m_kept keeps the last
    // saved state, so keepChoices can tell whether anything changed.
    m_servers = m_kept.servers;
    buildStart();
    buildRoom();
    connect(&m_client, &Client::roomChanged, this, &frmNet::roomChanged);
    connect(&m_client, &Client::chatReceived, this,
            [this](const QString &from, const QString &line) {
                lstChat->addItem(from + QStringLiteral(": ") + line);
                lstChat->scrollToBottom();
            });
    // Errors arriving while the window is hidden are dropped, so no message box appears over
    // another window.
    connect(&m_client, &Client::errorOccurred, this, [this](Protocol::Error, const QString &why) {
        if (isVisible())
            m_platform.message(why, UserDialogs::Icon::Exclamation);
    });
    // Announcing stops on any disconnection. m_closing is set by closeEvent, so quitting ends the
    // connection without a message.
    connect(&m_client, &Client::disconnected, this, [this](const QString &reason) {
        m_discovery.stopAnnouncing();
        if (!isVisible() || m_closing)
            return;
        // A game never reached says only why; a room left behind says so first. A server
        // of the list never reached may speak TLS other than it was told: the player is
        // reminded to check, in words of the game's.
        QString why = inRoom() ? tr("Связь с сервером прервалась.") + NL2 + reason : reason;
        // m_wasConnecting is still true only if the last attempt never left Connecting (see
        // statusChanged). In that case the hint is picked by scheme: with wss the server may not
        // speak TLS, and without it the server may expect wss.
        if (m_wasConnecting && !inRoom() && onServersPage())
            why += NL2 + (m_client.url().scheme() == u"wss"
                              ? tr("Если адрес и порт верны, проверьте TLS: сервер, может быть, "
                                   "не говорит по TLS или его сертификат не подтверждён.")
                              : tr("Если адрес и порт верны, проверьте TLS: сервер, может быть, "
                                   "ждёт защищённого соединения (wss://)."));
        // The flag is reset so that a later disconnection does not repeat the TLS hint.
        m_wasConnecting = false;
        // Not asked again by itself: a server that cannot be reached is tried once more
        // when the player asks.
        const bool browsing = !inRoom() && onServersPage();
        showStartPage();
        // With an empty reason the page changes back and nothing is shown.
        if (reason.isEmpty())
            return;
        // While the list is looked at, the list's place says why: no box each time the
        // window opens on a server that is down.
        if (browsing) {
            lblServer->setText(tr("Нет связи с сервером. «Обновить» — соединиться снова.") + u' ' +
                               why);
            // This clears any full server description that statusChanged left as the tool tip, so
            // it does not show over the error text.
            lblServer->setToolTip(QString());
            return;
        }
        m_platform.message(why, UserDialogs::Icon::Exclamation);
    });
    connect(&m_discovery, &Discovery::gamesChanged, this, &frmNet::gamesChanged);
    connect(&m_client, &Client::statusChanged, this, &frmNet::statusChanged);
    connect(&m_client, &Client::roomsListed, this, &frmNet::roomsListed);
    // This is the periodic room-list refresh. statusChanged starts it once the chosen server's
    // lobby is reached, and hideEvent stops it. Each tick checks the conditions again, so ticks
    // while in a room, on the local tab or offline do nothing.
    m_refresh = new QTimer(this);
    connect(m_refresh, &QTimer::timeout, this, [this] {
        if (isVisible() && !inRoom() && onServersPage() &&
            m_client.status() == Client::Status::Lobby)
            m_client.listRooms();
    });
    // The constructor ends on the start page with the button states fitted to the client's current
    // status.
    showStartPage();
}

// The start page sits under the 36-pixel title, like the room page, so the two can swap by hide
// and show.
void frmNet::buildStart()
{
    m_start = new QWidget(this);
    m_start->setObjectName(QStringLiteral("pageStart"));
    m_start->setGeometry(0, 36, Width, Height - 36);

    text(m_start, tr("Ваше имя:"), QRect(16, 4, 90, 24), true);
    // Without a kept name, the field starts as "Игрок".
    txtName = edit(m_start, "txtName", m_kept.name.isEmpty() ? tr("Игрок") : m_kept.name,
                   QRect(110, 4, 160, 24), Protocol::MaxNameLength);
    // statusChanged shows this label only while the client is in the Connecting state.
    lblConnecting = text(m_start, tr("Соединяемся с сервером..."), QRect(300, 4, 440, 24), true);
    lblConnecting->setObjectName(QStringLiteral("lblConnecting"));
    lblConnecting->hide();

    tabStart = new QTabWidget(m_start);
    tabStart->setObjectName(QStringLiteral("tabStart"));
    tabStart->setGeometry(8, 34, Width - 16, 442);
    // The page is created without a parent. addTab reparents it to the tab widget, which then owns
    // it.
    auto *servers = new QWidget;
    servers->setObjectName(QStringLiteral("pageServers"));
    buildServers(servers);
    tabStart->addTab(servers, tr("Игра через сервер"));
    auto *local = new QWidget;
    local->setObjectName(QStringLiteral("pageLocal"));
    tabStart->addTab(local, tr("На этой машине и в локальной сети"));

    auto *create = new QGroupBox(tr("Создать игру на этой машине"), local);
    create->setGeometry(8, 8, 340, 96);
    text(create, tr("Порт:"), QRect(10, 28, 60, 24));
    // The validator limits typing to 1..65535 but still lets the text be empty or partial, so
    // create() and join() check the port again.
    txtPort = edit(create, "txtPort", QString::number(m_kept.port), QRect(74, 28, 70, 24), 5);
    txtPort->setValidator(new QIntValidator(1, 65535, txtPort));
    connect(push(create, "cmdCreate", tr("Создать"), QRect(200, 56, 128, 28)),
            &QPushButton::clicked, this, &frmNet::create);

    auto *join = new QGroupBox(tr("Присоединиться к игре"), local);
    join->setGeometry(364, 8, 356, 156);
    text(join, tr("Адрес:"), QRect(10, 28, 100, 24));
    txtAddress = edit(join, "txtAddress", m_kept.address, QRect(114, 28, 230, 24),
                      NetChoices::MaxAddressLength);
    text(join, tr("Порт:"), QRect(10, 56, 100, 24));
    txtJoinPort =
        edit(join, "txtJoinPort", QString::number(m_kept.joinPort), QRect(114, 56, 70, 24), 5);
    txtJoinPort->setValidator(new QIntValidator(1, 65535, txtJoinPort));
    text(join, tr("Код комнаты:"), QRect(10, 84, 100, 24));
    txtCode = edit(join, "txtCode", QString(), QRect(114, 84, 230, 24), Protocol::RoomCodeLength);
    chkWatch = new QCheckBox(tr("Только смотреть"), join);
    chkWatch->setObjectName(QStringLiteral("chkWatch"));
    chkWatch->setGeometry(10, 118, 170, 24);
    connect(push(join, "cmdJoin", tr("Присоединиться"), QRect(194, 116, 150, 28)),
            &QPushButton::clicked, this, &frmNet::join);

    text(local, tr("Игры в локальной сети:"), QRect(16, 112, 330, 22), true);
    lstGames = new QListWidget(local);
    lstGames->setObjectName(QStringLiteral("lstGames"));
    lstGames->setGeometry(16, 136, 332, 250);
    // A game's line is longer than the list is wide: it wraps rather than hides its end.
    lstGames->setWordWrap(true);
    lstGames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Choosing a found game fills the address and port and moves focus to the code, which the
    // player must still type. The row indexes m_discovery.games() directly; this holds because
    // gamesChanged rebuilds the list in that same order. Row -1 comes when the list is cleared.
    connect(lstGames, &QListWidget::currentRowChanged, this, [this](int row) {
        const QList<Discovery::FoundGame> games = m_discovery.games();
        if (row < 0 || row >= games.size())
            return;
        txtAddress->setText(games.at(row).address.toString());
        txtJoinPort->setText(QString::number(games.at(row).announcement.port));
        txtCode->setFocus();
    });
    text(local, tr("Адрес поиска игр:"), QRect(364, 176, 140, 24));
    txtLan =
        edit(local, "txtLan", m_kept.lan, QRect(508, 176, 212, 24), NetChoices::MaxAddressLength);
    txtLan->setToolTip(tr("127.0.0.1 — только эта машина; 255.255.255.255 — вся локальная сеть"));
    // Every address the field holds in full is listened on at once.
    connect(txtLan, &QLineEdit::textChanged, this, [this](const QString &typed) {
        // Text that readLan finds no address in, such as a half-typed one, leaves the current
        // listening as it is.
        if (!NetChoices::readLan(typed.trimmed()).address.isNull())
            listenForGames();
    });

    // With no server of their own yet, the player starts where the game always started.
    tabStart->setCurrentIndex(m_servers.isEmpty() ? 1 : 0);
    // Switching tabs moves the ENTER default between "Играть" and "Присоединиться" and resets
    // focus. It starts browsing on the server tab, or tells the owner that browsing is over on the
    // local tab.
    connect(tabStart, &QTabWidget::currentChanged, this, [this] {
        setDefaultButton(findChild<QPushButton *>(onServersPage() ? QStringLiteral("cmdPlay")
                                                                  : QStringLiteral("cmdJoin")));
        focusStart();
        if (onServersPage())
            browse();
        else
            emit browseEnded();
    });

    // The choices are saved before leaving, so what was typed on the start page survives the back
    // button.
    connect(push(m_start, "cmdBack", tr("< Назад"), QRect(16, Height - 36 - 42, 121, 27)),
            &QPushButton::clicked, this, [this] {
                keepChoices();
                emit backRequested();
            });
}

// The combo is filled from m_servers in order, so combo index and list index always match.
// addServer and removeServer change both together to keep it so.
void frmNet::buildServers(QWidget *page)
{
    text(page, tr("Сервер:"), QRect(10, 10, 110, 24), true);
    cmbServer = new QComboBox(page);
    cmbServer->setObjectName(QStringLiteral("cmbServer"));
    cmbServer->setGeometry(124, 10, 320, 24);
    for (const NetChoices::ServerEntry &server : std::as_const(m_servers))
        cmbServer->addItem(server.text());
    // A kept index past the end of the list falls back to the first entry.
    cmbServer->setCurrentIndex(m_kept.server < m_servers.size() ? m_kept.server : 0);
    // Choosing another server browses it at once. The connection is made after the initial
    // setCurrentIndex, so construction does not browse.
    connect(cmbServer, &QComboBox::currentIndexChanged, this, [this] { browse(); });
    connect(push(page, "cmdRefresh", tr("Обновить"), QRect(452, 8, 120, 28)), &QPushButton::clicked,
            this, &frmNet::browse);
    connect(push(page, "cmdRemoveServer", tr("Убрать сервер"), QRect(580, 8, 140, 28)),
            &QPushButton::clicked, this, &frmNet::removeServer);

    text(page, tr("Новый сервер:"), QRect(10, 42, 110, 24));
    txtServerAddress = edit(page, "txtServerAddress", QString(), QRect(124, 42, 190, 24),
                            NetChoices::MaxAddressLength);
    txtServerAddress->setPlaceholderText(tr("адрес"));
    text(page, tr("порт:"), QRect(320, 42, 40, 24));
    txtServerPort = edit(page, "txtServerPort", QString::number(NetChoices::DefaultPort),
                         QRect(362, 42, 64, 24), 5);
    txtServerPort->setValidator(new QIntValidator(1, 65535, txtServerPort));
    chkServerTls = new QCheckBox(tr("TLS (wss://)"), page);
    chkServerTls->setObjectName(QStringLiteral("chkServerTls"));
    chkServerTls->setGeometry(434, 42, 130, 24);
    connect(push(page, "cmdAddServer", tr("Добавить сервер"), QRect(580, 40, 140, 28)),
            &QPushButton::clicked, this, &frmNet::addServer);

    // This label shows the server's own name and message, or why it cannot be reached. Plain text
    // keeps whatever the server sends from being read as markup.
    lblServer = text(page, QString(), QRect(10, 72, 710, 60));
    lblServer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblServer->setObjectName(QStringLiteral("lblServer"));
    lblServer->setWordWrap(true);
    lblServer->setTextFormat(Qt::PlainText);

    // Column 0 holds the room's code under Qt::UserRole. chosenRoom and roomsListed read the code
    // from there, not from the shown name.
    tblRooms = new QTableWidget(0, 6, page);
    tblRooms->setObjectName(QStringLiteral("tblRooms"));
    tblRooms->setGeometry(10, 136, 710, 144);
    tblRooms->setHorizontalHeaderLabels(
        {tr("Комната"), tr("Создатель"), tr("Игроки"), tr("Стол"), tr("Зрители"), tr("Состояние")});
    tblRooms->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ScreenReader::describe(tblRooms, tr("Комнаты сервера"),
                           tr("Комнаты на сервере: кто создал, игроки, стол, зрители и "
                              "состояние; выберите одну, чтобы войти"));
    tblRooms->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblRooms->setSelectionMode(QAbstractItemView::SingleSelection);
    tblRooms->verticalHeader()->hide();
    tblRooms->verticalHeader()->setDefaultSectionSize(20);
    tblRooms->horizontalHeader()->setStretchLastSection(true);
    for (const auto &[column, width] : {std::pair{0, 170}, {1, 130}, {2, 70}, {3, 150}, {4, 70}})
        tblRooms->setColumnWidth(column, width);
    // An empty list says what to do instead.
    lblNoRooms = new QLabel(tr("Открытых комнат пока нет: создайте свою ниже или нажмите "
                               "«Найти игру»."),
                            tblRooms->viewport());
    lblNoRooms->setObjectName(QStringLiteral("lblNoRooms"));
    lblNoRooms->setAlignment(Qt::AlignCenter);
    lblNoRooms->setWordWrap(true);
    lblNoRooms->setGeometry(10, 30, 690, 60);
    lblNoRooms->hide();
    // A double-click joins the room, just as "Играть" does. chosenRoom already warns when nothing
    // is chosen.
    connect(tblRooms, &QTableWidget::cellDoubleClicked, this, [this] {
        if (const QString code = chosenRoom(); !code.isEmpty())
            askServer(ServerAction::of(ServerAction::Kind::Join, code));
    });

    connect(push(page, "cmdPlay", tr("Играть"), QRect(10, 286, 120, 28)), &QPushButton::clicked,
            this, [this] {
                if (const QString code = chosenRoom(); !code.isEmpty())
                    askServer(ServerAction::of(ServerAction::Kind::Join, code));
            });
    connect(push(page, "cmdWatch", tr("Смотреть"), QRect(136, 286, 120, 28)), &QPushButton::clicked,
            this, [this] {
                if (const QString code = chosenRoom(); !code.isEmpty())
                    askServer(ServerAction::of(ServerAction::Kind::Watch, code));
            });
    // Find sends no room code; which room is picked is left to the request's handler.
    connect(push(page, "cmdFind", tr("Найти игру"), QRect(262, 286, 130, 28)),
            &QPushButton::clicked, this,
            [this] { askServer(ServerAction::of(ServerAction::Kind::Find)); });
    text(page, tr("Код комнаты:"), QRect(430, 288, 100, 24));
    txtServerCode =
        edit(page, "txtServerCode", QString(), QRect(532, 288, 110, 24), Protocol::RoomCodeLength);
    connect(push(page, "cmdJoinCode", tr("Войти"), QRect(648, 286, 72, 28)), &QPushButton::clicked,
            this, &frmNet::joinByCode);

    auto *create = new QGroupBox(tr("Создать комнату на сервере"), page);
    create->setGeometry(10, 320, 710, 66);
    text(create, tr("Название:"), QRect(10, 28, 80, 24));
    txtRoomName =
        edit(create, "txtRoomName", QString(), QRect(92, 28, 170, 24), Protocol::MaxNameLength);
    txtRoomName->setPlaceholderText(tr("ваше имя"));
    text(create, tr("Мест:"), QRect(272, 28, 46, 24));
    spnSeats = new QSpinBox(create);
    spnSeats->setObjectName(QStringLiteral("spnSeats"));
    spnSeats->setGeometry(320, 28, 52, 24);
    // A room needs at least two seats; the spin box starts at the maximum.
    spnSeats->setRange(2, Protocol::MaxSeats);
    spnSeats->setValue(Protocol::MaxSeats);
    WidgetLook::setBackColor(spnSeats, Edit);
    chkListed = new QCheckBox(tr("Открытая: в списке сервера"), create);
    chkListed->setObjectName(QStringLiteral("chkListed"));
    chkListed->setGeometry(384, 28, 200, 24);
    chkListed->setChecked(true);
    chkListed->setToolTip(tr("Закрытую комнату найдут только по её коду"));
    connect(push(create, "cmdCreateRoom", tr("Создать"), QRect(590, 26, 110, 28)),
            &QPushButton::clicked, this, &frmNet::createOnServer);
}

// The room page takes the start page's place, and only one of them is visible at a time.
void frmNet::buildRoom()
{
    m_room = new QWidget(this);
    m_room->setObjectName(QStringLiteral("pageRoom"));
    m_room->setGeometry(0, 36, Width, Height - 36);

    lblRoom = text(m_room, QString(), QRect(16, 0, Width - 32, 22), true);
    lblRoom->setObjectName(QStringLiteral("lblRoom"));
    lblRoom->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ScreenReader::describe(lblRoom, tr("Комната"), tr("Название комнаты и её сервер"));
    lblSettings = text(m_room, QString(), QRect(16, 22, Width - 32, 20));
    lblSettings->setObjectName(QStringLiteral("lblSettings"));

    tblSeats = new QTableWidget(0, 5, m_room);
    tblSeats->setObjectName(QStringLiteral("tblSeats"));
    tblSeats->setGeometry(16, 46, Width - 32, 220);
    tblSeats->setHorizontalHeaderLabels(
        {tr("Имя"), tr("Цвет"), tr("Машина"), tr("Кто играет"), tr("Готов")});
    tblSeats->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ScreenReader::describe(tblSeats, tr("Игроки комнаты"),
                           tr("Места за столом: имя, цвет, машина, кто играет и готов ли"));
    tblSeats->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblSeats->setSelectionMode(QAbstractItemView::SingleSelection);
    // The rows are short so that a full table of seats fits in the 220-pixel table.
    tblSeats->verticalHeader()->setDefaultSectionSize(17);
    tblSeats->horizontalHeader()->setStretchLastSection(true);
    for (const auto &[column, width] : {std::pair{0, 160}, {1, 44}, {2, 200}, {3, 170}})
        tblSeats->setColumnWidth(column, width);

    txtSeatName =
        edit(m_room, "txtSeatName", QString(), QRect(16, 274, 150, 24), Protocol::MaxNameLength);
    ScreenReader::describe(txtSeatName, tr("Имя нового игрока"),
                           tr("Имя игрока, которого добавит кнопка «Добавить игрока»"));
    cmbSeatPlayer = new QComboBox(m_room);
    cmbSeatPlayer->setObjectName(QStringLiteral("cmbSeatPlayer"));
    cmbSeatPlayer->addItems(playerNames());
    cmbSeatPlayer->setGeometry(172, 274, 170, 24);
    connect(push(m_room, "cmdAddSeat", tr("Добавить игрока"), QRect(Width - 306, 272, 140, 28)),
            &QPushButton::clicked, this, &frmNet::addSeat);
    connect(push(m_room, "cmdRemoveSeat", tr("Убрать игрока"), QRect(Width - 156, 272, 140, 28)),
            &QPushButton::clicked, this, &frmNet::removeSeat);

    chkReady = new QCheckBox(tr("Мои игроки готовы"), m_room);
    chkReady->setObjectName(QStringLiteral("chkReady"));
    chkReady->setGeometry(16, 304, 200, 24);
    lblWatchers = text(m_room, QString(), QRect(222, 304, Width - 238, 24));
    lblWatchers->setObjectName(QStringLiteral("lblWatchers"));
    // A click goes straight to the client. roomChanged then sets the box from the room's ready
    // set, so the box always shows what the room reports.
    connect(chkReady, &QCheckBox::clicked, &m_client, &Client::setReady);

    lstChat = new QListWidget(m_room);
    lstChat->setObjectName(QStringLiteral("lstChat"));
    lstChat->setGeometry(16, 332, Width - 32, 106);
    txtChat = edit(m_room, "txtChat", QString(), QRect(16, 446, Width - 174, 24),
                   Protocol::MaxChatLength);
    connect(txtChat, &QLineEdit::returnPressed, this, &frmNet::sendChat);
    ScreenReader::describe(lstChat, tr("Разговор"), tr("Что сказали в комнате"));
    ScreenReader::describe(txtChat, tr("Ваши слова"),
                           tr("ENTER или «Сказать» отправляет их всем в комнате"));
    connect(push(m_room, "cmdChat", tr("Сказать"), QRect(Width - 136, 444, 120, 28)),
            &QPushButton::clicked, this, &frmNet::sendChat);

    // Leaving is only emitted; this window does not change page by itself.
    connect(push(m_room, "cmdLeave", tr("Выйти из комнаты"), QRect(16, Height - 36 - 40, 150, 28)),
            &QPushButton::clicked, this, &frmNet::leaveRequested);
    cmdStart =
        push(m_room, "cmdStart", tr("Начать"), QRect(Width - 136, Height - 36 - 40, 120, 28));
    // Start goes straight to the client; roomChanged is the only code that enables or shows the
    // button.
    connect(cmdStart, &QPushButton::clicked, &m_client, &Client::startMatch);
}

// This is the way back to the start page from outside; on the server tab it also browses again.
void frmNet::showStart()
{
    showStartPage();
    if (onServersPage())
        browse();
}

// m_room is hidden first because listenForGames returns early while the room page is visible.
// Announcing stops because only a room's creator announces. statusChanged is replayed with the
// current status so the buttons and server label match the connection.
void frmNet::showStartPage()
{
    m_room->hide();
    m_start->show();
    setDefaultButton(findChild<QPushButton *>(onServersPage() ? QStringLiteral("cmdPlay")
                                                              : QStringLiteral("cmdJoin")));
    m_discovery.stopAnnouncing();
    listenForGames();
    statusChanged(m_client.status());
    focusStart();
}

void frmNet::focusStart()
{
    // On the server's page: its list, or the box to add a first server.
    if (onServersPage())
        (m_servers.isEmpty() ? static_cast<QWidget *>(txtServerAddress)
                             : static_cast<QWidget *>(tblRooms))
            ->setFocus();
}

// Tab 0 is the server tab and tab 1 the local one, in the order buildStart adds them.
bool frmNet::onServersPage() const
{
    return tabStart->currentIndex() == 0;
}

// Returns -1 when the combo has no current item or its index lies outside m_servers.
int frmNet::chosenServer() const
{
    const int i = cmbServer->currentIndex();
    return i >= 0 && i < m_servers.size() ? i : -1;
}

// This runs only while the window is visible, on the server tab and outside a room. With a server
// chosen it emits a Browse request for the owner. If the client is already in that lobby, it also
// asks for rooms now; otherwise statusChanged asks once Lobby is reached.
void frmNet::browse()
{
    if (!isVisible() || inRoom() || !onServersPage())
        return;
    if (chosenServer() < 0) {
        tblRooms->setRowCount(0);
        lblNoRooms->hide();
        lblServer->setText(tr("Добавьте сервер: его адрес, порт и TLS, если он его требует."));
        emit browseEnded();
        return;
    }
    askServer(ServerAction::of(ServerAction::Kind::Browse));
    if (m_client.status() == Client::Status::Lobby)
        m_client.listRooms();
}

// Every server request goes through here with the trimmed name and the chosen entry. Browse does
// not save choices, so simply looking at a server writes nothing.
void frmNet::askServer(const ServerAction &action)
{
    const int server = chosenServer();
    if (server < 0) {
        m_platform.message(tr("Сначала выберите сервер или добавьте его."),
                           UserDialogs::Icon::Information);
        return;
    }
    if (action.kind != ServerAction::Kind::Browse)
        keepChoices();
    emit serverRequested(txtName->text().trimmed(), m_servers.at(server), action);
}

// m_wasConnecting becomes true on Connecting and false on any other state except Offline. So after
// Connecting followed by Offline it stays true, which the disconnected handler reads as an attempt
// that never got through. After Connecting, Lobby and then Offline it is false.
void frmNet::statusChanged(Client::Status status)
{
    // While the connection is being made the player sees it, and does not ask twice.
    const bool connecting = status == Client::Status::Connecting;
    if (connecting)
        m_wasConnecting = true;
    else if (status != Client::Status::Offline)
        m_wasConnecting = false;
    lblConnecting->setVisible(connecting);
    // While connecting, every button that could start a second request is disabled. Each of these
    // names must match a button made by push(), because the findChild result is used unchecked.
    for (const char *name :
         {"cmdCreate", "cmdJoin", "cmdPlay", "cmdWatch", "cmdFind", "cmdJoinCode", "cmdCreateRoom"})
        findChild<QPushButton *>(QString::fromLatin1(name))->setEnabled(!connecting);
    // The server label and room table belong only to the server tab outside a room.
    if (!onServersPage() || inRoom())
        return;
    const int server = chosenServer();
    // The client's URL must be the chosen server's. A lobby reached on a server the player has
    // since switched away from then does not fill the label or start refreshes.
    const bool ours = server >= 0 && m_client.url() == m_servers.at(server).url();
    if (status == Client::Status::Lobby && ours) {
        // What the server says of itself, as it says it; words too long for the label
        // end in "…" there and are whole in its tool tip.
        const QString name =
            m_client.serverName().isEmpty() ? m_client.url().host() : m_client.serverName();
        const QString words = m_client.motd().isEmpty()
                                  ? tr("Сервер «%1».").arg(name)
                                  : tr("Сервер «%1»: %2").arg(name, m_client.motd());
        QString shown = words;
        lblServer->setText(shown);
        // Each pass cuts from the last space to the end, or one character at least, until the text
        // fits the label's height. For example, with 20 characters and the last space at index 14,
        // 6 characters go, that is the space and the last word, and "…" is added.
        while (lblServer->heightForWidth(lblServer->width()) > lblServer->height() &&
               shown.size() > 1) {
            shown.chop(qMax<qsizetype>(1, shown.size() - shown.lastIndexOf(u' ')));
            lblServer->setText(shown + u'…');
        }
        // The tool tip carries the full text only when the label had to cut it.
        lblServer->setToolTip(shown == words ? QString() : words);
        m_client.listRooms();
        // The refresh interval comes from the platform's timerInterval for RefreshMs and is never
        // below MinRefreshMs.
        m_refresh->start(qMax(MinRefreshMs, m_platform.timerInterval(RefreshMs)));
    } else if (status == Client::Status::Offline) {
        // Offline empties the room list. The reconnect hint appears only when a server is chosen.
        tblRooms->setRowCount(0);
        lblNoRooms->hide();
        lblServer->setText(server >= 0 ? tr("Нет связи с сервером. «Обновить» — соединиться снова.")
                                       : QString());
    }
}

void frmNet::roomsListed(const QList<Protocol::RoomInfo> &rooms)
{
    // A list that arrives while the player is in a room is ignored; the table stays as it was.
    if (inRoom())
        return;
    // The room chosen stays chosen while it is listed; else the first, so that one click
    // on "Играть" joins.
    const QString chosen =
        tblRooms->currentRow() >= 0 && tblRooms->item(tblRooms->currentRow(), 0)
            ? tblRooms->item(tblRooms->currentRow(), 0)->data(Qt::UserRole).toString()
            : QString();
    // setRowCount followed by setItem replaces every cell; the table takes ownership of each new
    // item.
    tblRooms->setRowCount(int(rooms.size()));
    lblNoRooms->setVisible(rooms.isEmpty());
    // For example, if the chosen room's code is now on row 3, row 3 is selected again. If that
    // room has gone, row 0 is selected. An empty list selects nothing.
    int again = rooms.isEmpty() ? -1 : 0;
    for (int row = 0; row < rooms.size(); ++row) {
        const Protocol::RoomInfo &r = rooms.at(row);
        const auto cell = [this, row](int column, const QString &words) {
            auto *item = new QTableWidgetItem(words);
            tblRooms->setItem(row, column, item);
            return item;
        };
        // An unnamed room is listed under its creator's name.
        cell(0, r.name.isEmpty() ? r.creator : r.name)->setData(Qt::UserRole, r.code);
        cell(1, r.creator);
        // For example, 2 seats taken of 4 reads "2 из 4".
        cell(2, tr("%1 из %2").arg(r.taken).arg(r.seats));
        cell(3, tr("%1×%2").arg(r.settings.maxX).arg(r.settings.maxY) +
                    (r.settings.border ? tr(", стенка") : QString()) +
                    (r.settings.posts ? tr(", пипы") : QString()));
        cell(4, QString::number(r.watchers));
        cell(5, r.playing ? tr("идёт игра") : tr("ждёт игроков"));
        if (r.code == chosen)
            again = row;
    }
    if (again >= 0)
        tblRooms->selectRow(again);
}

// When no row is chosen, the player is told and an empty code is returned. Every caller skips the
// request on an empty code.
QString frmNet::chosenRoom()
{
    const int row = tblRooms->currentRow();
    if (row < 0 || !tblRooms->item(row, 0)) {
        m_platform.message(tr("Выберите комнату в списке."), UserDialogs::Icon::Information);
        return {};
    }
    return tblRooms->item(row, 0)->data(Qt::UserRole).toString();
}

// A port that is empty or outside 1..65535 is stored as 0, and the entry is refused whenever its
// url() comes out empty.
void frmNet::addServer()
{
    const int port = txtServerPort->text().toInt();
    NetChoices::ServerEntry server;
    server.address = txtServerAddress->text().trimmed();
    server.port = quint16(port >= 1 && port <= 65535 ? port : 0);
    server.tls = chkServerTls->isChecked();
    if (server.url().isEmpty()) {
        m_platform.message(tr("Укажите адрес сервера (имя или IP-адрес) и порт от 1 до 65535."),
                           UserDialogs::Icon::Information);
        return;
    }
    // A server already in the list is chosen instead of added, so the list never holds the same
    // entry twice.
    if (const qsizetype known = m_servers.indexOf(server); known >= 0) {
        cmbServer->setCurrentIndex(int(known));
        return;
    }
    if (m_servers.size() >= NetChoices::MaxServers) {
        m_platform.message(
            tr("В списке уже %1 серверов: уберите ненужный.").arg(NetChoices::MaxServers),
            UserDialogs::Icon::Information);
        return;
    }
    // m_servers and the combo grow together so their indices stay equal. Choosing the new last
    // item fires currentIndexChanged, which browses it.
    m_servers << server;
    txtServerAddress->clear();
    cmbServer->addItem(server.text());
    // The new server is chosen, and browsed at once.
    cmbServer->setCurrentIndex(cmbServer->count() - 1);
    keepChoices();
    tblRooms->setFocus();
}

// The entry leaves m_servers before the combo, so when the combo's index change browses,
// chosenServer already reads the shorter list. keepChoices then stores the new list and choice,
// and browse() shows either the next server or the prompt to add one.
void frmNet::removeServer()
{
    const int server = chosenServer();
    if (server < 0)
        return;
    m_servers.removeAt(server);
    emit browseEnded();
    // Removing the item chooses another, which is browsed in turn.
    cmbServer->removeItem(server);
    keepChoices();
    browse();
}

void frmNet::joinByCode()
{
    // Codes are compared in upper case, so a code typed in lower case is accepted; its length must
    // be exactly RoomCodeLength.
    const QString code = txtServerCode->text().trimmed().toUpper();
    if (code.size() != Protocol::RoomCodeLength) {
        m_platform.message(tr("Код комнаты — %1 знаков.").arg(Protocol::RoomCodeLength),
                           UserDialogs::Icon::Information);
        return;
    }
    askServer(ServerAction::of(ServerAction::Kind::Join, code));
}

void frmNet::createOnServer()
{
    // An empty room name is allowed (the field's placeholder suggests the player's name); any
    // other name must pass acceptableText.
    const QString name = txtRoomName->text().trimmed();
    if (!name.isEmpty() && !Protocol::acceptableText(name, Protocol::MaxNameLength)) {
        m_platform.message(tr("Название комнаты — не длиннее %1 знаков, русскими или "
                              "латинскими буквами, цифрами и знаками.")
                               .arg(Protocol::MaxNameLength),
                           UserDialogs::Icon::Information);
        return;
    }
    ServerAction action = ServerAction::of(ServerAction::Kind::Create);
    action.listed = chkListed->isChecked();
    action.roomName = name;
    action.seats = spnSeats->value();
    askServer(action);
}

void frmNet::keyPressEvent(QKeyEvent *event)
{
    // ESC goes back from the first page, as "< Назад"; a room is left only by its button.
    if (event->key() == Qt::Key_Escape && !inRoom() && event->modifiers() == Qt::NoModifier) {
        findChild<QPushButton *>(QStringLiteral("cmdBack"))->click();
        return;
    }
    // ENTER in a box of the server page does what that box is for.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Auto-repeat is ignored, so holding ENTER sends one request. A disabled target button, as
    // while connecting, still takes the key, so it goes nowhere else. Keys not handled here go to
    // FormWindow.
    if (enter && !event->isAutoRepeat() && !inRoom()) {
        QWidget *focus = focusWidget();
        // A box and what it is made of (a spin box's line).
        const auto in = [focus](std::initializer_list<QWidget *> boxes) {
            return std::any_of(boxes.begin(), boxes.end(), [focus](QWidget *box) {
                return focus && (focus == box || box->isAncestorOf(focus));
            });
        };
        const char *button = in({txtServerAddress, txtServerPort, chkServerTls}) ? "cmdAddServer"
                             : in({txtServerCode})                               ? "cmdJoinCode"
                             : in({txtRoomName, spnSeats, chkListed})            ? "cmdCreateRoom"
                                                                                 : nullptr;
        if (button) {
            auto *b = findChild<QPushButton *>(QString::fromLatin1(button));
            if (b->isEnabled())
                b->click();
            return;
        }
    }
    FormWindow::keyPressEvent(event);
}

// LAN listening stops while in a room. The client's current room is drawn at once, without waiting
// for the next roomChanged.
void frmNet::showRoom()
{
    m_start->hide();
    m_room->show();
    setDefaultButton(nullptr);
    m_discovery.stopListening();
    roomChanged(m_client.room());
    // The first player of this machine is likely the one who typed the name.
    if (m_client.tokens().isEmpty() && !m_client.isSpectator())
        txtSeatName->setText(txtName->text());
    (m_client.isSpectator() ? txtChat : txtSeatName)->setFocus();
}

// This is true only while the room page is shown and the window itself is visible, because
// isVisible also needs every parent to be visible. Whenever the window is hidden, inRoom() is
// false.
bool frmNet::inRoom() const
{
    return m_room->isVisible();
}

// A non-zero port marks this machine as hosting: roomChanged then shows the address and port, and
// announce may announce the room.
void frmNet::setHosting(const QString &address, quint16 port)
{
    m_hostAddress = address;
    m_hostPort = port;
}

// When the LAN field gives no address, Discovery's default address is used.
QHostAddress frmNet::lanAddress() const
{
    const QHostAddress address = NetChoices::readLan(txtLan->text().trimmed()).address;
    return address.isNull() ? Discovery::defaultAddress() : address;
}

quint16 frmNet::lanPort() const
{
    // When the LAN field gives no port, Discovery's default port is used.
    const quint16 port = NetChoices::readLan(txtLan->text().trimmed()).port;
    return port != 0 ? port : Discovery::DefaultPort;
}

void frmNet::listenForGames()
{
    // Listening happens only while the start page is shown in a visible window. If listen() fails,
    // the list is cleared so games found earlier are not offered.
    if (!isVisible() || m_room->isVisible())
        return;
    m_discovery.setAddress(lanAddress(), lanPort());
    if (!m_discovery.listen())
        lstGames->clear();
}

// This is called after every room update, so the local-network announcement follows seat count and
// playing state. The name is trimmed, cut to Discovery::MaxNameLength and passed through
// TeamFile::storable; if nothing is left, "Игрок" is used.
void frmNet::announce()
{
    // Only the creator's machine announces its room, while seats can still be taken.
    if (!m_client.isCreator() || m_hostPort == 0) {
        m_discovery.stopAnnouncing();
        return;
    }
    const Protocol::RoomState &room = m_client.room();
    Discovery::Announcement a;
    a.name = TeamFile::storable(txtName->text().trimmed().left(Discovery::MaxNameLength));
    if (a.name.isEmpty())
        a.name = tr("Игрок");
    a.port = m_hostPort;
    a.seated = int(room.seats.size());
    // The announced total is always Protocol::MaxSeats, whatever the room's own seat limit is.
    a.seats = Protocol::MaxSeats;
    a.playing = room.playing;
    m_discovery.setAddress(lanAddress(), lanPort());
    m_discovery.announce(a);
}

// The list is rebuilt in m_discovery.games() order, which the row handler in buildStart relies on.
// A game reads like "Игрок — address:port, игроков 1 из 4", with ", идёт игра" added while a match
// runs.
void frmNet::gamesChanged()
{
    lstGames->clear();
    for (const Discovery::FoundGame &g : m_discovery.games()) {
        const Discovery::Announcement &a = g.announcement;
        lstGames->addItem(tr("%1 — %2:%3, игроков %4 из %5%6")
                              .arg(a.name, g.address.toString())
                              .arg(a.port)
                              .arg(a.seated)
                              .arg(a.seats)
                              .arg(a.playing ? tr(", идёт игра") : QString()));
    }
}

// Machine 0 is the room's own computer. Any other id is looked up by its position in
// room.machines; an id that is not found gives an empty name. This machine's name gets " (эта)".
QString frmNet::machineName(const Protocol::RoomState &room, qint32 machine) const
{
    if (machine == 0)
        return tr("компьютер комнаты");
    const QString name = room.machineNames.value(room.machines.indexOf(machine));
    return machine == m_client.machine() ? name + tr(" (эта)") : name;
}

void frmNet::roomChanged(const Protocol::RoomState &room)
{
    // A room of a server: listed under its name, or private, its code passed on by hand.
    QString where = tr("Код комнаты: %1").arg(room.code);
    // A hosted room shows the address and port to pass on, which takes precedence over whether it
    // is listed.
    if (m_hostPort != 0)
        where = tr("Код комнаты: %1    Адрес: %2, порт %3")
                    .arg(room.code, m_hostAddress)
                    .arg(m_hostPort);
    else if (room.listed && room.name.isEmpty())
        where += tr("    Открытая комната в списке сервера");
    else if (room.listed)
        where += tr("    Комната «%1» в списке сервера").arg(room.name);
    else
        where += tr("    Закрытая комната: передайте код тем, кого ждёте");
    // The seat limit is mentioned only when it is below the maximum.
    if (room.seatLimit < Protocol::MaxSeats)
        where += tr(", мест: %1").arg(room.seatLimit);
    lblRoom->setText(where);
    const Protocol::MatchSettings &s = room.settings;
    lblSettings->setText(
        tr("Стол %1×%2, стенка: %3, пипы: %4, трение %5, задержка графики %6")
            .arg(s.maxX)
            .arg(s.maxY)
            .arg(s.border ? tr("есть") : tr("нет"), s.posts ? tr("есть") : tr("нет"))
            .arg(s.friction)
            .arg(s.delay));

    tblSeats->setRowCount(int(room.seats.size()));
    const QStringList players = playerNames();
    for (int row = 0; row < room.seats.size(); ++row) {
        const Protocol::Seat &seat = room.seats.at(row);
        const auto cell = [this, row](int column, const QString &words) {
            auto *item = new QTableWidgetItem(words);
            tblSeats->setItem(row, column, item);
            return item;
        };
        cell(0, seat.name);
        // The colour column shows no text, only the seat's colour as the cell background.
        cell(1, QString())->setBackground(DeskPainter::color(seat.colour));
        cell(2,
             machineName(room, seat.machine) + (seat.connected ? QString() : tr(" — нет связи")));
        cell(3, players.value(int(seat.player)));
        // Computer seats always count as ready; a person's seat is ready once its machine is in
        // the room's ready set.
        const bool ready = seat.player != SeatPlayer::Person || room.ready.contains(seat.machine);
        cell(4, ready ? tr("да") : tr("нет"));
    }
    QStringList watchers;
    for (const qint32 machine : room.watching)
        watchers << machineName(room, machine);
    lblWatchers->setText(watchers.isEmpty() ? QString()
                                            : tr("Смотрят: %1").arg(watchers.join(u", ")));
    chkReady->setChecked(room.ready.contains(m_client.machine()));
    // A watcher takes no seat: the room refuses it one.
    const bool seats = !m_client.isSpectator();
    chkReady->setEnabled(seats);
    for (QWidget *w :
         {static_cast<QWidget *>(txtSeatName), static_cast<QWidget *>(cmbSeatPlayer),
          static_cast<QWidget *>(findChild<QPushButton *>(QStringLiteral("cmdAddSeat"))),
          static_cast<QWidget *>(findChild<QPushButton *>(QStringLiteral("cmdRemoveSeat")))})
        w->setEnabled(seats);

    // "Начать" is the creator's, once two fish are seated and every machine is ready.
    bool allReady = room.seats.size() >= 2;
    for (const Protocol::Seat &seat : room.seats)
        allReady =
            allReady && (seat.player != SeatPlayer::Person || room.ready.contains(seat.machine));
    // Only the creator sees "Начать", and it is enabled only while no match is running.
    cmdStart->setVisible(m_client.isCreator());
    cmdStart->setEnabled(allReady && !room.playing);
    announce();
}

void frmNet::addSeat()
{
    const QString name = txtSeatName->text().trimmed();
    // An empty name fails acceptableText, so a seat always has a name.
    if (!Protocol::acceptableText(name, Protocol::MaxNameLength)) {
        m_platform.message(tr("Имя игрока должно быть непустым, не длиннее %1 знаков и "
                              "состоять из русских или латинских букв, цифр и знаков.")
                               .arg(Protocol::MaxNameLength),
                           UserDialogs::Icon::Information);
        return;
    }
    // The combo index is turned into a SeatPlayer by position; qMax guards the -1 of an empty
    // combo.
    m_client.addSeat(name, SeatPlayer(qMax(0, cmbSeatPlayer->currentIndex())));
    txtSeatName->clear();
}

void frmNet::removeSeat()
{
    const int row = tblSeats->currentRow();
    // The client counts seats from 1, while table rows count from 0. A seat of another machine is
    // left alone without a message.
    if (row >= 0 && m_client.isLocalSeat(row + 1))
        m_client.removeSeat(row + 1);
}

void frmNet::sendChat()
{
    // An empty line is ignored silently. The field is cleared only after a line has been sent, so
    // rejected text stays for editing.
    const QString line = txtChat->text().trimmed();
    if (line.isEmpty())
        return;
    if (!Protocol::acceptableText(line, Protocol::MaxChatLength)) {
        m_platform.message(tr("Это сообщение не отправить: в нём есть знаки, которых игра не "
                              "знает."),
                           UserDialogs::Icon::Information);
        return;
    }
    m_client.sendChat(line);
    txtChat->clear();
}

void frmNet::create()
{
    // An empty or non-numeric field reads as 0 and is refused here.
    const int port = txtPort->text().toInt();
    if (port < 1 || port > 65535) {
        m_platform.message(tr("Порт — число от 1 до 65535."), UserDialogs::Icon::Information);
        return;
    }
    keepChoices();
    emit createRequested(txtName->text().trimmed(), quint16(port));
}

void frmNet::join()
{
    const int port = txtJoinPort->text().toInt();
    const QString code = txtCode->text().trimmed().toUpper();
    // The address, a port in 1..65535 and a code of exactly RoomCodeLength characters are all
    // needed; the code is compared in upper case.
    if (txtAddress->text().trimmed().isEmpty() || port < 1 || port > 65535 ||
        (code.size() != Protocol::RoomCodeLength)) {
        m_platform.message(
            tr("Укажите адрес, порт и код комнаты (%1 знаков).").arg(Protocol::RoomCodeLength),
            UserDialogs::Icon::Information);
        return;
    }
    keepChoices();
    emit joinRequested(txtName->text().trimmed(), txtAddress->text().trimmed(), quint16(port), code,
                       chkWatch->isChecked());
}

// Showing the window on the start page restarts LAN listening and browsing, which hideEvent
// stopped.
void frmNet::showEvent(QShowEvent *event)
{
    FormWindow::showEvent(event);
    if (!m_room->isVisible()) {
        listenForGames();
        browse();
    }
}

// While the window is hidden, LAN listening and the room-list refresh stop.
void frmNet::hideEvent(QHideEvent *event)
{
    FormWindow::hideEvent(event);
    m_discovery.stopListening();
    m_refresh->stop();
}

void frmNet::closeEvent(QCloseEvent *event)
{
    // Closing is always accepted. m_closing keeps the disconnected handler from showing a message
    // while the program ends.
    event->accept();
    m_closing = true;
    m_discovery.stopAnnouncing();
    // The fields are saved only when the start page is shown.
    if (m_start->isVisible())
        keepChoices();
    emit quitRequested();
}

// Starts from the last saved choices and takes each field only when its current text is valid, so
// a bad entry keeps the last good value. For example, an empty port field reads as 0 and keeps
// c.port. The server list and choice are always taken as they are.
NetChoices frmNet::choices() const
{
    NetChoices c = m_kept;
    const QString name = txtName->text().trimmed();
    if (Protocol::acceptableText(name, Protocol::MaxNameLength))
        c.name = name;
    const auto port = [](const QLineEdit *box, quint16 was) {
        const int p = box->text().toInt();
        return p >= 1 && p <= 65535 ? quint16(p) : was;
    };
    c.port = port(txtPort, c.port);
    c.joinPort = port(txtJoinPort, c.joinPort);
    if (NetChoices::validAddress(txtAddress->text().trimmed()))
        c.address = txtAddress->text().trimmed();
    if (NetChoices::validLan(txtLan->text().trimmed()))
        c.lan = txtLan->text().trimmed();
    c.servers = m_servers;
    c.server = chosenServer();
    return c;
}

void frmNet::keepChoices()
{
    const NetChoices now = choices();
    // Unchanged choices are not written again.
    if (now == m_kept)
        return;
    const QString why = now.save(m_platform.folders().userFile(NetChoices::FileName));
    if (why.isEmpty()) {
        // m_kept moves on only after a successful save, so a failed save is tried again on the
        // next call. std::exchange makes sure the failure message appears only the first time.
        m_kept = now;
    } else if (!std::exchange(m_keepFailed, true)) {
        m_platform.message(
            tr("Не удалось сохранить выбор сетевой игры в файл %1.").arg(NetChoices::FileName) +
                NL2 + why,
            UserDialogs::Icon::Exclamation);
    }
}
