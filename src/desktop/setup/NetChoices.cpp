#include "desktop/setup/NetChoices.h"

#include "core/files/IniFile.h"
#include "core/files/SafeWrite.h"
#include "core/files/TextCodec.h"
#include "net/Protocol.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>

namespace {

const QString Section = QStringLiteral("pvxnet");

// A port as the file keeps it: digits alone, 1..65535.
quint16 portOf(const QString &text, quint16 fallback)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch())
        return fallback;
    const int port = text.toInt();
    return port >= 1 && port <= 65535 ? quint16(port) : fallback;
}

const QString Ws = QStringLiteral("ws://");
const QString Wss = QStringLiteral("wss://");

} // namespace

QString NetChoices::ServerEntry::text() const
{
    // An IPv6 address has colons of its own: brackets tell it from the port.
    const QString host = address.contains(u':') ? u'[' + address + u']' : address;
    return (tls ? Wss : Ws) + host + u':' + QString::number(port);
}

std::optional<NetChoices::ServerEntry> NetChoices::ServerEntry::read(const QString &text)
{
    ServerEntry server;
    QString rest;
    if (text.startsWith(Wss)) {
        server.tls = true;
        rest = text.mid(Wss.size());
    } else if (text.startsWith(Ws)) {
        rest = text.mid(Ws.size());
    } else {
        return std::nullopt;
    }
    const qsizetype colon = rest.lastIndexOf(u':');
    if (colon <= 0)
        return std::nullopt;
    QString host = rest.left(colon);
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    // An IPv6 address comes only in brackets, anything else never.
    if (host.contains(u':') != rest.startsWith(u'[') || !validAddress(host))
        return std::nullopt;
    server.address = host;
    server.port = portOf(rest.mid(colon + 1), 0);
    if (server.port == 0)
        return std::nullopt;
    return server;
}

QUrl NetChoices::ServerEntry::url() const
{
    QUrl url;
    url.setScheme(tls ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setHost(address, QUrl::StrictMode);
    url.setPort(port);
    if (!validAddress(address) || !url.isValid() || url.host().isEmpty() || port == 0)
        return {};
    return url;
}

bool NetChoices::validAddress(const QString &text)
{
    // A host name or an address, as a URL's host takes it; nothing else travels from the
    // file into the address a connection opens.
    static const QRegularExpression host(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    // Digits and dots alone are an IPv4 address in full or a slip (a port typed in the
    // address's box), never a name: "47188" would open a connection to 0.0.184.84.
    static const QRegularExpression numeric(QStringLiteral("^[0-9.]+$"));
    if (text.isEmpty() || text.size() > MaxAddressLength)
        return false;
    if (numeric.match(text).hasMatch())
        return text.count(u'.') == 3 && !QHostAddress(text).isNull();
    return !QHostAddress(text).isNull() || host.match(text).hasMatch();
}

NetChoices::Lan NetChoices::readLan(const QString &text)
{
    const qsizetype colon = text.lastIndexOf(u':');
    Lan lan;
    lan.hasPort = colon > 0 && text.count(u':') == 1;
    lan.address = QHostAddress(lan.hasPort ? text.left(colon) : text);
    if (lan.hasPort)
        lan.port = portOf(text.mid(colon + 1), 0);
    return lan;
}

bool NetChoices::validLan(const QString &text)
{
    if (text.isEmpty() || text.size() > MaxAddressLength)
        return false;
    const Lan lan = readLan(text);
    return !lan.address.isNull() && (!lan.hasPort || lan.port != 0);
}

NetChoices NetChoices::load(const QString &path, QString *error)
{
    NetChoices choices;
    if (!QFileInfo::exists(path))
        return choices;
    const IniFile file = IniFile::load(path, error);
    const QString name = file.value(Section, QStringLiteral("Name"));
    if (Protocol::acceptableText(name, Protocol::MaxNameLength))
        choices.name = name.trimmed();
    choices.port = portOf(file.value(Section, QStringLiteral("Port")), DefaultPort);
    const QString address = file.value(Section, QStringLiteral("Address"));
    if (validAddress(address))
        choices.address = address;
    choices.joinPort = portOf(file.value(Section, QStringLiteral("JoinPort")), DefaultPort);
    const QString lan = file.value(Section, QStringLiteral("Lan"));
    if (validLan(lan))
        choices.lan = lan;
    // A damaged line, or a server named twice, leaves out that line alone.
    const QString last = file.value(Section, QStringLiteral("LastServer"));
    for (int i = 1; i <= MaxServers; ++i) {
        const auto server =
            ServerEntry::read(file.value(Section, QStringLiteral("Server%1").arg(i)));
        if (!server || choices.servers.contains(*server))
            continue;
        if (last == QString::number(i))
            choices.server = int(choices.servers.size());
        choices.servers << *server;
    }
    return choices;
}

QString NetChoices::text() const
{
    const QString &end = TextCodec::LineEnd;
    QString t = u'[' + Section + u']' + end;
    // A name the file could not give back is not written.
    if (Protocol::acceptableText(name, Protocol::MaxNameLength))
        t += QStringLiteral("Name=") + name.trimmed() + end;
    t += QStringLiteral("Port=") + QString::number(port) + end;
    if (validAddress(address))
        t += QStringLiteral("Address=") + address + end;
    t += QStringLiteral("JoinPort=") + QString::number(joinPort) + end;
    if (validLan(lan))
        t += QStringLiteral("Lan=") + lan + end;
    // Numbered anew from 1; only what the file can give back.
    int n = 0;
    for (int i = 0; i < servers.size() && n < MaxServers; ++i) {
        const QString line = servers.at(i).text();
        if (!ServerEntry::read(line))
            continue;
        t += QStringLiteral("Server%1=").arg(++n) + line + end;
        if (i == server)
            t += QStringLiteral("LastServer=%1").arg(n) + end;
    }
    return t;
}

QString NetChoices::save(const QString &path) const
{
    return SafeWrite::replaceFile(path, TextCodec::encode(text()));
}
