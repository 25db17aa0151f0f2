/*
 * Checks whether files and folders exist, reads and writes whole text files, and looks up keys. A
 * read goes from bytes through the Windows-1251 decoder and line splitter, then is joined again
 * with CR LF. A write adds one final CR LF, encodes the text and hands it to SafeWrite. The busy
 * pointer is on only while bytes move, and it is off again before any message box is shown.
 */
#include "core/files/Terminal.h"

#include "core/files/FileRead.h"
#include "core/files/IniFile.h"
#include "core/files/SafeWrite.h"
#include "core/files/TextCodec.h"
#include "core/files/UserDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Terminal {

namespace {

bool isOrdinaryFile(const QFileInfo &info)
{
    return info.isFile() && !info.isHidden();
}

bool endsWithSeparator(const QString &path)
{
    return path.endsWith(u'/') || path.endsWith(u'\\');
}

// QDir::Files without QDir::Hidden leaves hidden files out, so this counts the same files as
// isOrdinaryFile.
bool folderHoldsFile(const QString &path)
{
    const QDir dir(path);
    return dir.exists() && !dir.entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

} // namespace

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (endsWithSeparator(path))
        return folderHoldsFile(path);
    return isOrdinaryFile(QFileInfo(path));
}

bool DirExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Unlike FileExists, an empty folder given as "dir/" still counts through isDir.
    if (endsWithSeparator(path))
        return folderHoldsFile(path) || QFileInfo(path).isDir();
    const QFileInfo info(path);
    return isOrdinaryFile(info) || info.isDir();
}

QString ReadTextFile(const QString &path, UserDialogs &dialogs)
{
    // A missing file gives "" without a message, unlike a read failure.
    if (path.isEmpty() || !FileExists(path))
        return {};

    dialogs.setBusy(true);
    QByteArray bytes;
    // The description from readFile is dropped, and only the fixed message below is shown.
    const bool ok = FileRead::readFile(path, bytes).isEmpty();
    dialogs.setBusy(false);
    if (!ok) {
        dialogs.message(
            QCoreApplication::translate(
                "PvxCore", "Ошибка при чтении файла. Возможно, он поврежден или слишком большой."),
            UserDialogs::Icon::Exclamation, UserDialogs::Buttons::Ok,
            QCoreApplication::translate("PvxCore", "Чтение файла"));
        return {};
    }

    QString text;
    const QStringList lines = TextCodec::splitLines(TextCodec::decode(bytes));
    // Every line, the last one included, ends in CR LF whatever the file used: "a\nb" becomes
    // "a\r\nb\r\n".
    for (const QString &line : lines)
        text += line + TextCodec::LineEnd;
    return text;
}

bool WriteTextFile(const QString &path, const QString &text, UserDialogs &dialogs)
{
    dialogs.setBusy(true);
    // Text "a" is written as the bytes "a\r\n".
    const QString why = SafeWrite::replaceFile(path, TextCodec::encode(text + TextCodec::LineEnd));
    dialogs.setBusy(false);

    if (!why.isEmpty()) {
        dialogs.message(QCoreApplication::translate("PvxCore",
                                                    "Ошибка при записи файла:%1. Возможно, имя "
                                                    "неверное или текст слишком большой.")
                                .arg(path) +
                            NL2 + why,
                        UserDialogs::Icon::Exclamation, UserDialogs::Buttons::Ok,
                        QCoreApplication::translate("PvxCore", "Запись файла"));
    }
    return why.isEmpty();
}

QString ReadIniValue(const QString &path, const QString &section, const QString &key)
{
    // Each lookup loads and parses the whole file again.
    return IniFile::load(path).value(section, key);
}

QString ReadKeyValue(const QString &path, const QString &section, const QString &text)
{
    return IniFile::load(path).keyOf(section, text);
}

} // namespace Terminal
