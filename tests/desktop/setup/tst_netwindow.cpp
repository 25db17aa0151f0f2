// The network window's start page. It keeps what the player typed between starts in
// "pvxnet.ini" in the player's folder: the next window shows it again, a damaged value
// gives its default, and nothing of a room (its code) is ever written. A game that cannot
// be reached is reported, not waited for in silence.

#include "GameCopy.h"
#include "PlayerHands.h"
#include "ScratchFolder.h"
#include "TestPlatform.h"

#include "core/files/TextCodec.h"
#include "desktop/app/Game.h"
#include "desktop/setup/frmMainMenu.h"
#include "desktop/setup/frmNet.h"
#include "net/Client.h"
#include "net/NetChoices.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>

#include <memory>

namespace {

using Copy = GameCopy;

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Every choice away from its default.
NetChoices chosen()
{
    NetChoices c;
    c.name = QStringLiteral("Ёжик");
    c.port = 47200;
    c.address = QStringLiteral("ryba.example.org");
    c.joinPort = 47300;
    c.lan = QStringLiteral("127.0.0.1:45999");
    return c;
}

} // namespace

class TestNetWindow : public QObject
{
    Q_OBJECT

    ScratchFolder scratch;

    QString path() const { return scratch.path() + u'/' + NetChoices::FileName; }

private slots:
    void init() { scratch.enterEmpty(); }

    // What the player typed comes back in the next start's window; the room's code stays
    // out of the file.
    void choicesComeBackInTheNextWindow()
    {
        const quint16 port = freeTcpPort();
        const quint16 lan = freeUdpPort();
        QVERIFY(port != 0 && lan != 0);
        const QString lanText = QStringLiteral("127.0.0.1:%1").arg(lan);
        QString code;
        {
            Copy a(scratch.path());
            frmNet *net = a.openNet();
            QVERIFY(net && net->isVisible());
            // A first start: the defaults, and no file yet.
            QCOMPARE(net->txtLan->text(), QStringLiteral("127.0.0.1"));
            QCOMPARE(net->txtPort->text(), QString::number(frmNet::DefaultPort));
            QVERIFY(!QFile::exists(path()));

            retype(net->txtName, QStringLiteral("Ёжик"));
            retype(net->txtLan, lanText);
            retype(net->txtPort, QString::number(port));
            retype(net->txtAddress, QStringLiteral("ryba.example.org"));
            retype(net->txtJoinPort, QStringLiteral("47300"));
            QTest::mouseClick(buttonOf(net, "cmdCreate"), Qt::LeftButton);
            QTRY_VERIFY(net->inRoom());
            // The creator has no seat yet, yet it came to play, not to watch.
            QVERIFY(net->lblWatchers->text().isEmpty());
            code = a.game->client()->room().code;
            QCOMPARE(code.size(), Protocol::RoomCodeLength);
        }
        const QByteArray bytes = bytesOf(path());
        QVERIFY(!bytes.isEmpty());
        QVERIFY(!bytes.contains(code.toLatin1()));
        // Windows-1251 and CR LF, as every file of the game.
        QVERIFY(bytes.contains(TextCodec::encode(QStringLiteral("Name=Ёжик\r\n"))));
        QVERIFY(!bytes.contains("\n\n") && bytes.count('\n') == bytes.count("\r\n"));

        Copy b(scratch.path());
        frmNet *net = b.openNet();
        QCOMPARE(net->txtName->text(), QStringLiteral("Ёжик"));
        QCOMPARE(net->txtPort->text(), QString::number(port));
        QCOMPARE(net->txtAddress->text(), QStringLiteral("ryba.example.org"));
        QCOMPARE(net->txtJoinPort->text(), QStringLiteral("47300"));
        QCOMPARE(net->txtLan->text(), lanText);
        QCOMPARE(net->lanPort(), lan);
        QVERIFY(net->txtCode->text().isEmpty());

        // Going back keeps what was typed since.
        retype(net->txtJoinPort, QStringLiteral("47400"));
        QTest::mouseClick(buttonOf(net, "cmdBack"), Qt::LeftButton);
        QCOMPARE(NetChoices::load(path()).joinPort, quint16(47400));
    }

    void joiningWhereNoGameListensSaysWhy()
    {
        const quint16 closed = freeTcpPort();
        QVERIFY(closed != 0);
        Copy a(scratch.path());
        frmNet *net = a.openNet();
        const qsizetype boxes = a.platform.texts().size();
        retype(net->txtAddress, QStringLiteral("127.0.0.1"));
        retype(net->txtJoinPort, QString::number(closed));
        retype(net->txtCode, QStringLiteral("ABCDEFGHJK"));
        QTest::mouseClick(buttonOf(net, "cmdJoin"), Qt::LeftButton);
        QTRY_COMPARE(a.platform.texts().size(), boxes + 1);
        QVERIFY2(a.platform.texts().last().startsWith(
                     QStringLiteral("Не удалось соединиться с сервером.")),
                 qPrintable(a.platform.texts().last()));
        QVERIFY(!net->inRoom());
        QCOMPARE(a.game->client()->status(), Client::Status::Offline);
        QVERIFY(buttonOf(net, "cmdJoin")->isEnabled() && !net->lblConnecting->isVisible());
    }

