#pragma once

#include "core/model/ReplayMove.h"

#include <QList>

#include <functional>

class MatchState;

// Where the moves of a match come from when no player aims them with the keyboard: a
// replay's move list, or a computer player.
class MoveSource
{
public:
    virtual ~MoveSource() = default;
    // The move for the fish whose turn it is (state.CurG); false when there is none,
    // which ends the match as the end of a record does.
    virtual bool nextMove(const MatchState &state, ReplayMove &move) = 0;
};

// The moves of a replay record, in order.
class ReplayMoves : public MoveSource
{
public:
    explicit ReplayMoves(QList<ReplayMove> moves = {}) : m_moves(std::move(moves)) {}

    bool nextMove(const MatchState &, ReplayMove &move) override
    {
        if (m_next >= m_moves.size())
            return false;
        move = m_moves.at(m_next++);
        return true;
    }

private:
    QList<ReplayMove> m_moves;
    qsizetype m_next = 0;
};

// Moves made up by a function as the match goes.
class MoveFunction : public MoveSource
{
public:
    using Function = std::function<bool(const MatchState &, ReplayMove &)>;
    explicit MoveFunction(Function f) : m_f(std::move(f)) {}

    bool nextMove(const MatchState &state, ReplayMove &move) override { return m_f(state, move); }

private:
    Function m_f;
};
