#pragma once

#include "core/files/LoadResult.h"
#include "core/model/FishNames.h"

#include <QDateTime>
#include <QSize>
#include <QString>

#include <array>

class MatchState;
class QIODevice;
class UserDialogs;
struct SettingsForm;

// A saved game ("*.pvx"): the match between two turns, to be played on later. The
// "[general]" section holds the settings and the turn state, one "[Rn]" section per
// fish its place and motion. The turn tables stand inside the fish sections, where the
// key search, which runs on past later headers, finds them.
namespace SavedGame {

inline const QString Suffix = QStringLiteral(".pvx");

// Who plays each fish, 1..8 as index 0..7: 0 a person, 1..3 the computer at that
// strength (the values of SeatPlayer).
using Seats = std::array<int, 8>;

// The whole file as the writer writes it, without the final line end that the file
// writer adds: the two empty lines at the end are the last line's own CR LF and two
// more. `names` are the eight name boxes of the quick-game window. A fish the computer
// plays gets one more line in its section, "Comp" and its number, after every older
// key: a reader that asks only for the older keys passes over it, and a game with
// people alone is written as before.
QString Text(const MatchState &state, const FishNames &names, const QDateTime &savedAt,
             const Seats &seats = {});

// Writes the game to path through a temporary file and a rename: a failed save is
// reported by the file writer and leaves an old file as it was.
bool Save(const QString &path, const MatchState &state, const FishNames &names,
          UserDialogs &dialogs, const Seats &seats = {});

// A name the player typed, with ".pvx" appended unless it already ends so (any case).
QString withSuffix(const QString &name, const QString &suffix = Suffix);

// Version: also an empty file; with Version and Unreadable nothing was changed; with
// Damaged the description says why the file was refused. `seats` says who plays each
// fish; a fish without its key is a person's.
using Problem = LoadProblem;
struct Result : LoadResult
{
    Seats seats{};
};

// Loads the game as the load window does: the version, the match defaults, the
// settings of "[general]" (into the state and the form), CurG again as written, the
// fish, the desk check (against `screen`; an empty size checks the 100-pixel limits
// only), the names, and the posts placed when the file has them. A refused file may have
// changed the state and the form, as the settings reader does, but never starts a
// match: values outside 16 bits, a player count outside 2..8, turn tables that do not
// name each fish once, a CurG that names no living fish and numbers that are not finite
// are refused before any match can begin.
Result Load(const QString &path, MatchState &state, SettingsForm &form, QSize screen = {});
Result Load(QIODevice &device, MatchState &state, SettingsForm &form, QSize screen = {});

} // namespace SavedGame
