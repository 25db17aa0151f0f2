/*
 * Base for the fixed-size windows: the constructor fixes the size, caption and back colour and
 * centres the window on the primary screen, and helpers create buttons and labels at given
 * geometry. ENTER is routed to the focused or the default button. When shown, a window larger than
 * its screen moves its controls onto a scrolling sheet and shrinks to fit the screen.
 */
#include "desktop/platform/FormWindow.h"

#include "desktop/platform/ScreenReader.h"
#include "desktop/platform/WidgetLook.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

FormWindow::FormWindow(QSize size, const QColor &back, const QString &title, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(title);
    setFixedSize(size);
    WidgetLook::setBackColor(this, back);
    centre();
}

void FormWindow::centre()
{
    // Without a primary screen, the window stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void FormWindow::showFrom(const QWidget *from)
{
    if (from) {
        // Only the minimised and maximised bits are copied; other states of `from`, such as full
        // screen, are not.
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
    // The label is placed on `parent` when one is given, so it can sit inside another widget; word
    // wrap lets long text fill the design's rectangle.
    auto *l = new QLabel(text, parent ? parent : this);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setWordWrap(true);
    if (bold || pointSize > 0)
        WidgetLook::setFont(l, bold, pointSize);
    return l;
}

void FormWindow::setDefaultButton(QPushButton *button)
{
    // The former default loses its mark, so at most one button here is the default.
    if (m_default)
        m_default->setDefault(false);
    m_default = button;
    if (button)
        button->setDefault(true);
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only plain ENTER or the keypad's Enter is handled here; with any other modifier, the key
    // goes to QWidget's handling.
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held ENTER does not press again.
    if (event->isAutoRepeat())
        return;
    auto *focused = qobject_cast<QPushButton *>(focusWidget());
    // If the focused widget is not a push button, ENTER goes to the default button; a disabled or
    // hidden target is not clicked.
    QPushButton *target = focused ? focused : m_default;
    if (target && target->isEnabled() && target->isVisible())
        target->click();
}

void FormWindow::showEvent(QShowEvent *event)
{
    // Fitting happens before the window shows, so it never appears larger than the screen.
    fitScreen();
    QWidget::showEvent(event);
}

void FormWindow::fitScreen()
{
    const QScreen *screen = this->screen();
    // A set m_sheet means the move is already done, so it happens once per window.
    if (m_sheet || !screen)
        return;
    const QSize room = screen->availableGeometry().size();
    const QSize design = size();
    // Example: an 800x800 window with 1024x700 of room gets an 800x800 sheet and becomes 800x700,
    // scrolling.
    if (design.width() <= room.width() && design.height() <= room.height())
        return;
    m_sheet = new QWidget(this);
    m_sheet->setObjectName(QStringLiteral("sheet"));
    m_sheet->setFixedSize(design);
    WidgetLook::setBackColor(m_sheet, WidgetLook::backColor(this));
    // A copy: each child moved to the sheet leaves the window's own list.
    const QObjectList controls = children();
    for (QObject *child : controls) {
        auto *w = qobject_cast<QWidget *>(child);
        // Separate windows parented here keep their parent.
        if (!w || w == m_sheet || w->isWindow())
            continue;
        const bool hidden = w->isHidden();
        const QRect place = w->geometry();
        // Reparenting hides a widget, so its geometry and hidden state are saved first and
        // restored after.
        w->setParent(m_sheet);
        w->setGeometry(place);
        w->setVisible(!hidden);
    }
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("sheetArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(m_sheet);
    ScreenReader::describe(area, windowTitle().isEmpty() ? tr("Окно") : windowTitle(),
                           tr("Окно больше экрана: прокрутите его, чтобы увидеть всё"));
    setFixedSize(design.boundedTo(room));
    area->setGeometry(rect());
    area->show();
    // The size changed, so the window is centred again.
    centre();
}
