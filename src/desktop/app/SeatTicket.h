#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// The seats this machine's players hold in a running network match, kept in the player's
// folder while the match runs, "pvxseat.ini" (Windows-1251, CR LF, section "[pvxseat]",
// readable by its user alone): a copy of the game started again after a crash finds it
// and takes the seats back with their tokens. It holds the room's code, the server's
// address, this machine's name and one token per seat. The file is read as hostile: a
// ticket that is not whole and well-formed in every part is no ticket.
struct SeatTicket
{
    // The file's name in the player's folder.
    static inline const QString FileName = QStringLiteral("pvxseat.ini");

    QString code;    // the room's code
    QUrl url;        // ws:// or wss://, the host and the port
    QString machine; // the name this machine showed the room
    QList<QByteArray> tokens;

    // Every part as the game writes it: a room code, a ws or wss URL with a host the
    // network window takes and a port, a name the room takes (or none), 1..8 tokens of
    // their size.
    bool valid() const;

    // The ticket at path, or nothing when there is none or it is not valid().
    static std::optional<SeatTicket> load(const QString &path);
    // The file's text, each line followed by CR LF.
    QString text() const;
    // Replaces the file through the checked writer, readable by its user alone; "" or why
    // it failed.
    QString save(const QString &path) const;
};
