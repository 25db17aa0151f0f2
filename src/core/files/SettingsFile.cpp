/*
 * Loads the game's settings into the match state and the settings form, and writes them back as
 * text. The path overload chooses the section from the file's name, loads the file through IniFile
 * and falls back to the defaults when the file is missing or cannot be read. The IniFile overload
 * reads the keys in a fixed order through Reader and returns the first failure's description; a
 * game file's general section is read the same way, without the seats, window and look.
 * SettingsText writes the keys in their own order and puts newer keys only after every older one.
 */
#include "core/files/SettingsFile.h"

#include <QFileInfo>

#include "core/files/GeneralSection.h"
#include "core/files/IniFile.h"
#include "core/files/SettingsForm.h"
#include "core/files/Terminal.h"
#include "core/files/TextCodec.h"
#include "core/match/KeyPlan.h"
#include "core/match/MatchStart.h"
#include "core/model/MatchState.h"
#include "core/model/NumberText.h"
#include "core/model/Numeric.h"
#include <QCoreApplication>

namespace SettingsFile {

namespace {

// A window side below this many pixels is no size a player chose.
constexpr int MinWindowSide = 200;

// The description of a value that TextToInt does not accept as a 16-bit integer, with the key
// named in brackets.
QString overflow(const QString &key)
{
    return QCoreApplication::translate("PvxCore", "Переполнение") + QStringLiteral(" (") + key +
           u')';
}

// The description of a check box value outside 0..2, with the key put into the translated text.
QString badCheck(const QString &key)
{
    return QCoreApplication::translate("PvxCore", "Недопустимое значение флажка (%1)").arg(key);
}

// One read of the sequence; the first failure stops the rest.
class Reader
{
public:
    Reader(const IniFile &file, const QString &section) : m_file(file), m_section(section) {}

    QString text(const QString &key) const { return m_file.value(m_section, key); }

