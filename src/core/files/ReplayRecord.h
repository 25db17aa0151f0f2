#pragma once

#include "core/files/LoadResult.h"
#include "core/model/ReplayMove.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QtGlobal>

class MatchState;
class QIODevice;
struct SettingsForm;

// Reading a replay record ("pvx.sav" and its "*.sav" copies): the header's settings go
// into the match state and the form, the moves into a list. A record is refused whole
// when any part of it could not have been written by the game: the same refusals serve
// the game's replay start and the pvx-sim tool.
namespace ReplayRecord {

// The strongest strike: the 40-pixel aiming line times force 100.
inline constexpr double MaxStrike = 4000;
// The largest record that is read: a move takes some 60 bytes and the longest matches
// a few hundred moves, so this leaves room for tens of thousands.
inline constexpr qint64 MaxFileSize = 2 * 1024 * 1024;

struct Loaded
{
    QList<ReplayMove> moves;
    bool versionMatches = true; // the header's "Ver" is this game's
    // With Damage::PlayUpToIt: why the moves stop before the end of the file, or "".
    QString damage;
};

// What a damaged move does to the whole record: the tool refuses the record; the game
// plays the moves before it and then reports it.
enum class Damage
{
    Refuse,
    PlayUpToIt
};

// Lines after the first "[game]" line (SeekGame): the moves, read five values at a
// time, empty lines passed over; a move cut short by the end of the file ends the
// record. Returns "" or the description of the failure.
QString ReadMoves(const QStringList &lines, qsizetype first, QList<ReplayMove> &moves);

// The refusal of a desk that does not fit.
QString DeskRefusal();

// The index of the first line after "[game]", or -1 when the file holds none.
qsizetype SeekGame(const QStringList &lines);

// Reads the record at path as the replay start does: defaults, the header's settings,
// start places, the moves, the names and colours of the fish and the posts. A desk that
// does not fit `screen` (when given) is refused as well as one of 100 pixels or less
// (LoadProblem::Desk). A record that cannot be opened or read is Unreadable, any other
// refusal Damaged; the description is one line saying why. A "Ver" not this game's
// refuses nothing: `out.versionMatches` tells it.
LoadResult Load(const QString &path, MatchState &state, SettingsForm &form, Loaded &out,
                QSize screen = {}, Damage damage = Damage::Refuse);
// The same from a device open for reading.
LoadResult Load(QIODevice &device, MatchState &state, SettingsForm &form, Loaded &out,
                QSize screen = {}, Damage damage = Damage::Refuse);

} // namespace ReplayRecord
