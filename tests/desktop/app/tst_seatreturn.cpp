// A copy of the game killed in the middle of a network match and started again on the same
// player folder takes its seat back from the seat ticket it left there: a real second
// process, built as the program builds itself, asked "Вернуться в игру?" at its main menu.
// The test program runs itself as that copy (PVX_SEAT_FOLDER set); the other player and
// the room's server are in the test's own process. The ticket file itself: written for
// its user alone, and a damaged one is never taken.

#include "MatchKeys.h"
#include "ScratchFolder.h"
#include "TestPlatform.h"

#include "core/files/GameFolders.h"
#include "core/files/TextCodec.h"
#include "core/match/StateHash.h"
#include "desktop/app/Game.h"
#include "desktop/app/SeatTicket.h"
#include "desktop/play/frmMain.h"
#include "desktop/setup/frmMainMenu.h"
#include "net/Client.h"
#include "net/HeadlessPlayer.h"
#include "net/Server.h"

#include <QApplication>
#include <QMap>
#include <QProcess>
#include <QTest>

#include <cstdio>

namespace {

constexpr int Patience = 20'000; // ms any one wait may take
// The copy lives at most this long, whatever becomes of the test that started it.
constexpr int ChildLifeMs = 90'000;

const char *const FolderVar = "PVX_SEAT_FOLDER";
const char *const UrlVar = "PVX_SEAT_URL";
const char *const CodeVar = "PVX_SEAT_CODE";

QByteArray token(char fill)
{
    return QByteArray(Protocol::TokenSize, fill);
}

void say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

// The platform of a copy whose player answers "Вернуться в игру?" as told, whatever other
// boxes come first.
struct ReturnAnswer : TestPlatform
{
    using TestPlatform::TestPlatform;
    UserDialogs::Answer toReturn = UserDialogs::Answer::Yes;
    Answer showMessage(const QString &text, Icon icon, Buttons buttons,
                       const QString &caption) override
    {
        if (text.contains(QStringLiteral("Вернуться в игру?")))
            answers.prepend(toReturn);
        return TestPlatform::showMessage(text, icon, buttons, caption);
    }
};

// The copy of the game in its own process. With a room's code it joins that room through
// the program's client and takes a seat; without one it is a copy started again, which
// finds the ticket and says yes. Either way it plays its turns with its keys and tells
// the test what it did, a line each: "SEATED", "BACK turns hash ms", "MOVED turn".
int runCopy()
{
    ReturnAnswer platform(GameFolders(QString(), qEnvironmentVariable(FolderVar)));
    Game game(platform);
    game.run();
    const QString code = qEnvironmentVariable(CodeVar);
    if (!code.isEmpty()) {
        if (!QTest::qWaitFor([&] { return game.mainMenu() && game.mainMenu()->isVisible(); },
                             Patience))
            return 2;
        game.openNetGame();
        Client *client = game.client();
        client->setMachineName(QStringLiteral("Вася"));
        client->connectTo(QUrl(qEnvironmentVariable(UrlVar)));
        if (!QTest::qWaitFor([&] { return client->status() == Client::Status::Lobby; }, Patience))
            return 3;
        client->joinRoom(code);
        client->addSeat(QStringLiteral("Вася"));
        if (!QTest::qWaitFor([&] { return !client->tokens().isEmpty(); }, Patience))
            return 4;
        client->setReady(true);
    }
    QElapsedTimer life;
    life.start();
    bool seated = false;
    bool back = false;
    while (life.elapsed() < ChildLifeMs) {
        QTest::qWait(10);
        frmMain *w = game.match();
        if (!w || !w->isVisible() || game.client()->catchingUp() || w->catchingUp())
            continue;
        if (!seated && !code.isEmpty()) {
            say(QStringLiteral("SEATED"));
            seated = true;
        }
        if (!back && code.isEmpty() && game.lastReturnMs() >= 0) {
            say(QStringLiteral("BACK %1 %2 %3")
                    .arg(w->session().turns())
                    .arg(stateHash(w->state()))
                    .arg(game.lastReturnMs()));
            back = true;
        }
        if (!MatchKeys::waitForTurn(w) || !w->isVisible() || w->remoteTurn() ||
            w->session().isOver())
            continue;
        const int turns = w->session().turns();
        MatchKeys::strike(w, 2, -1, 6); // a nudge: the match goes on
        if (QTest::qWaitFor([&] { return !w->isVisible() || w->session().turns() > turns; },
                            Patience))
            say(QStringLiteral("MOVED %1").arg(turns + 1));
    }
    return 0;
}

// A copy of the game in a process of its own, and what it has said.
struct Copy
{
    QProcess process;
    QStringList lines;

