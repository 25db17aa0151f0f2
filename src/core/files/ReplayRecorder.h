#pragma once

#include "core/match/MatchObserver.h"
#include "core/model/FishNames.h"

#include <QFile>
#include <QString>
#include <QtGlobal>

class MatchState;
class UserDialogs;

// Writes the replay record of a fresh quick game: the header when the match starts,
// one move per strike or pot, and the end line when the match window closes. The file
// stays open for the whole match, so a record cut short by the end of the program
// still plays back up to its last complete move. It observes the match it records.
class ReplayRecorder : public MatchObserver
{
public:
    explicit ReplayRecorder(UserDialogs &dialogs) : m_dialogs(dialogs) {}
    ~ReplayRecorder() { CloseRecord(); }

    // Creates the record at path and writes its header; names are the eight name
    // boxes of the quick-game window. The old record is replaced only once the new
    // header is on disk. On failure asks whether to go on without a record: returns
    // false when the player chose to stop the match.
    //
    // A match hears of a failed record once: after the question above, or after the
    // first move or end line that could not be written, the match goes on without its
    // record and later failures pass in silence.
    bool OpenRecord(const QString &path, const MatchState &state, const FishNames &names);
    // Appends one move; a failure is reported (once) and the match goes on.
    void RecordMove(double xvec, double yvec, qint16 x, qint16 y, double g);
    // Appends ";end of record: <time>" and closes the file.
    void EndRecord();
    // Closes the file without the end line; no message, whatever its state.
    void CloseRecord();

    bool isOpen() const { return m_file.isOpen(); }
    // The record of the last match opened is on disk whole: its header, every move and
    // its end line were written. Only such a record may be copied as that match's.
    bool whole() const { return m_whole; }

    // Every move made goes into the open record; the record ends with the match.
    void moveMade(const ReplayMove &move, int turn, int fish) override;
    void matchClosed(bool complete) override;

    // The header as written, each line followed by CR LF.
    static QString HeaderText(const MatchState &state, const FishNames &names);
    // One move's five lines.
    static QString MoveText(double xvec, double yvec, qint16 x, qint16 y, double g);

private:
    // "" or the reason the text could not be appended; a failed append leaves the
    // record at its last whole move and closes it.
    QString append(const QString &text);
    void reportOnce(const QString &text);

    UserDialogs &m_dialogs;
    QFile m_file;
    bool m_failureShown = false;
    bool m_whole = false;
};
