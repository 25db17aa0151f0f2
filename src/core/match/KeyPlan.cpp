/*
 * Turns a KeyPlan into a finished move by feeding its presses, in key order, through StrikeAim, or
 * into the AimAction list a hand sends; also maps a strength name to a SeatPlayer.
 */
#include "core/match/KeyPlan.h"

#include "core/match/MatchSession.h"
#include "core/match/StrikeAim.h"
#include "core/model/MatchState.h"

#include <cstdlib>
#include <cstring>

// The match is exact and case-sensitive; any other name, "person" among them, gives no value.
std::optional<SeatPlayer> computerLevelNamed(const char *name)
{
    if (std::strcmp(name, "weak") == 0)
        return SeatPlayer::Weak;
    if (std::strcmp(name, "medium") == 0)
        return SeatPlayer::Medium;
    if (std::strcmp(name, "strong") == 0)
        return SeatPlayer::Strong;
    if (std::strcmp(name, "master") == 0)
        return SeatPlayer::Master;
    return std::nullopt;
}

int KeyPlan::wrapPresses(int presses)
{
    // For example, 70 becomes -50 and -61 becomes 59, while 60 and -60 stay as they are.
    while (presses > MaxPresses)
        presses -= 2 * MaxPresses;
    while (presses < -MaxPresses)
        presses += 2 * MaxPresses;
    return presses;
}

ReplayMove KeyPlan::move(const MatchState &state) const
{
    StrikeAim aim;
    // A pot skips the fish and both press counts; only the force is used.
    if (pot) {
        for (int k = 0; k < force; ++k)
            aim.addForce();
        return aim.pot();
    }
    const Ryba &fish = state.RybaTab(state.CurG);
    aim.begin(fish);
    for (int k = 0; k < std::abs(pointPresses); ++k)
        aim.turn(pointPresses > 0);
    // Fixing the point between the two loops stands for the first ENTER.
    aim.fixPoint(fish, state.RybaD);
    for (int k = 0; k < std::abs(directionPresses); ++k)
        aim.turn(directionPresses > 0);
    for (int k = 0; k < force; ++k)
        aim.addForce();
    return aim.strike();
}

QList<AimAction> KeyPlan::actions() const
{
    QList<AimAction> actions = actionsTo(TurnPhase::Force);
    actions.append(AimAction::ForceUp);
    return actions;
}

QList<AimAction> KeyPlan::actionsTo(TurnPhase phase) const
{
    QList<AimAction> actions;
    const auto turn = [&actions](int presses) {
        for (int k = 0; k < std::abs(presses); ++k)
            actions.append(presses > 0 ? AimAction::PointRight : AimAction::PointLeft);
    };
    // Phase PotForce takes the pot path even when pot is false.
    if (pot || phase == TurnPhase::PotForce) {
        actions.append(AimAction::Pot);
    } else {
        turn(pointPresses);
        // The phase numbers decide how far to go: Idle and Point stop after the point's arrows,
        // Direction stops after the direction's arrows, and Force and Moving go on to the force.
        // The direction's arrows reuse PointLeft and PointRight, since they are the same keys.
        if (int(phase) < int(TurnPhase::Direction))
            return actions;
        actions.append(AimAction::Enter);
        turn(directionPresses);
        if (int(phase) < int(TurnPhase::Force))
            return actions;
        actions.append(AimAction::Enter);
    }
    for (int k = 0; k < force; ++k)
        actions.append(AimAction::ForceDown);
    return actions;
}
