/*
 * MatchBoxes passes questions straight to the real dialogs and queues plain OK boxes while a
 * Deferral lives. Match connects its session to the figures at construction, and to the recorder
 * once the record is open.
 */
#include "desktop/play/Match.h"

UserDialogs::Answer MatchBoxes::message(const QString &text, Icon icon, Buttons buttons,
                                        const QString &caption)
{
    if (!defers(buttons))
        return m_shown.message(text, icon, buttons, caption);
    m_pending.append({text, icon, caption});
    // The caller gets Ok at once, as if the box had been shown and closed.
    return Answer::Ok;
}

void MatchBoxes::showPending()
{
    while (!m_pending.isEmpty()) {
        // Each box is taken off the queue before it is shown, so the queue stays consistent when
        // showing it leads to another message call.
        const Box box = m_pending.takeFirst();
        m_shown.message(box.text, box.icon, Buttons::Ok, box.caption);
    }
}

Match::Match(const MatchState &setup, MatchKind kind, MatchTeams teams, UserDialogs &dialogs)
    : m_state(setup), m_boxes(dialogs), m_session(m_state, kind, teams), m_figures(m_state),
      m_recorder(m_boxes)
{
    // Every match is watched for its pictures and the hall of fame.
    m_session.addObserver(&m_figures);
}

bool Match::openRecord(const QString &path, const FishNames &names)
{
    if (!m_recorder.OpenRecord(path, m_state, names))
        return false;
    // The recorder hears the match only when its file opened.
    m_session.addObserver(&m_recorder);
    return true;
}
