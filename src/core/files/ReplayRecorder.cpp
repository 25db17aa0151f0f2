#include "core/files/ReplayRecorder.h"

#include "core/files/GeneralSection.h"
#include "core/files/ReplayRecord.h"
#include "core/files/TextCodec.h"
#include "core/files/UserDialogs.h"
#include "core/model/MatchState.h"
#include "core/model/NumberText.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

const QString &LineEnd = TextCodec::LineEnd;

} // namespace

QString ReplayRecorder::HeaderText(const MatchState &state, const FishNames &names)
{
    using namespace GeneralSection;
    QString t = header(QDateTime::currentDateTime());
    t += numberLine(Key::Num, state.Num);
    t += numberLine(Key::MaxX, state.MaxX);
    t += numberLine(Key::MaxY, state.MaxY);
    t += numberLine(Key::CurG, state.CurG);
    t += numberLine(Key::CurNG, state.CurNG);
    t += numberLine(Key::CurSgin, state.CurSgin);
    t += numberLine(Key::Ftr, state.Ftr);
    for (int i = 0; i < 8; ++i)
        t += line(nameKey(i), names[i]);
    for (int i = 1; i <= state.Num; ++i) {
        t += numberLine(ktoHoditKey(i), state.KtoHodit(i));
        t += numberLine(whoSginKey(i), state.WhoSgin(i));
    }
    t += deskLines(state);
    t += QStringLiteral("[game]") + LineEnd;
    return t;
}

QString ReplayRecorder::MoveText(double xvec, double yvec, qint16 x, qint16 y, double g)
{
    return QStringLiteral("Xvec=") + NumToSpacedText(xvec) + LineEnd + QStringLiteral("Yvec=") +
           NumToSpacedText(yvec) + LineEnd + QStringLiteral("X=") + NumToSpacedText(x) + LineEnd +
           QStringLiteral("Y=") + NumToSpacedText(y) + LineEnd + QStringLiteral("G=") +
           NumToSpacedText(g) + LineEnd;
}

QString ReplayRecorder::EndText(EndLine line)
{
    if (line == EndLine::Plain)
        return QStringLiteral(";end of record") + LineEnd;
    return QStringLiteral(";end of record: ") +
           QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + LineEnd;
}

bool ReplayRecorder::OpenRecord(const QString &path, const MatchState &state,
                                const FishNames &names)
{
    // The header replaces the last record only once it is whole on disk; the moves are
    // then appended to it while the match goes on.
    CloseRecord();
    m_file.setPath(path);
    return OpenRecord(m_file, state, names);
}

bool ReplayRecorder::OpenRecord(TextSink &sink, const MatchState &state, const FishNames &names)
{
    CloseRecord();
    m_failureShown = false;
    m_whole = false;
    m_sink = &sink;
    const QString error = sink.begin(HeaderText(state, names));
    if (error.isEmpty())
        return true;

    // Going on means going on without a record: its moves and end fail without a word.
    m_failureShown = true;
    if (!m_dialogs)
        return true;
    // The file at path, if any, is an older match's record.
    const auto answer =
        m_dialogs->message(QCoreApplication::translate("PvxCore", "Ошибка при записи игры!") + NL2 +
                               QCoreApplication::translate("PvxCore", "Описание ошибки: ") + error +
                               QCoreApplication::translate("PvxCore", ". Продолжить?"),
                           UserDialogs::Icon::Information, UserDialogs::Buttons::YesNo,
                           QCoreApplication::translate("PvxCore", "Запись игры"));
    return answer == UserDialogs::Answer::Yes;
}

QString ReplayRecorder::append(const QString &text)
{
    // A failed append leaves the record at its last whole move, which plays back;
    // recording stops there.
    if (!m_sink)
        return QCoreApplication::translate("PvxCore", "файл повтора не открыт");
    return m_sink->append(text);
}

void ReplayRecorder::reportOnce(const QString &text)
{
    if (m_failureShown)
        return;
    m_failureShown = true;
    if (m_dialogs)
        m_dialogs->message(text, UserDialogs::Icon::Information);
}

void ReplayRecorder::RecordMove(double xvec, double yvec, qint16 x, qint16 y, double g)
{
    const QString why = append(MoveText(xvec, yvec, x, y, g));
    if (why.isEmpty())
        return;
    // One message a match: the match goes on without its record.
    reportOnce(
        QCoreApplication::translate("PvxCore", "Ошибка при записи хода игрока в файл повтора!") +
        NL2 + why + NL2 +
        QCoreApplication::translate("PvxCore", "Игра продолжится без записи повтора."));
}

void ReplayRecorder::EndRecord(EndLine line)
{
    // Whole only if every line since the header reached the record.
    const bool open = isOpen();
    const QString why = append(EndText(line));
    m_whole = open && why.isEmpty();
    CloseRecord();
    if (!why.isEmpty())
        reportOnce(QCoreApplication::translate("PvxCore", "Ошибка при закрытии файла повтора! ") +
                   NL2 + why);
}

void ReplayRecorder::CloseRecord()
{
    if (m_sink)
        m_sink->end();
}

void ReplayRecorder::moveMade(const ReplayMove &move, int, int)
{
    RecordMove(move.Xvec, move.Yvec, move.X, move.Y, move.G);
}

void ReplayRecorder::matchClosed(bool complete)
{
    if (complete)
        EndRecord();
    else
        CloseRecord();
}
