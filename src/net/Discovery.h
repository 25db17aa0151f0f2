#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class QUdpSocket;

// Games on the local network find each other by short UDP datagrams: a machine that
// hosts a room announces it about once a second to one address, and a machine looking
// for games listens on that address's port. The address is the player's setting; it is
// 127.0.0.1 unless the player sets a broadcast address, so that a development run or a
// test never sends anything off this machine. Every datagram received is a stranger's
// and is read as such: a size cap, a strict form, names checked as the game's files keep
// them, a cap on the games remembered. An announcement carries no room code: the code
// is passed on by the players themselves.
class Discovery : public QObject
{
    Q_OBJECT

public:
    // The port the announcements go to unless the player sets another.
    static constexpr quint16 DefaultPort = 45954;
    // A datagram larger than this is no announcement of ours.
    static constexpr int MaxDatagram = 256;
    // Games remembered at once; announcements of further games are ignored.
    static constexpr int MaxGames = 32;
    // A game not heard from for this long, ms, has gone.
    static constexpr int ForgetAfter = 5000;
    // The longest name of a game, as the longest player's name.
    static constexpr int MaxNameLength = 20;
    // The seats of a room at most.
    static constexpr int MaxSeats = 8;

    // What a hosting machine says of its room.
    struct Announcement
    {
        QString name;     // the creator's name
        quint16 port = 0; // where its server listens
        int seated = 0;   // players seated
        int seats = 0;    // seats the room has
        bool playing = false;
        bool operator==(const Announcement &) const = default;
    };
    // One game heard of: what it said and which machine said it.
    struct FoundGame
    {
        Announcement announcement;
        QHostAddress address;
        qint64 heardAt = 0; // ms on the discovery's own clock
    };

    static QHostAddress defaultAddress() { return QHostAddress(QHostAddress::LocalHost); }

    // The bytes of one announcement, and back; nullopt for anything that is not exactly
    // a well-formed announcement.
    static QByteArray encode(const Announcement &announcement);
    static std::optional<Announcement> decode(const QByteArray &datagram);

    explicit Discovery(QObject *parent = nullptr);
    ~Discovery() override;

    // Where announcements go and where the listener listens; set before starting.
    void setAddress(const QHostAddress &address, quint16 port = DefaultPort);
    QHostAddress address() const { return m_address; }
    quint16 port() const { return m_port; }

    // Announces `announcement` at once and then every `intervalMs` until stopped or
    // replaced (update it when seats fill). False when the address is not usable.
    bool announce(const Announcement &announcement, int intervalMs = 1000);
    void stopAnnouncing();
    int announcementsSent() const { return m_sent; }

    // Listens for announcements; false (with errorString) when the port is taken or the
    // address unusable.
    bool listen();
    void stopListening();
    bool listening() const;
    QString errorString() const { return m_error; }

    // How long a silent game is remembered, ms (ForgetAfter unless set).
    void setForgetAfter(int ms);

    // The games heard of lately, the oldest first.
    QList<FoundGame> games() const { return m_games; }

signals:
    void gamesChanged();

private:
    void sendAnnouncement();
    void readDatagrams();
    void forgetOld();

    QHostAddress m_address = defaultAddress();
    quint16 m_port = DefaultPort;
    QUdpSocket *m_sender = nullptr;
    QUdpSocket *m_listener = nullptr;
    QTimer m_announce;
    QTimer m_forget;
    QByteArray m_datagram;
    int m_sent = 0;
    QString m_error;
    QList<FoundGame> m_games;
    qint64 m_clockStart = 0;
    int m_forgetAfter = ForgetAfter;
};
