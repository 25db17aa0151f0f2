#pragma once

#include "desktop/clip/ClipMaker.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QTimer>

#include <atomic>
#include <memory>

class Platform;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "Сохранить как видео...": asks where to save and in which type (MP4, WebM, GIF), then
// shows this small window: the choice of the whole match or its last strike, and, once
// "Сохранить" is pressed, a progress bar with "Отмена". The clip is made on a worker
// thread; a clip broken off or failed leaves no file.
class VideoExport : public QDialog
{
    Q_OBJECT

public:
    VideoExport(Platform &platform, QWidget *owner);
    ~VideoExport() override;

    // Asks for the file and opens the window for the record at recordPath, or for a
    // match known by its start and moves. False when the player gave no name or the
    // record is refused (the player has been told why).
    bool startFromRecord(const QString &recordPath);
    bool startFromMatch(const MatchState &start, const QList<ReplayMove> &moves);

    QString path() const { return m_path; }
    // Draws every fish in its stored colour, as the option "Цвета рыб" may ask.
    void setOneColour(bool one) { m_oneColour = one; }
    bool running() const { return m_watcher.isRunning(); }

    QRadioButton *optAll = nullptr;
    QRadioButton *optLast = nullptr;
    QProgressBar *progress = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

signals:
    // The work is over: saved, broken off or failed (and the player told).
    void finishedWith(ClipMaker::Result result);

protected:
    void closeEvent(QCloseEvent *event) override;

public slots:
    // "Отмена", ESC or the close box: stops the work, or closes the window.
    void reject() override;

private:
    bool askPath();
    void begin();
    void showProgress();
    void workEnded();

    Platform &m_platform;
    ClipMaker m_maker;
    QString m_path;
    bool m_oneColour = false;
    QLabel *m_lblFile = nullptr;
    QFutureWatcher<ClipMaker::Result> m_watcher;
    QTimer m_poll; // shows the progress a few times a second
    std::shared_ptr<std::atomic_bool> m_cancel;
    std::shared_ptr<std::atomic<qint64>> m_done;
    std::shared_ptr<std::atomic<qint64>> m_total;
    QString m_error;
};
