// plotvex-server as a program (its usage, its first lines, its greeting and its cap of
// connections) and pvx-netload against it on loopback: the room list, a room refused,
// a server gone, the moves counted, the watchers of a crowded room and a bystander's
// chat; pvx-stranger's attack on it, after which it still serves.

#include "core/files/ReplayRecord.h"
#include "core/files/SettingsForm.h"
#include "core/model/MatchState.h"
#include "net/HeadlessPlayer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

using namespace Protocol;

namespace {

constexpr int Patience = 20'000; // ms any one wait may take before the test fails
// A whole load run of a few small rooms.
constexpr int RunPatience = 60'000;

// A plotvex-server process on 127.0.0.1 with any free port, stopped with SIGTERM at the
// end (killed if it does not stop).
struct ServerProcess
{
    QProcess process;
    QString firstLine, secondLine;
    quint16 port = 0;

    bool start(QStringList args)
    {
        args.prepend(QStringLiteral("127.0.0.1:0"));
        args.prepend(QStringLiteral("--listen"));
        process.start(QStringLiteral(PLOTVEX_SERVER), args);
        if (!process.waitForStarted(Patience))
            return false;
        for (QString *line : {&firstLine, &secondLine}) {
            if (!QTest::qWaitFor([this] { return process.canReadLine(); }, Patience))
                return false;
            *line = QString::fromUtf8(process.readLine()).chopped(1);
        }
        if (!firstLine.startsWith(QLatin1String("listening 127.0.0.1:")))
            return false;
        port = quint16(firstLine.section(u':', 1).toUInt());
        return port > 0;
    }
    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)); }
    bool stop()
    {
        if (process.state() == QProcess::NotRunning)
            return true;
        ::kill(pid_t(process.processId()), SIGTERM);
        return process.waitForFinished(Patience);
    }
    ~ServerProcess()
    {
        if (!stop()) {
            process.kill();
            process.waitForFinished(Patience);
        }
    }
};

// A finished pvx-netload run: its exit code (-1 when it crashed or had to be killed) and
// what it printed.
struct LoadRun
{
    int code = -1;
    QString out, err;
};

