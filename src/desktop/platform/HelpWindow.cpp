/*
 * A resizable window that shows a local HTML help page in a text browser, with a Close button, and
 * whose caption follows the page's title. open loads the page. Given a rectangle to keep clear,
 * placeBeside finds the screen and the window frame and asks besideRect where the window goes.
 * besideRect is pure geometry: it puts the page beside, below or above that rectangle.
 */
#include "desktop/platform/HelpWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Plotvex: Помощь"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    // Links outside the help open in the system's handler instead of in the browser.
    m_browser->setOpenExternalLinks(true);
    m_close = new QPushButton(tr("Закрыть"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 4, 8, 8);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser, 1);
    layout->addLayout(buttons);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? tr("Plotvex: Помощь") : title);
    });
    // A comfortable page on most screens, never larger than the screen.
    QSize size(900, 700);
    // Example: on a 1280x720 work area the limit is 1152x648, so the page starts at 900x648.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    // This is kept as the size that placement asks for, whatever the user later resizes the window
    // to.
    m_preferred = size;
    resize(size);
}

bool HelpWindow::open(const QString &page, QString *error, const QRect &keepFree)
{
    const QFileInfo info(page);
    QFile file(info.absoluteFilePath());
    // The file is opened only to learn whether it is readable, so that *error gets the system's
    // reason; the browser then reads it itself.
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.close();
    // The page's relative images and links are found in its folder.
    m_browser->setSearchPaths({info.absolutePath()});
    m_browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    // A page that loads to nothing counts as a failure, and the window is not shown.
    if (m_browser->document()->isEmpty()) {
        if (error)
            *error = tr("Страница %1 пуста.").arg(info.fileName());
        return false;
    }
    if (!keepFree.isEmpty())
        placeBeside(keepFree);
    show();
    raise();
    activateWindow();
    m_browser->setFocus();
    return true;
}

QRect HelpWindow::besideRect(const QRect &keepFree, QSize size, const QRect &screen, QSize least)
{
    // Only the part of keepFree on the screen counts. QRect's right and bottom are the last pixels
    // inside, hence the +1 below; each room is the width or height of screen beyond that edge.
    const QRect free = keepFree.intersected(screen);
    const int rightRoom = screen.right() - free.right();
    const int leftRoom = free.left() - screen.left();
    const int belowRoom = screen.bottom() - free.bottom();
    const int aboveRoom = free.top() - screen.top();
    const QSize page = size.boundedTo(screen.size());

    // Beside it, as tall as the page and level with it where the screen allows.
    const auto side = [&](bool right, int room) {
        // A page at the side is at least `least` wide, capped by the screen, even when the room is
        // narrower, so it may then overlap keepFree.
        const int width = qMax(qMin(page.width(), room), qMin(least.width(), screen.width()));
        const int top = qBound(screen.top(), free.top(), screen.bottom() + 1 - page.height());
        const int x = right ? qMin(free.right() + 1, screen.right() + 1 - width)
                            : qMax(free.left() - width, screen.left());
        return QRect(x, top, width, page.height());
    };
    // Under or over it, as wide as the page.
    const auto level = [&](bool below, int room) {
        const int height = qMax(qMin(page.height(), room), qMin(least.height(), screen.height()));
        const int left = qBound(screen.left(), free.left(), screen.right() + 1 - page.width());
        const int y = below ? qMin(free.bottom() + 1, screen.bottom() + 1 - height)
                            : qMax(free.top() - height, screen.top());
        return QRect(left, y, page.width(), height);
    };

    // With nothing to keep clear on this screen, the page is centred.
    if (free.isEmpty())
        return QRect(screen.topLeft() + QPoint((screen.width() - page.width()) / 2,
                                               (screen.height() - page.height()) / 2),
                     page);
    const int wide = qMax(rightRoom, leftRoom);
    // Example: screen 1920x1080 at 0,0, keepFree 0,0 1200x1080, page 900x700 and least 400x300
    // give right room 720 and left room 0. side(true, 720) then gives width 720, top 0 and x 1200,
    // which is the rectangle 1200,0 720x700.
    if (wide >= least.width())
        return side(rightRoom >= leftRoom, wide);
    const int tall = qMax(belowRoom, aboveRoom);
    if (tall >= least.height())
        return level(belowRoom >= aboveRoom, tall);
    // No side has room for a page: the one that makes the page cover least.
    if (wide * page.height() >= tall * page.width())
        return side(rightRoom >= leftRoom, wide);
    return level(belowRoom >= aboveRoom, tall);
}

void HelpWindow::placeBeside(const QRect &keepFree)
{
    const QScreen *screen = QGuiApplication::screenAt(keepFree.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame the window manager adds counts as part of the window.
    const QMargins frame(geometry().left() - frameGeometry().left(),
                         geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    // The size with the frame is placed, then the frame is taken off, since setGeometry sets the
    // area inside the frame.
    const QSize outer = m_preferred.grownBy(frame);
    const QRect place = besideRect(keepFree, outer, screen->availableGeometry());
    setGeometry(place.marginsRemoved(frame));
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    // ESC closes the window; other keys go on to QWidget.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
