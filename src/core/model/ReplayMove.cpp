/*
 * Rounds a move's reals through their text form once, so a live match and its replay apply
 * identical numbers.
 */
#include "core/model/ReplayMove.h"

#include "core/model/NumberText.h"

ReplayMove ReplayMove::asRecorded() const
{
    if (recorded)
        return *this;
    const auto kept = [](double value) { return TextToNum(NumToSpacedText(value)); };
    ReplayMove move = *this;
    move.Xvec = kept(Xvec);
    move.Yvec = kept(Yvec);
    move.G = kept(G);
    move.recorded = true;
    return move;
}
