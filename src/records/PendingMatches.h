#pragma once

#include "records/MatchRecord.h"

#include <QList>
#include <QString>

// Finished matches that wait for the hall of fame: when another program holds its file
// past the wait, they are kept in a text file of the game's kind beside it
// (Windows-1251, CR LF, a section of "key=value" lines per match), written whole
// through the checked writer, and stored at the next chance.
namespace PendingMatches {

// "records.sqlite.pending" for "records.sqlite".
QString pathFor(const QString &recordsPath);

// The matches kept in the file, oldest first; none when there is no file. A section
// that lacks what a match needs is passed over. `error` (when given) says why a file
// that is there was not read.
QList<MatchRecord> read(const QString &path, QString *error = nullptr);

// Writes the file anew with these matches (removes it when there are none). Returns
// "" or the reason, and the old file is then as it was.
QString write(const QString &path, const QList<MatchRecord> &matches);

} // namespace PendingMatches
