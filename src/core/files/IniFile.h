#pragma once

#include "core/files/FileRead.h"

#include <QString>
#include <QStringList>

class QIODevice;

// The key search of the game's key-value files, over lines read once. A section header
// is "[name]" at the start of a line, anything may follow it; the key search begins
// after the header and runs on to the end of the file, past later headers, so a key
// missing from its own section is found in a later one (saved games rely on it).
// Sections and keys match without regard to letter case.
class IniFile
{
public:
    IniFile() = default;
    explicit IniFile(QStringList lines) : m_lines(std::move(lines)) {}

    // The largest file read: the game's own files are a few kilobytes, and a bigger one
    // is no file of the game's.
    static constexpr qint64 MaxFileSize = FileRead::MaxFileSize;

    // Reads the file; a file that cannot be read, or larger than MaxFileSize, gives no
    // lines, and `error` (when given) says why.
    static IniFile load(const QString &path, QString *error = nullptr);
    // Reads what is left of a device open for reading.
    static IniFile load(QIODevice &device, QString *error = nullptr);

    const QStringList &lines() const { return m_lines; }

    // The text after "key=" on the first line that holds the key, exactly as written;
    // "" when absent. An empty section starts the search at the first line.
    QString value(const QString &section, const QString &key) const;
    // The part of the first line that ends in `text`, less `text` and the one
    // character in front of it ("=" of a key line): the key that holds a value.
    QString keyOf(const QString &section, const QString &text) const;

private:
    // The line after the section's header, 0 for "", -1 when the header is absent.
    qsizetype sectionStart(const QString &section) const;

    QStringList m_lines;
};