    void start(const QString &folder, const QUrl &url, const QString &code)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(FolderVar), folder);
        env.insert(QString::fromLatin1(UrlVar), url.toString());
        env.insert(QString::fromLatin1(CodeVar), code);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &process, [this] {
            while (process.canReadLine())
                lines << QString::fromUtf8(process.readLine()).trimmed();
        });
        process.start(QCoreApplication::applicationFilePath(), {});
    }
    // The first line that begins with `word`, split at its blanks; empty until it came.
    QStringList said(const QString &word) const
    {
        for (const QString &line : lines)
            if (line.startsWith(word))
                return line.split(u' ');
        return {};
    }
    ~Copy()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

// The moves of the player in the test's process: nudges that keep every fish on the desk.
HeadlessPlayer::Mover gentleMoves()
{
    return [n = 0](const MatchState &) mutable {
        ++n;
        return KeyPlan{false, 5 * n, 3 - n % 7, 6};
    };
}

SeatTicket goodTicket()
{
    SeatTicket t;
    t.code = QStringLiteral("ABCDEFGH23");
    t.url = QUrl(QStringLiteral("ws://127.0.0.1:47100"));
    t.machine = QStringLiteral("Вася");
    t.tokens = {token('\x01'), token('\xfe')};
    return t;
}

} // namespace

class TestSeatReturn : public QObject
{
    Q_OBJECT

    ScratchFolder scratch;

    QString folder(const char *name)
    {
        QDir().mkpath(QString::fromLatin1(name));
        return scratch.path() + u'/' + QString::fromLatin1(name);
    }

private slots:
    void init() { scratch.enterEmpty(); }