LoadRun runLoad(const QStringList &args, int patience = RunPatience)
{
    QProcess p;
    p.start(QStringLiteral(PVX_NETLOAD), args);
    LoadRun run;
    if (!p.waitForFinished(patience)) {
        p.kill();
        p.waitForFinished(Patience);
    } else if (p.exitStatus() == QProcess::NormalExit) {
        run.code = p.exitCode();
    }
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// The figure on the line "NAME figure" of a load run's output, -1 without the line.
int figure(const QString &out, const QString &name)
{
    const QRegularExpression line(QStringLiteral("^%1 (\\d+)$").arg(name),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The moves of every record in a folder.
int recordedMoves(const QString &dir)
{
    int moves = 0;
    for (const QFileInfo &file : QDir(dir).entryInfoList({QStringLiteral("*.sav")})) {
        MatchState state;
        SettingsForm form;
        ReplayRecord::Loaded record;
        if (!ReplayRecord::Load(file.filePath(), state, form, record).ok())
            return -1;
        moves += int(record.moves.size());
    }
    return moves;
}

// A machine in the lobby of the server.
std::unique_ptr<HeadlessPlayer> machine(const QUrl &url, const QString &name)
{
    auto p = std::make_unique<HeadlessPlayer>();
    p->client().setMachineName(name);
    p->client().connectTo(url);
    if (!QTest::qWaitFor([&p] { return p->client().status() == Client::Status::Lobby; }, Patience))
        return nullptr;
    return p;
}

} // namespace

class TestPvxNetload : public QObject
{
    Q_OBJECT

private slots:
    void theServerPrintsItsUsageOnHelp()
    {
        QProcess p;
        p.start(QStringLiteral(PLOTVEX_SERVER), {QStringLiteral("--help")});
        QVERIFY(p.waitForFinished(Patience));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(out.startsWith(QLatin1String("usage: plotvex-server --listen HOST:PORT")),
                 qPrintable(out));
        for (const char *option : {"--records", "--max-rooms", "--max-connections",
                                   "--rooms-per-address", "--name", "--motd", "--tls-cert"})
            QVERIFY2(out.contains(QLatin1String(option)), option);
        QCOMPARE(p.readAllStandardError(), QByteArray());
    }

    // The second line is the raised limit of open files, and the name and words given
    // reach whoever connects.
    void theServerSaysItsOpenFilesAndGreetsWithItsName()
    {
        ServerProcess server;
        QVERIFY(server.start({QStringLiteral("--name"), QStringLiteral("Дача"),
                              QStringLiteral("--motd"), QStringLiteral("Играем по пятницам")}));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^open files (\\d+)$")).match(server.secondLine);
        QVERIFY2(m.hasMatch(), qPrintable(server.secondLine));
        // As the system keeps it for the process, raised to its hard limit.
        QFile limits(QStringLiteral("/proc/%1/limits").arg(server.process.processId()));
        QVERIFY(limits.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch kept =
            QRegularExpression(QStringLiteral("^Max open files\\s+(\\d+)\\s+(\\d+)"),
                               QRegularExpression::MultilineOption)
                .match(QString::fromLatin1(limits.readAll()));
        QVERIFY(kept.hasMatch());
        QCOMPARE(m.captured(1), kept.captured(1));
        QCOMPARE(kept.captured(1), kept.captured(2));

        const auto p = machine(server.url(), QStringLiteral("Гость"));
        QVERIFY(p);
        QCOMPARE(p->client().serverName(), QStringLiteral("Дача"));
        QCOMPARE(p->client().motd(), QStringLiteral("Играем по пятницам"));
    }

    void theServerTakesNoMoreConnectionsThanTold()
    {
        ServerProcess server;
        QVERIFY(server.start({QStringLiteral("--max-connections"), QStringLiteral("1")}));
        const auto first = machine(server.url(), QStringLiteral("Первый"));
        QVERIFY(first);
        Client second;
        QSignalSpy gone(&second, &Client::disconnected);
        second.connectTo(server.url());
        QVERIFY(gone.wait(Patience));
        QVERIFY(!gone.first().first().toString().isEmpty());
        QCOMPARE(first->client().status(), Client::Status::Lobby);
    }

    // A public room, a private one beside it: the list names the public one alone, by its
    // name or else its creator's machine, waiting or playing.
    void theListShowsThePublicRoomsOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("play");
        QTest::addColumn<QString>("shown");
        QTest::newRow("named") << QStringLiteral("Вечер у Кати") << false
                               << QStringLiteral("1/4 waiting Вечер у Кати");
        QTest::newRow("by its creator")
            << QString() << false << QStringLiteral("1/4 waiting Дача-2");
        QTest::newRow("playing") << QStringLiteral("Турнир") << true
                                 << QStringLiteral("2/4 playing Турнир");
    }

    void theListShowsThePublicRoomsOnly()
    {
        QFETCH(QString, name);
        QFETCH(bool, play);
        QFETCH(QString, shown);
        ServerProcess server;
        QVERIFY(server.start({}));

        const auto open = machine(server.url(), QStringLiteral("Дача-2"));
        const auto hidden = machine(server.url(), QStringLiteral("Кухня"));
        QVERIFY(open && hidden);
        open->client().createRoom(MatchSettings{}, true, name, 4);
        hidden->client().createRoom(MatchSettings{}, false, QStringLiteral("Свои"), 4);
        QTRY_COMPARE_WITH_TIMEOUT(open->client().status(), Client::Status::InRoom, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(hidden->client().status(), Client::Status::InRoom, Patience);
        open->client().addSeat(QStringLiteral("Катя"));
        hidden->client().addSeat(QStringLiteral("Петя"));
        QTRY_COMPARE_WITH_TIMEOUT(open->client().room().seats.size(), 1, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(hidden->client().room().seats.size(), 1, Patience);
        const QString code = open->client().room().code;
        const QString secret = hidden->client().room().code;

        std::unique_ptr<HeadlessPlayer> guest;
        if (play) {
            // Nobody moves: the match stays under way.
            guest = machine(server.url(), QStringLiteral("Балкон"));
            QVERIFY(guest);
            guest->client().joinRoom(code);
            QTRY_COMPARE_WITH_TIMEOUT(guest->client().status(), Client::Status::InRoom, Patience);
            guest->client().addSeat(QStringLiteral("Оля"));
            QTRY_COMPARE_WITH_TIMEOUT(open->client().room().seats.size(), 2, Patience);
            open->client().setReady(true);
            guest->client().setReady(true);
            QTRY_COMPARE_WITH_TIMEOUT(open->client().room().ready.size(), 2, Patience);
            open->client().startMatch();
            QTRY_VERIFY_WITH_TIMEOUT(open->client().room().playing, Patience);
        }

        const LoadRun run =
            runLoad({QStringLiteral("--server"), server.url().toString(), QStringLiteral("--list")},
                    Patience);
        QCOMPARE(run.code, 0);
        QCOMPARE(run.out, QStringLiteral("room %1 %2\nrooms 1\n").arg(code, shown));
        QVERIFY(!run.out.contains(secret));
        QCOMPARE(run.err, QString());
    }

    // Room three finds no place: it is counted and told, the two others play, and the
    // run ends with a failure.
    void aRefusedRoomEndsTheRunWithAnError()
    {
        ServerProcess server;
        QVERIFY(server.start({QStringLiteral("--max-rooms"), QStringLiteral("2")}));
        const LoadRun run =
            runLoad({QStringLiteral("--server"), server.url().toString(), QStringLiteral("--rooms"),
                     QStringLiteral("3"), QStringLiteral("--seats"), QStringLiteral("2"),
                     QStringLiteral("--games"), QStringLiteral("1"), QStringLiteral("--strength"),
                     QStringLiteral("weak")});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(errorText(Error::TooManyRooms)), qPrintable(run.err));
        QCOMPARE(figure(run.out, QStringLiteral("errors")), 1);
        QCOMPARE(figure(run.out, QStringLiteral("matches")), 2);
    }

    // The server goes in the middle of endless matches: every room gives up, each counted
    // once, and the run ends. (A master thinks long enough to stay under the server's
    // cap of messages a second.)
    void aServerGoneEndsTheRunWithAnError()
    {
        ServerProcess server;
        QVERIFY(server.start({}));
        QProcess load;
        load.start(QStringLiteral(PVX_NETLOAD),
                   {QStringLiteral("--server"), server.url().toString(), QStringLiteral("--rooms"),
                    QStringLiteral("2"), QStringLiteral("--seats"), QStringLiteral("2"),
                    QStringLiteral("--games"), QStringLiteral("1000000"),
                    QStringLiteral("--strength"), QStringLiteral("master")});
        QVERIFY(load.waitForStarted(Patience));
        QTest::qWait(1000);
        QCOMPARE(load.state(), QProcess::Running);
        server.process.kill();
        QVERIFY(server.process.waitForFinished(Patience));
        if (load.state() != QProcess::NotRunning && !load.waitForFinished(Patience)) {
            load.kill();
            load.waitForFinished(Patience);
            QFAIL(qPrintable(QStringLiteral("pvx-netload went on without its server: ") +
                             QString::fromUtf8(load.readAllStandardError())));
        }
        QCOMPARE(load.exitStatus(), QProcess::NormalExit);
        QCOMPARE(load.exitCode(), 1);
        const QString err = QString::fromUtf8(load.readAllStandardError());
        QVERIFY2(err.contains(QLatin1String("disconnected")), qPrintable(err));
        QCOMPARE(figure(QString::fromUtf8(load.readAllStandardOutput()), QStringLiteral("errors")),
                 2);
    }

    // Watchers go to the first room: as many as it has places for beside its seats watch
    // its matches to the end with the room's state; the rest are refused as crowded and
    // counted apart, no error.
    void watchersAreAdmittedUpToTheRoomsCap_data()
    {
        QTest::addColumn<int>("rooms");
        QTest::addColumn<int>("seats");
        QTest::addColumn<int>("watchers");
        QTest::newRow("more than the cap") << 2 << 2 << 70;
        QTest::newRow("within the cap") << 1 << 3 << 10;
    }

    void watchersAreAdmittedUpToTheRoomsCap()
    {
        QFETCH(int, rooms);
        QFETCH(int, seats);
        QFETCH(int, watchers);
        ServerProcess server;
        QVERIFY(server.start({}));
        // Paced, so that the watchers come while the first match is under way.
        const LoadRun run = runLoad(
            {QStringLiteral("--server"), server.url().toString(), QStringLiteral("--rooms"),
             QString::number(rooms), QStringLiteral("--seats"), QString::number(seats),
             QStringLiteral("--games"), QStringLiteral("2"), QStringLiteral("--strength"),
             QStringLiteral("weak"), QStringLiteral("--move-delay-ms"), QStringLiteral("200"),
             QStringLiteral("--watchers"), QString::number(watchers)});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QCOMPARE(figure(run.out, QStringLiteral("watchers")), watchers);
        QCOMPARE(figure(run.out, QStringLiteral("watchers_refused")),
                 qMax(0, watchers - (MaxMembers - seats)));
        QCOMPARE(figure(run.out, QStringLiteral("errors")), 0);
        QCOMPARE(figure(run.out, QStringLiteral("desyncs")), 0);
        QCOMPARE(figure(run.out, QStringLiteral("matches")), 2 * rooms);
        QCOMPARE(run.err, QString());
    }

    // The bystander's chat lines come back and are timed.
    void aBystandersChatIsTimed()
    {
        ServerProcess server;
        QVERIFY(server.start({}));
        const LoadRun run =
            runLoad({QStringLiteral("--server"), server.url().toString(), QStringLiteral("--rooms"),
                     QStringLiteral("2"), QStringLiteral("--seats"), QStringLiteral("2"),
                     QStringLiteral("--games"), QStringLiteral("2"), QStringLiteral("--strength"),
                     QStringLiteral("weak"), QStringLiteral("--move-delay-ms"),
                     QStringLiteral("400"), QStringLiteral("--chat")});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        const QRegularExpressionMatch chat =
            QRegularExpression(QStringLiteral("\\nerrors 0\\nchat_ms_p50 (\\d+\\.\\d\\d)\\n"
                                              "chat_ms_p99 (\\d+\\.\\d\\d)\\n$"))
                .match(run.out);
        QVERIFY2(chat.hasMatch(), qPrintable(run.out));
        QVERIFY(chat.captured(1).toDouble() > 0);
        QVERIFY(chat.captured(2).toDouble() >= chat.captured(1).toDouble());
        QVERIFY(!run.out.contains(QLatin1String("watchers")));
    }

    // A few seconds of every attack pvx-stranger knows: it stops by itself and tells what
    // it saw, the server closed what it had to and still serves a player.
    void aStrangerStopsByItselfAndTheServerServesOn()
    {
        ServerProcess server;
        QVERIFY(server.start({}));
        QProcess stranger;
        stranger.start(QStringLiteral(PVX_STRANGER),
                       {QStringLiteral("--server"), server.url().toString(),
                        QStringLiteral("--seconds"), QStringLiteral("3"), QStringLiteral("--rate"),
                        QStringLiteral("40")});
        QVERIFY(stranger.waitForStarted(Patience));
        if (!stranger.waitForFinished(Patience)) {
            stranger.kill();
            stranger.waitForFinished(Patience);
            QFAIL("pvx-stranger did not stop by itself");
        }
        QCOMPARE(stranger.exitStatus(), QProcess::NormalExit);
        QCOMPARE(stranger.exitCode(), 0);
        QCOMPARE(stranger.readAllStandardError(), QByteArray());
        const QString out = QString::fromUtf8(stranger.readAllStandardOutput());
        const int opened = figure(out, QStringLiteral("opened"));
        QVERIFY2(opened > 0, qPrintable(out));
        QCOMPARE(figure(out, QStringLiteral("failed")), 0);
        QVERIFY(figure(out, QStringLiteral("upgraded")) > 0);
        // The floods and the giant frame are closed at once; the idle ones wait for the
        // greeting's limit, past the attack's end.
        const int closed = figure(out, QStringLiteral("closed_by_server"));
        QVERIFY(closed > 0);
        QCOMPARE(closed + figure(out, QStringLiteral("open_at_end")), opened);
        for (const char *kind : {"halfopen", "idle", "half", "noblank", "slow", "plain", "garbage",
                                 "ungreeted", "giant", "raw", "flood", "pings"})
            QVERIFY2(figure(out, QStringLiteral("%1_max_ms").arg(QLatin1String(kind))) >= 0, kind);
        QVERIFY(figure(out, QStringLiteral("sent_bytes")) > 0);

        QCOMPARE(server.process.state(), QProcess::Running);
        const auto p = machine(server.url(), QStringLiteral("После"));
        QVERIFY(p);
        p->client().createRoom(MatchSettings{});
        QTRY_COMPARE_WITH_TIMEOUT(p->client().status(), Client::Status::InRoom, Patience);
    }

    // The stranger attacks this machine's servers alone.
    void theStrangerRefusesAnotherMachine_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("another address") << QStringLiteral("ws://192.0.2.1:4000");
        QTest::newRow("a name") << QStringLiteral("ws://example.org:4000");
    }

    void theStrangerRefusesAnotherMachine()
    {
        QFETCH(QString, server);
        QProcess stranger;
        stranger.start(QStringLiteral(PVX_STRANGER), {QStringLiteral("--server"), server});
        QVERIFY(stranger.waitForFinished(Patience));
        QCOMPARE(stranger.exitStatus(), QProcess::NormalExit);
        QCOMPARE(stranger.exitCode(), 2);
        QCOMPARE(stranger.readAllStandardOutput(), QByteArray());
        QVERIFY(stranger.readAllStandardError().contains("only a server on this machine"));
    }

    // Each move is counted once, the last of the last match too: as many as the server's
    // records hold.
    void theMovesAreThoseOfTheRecords()
    {
        QTemporaryDir records;
        ServerProcess server;
        QVERIFY(server.start({QStringLiteral("--records"), records.path()}));
        const LoadRun run =
            runLoad({QStringLiteral("--server"), server.url().toString(), QStringLiteral("--rooms"),
                     QStringLiteral("3"), QStringLiteral("--seats"), QStringLiteral("3"),
                     QStringLiteral("--games"), QStringLiteral("2"), QStringLiteral("--strength"),
                     QStringLiteral("weak")});
        QCOMPARE(run.code, 0);
        QCOMPARE(figure(run.out, QStringLiteral("matches")), 6);
        QCOMPARE(figure(run.out, QStringLiteral("errors")), 0);
        QCOMPARE(figure(run.out, QStringLiteral("desyncs")), 0);
        // Stopped, the server has written every record.
        QVERIFY(server.stop());
        QCOMPARE(QDir(records.path()).entryList({QStringLiteral("*.sav")}).size(), 6);
        const int moves = figure(run.out, QStringLiteral("moves"));
        QVERIFY(moves > 0);
        QCOMPARE(recordedMoves(records.path()), moves);
    }
};

QTEST_GUILESS_MAIN(TestPvxNetload)
#include "tst_pvxnetload.moc"
