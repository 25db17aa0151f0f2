// The network window's start page. It keeps what the player typed between starts in
// "pvxnet.ini" in the player's folder: the next window shows it again, a damaged file
// gives the defaults, and nothing of a room (its code) is ever written. A game that
// cannot be reached is reported, not waited for in silence. The file itself is
// tst_netchoices'.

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
};

QTEST_MAIN(TestNetWindow)
#include "tst_netwindow.moc"
