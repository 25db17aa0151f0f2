#pragma once

#include <QSize>
#include <QString>

class MatchState;
class IniFile;
struct SettingsForm;

// "pvx.ini" and the "[general]" section of saved games and replays: one reader serves
// all three, and its key list is their common vocabulary.
namespace SettingsFile {

// The file name of the settings, in whatever folder; read from section "pvxset", any
// other file from "general".
inline const QString FileName = QStringLiteral("pvx.ini");

// Fills the match state and the form from the file at path, or with the defaults when
// there is no such file. `screen` is the screen's size in pixels, for the screen-sized
// desk. Returns "" on success, else the description of the failure; reading stops at
// the failure and what was read before it keeps its new value. A file that is there
// but cannot be read at all (too large, a read error) gives the defaults,
// its description and `unreadable` set.
QString LoadSettings(const QString &path, MatchState &state, SettingsForm &form, QSize screen,
                     bool *unreadable = nullptr);
// The same over lines already read; `section` as above.
QString LoadSettings(const IniFile &file, const QString &section, MatchState &state,
                     SettingsForm &form, QSize screen);
// The defaults of a first run.
void LoadDefaults(MatchState &state, SettingsForm &form);

// The text of "pvx.ini", each line followed by CR LF.
QString SettingsText(const MatchState &state, const SettingsForm &form);

} // namespace SettingsFile
