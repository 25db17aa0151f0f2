#include "core/files/SavedGame.h"

#include "core/files/FileRead.h"
#include "core/files/GeneralSection.h"
#include "core/files/IniFile.h"
#include "core/files/SettingsFile.h"
#include "core/files/SettingsForm.h"
#include "core/files/Terminal.h"
#include "core/files/TextCodec.h"
#include "core/match/KeyPlan.h"
#include "core/match/MatchStart.h"
#include "core/model/MatchState.h"
#include "core/model/NumberText.h"
#include "core/physics/Physics.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>

namespace SavedGame {

namespace {

QString fishSection(int i)
{
    return QStringLiteral("R") + NumToText(i);
}

// Who plays fish i when the computer does: "Comp1" in "[R1]".
QString compKey(int i)
{
    return QStringLiteral("Comp") + NumToText(i);
}

// A game is saved between two turns, when the motion has ended: every living fish
// then rests, its speed and spin below 1, as the motion's own end leaves them. A file
// with more motion than that was not written by the game, and a fish spinning hard
// inside another keeps a motion going for ever.
constexpr double MaxRest = 1;

// The translation tool files the texts of this namespace's tr() under its name.
QString tr(const char *text)
{
    return QCoreApplication::translate("SavedGame", text);
}

Result damaged(const QString &why)
{
    return {Problem::Damaged, why};
}

QString checkTables(const MatchState &state)
{
    bool seen[MatchState::MaxFish + 1] = {};
    for (int n = 1; n <= state.Num; ++n) {
        const qint16 fish = state.KtoHodit(n);
        if (fish < 1 || fish > state.Num || seen[fish])
            return tr("порядок ходов не называет каждую рыбу 1..%1 по одному разу").arg(state.Num);
        seen[fish] = true;
        const qint16 gone = state.WhoSgin(n);
        if (gone < 0 || gone > state.Num)
            return tr("порядок выбывания называет рыбу вне 1..%1").arg(state.Num);
    }
    if (state.CurNG < 1 || state.CurNG > state.Num)
        return tr("CurNG вне 1..%1").arg(state.Num);
    if (state.CurSgin < 1 || state.CurSgin > state.Num)
        return tr("CurSgin вне 1..%1").arg(state.Num);
    if (state.CurG < 1 || state.CurG > state.Num || !state.RybaTab(state.CurG).Life)
        return tr("CurG не называет живую рыбу");
    return {};
}

} // namespace

QString Text(const MatchState &state, const FishNames &names, const QDateTime &savedAt,
             const Seats &seats)
{
    using namespace GeneralSection;
    QString t = header(savedAt);
    t += numberLine(Key::Num, state.Num);
    t += numberLine(Key::Ftr, state.Ftr);
    t += numberLine(Key::MaxX, state.MaxX);
    t += numberLine(Key::MaxY, state.MaxY);
    t += numberLine(Key::CurSgin, state.CurSgin);
    t += numberLine(Key::CurNG, state.CurNG);
    for (int i = 0; i < 8; ++i)
        t += line(nameKey(i), names[i]);
    t += deskLines(state);
    // The delay with its leading blank; the reader skips it.
    t += line(Key::Gk, NumToSpacedText(state.Gk));
    // Written with a small g; keys are read without regard to letter case.
    t += numberLine(QStringLiteral("Curg"), state.CurG);
    for (int i = 1; i <= state.Num; ++i) {
        const Ryba &fish = state.RybaTab(i);
        t += u'[' + fishSection(i) + u']' + TextCodec::LineEnd;
        t += numberLine(QStringLiteral("Xvec"), fish.Xvec);
        t += numberLine(QStringLiteral("Yvec"), fish.Yvec);
        t += numberLine(QStringLiteral("Xpos"), fish.Xpos);
        t += numberLine(QStringLiteral("Ypos"), fish.Ypos);
        t += numberLine(QStringLiteral("u"), fish.u);
        t += numberLine(QStringLiteral("Phi"), fish.Phi);
        t += numberLine(ktoHoditKey(i), state.KtoHodit(i));
        t += numberLine(whoSginKey(i), state.WhoSgin(i));
        t += flagLine(QStringLiteral("Life"), fish.Life);
        if (const int seat = seats[size_t(i - 1)]; seat >= 1 && seat <= LastSeatPlayer)
            t += numberLine(compKey(i), seat);
    }
    // The file ends with two empty lines; the writer adds the last line end.
    return t + TextCodec::LineEnd;
}

bool Save(const QString &path, const MatchState &state, const FishNames &names,
          UserDialogs &dialogs, const Seats &seats)
{
    return Terminal::WriteTextFile(path, Text(state, names, QDateTime::currentDateTime(), seats),
                                   dialogs);
}

QString withSuffix(const QString &name, const QString &suffix)
{
    if (name.right(suffix.size()).compare(suffix, Qt::CaseInsensitive) == 0)
        return name;
    return name + suffix;
}

Result Load(const QString &path, MatchState &state, SettingsForm &form, QSize screen)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {Problem::Unreadable, file.errorString()};
    return Load(file, state, form, screen);
}

