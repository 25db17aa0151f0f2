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
