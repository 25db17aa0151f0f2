/*
 * Turns match events into spoken lines. Each observer callback builds a translated sentence and
 * passes it to say. say checks the quiet predicate, stores the text and hands it to the screen
 * reader through the status line.
 */
#include "desktop/play/MatchAnnouncer.h"

#include "core/model/MatchState.h"
#include "core/model/ReplayMove.h"
#include "desktop/platform/ScreenReader.h"

#include <QLabel>

MatchAnnouncer::MatchAnnouncer(const MatchState &state, QLabel *statusLine,
                               std::function<bool()> quiet)
    : m_state(state), m_statusLine(statusLine), m_quiet(std::move(quiet))
{
}

QString MatchAnnouncer::nameOf(int fish) const
{
    return m_state.RybaTab(fish).RName;
}

void MatchAnnouncer::say(const QString &text)
{
    // An empty quiet function counts as never quiet.
    if (m_quiet && m_quiet())
        return;
    // m_last is updated only for lines actually spoken, so lastSaid keeps the last line said
    // before a quiet stretch.
    m_last = text;
    ScreenReader::announce(m_statusLine, text);
}

void MatchAnnouncer::turnBegan(int fish)
{
    say(tr("Ходит %1").arg(nameOf(fish)));
}

void MatchAnnouncer::moveMade(const ReplayMove &move, int, int fish)
{
    // The turn number is not used; only whether the move is a pot changes the sentence.
    say(move.isPot() ? tr("%1: горшок!").arg(nameOf(fish)) : tr("%1 бьёт").arg(nameOf(fish)));
}

void MatchAnnouncer::perishBooked(int i)
{
    say(tr("Рыба %1 сгинула").arg(nameOf(i)));
}

void MatchAnnouncer::matchEnded(const MatchOutcome &outcome)
{
    switch (outcome.end) {
    case MatchEnd::Winner:
        say(tr("Выиграл игрок %1").arg(nameOf(outcome.winner)));
        break;
    case MatchEnd::TeamWon:
        // The team's name comes from the state's WinCom, not from the outcome.
        say(tr("Выиграла команда %1").arg(m_state.ComTab(m_state.WinCom).ComName));
        break;
    case MatchEnd::Nobody:
        say(tr("Никто не выиграл: все рыбы сгинули"));
        break;
    // Other endings are not announced.
    default:
        break;
    }
}
