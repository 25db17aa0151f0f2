#include "match/DeskView.h"

#include "match/DeskPainter.h"

#include <QPainter>
#include <QPaintEvent>

DeskView::DeskView(DeskPainter &painter, QWidget *parent) : QWidget(parent), m_painter(painter)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

QRect DeskView::marksRect() const
{
    QRect r;
    if (m_marks.ringVisible)
        r |= m_marks.ring.adjusted(-2, -2, 2, 2);
    if (m_marks.lineVisible)
        r |= QRectF(m_marks.line.p1(), m_marks.line.p2())
                 .normalized()
                 .toAlignedRect()
                 .adjusted(-3, -3, 3, 3);
    if (m_marks.pointVisible)
        r |= m_marks.point.adjusted(-1, -1, 1, 1);
    return r;
}

void DeskView::flush()
{
    QRect r = m_painter.takeDirty();
    const QRect marks = marksRect();
    r |= marks | m_shownMarks;
    m_shownMarks = marks;
    if (!r.isEmpty())
        update(r);
}

void DeskView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect r = event->rect();
    p.fillRect(r, QColor(224, 224, 224));
    p.drawImage(r.topLeft(), m_painter.surface(), r);

    if (m_marks.ringVisible) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 192, 0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(m_marks.ring).adjusted(1, 1, -1, -1));
    }
    if (m_marks.lineVisible) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(m_marks.line);
    }
    if (m_marks.pointVisible) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 0, 0));
        p.drawEllipse(m_marks.point);
    }
}

void DeskView::resizeEvent(QResizeEvent *event)
{
    m_painter.ensureSize(event->size());
    QWidget::resizeEvent(event);
}
