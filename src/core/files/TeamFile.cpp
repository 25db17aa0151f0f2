#include "core/files/TeamFile.h"

#include "core/files/FileRead.h"
#include "core/files/GeneralSection.h"
#include "core/files/IniFile.h"
#include "core/files/Terminal.h"
#include "core/files/TextCodec.h"
#include "core/files/UserDialogs.h"
#include "core/match/KeyPlan.h"
#include "core/model/MatchState.h"
#include "core/model/NumberText.h"
#include "core/model/Teams.h"

#include <QCoreApplication>
#include <QFile>

namespace TeamFile {

namespace {

const QString Comment = QStringLiteral(";Информация о командной игре");
const QString NameKey = QStringLiteral("ComName");
const QString KolvoKey = QStringLiteral("K");

QString playerKey(int k)
{
    return u'R' + QString::number(k);
}

// Player p of team k played by the computer: "Comp12" in "[1]" for its second player.
// Each team has its own keys, so the key search cannot run on into the next team's.
QString compKey(int k, int p)
{
    return QStringLiteral("Comp") + QString::number(k) + QString::number(p);
}

// Keeps the messages of the writer and of the codec, to show them under the team
// file's own words; the busy pointer goes through.
class Captured : public UserDialogs
{
public:
    explicit Captured(UserDialogs &outer) : m_outer(outer) {}
    Answer message(const QString &text, Icon, Buttons, const QString &) override
    {
        description = text;
        return Answer::Ok;
    }
    void setBusy(bool busy) override { m_outer.setBusy(busy); }

    QString description;

private:
    UserDialogs &m_outer;
};

} // namespace

LoadStatus LoadCom(const QString &path, MatchState &state, UserDialogs &dialogs)
{
    if (!Terminal::FileExists(path)) {
        state.NextCom = 1;
        return LoadStatus::Missing;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs.message(
            QCoreApplication::translate("PvxCore", "Ошибка при загрузке файла настроек:") + NL2 +
                file.errorString(),
            UserDialogs::Icon::Information);
        return LoadStatus::Failed;
    }
    return LoadCom(file, path, state, dialogs);
}

LoadStatus LoadCom(QIODevice &device, const QString &path, MatchState &state, UserDialogs &dialogs)
{
    dialogs.setBusy(true);
    QByteArray bytes;
    const QString why = FileRead::readAll(device, bytes);
    dialogs.setBusy(false);
    if (!why.isEmpty()) {
        dialogs.message(
            QCoreApplication::translate("PvxCore", "Ошибка при загрузке файла настроек:") + NL2 +
                why,
            UserDialogs::Icon::Information);
        return LoadStatus::Failed;
    }

    // Keys are looked up as in every key file of the game: from the section's header
    // on, so a key missing from its own section may be found in a later one.
    const IniFile ini(TextCodec::splitLines(TextCodec::decode(bytes)));
    qint16 next = MatchState::MaxTeams + 1;
    for (int i = 1; i <= MatchState::MaxTeams; ++i) {
        const QString section = QString::number(i);
        RybaCom &team = state.ComTab(i);
        team.ComName = storable(ini.value(section, NameKey));
        if (team.ComName.isEmpty()) {
            next = qint16(i);
            break;
        }
        bool ok = false;
        const qint16 kolvo = TextToInt(ini.value(section, KolvoKey), &ok);
        // 0 stands for a missing or unreadable count; a count the fish cannot take is
        // treated the same way.
        if (!ok || kolvo < 1 || kolvo > 4) {
            dialogs.message(
                QCoreApplication::translate("PvxCore", "Обнаружена некорректная запись в файле ") +
                    path + NL +
                    QCoreApplication::translate(
                        "PvxCore", "Значение параметра будет установлено по умолчанию."),
                UserDialogs::Icon::Information);
            team.Kolvo = 4;
        } else {
            team.Kolvo = kolvo;
        }
        for (int k = 1; k <= 4; ++k) {
            Teams::player(team, k) = storable(ini.value(section, playerKey(k)));
            bool okComp = false;
            const qint16 comp = TextToInt(ini.value(section, compKey(i, k)), &okComp);
            team.Comp[size_t(k - 1)] = okComp && comp >= 1 && comp <= LastSeatPlayer ? comp : 0;
        }
    }
    state.NextCom = next;
    return LoadStatus::Loaded;
}

QString ComText(const MatchState &state)
{
    QString text = Comment + TextCodec::LineEnd;
    for (int k = 1; k < state.NextCom && k <= MatchState::MaxTeams; ++k) {
        const RybaCom &team = state.ComTab(k);
        text += u'[' + QString::number(k) + u']' + TextCodec::LineEnd;
        text += GeneralSection::line(NameKey, team.ComName);
        text += GeneralSection::line(KolvoKey, QString::number(team.Kolvo));
        for (int p = 1; p <= 4; ++p)
            text += GeneralSection::line(playerKey(p), Teams::player(team, p));
        // The computer's players after the older keys, and only they: a file with
        // people alone is written as before.
        for (int p = 1; p <= 4; ++p)
            if (const qint16 comp = team.Comp[size_t(p - 1)]; comp >= 1 && comp <= LastSeatPlayer)
                text += GeneralSection::line(compKey(k, p), QString::number(comp));
    }
    return text;
}

SaveStatus SaveCom(const QString &path, const MatchState &state, UserDialogs &dialogs)
{
    if (state.NextCom <= 1)
        return SaveStatus::NoTeams;
    Captured writer(dialogs);
    if (Terminal::WriteTextFile(path, ComText(state), writer))
        return SaveStatus::Saved;
    dialogs.message(
        QCoreApplication::translate("PvxCore", "Ошибка при сохранении файла настроек:") + NL2 +
            writer.description,
        UserDialogs::Icon::Error);
    return SaveStatus::Failed;
}

bool ReadNameList(const QString &path, MatchState &state, UserDialogs &dialogs)
{
    if (!Terminal::FileExists(path))
        return true;
    QByteArray bytes;
    if (const QString why = FileRead::readFile(path, bytes); !why.isEmpty()) {
        dialogs.message(QCoreApplication::translate("PvxCore", "Ошибка при загрузке списка имен!") +
                            NL2 + why,
                        UserDialogs::Icon::Error);
        return false;
    }
    int taken = 0;
    for (const QString &line : TextCodec::splitLines(TextCodec::decode(bytes))) {
        if (taken == MatchState::NameListSize)
            break;
        if (line.trimmed().isEmpty())
            continue;
        state.NameList(++taken) = storable(line);
    }
    for (int k = taken + 1; k <= MatchState::NameListSize; ++k)
        state.NameList(k) = QCoreApplication::translate("PvxCore", "Рыба") + QString::number(k);
    return true;
}

QString storable(const QString &name)
{
    QString kept = name;
    kept.replace(u'\r', u' ');
    kept.replace(u'\n', u' ');
    return TextCodec::decode(TextCodec::encode(kept));
}

} // namespace TeamFile
