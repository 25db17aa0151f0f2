/*
 * Gives Qt widgets accessible names and descriptions so a screen reader can speak them. An
 * application-wide event filter catches each window as it shows and runs nameControls over it.
 * nameControls walks the window and its children, skipping parts Qt builds inside its controls and
 * widgets of other windows, and fills only names and descriptions that are still empty. A name
 * comes from the first source that yields one, in the order nameOf tries them; a description comes
 * from the tooltip or the enclosing group and window titles. announce speaks a changing text
 * through a widget's name.
 */
#include "desktop/platform/ScreenReader.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QWidget>

namespace {

// Qt names the parts it builds inside its controls "qt_...": the spin box's edit, the
// tab widget's bar, the scroll bars' holders. What a scroll area shows is no such part.
bool builtByQt(const QWidget *w)
{
    const auto qtPart = [](const QWidget *p) {
        return p && p->objectName().startsWith(QLatin1String("qt_")) &&
               p->objectName() != QLatin1String("qt_scrollarea_viewport");
    };
    // A widget counts as Qt's own part when it, or its parent, has a "qt_" name; the exception is
    // the scroll area viewport, so content placed in a scroll area is still named. A window is
    // never judged by its parent.
    return qtPart(w) || (!w->isWindow() && qtPart(w->parentWidget()));
}

QString buddyCaption(const QWidget *control, const QWidget *window)
{
    // The first label in the window whose buddy is this control wins.
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() == control)
            return ScreenReader::plain(label->text());
    return {};
}

// The caption a field goes with where no label names it as its buddy: the label just
// before it on its row, else the one just above it.
QString captionBefore(const QWidget *control)
{
    const QWidget *parent = control->parentWidget();
    if (!parent)
        return {};
    const QRect c = control->geometry();
    const QLabel *best = nullptr;
    int bestGap = 0;
    for (const QObject *o : parent->children()) {
        const auto *label = qobject_cast<const QLabel *>(o);
        // Empty labels and picture labels caption nothing.
        if (!label || label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            continue;
        const QRect l = label->geometry();
        // Geometry is in the parent's coordinates, with 2 px of slack across and 4 px down. A
        // label ending at x=100 beside a field starting at x=110 on its row scores 10; a label 10
        // px above scores 20, so the row label wins.
        int gap = -1;
        if (l.right() <= c.left() + 2 && l.center().y() >= c.top() - 4 &&
            l.center().y() <= c.bottom() + 4)
            gap = c.left() - l.right(); // on the row, to the left
        else if (l.bottom() <= c.top() + 2 && l.left() < c.right() && l.right() > c.left())
            gap = 2 * (c.top() - l.bottom()); // above, overlapping: farther than beside
        // Only scores up to 40 are taken, and on a tie the label found first among the parent's
        // children is kept.
        if (gap >= 0 && gap <= 40 && (!best || gap < bestGap)) {
            best = label;
            bestGap = gap;
        }
    }
    if (!best)
        return {};
    QString text = best->text();
    // Rich-text labels are reduced to their plain text before mnemonics and colons are stripped.
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    text = ScreenReader::plain(text);
    // "по горизонтали:" is read without its colon.
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

// The titles of the groups round the control, the innermost first.
QStringList groupTitles(const QWidget *control)
{
    QStringList titles;
    // The walk stops at the window. A group box with a title adds it; otherwise a widget directly
    // under a tab widget adds its tab's text when indexOf finds it among the pages.
    for (const QWidget *p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (const auto *group = qobject_cast<const QGroupBox *>(p);
            group && !group->title().isEmpty())
            titles << ScreenReader::plain(group->title());
        else if (const auto *tabs = qobject_cast<const QTabWidget *>(p->parentWidget()))
            if (const int i = tabs->indexOf(const_cast<QWidget *>(p)); i >= 0)
                titles << ScreenReader::plain(tabs->tabText(i));
    return titles;
}

QString nameOf(const QWidget *control, const QWidget *window)
{
    // The order of these tests decides the name: a button with text is named by it even when a
    // label names it as its buddy, and a line edit falls back to its placeholder only when no
    // label, group or tooltip gives anything.
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        if (const QString text = ScreenReader::plain(button->text()); !text.isEmpty())
            return text;
    if (const auto *menu = qobject_cast<const QMenu *>(control))
        if (const QString text = ScreenReader::plain(menu->title()); !text.isEmpty())
            return text;
    if (qobject_cast<const QMenuBar *>(control))
        return QCoreApplication::translate("ScreenReader", "Меню");
    if (const QString buddy = buddyCaption(control, window); !buddy.isEmpty())
        return buddy;
    if (const QString caption = captionBefore(control); !caption.isEmpty())
        return caption;
    if (const auto *group = qobject_cast<const QGroupBox *>(control))
        if (!group->title().isEmpty())
            return ScreenReader::plain(group->title());
    if (const QStringList groups = groupTitles(control); !groups.isEmpty())
        return groups.first();
    if (!control->toolTip().isEmpty())
        return ScreenReader::plain(control->toolTip());
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->placeholderText();
    return {};
}

QString descriptionOf(const QWidget *control, const QWidget *window)
{
    // A tooltip wins over everything. Otherwise a control in a group "Sound" of a window "Options"
    // is described by the group-of-window text, with the innermost group named.
    if (!control->toolTip().isEmpty())
        return ScreenReader::plain(control->toolTip());
    const QString title = window->windowTitle();
    const QStringList groups = groupTitles(control);
    if (groups.isEmpty())
        return title.isEmpty()
                   ? QString()
                   : QCoreApplication::translate("ScreenReader", "В окне «%1»").arg(title);
    if (title.isEmpty())
        return QCoreApplication::translate("ScreenReader", "В группе «%1»").arg(groups.first());
    return QCoreApplication::translate("ScreenReader", "В группе «%1» окна «%2»")
        .arg(groups.first(), title);
}

class WindowNamer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only Show events of top-level widgets trigger naming, once per show. Returning false
        // lets every event go on to its target.
        if (event->type() == QEvent::Show && watched->isWidgetType())
            if (auto *w = static_cast<QWidget *>(watched); w->isWindow())
                ScreenReader::nameControls(w);
        return false;
    }
};

} // namespace

