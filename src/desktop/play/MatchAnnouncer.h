#pragma once

#include "core/match/MatchObserver.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class MatchState;
class QLabel;

// Tells a screen reader what happens in a match, through the match window's status line:
// whose turn it is, each strike and pot, each fish that perishes and how the match ended.
class MatchAnnouncer : public MatchObserver
{
    Q_DECLARE_TR_FUNCTIONS(MatchAnnouncer)

public:
    // `quiet` holds while the match is moved on with nothing shown (the moves of a
    // network match joined late): nothing is said then.
    MatchAnnouncer(const MatchState &state, QLabel *statusLine, std::function<bool()> quiet);

    // What was said last.
    const QString &lastSaid() const { return m_last; }

    void turnBegan(int fish) override;
    void moveMade(const ReplayMove &move, int turn, int fish) override;
    void perishBooked(int i) override;
    void matchEnded(const MatchOutcome &outcome) override;

private:
    void say(const QString &text);
    QString nameOf(int fish) const;

    const MatchState &m_state;
    QLabel *m_statusLine;
    std::function<bool()> m_quiet;
    QString m_last;
};
