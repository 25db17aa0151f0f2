/*
 * Builds the text of the shared key-value format: numbered keys, single key=value lines, the
 * header of a saved game or record, and the desk switches. Every line ends with
 * TextCodec::LineEnd.
 */
#include "core/files/GeneralSection.h"

#include "core/files/TextCodec.h"
#include "core/model/MatchState.h"
#include "core/model/NumberText.h"

namespace GeneralSection {

QString nameKey(int i)
{
    return QStringLiteral("R") + NumToText(i);
}

QString seatKey(int i)
{
    return QStringLiteral("Seat") + NumToText(i);
}

QString ktoHoditKey(int n)
{
    return QStringLiteral("KtoHodit") + NumToText(n);
}

QString whoSginKey(int n)
{
    return QStringLiteral("WhoSgin") + NumToText(n);
}

QString line(const QString &key, const QString &value)
{
    QString oneLine = value;
    // Each CR and each LF becomes its own blank, so "a\r\nb" is written as "a  b" and a typed text
    // can never start a new key line.
    oneLine.replace(u'\r', u' ');
    oneLine.replace(u'\n', u' ');
    return key + u'=' + oneLine + TextCodec::LineEnd;
}

QString numberLine(const QString &key, double value)
{
    return line(key, NumToText(value));
}

QString flagLine(const QString &key, bool on)
{
    return line(key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

QString header(const QDateTime &started)
{
    // The start time goes into the comment as day.month.year, then hours:minutes:seconds.
    return QStringLiteral(";PVX Saved game. Start in:") +
           started.toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
           started.toString(QStringLiteral("HH:mm:ss")) + TextCodec::LineEnd +
           line(VersionKey, Version) + u'[' + Name + u']' + TextCodec::LineEnd;
}

QString deskLines(const MatchState &state)
{
    QString t;
    // A mode and its symmetry are written only when their switch is on; with walls off, only
    // Border=0 is written.
    if (state.BorderOn) {
        t += flagLine(Key::Border, true);
        t += numberLine(Key::BordMode, state.BordMode);
        t += flagLine(Key::BordSimm, state.BordSimm);
    } else {
        t += flagLine(Key::Border, false);
    }
    if (state.PipaOn) {
        t += flagLine(Key::Pipa, true);
        t += numberLine(Key::PipaMode, state.PipaMode);
        t += flagLine(Key::PipaSimm, state.PipaSimm);
    } else {
        t += flagLine(Key::Pipa, false);
    }
    t += flagLine(Key::Sound, state.SoundOn);
    return t;
}

} // namespace GeneralSection
