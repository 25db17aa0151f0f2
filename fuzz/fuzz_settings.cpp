// The settings reader, over "pvx.ini" and over the "[general]" section of game files,
// and its writer: what it accepts, the game writes back and reads again alike.

#include "core/files/IniFile.h"
#include "core/files/SettingsFile.h"
#include "core/files/SettingsForm.h"
#include "core/files/TextCodec.h"
#include "core/model/MatchState.h"
#include "FuzzCheck.h"

namespace {

// Loads the settings of one section into fresh defaults. An input the reader refuses (a non-empty
// error) ends the check with nothing asserted; an accepted one must hold in-range values and
// survive a write and a second read unchanged.
void readAndWriteBack(const IniFile &file, const QString &section)
{
    MatchState state;
    state.InitDefaults();
    SettingsForm form;
    const QString error = SettingsFile::LoadSettings(file, section, state, form, QSize(1920, 1080));
    if (!error.isEmpty())
        return;
    FUZZ_CHECK(state.Num >= 2 && state.Num <= MatchState::MaxFish);
    FUZZ_CHECK(state.CurG <= state.Num && state.CurG != 0);
    FUZZ_CHECK(state.Ftr == 30 || state.Ftr == 50 || state.Ftr == 80);
    for (const QString &name : form.txtG)
        FUZZ_CHECK(!name.isEmpty());

    const QString text = SettingsFile::SettingsText(state, form);
    MatchState again;
    again.InitDefaults();
    SettingsForm againForm;
    // The written text is read back under "pvxset" whatever section the input came from, so the
    // writer's output has to load as a settings file of its own.
    const QString againError =
        SettingsFile::LoadSettings(IniFile(TextCodec::splitLines(text)), QStringLiteral("pvxset"),
                                   again, againForm, QSize(1920, 1080));
    FUZZ_CHECK(againError.isEmpty());
    FUZZ_CHECK(again.Num == state.Num);
    FUZZ_CHECK(againForm.txtG == form.txtG);
    FUZZ_CHECK(againForm.txtSizeG == form.txtSizeG && againForm.txtSizeV == form.txtSizeV);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One parsed file serves both readings; each call starts from its own default state.
    const IniFile file(TextCodec::splitLines(TextCodec::decode(fuzzBytes(data, size))));
    readAndWriteBack(file, QStringLiteral("pvxset"));
    readAndWriteBack(file, QStringLiteral("general"));
    return 0;
}