Result Load(QIODevice &device, MatchState &state, SettingsForm &form, QSize screen)
{
    using namespace GeneralSection;
    QByteArray bytes;
    if (const QString why = FileRead::readAll(device, bytes); !why.isEmpty())
        return {Problem::Unreadable, why};
    const IniFile ini(TextCodec::splitLines(TextCodec::decode(bytes)));

    // A file that cannot be read has no version either.
    if (ini.value(QString(), VersionKey) != Version)
        return {Problem::Version, {}};

    bool ok = false;
    const qint16 players = TextToInt(ini.value(Name, Key::Num), &ok);
    if (!ok || players < 2 || players > MatchState::MaxFish)
        return damaged(tr("число игроков вне 2..8"));
    for (const QString &key : {Key::Ftr, Key::BordSimm, Key::PipaSimm})
        if (!std::isfinite(TextToNum(ini.value(Name, key))))
            return damaged(tr("%1 не конечно").arg(key));

    state.InitDefaults();
    if (const QString error = SettingsFile::LoadSettings(ini, Name, state, form, screen);
        !error.isEmpty())
        return damaged(tr("Ошибка при загрузке параметров: ") + error);
    state.StartPlaces();
    // The speed as the speed window takes it: 0..3.
    if (state.Gk < 0 || state.Gk > 3) {
        state.Gk = qBound(qint16(0), state.Gk, qint16(3));
        form.txtGAccel = NumToText(state.Gk);
    }

    // Read again as written: the settings reader bends it into 1..Num.
    state.CurG = TextToInt(ini.value(Name, Key::CurG), &ok);
    if (!ok)
        return damaged(tr("CurG вне 16-битного диапазона"));

    for (int i = 1; i <= state.Num; ++i) {
        const QString section = fishSection(i);
        Ryba &fish = state.RybaTab(i);
        bool okX = false;
        bool okY = false;
        fish.Xpos = TextToInt(ini.value(section, QStringLiteral("Xpos")), &okX);
        fish.Ypos = TextToInt(ini.value(section, QStringLiteral("Ypos")), &okY);
        if (!okX || !okY)
            return damaged(tr("рыба %1: место вне 16-битного диапазона").arg(i));
        fish.Xvec = TextToNum(ini.value(section, QStringLiteral("Xvec")));
        fish.Yvec = TextToNum(ini.value(section, QStringLiteral("Yvec")));
        fish.u = TextToNum(ini.value(section, QStringLiteral("u")));
        fish.Phi = TextToNum(ini.value(section, QStringLiteral("Phi")));
        fish.Life = TextToNum(ini.value(section, QStringLiteral("Life"))) != 0;
        if (!std::isfinite(fish.Xvec) || !std::isfinite(fish.Yvec) || !std::isfinite(fish.u) ||
            !std::isfinite(fish.Phi))
            return damaged(tr("рыба %1: число не конечно").arg(i));
        if (fish.Life && !(std::fabs(fish.Xvec) < MaxRest && std::fabs(fish.Yvec) < MaxRest &&
                           std::fabs(fish.u) < MaxRest))
            return damaged(tr("рыба %1 не стоит на месте").arg(i));
    }

    if (!MatchStart::deskFits(state.MaxX, state.MaxY, screen))
        return {Problem::Desk, {}};

    // A fish whose centre is off the desk has perished.
    for (int i = 1; i <= state.Num; ++i) {
        const Ryba &fish = state.RybaTab(i);
        if (fish.Life &&
            (fish.Xpos < 0 || fish.Ypos < 0 || fish.Xpos > state.MaxX || fish.Ypos > state.MaxY))
            return damaged(tr("рыба %1 жива за краем поля").arg(i));
    }

    if (const QString tables = checkTables(state); !tables.isEmpty())
        return damaged(tables);

    // Each fish's own key, so the key search cannot run on into the next fish's.
    Result result;
    for (int i = 1; i <= state.Num; ++i) {
        bool okSeat = false;
        const qint16 seat = TextToInt(ini.value(fishSection(i), compKey(i)), &okSeat);
        result.seats[size_t(i - 1)] = okSeat && seat >= 1 && seat <= LastSeatPlayer ? seat : 0;
    }

    MatchStart::nameQuickFish(state, form.txtG);
    // The posts stand where the file's settings put them, for this game and the next.
    if (state.PipaOn)
        Physics::PlacePipas(state);
    return result;
}

} // namespace SavedGame
