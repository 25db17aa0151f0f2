#pragma once

#include <QString>

#include <array>

// The names of the eight fish a match may have, fish 1 at index 0: the quick game's name
// boxes, the names a replay record or a saved game keeps. Fish past the match's count
// keep whatever their boxes hold.
using FishNames = std::array<QString, 8>;
