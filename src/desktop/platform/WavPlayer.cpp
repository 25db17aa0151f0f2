/*
 * Plays WAV files through QSoundEffect objects that are cached by file path and kept until the
 * player is destroyed. m_current marks the sound whose playing blocks any new play call, and
 * stopAll clears it.
 */
#include "desktop/platform/WavPlayer.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

// The audio device is checked once, here, so a device that appears later is not used.
WavPlayer::WavPlayer() : m_hasDevice(!QMediaDevices::audioOutputs().isEmpty()) {}

WavPlayer::~WavPlayer()
{
    qDeleteAll(m_effects);
}

bool WavPlayer::isPlaying() const
{
    // A sound that is still loading counts as playing, so a second play call made during the load
    // is dropped too.
    return m_current && (m_current->isPlaying() || m_current->status() == QSoundEffect::Loading);
}

void WavPlayer::play(const QString &file)
{
    if (!m_hasDevice || isPlaying())
        return;
    const QFileInfo info(file);
    if (!info.isFile())
        return;

    // The reference adds an empty entry for a new path, which is filled in just below. A file
    // whose load failed stays cached and is skipped on every later call.
    QSoundEffect *&effect = m_effects[file];
    if (!effect) {
        effect = new QSoundEffect;
        effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
    if (effect->status() == QSoundEffect::Error)
        return;
    m_current = effect;
    effect->play(); // a sound still loading starts as soon as it is ready
}

void WavPlayer::stopAll()
{
    for (QSoundEffect *effect : std::as_const(m_effects))
        effect->stop();
    m_current = nullptr;
}
