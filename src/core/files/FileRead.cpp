/*
 * Reads a file or any open device whole under a size cap and reports failure as text, where an
 * empty string means the bytes are complete; readFile opens a path and hands over to readAll.
 */
#include "core/files/FileRead.h"

#include <QCoreApplication>
#include <QFile>

namespace FileRead {

QString tooLarge(qint64 size, qint64 cap)
{
    return QCoreApplication::translate("PvxCore",
                                       "файл слишком большой (%1 байт, файл игры занимает не "
                                       "больше %2 байт)")
        .arg(size)
        .arg(cap);
}

QString readAll(QIODevice &device, QByteArray &bytes, qint64 cap)
{
    bytes.clear();
    // Only file devices report an error this way; for any other device a short read counts as the
    // end. On error the partial bytes are dropped.
    const auto failed = [&]() -> QString {
        const auto *file = qobject_cast<const QFileDevice *>(&device);
        if (file && file->error() != QFileDevice::NoError) {
            bytes.clear();
            return device.errorString();
        }
        return {};
    };
    if (!device.isSequential()) {
        // This is measured from the current position, so a partly read device is judged by what
        // remains, and a negative remainder reads as 0 bytes.
        const qint64 left = device.size() - device.pos();
        if (left > cap)
            return tooLarge(left, cap);
        bytes = device.read(qMax<qint64>(left, 0));
        return failed();
    }
    // A stream tells no size: it is read in pieces until it ends or passes the cap.
    constexpr qint64 Piece = 64 * 1024;
    for (;;) {
        const QByteArray piece = device.read(Piece);
        if (const QString why = failed(); !why.isEmpty())
            return why;
        if (piece.isEmpty())
            break;
        bytes += piece;
        // The reported size can exceed the cap by up to one piece: with a cap of 100, the first
        // 65536-byte piece is reported as 65536.
        if (bytes.size() > cap) {
            const qint64 seen = bytes.size();
            bytes.clear();
            return tooLarge(seen, cap);
        }
    }
    return {};
}

QString readFile(const QString &path, QByteArray &bytes, qint64 cap)
{
    bytes.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return readAll(file, bytes, cap);
}

} // namespace FileRead
