#pragma once

#include <QString>

// The copy of a replay record under a name of the player's choice.
namespace RecordCopy {

inline const QString Suffix = QStringLiteral(".sav");

// Copies the file byte for byte. The copy goes to a temporary file beside the target
// that is renamed into place, so a failed copy never leaves half a file under the
// chosen name and an old file there stays as it was. Returns "" or the description of
// the failure.
QString copy(const QString &from, const QString &to);

} // namespace RecordCopy
