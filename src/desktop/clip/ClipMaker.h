#pragma once

#include "core/model/MatchState.h"
#include "core/model/ReplayMove.h"

#include <QFont>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

// Makes a clip of a recorded match: plays the record as the match window does and
// hands every frame, drawn by the window's own desk painter with the aiming marks over
// it, to the encoder.
//
// The clip's time runs in ticks of 10 ms, one step of the motion each, so the fish move
// at the pace of the graphics delay 1. Before the first turn shown the desk rests for
// IntroTicks; each turn shows its aim (the ring round the fish, the point and the line
// of the strike as the player left them) for AimTicks, then its motion step by step,
// then rests for PauseTicks instead of the window's full second; the clip ends after
// OutroTicks more. Frame i shows the desk after tick floor(i * 100 / fps) + 1, so a
// clip of T ticks has ceil(T * fps / 100) frames, and the last one shows the end.
class ClipMaker
{
public:
    static constexpr int TicksPerSecond = 100;
    static constexpr int IntroTicks = 50;
    static constexpr int AimTicks = 80;
    static constexpr int PauseTicks = 30;
    static constexpr int OutroTicks = 70;
    // The longest clip: an hour. A longer one is cut after the last turn that ends
    // within it (cut() tells); a clip of a whole long evening is no clip to send.
    static constexpr qint64 MaxTicks = 60 * 60 * TicksPerSecond;
    // The largest frame, in pixels each way: a 4K screen.
    static constexpr int MaxWidth = 3840;
    static constexpr int MaxHeight = 2160;
    // How far the aiming marks reach past the window's margin round the desk (5 pixels),
    // where the frame still shows them whole: the ring is 40 pixels round the centre of
    // a fish that may lie on the desk's edge, and its pen is 2 pixels wide.
    static constexpr int MarkReach = 2 * 20 - 5 + 2;

    struct Options
    {
        QSize size{1280, 720};
        int fps = 30;
        // The turns shown, from 1; last 0 runs to the end of the record.
        int firstTurn = 1;
        int lastTurn = 0;
        bool names = true;
        // Every fish in the colour its record keeps, as the option "Цвета рыб" may ask;
        // else each fish of a quick game in its own colour with its number, as the desk
        // draws them by default.
        bool oneColour = false;
        // The font of the name tag by the fish whose turn it is, made bold: the program's
        // font, taken where the options are made (the user-interface thread).
        QFont tagFont;
    };

    // Tells how far the clip has come, in frames (a GIF counts each frame twice: once
    // for its palette); returns false to break off.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    // Reads the record and plays it once through to learn its turns. Returns "" or the
    // reason the record is refused, in the words of the game's replay start.
    QString load(const QString &recordPath);
    // The same for a match whose start and moves are known: the fish on their start
    // places, named and coloured, the posts placed.
    QString setMatch(const MatchState &start, const QList<ReplayMove> &moves);

    // Moves the record holds that the match played.
    int turns() const { return int(m_steps.size()); }
    // The desk, its margin and the marks' reach round it, in the game's pixels: what a
    // frame shows, scaled.
    QSize deskSize() const;

    // The last turn a clip of these options shows: the last asked for, or the last that
    // ends within MaxTicks.
    int lastTurnShown(const Options &options) const;
    // The ticks and frames of a clip of these turns, as it is cut.
    qint64 ticks(const Options &options) const;
    qint64 frameCount(const Options &options) const;

    enum class Result
    {
        Done,
        Cancelled,
        Failed
    };
    // Renders the clip and writes it to path (its suffix picks the kind) as the checked
    // writer does: through a temporary file beside it, put in its place only when it is
    // complete. `error` says why it failed.
    Result render(const QString &path, const Options &options, const Progress &progress,
                  QString *error);
    qint64 framesWritten() const { return m_framesWritten; }
    // The last clip made stopped short of the turns asked for: it would have lasted
    // longer than MaxTicks.
    bool cut() const { return m_cut; }
    // The turns the last clip showed.
    int shownFrom() const { return m_firstShown; }
    int shownTo() const { return m_lastShown; }

private:
    MatchState m_start;
    QList<ReplayMove> m_moves;
    QList<qint64> m_steps;
    qint64 m_framesWritten = 0;
    bool m_cut = false;
    int m_firstShown = 0;
    int m_lastShown = 0;
};
