/*
 * Reads a Windows animated cursor from a file or from bytes into a list of cursor images and a
 * list of steps, each step naming an image and how long it shows. load limits the file's size and
 * hands its bytes to fromData. fromData walks the RIFF chunks and collects the header's step count
 * and default rate, the optional rate and sequence tables, and the images, which decodeFrame turns
 * into QCursors. Any damage returns an empty cursor with the reason in *error.
 */
#include "desktop/platform/AniCursor.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QtEndian>

#include <algorithm>

namespace {

// Reads a little-endian value at byte `at`; every caller first checks that the value lies within
// the array.
quint32 dword(const QByteArray &d, qsizetype at)
{
    return qFromLittleEndian<quint32>(d.constData() + at);
}

quint16 word(const QByteArray &d, qsizetype at)
{
    return qFromLittleEndian<quint16>(d.constData() + at);
}

// One icon or cursor image of the "fram" list. Cursors keep their hot spot in the
// directory entry; the picture itself is read as an icon.
bool decodeFrame(QByteArray ico, QCursor *cursor)
{
    // Needs the 6-byte header and one 16-byte directory entry; only that first entry's hot spot is
    // read.
    if (ico.size() < 6 + 16)
        return false;
    const quint16 type = word(ico, 2);
    int hotX = -1;
    int hotY = -1;
    // Type 2 is a cursor, whose entry keeps the hot spot at bytes 4 and 6, where an icon keeps
    // planes and bit count, so the type and those fields are rewritten as an icon's for Qt's ICO
    // reader. An icon keeps the hot spot at -1, which QCursor takes as the picture's centre.
    if (type == 2) {
        hotX = word(ico, 6 + 4);
        hotY = word(ico, 6 + 6);
        qToLittleEndian<quint16>(1, ico.data() + 2);
        qToLittleEndian<quint16>(1, ico.data() + 6 + 4);
        qToLittleEndian<quint16>(32, ico.data() + 6 + 6);
    }
    const QImage image = QImage::fromData(ico, "ICO");
    if (image.isNull())
        return false;
    *cursor = QCursor(QPixmap::fromImage(image), hotX, hotY);
    return true;
}

// A step of `jiffies` sixtieths of a second in milliseconds, in 64 bits since the file
// may hold any 32-bit value; 0 is taken as 1, and a step is kept between one jiffy and
// MaxStepMs.
int stepMs(quint32 jiffies)
{
    // Example: 10 jiffies give 10*1000/60 = 166 ms, while 0 and 1 both give 16 ms.
    const qint64 ms = qint64(qMax<quint32>(1, jiffies)) * 1000 / 60;
    return int(std::clamp<qint64>(ms, 1000 / 60, AniCursor::MaxStepMs));
}

} // namespace

AniCursor AniCursor::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    if (file.size() > MaxFileSize) {
        if (error)
            *error = QCoreApplication::translate("AniCursor", "файл курсора слишком большой");
        return {};
    }
    return fromData(file.readAll(), error);
}

AniCursor AniCursor::fromData(const QByteArray &data, QString *error)
{
    const auto fail = [&](const char *why) {
        if (error)
            *error = QCoreApplication::translate("AniCursor", why);
        return AniCursor();
    };
    // The RIFF form is 'RIFF', then a 32-bit length of what follows those 8 bytes, then the form
    // type 'ACON'.
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "ACON")
        return fail(QT_TRANSLATE_NOOP("AniCursor", "не файл анимированного курсора"));

    AniCursor out;
    quint32 steps = 0;
    quint32 jiffies = 10; // a jiffy is 1/60 s
    QList<quint32> rates;
    QList<quint32> sequence;

    // The RIFF length bounds the chunks, but never past the bytes actually held.
    const qsizetype end = qMin<qsizetype>(data.size(), 8 + qsizetype(dword(data, 4)));
    qsizetype at = 12;
    // Each chunk is a 4-byte id, a 32-bit size and a body padded to an even length; chunks of any
    // other id are skipped.
    while (at + 8 <= end) {
        const QByteArray id = data.mid(at, 4);
        const qsizetype size = dword(data, at + 4);
        const qsizetype body = at + 8;
        if (body + size > end)
            return fail(QT_TRANSLATE_NOOP("AniCursor", "файл обрезан"));
        if (id == "anih" && size >= 36) {
            // In the 36-byte anih header, offset 8 holds the step count and offset 28 the default
            // rate in jiffies; a shorter anih is ignored.
            steps = dword(data, body + 8);
            jiffies = dword(data, body + 28);
        } else if (id == "rate" || id == "seq ") {
            QList<quint32> &table = id == "rate" ? rates : sequence;
            for (qsizetype k = 0; k + 4 <= size; k += 4)
                table.append(dword(data, body + k));
        } else if (id == "LIST" && size >= 4 && data.mid(body, 4) == "fram") {
            qsizetype f = body + 4;
            while (f + 8 <= body + size) {
                const qsizetype fsize = dword(data, f + 4);
                if (f + 8 + fsize > body + size)
                    return fail(
                        QT_TRANSLATE_NOOP("AniCursor", "кадр курсора выходит за список кадров"));
                // This is counted before the subchunk's kind is checked, so once MaxFrames images
                // are held, any further subchunk refuses the file.
                if (out.m_frames.size() >= MaxFrames)
                    return fail(QT_TRANSLATE_NOOP("AniCursor", "слишком много кадров"));
                if (data.mid(f, 4) == "icon") {
                    QCursor cursor;
                    if (!decodeFrame(data.mid(f + 8, fsize), &cursor))
                        return fail(QT_TRANSLATE_NOOP("AniCursor", "кадр курсора не читается"));
                    out.m_frames.append(cursor);
                }
                f += 8 + fsize + (fsize & 1);
            }
        }
        at = body + size + (size & 1);
    }
    if (out.m_frames.isEmpty())
        return fail(QT_TRANSLATE_NOOP("AniCursor", "в файле нет кадров"));

    // Without a step count, there is one step per image, in order.
    if (steps == 0)
        steps = quint32(out.m_frames.size());
    if (steps > MaxSteps)
        return fail(QT_TRANSLATE_NOOP("AniCursor", "слишком много шагов анимации"));
    for (quint32 s = 0; s < steps; ++s) {
        // A step's image comes from the sequence table, or else from the step's own number; its
        // rate comes from the rate table, or else from the header. Example: three images, no
        // tables and rate 10 give the steps (0,166), (1,166) and (2,166).
        const quint32 frame = s < quint32(sequence.size()) ? sequence.at(s) : s;
        const quint32 rate = s < quint32(rates.size()) ? rates.at(s) : jiffies;
        if (frame >= quint32(out.m_frames.size()))
            return fail(
                QT_TRANSLATE_NOOP("AniCursor", "порядок кадров называет несуществующий кадр"));
        out.m_steps.append({int(frame), stepMs(rate)});
    }
    return out;
}
