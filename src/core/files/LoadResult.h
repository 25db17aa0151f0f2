#pragma once

#include <QString>

// What kept a file of the game from loading. The window that asked chooses its box (the
// icon, the words around the description) by the problem alone.
enum class LoadProblem
{
    None,
    Version,    // "Ver" is not this game's (an empty file too): nothing was changed
    Unreadable, // the file cannot be opened or read (missing, a folder, say)
    Desk,       // the desk does not fit the screen, or a side is 100 pixels or less
    Damaged     // the file holds what the game never writes into such a file
};

// A file reader's answer: the problem, and in words why the file was refused.
struct LoadResult
{
    LoadProblem problem = LoadProblem::None;
    QString description;

    bool ok() const { return problem == LoadProblem::None; }
};
