#include "match/DeskView.h"

#include "match/DeskPainter.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScreen>

DeskView::DeskView(DeskPainter &painter, QWidget *parent) : QWidget(parent), m_painter(painter)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_clock.start();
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

qint64 DeskView::refreshNs() const
{
    // 60 a second where the display does not tell its rate.
    const QScreen *s = screen();
    const qreal hz = s ? s->refreshRate() : 0;
    return qint64(1e9 / (hz >= 1 && hz <= 1000 ? hz : 60));
}

void DeskView::flush(Pace pace)
{
    m_held += m_painter.takeDirty();
    // A mark may change inside the same rectangle: both are repainted every time.
    const QRect marks = marksRect();
    m_held += marks;
    m_held += m_shownMarks;
    m_shownMarks = marks;
    if (m_held.isEmpty())
        return;
    const qint64 now = m_clock.nsecsElapsed();
    if (pace == Pace::Refresh && now - m_lastFrameNs < refreshNs())
        return;
    m_lastFrameNs = now;
    update(m_held);
    m_held = QRegion();
}

void DeskView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // The surface covers the whole view.
    const QImage &surface = m_painter.surface();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &r : event->region())
        p.drawImage(r.topLeft(), surface, r);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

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
