#pragma once

#include <QtGlobal>

class MatchState;

// The match's fingerprint: a hash of what a motion and a turn's end change, every fish's
// place, speed, spin, heading, life and count of fish knocked off, the turn order, the
// order of perishing and the turn's counters. Equal states give equal hashes on every
// machine, so two machines that play the same moves can compare their matches after
// each one by a number.
quint64 stateHash(const MatchState &state);
