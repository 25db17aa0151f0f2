#include "desktop/setup/frmNet.h"

#include "core/files/TeamFile.h"
#include "desktop/desk/DeskPainter.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/WidgetLook.h"
#include "net/Client.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <utility>

namespace {
const QColor Window(224, 224, 224);
const QColor Buttons(255, 192, 192);
const QColor Edit(255, 255, 192);

QLineEdit *edit(QWidget *parent, const char *name, const QString &text, QRect geometry, int max)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(geometry);
    e->setMaxLength(max);
    WidgetLook::setBackColor(e, Edit);
    return e;
}

QLabel *text(QWidget *parent, const QString &words, QRect geometry, bool bold = false)
{
    auto *l = new QLabel(words, parent);
    l->setGeometry(geometry);
    WidgetLook::setFont(l, bold);
    return l;
}

QPushButton *push(QWidget *parent, const char *name, const QString &words, QRect geometry)
{
    auto *b = new QPushButton(words, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    WidgetLook::setBackColor(b, Buttons);
    return b;
}

} // namespace

QStringList frmNet::playerNames()
{
    return {tr("Человек"), tr("Компьютер: слабый"), tr("Компьютер: средний"),
            tr("Компьютер: сильный")};
}

frmNet::frmNet(Platform &platform, Client &client)
    : FormWindow(QSize(627, 435), Window, tr("Plotvex®")), m_platform(platform), m_client(client)
{
    setObjectName(QStringLiteral("frmNet"));
    label("Label1", tr("Сетевая игра"), QRect(8, 0, 400, 33), true, 18);
    // What the player chose the last time; a file that cannot be read gives the defaults.
    m_kept = NetChoices::load(m_platform.folders().userFile(NetChoices::FileName));
    buildStart();
    buildRoom();
    connect(&m_client, &Client::roomChanged, this, &frmNet::roomChanged);
    connect(&m_client, &Client::chatReceived, this,
            [this](const QString &from, const QString &line) {
                lstChat->addItem(from + QStringLiteral(": ") + line);
                lstChat->scrollToBottom();
            });
    connect(&m_client, &Client::errorOccurred, this, [this](Protocol::Error, const QString &why) {
        if (isVisible())
            m_platform.message(why, UserDialogs::Icon::Exclamation);
    });
    connect(&m_client, &Client::disconnected, this, [this](const QString &reason) {
        m_discovery.stopAnnouncing();
        if (!isVisible() || m_closing)
            return;
        // A game never reached says only why; a room left behind says so first.
        if (!reason.isEmpty())
            m_platform.message(inRoom() ? tr("Связь с сервером прервалась.") + NL2 + reason
                                        : reason,
                               UserDialogs::Icon::Exclamation);
        showStart();
    });
    connect(&m_discovery, &Discovery::gamesChanged, this, &frmNet::gamesChanged);
    // While the connection is being made the player sees it, and does not ask twice.
    connect(&m_client, &Client::statusChanged, this, [this](Client::Status status) {
        const bool connecting = status == Client::Status::Connecting;
        lblConnecting->setVisible(connecting);
        for (const char *name : {"cmdCreate", "cmdJoin"})
            findChild<QPushButton *>(QString::fromLatin1(name))->setEnabled(!connecting);
    });
    showStart();
}

