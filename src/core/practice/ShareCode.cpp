/*
 * Turns a challenge into a short text code and back. encode puts a version byte before the
 * qCompress output of the challenge file, appends the FNV-1a sum of the uncompressed file, and
 * writes it all as unpadded base64url behind the prefix. decode undoes those steps in reverse and
 * refuses at the first failed check: prefix, alphabet, size, version, claimed length, unpacking,
 * then checksum. Only a code that passes them all reaches Challenge::fromBytes.
 */
#include "core/practice/ShareCode.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QtEndian>

namespace ShareCode {

namespace {

constexpr char FormVersion = 1;
constexpr int ChecksumBytes = 4;
// qCompress puts the file's length, 4 bytes big-endian, before zlib's stream.
constexpr int LengthBytes = 4;

QString tr(const char *text)
{
    return QCoreApplication::translate("ShareCode", text);
}

Challenge::Read refused(const QString &why)
{
    Challenge::Read r;
    r.problem = LoadProblem::Damaged;
    r.description = why;
    return r;
}

// The sum covers the uncompressed file, so it checks exactly what qUncompress gives back.
quint32 fnv1a(const QByteArray &bytes)
{
    quint32 h = 2166136261u;
    for (const char c : bytes) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return h;
}

constexpr auto Base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

} // namespace

QString encode(const Challenge &challenge)
{
    const QByteArray file = challenge.bytes();
    // The version byte comes first because decode reads it at index 0.
    QByteArray packed(1, FormVersion);
    packed += qCompress(file, 9);
    char sum[ChecksumBytes];
    qToBigEndian(fnv1a(file), sum);
    packed.append(sum, ChecksumBytes);
    return Prefix + QString::fromLatin1(packed.toBase64(Base64Url));
}

Challenge::Read decode(const QString &code, Challenge &into)
{
    QString plain = code;
    plain.remove(QRegularExpression(QStringLiteral("\\s")));
    if (!plain.startsWith(Prefix))
        return refused(tr("код не начинается с %1").arg(Prefix));
    const QByteArray base64 = plain.mid(Prefix.size()).toLatin1();
    const auto unpacked =
        QByteArray::fromBase64Encoding(base64, Base64Url | QByteArray::AbortOnBase64DecodingErrors);
    if (!unpacked)
        return refused(tr("в коде знаки вне base64url"));
    const QByteArray &packed = *unpacked;
    // The smallest possible code is 1 version byte, 4 length bytes and 4 checksum bytes, so 9
    // bytes; an 8-byte one is refused here.
    if (packed.size() < 1 + LengthBytes + ChecksumBytes)
        return refused(tr("код слишком короткий"));
    if (packed.at(0) != FormVersion)
        return refused(tr("код другой версии (%1)").arg(int(quint8(packed.at(0)))));
    // The bytes between the version byte and the checksum are qCompress output, opening with its
    // 4-byte length.
    const QByteArray compressed = packed.mid(1, packed.size() - 1 - ChecksumBytes);
    const quint32 length = qFromBigEndian<quint32>(compressed.constData());
    // The claimed length is checked before unpacking, so a code that claims, say, 1,000,000 bytes
    // is refused without ever being unpacked.
    if (length == 0 || length > quint32(MaxFileBytes))
        return refused(tr("код обещает %1 байт, больше задачи не бывает").arg(length));
    const QByteArray file = qUncompress(compressed);
    // Both a failed unpack and a size that differs from the claimed length are refused.
    if (file.isEmpty() || file.size() != qsizetype(length))
        return refused(tr("код повреждён: сжатие не распаковывается"));
    const quint32 sum = qFromBigEndian<quint32>(packed.constData() + packed.size() - ChecksumBytes);
    if (sum != fnv1a(file))
        return refused(tr("код повреждён: контрольная сумма не сходится"));
    return Challenge::fromBytes(file, into);
}

} // namespace ShareCode
