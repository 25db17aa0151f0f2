/*
 * Runs the opening slide show before the main menu. begin checks that all five pictures exist and
 * otherwise calls Start at once, without ever showing the window; when they are all there it shows
 * the window and starts the timer. Each timeout calls tick, which moves m_step through a fixed
 * script that switches between a caption and a picture, with sounds on some steps. Past step 10
 * the show ends through Start. A key with text, Escape, or a click on the window or the picture
 * also calls Start, which emits finished once.
 */
#include "desktop/setup/frmSplash.h"

#include "core/files/Terminal.h"
#include "core/model/MatchState.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/WidgetLook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

namespace {
// The three slides whose file names are the same in every language; begin checks them together
// with the two translated names.
const char *const Pictures[] = {"img1.gif", "img2.gif", "img3.gif"};
} // namespace

frmSplash::frmSplash(MatchState &state, Platform &platform)
    : FormWindow(QSize(526, 406), Qt::white, Platform::title()), m_state(state),
      m_platform(platform)
{
    setObjectName(QStringLiteral("frmSplash"));
    // No close box, no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    lbl = new QLabel(tr("Plotvex — рыба на вашем столе"), this);
    lbl->setObjectName(QStringLiteral("lbl"));
    lbl->setGeometry(0, 24, 526, 40);
    lbl->setAlignment(Qt::AlignCenter);
    WidgetLook::setFont(lbl, true, 18);

    img = new QLabel(this);
    img->setObjectName(QStringLiteral("img"));
    img->setFrameShape(QFrame::Box);
    // A click on the picture also skips the show, through eventFilter.
    img->installEventFilter(this);
    // The file name goes through translation; if it cannot be loaded, the picture label is hidden
    // instead of shown empty.
    const QPixmap emblem(tr("biggerb.gif"));
    if (!emblem.isNull()) {
        img->setPixmap(
            emblem.scaled(QSize(200, 200), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        img->adjustSize();
        // Centred across the 526-wide window: a picture 200 pixels wide lands at x 163.
        img->move((526 - img->width()) / 2, 80);
    } else {
        img->hide();
    }

    auto *stop = new QLabel(tr("Нажмите на любую клавишу, чтобы пропустить ролик."), this);
    stop->setObjectName(QStringLiteral("lblStop"));
    stop->setGeometry(0, 370, 526, 24);
    stop->setAlignment(Qt::AlignCenter);

    // Each timeout is one step of tick; the platform derives the length from a base of 2000 ms.
    m_timer.setInterval(platform.timerInterval(2000));
    connect(&m_timer, &QTimer::timeout, this, &frmSplash::tick);
}

void frmSplash::begin()
{
    // The logo and the fourth slide carry words: each language has its own, which the
    // translation names.
    QStringList pictures{tr("img4.gif"), tr("logo.gif")};
    for (const char *file : Pictures)
        pictures << QString::fromLatin1(file);
    // One missing file is enough to skip the whole show, because later steps would show an empty
    // picture.
    for (const QString &file : pictures)
        if (!Terminal::FileExists(file)) {
            Start();
            return;
        }
    show();
    // The first timeout runs step 1.
    m_step = 1;
    // The show has its sounds whatever the settings say; the settings reader sets the
    // switch again later.
    m_state.SoundOn = true;
    m_timer.start();
}

void frmSplash::Start()
{
    // Start can be reached by a key, a click and the end of the script, even more than once;
    // finished is emitted only the first time.
    if (m_done)
        return;
    m_done = true;
    m_timer.stop();
    emit finished();
}

void frmSplash::keyPressEvent(QKeyEvent *event)
{
    // Letters, digits and space carry text; a modifier key pressed alone carries none, so it does
    // not skip the show.
    if (!event->text().isEmpty() || event->key() == Qt::Key_Escape)
        Start();
}

void frmSplash::mousePressEvent(QMouseEvent *)
{
    Start();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == img && event->type() == QEvent::MouseButtonPress)
        Start();
    return FormWindow::eventFilter(watched, event);
}

void frmSplash::picture(const QString &file, QPoint at, bool border)
{
    img->move(at);
    img->setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
    img->setPixmap(QPixmap(file));
    img->adjustSize();
}

void frmSplash::sound(const QString &file)
{
    if (m_state.SoundOn)
        m_platform.playWav(file);
}

// The script runs over 11 timeouts. Odd steps 1–7 load the next picture while it stays hidden and
// show its caption; the even step after hides the caption and shows the picture. Step 9 shows the
// logo and its caption together, step 10 holds that frame, and step 11 ends the show.
void frmSplash::tick()
{
    const QPoint slide(176, 96);
    switch (m_step) {
    case 1:
        lbl->hide();
        img->hide();
        // For the slides the caption moves down to the middle of the window, where the emblem
        // stood.
        lbl->move(0, 168);
        img->move(slide);
        lbl->setText(tr("Рыба - это скорость"));
        picture(QStringLiteral("img1.gif"), slide);
        lbl->show();
        break;
    case 2:
        lbl->hide();
        img->show();
        sound(QStringLiteral("speed.wav"));
        break;
    case 3:
        img->hide();
        lbl->show();
        lbl->setText(tr("Рыба - это ЛЯгуха"));
        picture(QStringLiteral("img2.gif"), slide);
        break;
    case 4:
        lbl->hide();
        img->show();
        sound(QStringLiteral("lya.wav"));
        break;
    case 5:
        img->hide();
        lbl->show();
        sound(QStringLiteral("window.wav"));
        picture(QStringLiteral("img3.gif"), slide);
        lbl->setText(tr("ЛЯгуха - это сила"));
        break;
    case 6:
        lbl->hide();
        img->show();
        break;
    case 7:
        img->hide();
        lbl->show();
        lbl->setText(tr("Рыба - это ПО СВИНУ!"));
        // Unlike the other slides, this picture carries words: it is the translated file and sits
        // at its own position.
        picture(tr("img4.gif"), QPoint(50, 50));
        break;
    case 8:
        lbl->hide();
        img->show();
        sound(QStringLiteral("poswinu2.wav"));
        break;
    case 9:
        img->hide();
        // The logo has no frame, and its caption goes below it at y 280.
        picture(tr("logo.gif"), QPoint(50, 100), false);
        sound(QStringLiteral("tada.wav"));
        lbl->move(0, 280);
        lbl->setText(tr("Рыба прямо сейчас!"));
        lbl->show();
        img->show();
        break;
    case 10:
        break;
    default:
        m_timer.stop();
        Start();
        return;
    }
    ++m_step;
}