    // An address typed amiss is refused before any connection is opened.
    void aWrongAddressIsRefusedBeforeConnecting_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("a port") << "47188";
        QTest::newRow("a user") << "me@127.0.0.1";
        QTest::newRow("a path") << "127.0.0.1/x";
        QTest::newRow("a blank") << "127.0 .0.1";
    }
    void aWrongAddressIsRefusedBeforeConnecting()
    {
        QFETCH(QString, address);
        Copy a(scratch.path());
        frmNet *net = a.openNet();
        QSignalSpy tried(a.game->client(), &Client::statusChanged);
        retype(net->txtAddress, address);
        retype(net->txtCode, QStringLiteral("ABCDEFGHJK"));
        QTest::mouseClick(buttonOf(net, "cmdJoin"), Qt::LeftButton);
        QVERIFY(!a.platform.texts().isEmpty());
        QCOMPARE(a.platform.texts().last(), QStringLiteral("Неверный адрес: ") + address);
        QVERIFY(tried.isEmpty());
        QCOMPARE(a.game->client()->status(), Client::Status::Offline);
    }

    void aDamagedFileGivesTheDefaultsInTheWindow()
    {
        write(path(), QByteArray(3000, '\xff') + "\r\n\x01[pvxnet\r\nPort=\r\n");
        Copy a(scratch.path());
        frmNet *net = a.openNet();
        QCOMPARE(net->txtName->text(), QStringLiteral("Игрок"));
        QCOMPARE(net->txtPort->text(), QString::number(frmNet::DefaultPort));
        QCOMPARE(net->txtAddress->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(net->txtJoinPort->text(), QString::number(frmNet::DefaultPort));
        QCOMPARE(net->txtLan->text(), QStringLiteral("127.0.0.1"));
        QVERIFY(net->lanAddress().isLoopback());
    }

    void theFileGivesBackWhatItKept()
    {
        QVERIFY(chosen().save(path()).isEmpty());
        QCOMPARE(NetChoices::load(path()), chosen());
    }

    // One value damaged in a file of good ones: that choice alone falls back.
    void aDamagedValueGivesItsDefault_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("key");

        QTest::newRow("name too long") << "Name=" + QString(21, u'я') << "Name";
        QTest::newRow("name blank") << "Name=   "
                                    << "Name";
        QTest::newRow("name with a control") << "Name=Ёж\tик"
                                             << "Name";
        QTest::newRow("port over") << "Port=65536"
                                   << "Port";
        QTest::newRow("port nought") << "Port=0"
                                     << "Port";
        QTest::newRow("port not a number") << "Port=47l00"
                                           << "Port";
        QTest::newRow("port negative") << "Port=-1"
                                       << "Port";
        QTest::newRow("address with a path") << "Address=evil.org/x?y"
                                             << "Address";
        QTest::newRow("address with a user") << "Address=me@evil.org"
                                             << "Address";
        QTest::newRow("address blank") << "Address="
                                       << "Address";
        QTest::newRow("address too long") << "Address=" + QString(65, u'a') << "Address";
        QTest::newRow("address a port") << "Address=47188"
                                        << "Address";
        QTest::newRow("address short dotted") << "Address=10.1.2"
                                              << "Address";
        QTest::newRow("join port") << "JoinPort=99999"
                                   << "JoinPort";
        QTest::newRow("lan not an address") << "Lan=все"
                                            << "Lan";
        QTest::newRow("lan port nought") << "Lan=127.0.0.1:0"
                                         << "Lan";
        QTest::newRow("lan port over") << "Lan=127.0.0.1:70000"
                                       << "Lan";
        QTest::newRow("lan host name") << "Lan=localhost"
                                       << "Lan";
    }
    void aDamagedValueGivesItsDefault()
    {
        QFETCH(QString, line);
        QFETCH(QString, key);
        // The damaged line stands before the good one of its key: the first is read.
        QString text = chosen().text();
        text.insert(text.indexOf(TextCodec::LineEnd) + 2, line + TextCodec::LineEnd);
        write(path(), TextCodec::encode(text));

        const NetChoices read = NetChoices::load(path());
        const NetChoices defaults;
        NetChoices expected = chosen();
        if (key == u"Name")
            expected.name = defaults.name;
        else if (key == u"Port")
            expected.port = defaults.port;
        else if (key == u"Address")
            expected.address = defaults.address;
        else if (key == u"JoinPort")
            expected.joinPort = defaults.joinPort;
        else
            expected.lan = defaults.lan;
        QCOMPARE(read.name, expected.name);
        QCOMPARE(read.port, expected.port);
        QCOMPARE(read.address, expected.address);
        QCOMPARE(read.joinPort, expected.joinPort);
        QCOMPARE(read.lan, expected.lan);
    }

    // A file that cannot be read at all, or is no file of ours, gives every default.
    void anUnreadableFileGivesEveryDefault_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("another section") << QByteArray("[pvxset]\r\nPort=47200\r\n");
        QTest::newRow("too large") << QByteArray(17 * 1024 * 1024, 'x');
        QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff[pvxnet\x00", 10);
    }
    void anUnreadableFileGivesEveryDefault()
    {
        QFETCH(QByteArray, bytes);
        write(path(), bytes);
        QCOMPARE(NetChoices::load(path()), NetChoices());
    }

    void aFolderThatIsNoFileGivesTheDefaults()
    {
        QVERIFY(QDir().mkpath(path()));
        QString error;
        QCOMPARE(NetChoices::load(path(), &error), NetChoices());
        QVERIFY(!chosen().save(path()).isEmpty());
    }
};

QTEST_MAIN(TestNetWindow)
#include "tst_netwindow.moc"