namespace ScreenReader {

std::unique_ptr<QObject> nameWindowsAsTheyShow()
{
    // Without an application object there is nowhere to install the filter. The caller owns the
    // namer, and when it is destroyed Qt removes the filter with it.
    if (!QCoreApplication::instance())
        return nullptr;
    auto namer = std::make_unique<WindowNamer>();
    QCoreApplication::instance()->installEventFilter(namer.get());
    return namer;
}

QString plain(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    // "&Save && Quit\n" becomes "Save & Quit": a single & is dropped, a doubled one keeps one,
    // newlines become spaces, and simplified trims the ends and collapses runs of spaces.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == u'&') {
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&')
                out += caption.at(++i);
            continue;
        }
        out += c == u'\n' ? QChar(u' ') : c;
    }
    return out.simplified();
}

void describe(QWidget *control, const QString &name, const QString &description)
{
    // Empty values leave the widget's current name or description unchanged, which lets callers
    // set one without the other.
    if (!name.isEmpty())
        control->setAccessibleName(name);
    if (!description.isEmpty())
        control->setAccessibleDescription(description);
}

bool isControl(const QWidget *widget)
{
    // Menus and menu bars count even when they are windows or take no focus.
    if (qobject_cast<const QMenu *>(widget) || qobject_cast<const QMenuBar *>(widget))
        return true;
    if (widget->focusPolicy() == Qt::NoFocus || widget->isWindow() || builtByQt(widget))
        return false;
    // A scroll area's own parts (its viewport and bars) are reached through it.
    if (const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget()))
        return area->viewport() != widget;
    return true;
}

void nameControls(QWidget *window)
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // The window itself goes first and is named, even though isControl rejects windows.
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        // Popups and windows of their own inside this one are named as they show.
        if (w != window && (!isControl(w) || w->window() != window))
            continue;
        // Names already set, by the code that built the window or by an earlier show, are kept, so
        // a window shown again is only filled in where blanks remain.
        if (w->accessibleName().isEmpty())
            describe(w, nameOf(w, window));
        if (w->accessibleDescription().isEmpty())
            describe(w, {}, descriptionOf(w, window));
    }
}

void announce(QWidget *speaker, const QString &text)
{
    // Setting a new name makes the widget report the change itself; when the text equals the
    // current name, NameChanged is sent by hand so the repeat is still spoken.
    if (speaker->accessibleName() != text) {
        speaker->setAccessibleName(text);
        return; // the widget tells the change itself
    }
    QAccessibleEvent said(speaker, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&said);
}

} // namespace ScreenReader