    // On a failed conversion `out` keeps its old value, and the description is kept for error().
    bool toInt(const QString &text, const QString &key, qint16 &out)
    {
        bool ok = false;
        const qint16 v = TextToInt(text, &ok);
        if (!ok)
            return fail(overflow(key));
        out = v;
        return true;
    }
    bool readInt(const QString &key, qint16 &out) { return toInt(text(key), key, out); }
    // A check box takes only 0, 1 and 2.
    bool readCheck(const QString &key, int &out)
    {
        qint16 v = 0;
        if (!readInt(key, v))
            return false;
        // A value such as 3 or -1 is refused here, even though it fitted in 16 bits.
        if (v < 0 || v > 2)
            return fail(badCheck(key));
        out = v;
        return true;
    }
    // Returns false so that callers can return its result; since every caller stops at its first
    // failure, the kept description is that of the first failure.
    bool fail(const QString &description)
    {
        m_error = description;
        return false;
    }
    const QString &error() const { return m_error; }

private:
    const IniFile &m_file;
    QString m_section;
    QString m_error;
};

} // namespace

// Each setting is set in the state and in its form box together, so the window shows what the
// match will use, for example a 600 by 400 desk and friction 50.
void LoadDefaults(MatchState &state, SettingsForm &form)
{
    for (int i = 0; i < 8; ++i)
        form.txtG[i] = NumToText(i + 1);
    state.Num = 2;
    form.playerCount = 2;
    state.CurG = 1;
    state.Ftr = 50;
    form.friction = 50;
    form.chkMaxSize = SettingsForm::Unchecked;
    state.MaxX = 600;
    state.MaxY = 400;
    form.txtSizeG = QStringLiteral("600");
    form.txtSizeV = QStringLiteral("400");
    state.Gk = 1;
    form.txtGAccel = QStringLiteral("1");
    form.chkSound = SettingsForm::Checked;
    state.SoundOn = true;
    state.BorderOn = true;
    form.chkBorder = SettingsForm::Checked;
    state.BordMode = 1;
    state.BordSimm = true;
    form.chkPipa = SettingsForm::Checked;
    state.PipaOn = true;
    state.PipaMode = 0;
    state.PipaSimm = true;
    form.chkShowSgin = SettingsForm::Checked;
    state.ShowSgin = true;
    form.seat.fill(0);
    form.matchWindow = QSize();
    form.matchFullScreen = false;
    form.oneFishColour = false;
}

QString LoadSettings(const QString &path, MatchState &state, SettingsForm &form, QSize screen,
                     bool *unreadable)
{
    // Cleared first, so a missing file and a successful read both leave it false.
    if (unreadable)
        *unreadable = false;
    // A first run has no settings file: it gets the defaults and no error.
    if (!Terminal::FileExists(path)) {
        LoadDefaults(state, form);
        return {};
    }
    // Only a file with the settings file's own name is read from its settings section; any other
    // path is read as a game file's general section.
    const QString section = QFileInfo(path).fileName() == FileName ? GeneralSection::SettingsName
                                                                   : GeneralSection::Name;
    QString why;
    const IniFile file = IniFile::load(path, &why);
    // A file that exists but cannot be read still leaves the defaults in place; the flag lets the
    // caller tell this from a refused value.
    if (!why.isEmpty()) {
        LoadDefaults(state, form);
        if (unreadable)
            *unreadable = true;
        return why;
    }
    return LoadSettings(file, section, state, form, screen);
}

QString LoadSettings(const IniFile &file, const QString &section, MatchState &state,
                     SettingsForm &form, QSize screen)
{
    using namespace GeneralSection;
    Reader in(file, section);
    if (section == SettingsName)
        form.language = in.text(Key::Lang);
    // A refusal before the size keys leaves a zero desk rather than the last game's size.
    state.MaxX = 0;
    state.MaxY = 0;

    // All eight names and turn-table entries are read whatever the player count, since Num is read
    // later. An empty name box is given its seat number, for example "3".
    for (int i = 0; i < 8; ++i) {
        form.txtG[i] = in.text(nameKey(i));
        if (form.txtG[i].isEmpty())
            form.txtG[i] = NumToText(i + 1);
        if (!in.readInt(ktoHoditKey(i + 1), state.KtoHodit(i + 1)) ||
            !in.readInt(whoSginKey(i + 1), state.WhoSgin(i + 1)))
            return in.error();
    }

    form.txtSizeG = in.text(Key::MaxX);
    if (!in.toInt(form.txtSizeG, Key::MaxX, state.MaxX))
        return in.error();
    form.txtSizeV = in.text(Key::MaxY);
    if (!in.toInt(form.txtSizeV, Key::MaxY, state.MaxY))
        return in.error();

    if (!in.readInt(Key::CurSgin, state.CurSgin) || !in.readInt(Key::CurNG, state.CurNG))
        return in.error();

    if (!in.readInt(Key::Num, state.Num))
        return in.error();
    // A count outside 2..8 is pulled to the nearer end: 1 becomes 2 and 12 becomes 8.
    state.Num = qBound(qint16(2), state.Num, qint16(8));
    form.playerCount = state.Num;

    if (!in.readInt(Key::CurG, state.CurG))
        return in.error();
    // CurG 0 becomes 1, and a value above Num becomes Num: with Num 4, CurG 6 becomes 4. Only
    // these two cases are changed.
    if (state.CurG == 0)
        state.CurG = 1;
    else if (state.CurG > state.Num)
        state.CurG = state.Num;

    // Only the three friction values are kept; any other value, such as 45, becomes 50.
    state.Ftr = TextToNum(in.text(Key::Ftr));
    if (state.Ftr != 30 && state.Ftr != 50 && state.Ftr != 80)
        state.Ftr = 50;
    form.friction = state.Ftr;

    if (!in.readCheck(Key::MaxScr, form.chkMaxSize))
        return in.error();
    if (form.chkMaxSize == SettingsForm::Checked) {
        // The desk takes the screen; the size boxes keep the file's values.
        const QSize desk = MatchStart::largestDesk(screen);
        state.MaxX = qint16(desk.width());
        state.MaxY = qint16(desk.height());
    }

    if (!in.readCheck(Key::ShowSgin, form.chkShowSgin))
        return in.error();
    state.ShowSgin = form.chkShowSgin != 0;

    form.txtGAccel = in.text(Key::Gk);
    if (!in.toInt(form.txtGAccel, Key::Gk, state.Gk))
        return in.error();

    if (!in.readCheck(Key::Border, form.chkBorder))
        return in.error();
    state.BorderOn = form.chkBorder != 0;
    // The mode and its symmetry flag are read only for a checked border box; otherwise the state
    // keeps what it held. The pipa block below works the same way.
    if (state.BorderOn) {
        if (!in.readInt(Key::BordMode, state.BordMode))
            return in.error();
        state.BordSimm = TextToNum(in.text(Key::BordSimm)) != 0;
    }

    if (!in.readCheck(Key::Sound, form.chkSound))
        return in.error();
    state.SoundOn = form.chkSound != 0;

    if (!in.readCheck(Key::Pipa, form.chkPipa))
        return in.error();
    state.PipaOn = form.chkPipa != 0;
    if (state.PipaOn) {
        if (!in.readInt(Key::PipaMode, state.PipaMode))
            return in.error();
        state.PipaSimm = TextToNum(in.text(Key::PipaSimm)) != 0;
    }

    // Who plays each seat lives in the settings file alone; a game file leaves the seats
    // as they are. A seat without its key, or with a value that names no computer, is a
    // person's.
    if (section == SettingsName) {
        // Each seat keeps only a value from 1 to LastSeatPlayer; a missing key, a value that does
        // not parse or a value out of range gives 0.
        for (int i = 0; i < 8; ++i) {
            bool ok = false;
            const qint16 v = TextToInt(in.text(seatKey(i)), &ok);
            form.seat[i] = ok && v >= 1 && v <= LastSeatPlayer ? v : 0;
        }
        // The window and the look, likewise: a missing or odd value is a first run's.
        bool okW = false, okH = false;
        const qint16 w = TextToInt(in.text(Key::WinW), &okW);
        const qint16 h = TextToInt(in.text(Key::WinH), &okH);
        // Both sides must parse and be at least 200 pixels, so 150x600 gives an empty size.
        form.matchWindow =
            okW && okH && w >= MinWindowSide && h >= MinWindowSide ? QSize(w, h) : QSize();
        // Only exactly 1 counts as set; 2 or a missing key does not.
        form.matchFullScreen = TextToNum(in.text(Key::WinFull)) == 1;
        form.oneFishColour = TextToNum(in.text(Key::OneColour)) == 1;
        bool okScale = false;
        const qint16 scale = TextToInt(in.text(Key::Scale), &okScale);
        form.interfaceScale =
            okScale && SettingsForm::isScale(scale) ? scale : SettingsForm::NormalScale;
    }
    return {};
}

QString SettingsText(const MatchState &state, const SettingsForm &form)
{
    using namespace GeneralSection;
    // Only a value of 1 counts as checked: a greyed box is written as 0.
    const auto checked = [](const QString &key, int check) {
        return flagLine(key, check == SettingsForm::Checked);
    };

    QString text = u'[' + SettingsName + u']' + TextCodec::LineEnd;
    for (int i = 0; i < 8; ++i)
        text += line(nameKey(i), form.txtG[i]);
    text += line(Key::MaxX, form.txtSizeG);
    text += line(Key::MaxY, form.txtSizeV);
    text += numberLine(Key::Ftr, state.Ftr);
    text += checked(Key::MaxScr, form.chkMaxSize);
    text += checked(Key::Sound, form.chkSound);
    text += checked(Key::Border, form.chkBorder);
    if (form.chkBorder == SettingsForm::Checked) {
        text += numberLine(Key::BordMode, state.BordMode);
        text += flagLine(Key::BordSimm, state.BordSimm);
    }
    text += checked(Key::ShowSgin, form.chkShowSgin);
    // The delay is taken from the box's text, not from state.Gk.
    text += numberLine(Key::Gk, TextToNum(form.txtGAccel));
    text += checked(Key::Pipa, form.chkPipa);
    if (form.chkPipa == SettingsForm::Checked) {
        text += numberLine(Key::PipaMode, state.PipaMode);
        text += flagLine(Key::PipaSimm, state.PipaSimm);
    }
    // The count is taken from the form's player count, not from state.Num.
    text += numberLine(Key::Num, form.playerCount);
    // The computer seats follow every older key; with only people playing the file is
    // the same as before there were computer players.
    for (int i = 0; i < 8; ++i)
        if (form.seat[i] >= 1 && form.seat[i] <= LastSeatPlayer)
            text += numberLine(seatKey(i), form.seat[i]);
    if (!form.language.isEmpty())
        text += line(Key::Lang, form.language);
    // Newer still, and written only when set: a first run's file stays as it was.
    if (form.matchWindow.width() >= MinWindowSide && form.matchWindow.height() >= MinWindowSide) {
        text += numberLine(Key::WinW, form.matchWindow.width());
        text += numberLine(Key::WinH, form.matchWindow.height());
    }
    if (form.matchFullScreen)
        text += flagLine(Key::WinFull, true);
    if (form.oneFishColour)
        text += flagLine(Key::OneColour, true);
    // The normal scale, and any value isScale refuses, is left out, so the reader falls back to
    // the normal scale.
    if (form.interfaceScale != SettingsForm::NormalScale &&
        SettingsForm::isScale(form.interfaceScale))
        text += numberLine(Key::Scale, form.interfaceScale);
    return text;
}

} // namespace SettingsFile
