#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// What a player chose in the network game's window, kept between starts in a file of
// its own in the player's folder, "pvxnet.ini" (Windows-1251, CR LF, section
// "[pvxnet]"), so that "pvx.ini" stays as every reader of it knows it. Only what the
// player typed is kept: the name, the port a created game listens on, the address and
// port last joined, the address games are announced to and looked for at, and the
// servers the player keeps to meet others through ("Server1=wss://host:port", one key
// each, numbered from 1; a file without them reads as before). A room's code and a seat's
// token are never written.
struct NetChoices
{
    // The file's name in the player's folder.
    static inline const QString FileName = QStringLiteral("pvxnet.ini");
    // A created game listens here unless the player sets another port.
    static constexpr quint16 DefaultPort = 47100;
    // Addresses as the window's boxes take them, at most.
    static constexpr int MaxAddressLength = 64;
    // Servers kept at most: the keys Server1..Server{MaxServers} are read.
    static constexpr int MaxServers = 32;

    // A server rooms are met at: a host name or address (validAddress), its port, and
    // whether it speaks TLS (wss://).
    struct ServerEntry
    {
        QString address;
        quint16 port = DefaultPort;
        bool tls = false;
        bool operator==(const ServerEntry &) const = default;
        // "wss://host:port", "ws://[::1]:port": the form the file keeps.
        QString text() const;
        // The server a kept line names, or nothing when the line is not one.
        static std::optional<ServerEntry> read(const QString &text);
        // Where a connection to it goes: the address becomes the URL's host and nothing
        // else; an empty URL for an address that is not one.
        QUrl url() const;
    };

    QString name; // "" until the player has typed one
    quint16 port = DefaultPort;
    QString address = QStringLiteral("127.0.0.1");
    quint16 joinPort = DefaultPort;
    // "ADDRESS" or "ADDRESS:PORT": the loopback unless the player set a broadcast address.
    QString lan = QStringLiteral("127.0.0.1");
    // In the order the player added them, none twice; none until they add one.
    QList<ServerEntry> servers;
    // The server last browsed, an index into servers; -1 for none.
    int server = -1;

    bool operator==(const NetChoices &) const = default;

    // The choices in the file at path. A missing file gives the defaults; so does every
    // value that is missing or damaged (not a name the game keeps, not a port, not an
    // address), each on its own. `error`, when given, says why a file that is there could
    // not be read at all.
    static NetChoices load(const QString &path, QString *error = nullptr);
    // The file's text, each line followed by CR LF.
    QString text() const;
    // Replaces the file at path through the checked writer; "" or why it failed (the old
    // file then stays whole).
    QString save(const QString &path) const;

    // Whether a text is an announcement address ("ADDRESS" or "ADDRESS:PORT"), and an
    // address to join (a host name, or an IPv4 address in full, or an IPv6 address).
    static bool validLan(const QString &text);
    static bool validAddress(const QString &text);

    // The parts of an announcement address as typed: "ADDRESS" or "ADDRESS:PORT" (a port
    // follows only an IPv4 address; an IPv6 address has colons of its own). A part that
    // is not one comes back null, or 0.
    struct Lan
    {
        QHostAddress address;
        bool hasPort = false;
        quint16 port = 0;
    };
    static Lan readLan(const QString &text);
};
