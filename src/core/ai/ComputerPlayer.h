#pragma once

#include "core/match/AimAction.h"
#include "core/match/MatchSession.h"
#include "core/match/MoveSource.h"
#include "core/model/ReplayMove.h"

#include <QList>
#include <QRandomGenerator>

#include <atomic>
#include <optional>

class MatchState;

// How a seat is played: by a person at the keyboard or by the computer at one of three
// strengths. The numbers are those kept in "pvx.ini".
enum class SeatPlayer
{
    Person = 0,
    Weak = 1,
    Medium = 2,
    Strong = 3
};

// A computer strength by the name the tools take it by: "weak", "medium" or "strong".
std::optional<SeatPlayer> computerLevelNamed(const char *name);

// A move as the keyboard makes it: arrow presses that turn the line about the fish's
// centre to pick the point (positive to the right, negative to the left), ENTER, arrow
// presses that turn the line about the point to pick the direction, ENTER, then SPACE
// key-downs for the force. The pot is G, then SPACE key-downs.
struct KeyPlan
{
    static constexpr int MaxPresses = 60; // half a turn either way, 3 degrees a press

    bool pot = false;
    int pointPresses = 0;
    int directionPresses = 0;
    qint16 force = 0; // 0..100

    // The move these keys make for the fish whose turn it is, built with the same
    // aiming as the match window's keys.
    ReplayMove move(const MatchState &state) const;
    // The same move as a hand plays it, action by action, ending with ForceUp.
    QList<AimAction> actions() const;
};

// A computer player. It tries candidate moves on copies of the match through the same
// session and physics as the real match and keeps one whose outcome scores best:
// opponents knocked off, its own fish kept alive and away from the open edges,
// opponents left near the edges. The weak and medium players try moves aimed at the
// opponents; the strong one sweeps the whole key space on every core, rebounds off the
// walls and posts included, looks again press by press around the best and takes a win
// whenever it finds one. Before it chooses, the strong player weighs how likely every
// opponent's reply is to knock its fish off, and the medium player looks at the next
// player's aimed replies to a few of its best moves; a move that may cost the fish
// counts as losing what it gained. Among moves of nearly equal value the seed chooses,
// so matches differ. The weak player picks one opponent to aim at, then an ordinary
// move, and its hand shakes, though it seldom strikes its own fish off the desk. Every move it
// makes is one a person could make with the keys, and the same seed and match give the same moves
// however the cores share the work.
//
// It keeps no reference to the match: think() works on the state it is given, so the
// window can run it on a copy on another thread.
class ComputerPlayer : public MoveSource
{
public:
    ComputerPlayer(SeatPlayer level, quint32 seed, MatchTeams teams = {});

    SeatPlayer level() const { return m_level; }

    // The keys for the fish whose turn it is (state.CurG). `cancel`, when given and set,
    // stops the search early with the best move found so far.
    KeyPlan think(const MatchState &state, const std::atomic_bool *cancel = nullptr);

    bool nextMove(const MatchState &state, ReplayMove &move) override
    {
        move = think(state).move(state);
        return true;
    }

private:
    struct Candidate
    {
        KeyPlan plan;
        double score = 0;
        bool checked = false; // the opponents' replies looked at
        quint16 left = 0;     // the fish left on the desk, a bit each
    };

    QList<KeyPlan> candidates(const MatchState &state, int me, bool reply);
    // Scores of `plans` tried from `state`, in their order, on every core; with `left`,
    // also the fish each leaves on the desk.
    QList<double> evaluate(const MatchState &state, const QList<KeyPlan> &plans, int me,
                           const std::atomic_bool *cancel, QList<quint16> *left = nullptr) const;
    // The strong player's sweep over the whole key space, and the keys around its best.
    QList<KeyPlan> sweep(const MatchState &state);
    QList<KeyPlan> refine(const QList<Candidate> &best) const;
    KeyPlan weakChoice(const MatchState &state, const QList<Candidate> &tried,
                       const std::atomic_bool *cancel);
    double score(const MatchState &before, const MatchState &after, int me) const;
    // How likely `me` is knocked off before its next turn from `state`, 0..1.
    double replyThreat(const MatchState &state, int me, const std::atomic_bool *cancel);
    MatchState playOut(const MatchState &state, const KeyPlan &plan, bool endTurn) const;
    void shake(KeyPlan &plan);

    SeatPlayer m_level;
    QRandomGenerator m_rng;
    MatchTeams m_teams;
};
