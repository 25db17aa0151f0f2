// The network window meets others through a server of the player's list: the real
// dedicated server runs as a program of its own on the loopback, copies of the game add
// it, see each other's public rooms (never a private one) in their room lists as they
// come, and join, watch or find a game from there with one click, on the connection
// that listed the rooms.

#include "GameCopy.h"
#include "PlayerHands.h"
#include "ScratchFolder.h"
#include "TestPlatform.h"

#include "core/files/TextCodec.h"
#include "desktop/app/Game.h"
#include "desktop/setup/frmMainMenu.h"
#include "desktop/setup/frmNet.h"
#include "desktop/setup/NetChoices.h"
#include "net/Client.h"
#include "net/Server.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

constexpr int Patience = 20'000; // ms any one wait may take

// A copy of the game with the connections its client was greeted on counted.
struct Copy : GameCopy
{
    explicit Copy(const QString &folder) : GameCopy(folder) {}
    frmNet *open()
    {
        frmNet *net = openNet();
        greetings = std::make_unique<QSignalSpy>(client(), &Client::connected);
        return net;
    }
    std::unique_ptr<QSignalSpy> greetings;
};

QString cellOf(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

class TestNetLobby : public QObject
{
    Q_OBJECT

    ScratchFolder scratch;
    QProcess server;
    quint16 port = 0;

    QString folder(const char *name)
    {
        const QString path = scratch.path() + u'/' + QString::fromLatin1(name);
        QDir().mkpath(path);
        return path;
    }

    // A copy whose pvxnet.ini already lists the server, chosen.
    std::unique_ptr<Copy> copyWithServer(const char *where, const QString &name, quint16 at = 0)
    {
        NetChoices choices;
        choices.name = name;
        choices.servers = {{QStringLiteral("127.0.0.1"), at ? at : port, false}};
        choices.server = 0;
        const QString path = folder(where);
        if (!choices.save(path + u'/' + NetChoices::FileName).isEmpty())
            return nullptr;
        return std::make_unique<Copy>(path);
    }

    // The copy's window on its server's page, greeted by the server.
    static void browsing(Copy &copy)
    {
        frmNet *net = copy.open();
        QVERIFY(net->tabStart->currentIndex() == 0);
        QTRY_COMPARE_WITH_TIMEOUT(copy.client()->status(), Client::Status::Lobby, Patience);
    }

    // A room of the copy's own through its window: named, listed or private.
    static void createRoom(Copy &copy, const QString &name, bool listed, int seats = 8)
    {
        frmNet *net = copy.net();
        retype(net->txtRoomName, name);
        if (net->chkListed->isChecked() != listed)
            click(net->chkListed);
        net->spnSeats->setFocus();
        while (net->spnSeats->value() > seats)
            QTest::keyClick(net->spnSeats, Qt::Key_Down);
        QTest::mouseClick(buttonOf(net, "cmdCreateRoom"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(net->inRoom(), Patience);
    }

    // Waits until the copy's list shows `rows` rooms, refreshed by itself.
    static void listed(Copy &copy, int rows)
    {
        QTRY_COMPARE_WITH_TIMEOUT(copy.net()->tblRooms->rowCount(), rows, Patience);
    }

private slots:
    void init()
    {
        scratch.enterEmpty();
        server.start(QStringLiteral(PLOTVEX_SERVER),
                     {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
        QVERIFY(server.waitForStarted(Patience));
        QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), Patience);
        const QString line = QString::fromLatin1(server.readLine()).trimmed();
        QVERIFY2(line.startsWith(QLatin1String("listening 127.0.0.1:")), qPrintable(line));
        port = quint16(line.section(u':', 1).toUInt());
        QVERIFY(port != 0);
    }

    void cleanup()
    {
        server.kill();
        server.waitForFinished(Patience);
    }

    // A player adds the server by typing it and pressing ENTER; it is kept in the file
    // and browsed at once. ESC goes back to the main menu.
    void aServerTypedIsKeptAndBrowsed()
    {
        Copy a(folder("a"));
        frmNet *net = a.open();
        // No server yet: the window opens where it always did.
        QCOMPARE(net->tabStart->currentIndex(), 1);
        QTabBar *tabs = net->tabStart->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(net->tabStart->currentIndex(), 0);
        QCOMPARE(net->focusWidget(), net->txtServerAddress);
        type(net->txtServerAddress, QStringLiteral("127.0.0.1"));
        retype(net->txtServerPort, QString::number(port));
        QTest::keyClick(net->txtServerPort, Qt::Key_Return);
        QCOMPARE(net->cmbServer->count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(a.client()->status(), Client::Status::Lobby, Patience);
        QCOMPARE(net->lblServer->text(), QStringLiteral("Сервер «127.0.0.1»."));
        // The server's line is in the file at once, the room list empty.
        const NetChoices kept =
            NetChoices::load(a.platform.folders().userFile(NetChoices::FileName));
        QCOMPARE(kept.servers.size(), 1);
        QCOMPARE(kept.servers.first().url(), QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
        QCOMPARE(net->tblRooms->rowCount(), 0);
        QVERIFY(!a.platform.texts().join(u' ').contains(QStringLiteral("сервер")));

        QTest::keyClick(net, Qt::Key_Escape);
        QVERIFY(!net->isVisible());
        QVERIFY(a.game->mainMenu()->isVisible());
        QCOMPARE(a.client()->status(), Client::Status::Offline);
    }

    // A room opened on the server through one window appears in the other window's list
    // as it comes, and is joined from there at one click, on the connection that listed.
    void aRoomOnTheServerIsJoinedFromTheList_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Играть") << false;
        QTest::newRow("double-click") << true;
    }
    void aRoomOnTheServerIsJoinedFromTheList()
    {
        QFETCH(bool, doubleClick);
        auto a = copyWithServer("a", QStringLiteral("Аня"));
        auto b = copyWithServer("b", QStringLiteral("Боря"));
        QVERIFY(a && b);
        browsing(*a);
        browsing(*b);
        listed(*b, 0);
        const qsizetype boxes = b->platform.texts().size();

        createRoom(*a, QStringLiteral("Аквариум"), true, 3);
        const Protocol::RoomState &room = a->client()->room();
        QCOMPARE(room.name, QStringLiteral("Аквариум"));
        QVERIFY(room.listed);
        QCOMPARE(int(room.seatLimit), 3);
        QVERIFY(a->net()->lblRoom->text().contains(room.code));
        // The first player of the machine is seated as before.
        QTest::mouseClick(buttonOf(a->net(), "cmdAddSeat"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(a->net()->tblSeats->rowCount(), 1, Patience);

        // B's list has it by the next refresh, in every column.
        listed(*b, 1);
        QTRY_COMPARE_WITH_TIMEOUT(cellOf(b->net()->tblRooms, 0, 2), QStringLiteral("1 из 3"),
                                  Patience);
        const QTableWidget *rooms = b->net()->tblRooms;
        QCOMPARE(cellOf(rooms, 0, 0), QStringLiteral("Аквариум"));
        QCOMPARE(cellOf(rooms, 0, 1), QStringLiteral("Аня"));
        // The game's own settings: walls and posts on.
        QVERIFY(room.settings.border && room.settings.posts);
        // The options' words: a wall, not a "борт".
        QCOMPARE(cellOf(rooms, 0, 3), QStringLiteral("600×400, стенка, пипы"));
        QCOMPARE(cellOf(rooms, 0, 4), QStringLiteral("0"));
        QCOMPARE(cellOf(rooms, 0, 5), QStringLiteral("ждёт игроков"));

        if (doubleClick) {
            // The first press of a double-click arrives as a press of its own.
            const QPoint at = rooms->visualRect(rooms->model()->index(0, 1)).center();
            QTest::mouseClick(rooms->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(rooms->viewport(), Qt::LeftButton, {}, at);
        } else
            QTest::mouseClick(buttonOf(b->net(), "cmdPlay"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(b->net()->inRoom(), Patience);
        QCOMPARE(b->client()->room().code, room.code);
        QVERIFY(!b->client()->isSpectator());
        // Neither copy connected twice.
        QCOMPARE(a->greetings->size(), 1);
        QCOMPARE(b->greetings->size(), 1);
        QCOMPARE(b->platform.texts().size(), boxes);
    }

    // A private room is never listed, its code is on its creator's room page, and it is
    // joined by that code typed with ENTER.
    void theListShowsPublicRoomsAndNotPrivateOnes()
    {
        auto a = copyWithServer("a", QStringLiteral("Аня"));
        auto b = copyWithServer("b", QStringLiteral("Боря"));
        QVERIFY(a && b);
        browsing(*a);
        createRoom(*a, QStringLiteral("Тайная"), false);
        const QString code = a->client()->room().code;
        QVERIFY(!a->client()->room().listed);
        QVERIFY(a->net()->lblRoom->text().contains(code));
        QVERIFY(a->net()->lblRoom->text().contains(QStringLiteral("Закрытая")));

        // A public room of a machine without a window, beside it.
        Client c;
        c.setMachineName(QStringLiteral("Вера"));
        c.connectTo(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
        QTRY_COMPARE_WITH_TIMEOUT(c.status(), Client::Status::Lobby, Patience);
        c.createRoom(Protocol::MatchSettings{}, true, QString(), 4);
        QTRY_COMPARE_WITH_TIMEOUT(c.status(), Client::Status::InRoom, Patience);

        browsing(*b);
        listed(*b, 1);
        // A few refreshes later it is still the public room alone, under its creator.
        QSignalSpy lists(b->client(), &Client::roomsListed);
        QTRY_VERIFY_WITH_TIMEOUT(lists.size() >= 3, Patience);
        QCOMPARE(b->net()->tblRooms->rowCount(), 1);
        QCOMPARE(cellOf(b->net()->tblRooms, 0, 0), QStringLiteral("Вера"));
        QCOMPARE(cellOf(b->net()->tblRooms, 0, 2), QStringLiteral("0 из 4"));

        click(b->net()->txtServerCode);
        type(b->net()->txtServerCode, code.toLower());
        QTest::keyClick(b->net()->txtServerCode, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(b->net()->inRoom(), Patience);
        QCOMPARE(b->client()->room().code, code);
        QCOMPARE(b->greetings->size(), 1);
    }

    // "Найти игру" takes the waiting public room, or opens a public room when none waits.
    void findingAGameJoinsTheWaitingRoom_data()
    {
        QTest::addColumn<bool>("waiting");
        QTest::newRow("a room waits") << true;
        QTest::newRow("none waits") << false;
    }
    void findingAGameJoinsTheWaitingRoom()
    {
        QFETCH(bool, waiting);
        auto a = copyWithServer("a", QStringLiteral("Аня"));
        auto b = copyWithServer("b", QStringLiteral("Боря"));
        QVERIFY(a && b);
        QString code;
        if (waiting) {
            browsing(*a);
            createRoom(*a, QStringLiteral("Аквариум"), true);
            code = a->client()->room().code;
        }
        browsing(*b);
        listed(*b, waiting ? 1 : 0);
        QTest::mouseClick(buttonOf(b->net(), "cmdFind"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(b->net()->inRoom(), Patience);
        QCOMPARE(b->client()->isCreator(), !waiting);
        QVERIFY(b->client()->room().listed);
        QVERIFY(b->net()->lblRoom->text().contains(
            waiting ? QStringLiteral("Комната «Аквариум» в списке сервера")
                    : QStringLiteral("Открытая комната в списке сервера")));
        if (waiting)
            QCOMPARE(b->client()->room().code, code);
        QCOMPARE(b->greetings->size(), 1);
    }

    // "Смотреть" enters the room chosen in the list as a watcher, whom the room names.
    void watchingFromTheList()
    {
        auto a = copyWithServer("a", QStringLiteral("Аня"));
        auto b = copyWithServer("b", QStringLiteral("Боря"));
        QVERIFY(a && b);
        browsing(*a);
        createRoom(*a, QStringLiteral("Аквариум"), true);
        browsing(*b);
        listed(*b, 1);
        const QTableWidget *rooms = b->net()->tblRooms;
        QTest::mouseClick(rooms->viewport(), Qt::LeftButton, {},
                          rooms->visualRect(rooms->model()->index(0, 0)).center());
        QTest::mouseClick(buttonOf(b->net(), "cmdWatch"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(b->net()->inRoom(), Patience);
        QVERIFY(b->client()->isSpectator());
        QCOMPARE(b->client()->room().code, a->client()->room().code);
        QTRY_VERIFY_WITH_TIMEOUT(a->net()->lblWatchers->text().contains(QStringLiteral("Боря")),
                                 Patience);
        // The seats are not a watcher's to take.
        QVERIFY(!buttonOf(b->net(), "cmdAddSeat")->isEnabled());
    }

    // The server's name and words are shown once connected; words longer than the
    // label holds end in "…" there and are whole in its tool tip.
    void theServersWordsAreShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("motd");
        QTest::addColumn<bool>("whole");
        QTest::newRow("a few") << QStringLiteral("Пруд") << QStringLiteral("Добро пожаловать!")
                               << true;
        // The longest name and words of the widest letters: far more than four lines.
        QTest::newRow("as many as it may")
            << QStringLiteral("Пруд").repeated(Protocol::MaxServerNameLength / 4)
            << QStringLiteral("ЖЩШЮМ ").repeated(Protocol::MaxMotdLength / 6) << false;
    }
    void theServersWordsAreShown()
    {
        QFETCH(QString, name);
        QFETCH(QString, motd);
        QFETCH(bool, whole);
        Server ours;
        ours.setGreeting(name, motd);
        QVERIFY(ours.listen(QHostAddress::LocalHost, 0));
        auto a = copyWithServer("a", QStringLiteral("Аня"), ours.port());
        QVERIFY(a);
        browsing(*a);
        QLabel *label = a->net()->lblServer;
        const QString said = QStringLiteral("Сервер «%1»: %2").arg(name, motd);
        QTRY_VERIFY_WITH_TIMEOUT(label->text().startsWith(said.left(20)), Patience);
        QCOMPARE(label->text() == said, whole);
        QCOMPARE(label->toolTip(), whole ? QString() : said);
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
        if (!whole)
            QVERIFY(label->text().endsWith(u'…') && said.startsWith(label->text().chopped(1)));
    }

    // A server of the list that does not answer is told in the game's words where the
    // list would be, with no box, and not tried again behind the player's back.
    void aServerThatDoesNotAnswerIsTold()
    {
        server.kill();
        QVERIFY(server.waitForFinished(Patience));
        auto a = copyWithServer("a", QStringLiteral("Аня"));
        QVERIFY(a);
        frmNet *net = a->open();
        const QString why = QStringLiteral("Не удалось соединиться с сервером.");
        QTRY_VERIFY_WITH_TIMEOUT(net->lblServer->text().contains(why), Patience);
        QVERIFY(net->lblServer->text().startsWith(QStringLiteral("Нет связи с сервером.")));
        QCOMPARE(a->client()->status(), Client::Status::Offline);
        QVERIFY(a->platform.texts().filter(why).isEmpty());
        QTest::qWait(3 * frmNet::MinRefreshMs);
        QCOMPARE(a->client()->status(), Client::Status::Offline);
        QVERIFY(a->platform.texts().filter(why).isEmpty());
        QVERIFY(buttonOf(net, "cmdPlay")->isEnabled());
    }
};

QTEST_MAIN(TestNetLobby)
#include "tst_netlobby.moc"
