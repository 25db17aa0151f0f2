#include "core/ai/ComputerScore.h"

#include "core/model/MatchState.h"

#include <algorithm>

namespace ComputerScore {

namespace {

constexpr double Knocked = 1000;  // each opponent knocked off
constexpr double Friend = -800;   // each fish of its own team knocked off
constexpr double SafeReach = 160; // pixels from an open edge beyond which a fish is safe
constexpr double OwnSafety = 4;   // per pixel of its own fish from the nearest open edge
constexpr double Pressure = 0.5;  // per pixel an opponent stands nearer than SafeReach
// Rivals on the desk up to which the strong player counts a knock-off in full.
constexpr int FullKnockRivals = 3;
// Pixels within which a fish of one outcome stands where it stands in another alike.
constexpr double TwinReach = 4;

// Pixels from the fish's centre to the nearest edge it would perish beyond; an edge
// with a wall does not count.
double edgeDistance(const MatchState &state, int i)
{
    const Ryba &r = state.RybaTab(i);
    bool left = true, right = true, top = true, bottom = true;
    if (state.BorderOn) {
        if (state.BordMode == 0) {
            left = false;
            right = !state.BordSimm;
        } else if (state.BordMode == 1) {
            top = false;
            bottom = !state.BordSimm;
        } else {
            return SafeReach; // no edge takes a fish
        }
    }
    double d = SafeReach;
    if (left)
        d = std::min<double>(d, r.Xpos);
    if (right)
        d = std::min<double>(d, state.MaxX - r.Xpos);
    if (top)
        d = std::min<double>(d, r.Ypos);
    if (bottom)
        d = std::min<double>(d, state.MaxY - r.Ypos);
    return std::max(0.0, d);
}

} // namespace

bool opponents(const MatchState &state, int a, int b)
{
    if (a == b)
        return false;
    return !state.TeamGame || (state.RybaTab(a).Com != 0) != (state.RybaTab(b).Com != 0);
}

double score(SeatPlayer level, const MatchState &before, const MatchState &after, int me)
{
    if (!after.RybaTab(me).Life)
        return Perished;
    double s = OwnSafety * edgeDistance(after, me);
    // With many rivals left, one fewer spares the strong player's fish little.
    double knocked = Knocked;
    if (level == SeatPlayer::Strong || level == SeatPlayer::Master) {
        int rivals = 0;
        for (int i = 1; i <= before.Num; ++i)
            rivals += i != me && before.RybaTab(i).Life && opponents(before, me, i) ? 1 : 0;
        knocked *= std::min(1.0, double(FullKnockRivals) / std::max(1, rivals));
    }
    bool opponentLeft = false;
    for (int i = 1; i <= after.Num; ++i) {
        if (i == me || !before.RybaTab(i).Life)
            continue;
        const bool opponent = opponents(after, me, i);
        if (!after.RybaTab(i).Life) {
            s += opponent ? knocked : Friend;
        } else if (opponent) {
            opponentLeft = true;
            s += Pressure * (SafeReach - edgeDistance(after, i));
        }
    }
    if (!opponentLeft)
        s += Won;
    return s;
}

quint16 leftOn(const MatchState &state)
{
    quint16 bits = 0;
    for (int i = 1; i <= state.Num; ++i)
        if (state.RybaTab(i).Life)
            bits |= quint16(1u << i);
    return bits;
}

bool alike(const MatchState &a, const MatchState &b)
{
    if (a.CurG != b.CurG)
        return false;
    for (int i = 1; i <= a.Num; ++i) {
        const Ryba &p = a.RybaTab(i), &q = b.RybaTab(i);
        if (p.Life != q.Life)
            return false;
        if (p.Life && Dist(p.Xpos - q.Xpos, p.Ypos - q.Ypos) > TwinReach)
            return false;
    }
    return true;
}

} // namespace ComputerScore
