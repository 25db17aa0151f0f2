/*
 * Writes a challenge as text and reads it back. The text is a header line, then key=value lines
 * for title, goal, star limits and share, then a saved game that holds the position and names.
 * Loading runs from a path, to a device, to raw bytes. It checks the header, reads keys until the
 * saved game's own header line, and checks the values. It then hands the remaining lines to the
 * saved-game loader through an in-memory buffer. Each failure comes back as a Read that holds a
 * problem kind and a translated reason.
 */
#include "core/practice/Challenge.h"

#include "core/files/FileRead.h"
#include "core/files/SavedGame.h"
#include "core/files/SettingsForm.h"
#include "core/files/TextCodec.h"
#include "core/model/NumberText.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>

#include <cmath>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Challenge", text);
}

Challenge::Read refused(const QString &why)
{
    Challenge::Read r;
    r.problem = LoadProblem::Damaged;
    r.description = why;
    return r;
}

// The position's file is written with this moment in its first line, so that one
// challenge always makes the same bytes and the same share code.
const QDateTime PositionStamp(QDate(2001, 3, 1), QTime(0, 0));

const QString SavedGameHeader = QStringLiteral(";PVX Saved game");

QString keyLine(const QString &key, const QString &value)
{
    return key + u'=' + value + TextCodec::LineEnd;
}

} // namespace

// stars holds growing try limits for three, two and one star. With {3,6,10}, 5 tries passes 3 and
// stops at 6, giving 2 stars; 11 tries gives 0, as does anything below 1.
int Challenge::starsFor(int tries) const
{
    if (tries < 1)
        return 0;
    for (int s = 0; s < 3; ++s)
        if (tries <= stars[size_t(s)])
            return 3 - s;
    return 0;
}

// A share of 0.03 gives 1. The share -1, which loading accepts, gives 2.
int Challenge::difficulty() const
{
    if (share >= 0.05)
        return 0;
    if (share >= 0.01)
        return 1;
    return 2;
}

// Keys are written in the order that loading accepts. The fixed stamp keeps the text, and so the
// bytes, the same for the same challenge.
QString Challenge::text() const
{
    QString t = Header + TextCodec::LineEnd;
    t += keyLine(QStringLiteral("Title"), title);
    t += keyLine(QStringLiteral("Goal"), goalWord(goal));
    t += keyLine(QStringLiteral("Stars"),
                 QStringLiteral("%1,%2,%3").arg(stars[0]).arg(stars[1]).arg(stars[2]));
    t += keyLine(QStringLiteral("Share"), NumToText(share));
    // The saved game's text ends without its final line end; its file writer adds it.
    return t + SavedGame::Text(position, names, PositionStamp) + TextCodec::LineEnd;
}

QByteArray Challenge::bytes() const
{
    return TextCodec::encode(text());
}

Challenge::Read Challenge::load(const QString &path, Challenge &into)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Read r;
        r.problem = LoadProblem::Unreadable;
        r.description = file.errorString();
        return r;
    }
    return load(file, into);
}

// A read failure is reported as Unreadable with the reader's reason; a file that opens but cannot
// be read fails the same way.
Challenge::Read Challenge::load(QIODevice &device, Challenge &into)
{
    QByteArray bytes;
    if (const QString why = FileRead::readAll(device, bytes); !why.isEmpty()) {
        Read r;
        r.problem = LoadProblem::Unreadable;
        r.description = why;
        return r;
    }
    return fromBytes(bytes, into);
}

Challenge::Read Challenge::fromBytes(const QByteArray &bytes, Challenge &into)
{
    const QString text = TextCodec::decode(bytes);
    const QStringList lines = TextCodec::splitLines(text);
    // An empty text or a foreign first line is reported as Version, with no description.
    if (lines.isEmpty() || lines.first() != Header) {
        Read r;
        r.problem = LoadProblem::Version;
        return r;
    }

    Challenge c;
    bool haveGoal = false;
    bool haveStars = false;
    qsizetype at = 1;
    // The loop ends on the saved game's first line, or at the end of the text if there is none; at
    // then marks where the position starts.
    for (; at < lines.size() && !lines.at(at).startsWith(SavedGameHeader); ++at) {
        const QString &line = lines.at(at);
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            return refused(tr("строка %1 без знака =").arg(at + 1));
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        if (key == QLatin1String("Title")) {
            c.title = value;
        } else if (key == QLatin1String("Goal")) {
            const auto goal = goalNamed(value);
            if (!goal)
                return refused(tr("неизвестная цель «%1»").arg(value));
            c.goal = *goal;
            haveGoal = true;
        } else if (key == QLatin1String("Stars")) {
            const QStringList parts = value.split(u',');
            if (parts.size() != 3)
                return refused(tr("Stars: нужно три числа"));
            int last = 0;
            for (int s = 0; s < 3; ++s) {
                bool ok = false;
                const int tries = parts.at(s).trimmed().toInt(&ok);
                // last starts at 0, so each count must exceed the previous and lie within 1..1000:
                // "2,2,5" is refused.
                if (!ok || tries <= last || tries > 1000)
                    return refused(tr("Stars: числа попыток должны расти от 1 до 1000"));
                c.stars[size_t(s)] = tries;
                last = tries;
            }
            haveStars = true;
        } else if (key == QLatin1String("Share")) {
            bool ok = false;
            const double share = TextToNum(value, &ok);
            // NaN and infinities are refused; -1 is the only negative value allowed.
            if (!ok || !std::isfinite(share) || share > 1 || (share < 0 && share != -1))
                return refused(tr("Share вне 0..1"));
            c.share = share;
        }
        // Other keys belong to later games and are passed over.
    }
    if (!haveGoal)
        return refused(tr("нет цели (Goal)"));
    if (!haveStars)
        return refused(tr("нет звёзд (Stars)"));
    // Reaching the end means no saved-game header line was found.
    if (at == lines.size())
        return refused(tr("нет позиции"));

    // The position is the rest of the file, from its own first line.
    QByteArray position = TextCodec::encode(lines.mid(at).join(TextCodec::LineEnd));
    QBuffer buffer(&position);
    buffer.open(QIODevice::ReadOnly);
    SettingsForm form;
    const SavedGame::Result game = SavedGame::Load(buffer, c.position, form);
    if (!game.ok()) {
        Read r;
        // The challenge header has already matched, so a version mismatch inside the position
        // counts as damage.
        r.problem = game.problem == LoadProblem::Version ? LoadProblem::Damaged : game.problem;
        r.description = game.description.isEmpty() ? tr("позиция не читается")
                                                   : tr("позиция: ") + game.description;
        return r;
    }
    if (c.position.TeamGame)
        return refused(tr("позиция командной игры"));
    c.names = form.txtG;
    // into changes only here: every refusal above leaves it as it was.
    into = c;
    return {};
}
