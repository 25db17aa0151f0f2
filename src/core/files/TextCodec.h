#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The game's files are single-byte Windows-1251 text with CR LF line ends.
namespace TextCodec {

// The line end of every file the game writes.
inline const QString LineEnd = QStringLiteral("\r\n");

// Characters outside the code page become '?', one for each character.
QByteArray encode(const QString &text);
// The text less the characters that the code page cannot hold: what a file can keep
// of a name as typed. Equal to the text when it can be kept whole.
QString keepable(const QString &text);
QString decode(const QByteArray &bytes);

// Splits text into lines without their ends. CR LF is the game's own line end; a lone
// LF or CR also ends a line, so files edited elsewhere read the same. A final line
// without an end counts; a file that ends with a line end has no empty line after it.
QStringList splitLines(const QString &text);

} // namespace TextCodec
