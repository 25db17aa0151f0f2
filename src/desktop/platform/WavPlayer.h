#pragma once

#include <QHash>
#include <QString>

class QSoundEffect;

// Short WAV sounds of the program's folder, one at a time: while a sound plays, further
// sounds are dropped rather than cutting it off. Without an audio device it stays
// silent.
class WavPlayer
{
public:
    WavPlayer();
    ~WavPlayer();

    void play(const QString &file);
    void stopAll();
    bool isPlaying() const;

private:
    QHash<QString, QSoundEffect *> m_effects;
    QSoundEffect *m_current = nullptr;
    bool m_hasDevice = false;
};
