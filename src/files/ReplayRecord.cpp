#include "files/ReplayRecord.h"

#include "files/IniFile.h"
#include "files/NumberText.h"
#include "files/SettingsFile.h"
#include "files/SettingsForm.h"
#include "files/TextCodec.h"
#include "model/MatchState.h"
#include "model/Numeric.h"
#include "physics/Physics.h"

#include <QFile>

#include <cmath>

namespace ReplayRecord {

qsizetype SeekGame(const QStringList &lines)
{
    // The first exact "[game]" line; failing that, a last line that is "[game]" in any
    // letter case.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i) == QLatin1String("[game]"))
            return i + 1;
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
                return QStringLiteral("строка %1 короче ключа %2").arg(i + 1).arg(KeyName[v]);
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
        const int n = moves.size() + 1;
        if (!okX || !okY)
            return QStringLiteral("ход %1: точка удара вне 16-битного диапазона").arg(n);
        if (!ok[0] || !ok[1] || !ok[2])
            return QStringLiteral("ход %1: переполнение числа").arg(n);
        if (std::fabs(move.Xvec) > MaxStrike || std::fabs(move.Yvec) > MaxStrike)
            return QStringLiteral("ход %1: удар сильнее, чем может дать игра").arg(n);
        if (move.G < 0 || move.G > 100)
            return QStringLiteral("ход %1: сила горшка вне 0..100").arg(n);
        moves.append(move);
    }
}

namespace {

QString checkTurnTables(const MatchState &state)
{
    bool seen[MatchState::MaxFish + 1] = {};
    for (int n = 1; n <= state.Num; ++n) {
        const qint16 fish = state.KtoHodit(n);
        if (fish < 1 || fish > state.Num || seen[fish])
            return QStringLiteral("порядок ходов не называет каждую рыбу 1..%1 по одному разу")
                .arg(state.Num);
        seen[fish] = true;
    }
    // The perish order and the current fish index the fish table as well. The header
    // keeps the perish order of the match before, so any fish number may stand there.
    for (int n = 1; n <= state.Num; ++n)
        if (state.WhoSgin(n) < 0 || state.WhoSgin(n) > MatchState::MaxFish)
            return QStringLiteral("WhoSgin%1 вне 0..%2").arg(n).arg(MatchState::MaxFish);
    if (state.CurG < 1 || state.CurG > state.Num)
        return QStringLiteral("CurG вне 1..%1").arg(state.Num);
    if (state.CurSgin < 1 || state.CurSgin > state.Num)
        return QStringLiteral("CurSgin вне 1..%1").arg(state.Num);
    if (state.CurNG < 1 || state.CurNG > state.Num)
        return QStringLiteral("CurNG вне 1..%1").arg(state.Num);
    return {};
}

} // namespace

QString Load(const QString &path, MatchState &state, SettingsForm &form, Loaded &out,
             qint16 maxDeskX, qint16 maxDeskY)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Ошибка при открытии файла повтора! ") + file.errorString();
    // Refused before it is read: a record this large is no match the game played.
    if (file.size() > MaxFileSize)
        return QStringLiteral("Ошибка при открытии файла повтора! Файл слишком большой "
                              "(%1 байт, запись игры занимает не больше %2 байт).")
            .arg(file.size())
            .arg(MaxFileSize);
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Ошибка при открытии файла повтора! ") + file.errorString();
    if (bytes.isEmpty())
        return QStringLiteral("Ошибка при открытии файла повтора! Файл пуст.");
    const IniFile ini(TextCodec::splitLines(TextCodec::decode(bytes)));

    out.versionMatches = ini.value(QString(), QStringLiteral("Ver")) == Version;

    // Numbers read as reals must be finite like every other number of a record.
    for (const char *key : {"Ftr", "BordSimm", "PipaSimm"}) {
        bool ok = true;
        TextToNum(ini.value(QStringLiteral("general"), QLatin1String(key)), &ok);
        if (!ok)
            return QStringLiteral("Ошибка при загрузке параметров: Переполнение (%1)").arg(key);
    }

    state.InitDefaults();
    const QString settingsError =
        SettingsFile::LoadSettings(ini, QStringLiteral("general"), state, form, QSize());
    if (!settingsError.isEmpty())
        return QStringLiteral("Ошибка при загрузке параметров: ") + settingsError;
    state.StartPlaces();

    const qsizetype first = SeekGame(ini.lines());
    if (first < 0)
        return QStringLiteral("Ошибка при чтении файла повтора! Возможно, он поврежден или не "
                              "содержит сохраненную игру.");

    if (state.MaxX <= 100 || state.MaxY <= 100 || (maxDeskX > 0 && state.MaxX > maxDeskX) ||
        (maxDeskY > 0 && state.MaxY > maxDeskY))
        return QStringLiteral("Размеры поля заданы неверно.");

    if (const QString turns = checkTurnTables(state); !turns.isEmpty())
        return QStringLiteral("Ошибка при чтении файла повтора: ") + turns;

    out.moves.clear();
    if (const QString moves = ReadMoves(ini.lines(), first, out.moves); !moves.isEmpty())
        return QStringLiteral("Ошибка при чтении файла: ") + moves;

    for (int i = 1; i <= state.Num; ++i) {
        Ryba &fish = state.RybaTab(i);
        fish.RName = form.txtG[i - 1].trimmed();
        if (fish.RName.isEmpty()) {
            fish.RName = NumToText(i);
            form.txtG[i - 1] = fish.RName;
        }
        fish.Col = state.RybaCol1;
    }
    if (state.PipaOn)
        Physics::PlacePipas(state);
    return {};
}

} // namespace ReplayRecord
