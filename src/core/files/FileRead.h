#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Reading a file from outside whole, with a cap: the game's own files are a few
// kilobytes, and a file far larger is no file of the game's. A file over its cap is
// refused before it is read, so neither the time nor the memory it takes grows with it.
namespace FileRead {

// The largest file any reader of the game's files takes.
inline constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

// Reads what is left of `device` into `bytes`, at most `cap` bytes. Returns "" or why
// it was not read: the device failed, or it holds more than `cap` bytes (a file is
// judged by its size before anything is read; a stream stops at the first byte past
// the cap).
QString readAll(QIODevice &device, QByteArray &bytes, qint64 cap = MaxFileSize);

// Opens the file and reads it as above.
QString readFile(const QString &path, QByteArray &bytes, qint64 cap = MaxFileSize);

// The description of a file over the cap.
QString tooLarge(qint64 size, qint64 cap);

} // namespace FileRead
