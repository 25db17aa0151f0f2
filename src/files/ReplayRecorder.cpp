/*
 * Writes a replay record while a match is played. OpenRecord replaces the file with a header of
 * the match's settings and turn tables, then keeps it open for appending. RecordMove adds each
 * move's five lines and EndRecord adds a closing line and closes the file. Every append is
 * flushed, and a failed one cuts the file back to its size before that move and closes it, so each
 * later append fails at once. m_failureShown lets at most one failure message be shown between
 * OpenRecord calls.
 */
#include "files/ReplayRecorder.h"

#include "files/NumberText.h"
#include "files/SafeWrite.h"
#include "files/TextCodec.h"
#include "model/MatchState.h"
#include "platform/UserDialogs.h"

#include <QDateTime>

namespace {

// Lines end in CR LF, as the record and the settings file use; NL2 leaves a blank line between the
// parts of a message.
const QString NL = QStringLiteral("\r\n");
const QString NL2 = NL + NL;

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString ReplayRecorder::HeaderText(const MatchState &state, const std::array<QString, 8> &names)
{
    const QDateTime now = QDateTime::currentDateTime();
    QString t;
    t += QStringLiteral(";PVX Saved game. Start in:") + now.toString(QStringLiteral("dd.MM.yyyy")) +
         u' ' + now.toString(QStringLiteral("HH:mm:ss")) + NL;
    // This matches ReplayRecord::Version, which the loader compares to set versionMatches.
    t += QStringLiteral("Ver=01.03.2001.0") + NL;
    t += QStringLiteral("[general]") + NL;
    t += QStringLiteral("Num=") + NumToText(state.Num) + NL;
    t += QStringLiteral("MaxX=") + NumToText(state.MaxX) + NL;
    t += QStringLiteral("MaxY=") + NumToText(state.MaxY) + NL;
    t += QStringLiteral("CurG=") + NumToText(state.CurG) + NL;
    t += QStringLiteral("CurNG=") + NumToText(state.CurNG) + NL;
    t += QStringLiteral("CurSgin=") + NumToText(state.CurSgin) + NL;
    t += QStringLiteral("Ftr=") + NumToText(state.Ftr) + NL;
    // All eight names are written whatever Num is; a line break would split the key=value line, so
    // each becomes a space.
    for (int i = 0; i < 8; ++i) {
        QString name = names[i];
        name.replace(u'\r', u' ').replace(u'\n', u' ');
        t += QStringLiteral("R") + NumToText(i) + u'=' + name + NL;
    }
    // Turn tables are written only for seats 1..Num, the range the loader checks.
    for (int i = 1; i <= state.Num; ++i) {
        t += QStringLiteral("KtoHodit") + NumToText(i) + u'=' + NumToText(state.KtoHodit(i)) + NL;
        t += QStringLiteral("WhoSgin") + NumToText(i) + u'=' + NumToText(state.WhoSgin(i)) + NL;
    }
    // Mode and symmetry lines follow only an enabled feature, just as the settings reader reads
    // them only then.
    if (state.BorderOn) {
        t += QStringLiteral("Border=1") + NL;
        t += QStringLiteral("BordMode=") + NumToText(state.BordMode) + NL;
        t += QStringLiteral("BordSimm=") + flag(state.BordSimm) + NL;
    } else {
        t += QStringLiteral("Border=0") + NL;
    }
    if (state.PipaOn) {
        t += QStringLiteral("Pipa=1") + NL;
        t += QStringLiteral("PipaMode=") + NumToText(state.PipaMode) + NL;
        t += QStringLiteral("PipaSimm=") + flag(state.PipaSimm) + NL;
    } else {
        t += QStringLiteral("Pipa=0") + NL;
    }
    t += QStringLiteral("Sound=") + flag(state.SoundOn) + NL;
    t += QStringLiteral("[game]") + NL;
    return t;
}

// Five key=value lines in the order ReplayRecord::ReadMoves reads them: Xvec, Yvec, X, Y, G.
QString ReplayRecorder::MoveText(double xvec, double yvec, qint16 x, qint16 y, double g)
{
    return QStringLiteral("Xvec=") + NumToSpacedText(xvec) + NL + QStringLiteral("Yvec=") +
           NumToSpacedText(yvec) + NL + QStringLiteral("X=") + NumToSpacedText(x) + NL +
           QStringLiteral("Y=") + NumToSpacedText(y) + NL + QStringLiteral("G=") +
           NumToSpacedText(g) + NL;
}

bool ReplayRecorder::OpenRecord(const QString &path, const MatchState &state,
                                const std::array<QString, 8> &names)
{
    // Closing any earlier record first lets one recorder serve match after match; the reset lets
    // the new match report its own failure.
    CloseRecord();
    m_failureShown = false;

    // The header replaces the last record only once it is whole on disk; the moves are
    // then appended to it while the match goes on.
    QString error = SafeWrite::replaceFile(path, TextCodec::encode(HeaderText(state, names)));
    if (error.isEmpty()) {
        m_file.setFileName(path);
        // Append mode puts each move after the header that was just written.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
            error = SafeWrite::describe(m_file);
    }
    if (error.isEmpty())
        return true;

    m_file.close();
    const auto answer = m_dialogs.message(
        QStringLiteral("Ошибка при записи игры!") + NL2 + QStringLiteral("Описание ошибки: ") +
            error + QStringLiteral(". Продолжить?"),
        UserDialogs::Icon::Information, UserDialogs::Buttons::YesNo, QStringLiteral("Запись игры"));
    // Going on means going on without a record: its moves and end fail without a word.
    m_failureShown = true;
    // Yes lets the match start unrecorded; No returns false to the caller.
    return answer == UserDialogs::Answer::Yes;
}

QString ReplayRecorder::append(const QString &text)
{
    if (!m_file.isOpen())
        return QStringLiteral("файл повтора не открыт");
    // The size before writing is where the file is cut back to on failure.
    const qint64 before = m_file.size();
    const QByteArray bytes = TextCodec::encode(text);
    if (m_file.write(bytes) == bytes.size() && m_file.flush())
        return {};

    // Whatever part of the move reached the disk is cut off again, so the record still
    // ends with a whole move and plays back up to it; recording stops there.
    const QString why = SafeWrite::describe(m_file);
    const QString path = m_file.fileName();
    m_file.close();
    QFile::resize(path, before);
    // A device may fail without an error string, and a fixed text is returned then.
    return why.isEmpty() ? QStringLiteral("не все данные записаны") : why;
}

void ReplayRecorder::reportOnce(const QString &text)
{
    // Set by a shown failure or by OpenRecord's question, it keeps later failures silent until the
    // next OpenRecord.
    if (m_failureShown)
        return;
    m_failureShown = true;
    m_dialogs.message(text, UserDialogs::Icon::Information);
}

void ReplayRecorder::RecordMove(double xvec, double yvec, qint16 x, qint16 y, double g)
{
    const QString why = append(MoveText(xvec, yvec, x, y, g));
    if (why.isEmpty())
        return;
    // One message a match: the match goes on without its record.
    reportOnce(QStringLiteral("Ошибка при записи хода игрока в файл повтора!") + NL2 + why + NL2 +
               QStringLiteral("Игра продолжится без записи повтора."));
}

void ReplayRecorder::EndRecord()
{
    const QString why = append(QStringLiteral(";end of record: ") +
                               QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + NL);
    // Closed whether or not the end line was written.
    m_file.close();
    if (!why.isEmpty())
        reportOnce(QStringLiteral("Ошибка при закрытии файла повтора! ") + NL2 + why);
}

void ReplayRecorder::CloseRecord()
{
    // Closes without adding the end line, so a record closed here has no ";end of record" line.
    m_file.close();
}
