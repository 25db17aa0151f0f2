// The protocol's messages: each one written reads back the same, and bytes that no game
// or server writes are refused before they reach a room.

#include "core/ai/ComputerPlayer.h"
#include "core/match/StateHash.h"
#include "core/model/MatchState.h"
#include "net/NetMatch.h"
#include "net/Protocol.h"

#include <QCborArray>
#include <QCborValue>
#include <QTest>

#include <limits>
#include <set>

using namespace Protocol;

namespace {

// Two seats that differ in every field. The person seat has a Cyrillic name, a colour, 3, a
// machine name and true; the Strong seat has zeros, an empty machine name and false. Tests compare
// against a fresh call, so equal lists come back each time.
QList<Seat> twoSeats()
{
    return {Seat{QStringLiteral("Анна"), 0x0080FFFF, 3, QStringLiteral("кухня"), SeatPlayer::Person,
                 true},
            Seat{QStringLiteral("Bob"), 0x00FFC0C0, 0, QString(), SeatPlayer::Strong, false}};
}

// One of every message, each field away from its default.
QList<Message> samples()
{
    // The fields are in the order pot, point, direction, force, as the keys test builds a KeyPlan.
    // The -60 carries a negative number through the writer; whether the keys could make it doesn't
    // matter, since reading never checks that.
    const KeyPlan plan{false, -60, 17, 100};
    // Every byte is 0xA5, with the high bit set, so the token can only pass as a CBOR byte string
    // and never as text.
    const QByteArray token(TokenSize, '\xA5');
    // The fifth field is friction, a double; room.settings.friction is later compared with 80.0.
    MatchSettings settings{800, 500, true, true, 80, 2};
    // Cyrillic names and non-empty lists, so that every list and text inside a room is written at
    // least once.
    RoomState room{QStringLiteral("ABCDEFGH23"),
                   QStringLiteral("Вечерняя"),
                   true,
                   6,
                   4,
                   settings,
                   twoSeats(),
                   {3, 4},
                   {3, 4, 9},
                   {QStringLiteral("кухня"), QStringLiteral("x"), QStringLiteral("y")},
                   true,
                   {9}};
    // Holds one value of each alternative in Message. The test compares the count of distinct
    // indices with variant_size_v, so a type added to the variant without a sample here fails.
    // Resync's -2e-300 carries a double far from 1 through the wire.
    return {Hello{Version, QStringLiteral("Ноутбук")},
            CreateRoom{settings, true, QStringLiteral("Вечерняя"), 4},
            JoinRoom{QStringLiteral("ABCDEFGH23"), true},
            Rejoin{QStringLiteral("ABCDEFGH23"), {token, token}},
            AddSeat{QStringLiteral("Ёжик"), SeatPlayer::Weak},
            RemoveSeat{8},
            SetReady{true},
            Chat{QStringLiteral("Привет!")},
            ChangeSettings{settings},
            StartMatch{},
            Aim{2, AimState{3, plan}},
            Move{77, 2, token, KeyPlan{true, 0, 0, 55}},
            StateHash{12, 0xFEDCBA9876543210ULL},
            HandOver{5, SeatPlayer::Medium},
            ListRooms{},
            FindGame{settings},
            AskRematch{},
            Leave{},
            Welcome{Version, 123456, QStringLiteral("Сервер"), QStringLiteral("Добро пожаловать!")},
            Refused{Error::NotYourTurn, true},
            room,
            SeatGranted{7, token},
            ChatLine{9, QStringLiteral("кухня"), QStringLiteral("ход!")},
            MatchBegun{3, settings, twoSeats(), {2, 1}},
            Turn{40, 6},
            AimRelay{1, AimState{2, plan}},
            Moved{41, 3, plan},
            Resync{41, QByteArray("[general]\r\nVer=x\r\n"), {FishBits{1.5, -2e-300, 3, 0.1, 2}}},
            Waiting{4, 59},
            MatchOver{1, 3, 88},
            RoomList{2,
                     true,
                     {RoomInfo{QStringLiteral("ABCDEFGH23"), QStringLiteral("Вечерняя"),
                               QStringLiteral("кухня"), 3, 4, settings, 2, true}}},
            Regroup{9},
            MemberJoined{12, QStringLiteral("дача"), true},
            MemberLeft{12}};
}

// The number a message type has on the wire.
template <class T> int type()
{
    // Each message struct declares its wire number as a static Type. It is used to put the right
    // number first in arrays built by hand.
    return T::Type;
}

// Encodes an array built by hand. The "good" rows of the hostile test rely on read accepting what
// QCborValue writes here, just as it accepts the writer's own bytes.
QByteArray cbor(const QCborArray &array)
{
    return QCborValue(array).toCbor();
}

// Plays up to `moves` turns of a three-seat match. One Medium ComputerPlayer thinks for whichever
// seat is to move. The loop stops early if the match ends, and the resync test then compares
// turns() with `moves`, so it needs the match still running after nine turns.
MatchState playedMatch(int moves)
{
    NetMatch match;
    QList<Seat> seats = twoSeats();
    // A third seat with only name, colour, 0 and empty text given; its other fields take their
    // defaults.
    seats.append(Seat{QStringLiteral("Третий"), 0, 0, QString()});
    // Both bool settings are true; the resync test later checks that PipaOn and BorderOn are set
    // after restoring.
    match.begin(MatchSettings{600, 400, true, true, 50, 0}, seats);
    ComputerPlayer player(SeatPlayer::Medium, 7);
    for (int i = 0; i < moves && match.running(); ++i)
        match.play(player.think(match.state()));
    return match.state();
}

} // namespace

