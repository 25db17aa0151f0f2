#pragma once

#include <QHostAddress>
#include <QString>

// What a player chose in the network game's window, kept between starts in a file of
// its own in the player's folder, "pvxnet.ini" (Windows-1251, CR LF, section
// "[pvxnet]"), so that "pvx.ini" stays as every reader of it knows it. Only what the
// player typed is kept: the name, the port a created game listens on, the address and
// port last joined, and the address games are announced to and looked for at. A room's
// code and a seat's token are never written.
struct NetChoices
{
    // The file's name in the player's folder.
    static inline const QString FileName = QStringLiteral("pvxnet.ini");
    // A created game listens here unless the player sets another port.
    static constexpr quint16 DefaultPort = 47100;
    // Addresses as the window's boxes take them, at most.
    static constexpr int MaxAddressLength = 64;

    QString name; // "" until the player has typed one
    quint16 port = DefaultPort;
    QString address = QStringLiteral("127.0.0.1");
    quint16 joinPort = DefaultPort;
    // "ADDRESS" or "ADDRESS:PORT": the loopback unless the player set a broadcast address.
    QString lan = QStringLiteral("127.0.0.1");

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
