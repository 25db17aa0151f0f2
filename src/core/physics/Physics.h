#pragma once

#include "core/model/MatchState.h"

#include <QtGlobal>

class PhysicsEvents;

// The rules that move fish: the motion step, walls and leaving the desk, strikes and
// fish collisions, posts and the pot. It never draws and keeps no clock: the host
// decides when to run a step and tells the screen through PhysicsEvents.
//
// Every formula is evaluated in the form and order in which the rules state it, with
// no algebraic shortcuts: replays reproduce a match only if each build computes the
// same bits.
class Physics
{
public:
    Physics(MatchState &state, PhysicsEvents &events);

    // True while a replay is watched: perished fish are not announced.
    void setReview(bool review) { m_review = review; }
    bool review() const { return m_review; }
    // Whether each step tells the screen to erase and draw every moving fish; a match
    // nobody watches skips it.
    void setDrawing(bool drawing) { m_drawing = drawing; }

    // One pass of the motion loop: move and turn every living fish, run the contact
    // sweep, and tell whether the loop goes on (some fish alive and not all at rest).
    bool Step();
    // The per-fish part of a step: friction, move, pending shift, spin, turn.
    void MoveFish(int i);
    // The contact tests of one step, fish in index order.
    void CollideAll();
    // Every fish 1..Num at rest with no shift pending.
    bool AllStopped() const;

    // Walls and leaving the desk for fish i.
    void WallCheck(int i);
    void WallBounce(int i, double vx, double vy, int axis, int side);

    // The impulse (vx, vy) applied at desk point (px, py) of fish k: the part along
    // the line from the centre moves the fish, the part across it turns it.
    void StrikeAt(int k, double vx, double vy, qint16 px, qint16 py);
    // The head meeting a wall: the impulse replaces the motion and keeps 0.8 of it.
    void WallStrikeAt(int k, double vx, double vy, qint16 px, qint16 py);
    void RybaCollide(int b);
    void RybaHit(int a, int b, bool bodyA, bool bodyB);

    // Switches on the posts chosen by PipaMode and PipaSimm for the current desk.
    static void PlacePipas(MatchState &state);
    void PipaCollide(int i);

    // The pot of fish CurG with force sila: every other fish is pushed away from it
    // at the next step.
    void GorApply(qint16 sila);

private:
    struct Point
    {
        double x;
        double y;
    };
    enum class Wall
    {
        Left,
        Right,
        Top,
        Bottom
    };
    enum class Contact
    {
        None,
        Body,
        Head
    };

    // The centre of fish i's head circle, in floating point.
    Point headCentre(int i) const { return m_headsValid ? m_heads(i) : computeHead(i); }
    Point computeHead(int i) const;
    Contact wallContact(int i, Wall wall) const;
    void wallHit(int i, Wall wall, Contact contact);
    void perish(int i);

    MatchState &m_state;
    PhysicsEvents &m_events;
    bool m_review = false;
    bool m_drawing = true;
    // Head centres of the current sweep: positions and headings do not change while
    // the contact tests run, so each is computed once per sweep.
    OneBased<Point, MatchState::MaxFish> m_heads;
    bool m_headsValid = false;
};
