#include "files/ReplayRecorder.h"

#include "files/GeneralSection.h"
#include "files/NumberText.h"
#include "files/ReplayRecord.h"
#include "files/TextCodec.h"
#include "model/MatchState.h"
#include "platform/UserDialogs.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstdio>

namespace {

const QString &NL = TextCodec::LineEnd;
const QString NL2 = NL + NL;

} // namespace

QString ReplayRecorder::HeaderText(const MatchState &state, const std::array<QString, 8> &names)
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
    t += QStringLiteral("[game]") + NL;
    return t;
}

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
    CloseRecord();

    // The header goes to a fresh file beside the record, which then takes the record's
    // name while it stays open: a failed start leaves the last record as it was.
    const QString fresh = path + QStringLiteral(".new");
    m_file.setFileName(fresh);
    QString error;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = m_file.errorString();
    } else {
        const QByteArray header = TextCodec::encode(HeaderText(state, names));
        if (m_file.write(header) != header.size() || !m_file.flush()) {
            error = m_file.errorString();
        } else if (std::rename(QFile::encodeName(fresh).constData(),
                               QFile::encodeName(path).constData()) != 0) {
            error = QStringLiteral("не удалось заменить файл %1").arg(path);
        }
    }
    if (error.isEmpty())
        return true;

    m_file.close();
    QFile::remove(fresh);
    const auto answer = m_dialogs.message(
        QStringLiteral("Ошибка при записи игры!") + NL2 + QStringLiteral("Описание ошибки: ") +
            error + QStringLiteral(". Продолжить?"),
        UserDialogs::Icon::Information, UserDialogs::Buttons::YesNo, QStringLiteral("Запись игры"));
    return answer == UserDialogs::Answer::Yes;
}

bool ReplayRecorder::append(const QString &text)
{
    if (!m_file.isOpen())
        return false;
    const QByteArray bytes = TextCodec::encode(text);
    return m_file.write(bytes) == bytes.size() && m_file.flush();
}

void ReplayRecorder::RecordMove(double xvec, double yvec, qint16 x, qint16 y, double g)
{
    if (append(MoveText(xvec, yvec, x, y, g)))
        return;
    const QString why =
        m_file.isOpen() ? m_file.errorString() : QStringLiteral("Файл повтора не открыт");
    m_dialogs.message(QStringLiteral("Ошибка при записи хода игрока в файл повтора!") + NL2 + why,
                      UserDialogs::Icon::Information);
}

void ReplayRecorder::EndRecord()
{
    const bool ok = append(QStringLiteral(";end of record: ") +
                           QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + NL);
    const QString why =
        m_file.isOpen() ? m_file.errorString() : QStringLiteral("Файл повтора не открыт");
    m_file.close();
    if (!ok)
        m_dialogs.message(QStringLiteral("Ошибка при закрытии файла повтора! ") + NL2 + why,
                          UserDialogs::Icon::Information);
}

void ReplayRecorder::CloseRecord()
{
    m_file.close();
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
