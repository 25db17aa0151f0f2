/*
 * Copies a file whole: every byte of the source is read into memory, written through a QSaveFile,
 * and the result is "" or the error text of whichever step failed.
 */
#include "files/RecordCopy.h"

#include <QFile>
#include <QSaveFile>

namespace RecordCopy {

QString copy(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return source.errorString();

    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return target.errorString();
    // A short write cancels the save, so the existing target is left as it was.
    if (target.write(bytes) != bytes.size()) {
        const QString error = target.errorString();
        target.cancelWriting();
        return error;
    }
    if (!target.commit())
        return target.errorString();
    return {};
}

} // namespace RecordCopy
