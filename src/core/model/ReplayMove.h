#pragma once

#include <QtGlobal>

// One recorded move: a strike (vector and desk point, G 0) or a pot (G its force,
// everything else 0).
struct ReplayMove
{
    double Xvec = 0;
    double Yvec = 0;
    qint16 X = 0;
    qint16 Y = 0;
    double G = 0;
    // Every number is already as the record keeps it (read from a record, or passed
    // through asRecorded).
    bool recorded = false;

    bool isPot() const { return G != 0; }
    // The move as the record keeps it and a replay reads it back: every number through
    // its text form. A match applies this, so a live match and its replay agree.
    ReplayMove asRecorded() const;
};