class TestProtocol : public QObject
{
    Q_OBJECT

private slots:
    void everyMessageReadsBackAsWritten()
    {
        // Variant indices seen, to prove at the end that the samples covered every type.
        std::set<std::size_t> kinds;
        for (const Message &m : samples()) {
            kinds.insert(m.index());
            const QByteArray bytes = write(m);
            // No message, even the largest sample RoomState, may exceed MaxMessageSize.
            QVERIFY(bytes.size() <= MaxMessageSize);
            const std::optional<Message> back = read(bytes);
            // The index in the failure text names which alternative failed to read.
            QVERIFY2(back, qPrintable(QString::number(m.index())));
            QCOMPARE(back->index(), m.index());
            // The writer is a function of the fields alone: the same bytes again mean
            // every field came back.
            QCOMPARE(write(*back), bytes);
        }
        // Catches a Message alternative that samples() forgot.
        QCOMPARE(kinds.size(), std::variant_size_v<Message>);

        // A few fields looked at directly, the 64-bit hash and the Cyrillic among them.
        const auto hash = std::get<StateHash>(*read(write(StateHash{3, ~0ULL})));
        QCOMPARE(hash.hash, ~0ULL);
        // An empty room name and an empty last list, the cases the sample room avoids.
        const auto room =
            std::get<RoomState>(*read(write(RoomState{QStringLiteral("ABCDEFGH23"),
                                                      QString(),
                                                      false,
                                                      8,
                                                      4,
                                                      MatchSettings{800, 500, true, true, 80, 2},
                                                      twoSeats(),
                                                      {3},
                                                      {3},
                                                      {QStringLiteral("кухня")},
                                                      true,
                                                      {}})));
        // QCOMPARE on seat lists needs Seat to compare field by field.
        QCOMPARE(room.seats, twoSeats());
        QCOMPARE(room.machineNames.first(), QStringLiteral("кухня"));
        // The literal gives friction as the integer 80, but it comes back as the double 80.0.
        QCOMPARE(room.settings.friction, 80.0);
    }

