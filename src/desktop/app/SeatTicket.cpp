#include "desktop/app/SeatTicket.h"

#include "core/files/IniFile.h"
#include "core/files/SafeWrite.h"
#include "core/files/TextCodec.h"
#include "desktop/setup/NetChoices.h"
#include "net/Protocol.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString Section = QStringLiteral("pvxseat");

// A seat's key in the file: "Token1" .. "Token8", one per seat this machine held.
QString tokenKey(int n)
{
    return QStringLiteral("Token%1").arg(n);
}

bool validCode(const QString &code)
{
    // The server's codes: capitals and digits, never I, O, 0 or 1.
    static const QRegularExpression form(
        QStringLiteral("^[A-HJ-NP-Z2-9]{%1}$").arg(Protocol::RoomCodeLength));
    return form.match(code).hasMatch();
}

bool validUrl(const QUrl &url)
{
    // Only a game server's address: its scheme, a host the network window would take,
    // and a port; nothing else travels from the file into a connection.
    return url.isValid() && (url.scheme() == u"ws" || url.scheme() == u"wss") &&
           NetChoices::validAddress(url.host()) && url.port() >= 1 && url.port() <= 65535 &&
           url.userInfo().isEmpty() && (url.path().isEmpty() || url.path() == u"/") &&
           !url.hasQuery() && !url.hasFragment();
}

} // namespace

bool SeatTicket::valid() const
{
    if (!validCode(code) || !validUrl(url) ||
        (!machine.isEmpty() && !Protocol::acceptableText(machine, Protocol::MaxMachineLength)))
        return false;
    if (tokens.isEmpty() || tokens.size() > Protocol::MaxSeats)
        return false;
    for (const QByteArray &token : tokens)
        if (token.size() != Protocol::TokenSize)
            return false;
    return true;
}

std::optional<SeatTicket> SeatTicket::load(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QString error;
    const IniFile file = IniFile::load(path, &error);
    if (!error.isEmpty())
        return std::nullopt;
    SeatTicket ticket;
    ticket.code = file.value(Section, QStringLiteral("Code"));
    // Only a URL exactly as the game writes it: nothing is mended or read into one (a host
    // of digits alone would be read as an address).
    const QString url = file.value(Section, QStringLiteral("Url"));
    ticket.url = QUrl(url, QUrl::StrictMode);
    if (ticket.url.toString(QUrl::FullyEncoded) != url)
        return std::nullopt;
    ticket.machine = file.value(Section, QStringLiteral("Machine"));
    static const QRegularExpression hex(
        QStringLiteral("^[0-9a-f]{%1}$").arg(2 * Protocol::TokenSize));
    for (int n = 1; n <= Protocol::MaxSeats; ++n) {
        const QString text = file.value(Section, tokenKey(n));
        if (text.isEmpty())
            break;
        if (!hex.match(text).hasMatch())
            return std::nullopt;
        ticket.tokens << QByteArray::fromHex(text.toLatin1());
    }
    if (!file.value(Section, tokenKey(Protocol::MaxSeats + 1)).isEmpty())
        return std::nullopt;
    if (!ticket.valid())
        return std::nullopt;
    return ticket;
}

QString SeatTicket::text() const
{
    const QString &end = TextCodec::LineEnd;
    QString t = u'[' + Section + u']' + end;
    t += QStringLiteral("Code=") + code + end;
    t += QStringLiteral("Url=") + url.toString(QUrl::FullyEncoded) + end;
    t += QStringLiteral("Machine=") + machine + end;
    for (int n = 1; n <= tokens.size(); ++n)
        t += tokenKey(n) + u'=' + QString::fromLatin1(tokens.at(n - 1).toHex()) + end;
    return t;
}

QString SeatTicket::save(const QString &path) const
{
    return SafeWrite::replacePrivateFile(path, TextCodec::encode(text()));
}
