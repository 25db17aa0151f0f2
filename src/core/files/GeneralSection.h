#pragma once

#include <QDateTime>
#include <QString>

class MatchState;

// The key vocabulary that "pvx.ini" (section "pvxset"), saved games and replay records
// (section "general") share, with the writing of their lines. The settings reader
// reads every one of these keys; the writers below and the settings writer write them.
namespace GeneralSection {

// The version a saved game or a record is written with, and the key that holds it.
inline const QString Version = QStringLiteral("01.03.2001.0");
inline const QString VersionKey = QStringLiteral("Ver");
// The section of saved games and records, and that of the settings file.
inline const QString Name = QStringLiteral("general");
inline const QString SettingsName = QStringLiteral("pvxset");

namespace Key {
inline const QString MaxX = QStringLiteral("MaxX");
inline const QString MaxY = QStringLiteral("MaxY");
inline const QString Num = QStringLiteral("Num");
inline const QString CurG = QStringLiteral("CurG");
inline const QString CurNG = QStringLiteral("CurNG");
inline const QString CurSgin = QStringLiteral("CurSgin");
inline const QString Ftr = QStringLiteral("Ftr");
inline const QString MaxScr = QStringLiteral("MaxScr");
inline const QString ShowSgin = QStringLiteral("ShowSgin");
inline const QString Gk = QStringLiteral("Gk");
inline const QString Border = QStringLiteral("Border");
inline const QString BordMode = QStringLiteral("BordMode");
inline const QString BordSimm = QStringLiteral("BordSimm");
inline const QString Sound = QStringLiteral("Sound");
inline const QString Pipa = QStringLiteral("Pipa");
inline const QString PipaMode = QStringLiteral("PipaMode");
inline const QString PipaSimm = QStringLiteral("PipaSimm");
// The language of the texts, only in "pvx.ini" and only when it is not Russian.
inline const QString Lang = QStringLiteral("Lang");
// Only in "pvx.ini", and only when they differ from a first run's: the match window's
// size as the player left it (none: maximised), whether it filled the screen, and the
// fish drawn in the one old colour.
inline const QString WinW = QStringLiteral("WinW");
inline const QString WinH = QStringLiteral("WinH");
inline const QString WinFull = QStringLiteral("WinFull");
inline const QString OneColour = QStringLiteral("OneColour");
// Only in "pvx.ini", and only when the interface is not drawn at its own size: the scale
// in per cent.
inline const QString Scale = QStringLiteral("Scale");
} // namespace Key

// "R0".."R7": the name box of fish i + 1.
QString nameKey(int i);
// "Seat0".."Seat7": who plays the quick-game seat of fish i + 1, kept only in the
// settings file and only for a computer seat, after every older key, so that a reader
// that does not know it passes it by.
QString seatKey(int i);
// "KtoHodit1".., "WhoSgin1"..: position n of the turn order and of the order of
// perishing.
QString ktoHoditKey(int n);
QString whoSginKey(int n);

// One line "key=value" with its line end. A value never carries a line break into the
// file: a break in a typed text becomes a blank.
QString line(const QString &key, const QString &value);
// A number in its plain text form.
QString numberLine(const QString &key, double value);
// A switch: "1" on, "0" off.
QString flagLine(const QString &key, bool on);

// The first lines of a saved game or a record: the comment with the time it was
// started, the version and the "[general]" header.
QString header(const QDateTime &started);
// The walls, posts and sound of a saved game or a record, as the match state has them.
QString deskLines(const MatchState &state);

} // namespace GeneralSection
