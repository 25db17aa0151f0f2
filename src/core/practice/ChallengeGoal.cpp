/*
 * Keeps each challenge goal's file word and translatable prompt in one table, and plays and judges
 * a single strike. play copies the position, runs the striker's key plan through a match session
 * to rest and through the turn's end, and records which fish lived before and after and whether
 * the striker's wall contact began. meets then tests that record against a goal. The lookups scan
 * the table in order and give an empty string or nullopt for a goal or word it lacks.
 */
#include "core/practice/ChallengeGoal.h"

#include "core/match/KeyPlan.h"
#include "core/match/MatchSession.h"

#include <QCoreApplication>

namespace {

struct GoalName
{
    ChallengeGoal goal;
    const char *word;
    const char *text;
};

// goalWord, goalNamed and goalText all scan this table, so a goal left out of it has no file word
// and no prompt.
const GoalName GoalNames[] = {
    {ChallengeGoal::WinInOne, "win", QT_TRANSLATE_NOOP("Challenge", "Победите одним ударом")},
    {ChallengeGoal::TwoAtOnce, "two", QT_TRANSLATE_NOOP("Challenge", "Сбейте две рыбы разом")},
    {ChallengeGoal::KnockOffAndStay, "stay",
     QT_TRANSLATE_NOOP("Challenge", "Сбейте рыбу и останьтесь на столе")},
    {ChallengeGoal::WinOffWall, "wall",
     QT_TRANSLATE_NOOP("Challenge", "Победите ударом от стенки")},
};

} // namespace

QString goalWord(ChallengeGoal goal)
{
    for (const GoalName &g : GoalNames)
        if (g.goal == goal)
            return QString::fromLatin1(g.word);
    return {};
}

std::optional<ChallengeGoal> goalNamed(const QString &word)
{
    for (const GoalName &g : GoalNames)
        if (word == QLatin1String(g.word))
            return g.goal;
    return std::nullopt;
}

QString goalText(ChallengeGoal goal)
{
    for (const GoalName &g : GoalNames)
        if (g.goal == goal)
            return QCoreApplication::translate("Challenge", g.text);
    return {};
}

int StrikeOutcome::knockedOff() const
{
    int n = 0;
    // Slot i holds fish i + 1, so the striker's own slot is skipped, and a fish already off before
    // the strike does not count.
    for (size_t i = 0; i < aliveBefore.size(); ++i)
        if (int(i) + 1 != striker && aliveBefore[i] && !aliveAfter[i])
            ++n;
    return n;
}

namespace ChallengeStrike {

StrikeOutcome play(const MatchState &before, const KeyPlan &plan)
{
    StrikeOutcome out;
    out.striker = before.CurG;
    for (int i = 1; i <= before.Num; ++i)
        out.aliveBefore[size_t(i - 1)] = before.RybaTab(i).Life;

    // The session runs on a copy, so `before` is untouched and every call starts from the same
    // position.
    MatchState trial = before;
    MatchSession session(trial, MatchKind::Loaded);
    const int s = out.striker;
    // A contact that begins: the wall's flag set where it was clear a step before.
    bool touching = trial.WallTouch(s);
    const auto look = [&] {
        const bool now = trial.WallTouch(s);
        if (now && !touching)
            out.strikerMetWall = true;
        touching = now;
        return true;
    };
    session.applyMove(plan.move(trial));
    look();
    session.runToRest(look);
    look();
    session.endTurn();

    for (int i = 1; i <= trial.Num; ++i)
        out.aliveAfter[size_t(i - 1)] = trial.RybaTab(i).Life;
    // The outcome is read after endTurn because the turn's end can still send fish off and settle
    // the match.
    out.outcome = session.outcome();
    return out;
}

bool meets(ChallengeGoal goal, const StrikeOutcome &o)
{
    switch (goal) {
    case ChallengeGoal::WinInOne:
        return o.strikerWon();
    case ChallengeGoal::TwoAtOnce:
        return o.knockedOff() >= 2;
    case ChallengeGoal::KnockOffAndStay:
        return o.knockedOff() >= 1 && o.strikerStays();
    case ChallengeGoal::WinOffWall:
        return o.strikerWon() && o.strikerMetWall;
    }
    // Reached only for a value outside the enum's four goals.
    return false;
}

} // namespace ChallengeStrike
