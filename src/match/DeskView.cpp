/*
 * Paints the match view in two layers: the damaged part of the painter's persistent surface, then
 * the ring, aiming line, strike point and name tag on top, all in game pixels shifted by the view
 * origin. flush() joins the painter's dirty rectangle with the marks' current and last-shown
 * bounds, so a mark that moved or was hidden is repainted where it was as well as where it now is.
 * resizeEvent grows the surface to the view's size before the base handler runs.
 */
#include "match/DeskView.h"

#include "match/DeskPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>

namespace {
const QColor RingGreen(0, 192, 0);
// The name tag stands this far from the fish's centre: just outside the 40-pixel ring.
constexpr int TagGap = 42;
} // namespace

DeskView::DeskView(DeskPainter &painter, QWidget *parent) : QWidget(parent), m_painter(painter)
{
    // Every paint fills its rectangle before drawing the surface, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_tagFont = font();
    m_tagFont.setBold(true);
}

void DeskView::setOrigin(QPoint origin)
{
    if (origin == m_origin)
        return;
    m_origin = origin;
    update();
}

QRect DeskView::nameRect() const
{
    const QFontMetrics fm(m_tagFont);
    // The tag box is the text's advance plus 8 pixels wide and the font height plus 2 tall, which
    // leaves room for the frame round the text.
    const QSize size(fm.horizontalAdvance(m_marks.name) + 8, fm.height() + 2);
    QRect r(QPoint(), size);
    r.moveCenter(m_marks.nameAt);
    // The tag is centred horizontally on the fish, with its top edge TagGap below the centre: for
    // a fish at y 100 the tag starts at y 142.
    r.moveTop(m_marks.nameAt.y() + TagGap);
    // Under the ring unless the view ends there, or a label lies over that place.
    int bottom = height() - m_origin.y();
    // Any visible child widget whose top lies below the fish's centre lowers the limit to that
    // top, converted to game pixels.
    for (const QObject *child : children())
        if (const auto *w = qobject_cast<const QWidget *>(child);
            w && w->isVisible() && w->y() > m_origin.y() + m_marks.nameAt.y())
            bottom = qMin(bottom, w->y() - m_origin.y());
    // A tag that would reach the limit moves above the ring, with its bottom TagGap above the
    // centre: y 58 for a fish at y 100.
    if (r.bottom() >= bottom)
        r.moveBottom(m_marks.nameAt.y() - TagGap);
    return r;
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
    if (m_marks.nameVisible && !m_marks.name.isEmpty())
        r |= nameRect().adjusted(-1, -1, 1, 1);
    return r;
}

void DeskView::flush()
{
    QRect r = m_painter.takeDirty();
    const QRect marks = marksRect();
    // Including the previously shown marks makes the surface be repainted over a mark that has
    // moved or been hidden.
    r |= marks | m_shownMarks;
    m_shownMarks = marks;
    if (!r.isEmpty())
        update(r.translated(m_origin));
}

void DeskView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // The grey fill covers whatever part of the event rectangle lies outside the surface;
    // drawImage copies only pixels the surface has.
    p.fillRect(event->rect(), QColor(224, 224, 224));
    p.translate(m_origin);
    // After the translation, the event rectangle in game pixels serves as both the target point
    // and the source rectangle in the surface.
    const QRect r = event->rect().translated(-m_origin);
    p.drawImage(r.topLeft(), m_painter.surface(), r);

    if (m_marks.ringVisible) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(RingGreen, 2));
        p.setBrush(Qt::NoBrush);
        // An inset of 1 keeps the 2-pixel stroke inside the ring's box.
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
    if (m_marks.nameVisible && !m_marks.name.isEmpty()) {
        const QRect tag = nameRect();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(RingGreen, 1));
        p.setBrush(Qt::white);
        // A 1-pixel outline extends one pixel past the right and bottom edges, so the box is
        // shrunk by one to stay inside the tag.
        p.drawRect(tag.adjusted(0, 0, -1, -1));
        p.setPen(QColor(0, 0, 192));
        p.setFont(m_tagFont);
        p.drawText(tag, Qt::AlignCenter, m_marks.name);
    }
}

void DeskView::resizeEvent(QResizeEvent *event)
{
    // The surface is grown before the base handler, so it already covers the new size when that
    // size is painted.
    m_painter.ensureSize(event->size());
    QWidget::resizeEvent(event);
}