    // One small message of each type and its bytes, Version 4 as every game of it writes
    // them: a type renumbered, a field moved or of another kind fails here, as it would
    // fail a game of another build. CBOR: an array (8n: n items), the type, then the
    // fields; 18 xx, 19 xxxx, 1a xxxxxxxx numbers, 6n text, 4n bytes, f4/f5 false/true,
    // fb a double.
    void everyMessageHasItsBytes_data()
    {
        QTest::addColumn<Message>("message");
        QTest::addColumn<QByteArray>("hex");
        const KeyPlan plan{false, -60, 17, 100};
        // 600 and 400 need the two-byte form 19 xxxx. The friction 50 is written as a full double,
        // fb 4049000000000000, though it is whole.
        const MatchSettings settings{600, 400, false, true, 50, 1};
        const Seat seat{QStringLiteral("Ёж"), 0x0080FFFF,         3,
                        QStringLiteral("pc"), SeatPlayer::Person, true};
        // A two-byte token shows in the hex as 42 0102, a byte string of two.
        const QByteArray token("\x01\x02", 2);
        std::set<std::size_t> kinds;
        // Records each row's index so the count check at the end catches a type with no row.
        const auto row = [&kinds](const char *name, const Message &m, const char *hex) {
            kinds.insert(m.index());
            QTest::newRow(name) << m << QByteArray(hex);
        };
        // Traced: 83 is an array of three, 01 is Hello's type, 02 the version, and 62 7063 the
        // two-letter text "pc".
        row("Hello", Hello{2, QStringLiteral("pc")}, "830102627063");
        // 8a is ten items: the type, the six settings fields written flat with no nested array,
        // then true, the name and 4.
        row("CreateRoom", CreateRoom{settings, true, QStringLiteral("x"), 4},
            "8a02190258190190f4f5fb404900000000000001f5617804");
        row("JoinRoom", JoinRoom{QStringLiteral("ABCDEFGH23"), true},
            "83036a41424344454647483233f5");
        row("Rejoin", Rejoin{QStringLiteral("ABCDEFGH23"), {token}},
            "83046a414243444546474832338181420102");
        row("AddSeat", AddSeat{QStringLiteral("Ёж"), SeatPlayer::Weak}, "830564d081d0b601");
        // 82 06 08 is two items: type 6 and seat 8.
        row("RemoveSeat", RemoveSeat{8}, "820608");
        row("SetReady", SetReady{true}, "8207f5");
        row("Chat", Chat{QStringLiteral("hi")}, "8208626869");
        row("ChangeSettings", ChangeSettings{settings}, "8709190258190190f4f5fb404900000000000001");
        // A message with no fields is an array of one, its type alone.
        row("StartMatch", StartMatch{}, "810a");
        row("Aim", Aim{2, AimState{3, plan}}, "870b0203f4383b111864");
        // 77 is above 23, so it takes the one-byte extension 18 4d, while the seat 2 fits in its
        // lead byte.
        row("Move", Move{77, 2, token, KeyPlan{true, 0, 0, 55}}, "880c184d02420102f500001837");
        // The 64-bit hash travels as two 32-bit numbers, high half first: 1a fedcba98, then 1a
        // 76543210, making four items with the type and 12.
        row("StateHash", StateHash{12, 0xFEDCBA9876543210ULL}, "840d0c1afedcba981a76543210");
        row("HandOver", HandOver{5, SeatPlayer::Medium}, "830e0502");
        // Types from 24 up need the 18 prefix, as here with 18 1e.
        row("ListRooms", ListRooms{}, "81181e");
        row("FindGame", FindGame{settings}, "87181f190258190190f4f5fb404900000000000001");
        row("AskRematch", AskRematch{}, "811820");
        row("Leave", Leave{}, "810f");
        row("Welcome", Welcome{3, 1000, QStringLiteral("s"), QStringLiteral("m")},
            "8511031903e86173616d");
        row("Refused", Refused{Error::NotYourTurn, true}, "831208f5");
        // 92 is eighteen items: the type, eleven RoomState fields, and settings spread to six. The
        // seat is a nested array of six (86) whose strength Person is 00.
        row("RoomState",
            RoomState{QStringLiteral("ABCDEFGH23"),
                      QStringLiteral("x"),
                      true,
                      4,
                      4,
                      settings,
                      {seat},
                      {4},
                      {4},
                      {QStringLiteral("pc")},
                      true,
                      {}},
            "92136a414243444546474832336178f50404190258190190f4f5fb404900000000000001818664d081d0b6"
            "1a0080ffff0362706300f58181048181048181627063f580");
        row("SeatGranted", SeatGranted{7, token}, "831407420102");
        row("ChatLine", ChatLine{9, QStringLiteral("pc"), QStringLiteral("hi")},
            "841509627063626869");
        // The seat list 81 86… and the turn order 81 01 are nested arrays, but settings again are
        // flat.
        row("MatchBegun", MatchBegun{3, settings, {seat}, {1}},
            "8a1603190258190190f4f5fb404900000000000001818664d081d0b61a0080ffff0362706300f5818101");
        row("Turn", Turn{40, 6}, "8317182806");
        row("AimRelay", AimRelay{1, AimState{2, plan}}, "8718180102f4383b111864");
        row("Moved", Moved{41, 3, plan}, "871819182903f4383b111864");
        // FishBits is five items. The first four are always doubles (3 goes as fb 4008…), and 0.1
        // is kept to the last bit; the fifth is a plain integer.
        row("Resync", Resync{41, QByteArray("x"), {FishBits{1.5, -0.25, 3, 0.1, 2}}},
            "84181a182941788185fb3ff8000000000000fbbfd0000000000000fb4008000000000000fb3fb99999"
            "9999999a02");
        row("Waiting", Waiting{4, 59}, "83181b04183b");
        row("MatchOver", MatchOver{1, 3, 88}, "84181c01031858");
        // RoomInfo is thirteen items (8d), again with settings flat inside it.
        row("RoomList",
            RoomList{1,
                     false,
                     {RoomInfo{QStringLiteral("ABCDEFGH23"), QStringLiteral("x"),
                               QStringLiteral("pc"), 2, 4, settings, 1, false}}},
            "84182101f4818d6a4142434445464748323361786270630204190258190190f4f5fb404900000000000001"
            "01f4");
        row("Regroup", Regroup{9}, "82182209");
        row("MemberJoined", MemberJoined{12, QStringLiteral("pc"), true}, "8418230c627063f5");
        row("MemberLeft", MemberLeft{12}, "8218240c");
        // Every alternative needs a row with fixed bytes, so a new type can't skip this test.
        QCOMPARE(kinds.size(), std::variant_size_v<Message>);
    }
    void everyMessageHasItsBytes()
    {
        QFETCH(Message, message);
        QFETCH(QByteArray, hex);
        // Writing must give these exact bytes. Reading them back and writing again must repeat
        // them, so the reader accepts what games of this Version send.
        QCOMPARE(write(message).toHex(), hex);
        const std::optional<Message> back = read(QByteArray::fromHex(hex));
        QVERIFY(back);
        QCOMPARE(back->index(), message.index());
        QCOMPARE(write(*back).toHex(), hex);
    }

