/*
 * Builds, sends, receives and remembers game announcements. An announcement is five lines of text:
 * the magic line, the server port, "seated/seats", "playing" or "open", and the name. announce()
 * encodes the announcement once into m_datagram, and m_announce resends those bytes until it is
 * stopped. listen() binds m_listener. readDatagrams() then decodes each datagram and merges it
 * into m_games, keyed by sender address and port, while m_forget drops entries that have gone
 * silent. Call setAddress() before announce() or listen(), since both read m_address and m_port.
 */
#include "net/Discovery.h"

#include "core/files/TeamFile.h"

#include <QDateTime>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {

// The first line of every announcement: the game and the form's number.
const QByteArray Magic = QByteArrayLiteral("PLOTVEX-LAN 1");

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// A whole decimal number of at most `digits` digits and no sign.
std::optional<int> number(const QByteArray &text, int digits)
{
    // An empty field or one longer than `digits` fails before any parsing, so with 5 digits the
    // largest value is 99999 and nothing can overflow an int.
    if (text.isEmpty() || text.size() > digits)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Where the listener binds for announcements sent to `address`: the loopback stays
// the loopback; a broadcast or another address needs every interface.
QHostAddress bindAddress(const QHostAddress &address)
{
    if (address.isLoopback())
        return address;
    return address.protocol() == QAbstractSocket::IPv6Protocol
               ? QHostAddress(QHostAddress::AnyIPv6)
               : QHostAddress(QHostAddress::AnyIPv4);
}

} // namespace

QByteArray Discovery::encode(const Announcement &a)
{
    QByteArray out = Magic;
    // For example, port 40000, 2 of 4 seated and not playing gives the lines "40000", "2/4" and
    // "open" after the magic line.
    out += '\n' + QByteArray::number(a.port);
    out += '\n' + QByteArray::number(a.seated) + '/' + QByteArray::number(a.seats);
    out += '\n' + QByteArray(a.playing ? "playing" : "open");
    // The name is cut to MaxNameLength before it goes through storable, so it can pass the
    // matching checks in decode.
    out += '\n' + TeamFile::storable(a.name.left(MaxNameLength)).toUtf8();
    return out;
}

std::optional<Discovery::Announcement> Discovery::decode(const QByteArray &datagram)
{
    if (datagram.size() > MaxDatagram)
        return std::nullopt;
    const QList<QByteArray> lines = datagram.split('\n');
    // A trailing newline makes a sixth, empty line, so that datagram is refused too.
    if (lines.size() != 5 || lines[0] != Magic)
        return std::nullopt;

    Announcement a;
    const auto port = number(lines[1], 5);
    // number() accepts "65536" and "0", and this range check rejects both.
    if (!port || *port < 1 || *port > 65535)
        return std::nullopt;
    a.port = quint16(*port);

    const QList<QByteArray> seats = lines[2].split('/');
    if (seats.size() != 2)
        return std::nullopt;
    // Each side allows one digit only, so "10/8" fails here, while "0/2" passes.
    const auto seated = number(seats[0], 1);
    const auto total = number(seats[1], 1);
    if (!seated || !total || *total < 2 || *total > MaxSeats || *seated > *total)
        return std::nullopt;
    a.seated = *seated;
    a.seats = *total;

    if (lines[3] == "playing")
        a.playing = true;
    else if (lines[3] != "open")
        return std::nullopt;

    // The name as a file of the game could keep it, and as short as a player's.
    const QString name = QString::fromUtf8(lines[4]);
    // Invalid UTF-8 decodes with replacement characters, so the round-trip comparison rejects it.
    // The length is counted in UTF-16 units.
    if (name.isEmpty() || name.size() > MaxNameLength || name.toUtf8() != lines[4] ||
        TeamFile::storable(name) != name || name.trimmed() != name)
        return std::nullopt;
    for (QChar c : name)
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    a.name = name;
    return a;
}

// heardAt values are measured from m_clockStart, so they stay small offsets. The forget check
// starts at 1000 ms, which is ForgetAfter / 5.
Discovery::Discovery(QObject *parent) : QObject(parent), m_clockStart(nowMs())
{
    connect(&m_announce, &QTimer::timeout, this, &Discovery::sendAnnouncement);
    m_forget.setInterval(1000);
    connect(&m_forget, &QTimer::timeout, this, &Discovery::forgetOld);
}

