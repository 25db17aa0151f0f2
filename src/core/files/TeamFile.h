#pragma once

#include <QString>

class MatchState;
class QIODevice;
class UserDialogs;

// The teams kept between runs ("pvx.cmd") and the ready-made player names ("pvx.nam").
// "pvx.cmd" holds a comment line, then for each team k = 1..NextCom-1 the lines "[k]",
// "ComName=", "K=" (players, 1..4) and "R1=".."R4=", then one empty line.
namespace TeamFile {

inline const QString FileName = QStringLiteral("pvx.cmd");
inline const QString NameFile = QStringLiteral("pvx.nam");

enum class LoadStatus
{
    Loaded,  // ComTab 1..NextCom-1 hold the teams of the file
    Missing, // no file: no teams (NextCom 1)
    Failed   // the file could not be read (reported); NextCom is as it was
};

// Reads the teams of the file into ComTab and sets NextCom. A team whose "K" is
// missing, 0, not a number or outside 1..4 is reported once and plays with four.
// Scores are not read; slots past the last team keep what they held.
LoadStatus LoadCom(const QString &path, MatchState &state, UserDialogs &dialogs);
// The same from an open device; `path` names the file in the messages.
LoadStatus LoadCom(QIODevice &device, const QString &path, MatchState &state, UserDialogs &dialogs);

// The text of the file for teams 1..NextCom-1, without the final line end that the
// writer adds.
QString ComText(const MatchState &state);

enum class SaveStatus
{
    Saved,
    NoTeams, // nothing written: an existing file stays as it was
    Failed   // reported; the old file is whole
};
// Writes teams 1..NextCom-1 through a temporary file renamed into place.
SaveStatus SaveCom(const QString &path, const MatchState &state, UserDialogs &dialogs);

// Reads up to 160 names, one a line, skipping lines of blanks; the entries after the
// last name read become "Рыба" and their index. Without the file NameList is left as
// it is. False when the file could not be read (reported).
bool ReadNameList(const QString &path, MatchState &state, UserDialogs &dialogs);

// A name as the files can keep it: a line break becomes a blank and a character that
// Windows-1251 cannot hold becomes "?", so the name reads back exactly as it is kept.
QString storable(const QString &name);

} // namespace TeamFile
