/*
 * Exports a match as a video or GIF clip from a small window. Either start method loads the match
 * into the clip maker, then askPath asks for a file and type and opens the window. "Сохранить"
 * runs the render on a worker thread through a future watcher. The worker reports progress and
 * reads the cancel flag through shared atomics, which a timer turns into the progress bar. When
 * the watcher finishes, workEnded tells the player the outcome, closes the window and emits
 * finishedWith, whether the clip was saved, broken off or failed.
 */
#include "desktop/clip/VideoExport.h"

#include "core/files/Terminal.h"
#include "core/files/UserDialogs.h"
#include "desktop/platform/Platform.h"
#include "video/ClipEncoder.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtConcurrent/QtConcurrentRun>
#include <QVBoxLayout>

namespace {

// The sizes a clip is made in: a video for a wide screen, a picture for a message.
constexpr QSize VideoSize(1280, 720);
constexpr QSize GifSize(640, 400);
constexpr int Fps = 30;

} // namespace

VideoExport::VideoExport(Platform &platform, QWidget *owner) : QDialog(owner), m_platform(platform)
{
    setObjectName(QStringLiteral("VideoExport"));
    setWindowTitle(tr("Сохранение видео"));
    setWindowModality(Qt::WindowModal);

    auto *layout = new QVBoxLayout(this);
    m_lblFile = new QLabel(this);
    m_lblFile->setObjectName(QStringLiteral("lblFile"));
    m_lblFile->setWordWrap(true);
    layout->addWidget(m_lblFile);

    auto *what = new QGroupBox(tr("Что сохранить"), this);
    auto *whatLayout = new QVBoxLayout(what);
    optAll = new QRadioButton(tr("вся игра"), what);
    optAll->setObjectName(QStringLiteral("optAll"));
    optLast = new QRadioButton(tr("последний удар"), what);
    optLast->setObjectName(QStringLiteral("optLast"));
    optAll->setChecked(true);
    whatLayout->addWidget(optAll);
    whatLayout->addWidget(optLast);
    layout->addWidget(what);

    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    progress->setRange(0, 100);
    progress->setValue(0);
    layout->addWidget(progress);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(tr("Сохранить"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    cmdCancel = new QPushButton(tr("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdSave, &QPushButton::clicked, this, &VideoExport::begin);
    connect(cmdCancel, &QPushButton::clicked, this, &VideoExport::reject);
    connect(&m_watcher, &QFutureWatcher<ClipMaker::Result>::finished, this,
            &VideoExport::workEnded);
    connect(&m_poll, &QTimer::timeout, this, &VideoExport::showProgress);
}

VideoExport::~VideoExport()
{
    // The worker reads this window's clip maker: it stops before the window goes.
    if (m_cancel)
        m_cancel->store(true);
    // The worker's lambda captures this and writes m_maker and m_error, so the destructor blocks
    // until render has returned; the cancel flag set above lets it return early.
    m_watcher.waitForFinished();
}

bool VideoExport::startFromRecord(const QString &recordPath)
{
    // The record is loaded on the UI thread, so the platform is marked busy only for the length of
    // that call.
    m_platform.setBusy(true);
    const QString why = m_maker.load(recordPath);
    m_platform.setBusy(false);
    if (!why.isEmpty()) {
        m_platform.message(tr("Ошибка при чтении файла повтора!") + NL2 + why,
                           UserDialogs::Icon::Error);
        return false;
    }
    return askPath();
}

bool VideoExport::startFromMatch(const MatchState &start, const QList<ReplayMove> &moves)
{
    if (const QString why = m_maker.setMatch(start, moves); !why.isEmpty()) {
        m_platform.message(tr("Ошибка при чтении файла повтора!") + NL2 + why,
                           UserDialogs::Icon::Error);
        return false;
    }
    return askPath();
}

bool VideoExport::askPath()
{
    const QStringList names = {tr("Видео MP4"), tr("Видео WebM"), tr("Анимированный GIF")};
    const QStringList patterns = {QStringLiteral("*.mp4"), QStringLiteral("*.webm"),
                                  QStringLiteral("*.gif")};
    const ClipEncoder::Format formats[] = {ClipEncoder::Format::Mp4, ClipEncoder::Format::WebM,
                                           ClipEncoder::Format::Gif};
    // The dialog reports the chosen filter as an index into formats. qBound keeps a stray index
    // inside the array: -1 gives MP4 and 5 gives GIF.
    int chosen = 0;
    QString path =
        m_platform.ShowSaveTypes(parentWidget(), names, patterns, tr("Сохранение видео"), &chosen);
    if (path.isEmpty())
        return false;
    // A name without a type of clip gets the type chosen in the dialog.
    if (!ClipEncoder::formatOf(path, nullptr))
        path += ClipEncoder::suffixOf(formats[qBound(0, chosen, 2)]);
    // An existing file is kept unless the player answers Ok, and then askPath returns false.
    if (Terminal::FileExists(path) &&
        m_platform.message(tr("Файл") + NL2 + path + NL2 + tr("уже существует. Перезаписать?"),
                           UserDialogs::Icon::Information, UserDialogs::Buttons::OkCancel,
                           tr("Сохранение файла")) != UserDialogs::Answer::Ok)
        return false;
    m_path = path;
    m_lblFile->setText(tr("Файл: ") + QFileInfo(path).fileName());
    // With a single turn, "последний удар" would be the whole match, so the choice is offered only
    // from two turns up.
    optLast->setEnabled(m_maker.turns() > 1);
    // open() shows the window without waiting for it, so askPath returns true while the export is
    // still to come.
    open();
    return true;
}

void VideoExport::begin()
{
    // The default button can be pressed again while a render runs; a second start is ignored.
    if (running())
        return;
    ClipMaker::Options options;
    ClipEncoder::Format format = ClipEncoder::Format::Mp4;
    // formatOf fills format only when it recognises the path; otherwise the MP4 default above
    // stays, and with it the video size.
    ClipEncoder::formatOf(m_path, &format);
    options.size = format == ClipEncoder::Format::Gif ? GifSize : VideoSize;
    options.fps = Fps;
    options.oneColour = m_oneColour;
    if (optLast->isChecked())
        options.firstTurn = options.lastTurn = m_maker.turns();
    optAll->setEnabled(false);
    optLast->setEnabled(false);
    cmdSave->setEnabled(false);

    // Each run gets fresh shared atomics, and the worker holds its own copies of them. Total
    // starts at 1, and the callback clamps it to at least 1, so showProgress never divides by
    // zero. The callback's false return, once the cancel flag is set, is how render learns to
    // stop.
    m_cancel = std::make_shared<std::atomic_bool>(false);
    m_done = std::make_shared<std::atomic<qint64>>(0);
    m_total = std::make_shared<std::atomic<qint64>>(1);
    const auto cancelFlag = m_cancel;
    const auto done = m_done;
    const auto total = m_total;
    const QString path = m_path;
    m_error.clear();
    m_watcher.setFuture(QtConcurrent::run([this, path, options, cancelFlag, done, total] {
        return m_maker.render(
            path, options,
            [cancelFlag, done, total](qint64 d, qint64 t) {
                done->store(d);
                total->store(qMax<qint64>(1, t));
                return !cancelFlag->load();
            },
            &m_error);
    }));
    // The platform may change the 100 ms poll interval; qMax keeps it at least 1 ms.
    m_poll.start(qMax(1, m_platform.timerInterval(100)));
}

void VideoExport::showProgress()
{
    if (!m_done)
        return;
    // Percent of frames done: 250 of 1000 gives 25.
    progress->setValue(int(m_done->load() * 100 / qMax<qint64>(1, m_total->load())));
}

void VideoExport::reject()
{
    // While the clip is being made, "Отмена" stops the work; the window closes when it
    // has stopped.
    if (running()) {
        // Cancel is disabled so it can only be asked for once. The window stays open until the
        // worker returns and workEnded closes it.
        cmdCancel->setEnabled(false);
        m_cancel->store(true);
        return;
    }
    QDialog::reject();
    emit finishedWith(ClipMaker::Result::Cancelled);
}

void VideoExport::workEnded()
{
    m_poll.stop();
    const ClipMaker::Result result = m_watcher.result();
    // A last poll before the bar is hidden, since the timer may have missed the final count.
    showProgress();
    // The window hides before any message box is shown for the result.
    hide();
    switch (result) {
    case ClipMaker::Result::Done:
        // A match longer than a clip may be was cut: the player learns which turns it shows.
        m_platform.message(tr("Файл ") + m_path + tr(" успешно сохранен!") +
                               (m_maker.cut() ? NL2 + tr("Видео длится не больше часа: в него "
                                                         "вошли ходы %1-%2 из %3.")
                                                          .arg(m_maker.shownFrom())
                                                          .arg(m_maker.shownTo())
                                                          .arg(m_maker.turns())
                                              : QString()),
                           UserDialogs::Icon::Information);
        break;
    case ClipMaker::Result::Failed:
        m_platform.message(tr("Ошибка при сохранении видео!") + NL2 + m_error,
                           UserDialogs::Icon::Error);
        break;
    case ClipMaker::Result::Cancelled:
        break;
    }
    // Only a finished clip counts as Accepted. Unlike reject, this path never calls
    // QDialog::reject, so finishedWith is emitted once per run.
    QDialog::done(result == ClipMaker::Result::Done ? Accepted : Rejected);
    emit finishedWith(result);
}

void VideoExport::closeEvent(QCloseEvent *event)
{
    // The close box is "Отмена".
    event->ignore();
    // The close event is ignored so that reject decides: during a render the window stays open
    // until the work stops.
    reject();
}
