// The network window's choices kept between starts, "pvxnet.ini": what is saved reads
// back, a damaged value gives its own default and leaves the others, a damaged server line
// leaves out that server alone, a file written before servers were kept reads as it did,
// and a file that is no file of ours gives every default.

#include "ScratchFolder.h"

#include "core/files/TextCodec.h"
#include "desktop/setup/NetChoices.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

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
    c.servers = {{QStringLiteral("ryba.example.org"), 47100, true},
                 {QStringLiteral("10.0.0.7"), 47200, false},
                 {QStringLiteral("::1"), 47300, false}};
    c.server = 1;
    return c;
}

// A file as the game wrote it before it kept servers.
const QByteArray OldFile = "[pvxnet]\r\nName=\xa8\xe6\xe8\xea\r\nPort=47200\r\n"
                           "Address=ryba.example.org\r\nJoinPort=47300\r\nLan=127.0.0.1:45999\r\n";

} // namespace

class TestNetChoices : public QObject
{
    Q_OBJECT

    ScratchFolder scratch;

    QString path() const { return scratch.path() + u'/' + NetChoices::FileName; }

private slots:
    void init() { scratch.enterEmpty(); }

    void theFileGivesBackWhatItKept()
    {
        QVERIFY(chosen().save(path()).isEmpty());
        QCOMPARE(NetChoices::load(path()), chosen());
        QFile f(path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Each server on a line of its own, numbered from 1, the one chosen after it;
        // Windows-1251 and CR LF.
        QCOMPARE(f.readAll(), OldFile + "Server1=wss://ryba.example.org:47100\r\n"
                                        "Server2=ws://10.0.0.7:47200\r\nLastServer=2\r\n"
                                        "Server3=ws://[::1]:47300\r\n");
    }

    // A file of the game before it kept servers reads as it did, and choices without a
    // server are written as it was.
    void aFileWithoutServersReadsAsBefore()
    {
        write(path(), OldFile);
        NetChoices expected = chosen();
        expected.servers.clear();
        expected.server = -1;
        QCOMPARE(NetChoices::load(path()), expected);
        QCOMPARE(TextCodec::encode(expected.text()), OldFile);
    }

    // One server line damaged among good ones: that server alone is left out, and the
    // choice of the last server follows its line.
    void aDamagedServerLineLeavesOutThatServer_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("no scheme") << "ryba.example.org:47100";
        QTest::newRow("another scheme") << "http://ryba.example.org:47100";
        QTest::newRow("no port") << "ws://ryba.example.org";
        QTest::newRow("port nought") << "ws://ryba.example.org:0";
        QTest::newRow("port over") << "ws://ryba.example.org:65536";
        QTest::newRow("port and blank") << "ws://ryba.example.org:47100 ";
        QTest::newRow("a user") << "ws://me@ryba.example.org:47100";
        QTest::newRow("a path") << "ws://ryba.example.org/x:47100";
        QTest::newRow("a port for an address") << "ws://47188:47100";
        QTest::newRow("IPv6 without brackets") << "ws://::1:47100";
        QTest::newRow("a name in brackets") << "ws://[ryba.example.org]:47100";
        QTest::newRow("blank") << "";
        QTest::newRow("a server twice") << "ws://10.0.0.7:47200";
    }
    void aDamagedServerLineLeavesOutThatServer()
    {
        QFETCH(QString, line);
        const QString end = TextCodec::LineEnd;
        write(path(),
              OldFile + TextCodec::encode("Server1=ws://10.0.0.7:47200" + end + "Server2=" + line +
                                          end + "Server3=wss://ryba.example.org:47100" + end +
                                          "LastServer=3" + end));
        const NetChoices read = NetChoices::load(path());
        const QList<NetChoices::ServerEntry> expected = {
            {QStringLiteral("10.0.0.7"), 47200, false},
            {QStringLiteral("ryba.example.org"), 47100, true}};
        QCOMPARE(read.servers, expected);
        QCOMPARE(read.server, 1);
        QCOMPARE(read.lan, chosen().lan);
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

QTEST_GUILESS_MAIN(TestNetChoices)
#include "tst_netchoices.moc"
