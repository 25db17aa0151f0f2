#include "core/files/SafeWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace SafeWrite {

namespace {

struct Cause
{
    int code;
    const char *text;
};

// Qt words a failure as qt_error_string(errno); the same call gives the text to look
// for, whatever the system's wording.
constexpr Cause Causes[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("PvxCore", "на диске нет места")},
    {EDQUOT, QT_TRANSLATE_NOOP("PvxCore", "на диске нет места")},
    {EROFS, QT_TRANSLATE_NOOP("PvxCore", "диск или папка только для чтения")},
    {EACCES, QT_TRANSLATE_NOOP("PvxCore", "нет прав на запись в эту папку или файл")},
    {EPERM, QT_TRANSLATE_NOOP("PvxCore", "нет прав на запись в эту папку или файл")},
    {ENOENT, QT_TRANSLATE_NOOP("PvxCore", "неверное имя файла или нет такой папки")},
    {ENOTDIR, QT_TRANSLATE_NOOP("PvxCore", "неверное имя файла или нет такой папки")},
    {EISDIR, QT_TRANSLATE_NOOP("PvxCore", "под этим именем уже есть папка")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("PvxCore", "слишком длинное имя файла")},
    {EINVAL, QT_TRANSLATE_NOOP("PvxCore", "неверное имя файла")},
    {EIO, QT_TRANSLATE_NOOP("PvxCore", "ошибка ввода-вывода на диске")},
};

QString savedFileError(const QSaveFile &file, const char *fallback)
{
    const QString text = describe(file);
    return text.isEmpty() ? QCoreApplication::translate("PvxCore", fallback) : text;
}

QString replace(const QString &path, const QByteArray &bytes, bool ownerOnly)
{
    if (path.isEmpty() || path.endsWith(u'/') || path.endsWith(u'\\'))
        return QCoreApplication::translate("PvxCore", "неверное имя файла");
    if (QFileInfo(path).isDir())
        return QCoreApplication::translate("PvxCore", "под этим именем уже есть папка");

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return savedFileError(file, QT_TRANSLATE_NOOP("PvxCore", "файл не создаётся"));
    // The mode of the temporary file is the one the renamed file keeps.
    if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString why = savedFileError(file, QT_TRANSLATE_NOOP("PvxCore", "файл не создаётся"));
        file.cancelWriting();
        return why;
    }
    // A write may only fill Qt's buffer: the flush is where a full disk shows, and
    // commit must not put a short file in the old one's place.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why =
            savedFileError(file, QT_TRANSLATE_NOOP("PvxCore", "не все данные записаны"));
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return savedFileError(
            file, QT_TRANSLATE_NOOP("PvxCore", "файл не удалось поставить на место старого"));
    return {};
}

} // namespace

QString describe(const QString &qtText)
{
    if (qtText.isEmpty())
        return {};
    for (const Cause &cause : Causes) {
        const QString system = qt_error_string(cause.code);
        if (!system.isEmpty() && qtText.contains(system, Qt::CaseInsensitive))
            return QCoreApplication::translate("PvxCore", cause.text) + QStringLiteral(" (") +
                   qtText + u')';
    }
    return qtText;
}

QString describe(const QFileDevice &device)
{
    const QString qtText = device.errorString();
    QString said = describe(qtText);
    if (said != qtText)
        return said;
    const QFileInfo info(device.fileName());
    // A write that the system cut short gives no reason of its own: it is the disk
    // that filled up.
    if (device.error() == QFileDevice::ResourceError ||
        (!device.fileName().isEmpty() && QStorageInfo(info.absolutePath()).bytesAvailable() == 0))
        return QCoreApplication::translate("PvxCore", Causes[0].text) + QStringLiteral(" (") +
               qtText + u')';
#ifdef Q_OS_UNIX
    // QSaveFile refuses a file it may not replace in its own words; ask the system why.
    const QString probe = info.exists() ? info.absoluteFilePath() : info.absolutePath();
    if (!probe.isEmpty() && ::access(QFile::encodeName(probe).constData(), W_OK) != 0) {
        said = describe(qt_error_string(errno));
        if (said != qt_error_string(errno))
            return said.left(said.indexOf(QStringLiteral(" ("))) + QStringLiteral(" (") + qtText +
                   u')';
    }
#endif
    return qtText;
}

QString replaceFile(const QString &path, const QByteArray &bytes)
{
    return replace(path, bytes, false);
}

QString replacePrivateFile(const QString &path, const QByteArray &bytes)
{
    return replace(path, bytes, true);
}

int removeLeftovers(const QString &folder)
{
    // QSaveFile names its temporary file after the target with six random letters;
    // a user's own "pvx.ini.backup" has no capital and stays.
    const QRegularExpression leftover(
        QStringLiteral("^(pvx(net|seat)?\\.ini|pvx\\.(sav|cmd|nam)|asreport\\.rpt|.+\\.(pvx|sav))"
                       "\\.[A-Za-z]{6}$"),
        QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    int removed = 0;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (!leftover.match(name).hasMatch())
            continue;
        const QString suffix = name.right(6);
        if (suffix == suffix.toLower() || suffix == suffix.toUpper())
            continue;
        if (QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

} // namespace SafeWrite
