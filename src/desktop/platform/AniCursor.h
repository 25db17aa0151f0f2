#pragma once

#include <QCursor>
#include <QList>
#include <QString>

// An animated cursor read from a Windows ".ani" file: a RIFF "ACON" holding an "anih"
// header, optional "rate" and "seq " tables and a "fram" list of icon or cursor images.
class AniCursor
{
public:
    struct Step
    {
        int frame;
        int ms;
    };

    // What a cursor may hold; files beyond it are refused as damaged. A step longer
    // than MaxStepMs is shortened to it.
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;
    static constexpr int MaxFrames = 256;
    static constexpr quint32 MaxSteps = 1024;
    static constexpr int MaxStepMs = 10'000;

    // Reads the file; on failure returns an empty cursor and says why in *error.
    static AniCursor load(const QString &path, QString *error = nullptr);
    static AniCursor fromData(const QByteArray &data, QString *error = nullptr);

    bool isEmpty() const { return m_frames.isEmpty() || m_steps.isEmpty(); }
    const QList<QCursor> &frames() const { return m_frames; }
    const QList<Step> &steps() const { return m_steps; }

private:
    QList<QCursor> m_frames;
    QList<Step> m_steps;
};
