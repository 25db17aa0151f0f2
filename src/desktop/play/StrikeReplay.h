#pragma once

#include "core/match/MatchObserver.h"
#include "core/match/MatchSession.h"
#include "core/model/MatchState.h"
#include "core/model/ReplayMove.h"
#include "desktop/desk/DeskPainter.h"

#include <QObject>
#include <QTimer>

class DeskView;
class Platform;
class QLabel;

// "Повтор удара": the last strike of a match shown again, slowly, on a copy of the match
// as it stood before it. The copy has a desk of its own laid over the match's desk, at
// its place and size; the match underneath is neither touched nor recorded, and when the
// fish of the copy come to rest (or the players stop it) the desk goes and the match is
// in sight again as it was.
class StrikeReplay : public QObject, private MatchObserver
{
    Q_OBJECT

public:
    // `before`: the match as the strike began, `move` the strike as it was made, `number`
    // its number in the match; shown over `over` with the fish drawn in `look`.
    StrikeReplay(const MatchState &before, const ReplayMove &move, int number, DeskView *over,
                 DeskPainter::FishLook look, const Platform &platform);
    ~StrikeReplay() override;

    void start();
    // Ends it at once.
    void stop();
    const MatchState &state() const { return m_state; }
    DeskView *view() const { return m_view; }
    // Steps played so far.
    qint64 steps() const { return m_session.steps(); }

    // The step of the motion at a quarter of the usual pace, in ms.
    static constexpr int StepMs = 40;
    // How long the copy rests in sight before the match comes back.
    static constexpr int RestMs = 700;

signals:
    void finished();

private:
    void eraseFish(int i) override;
    void drawFish(int i) override;
    void perishBooked(int i) override;
    bool drawsFish() const override { return true; }
    void step();

    MatchState m_state;
    ReplayMove m_move;
    DeskPainter m_painter;
    MatchSession m_session;
    const Platform &m_platform;
    DeskView *m_view = nullptr;
    QLabel *m_label = nullptr;
    QTimer m_timer;
    bool m_done = false;
};
