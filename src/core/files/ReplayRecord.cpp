/*
 * Loads a replay record: its [general] section sets the match state and the settings form, and the
 * lines after [game] become the recorded moves. Load checks in a fixed order: size, read errors,
 * finite reals, settings, the [game] line, desk fit, turn tables, then moves. The first failure
 * decides the LoadProblem. A version mismatch is only noted in out.versionMatches.
 */
#include "core/files/ReplayRecord.h"

#include "core/files/GeneralSection.h"
#include "core/files/IniFile.h"
#include "core/files/SettingsFile.h"
#include "core/files/SettingsForm.h"
#include "core/files/TextCodec.h"
#include "core/match/MatchStart.h"
#include "core/model/MatchState.h"
#include "core/model/NumberText.h"
#include "core/model/Numeric.h"

#include <QFile>

#include <cmath>
#include <QCoreApplication>

namespace ReplayRecord {

QString DeskRefusal()
{
    return QCoreApplication::translate("PvxCore", "Размеры поля заданы неверно.");
}

qsizetype SeekGame(const QStringList &lines)
{
    // The first exact "[game]" line; failing that, a last line that is "[game]" in any
    // letter case.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i) == QLatin1String("[game]"))
            return i + 1;
    // The case-insensitive fallback looks only at the last line, and its answer is lines.size(),
    // so ReadMoves then finds no lines and returns no moves without an error.
    if (!lines.isEmpty() && lines.last().toLower() == QLatin1String("[game]"))
        return lines.size();
    return -1;
}

namespace {
// A move's five values, each the text after the first k characters of its line: the
// key itself is not looked at (so the closing ";end of record" line reads as an Xvec
// of 0).
constexpr int KeyLength[5] = {5, 5, 2, 2, 2}; // "Xvec=", "Yvec=", "X=", "Y=", "G="
constexpr const char *KeyName[5] = {"Xvec", "Yvec", "X", "Y", "G"};
} // namespace

QString ReadMoves(const QStringList &lines, qsizetype first, QList<ReplayMove> &moves)
{
    // Each move takes five non-empty lines in the order Xvec, Yvec, X, Y, G. Running out of lines
    // ends the record without an error, even partway through a move, and that move's values are
    // dropped.
    qsizetype i = first;
    for (;;) {
        QString value[5];
        for (int v = 0; v < 5; ++v) {
            while (i < lines.size() && lines.at(i).isEmpty())
                ++i;
            if (i >= lines.size())
                return {}; // the record is over
            const QString &line = lines.at(i);
            if (line.size() < KeyLength[v])
                return QCoreApplication::translate("PvxCore", "строка %1 короче ключа %2")
                    .arg(i + 1)
                    .arg(KeyName[v]);
            // With a key length of 5, the line "Xvec=12.5" gives "12.5".
            value[v] = line.mid(KeyLength[v]);
            ++i;
        }

        ReplayMove move;
        bool okX = false;
        bool okY = false;
        bool ok[3] = {};
        move.Xvec = TextToNum(value[0], &ok[0]);
        move.Yvec = TextToNum(value[1], &ok[1]);
        move.X = TextToInt(value[2], &okX);
        move.Y = TextToInt(value[3], &okY);
        move.G = TextToNum(value[4], &ok[2]);
        move.recorded = true;
        const int n = moves.size() + 1;
        // The checks run in order (point range, number overflow, strike size, pot force), so the
        // first failing one names the fault. Moves appended before a faulty one stay in moves.
        if (!okX || !okY)
            return QCoreApplication::translate("PvxCore",
                                               "ход %1: точка удара вне 16-битного диапазона")
                .arg(n);
        if (!ok[0] || !ok[1] || !ok[2])
            return QCoreApplication::translate("PvxCore", "ход %1: переполнение числа").arg(n);
        if (std::fabs(move.Xvec) > MaxStrike || std::fabs(move.Yvec) > MaxStrike)
            return QCoreApplication::translate("PvxCore",
                                               "ход %1: удар сильнее, чем может дать игра")
                .arg(n);
        if (move.G < 0 || move.G > 100)
            return QCoreApplication::translate("PvxCore", "ход %1: сила горшка вне 0..100").arg(n);
        moves.append(move);
    }
}

namespace {

QString checkTurnTables(const MatchState &state)
{
    // The range test runs before seen[fish] is read. For example, with Num 3 the order 2,3,1
    // passes, while 2,2,1 fails at its second place.
    bool seen[MatchState::MaxFish + 1] = {};
    for (int n = 1; n <= state.Num; ++n) {
        const qint16 fish = state.KtoHodit(n);
        if (fish < 1 || fish > state.Num || seen[fish])
            return QCoreApplication::translate(
                       "PvxCore", "порядок ходов не называет каждую рыбу 1..%1 по одному разу")
                .arg(state.Num);
        seen[fish] = true;
    }
    // The perish order and the current fish index the fish table as well. The header
    // keeps the perish order of the match before, so any fish number may stand there.
    for (int n = 1; n <= state.Num; ++n)
        if (state.WhoSgin(n) < 0 || state.WhoSgin(n) > MatchState::MaxFish)
            return QCoreApplication::translate("PvxCore", "WhoSgin%1 вне 0..%2")
                .arg(n)
                .arg(MatchState::MaxFish);
    if (state.CurG < 1 || state.CurG > state.Num)
        return QCoreApplication::translate("PvxCore", "CurG вне 1..%1").arg(state.Num);
    if (state.CurSgin < 1 || state.CurSgin > state.Num)
        return QCoreApplication::translate("PvxCore", "CurSgin вне 1..%1").arg(state.Num);
    if (state.CurNG < 1 || state.CurNG > state.Num)
        return QCoreApplication::translate("PvxCore", "CurNG вне 1..%1").arg(state.Num);
    return {};
}

LoadResult damaged(const QString &why)
{
    return {LoadProblem::Damaged, why};
}

QString openError(const QString &system)
{
    return QCoreApplication::translate("PvxCore", "Ошибка при открытии файла повтора! %1")
        .arg(system);
}

} // namespace

LoadResult Load(const QString &path, MatchState &state, SettingsForm &form, Loaded &out,
                QSize screen, Damage damage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {LoadProblem::Unreadable, openError(file.errorString())};
    return Load(file, state, form, out, screen, damage);
}

LoadResult Load(QIODevice &device, MatchState &state, SettingsForm &form, Loaded &out, QSize screen,
                Damage damage)
{
    // Refused before it is read whole: a record this large is no match the game played.
    const auto tooLarge = [](qint64 size) {
        return LoadResult{LoadProblem::Damaged,
                          QCoreApplication::translate(
                              "PvxCore", "Ошибка при открытии файла повтора! Файл слишком "
                                         "большой (%1 байт, запись игры занимает не больше "
                                         "%2 байт).")
                              .arg(size)
                              .arg(MaxFileSize)};
    };
    // A random-access device larger than the cap is refused from its size alone, before any byte
    // is read.
    if (!device.isSequential() && device.size() > MaxFileSize)
        return tooLarge(device.size());
    // Asking for one byte past the cap shows whether there was more, without reading the rest of a
    // larger stream.
    const QByteArray bytes = device.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize)
        return tooLarge(bytes.size());
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    if (file && file->error() != QFileDevice::NoError)
        return {LoadProblem::Unreadable, openError(device.errorString())};
    if (bytes.isEmpty())
        return damaged(QCoreApplication::translate(
            "PvxCore", "Ошибка при открытии файла повтора! Файл пуст."));
    const IniFile ini(TextCodec::splitLines(TextCodec::decode(bytes)));

