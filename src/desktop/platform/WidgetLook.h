#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

// Colours and fonts of controls, set the way the game's windows describe them:
// a back colour, a fore colour, bold and size.
namespace WidgetLook {

inline void setBackColor(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Button, c);
    pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

inline QColor backColor(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

inline void setForeColor(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
}

inline void setFont(QWidget *w, bool bold, qreal pointSize = 0)
{
    QFont f = w->font();
    f.setBold(bold);
    if (pointSize > 0)
        f.setPointSizeF(pointSize);
    w->setFont(f);
}

} // namespace WidgetLook
