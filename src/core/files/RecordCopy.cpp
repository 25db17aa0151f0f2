#include "core/files/RecordCopy.h"

#include "core/files/FileRead.h"
#include "core/files/SafeWrite.h"

#include <QFile>

namespace RecordCopy {

QString copy(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return SafeWrite::describe(source);
    QByteArray bytes;
    if (const QString why = FileRead::readAll(source, bytes); !why.isEmpty())
        return source.error() != QFileDevice::NoError ? SafeWrite::describe(source) : why;
    // The one checked writer: the copy takes the chosen name only when it is whole.
    return SafeWrite::replaceFile(to, bytes);
}

} // namespace RecordCopy