    // Each row: bytes a game writes, and the same with one thing wrong.
    void hostileBytesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("good");
        QTest::addColumn<QByteArray>("bad");
        // A token of exactly TokenSize bytes; one more is the "too long" case.
        const QByteArray token(TokenSize, 'x');
        // Builds a Move by hand. Seat and force are QCborValue so a row can put text or
        // out-of-range numbers there. The false, 0, 0 after the token are pot, point and
        // direction.
        const auto move = [&](QCborValue seat, QCborValue force, QByteArray t) {
            return cbor({type<Move>(), 1, seat, t, false, 0, 0, force});
        };
        // MatchBegun with `seats` seat arrays and an empty turn order. With `cut`, each seat drops
        // its last bool and holds five items instead of six.
        const auto begun = [](int seats, bool cut) {
            QCborArray list;
            for (int i = 0; i < seats; ++i) {
                QCborArray seat{QStringLiteral("a"), 0, 1, QStringLiteral("pc"), 0};
                if (!cut)
                    seat.append(true);
                list.append(seat);
            }
            return cbor({type<MatchBegun>(), 1, 600, 400, false, false, 50, 0, list, QCborArray{}});
        };
        // CreateRoom with only the friction varied; an integer 80 is accepted there as well as
        // 50.0.
        const auto settings = [](QCborValue friction) {
            return cbor(
                {type<CreateRoom>(), 600, 400, false, false, friction, 0, false, QString(), 8});
        };
        const QByteArray hello = write(Hello{Version, QStringLiteral("a")});
        // An empty frame is no message.
        QTest::newRow("nothing") << hello << QByteArray();
        // MaxChatLength letters pass. MaxMessageSize one-byte letters make a frame above the cap,
        // however the chat limit is counted.
        QTest::newRow("over the size cap") << cbor({type<Chat>(), QString(MaxChatLength, u'a')})
                                           << cbor({type<Chat>(), QString(MaxMessageSize, u'a')});
        // Losing the last byte leaves the text shorter than its stated length.
        QTest::newRow("not CBOR") << hello << hello.left(hello.size() - 1);
        QTest::newRow("not an array") << hello << QCborValue(5).toCbor();
        // An array with no type at all.
        QTest::newRow("an empty array") << cbor({type<StartMatch>()}) << cbor({});
        QTest::newRow("type 0") << cbor({type<StartMatch>()}) << cbor({0});
        QTest::newRow("an unknown type") << cbor({type<StartMatch>()}) << cbor({99});
        // The same Move without its force.
        QTest::newRow("a field missing")
            << move(1, 10, token) << cbor({type<Move>(), 1, 1, token, false, 0, 0});
        QTest::newRow("a field too many")
            << cbor({type<StartMatch>()}) << cbor({type<StartMatch>(), 1});
        QTest::newRow("a text for a number") << move(1, 10, token) << move("1", 10, token);
        // Seats run 1 to 8: 8 reads, while 9 and 0 are refused.
        QTest::newRow("seat 9") << move(8, 10, token) << move(9, 10, token);
        QTest::newRow("seat 0") << move(1, 10, token) << move(0, 10, token);
        // Force is 16-bit signed: 32767 fits, 40000 does not.
        QTest::newRow("a force past 16 bits") << move(1, 32767, token) << move(1, 40000, token);
        QTest::newRow("a token too long") << move(1, 10, token) << move(1, 10, token + 'x');
        // A room code may have ten characters, not eleven.
        QTest::newRow("a room code too long")
            << cbor({type<JoinRoom>(), QStringLiteral("ABCDEFGH23"), false})
            << cbor({type<JoinRoom>(), QStringLiteral("ABCDEFGH234"), false});
        // 'я' is two bytes in UTF-8, yet MaxNameLength of them read, so the limit counts
        // characters.
        QTest::newRow("a name too long")
            << cbor({type<AddSeat>(), QString(MaxNameLength, u'я'), 0})
            << cbor({type<AddSeat>(), QString(MaxNameLength + 1, u'я'), 0});
        // Strengths run from 0, a person, to 4; both 5 and -1 are refused, in AddSeat and in
        // HandOver alike.
        QTest::newRow("a strength of 5") << cbor({type<AddSeat>(), QStringLiteral("Аня"), 4})
                                         << cbor({type<AddSeat>(), QStringLiteral("Аня"), 5});
        QTest::newRow("a hand-over to a strength of 5")
            << cbor({type<HandOver>(), 2, 4}) << cbor({type<HandOver>(), 2, 5});
        QTest::newRow("a strength below a person's")
            << cbor({type<AddSeat>(), QStringLiteral("Аня"), 0})
            << cbor({type<AddSeat>(), QStringLiteral("Аня"), -1});
        // NaN and infinity are refused as friction, so every setting read is a finite number.
        QTest::newRow("friction not a number")
            << settings(50.0) << settings(std::numeric_limits<double>::quiet_NaN());
        QTest::newRow("friction infinite")
            << settings(80) << settings(std::numeric_limits<double>::infinity());
        // At most eight seats in a match, matching the seat range 1 to 8.
        QTest::newRow("nine seats") << begun(8, false) << begun(9, false);
        QTest::newRow("a seat cut short") << begun(2, false) << begun(2, true);
        // The hand's actions, once number 16, are no longer read; no game ever sent them.
        QTest::newRow("a number given up") << QByteArray::fromHex("870b0203f4383b111864")
                                           << QByteArray::fromHex("8310038281008102");
        // Only the bytes a game writes: one message, every length given, every number in
        // its shortest form.
        QTest::newRow("a byte after the message")
            << cbor({type<StartMatch>()}) << cbor({type<StartMatch>()}) + '\x00';
        QTest::newRow("two messages in one frame")
            << cbor({type<StartMatch>()}) << cbor({type<StartMatch>()}) + cbor({type<Leave>()});
        // 9f opens an array of no given length and ff closes it; the same StartMatch must come
        // with its length, 81.
        QTest::newRow("an array of no given length")
            << QByteArray::fromHex("810a") << QByteArray::fromHex("9f0aff");
        // 7f starts a text made of chunks, ended by ff.
        QTest::newRow("a text of no given length")
            << QByteArray::fromHex("8208626869") << QByteArray::fromHex("82087f626869ff");
        // 18 08 spells 8 with an extra byte; only 08 is accepted.
        QTest::newRow("a number longer than it needs")
            << QByteArray::fromHex("820608") << QByteArray::fromHex("82061808");
        // Error codes end at Error::Last; the one past it is refused.
        QTest::newRow("an error past the last")
            << cbor({type<Refused>(), int(Error::Last), true})
            << cbor({type<Refused>(), int(Error::Last) + 1, true});
    }
    void hostileBytesAreRefused()
    {
        QFETCH(QByteArray, good);
        QFETCH(QByteArray, bad);
        // Each good row must read, so a bad row fails for the one thing changed.
        QVERIFY(read(good));
        QVERIFY(!read(bad));
    }

    void movesTheKeysCannotMakeAreTold_data()
    {
        QTest::addColumn<bool>("pot");
        QTest::addColumn<int>("point");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("force");
        QTest::addColumn<bool>("made");
        // MaxPresses on either side, in both point and direction, with full force 100, is within
        // reach of the keys.
        QTest::newRow("ten turns both ways, full force")
            << false << -MaxPresses << MaxPresses << 100 << true;
        QTest::newRow("no force at all") << false << 0 << 0 << 0 << true;
        QTest::newRow("a pot") << true << 0 << 0 << 30 << true;
        // One press past MaxPresses, in either sign, is beyond the keys.
        QTest::newRow("more presses for the point") << false << MaxPresses + 1 << 0 << 50 << false;
        QTest::newRow("more presses for the direction")
            << false << 0 << -MaxPresses - 1 << 50 << false;
        // Force runs from 0 to 100.
        QTest::newRow("force 101") << false << 0 << 0 << 101 << false;
        QTest::newRow("a negative force") << false << 0 << 0 << -1 << false;
        // A pot with force 30 is fine, but a pot with any presses is not.
        QTest::newRow("a pot with presses") << true << 3 << 0 << 30 << false;
    }
    void movesTheKeysCannotMakeAreTold()
    {
        QFETCH(bool, pot);
        QFETCH(int, point);
        QFETCH(int, direction);
        QFETCH(int, force);
        QFETCH(bool, made);
        // Force is a qint16 in KeyPlan, hence the cast from the int column.
        const KeyPlan plan{pot, point, direction, qint16(force)};
        QCOMPARE(keysCanMake(plan), made);
        // Whatever the keys, the message itself reads: the room answers it, the
        // connection stays.
        QVERIFY(read(write(Move{1, 1, QByteArray(TokenSize, 'k'), plan})));
    }

    void namesAndChatAreCheckedAsTheGameChecksNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Cyrillic") << QStringLiteral("Щука-2") << true;
        QTest::newRow("twenty letters") << QString(20, u'ж') << true;
        QTest::newRow("twenty-one letters") << QString(21, u'ж') << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blank") << QStringLiteral("   ") << false;
        // Cyrillic passes and these characters don't, so the check is by character set, not by
        // length alone.
        QTest::newRow("not in the code page") << QStringLiteral("名前") << false;
        QTest::newRow("a line break") << QStringLiteral("a\nb") << false;
        QTest::newRow("a tab") << QStringLiteral("a\tb") << false;
    }
    void namesAndChatAreCheckedAsTheGameChecksNames()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        // Names and chat share acceptableText; rows use MaxNameLength, and they show it is 20.
        QCOMPARE(acceptableText(text, MaxNameLength), accepted);
    }

    void settingsOutsideTheGamesChoicesAreInvalid()
    {
        // The default settings must themselves be valid.
        QVERIFY(MatchSettings{}.valid());
        // A first field of 100 or 30000, a friction of 40 and a last field of 4 each fall outside
        // the choices. Elsewhere 600, 800, 50, 80 and 0 to 2 appear as valid.
        QVERIFY(!(MatchSettings{100, 400, false, false, 50, 0}.valid()));
        QVERIFY(!(MatchSettings{600, 400, false, false, 40, 0}.valid()));
        QVERIFY(!(MatchSettings{600, 400, false, false, 50, 4}.valid()));
        QVERIFY(!(MatchSettings{30000, 400, false, false, 50, 0}.valid()));
    }

    // The server's state, sent to a machine that went astray, puts it where the server
    // is to the bit, posts and walls as the match has them.
    void aResyncRestoresTheStateBitForBit()
    {
        // Zero turns checks a resync at the very start; 3 and 9 check it later in the match.
        for (int moves : {0, 3, 9}) {
            const MatchState played = playedMatch(moves);
            NetMatch astray;
            QList<Seat> seats = twoSeats();
            seats.append(Seat{QStringLiteral("Третий"), 0, 0, QString()});
            astray.begin(MatchSettings{600, 400, true, true, 50, 0}, seats);
            // Moves fish 1 off its place so the astray match differs before the resync.
            astray.state().RybaTab(1).Xpos += 33;
            // Goes through write and read, so the doubles and saved game are restored from wire
            // bytes.
            const std::optional<Message> message = read(write(resyncOf(played, moves)));
            QVERIFY(message && std::holds_alternative<Resync>(*message));
            const Resync sent = std::get<Resync>(*message);
            // The saved game must stay under half the cap, leaving room for the fish and the rest
            // of the frame.
            QVERIFY(sent.savedGame.size() < MaxMessageSize / 2);
            QVERIFY(astray.resync(sent));
            // Equal hashes mean the restored state matches the served one; the turn count and both
            // flags are checked apart from it.
            QCOMPARE(astray.hash(), stateHash(played));
            QCOMPARE(astray.turns(), moves);
            QCOMPARE(astray.state().PipaOn, true);
            QCOMPARE(astray.state().BorderOn, true);
        }
    }

    // The turn order a match begun tells: fish 1..n each once, or else the natural order.
    void theTurnOrderIsTakenOnlyWhenWhole_data()
    {
        // Fish numbers in turn order, 1-based.
        QTest::addColumn<QList<qint8>>("order");
        QTest::addColumn<QList<qint8>>("played");
        const QList<qint8> natural{1, 2, 3};
        QTest::newRow("none") << QList<qint8>{} << natural;
        QTest::newRow("winner first") << QList<qint8>{3, 1, 2} << QList<qint8>{3, 1, 2};
        QTest::newRow("a fish twice") << QList<qint8>{3, 3, 1} << natural;
        QTest::newRow("too few") << QList<qint8>{2, 1} << natural;
        QTest::newRow("no such fish") << QList<qint8>{4, 1, 2} << natural;
    }
    void theTurnOrderIsTakenOnlyWhenWhole()
    {
        QFETCH(QList<qint8>, order);
        QFETCH(QList<qint8>, played);
        QList<Seat> seats = twoSeats();
        seats.append(Seat{QStringLiteral("Третий"), 0, 0, QString()});
        NetMatch match;
        // The order is handed to begin; NetMatch falls back to 1, 2, 3 unless it holds each fish
        // once.
        match.begin(MatchSettings{}, seats, order);
        QList<qint8> kto;
        // KtoHodit(i) gives the fish at place i of the order, for i from 1 to Num.
        for (int i = 1; i <= match.state().Num; ++i)
            kto << qint8(match.state().KtoHodit(i));
        QCOMPARE(kto, played);
        // The match starts with the first fish of the order taken.
        QCOMPARE(match.current(), int(played.first()));
    }

    void aResyncThatIsNoSavedGameChangesNothing()
    {
        NetMatch match;
        match.begin(MatchSettings{}, twoSeats());
        const quint64 before = match.hash();
        // A saved game text with Ver=0, even with a fish count matching two seats, is refused.
        QVERIFY(!match.resync(Resync{1, QByteArray("[general]\r\nVer=0\r\n"), {{}, {}}}));
        Resync wrongCount = resyncOf(match.state(), 0);
        // A resync built from the state itself, made wrong only by one fish too many.
        wrongCount.fish.append(FishBits{});
        QVERIFY(!match.resync(wrongCount));
        // Neither refused resync may change any part of the state.
        QCOMPARE(match.hash(), before);
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is in this .cpp file.
QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
