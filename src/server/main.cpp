// plotvex-server: rooms of network games, with no window.
//
//   plotvex-server --listen HOST:PORT [--records DIR] [--max-rooms N]
//                  [--max-connections N] [--rooms-per-address N] [--trust-proxy]
//                  [--name TEXT] [--motd TEXT] [--tls-cert FILE --tls-key FILE]
//   plotvex-server --help
//
// The first line on standard output is "listening HOST:PORT" with the real port (when 0
// was asked for), the second "open files N": the server raises its limit of open files
// to the most the system lets it have and says the figure. Every connection is a file,
// so the connections are capped at that figure less a reserve for the listener, the
// records and the like, unless --max-connections says otherwise. --name and --motd are
// shown to every player who connects. SIGTERM or SIGINT tells every room the server
// stops and exits 0.

#include "net/EpollDispatcher.h"
#include "net/Server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Nothing to do if the pipe is full: one byte already wakes the loop.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
}

constexpr char UsageText[] =
    "usage: plotvex-server --listen HOST:PORT [--records DIR] [--max-rooms N]\n"
    "                      [--max-connections N] [--rooms-per-address N] [--trust-proxy]\n"
    "                      [--name TEXT] [--motd TEXT] [--tls-cert FILE --tls-key FILE]\n"
    "  --listen HOST:PORT       the address to listen on (port 0: any free port)\n"
    "  --records DIR            a replay record of every match ends up here\n"
    "  --max-rooms N            rooms open at once (200)\n"
    "  --max-connections N      connections at once (the open files less a reserve)\n"
    "  --rooms-per-address N    rooms opened from one address at once (10)\n"
    "  --trust-proxy            behind a reverse proxy on this machine: a player's address\n"
    "                           is the one the proxy puts in X-Real-IP\n"
    "  --name TEXT, --motd TEXT the server's name and a word of welcome for its players\n"
    "  --tls-cert, --tls-key    PEM files: speak wss:// in place of ws://\n"
    "The first lines say \"listening HOST:PORT\" and \"open files N\". SIGTERM or SIGINT\n"
    "tells every room the server stops.\n";

static_assert(Protocol::MaxServerNameLength == 60 && Protocol::MaxMotdLength == 400,
              "the refusals of a long --name or --motd say these figures");

// Files kept open besides the connections: the listener, a record being written, the
// signal pipe, the event loops' own and the standard streams.
constexpr int ReservedFiles = 64;

int usage(const char *why)
{
    std::fprintf(stderr, "plotvex-server: %s\n%s", why, UsageText);
    return 2;
}

// Raises the limit of open files to the most allowed and returns it.
int raiseOpenFiles()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        // No limit at all is not a figure: the kernel's own ceiling stands for it.
        if (raised.rlim_max == RLIM_INFINITY)
            raised.rlim_cur = 1'048'576;
        else
            raised.rlim_cur = raised.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return int(qMin<rlim_t>(limit.rlim_cur, 1'048'576));
}

bool positive(const QString &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= 1;
}

// "127.0.0.1:7000", "[::1]:7000" or "localhost:0".
bool splitHostPort(const QString &text, QString &host, quint16 &port)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const uint p = text.mid(colon + 1).toUInt(&ok);
    if (!ok || p > 65535 || host.isEmpty())
        return false;
    port = quint16(p);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Thousands of connections on one thread: the loop is told only of those ready.
    QCoreApplication::setEventDispatcher(new EpollDispatcher);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString listen, records, certFile, keyFile, name, motd;
    Server::Limits limits;
    int maxConnections = 0; // from the open files
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(UsageText, stdout);
            return 0;
        }
        if (a == QLatin1String("--trust-proxy")) {
            limits.trustProxy = true;
            continue;
        }
        if (i + 1 >= args.size())
            return usage("an option without its value");
        const QString value = args.at(++i);
        if (a == QLatin1String("--listen"))
            listen = value;
        else if (a == QLatin1String("--records"))
            records = value;
        else if (a == QLatin1String("--max-rooms")) {
            if (!positive(value, limits.maxRooms))
                return usage("--max-rooms needs a number of 1 or more");
        } else if (a == QLatin1String("--max-connections")) {
            if (!positive(value, maxConnections))
                return usage("--max-connections needs a number of 1 or more");
        } else if (a == QLatin1String("--rooms-per-address")) {
            if (!positive(value, limits.roomsPerAddress))
                return usage("--rooms-per-address needs a number of 1 or more");
        } else if (a == QLatin1String("--name")) {
            name = value;
            if (name.size() > Protocol::MaxServerNameLength)
                return usage("--name is at most 60 characters");
        } else if (a == QLatin1String("--motd")) {
            motd = value;
            if (motd.size() > Protocol::MaxMotdLength)
                return usage("--motd is at most 400 characters");
        } else if (a == QLatin1String("--tls-cert"))
            certFile = value;
        else if (a == QLatin1String("--tls-key"))
            keyFile = value;
        else
            return usage("an unknown option");
    }
    QString host;
    quint16 port = 0;
    if (!splitHostPort(listen, host, port))
        return usage("--listen HOST:PORT is needed");
    if (certFile.isEmpty() != keyFile.isEmpty())
        return usage("--tls-cert and --tls-key go together");
    if (!records.isEmpty() && !QDir().mkpath(records))
        return usage("the records folder cannot be made");

    QHostAddress address;
    if (host == QLatin1String("localhost"))
        address = QHostAddress(QHostAddress::LocalHost);
    else if (!address.setAddress(host))
        return usage("HOST must be an IP address or localhost");

    const int openFiles = raiseOpenFiles();
    limits.maxConnections =
        maxConnections > 0 ? maxConnections : qMax(1, openFiles - ReservedFiles);
    Server server;
    server.setLimits(limits);
    server.setGreeting(name, motd);
    server.setRecordsDir(records);
    if (!certFile.isEmpty()) {
        QFile cert(certFile), key(keyFile);
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return usage("the certificate or the key cannot be read");
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        const QList<QSslCertificate> chain = QSslCertificate::fromDevice(&cert, QSsl::Pem);
        QSslKey privateKey(&key, QSsl::Rsa, QSsl::Pem);
        if (privateKey.isNull() && key.seek(0))
            privateKey = QSslKey(&key, QSsl::Ec, QSsl::Pem);
        if (chain.isEmpty() || privateKey.isNull())
            return usage("the certificate or the key is not PEM");
        tls.setLocalCertificateChain(chain);
        tls.setPrivateKey(privateKey);
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setTls(tls);
    }
    if (!server.listen(address, port)) {
        std::fprintf(stderr, "plotvex-server: %s\n", qPrintable(server.errorString()));
        return 1;
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return 1;
    QSocketNotifier notifier(signalPipe[1], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        notifier.setEnabled(false);
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], &byte, 1);
        server.shutdown();
        // A moment for the closing words to leave.
        QTimer::singleShot(200, &app, [] { QCoreApplication::exit(0); });
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    const QString shownHost = host.contains(QLatin1Char(':')) ? u'[' + host + u']' : host;
    std::printf("listening %s:%u\n", qPrintable(shownHost), unsigned(server.port()));
    std::printf("open files %d\n", openFiles);
    std::fflush(stdout);
    QObject::connect(&server, &Server::desyncFound, &app,
                     [](const QString &code, qint32 machine, int turn) {
                         std::fprintf(stderr, "desync room %s machine %d turn %d\n",
                                      qPrintable(code), machine, turn);
                     });
    return app.exec();
}
