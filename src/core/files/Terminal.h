#pragma once

#include <QString>

class UserDialogs;

// Whole-file reading and writing and key lookups. Paths without a folder are taken
// from the working folder, which is the program's own folder. Every function opens and
// closes the file it needs; none keeps one open.
namespace Terminal {

// An existing ordinary file; folders, hidden and special files do not count. A path
// ending in a folder separator is true when that folder holds at least one such file.
bool FileExists(const QString &path);
// As FileExists, but folders count too.
bool DirExists(const QString &path);

// The whole file, each line followed by CR LF; "" when the file is missing or on any
// failure (reported with a message box).
QString ReadTextFile(const QString &path, UserDialogs &dialogs);

// Replaces the file by the text followed by CR LF. The text goes to a temporary file
// that is renamed into place, so a failed write leaves the old file as it was. A
// failure is reported with a message box; returns whether the file was written.
bool WriteTextFile(const QString &path, const QString &text, UserDialogs &dialogs);

// The value of key in section (see IniFile); "" when absent or on any failure.
QString ReadIniValue(const QString &path, const QString &section, const QString &key);
// The key whose line ends in text; "" when absent or on any failure.
QString ReadKeyValue(const QString &path, const QString &section, const QString &text);

} // namespace Terminal
