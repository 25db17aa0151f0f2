#include "core/files/TextSink.h"

#include "core/files/SafeWrite.h"
#include "core/files/TextCodec.h"

#include <QCoreApplication>

namespace {

// What a sink that is not open says to a piece: the game's growing text is its replay
// record.
QString notOpen()
{
    return QCoreApplication::translate("PvxCore", "файл повтора не открыт");
}

} // namespace

QString FileSink::begin(const QString &text)
{
    m_file.close();
    QString error = SafeWrite::replaceFile(m_path, TextCodec::encode(text));
    if (error.isEmpty()) {
        m_file.setFileName(m_path);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
            error = SafeWrite::describe(m_file);
    }
    if (!error.isEmpty())
        m_file.close();
    return error;
}

QString FileSink::append(const QString &text)
{
    if (!m_file.isOpen())
        return notOpen();
    const qint64 before = m_file.size();
    const QByteArray bytes = TextCodec::encode(text);
    if (m_file.write(bytes) == bytes.size() && m_file.flush())
        return {};

    // Whatever part of the piece reached the disk is cut off again, so the file still
    // ends with a whole piece; writing stops there.
    const QString why = SafeWrite::describe(m_file);
    const QString path = m_file.fileName();
    m_file.close();
    QFile::resize(path, before);
    return why.isEmpty() ? QCoreApplication::translate("PvxCore", "не все данные записаны") : why;
}

QString TextBuffer::begin(const QString &text)
{
    m_bytes = TextCodec::encode(text);
    m_open = true;
    return {};
}

QString TextBuffer::append(const QString &text)
{
    if (!m_open)
        return notOpen();
    m_bytes += TextCodec::encode(text);
    return {};
}