Discovery::~Discovery() = default;

void Discovery::setAddress(const QHostAddress &address, quint16 port)
{
    m_address = address;
    m_port = port;
}

bool Discovery::announce(const Announcement &announcement, int intervalMs)
{
    if (m_address.isNull() || m_port == 0) {
        m_error = tr("Адрес поиска игр не задан.");
        return false;
    }
    // The sender is made once and kept, so a later announce() only swaps the bytes and restarts
    // the timer.
    if (!m_sender)
        m_sender = new QUdpSocket(this);
    m_datagram = encode(announcement);
    // The interval has a floor: a request for 20 ms sends every 100 ms.
    m_announce.start(qMax(100, intervalMs));
    sendAnnouncement();
    return true;
}

void Discovery::stopAnnouncing()
{
    m_announce.stop();
}

void Discovery::sendAnnouncement()
{
    if (!m_sender)
        return;
    // The one place anything is sent: to the address the player set, nowhere else.
    if (m_sender->writeDatagram(m_datagram, m_address, m_port) == m_datagram.size())
        ++m_sent;
}

bool Discovery::listen()
{
    // Any earlier socket is dropped and the remembered games are cleared before the new bind.
    stopListening();
    if (m_address.isNull() || m_port == 0) {
        m_error = tr("Адрес поиска игр не задан.");
        return false;
    }
    m_listener = new QUdpSocket(this);
    // Several copies of the game on one machine may listen at once.
    if (!m_listener->bind(bindAddress(m_address), m_port,
                          QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        // The error text is copied before the socket that holds it is deleted.
        m_error = m_listener->errorString();
        delete m_listener;
        m_listener = nullptr;
        return false;
    }
    connect(m_listener, &QUdpSocket::readyRead, this, &Discovery::readDatagrams);
    m_forget.start();
    return true;
}

void Discovery::stopListening()
{
    m_forget.stop();
    delete m_listener;
    m_listener = nullptr;
    // No signal is sent when nothing was known.
    if (!m_games.isEmpty()) {
        m_games.clear();
        emit gamesChanged();
    }
}

bool Discovery::listening() const
{
    return m_listener != nullptr;
}

void Discovery::readDatagrams()
{
    bool changed = false;
    const qint64 now = nowMs() - m_clockStart;
    while (m_listener && m_listener->hasPendingDatagrams()) {
        // Read at most one byte past the cap: anything larger is refused unread.
        const QNetworkDatagram datagram = m_listener->receiveDatagram(MaxDatagram + 1);
        const auto announcement = decode(datagram.data());
        if (!announcement)
            continue;
        QHostAddress from = datagram.senderAddress();
        bool mapped = false;
        // An IPv4 sender seen through an IPv6 socket as ::ffff:a.b.c.d is turned back into plain
        // IPv4, so it matches the same game heard over IPv4.
        const quint32 v4 = from.toIPv4Address(&mapped);
        if (mapped)
            from = QHostAddress(v4);

        auto same = std::find_if(m_games.begin(), m_games.end(), [&](const FoundGame &g) {
            return g.address == from && g.announcement.port == announcement->port;
        });
        if (same != m_games.end()) {
            // A repeat that only refreshes heardAt sends no signal.
            changed = changed || same->announcement != *announcement;
            same->announcement = *announcement;
            same->heardAt = now;
        } else if (m_games.size() < MaxGames) {
            m_games.append({*announcement, from, now});
            changed = true;
        }
    }
    if (changed)
        emit gamesChanged();
}

void Discovery::setForgetAfter(int ms)
{
    m_forgetAfter = ms;
    // The check runs five times per forget period, bounded to 10–1000 ms: 5000 gives 1000, 200
    // gives 40 and 20 gives 10.
    m_forget.setInterval(qBound(10, ms / 5, 1000));
}

void Discovery::forgetOld()
{
    const qint64 now = nowMs() - m_clockStart;
    // remove_if keeps the survivors in their order, so the list stays oldest first.
    const auto gone =
        std::remove_if(m_games.begin(), m_games.end(),
                       [this, now](const FoundGame &g) { return now - g.heardAt > m_forgetAfter; });
    if (gone == m_games.end())
        return;
    m_games.erase(gone, m_games.end());
    emit gamesChanged();
}
