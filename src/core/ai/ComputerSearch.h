#pragma once

class QThreadPool;

// How much a computer player searches, and on how many threads. The default is the
// game's own; a coarser sweep thinks sooner and plays worse. The work is cut into fixed
// parts whose results are merged in a fixed order, so one seed and one position give the
// same move whatever the number of workers.
struct ComputerSearch
{
    static constexpr int MaxWorkers = 8;

    // Threads that play the trials at once, the thinking one among them; 0: one a core,
    // at most MaxWorkers.
    int workers = 0;

    // The strong player's sweep over the whole key space: every directionStep-th
    // direction press, the force every forceStep units from a place the seed picks, and
    // the point turned off the far side of the fish every rimStep presses round the rim,
    // which spins the fish; the pot every potStep units. Each trial costs more with more
    // fish on the desk, so on a crowded desk the forces and the rim take the coarser
    // steps, to keep a move within a second.
    int directionStep = 1;
    int forceStep = 3;
    int rimStep = 8;
    int crowdedForceStep = 4;
    int crowdedRimStep = 12;
    int potStep = 2;
    // The best moves of the sweep looked at again press by press.
    int refineSeeds = 24;
    // The best moves whose replies the strong player weighs before it chooses, and the
    // direction presses between the next player's swept replies.
    int replyChecks = 16;
    int replyDirectionStep = 2;

    // The pool the trials run on; none: the computer players' own, a thread a core, at
    // idle priority for a thinker at idle priority.
    QThreadPool *pool = nullptr;
};
