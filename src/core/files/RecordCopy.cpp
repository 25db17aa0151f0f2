#include "core/files/RecordCopy.h"

#include "core/files/SafeWrite.h"

#include <QFile>

namespace RecordCopy {

QString copy(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return SafeWrite::describe(source);
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return SafeWrite::describe(source);
    // The one checked writer: the copy takes the chosen name only when it is whole.
    return SafeWrite::replaceFile(to, bytes);
}

} // namespace RecordCopy
