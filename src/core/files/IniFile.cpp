/*
 * Loads a key-value file through FileRead under its cap, decodes it with TextCodec and keeps its
 * lines. Lookups then scan those lines, starting just after a section header. A read failure
 * yields an empty IniFile, on which every lookup answers "".
 */
#include "core/files/IniFile.h"

#include "core/files/TextCodec.h"

namespace {

IniFile fromBytes(const QByteArray &bytes, const QString &why, QString *error)
{
    // The error is overwritten even when why is empty, so a successful load clears an earlier
    // message.
    if (error)
        *error = why;
    if (!why.isEmpty())
        return {};
    return IniFile(TextCodec::splitLines(TextCodec::decode(bytes)));
}

} // namespace

IniFile IniFile::load(const QString &path, QString *error)
{
    if (error)
        error->clear();
    // An empty path gives no lines and no error.
    if (path.isEmpty())
        return {};
    QByteArray bytes;
    const QString why = FileRead::readFile(path, bytes);
    return fromBytes(bytes, why, error);
}

IniFile IniFile::load(QIODevice &device, QString *error)
{
    QByteArray bytes;
    const QString why = FileRead::readAll(device, bytes);
    return fromBytes(bytes, why, error);
}

qsizetype IniFile::sectionStart(const QString &section) const
{
    if (section.isEmpty())
        return 0;
    const QString header = u'[' + section + u']';
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).left(header.size()).compare(header, Qt::CaseInsensitive) == 0)
            return i + 1;
    return -1;
}

QString IniFile::value(const QString &section, const QString &key) const
{
    const qsizetype start = sectionStart(section);
    if (start < 0)
        return {};
    for (qsizetype i = start; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        // No blank may stand before the key or between the key and "=".
        if (line.size() > key.size() && line.at(key.size()) == u'=' &&
            QStringView(line).left(key.size()).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(key.size() + 1);
    }
    return {};
}

QString IniFile::keyOf(const QString &section, const QString &text) const
{
    const qsizetype start = sectionStart(section);
    if (start < 0)
        return {};
    for (qsizetype i = start; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        if (line.size() >= text.size() &&
            QStringView(line).right(text.size()).compare(text, Qt::CaseInsensitive) == 0) {
            // A line that is exactly text ends the search with "", without looking at later lines.
            if (line.size() < text.size() + 1)
                return {};
            // For text "Fish" and the line "R0=Fish", this gives "R0".
            return line.left(line.size() - text.size() - 1);
        }
    }
    return {};
}
