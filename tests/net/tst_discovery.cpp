// Finding games on the local network. Everything here is sent to 127.0.0.1 only.

#include "net/Discovery.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

namespace {

// A port on the loopback that nothing listens on just now.
quint16 freePort()
{
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::LocalHost, 0))
        return 0;
    return probe.localPort();
}

Discovery::Announcement sample()
{
    return {QStringLiteral("Маша"), 47001, 2, 4, false};
}

} // namespace

class TestDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void announcementReadsBackAsWritten()
    {
        const Discovery::Announcement a = sample();
        const auto back = Discovery::decode(Discovery::encode(a));
        QVERIFY(back.has_value());
        QCOMPARE(*back, a);
        // A name the files could not keep is sent as they would keep it.
        Discovery::Announcement odd = a;
        odd.name = QStringLiteral("Рыба🐟");
        QCOMPARE(Discovery::decode(Discovery::encode(odd))->name, QStringLiteral("Рыба?"));
    }

    // Each row spoils one thing of a good announcement; none of them is taken.
    void strangeDatagramsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        const QByteArray good = Discovery::encode(sample());
        auto with = [&good](int line, const QByteArray &text) {
            QList<QByteArray> lines = good.split('\n');
            lines[line] = text;
            return lines.join('\n');
        };
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("another game") << with(0, "PLOTVEX-LAN 2");
        QTest::newRow("port 0") << with(1, "0");
        QTest::newRow("port past 16 bits") << with(1, "65536");
        QTest::newRow("port with a sign") << with(1, "+4700");
        QTest::newRow("more seated than seats") << with(2, "5/4");
        QTest::newRow("nine seats") << with(2, "1/9");
        QTest::newRow("one seat") << with(2, "1/1");
        QTest::newRow("seats not a number") << with(2, "a/4");
        QTest::newRow("unknown state") << with(3, "closed");
        QTest::newRow("no name") << with(4, "");
        QTest::newRow("name too long") << with(4, QByteArray(21, 'a'));
        QTest::newRow("name outside the code page") << with(4, "\xF0\x9F\x90\x9F");
        QTest::newRow("name not UTF-8") << with(4, "\xC0\xC1");
        QTest::newRow("control in the name") << with(4, "a\tb");
        QTest::newRow("a sixth line") << good + "\nmore";
        QTest::newRow("oversize") << good + QByteArray(Discovery::MaxDatagram, ' ');
    }
    void strangeDatagramsAreRefused()
    {
        QFETCH(QByteArray, datagram);
        QVERIFY(!Discovery::decode(datagram).has_value());
    }

    // One machine announces, another hears it, sees it change, and forgets it once it
    // falls silent.
    void announcedGameIsFoundAndForgotten()
    {
        const quint16 port = freePort();
        QVERIFY(port != 0);
        Discovery host;
        Discovery guest;
        // Nothing set: the loopback.
        QCOMPARE(host.address(), QHostAddress(QHostAddress::LocalHost));
        host.setAddress(host.address(), port);
        guest.setAddress(QHostAddress(QHostAddress::LocalHost), port);
        guest.setForgetAfter(300);
        QVERIFY2(guest.listen(), qPrintable(guest.errorString()));

        Discovery::Announcement a = sample();
        QVERIFY(host.announce(a, 100));
        QTRY_COMPARE(guest.games().size(), 1);
        const Discovery::FoundGame found = guest.games().first();
        QCOMPARE(found.announcement, a);
        QCOMPARE(found.address, QHostAddress(QHostAddress::LocalHost));

        QSignalSpy changed(&guest, &Discovery::gamesChanged);
        a.seated = 4;
        a.playing = true;
        QVERIFY(host.announce(a, 100));
        QTRY_COMPARE(guest.games().value(0).announcement, a);
        QCOMPARE(guest.games().size(), 1); // the same game, not a second one
        QVERIFY(changed.count() >= 1);

        host.stopAnnouncing();
        QTRY_VERIFY(guest.games().isEmpty());
    }

    // A flood of strangers: garbage is dropped and no more than the cap of games is
    // remembered, while a real game still comes through afterwards.
    void floodIsCapped()
    {
        const quint16 port = freePort();
        QVERIFY(port != 0);
        Discovery guest;
        guest.setAddress(QHostAddress(QHostAddress::LocalHost), port);
        QVERIFY2(guest.listen(), qPrintable(guest.errorString()));

        QUdpSocket stranger;
        const QHostAddress here(QHostAddress::LocalHost);
        stranger.writeDatagram(QByteArray(4000, 'x'), here, port);
        stranger.writeDatagram("PLOTVEX-LAN 1\n", here, port);
        for (int i = 0; i < Discovery::MaxGames + 10; ++i) {
            Discovery::Announcement a = sample();
            a.port = quint16(40000 + i);
            stranger.writeDatagram(Discovery::encode(a), here, port);
        }
        QTRY_COMPARE(guest.games().size(), Discovery::MaxGames);
        for (const Discovery::FoundGame &g : guest.games())
            QVERIFY(g.announcement.port >= 40000 &&
                    g.announcement.port < 40000 + Discovery::MaxGames);
    }

    void unusableAddressIsRefused()
    {
        Discovery d;
        d.setAddress(QHostAddress(), Discovery::DefaultPort);
        QVERIFY(!d.announce(sample()));
        QVERIFY(!d.listen());
        QVERIFY(!d.errorString().isEmpty());
        QCOMPARE(d.announcementsSent(), 0);
    }
};

QTEST_MAIN(TestDiscovery)
#include "tst_discovery.moc"