    // The version comes from the first Ver= line anywhere in the file; a mismatch does not stop
    // the load.
    out.versionMatches =
        ini.value(QString(), GeneralSection::VersionKey) == GeneralSection::Version;

    // Numbers read as reals must be finite like every other number of a record.
    for (const char *key : {"Ftr", "BordSimm", "PipaSimm"}) {
        bool ok = true;
        TextToNum(ini.value(GeneralSection::Name, QLatin1String(key)), &ok);
        // A value that TextToNum rejects refuses the record before the state is touched.
        if (!ok)
            return damaged(QCoreApplication::translate(
                               "PvxCore", "Ошибка при загрузке параметров: Переполнение (%1)")
                               .arg(key));
    }

    state.InitDefaults();
    // An empty QSize is passed here; the desk is measured against the real screen only after the
    // [game] line has been found.
    const QString settingsError =
        SettingsFile::LoadSettings(ini, GeneralSection::Name, state, form, QSize());
    if (!settingsError.isEmpty())
        return damaged(QCoreApplication::translate("PvxCore", "Ошибка при загрузке параметров: %1")
                           .arg(settingsError));
    MatchStart::placeDesk(state, state.Num);
    // The speed as the speed window takes it: 0..3.
    if (state.Gk < 0 || state.Gk > 3) {
        // The Gk value is clamped and the form's text is rewritten to match, so Gk 7 becomes 3 and
        // txtGAccel becomes "3".
        state.Gk = qBound(qint16(0), state.Gk, qint16(3));
        form.txtGAccel = NumToText(state.Gk);
    }

    const qsizetype first = SeekGame(ini.lines());
    if (first < 0)
        return damaged(QCoreApplication::translate(
            "PvxCore", "Ошибка при чтении файла повтора! Возможно, он поврежден или не "
                       "содержит сохраненную игру."));

    // A desk that does not fit the screen is its own problem, Desk, rather than Damaged, so the
    // caller can choose a different box.
    if (!MatchStart::deskFits(state.MaxX, state.MaxY, screen))
        return {LoadProblem::Desk, DeskRefusal()};

    if (const QString turns = checkTurnTables(state); !turns.isEmpty())
        return damaged(QCoreApplication::translate("PvxCore", "Ошибка при чтении файла повтора: %1")
                           .arg(turns));

    // Both outputs are cleared, so a Loaded reused from an earlier load holds only this record's
    // moves and damage.
    out.moves.clear();
    out.damage.clear();
    if (const QString moves = ReadMoves(ini.lines(), first, out.moves); !moves.isEmpty()) {
        // Under Refuse, any damage in the moves rejects the record. Otherwise the moves read
        // before the fault are kept, out.damage says why, and the load still succeeds.
        if (damage == Damage::Refuse)
            return damaged(
                QCoreApplication::translate("PvxCore", "Ошибка при чтении файла: %1").arg(moves));
        out.damage = moves;
    }

    MatchStart::nameQuickFish(state, form.txtG);
    return {};
}

} // namespace ReplayRecord
