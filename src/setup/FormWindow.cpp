/*
 * Builds fixed-size top-level windows laid out by hand: the constructor sets title, size and
 * background and centres the window, and the helpers make named, positioned buttons and
 * word-wrapped labels owned by the window.
 */
#include "setup/FormWindow.h"

#include "platform/WidgetLook.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

FormWindow::FormWindow(QSize size, const QColor &back, const QString &title, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(title);
    setFixedSize(size);
    WidgetLook::setBackColor(this, back);
    // Runs after setFixedSize because centre() works from size().
    centre();
}

void FormWindow::centre()
{
    // With no primary screen the window keeps its position.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void FormWindow::showFrom(const QWidget *from)
{
    if (from) {
        // Only the minimized and maximized flags are copied, so opening from a maximized window
        // gives a maximized one.
        const Qt::WindowStates state =
            from->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized);
        setWindowState(state);
    }
    show();
    raise();
    activateWindow();
}

QPushButton *FormWindow::button(const char *name, const QString &text, QRect geometry,
                                const QColor &back, const QString &toolTip)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    WidgetLook::setBackColor(b, back);
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

QLabel *FormWindow::label(const char *name, const QString &text, QRect geometry, bool bold,
                          qreal pointSize, QWidget *parent)
{
    auto *l = new QLabel(text, parent ? parent : this);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setWordWrap(true);
    // With bold false and pointSize 0 or less, the label keeps its inherited font.
    if (bold || pointSize > 0)
        WidgetLook::setFont(l, bold, pointSize);
    return l;
}
