/*
 * Reads and writes the game's settings. LoadDefaults fills the match state and the settings form
 * with fixed starting values, LoadSettings reads an ini section into both, and SettingsText builds
 * a [pvxset] section from them. Reading goes key by key through a Reader that keeps the first
 * failure's description and stops there, so the state and form may be left partly filled when an
 * error is returned. Several values go to both the state and the form; the form keeps the desk
 * size and the delay as typed.
 */
#include "files/SettingsFile.h"

#include "files/IniFile.h"
#include "files/NumberText.h"
#include "files/SettingsForm.h"
#include "files/Terminal.h"
#include "model/MatchState.h"
#include "model/Numeric.h"

namespace SettingsFile {

namespace {

const QString Overflow = QStringLiteral("Переполнение");

QString badCheck(const QString &key)
{
    return QStringLiteral("Недопустимое значение флажка (%1)").arg(key);
}

// One read of the sequence; the first failure stops the rest.
class Reader
{
public:
    Reader(const IniFile &file, const QString &section) : m_file(file), m_section(section) {}

    QString text(const QString &key) const { return m_file.value(m_section, key); }

    // Parses the text as a 16-bit integer; on failure out is left unchanged and the error names
    // the key, for example "Переполнение (MaxX)".
    bool toInt(const QString &text, const QString &key, qint16 &out)
    {
        bool ok = false;
        const qint16 v = TextToInt(text, &ok);
        if (!ok)
            return fail(Overflow + QStringLiteral(" (") + key + u')');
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
        // A value such as 3 or -1 is refused with the check-box message rather than the overflow
        // one.
        if (v < 0 || v > 2)
            return fail(badCheck(key));
        out = v;
        return true;
    }
    // Always returns false, so callers can write "return fail(...)".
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

// The starting values: names "1".."8", two players, friction 50, a 600×400 desk, Gk 1, and sound,
// walls, posts and ShowSgin on.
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
}

QString LoadSettings(const QString &path, MatchState &state, SettingsForm &form, QSize screen)
{
    // Without the file the defaults are used and no error is reported.
    if (!Terminal::FileExists(path)) {
        LoadDefaults(state, form);
        return {};
    }
    // A path equal to FileName is read from the "pvxset" section, any other path from "general".
    const QString section = path == FileName ? QStringLiteral("pvxset") : QStringLiteral("general");
    return LoadSettings(IniFile::load(path), section, state, form, screen);
}

QString LoadSettings(const IniFile &file, const QString &section, MatchState &state,
                     SettingsForm &form, QSize screen)
{
    Reader in(file, section);
    // The desk size is zeroed first, so an error before it is read leaves 0 rather than an earlier
    // value.
    state.MaxX = 0;
    state.MaxY = 0;

    for (int i = 0; i < 8; ++i) {
        // An empty name becomes the seat's number: an empty R2 gives "3".
        form.txtG[i] = in.text(QStringLiteral("R") + NumToText(i));
        if (form.txtG[i].isEmpty())
            form.txtG[i] = NumToText(i + 1);
        // Turn tables are read for all eight seats, before Num is known.
        if (!in.readInt(QStringLiteral("KtoHodit") + NumToText(i + 1), state.KtoHodit(i + 1)) ||
            !in.readInt(QStringLiteral("WhoSgin") + NumToText(i + 1), state.WhoSgin(i + 1)))
            return in.error();
    }

    form.txtSizeG = in.text(QStringLiteral("MaxX"));
    // The form keeps the typed text while the state takes its parsed value.
    if (!in.toInt(form.txtSizeG, QStringLiteral("MaxX"), state.MaxX))
        return in.error();
    form.txtSizeV = in.text(QStringLiteral("MaxY"));
    if (!in.toInt(form.txtSizeV, QStringLiteral("MaxY"), state.MaxY))
        return in.error();

    if (!in.readInt(QStringLiteral("CurSgin"), state.CurSgin) ||
        !in.readInt(QStringLiteral("CurNG"), state.CurNG))
        return in.error();

    if (!in.readInt(QStringLiteral("Num"), state.Num))
        return in.error();
    // Num is clamped to 2..8: 1 becomes 2, 12 becomes 8.
    state.Num = qBound(qint16(2), state.Num, qint16(8));
    form.playerCount = state.Num;

    if (!in.readInt(QStringLiteral("CurG"), state.CurG))
        return in.error();
    // Only 0 and values above Num are changed: 0 becomes 1, and 5 with Num 3 becomes 3.
    if (state.CurG == 0)
        state.CurG = 1;
    else if (state.CurG > state.Num)
        state.CurG = state.Num;

    // Friction takes only 30, 50 or 80; any other value becomes 50.
    state.Ftr = TextToNum(in.text(QStringLiteral("Ftr")));
    if (state.Ftr != 30 && state.Ftr != 50 && state.Ftr != 80)
        state.Ftr = 50;
    form.friction = state.Ftr;

    if (!in.readCheck(QStringLiteral("MaxScr"), form.chkMaxSize))
        return in.error();
    if (form.chkMaxSize == SettingsForm::Checked) {
        // The desk takes the screen; the size boxes keep the file's values.
        state.MaxX = roundToInt16(screen.width() - 10);
        state.MaxY = roundToInt16(screen.height() - 100);
    }

    if (!in.readCheck(QStringLiteral("ShowSgin"), form.chkShowSgin))
        return in.error();
    // A greyed box (2) counts as on, like a checked one.
    state.ShowSgin = form.chkShowSgin != 0;

    form.txtGAccel = in.text(QStringLiteral("Gk"));
    if (!in.toInt(form.txtGAccel, QStringLiteral("Gk"), state.Gk))
        return in.error();

    if (!in.readCheck(QStringLiteral("Border"), form.chkBorder))
        return in.error();
    state.BorderOn = form.chkBorder != 0;
    // BordMode and BordSimm are read only with walls on; otherwise the state keeps its earlier
    // values.
    if (state.BorderOn) {
        if (!in.readInt(QStringLiteral("BordMode"), state.BordMode))
            return in.error();
        // Any nonzero number turns symmetry on.
        state.BordSimm = TextToNum(in.text(QStringLiteral("BordSimm"))) != 0;
    }

    if (!in.readCheck(QStringLiteral("Sound"), form.chkSound))
        return in.error();
    state.SoundOn = form.chkSound != 0;

    if (!in.readCheck(QStringLiteral("Pipa"), form.chkPipa))
        return in.error();
    state.PipaOn = form.chkPipa != 0;
    if (state.PipaOn) {
        if (!in.readInt(QStringLiteral("PipaMode"), state.PipaMode))
            return in.error();
        state.PipaSimm = TextToNum(in.text(QStringLiteral("PipaSimm"))) != 0;
    }
    return {};
}

// Builds the [pvxset] text. Names, typed desk size, check boxes and player count come from the
// form; friction and the modes come from the state.
QString SettingsText(const MatchState &state, const SettingsForm &form)
{
    const QString nl = QStringLiteral("\r\n");
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // Only a value of 1 counts as checked: a greyed box is written as 0.
    const auto checked = [&](int check) { return flag(check == SettingsForm::Checked); };
    // A name never carries a line break into the file.
    const auto oneLine = [](QString s) {
        s.replace(u'\r', u' ');
        s.replace(u'\n', u' ');
        return s;
    };

    QString text = QStringLiteral("[pvxset]") + nl;
    for (int i = 0; i < 8; ++i)
        text += QStringLiteral("R") + NumToText(i) + u'=' + oneLine(form.txtG[i]) + nl;
    text += QStringLiteral("MaxX=") + oneLine(form.txtSizeG) + nl;
    text += QStringLiteral("MaxY=") + oneLine(form.txtSizeV) + nl;
    text += QStringLiteral("Ftr=") + NumToText(state.Ftr) + nl;
    text += QStringLiteral("MaxScr=") + checked(form.chkMaxSize) + nl;
    text += QStringLiteral("Sound=") + checked(form.chkSound) + nl;
    text += QStringLiteral("Border=") + checked(form.chkBorder) + nl;
    // Mode lines follow only a checked box; a greyed one writes Border=0 and no mode lines.
    if (form.chkBorder == SettingsForm::Checked) {
        text += QStringLiteral("BordMode=") + NumToText(state.BordMode) + nl;
        text += QStringLiteral("BordSimm=") + flag(state.BordSimm) + nl;
    }
    text += QStringLiteral("ShowSgin=") + checked(form.chkShowSgin) + nl;
    // The delay is written as the number parsed from the typed text and formatted again, not as
    // the text itself.
    text += QStringLiteral("Gk=") + NumToText(TextToNum(form.txtGAccel)) + nl;
    text += QStringLiteral("Pipa=") + checked(form.chkPipa) + nl;
    if (form.chkPipa == SettingsForm::Checked) {
        text += QStringLiteral("PipaMode=") + NumToText(state.PipaMode) + nl;
        text += QStringLiteral("PipaSimm=") + flag(state.PipaSimm) + nl;
    }
    // Num comes from the form's count, not from the state.
    text += QStringLiteral("Num=") + NumToText(form.playerCount) + nl;
    return text;
}

} // namespace SettingsFile
