#pragma once

#include "core/files/ReplayRecorder.h"
#include "core/files/UserDialogs.h"
#include "core/match/MatchFigures.h"
#include "core/match/MatchSession.h"
#include "core/model/FishNames.h"
#include "core/model/MatchState.h"

#include <QList>

#include <array>

// The boxes of one match. While the motion steps or a move is applied, a box that only
// tells something (a fish perished, the record could not be written) waits and is shown,
// in order, once that call has returned; no box opens inside the physics. A question is
// asked at once: its answer is needed where it is asked.
class MatchBoxes : public UserDialogs
{
public:
    explicit MatchBoxes(UserDialogs &shown) : m_shown(shown) {}

    Answer message(const QString &text, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
                   const QString &caption = {}) override;
    void setBusy(bool busy) override { m_shown.setBusy(busy); }

    // A box of these buttons, asked now, waits.
    bool defers(Buttons buttons) const { return m_deferring > 0 && buttons == Buttons::Ok; }
    bool pending() const { return !m_pending.isEmpty(); }
    // Shows the boxes that waited, in the order they came; one that a shown box raises
    // goes after them.
    void showPending();

    // Boxes wait while one of these lives.
    class Deferral
    {
    public:
        explicit Deferral(MatchBoxes &boxes) : m_boxes(boxes) { ++m_boxes.m_deferring; }
        ~Deferral() { --m_boxes.m_deferring; }
        Deferral(const Deferral &) = delete;
        Deferral &operator=(const Deferral &) = delete;

    private:
        MatchBoxes &m_boxes;
    };

private:
    struct Box
    {
        QString text;
        Icon icon;
        QString caption;
    };

    UserDialogs &m_shown;
    int m_deferring = 0;
    QList<Box> m_pending;
};

// One match as the game plays it: a state of its own, taken from the setup when the
// match is made, the session that plays it, the figures gathered for its pictures and
// the hall of fame, and its replay record. Whoever starts a match makes it and hands it
// to the window that shows it; nothing else writes its state, so a match that starts
// while another is still on screen (a network match begun by the room while a box is
// open) never changes what the other's window, session or thinking computer reads.
class Match
{
public:
    Match(const MatchState &setup, MatchKind kind, MatchTeams teams, UserDialogs &dialogs);
    Match(const Match &) = delete;
    Match &operator=(const Match &) = delete;

    MatchState &state() { return m_state; }
    const MatchState &state() const { return m_state; }
    MatchSession &session() { return m_session; }
    const MatchSession &session() const { return m_session; }
    const MatchFigures &figures() const { return m_figures; }
    MatchBoxes &boxes() { return m_boxes; }
    // The record of a fresh quick game, or of a network match a person of this machine
    // plays; open it with openRecord.
    ReplayRecorder &recorder() { return m_recorder; }
    // Opens the record at path and lets it hear the match. False when it could not be
    // opened and the players chose not to play without it.
    bool openRecord(const QString &path, const FishNames &names);

    // The display aids each fish's person had, fish 1..8, for the hall of fame: hints
    // asked for, and the path shown while aiming.
    void countHint(int fish)
    {
        if (fish >= 1 && fish <= MatchState::MaxFish)
            ++m_hints[size_t(fish - 1)];
    }
    int hints(int fish) const
    {
        return fish >= 1 && fish <= MatchState::MaxFish ? m_hints[size_t(fish - 1)] : 0;
    }
    void setPathShown(int fish)
    {
        if (fish >= 1 && fish <= MatchState::MaxFish)
            m_pathShown[size_t(fish - 1)] = true;
    }
    bool pathShown(int fish) const
    {
        return fish >= 1 && fish <= MatchState::MaxFish && m_pathShown[size_t(fish - 1)];
    }

private:
    MatchState m_state;
    MatchBoxes m_boxes;
    MatchSession m_session;
    MatchFigures m_figures;
    ReplayRecorder m_recorder;
    std::array<int, MatchState::MaxFish> m_hints{};
    std::array<bool, MatchState::MaxFish> m_pathShown{};
};
