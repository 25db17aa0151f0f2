/*
 * Reads and writes the pending-matches file as INI-style text. The file has a comment line, a
 * [Hall] section with the match count, then sections [1]..[n]. Each of those sections holds the
 * match fields and per-seat keys suffixed by the seat's number. write builds every line in memory
 * and hands the encoded text to SafeWrite::replaceFile; read loads the file through IniFile and
 * rebuilds the records section by section. The key names used by write and read must stay the
 * same, because read looks each value up by the same seatKey name.
 */
#include "records/PendingMatches.h"

#include "core/files/IniFile.h"
#include "core/files/SafeWrite.h"
#include "core/files/TextCodec.h"

#include <QFile>

namespace PendingMatches {

namespace {

const QString Comment = QStringLiteral(";Матчи, которые ждут записи в зал славы");
const QString Head = QStringLiteral("Hall");
const QString CountKey = QStringLiteral("Matches");

// A line holds one value: a name typed with a line break in it keeps a blank instead.
QString oneLine(QString text)
{
    // For example "Ann\r\nLee" becomes "Ann  Lee"; a kept break would start a new line, and the
    // rest would be read as a separate key.
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

QString seatKey(const char *name, int k)
{
    // seatKey("Won", 3) gives "Won3".
    return QLatin1String(name) + QString::number(k);
}

} // namespace

QString pathFor(const QString &recordsPath)
{
    return recordsPath + QStringLiteral(".pending");
}

QList<MatchRecord> read(const QString &path, QString *error)
{
    // Cleared first, so the caller sees "" both when there is no file and when it was read.
    if (error)
        error->clear();
    // A missing file is not an error: the result is an empty list and an empty error.
    if (!QFile::exists(path))
        return {};
    const IniFile file = IniFile::load(path, error);
    QList<MatchRecord> matches;
    // A missing or non-numeric count reads as 0, so no sections are read.
    const int count = file.value(Head, CountKey).toInt();
    for (int n = 1; n <= count; ++n) {
        const QString section = QString::number(n);
        MatchRecord m;
        m.played =
            QDateTime::fromString(file.value(section, QStringLiteral("Played")), Qt::ISODateWithMs);
        bool ok = false;
        const int seats = file.value(section, QStringLiteral("Seats")).toInt(&ok);
        // A section without a valid time or seat count is skipped, and so is one whose count is
        // above 64, which keeps a bad count from driving the seat loop.
        if (!m.played.isValid() || !ok || seats < 0 || seats > 64)
            continue;
        m.kind = file.value(section, QStringLiteral("Kind"));
        m.settings = file.value(section, QStringLiteral("Settings"));
        // Perished is a blank-separated list; SkipEmptyParts drops doubled blanks, and an entry
        // that is not a number becomes 0.
        for (const QString &f :
             file.value(section, QStringLiteral("Perished")).split(u' ', Qt::SkipEmptyParts))
            m.perished << f.toInt();
        m.winner = file.value(section, QStringLiteral("Winner"));
        m.replayPath = file.value(section, QStringLiteral("Replay"));
        for (int k = 1; k <= seats; ++k) {
            // A missing key reads as 0, which is how Hints and Path come back for seats written
            // without them.
            const auto number = [&](const char *key) {
                return file.value(section, seatKey(key, k)).toInt();
            };
            SeatRecord s;
            s.fish = number("Fish");
            s.name = file.value(section, seatKey("Name", k));
            s.computer = number("Comp");
            s.team = file.value(section, seatKey("Team", k));
            s.won = number("Won") != 0;
            s.strikes = number("Strikes");
            s.knocked = number("Knocked");
            s.falls = number("Falls");
            s.longestSlide = number("Slide");
            s.hardestStrike = number("Hardest");
            s.hints = number("Hints");
            s.pathShown = number("Path") != 0;
            m.seats << s;
        }
        matches << m;
    }
    return matches;
}

QString write(const QString &path, const QList<MatchRecord> &matches)
{
    // With nothing to keep, the file is removed. Its absence is not an error, but a failed removal
    // returns SafeWrite's description.
    if (matches.isEmpty()) {
        QFile file(path);
        if (file.exists() && !file.remove())
            return SafeWrite::describe(file);
        return {};
    }
    // The count written here is the upper bound read uses, so it must equal the number of sections
    // that follow.
    QStringList lines{Comment, u'[' + Head + u']',
                      CountKey + u'=' + QString::number(matches.size())};
    for (qsizetype n = 0; n < matches.size(); ++n) {
        const MatchRecord &m = matches.at(n);
        QStringList perished;
        for (int fish : m.perished)
            perished << QString::number(fish);
        // Sections are numbered from 1 in list order, so read returns the matches in the same
        // order. Played uses the ISO format with milliseconds that read parses, and that
        // storeInTransaction compares against the database.
        lines << u'[' + QString::number(n + 1) + u']'
              << QStringLiteral("Played=") + m.played.toString(Qt::ISODateWithMs)
              << QStringLiteral("Kind=") + oneLine(m.kind)
              << QStringLiteral("Settings=") + oneLine(m.settings)
              << QStringLiteral("Perished=") + perished.join(u' ')
              << QStringLiteral("Winner=") + oneLine(m.winner)
              << QStringLiteral("Replay=") + oneLine(m.replayPath)
              << QStringLiteral("Seats=") + QString::number(m.seats.size());
        for (qsizetype i = 0; i < m.seats.size(); ++i) {
            const SeatRecord &s = m.seats.at(i);
            const int k = int(i + 1);
            const auto key = [k](const char *name) { return seatKey(name, k) + u'='; };
            lines << key("Fish") + QString::number(s.fish) << key("Name") + oneLine(s.name)
                  << key("Comp") + QString::number(s.computer) << key("Team") + oneLine(s.team)
                  << key("Won") + QString::number(int(s.won))
                  << key("Strikes") + QString::number(s.strikes)
                  << key("Knocked") + QString::number(s.knocked)
                  << key("Falls") + QString::number(s.falls)
                  << key("Slide") + QString::number(s.longestSlide)
                  << key("Hardest") + QString::number(s.hardestStrike);
            // The display aids only where a person had them.
            if (s.hints > 0)
                lines << key("Hints") + QString::number(s.hints);
            if (s.pathShown)
                lines << key("Path") + QStringLiteral("1");
        }
    }
    // Lines are joined with TextCodec::LineEnd, a final one is added, and the text is encoded;
    // replaceFile's answer is returned as "" or the reason.
    return SafeWrite::replaceFile(
        path, TextCodec::encode(lines.join(TextCodec::LineEnd) + TextCodec::LineEnd));
}

} // namespace PendingMatches