    void aKilledCopyStartedAgainTakesItsSeatBack()
    {
        Server server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        HeadlessPlayer host;
        // The room's state after every move, by the number of moves made.
        QMap<int, quint64> hashes;
        connect(&host.client(), &Client::turnStarted, this,
                [&] { hashes.insert(host.match().turns(), host.match().hash()); });
        host.client().setMachineName(QStringLiteral("Аня"));
        host.client().connectTo(server.url());
        QTRY_COMPARE_WITH_TIMEOUT(host.client().status(), Client::Status::Lobby, Patience);
        host.client().createRoom(Protocol::MatchSettings{});
        QTRY_VERIFY_WITH_TIMEOUT(!host.client().room().code.isEmpty(), Patience);
        host.client().addSeat(QStringLiteral("Аня"));
        QTRY_VERIFY_WITH_TIMEOUT(!host.client().tokens().isEmpty(), Patience);
        host.client().setReady(true);
        host.setMover(gentleMoves());

        const QString player = folder("vasya");
        const QString ticket = player + u'/' + SeatTicket::FileName;
        auto first = std::make_unique<Copy>();
        first->start(player, server.url(), host.client().room().code);
        QTRY_VERIFY_WITH_TIMEOUT(host.client().room().seats.size() == 2 &&
                                     host.client().room().ready.size() == 2,
                                 Patience);
        host.client().startMatch();
        QTRY_VERIFY2_WITH_TIMEOUT(
            !first->said(QStringLiteral("MOVED")).isEmpty(),
            qPrintable(first->lines.join(u'|') + QStringLiteral(" turns %1 state %2 exit %3")
                                                     .arg(host.match().turns())
                                                     .arg(int(first->process.state()))
                                                     .arg(first->process.exitCode())),
            Patience);
        QTRY_VERIFY_WITH_TIMEOUT(host.match().turns() >= 3, Patience);
        // The copy keeps its seat's ticket for its user alone.
        QVERIFY(QFile::exists(ticket));
        QCOMPARE(QFile::permissions(ticket) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);

        // Killed mid-match, without a word to anyone.
        first->process.kill();
        QVERIFY(first->process.waitForFinished(Patience));
        const int mine = host.client().isLocalSeat(1) ? 2 : 1;
        QTRY_VERIFY_WITH_TIMEOUT(!host.client().room().seats.value(mine - 1).connected, Patience);
        QVERIFY(!host.over());

        // Started again on the same player folder: back in the seat, caught up.
        Copy second;
        second.start(player, QUrl(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!second.said(QStringLiteral("BACK")).isEmpty(), Patience);
        const QStringList back = second.said(QStringLiteral("BACK"));
        const int turns = back.value(1).toInt();
        QVERIFY(hashes.contains(turns));
        QCOMPARE(back.value(2).toULongLong(), hashes.value(turns));
        QVERIFY(host.client().room().seats.value(mine - 1).connected);
        qInfo("back in the seat and caught up at move %d, %s ms after the yes", turns,
              qPrintable(back.value(3)));

        // It moves its fish again with its keys, and every machine plays the move alike.
        QTRY_VERIFY_WITH_TIMEOUT(!second.said(QStringLiteral("MOVED")).isEmpty() || host.over(),
                                 Patience);
        if (!host.over())
            QTRY_VERIFY_WITH_TIMEOUT(host.match().turns() >=
                                         second.said(QStringLiteral("MOVED")).value(1).toInt(),
                                     Patience);
        QCOMPARE(server.desyncs(), 0);
    }

    // Written whole in the game's code page and line ends, and readable by its user alone,
    // also where a file readable by others stood before.
    void theTicketIsKeptForItsUserAlone()
    {
        const QString path = folder("p") + u'/' + SeatTicket::FileName;
        QFile before(path);
        QVERIFY(before.open(QIODevice::WriteOnly));
        before.close();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther));
        const SeatTicket t = goodTicket();
        QCOMPARE(t.save(path), QString());
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes,
                 TextCodec::encode(QStringLiteral("[pvxseat]\r\nCode=ABCDEFGH23\r\n"
                                                  "Url=ws://127.0.0.1:47100\r\n"
                                                  "Machine=Вася\r\n"
                                                  "Token1=01010101010101010101010101010101\r\n"
                                                  "Token2=fefefefefefefefefefefefefefefefe\r\n")));
        const std::optional<SeatTicket> read = SeatTicket::load(path);
        QVERIFY(read);
        QCOMPARE(read->code, t.code);
        QCOMPARE(read->url, t.url);
        QCOMPARE(read->machine, t.machine);
        QCOMPARE(read->tokens, t.tokens);
    }

    // A ticket damaged in one thing is never taken: no question, no connection, and the
    // file goes. The good one is asked about; a no removes it too.
    void aDamagedTicketIsIgnoredAndRemoved_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("asked");
        const auto row = [](const char *name, const char *from, const char *to,
                            bool asked = false) {
            QTest::newRow(name) << QString::fromUtf8(from) << QString::fromUtf8(to) << asked;
        };
        const QString one = QStringLiteral("Token1=") + QString::fromLatin1(token('\x01').toHex()) +
                            TextCodec::LineEnd;
        QString nine;
        for (int n = 3; n <= 9; ++n)
            nine += QStringLiteral("Token%1=%2\r\n").arg(n).arg(QString(32, u'a'));
        row("good", "", "", true);
        row("not ws", "ws://", "http://");
        row("address refused", "127.0.0.1", "-lead.example");
        row("address of digits", "127.0.0.1", "47188");
        row("address of three parts", "127.0.0.1", "127.0.1");
        row("no port", ":47100", "");
        row("port out of range", ":47100", ":70000");
        row("a path", ":47100", ":47100/room");
        row("user in the url", "ws://", "ws://me@");
        row("short token", "Token2=fefe", "Token2=fe");
        row("long token", "Token2=fefe", "Token2=fefefe");
        row("token not hex", "Token2=fefe", "Token2=zzfe");
        QTest::newRow("no first token") << one << QString() << false;
        row("code of another form", "Code=ABCDEFGH23", "Code=ABCDEFGH10");
        row("short code", "Code=ABCDEFGH23", "Code=ABCDEFGH2");
        row("no section", "[pvxseat]", "[pvxnet]");
        QTest::newRow("nine tokens")
            << QStringLiteral("Token2=") << nine + QStringLiteral("Token2=") << false;
    }
    void aDamagedTicketIsIgnoredAndRemoved()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, asked);
        const QString player = folder("p");
        const QString path = player + u'/' + SeatTicket::FileName;
        QString text = goodTicket().text();
        QVERIFY(from.isEmpty() || text.contains(from));
        text.replace(from, to);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TextCodec::encode(text));
        file.close();

        ReturnAnswer platform(GameFolders(QString(), player));
        platform.toReturn = UserDialogs::Answer::No;
        Game game(platform);
        game.run();
        QTRY_VERIFY_WITH_TIMEOUT(game.mainMenu() && game.mainMenu()->isVisible(), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(path), Patience);
        QCOMPARE(platform.texts().join(u'|').contains(QStringLiteral("Вернуться в игру?")), asked);
        QVERIFY(!game.client() || game.client()->status() == Client::Status::Offline);
        QVERIFY2(game.mainMenu()->isVisible(), qPrintable(platform.texts().join(u'|')));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(FolderVar))
        return runCopy();
    TestSeatReturn test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_seatreturn.moc"
