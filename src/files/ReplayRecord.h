#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class MatchState;
struct SettingsForm;

// One recorded move: a strike (vector and desk point, G 0) or a pot (G its force,
// everything else 0).
struct ReplayMove
{
    double Xvec = 0;
    double Yvec = 0;
    qint16 X = 0;
    qint16 Y = 0;
    double G = 0;

    bool isPot() const { return G != 0; }
};

// Reading a replay record ("pvx.sav" and its "*.sav" copies): the header's settings go
// into the match state and the form, the moves into a list. A record is refused whole
// when any part of it could not have been written by the game: the same refusals serve
// the game's replay start and the pvx-sim tool.
namespace ReplayRecord {

inline const QString Version = QStringLiteral("01.03.2001.0");
// The strongest strike: the 40-pixel aiming line times force 100.
inline constexpr double MaxStrike = 4000;
// The largest record that is read: a move takes some 60 bytes and the longest matches
// a few hundred moves, so this leaves room for tens of thousands.
inline constexpr qint64 MaxFileSize = 2 * 1024 * 1024;

struct Loaded
{
    QList<ReplayMove> moves;
    bool versionMatches = true; // the header's "Ver" is this game's
};

// Lines after the first "[game]" line (SeekGame): the moves, read five values at a
// time, empty lines passed over; a move cut short by the end of the file ends the
// record. Returns "" or the description of the failure.
QString ReadMoves(const QStringList &lines, qsizetype first, QList<ReplayMove> &moves);

// The index of the first line after "[game]", or -1 when the file holds none.
qsizetype SeekGame(const QStringList &lines);

// Reads the record at path as the replay start does: defaults, the header's settings,
// start places, the moves, the names and colours of the fish and the posts. A desk
// wider or higher than `maxDesk` (when given) is refused as well as one of 100 pixels
// or less. Returns "" on success, else one line saying why the record was refused.
QString Load(const QString &path, MatchState &state, SettingsForm &form, Loaded &out,
             qint16 maxDeskX = 0, qint16 maxDeskY = 0);

} // namespace ReplayRecord
