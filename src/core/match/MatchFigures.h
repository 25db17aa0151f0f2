#pragma once

#include "core/match/MatchObserver.h"

#include <QList>
#include <QPoint>

#include <array>

class MatchState;

// What a match comes to in figures and pictures, gathered as it is played: each fish's
// path over the desk, where fish perished, how many fish were alive after each turn and
// each player's strikes, knock-offs, own falls, longest slide and hardest strike. It
// only listens, so the live match and its replay give the same figures.
class MatchFigures : public MatchObserver
{
public:
    static constexpr int MaxFish = 8;
    // A path keeps a point once the fish has gone this many pixels from the last one:
    // enough for a drawing, and a long match stays a few thousand points.
    static constexpr int PathStep = 2;

    struct Player
    {
        int strikes = 0;       // strikes and pots made
        int knocked = 0;       // other fish that perished during this player's turns
        int falls = 0;         // own fish lost during its own turn
        int longestSlide = 0;  // pixels the fish went in one turn, the most of any turn
        int hardestStrike = 0; // force 0..100 of the strongest strike or pot
    };

    struct Perish
    {
        int fish = 0;
        int by = 0;   // the player whose turn it was
        int turn = 0; // from 1
        QPoint at;    // the centre as it left the desk, desk pixels
    };

    explicit MatchFigures(const MatchState &state);

    int fishCount() const { return m_num; }
    int turns() const { return m_turns; }
    // Fish i, 1..fishCount().
    const Player &player(int i) const { return m_players.at(i - 1); }
    const QList<QPoint> &path(int i) const { return m_paths.at(i - 1); }
    const QList<Perish> &perishes() const { return m_perishes; }
    // [0] before the first turn, [k] after turn k.
    const QList<int> &aliveAfterTurn() const { return m_alive; }

    void turnBegan(int fish) override;
    void moveMade(const ReplayMove &move, int turn, int fish) override;
    void drawFish(int i) override;
    void perishBooked(int i) override;
    void matchEnded(const MatchOutcome &outcome) override;
    // The paths need every step.
    bool drawsFish() const override { return true; }

    // The force of a move as the keyboard built it: a strike's impulse is 40 times its
    // force, a pot carries its force.
    static int forceOf(const ReplayMove &move);

private:
    void begin();
    void turnOver();

    const MatchState &m_state;
    bool m_begun = false;
    int m_num = 0;
    int m_turns = 0;
    int m_mover = 0;
    std::array<Player, MaxFish> m_players{};
    std::array<QList<QPoint>, MaxFish> m_paths;
    std::array<QPoint, MaxFish> m_last{};  // the place of the last step
    std::array<double, MaxFish> m_slide{}; // pixels gone in the current turn
    QList<Perish> m_perishes;
    QList<int> m_alive;
};