void frmNet::buildStart()
{
    m_start = new QWidget(this);
    m_start->setObjectName(QStringLiteral("pageStart"));
    m_start->setGeometry(0, 36, 627, 399);

    text(m_start, tr("Ваше имя:"), QRect(16, 4, 90, 24), true);
    txtName = edit(m_start, "txtName", m_kept.name.isEmpty() ? tr("Игрок") : m_kept.name,
                   QRect(110, 4, 160, 24), Protocol::MaxNameLength);

    auto *create = new QGroupBox(tr("Создать игру на этой машине"), m_start);
    create->setGeometry(8, 36, 300, 96);
    text(create, tr("Порт:"), QRect(10, 28, 60, 24));
    txtPort = edit(create, "txtPort", QString::number(m_kept.port), QRect(74, 28, 70, 24), 5);
    txtPort->setValidator(new QIntValidator(1, 65535, txtPort));
    connect(push(create, "cmdCreate", tr("Создать"), QRect(160, 56, 128, 28)),
            &QPushButton::clicked, this, &frmNet::create);

    auto *join = new QGroupBox(tr("Присоединиться к игре"), m_start);
    join->setGeometry(318, 36, 300, 156);
    text(join, tr("Адрес:"), QRect(10, 28, 90, 24));
    txtAddress = edit(join, "txtAddress", m_kept.address, QRect(104, 28, 186, 24),
                      NetChoices::MaxAddressLength);
    text(join, tr("Порт:"), QRect(10, 56, 90, 24));
    txtJoinPort =
        edit(join, "txtJoinPort", QString::number(m_kept.joinPort), QRect(104, 56, 70, 24), 5);
    txtJoinPort->setValidator(new QIntValidator(1, 65535, txtJoinPort));
    text(join, tr("Код комнаты:"), QRect(10, 84, 90, 24));
    txtCode = edit(join, "txtCode", QString(), QRect(104, 84, 186, 24), Protocol::RoomCodeLength);
    chkWatch = new QCheckBox(tr("Только смотреть"), join);
    chkWatch->setObjectName(QStringLiteral("chkWatch"));
    chkWatch->setGeometry(10, 118, 140, 24);
    connect(push(join, "cmdJoin", tr("Присоединиться"), QRect(160, 116, 130, 28)),
            &QPushButton::clicked, this, &frmNet::join);

    text(m_start, tr("Игры в локальной сети:"), QRect(16, 140, 290, 22), true);
    lstGames = new QListWidget(m_start);
    lstGames->setObjectName(QStringLiteral("lstGames"));
    lstGames->setGeometry(16, 164, 292, 150);
    // A game's line is longer than the list is wide: it wraps rather than hides its end.
    lstGames->setWordWrap(true);
    lstGames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(lstGames, &QListWidget::currentRowChanged, this, [this](int row) {
        const QList<Discovery::FoundGame> games = m_discovery.games();
        if (row < 0 || row >= games.size())
            return;
        txtAddress->setText(games.at(row).address.toString());
        txtJoinPort->setText(QString::number(games.at(row).announcement.port));
        txtCode->setFocus();
    });
    text(m_start, tr("Адрес поиска игр:"), QRect(318, 204, 130, 24));
    txtLan =
        edit(m_start, "txtLan", m_kept.lan, QRect(452, 204, 166, 24), NetChoices::MaxAddressLength);
    txtLan->setToolTip(tr("127.0.0.1 — только эта машина; 255.255.255.255 — вся локальная сеть"));
    // Every address the field holds in full is listened on at once.
    connect(txtLan, &QLineEdit::textChanged, this, [this](const QString &typed) {
        if (!NetChoices::readLan(typed.trimmed()).address.isNull())
            listenForGames();
    });

    lblConnecting = text(m_start, tr("Соединяемся с сервером..."), QRect(318, 236, 300, 22), true);
    lblConnecting->setObjectName(QStringLiteral("lblConnecting"));
    lblConnecting->hide();

    connect(push(m_start, "cmdBack", tr("< Назад"), QRect(16, 360, 121, 27)), &QPushButton::clicked,
            this, [this] {
                keepChoices();
                emit backRequested();
            });
}

void frmNet::buildRoom()
{
    m_room = new QWidget(this);
    m_room->setObjectName(QStringLiteral("pageRoom"));
    m_room->setGeometry(0, 36, 627, 399);

    lblRoom = text(m_room, QString(), QRect(16, 0, 600, 22), true);
    lblRoom->setObjectName(QStringLiteral("lblRoom"));
    lblRoom->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblSettings = text(m_room, QString(), QRect(16, 22, 600, 20));
    lblSettings->setObjectName(QStringLiteral("lblSettings"));

    tblSeats = new QTableWidget(0, 5, m_room);
    tblSeats->setObjectName(QStringLiteral("tblSeats"));
    tblSeats->setGeometry(16, 46, 596, 150);
    tblSeats->setHorizontalHeaderLabels(
        {tr("Имя"), tr("Цвет"), tr("Машина"), tr("Кто играет"), tr("Готов")});
    tblSeats->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblSeats->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblSeats->setSelectionMode(QAbstractItemView::SingleSelection);
    tblSeats->verticalHeader()->setDefaultSectionSize(17);
    tblSeats->horizontalHeader()->setStretchLastSection(true);
    for (const auto &[column, width] : {std::pair{0, 130}, {1, 44}, {2, 150}, {3, 150}})
        tblSeats->setColumnWidth(column, width);

    txtSeatName =
        edit(m_room, "txtSeatName", QString(), QRect(16, 202, 150, 24), Protocol::MaxNameLength);
    cmbSeatPlayer = new QComboBox(m_room);
    cmbSeatPlayer->setObjectName(QStringLiteral("cmbSeatPlayer"));
    cmbSeatPlayer->addItems(playerNames());
    cmbSeatPlayer->setGeometry(172, 202, 160, 24);
    connect(push(m_room, "cmdAddSeat", tr("Добавить игрока"), QRect(338, 200, 134, 28)),
            &QPushButton::clicked, this, &frmNet::addSeat);
    connect(push(m_room, "cmdRemoveSeat", tr("Убрать игрока"), QRect(478, 200, 134, 28)),
            &QPushButton::clicked, this, &frmNet::removeSeat);

    chkReady = new QCheckBox(tr("Мои игроки готовы"), m_room);
    chkReady->setObjectName(QStringLiteral("chkReady"));
    chkReady->setGeometry(16, 232, 200, 24);
    lblWatchers = text(m_room, QString(), QRect(222, 232, 390, 24));
    lblWatchers->setObjectName(QStringLiteral("lblWatchers"));
    connect(chkReady, &QCheckBox::clicked, &m_client, &Client::setReady);

    lstChat = new QListWidget(m_room);
    lstChat->setObjectName(QStringLiteral("lstChat"));
    lstChat->setGeometry(16, 260, 596, 64);
    txtChat = edit(m_room, "txtChat", QString(), QRect(16, 328, 470, 24), Protocol::MaxChatLength);
    connect(txtChat, &QLineEdit::returnPressed, this, &frmNet::sendChat);
    connect(push(m_room, "cmdChat", tr("Сказать"), QRect(492, 326, 120, 28)), &QPushButton::clicked,
            this, &frmNet::sendChat);

    connect(push(m_room, "cmdLeave", tr("Выйти из комнаты"), QRect(16, 362, 150, 28)),
            &QPushButton::clicked, this, &frmNet::leaveRequested);
    cmdStart = push(m_room, "cmdStart", tr("Начать"), QRect(492, 362, 120, 28));
    connect(cmdStart, &QPushButton::clicked, &m_client, &Client::startMatch);
}

