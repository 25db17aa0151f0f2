#pragma once

#include "core/practice/Challenge.h"

#include <QString>

// A challenge as a short text one player sends another: "PVX1-" and the base64url form
// (no padding) of a version byte, the challenge file compressed with zlib and the
// file's FNV-1a checksum (32 bits, big-endian). The file is the one Challenge::bytes()
// writes, so a code holds everything the file does.
namespace ShareCode {

inline const QString Prefix = QStringLiteral("PVX1-");
// A file longer than this is no challenge; a code that claims more is refused before
// anything is unpacked.
constexpr int MaxFileBytes = 64 * 1024;

QString encode(const Challenge &challenge);

// The challenge a code holds; a damaged code leaves `into` as it was and says why.
// Spaces and line ends inside the code (a code copied from a letter) are passed over.
Challenge::Read decode(const QString &code, Challenge &into);

} // namespace ShareCode
