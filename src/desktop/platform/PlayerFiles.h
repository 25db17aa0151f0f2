#pragma once

#include <QDateTime>
#include <QString>

// The names of the files the desktop game keeps in the player's folder
// (GameFolders::userFile), each named here once. The files whose format the core or the
// network reads name themselves: "pvx.ini" (SettingsFile::FileName), "pvx.cmd"
// (TeamFile::FileName) and "pvxnet.ini" (NetChoices::FileName).
namespace PlayerFiles {

// The replay record of the last quick game, written as it is played and overwritten by
// the next.
inline const QString Replay = QStringLiteral("pvx.sav");
// The record of the last network match, kept only where a person of this machine played.
inline const QString NetReplay = QStringLiteral("pvxnet.sav");
// The hall of fame (RecordsDb).
inline const QString Hall = QStringLiteral("records.sqlite");
// The folder of the replays the hall keeps, one copy per stored match.
inline const QString HallReplays = QStringLiteral("hall");
// "Отчет об ошибках": the faults players note.
inline const QString ErrorReport = QStringLiteral("asreport.rpt");
// Held by the one running copy of the game on the folder (SingleCopy).
inline const QString Lock = QStringLiteral("pvx.lock");

// The hall's copy of the replay of a match played at `played`, named by that moment to
// the millisecond: "hall/20261231-235959-999.sav".
inline QString hallReplay(const QDateTime &played)
{
    return HallReplays + QLatin1Char('/') + played.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
           QStringLiteral(".sav");
}

} // namespace PlayerFiles