void frmNet::showStart()
{
    m_room->hide();
    m_start->show();
    setDefaultButton(findChild<QPushButton *>(QStringLiteral("cmdJoin")));
    m_discovery.stopAnnouncing();
    listenForGames();
}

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

bool frmNet::inRoom() const
{
    return m_room->isVisible();
}

void frmNet::setHosting(const QString &address, quint16 port)
{
    m_hostAddress = address;
    m_hostPort = port;
}

QHostAddress frmNet::lanAddress() const
{
    const QHostAddress address = NetChoices::readLan(txtLan->text().trimmed()).address;
    return address.isNull() ? Discovery::defaultAddress() : address;
}

quint16 frmNet::lanPort() const
{
    const quint16 port = NetChoices::readLan(txtLan->text().trimmed()).port;
    return port != 0 ? port : Discovery::DefaultPort;
}

void frmNet::listenForGames()
{
    if (!isVisible() || m_room->isVisible())
        return;
    m_discovery.setAddress(lanAddress(), lanPort());
    if (!m_discovery.listen())
        lstGames->clear();
}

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
    a.seats = Protocol::MaxSeats;
    a.playing = room.playing;
    m_discovery.setAddress(lanAddress(), lanPort());
    m_discovery.announce(a);
}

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

QString frmNet::machineName(const Protocol::RoomState &room, qint32 machine) const
{
    if (machine == 0)
        return tr("компьютер комнаты");
    const QString name = room.machineNames.value(room.machines.indexOf(machine));
    return machine == m_client.machine() ? name + tr(" (эта)") : name;
}

void frmNet::roomChanged(const Protocol::RoomState &room)
{
    lblRoom->setText(m_hostPort != 0 ? tr("Код комнаты: %1    Адрес: %2, порт %3")
                                           .arg(room.code, m_hostAddress)
                                           .arg(m_hostPort)
                                     : tr("Код комнаты: %1").arg(room.code));
    const Protocol::MatchSettings &s = room.settings;
    lblSettings->setText(
        tr("Стол %1×%2, борт: %3, пипы: %4, трение %5, торможение %6")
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
        cell(1, QString())->setBackground(DeskPainter::color(seat.colour));
        cell(2,
             machineName(room, seat.machine) + (seat.connected ? QString() : tr(" — нет связи")));
        cell(3, players.value(int(seat.player)));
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
    cmdStart->setVisible(m_client.isCreator());
    cmdStart->setEnabled(allReady && !room.playing);
    announce();
}

void frmNet::addSeat()
{
    const QString name = txtSeatName->text().trimmed();
    if (!Protocol::acceptableText(name, Protocol::MaxNameLength)) {
        m_platform.message(tr("Имя игрока должно быть непустым, не длиннее %1 знаков и "
                              "состоять из русских или латинских букв, цифр и знаков.")
                               .arg(Protocol::MaxNameLength),
                           UserDialogs::Icon::Information);
        return;
    }
    m_client.addSeat(name, SeatPlayer(qMax(0, cmbSeatPlayer->currentIndex())));
    txtSeatName->clear();
}

void frmNet::removeSeat()
{
    const int row = tblSeats->currentRow();
    if (row >= 0 && m_client.isLocalSeat(row + 1))
        m_client.removeSeat(row + 1);
}

void frmNet::sendChat()
{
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

void frmNet::showEvent(QShowEvent *event)
{
    FormWindow::showEvent(event);
    if (!m_room->isVisible())
        listenForGames();
}

void frmNet::hideEvent(QHideEvent *event)
{
    FormWindow::hideEvent(event);
    m_discovery.stopListening();
}

void frmNet::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_closing = true;
    m_discovery.stopAnnouncing();
    if (m_start->isVisible())
        keepChoices();
    emit quitRequested();
}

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
    return c;
}

void frmNet::keepChoices()
{
    const NetChoices now = choices();
    if (now == m_kept)
        return;
    const QString why = now.save(m_platform.folders().userFile(NetChoices::FileName));
    if (why.isEmpty()) {
        m_kept = now;
    } else if (!std::exchange(m_keepFailed, true)) {
        m_platform.message(
            tr("Не удалось сохранить выбор сетевой игры в файл %1.").arg(NetChoices::FileName) +
                NL2 + why,
            UserDialogs::Icon::Exclamation);
    }
}
