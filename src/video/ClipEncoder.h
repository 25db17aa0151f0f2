#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <memory>

// Turns pictures into a clip that plays in browsers and messengers: MP4 (H.264,
// yuv420p), WebM (VP9) or an animated GIF, on FFmpeg's libraries. The file is written
// as it is encoded into a temporary file beside its place, which takes the place only
// when the clip is complete, as the checked writer does: memory does not grow with the
// clip, and a clip broken off or failed leaves the old file as it was and nothing else.
//
// Every picture is laid, scaled, into one place of the frame; the rest of the frame
// keeps the background. Pictures are 32-bit, blue byte first (QImage::Format_RGB32).
//
// A GIF needs its palette before its first frame: it takes every picture twice, first
// for the palette (addPaletteSample), then as frames.
class ClipEncoder
{
public:
    enum class Format
    {
        Mp4,
        WebM,
        Gif
    };

    ClipEncoder();
    ~ClipEncoder();
    ClipEncoder(const ClipEncoder &) = delete;
    ClipEncoder &operator=(const ClipEncoder &) = delete;

    // The format a file name asks for, by its suffix in any letter case; false for
    // another suffix.
    static bool formatOf(const QString &path, Format *format);
    static QString suffixOf(Format format);

    // frame: the clip's size in pixels (made even where the format needs it);
    // picture: the size of the pictures given; place: where they go in the frame;
    // background: the colour around them, 0xRRGGBB; path: where the clip goes (its
    // temporary file is made when the first frame is, after a GIF's palette).
    bool open(Format format, QSize frame, int fps, QSize picture, QRect place, quint32 background,
              const QString &path, QString *error);
    QSize frameSize() const;

    bool needsPalette() const;
    bool addPaletteSample(const uchar *bits, qsizetype stride, QString *error);
    // The palette is made from the samples given; frames may follow.
    bool endPalette(QString *error);

    bool addFrame(const uchar *bits, qsizetype stride, QString *error);
    // The last frame once more. The file keeps a picture once, for as long as it stays,
    // so a still desk costs no encoding.
    bool repeatFrame(QString *error);
    // Frames of the clip at its rate, repeats included.
    qint64 frames() const;

    // Ends the clip and puts it in its place. Without it the temporary file goes with
    // the encoder.
    bool finish(QString *error);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
