/*
 * Draws controls as the underlying style does. On an enabled push button that has focus, it then
 * adds a frame in the highlight colour darkened.
 */
#include "desktop/platform/FocusStyle.h"

#include <QPainter>
#include <QStyleOption>

void FocusStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton || !(option->state & State_HasFocus) ||
        !(option->state & State_Enabled))
        return;
    painter->save();
    // Without antialiasing, the 2-pixel pen lands on whole pixels around a rectangle 2 pixels
    // inside the button.
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(option->palette.color(QPalette::Active, QPalette::Highlight).darker(140), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(option->rect).adjusted(2, 2, -2, -2));
    painter->restore();
}
