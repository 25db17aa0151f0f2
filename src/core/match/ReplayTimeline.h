#pragma once

#include "core/match/MatchObserver.h"
#include "core/match/MoveSource.h"
#include "core/model/MatchState.h"
#include "core/model/ReplayMove.h"

#include <QList>
#include <QtGlobal>

#include <optional>
#include <vector>

class MatchSession;

// A recorded match laid out strike by strike, for a viewer that moves about in it: a
// timeline's marks (who struck, which fish perished), and the match as it stands at any
// strike, found quickly at any time and in any order.
//
// A position is a number of strikes made, their turns ended: position 0 is the match
// as its first turn begins, position p the match as it stands when strike p + 1 begins,
// and strikes() the match at its end. The match before strike k is at position k - 1,
// the match after it at position k.
//
// The record is played once through a MatchSession when the timeline is made; a copy of
// the match is kept at some positions on the way (every keepEvery strikes, sooner after
// long motions, and at the end), and a position is reached by playing on from the
// nearest kept one before it through a MatchSession again: the very session and physics
// a viewer plays with, so what a seek gives is bit for bit what playing straight to it
// gives.
//
// A viewer seeks with the session it draws with (seek(session, source, p)) and plays
// on step by step from there exactly as from the start. A seek changes nothing of the
// timeline: seeks may run on several threads at once, each into a match of its own.
class ReplayTimeline
{
public:
    // What a strike of the record did, for its mark and its hover text.
    struct Strike
    {
        int fish = 0;        // the fish that struck
        bool pot = false;    // a pot, not a strike with the arrow
        QList<int> perished; // the fish that left the desk in it, in that order
        qint64 steps = 0;    // motion steps it ran, the one that finds all at rest among them
    };

    // A seek costs the copy of the match (some 6 kB, most of it the name list, whose
    // strings the copies share) and the strikes played from the copy before it. A step
    // of eight fish in contact takes about 0.8 microseconds (pvx-bench's step_ns), a
    // soft strike of two fish, some eight steps, about 1 microsecond all told (measured
    // with pvx-bench-seek). A copy is kept once the steps since the last one reach
    // KeepAfterSteps, about 3 ms of the heaviest motion, or the strikes reach keepEvery,
    // some 0.25 ms of the lightest: no seek plays more than that, a motion the step limit
    // ends (20,000 steps) is never played again to pass it, and the 2,000 soft strikes of
    // tests/data/long, 2 ms from the start, keep 9 copies, some 55 kB. A match of 2,000
    // strikes of eight fish, some 50 steps each, would take 80 ms from the start.
    static constexpr int DefaultKeepEvery = 256;
    static constexpr qint64 KeepAfterSteps = 4'000;

    // The match of a record: `start` as the record's reader left it, before the match
    // begins, and the record's moves. The record is played at once, as the game's replay
    // and pvx-sim play it: move after move until the match ends or the moves run out.
    ReplayTimeline(const MatchState &start, QList<ReplayMove> moves,
                   int keepEvery = DefaultKeepEvery);

    // The strikes the replay makes: the moves it plays before the match ends or the
    // moves run out (pvx-sim's turns).
    int strikes() const { return int(m_strikes.size()); }
    // Strike k, 1..strikes().
    const Strike &strike(int k) const { return m_strikes.at(k - 1); }
    // How the replay ends after its last strike: a winner, nobody, or the record over.
    const MatchOutcome &outcome() const { return m_outcome; }
    // At position `position`: the end for strikes(), nothing before.
    MatchOutcome outcomeAt(int position) const;

    // The match at `position` (0..strikes(), clamped), into `out`.
    void seek(int position, MatchState &out) const;
    MatchState stateAt(int position) const;
    // A viewer's session, not closed, put at `position` (clamped): its state becomes the
    // replay's there, `source`, the session's move source, holds the record's moves from
    // there on, and the session is taken up there (MatchSession::resume): the next strike
    // begins at once, as each turn of a replay does, its move applied and the fish about
    // to move, for the host to run its steps; at the end the match is over. The host
    // stops its motion steps before it seeks. The same is done by hand with stateAt,
    // movesFrom and outcomeAt.
    void seek(MatchSession &session, ReplayMoves &source, int position) const;

    // The record's moves from `position` on, for a source that plays on from there.
    QList<ReplayMove> movesFrom(int position) const;
    const QList<ReplayMove> &moves() const { return m_moves; }
    // The match as the record's reader left it, before it began.
    const MatchState &start() const { return m_start; }

    // The match a new game plays on from at `position`: bit for bit the replay's there,
    // the fish still on the desk where they rest, the perished off it, every name,
    // colour, post and setting kept, the order of perishing so far, and the turn with
    // the fish that would strike next (CurG, CurNG). Nothing when the match is over at
    // `position`. A match started from it keeps all that only through
    // MatchSession::resume(0); start() would hand the turn back to the first of the turn
    // order and clear the order of perishing. A record's header holds no places of
    // fish, so the record of such a match begins as the old one did: its header written
    // from start(), then the moves before `position`, then the new match's own; it
    // replays the old strikes and goes on into the new ones.
    std::optional<MatchState> playOnFrom(int position) const;

    // Copies of the match kept, the one at position 0 among them.
    int keptCount() const { return int(m_kept.size()); }

private:
    struct Kept
    {
        int position = 0;
        MatchState state;
    };

    MatchState m_start;
    QList<ReplayMove> m_moves;
    QList<Strike> m_strikes;
    MatchOutcome m_outcome;
    std::vector<Kept> m_kept; // by position, from 0
};
