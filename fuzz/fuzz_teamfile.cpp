// The team file "pvx.cmd" read as the team window reads it, and the same bytes read as
// the name list "pvx.nam": whatever they hold, the tables stay in range.

#include "core/files/TeamFile.h"
#include "core/files/UserDialogs.h"
#include "core/model/MatchState.h"
#include "FuzzCheck.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Every box answered at once: the readers report what they must and go on.
class QuietDialogs : public UserDialogs
{
public:
    Answer message(const QString &, Icon, Buttons, const QString &) override { return Answer::Ok; }
    void setBusy(bool) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = fuzzBytes(data, size);
    QuietDialogs dialogs;

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    MatchState state;
    if (TeamFile::LoadCom(buffer, TeamFile::FileName, state, dialogs) ==
        TeamFile::LoadStatus::Loaded) {
        FUZZ_CHECK(state.NextCom >= 1 && state.NextCom <= MatchState::MaxTeams + 1);
        for (int k = 1; k < state.NextCom; ++k) {
            const RybaCom &team = state.ComTab(k);
            FUZZ_CHECK(team.Kolvo >= 1 && team.Kolvo <= 4);
            // What the file keeps reads back as the same teams.
            FUZZ_CHECK(TeamFile::storable(team.ComName) == team.ComName);
        }
    }

    // The name list is read from a file by its name.
    static QTemporaryDir dir;
    const QString path = dir.filePath(TeamFile::NameFile);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(bytes) == bytes.size()) {
        file.close();
        MatchState names;
        TeamFile::ReadNameList(path, names, dialogs);
        for (int i = 1; i <= MatchState::NameListSize; ++i)
            FUZZ_CHECK(!names.NameList(i).contains(u'\n') && !names.NameList(i).contains(u'\r'));
    }
    return 0;
}
