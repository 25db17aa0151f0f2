#pragma once

#include "core/files/TextSink.h"
#include "core/match/MatchObserver.h"
#include "core/model/FishNames.h"

#include <QString>
#include <QtGlobal>

class MatchState;
class UserDialogs;

// Writes the replay record of a match: the header when the match starts, one move per
// strike or pot, and the end line when the match closes. The game's record is a file
// that stays open for the whole match, so a record cut short by the end of the program
// still plays back up to its last complete move; a network room keeps its record in
// memory. It observes the match it records.
class ReplayRecorder : public MatchObserver
{
public:
    // Failures are told through `dialogs`.
    explicit ReplayRecorder(UserDialogs &dialogs) : m_dialogs(&dialogs) {}
    // Nobody to tell: a failed record is only not whole.
    ReplayRecorder() = default;
    ~ReplayRecorder() { CloseRecord(); }
    ReplayRecorder(const ReplayRecorder &) = delete;
    ReplayRecorder &operator=(const ReplayRecorder &) = delete;

    // How the record's last line ends: the game's with the time of day, a network
    // room's without.
    enum class EndLine
    {
        Timed, // ";end of record: HH:mm:ss"
        Plain  // ";end of record"
    };

    // Creates the record at path and writes its header; names are the eight name
    // boxes of the quick-game window. The old record is replaced only once the new
    // header is on disk. On failure asks whether to go on without a record: returns
    // false when the player chose to stop the match.
    //
    // A match hears of a failed record once: after the question above, or after the
    // first move or end line that could not be written, the match goes on without its
    // record and later failures pass in silence.
    bool OpenRecord(const QString &path, const MatchState &state, const FishNames &names);
    // The same into `sink`, which must outlive the recorder. With nobody to ask, a
    // record that cannot begin leaves the match going on without it.
    bool OpenRecord(TextSink &sink, const MatchState &state, const FishNames &names);
    // Appends one move; a failure is reported (once) and the match goes on.
    void RecordMove(double xvec, double yvec, qint16 x, qint16 y, double g);
    // Appends the end line and closes the record.
    void EndRecord(EndLine line = EndLine::Timed);
    // Closes the record without the end line; no message, whatever its state.
    void CloseRecord();

    bool isOpen() const { return m_sink && m_sink->isOpen(); }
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
    // The last line.
    static QString EndText(EndLine line);

private:
    // "" or the reason the text could not be appended; a failed append leaves the
    // record at its last whole move and closes it.
    QString append(const QString &text);
    void reportOnce(const QString &text);

    UserDialogs *m_dialogs = nullptr;
    FileSink m_file;            // the record at a path
    TextSink *m_sink = nullptr; // the record being written
    bool m_failureShown = false;
    bool m_whole = false;
};
