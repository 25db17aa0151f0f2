#include "desktop/desk/DeskView.h"

#include "desktop/desk/DeskPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QtMath>

namespace {
const QColor RingGreen(0, 192, 0);
// The hint stands apart from the red aiming marks.
const QColor HintBlue(0, 64, 255);
constexpr int HintHead = 10; // pixels of the arrow's head strokes
// The path preview: grey dots, and a ring where the first bounce is.
const QColor PathGrey(64, 64, 64);
constexpr int PathMark = 6;
// The aiming line's arrowhead: this long from its base to the tip, this wide.
constexpr double AimHeadLength = 13;
constexpr double AimHeadWidth = 12;
// The name tag stands this far from the fish's centre: just outside the 40-pixel ring.
constexpr int TagGap = 42;
// Pixels of the frame that marks the view's focus.
constexpr int FocusFrame = 2;
} // namespace

DeskView::DeskView(DeskPainter &painter, QWidget *parent) : QWidget(parent), m_painter(painter)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_tagFont = font();
    m_tagFont.setBold(true);
    m_clock.start();
}

void DeskView::setOrigin(QPoint origin)
{
    setPlace(origin, m_zoom);
}

void DeskView::setPlace(QPoint origin, double zoom)
{
    zoom = std::max(zoom, 0.1);
    if (origin == m_origin && zoom == m_zoom)
        return;
    m_origin = origin;
    m_zoom = zoom;
    fitSurface();
    update();
}

void DeskView::fitSurface()
{
    // From the game's (0, 0) to the view's far corner; left of and above it the view
    // shows the window's grey.
    const QSize game(std::max(1, qCeil((width() - m_origin.x()) / m_zoom)),
                     std::max(1, qCeil((height() - m_origin.y()) / m_zoom)));
    const double scale = m_zoom * devicePixelRatioF();
    if (std::abs(scale - m_painter.scale()) > 1e-9)
        m_painter.reshape(scale, game);
    else
        m_painter.ensureSize(game);
}

QRect DeskView::toView(const QRectF &game) const
{
    if (game.isEmpty())
        return {};
    return QRectF(toView(game.topLeft()), game.size() * m_zoom)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

QRect DeskView::tagRect(const Marks &marks, const QFont &tagFont, int bottom)
{
    const QFontMetrics fm(tagFont);
    const QSize size(fm.horizontalAdvance(marks.name) + 8, fm.height() + 2);
    QRect r(QPoint(), size);
    r.moveCenter(marks.nameAt);
    r.moveTop(marks.nameAt.y() + TagGap);
    if (r.bottom() >= bottom)
        r.moveBottom(marks.nameAt.y() - TagGap);
    return r;
}

QRect DeskView::nameRect() const
{
    // Under the ring unless the view ends there, or a label lies over that place.
    const auto toGame = [this](int viewY) { return int((viewY - m_origin.y()) / m_zoom); };
    int bottom = toGame(height());
    const double fishY = toView(QPointF(m_marks.nameAt)).y();
    for (const QObject *child : children())
        if (const auto *w = qobject_cast<const QWidget *>(child);
            w && w->isVisible() && w->y() > fishY)
            bottom = qMin(bottom, toGame(w->y()));
    return tagRect(m_marks, m_tagFont, bottom);
}

QRect DeskView::hintRect() const
{
    const QPointF tip = m_marks.hintArrow.p2();
    QRectF r = QRectF(m_marks.hintArrow.p1(), tip).normalized() |
               QRectF(m_marks.hintPoint - QPointF(6, 6), QSizeF(12, 12));
    if (m_marks.hintTargetVisible)
        r |= m_marks.hintTarget.adjusted(-2, -2, 2, 2);
    return r.toAlignedRect().adjusted(-HintHead, -HintHead, HintHead, HintHead) |
           hintTextRect(m_marks, m_tagFont).adjusted(-2, -2, 2, 2);
}

QRect DeskView::hintTextRect(const Marks &marks, const QFont &font)
{
    // Past the arrow's tip, on the side the arrow points to, so that it covers nothing of
    // the arrow.
    const QRect text = QFontMetrics(font).boundingRect(marks.hintText);
    const QLineF arrow = marks.hintArrow;
    const QPoint tip = arrow.p2().toPoint();
    const QRect before = text.translated(tip - QPoint(HintHead + text.right(), 0));
    const QRect after = text.translated(tip + QPoint(HintHead, 0));
    const QRect &area = marks.hintArea;
    if (area.isEmpty())
        return arrow.dx() < 0 ? before : after;
    // Words that would run off the desk go to the other side of the tip, and stay
    // within its top and bottom.
    QRect placed = arrow.dx() < 0 ? before : after;
    if (placed.left() < area.left())
        placed = after;
    else if (placed.right() > area.right())
        placed = before;
    placed.moveLeft(
        qBound(area.left(), placed.left(), qMax(area.left(), area.right() - placed.width() + 1)));
    placed.moveTop(
        qBound(area.top(), placed.top(), qMax(area.top(), area.bottom() - placed.height() + 1)));
    return placed;
}

QRect DeskView::marksRect() const
{
    QRect r;
    if (m_marks.ringVisible)
        r |= m_marks.ring.adjusted(-2, -2, 2, 2);
    if (m_marks.lineVisible) {
        const int reach = m_marks.lineHead ? int(AimHeadWidth) : 3;
        r |= QRectF(m_marks.line.p1(), m_marks.line.p2())
                 .normalized()
                 .toAlignedRect()
                 .adjusted(-reach, -reach, reach, reach);
    }
    if (m_marks.pointVisible)
        r |= m_marks.point.adjusted(-1, -1, 1, 1);
    if (m_marks.nameVisible && !m_marks.name.isEmpty())
        r |= nameRect().adjusted(-1, -1, 1, 1);
    if (m_marks.hintVisible)
        r |= hintRect();
    if (m_marks.pathVisible && !m_marks.path.isEmpty())
        r |= m_marks.path.boundingRect().toAlignedRect().adjusted(-PathMark, -PathMark, PathMark,
                                                                  PathMark);
    return r;
}

qint64 DeskView::refreshNs() const
{
    // 60 a second where the display does not tell its rate.
    const QScreen *s = screen();
    const qreal hz = s ? s->refreshRate() : 0;
    return qint64(1e9 / (hz >= 1 && hz <= 1000 ? hz : 60));
}

void DeskView::hold(const QRect &r)
{
    const QRect on = r & rect();
    if (on.isEmpty())
        return;
    const int columns = (width() + Tile - 1) / Tile;
    const int rows = (height() + Tile - 1) / Tile;
    if (m_heldColumns != columns || int(m_held.size()) != columns * rows) {
        m_held.assign(size_t(columns * rows), 0);
        m_heldColumns = columns;
        if (m_anyHeld) // the size changed with places held: all of it is new anyway
            m_held.assign(m_held.size(), 1);
    }
    for (int ty = on.top() / Tile; ty <= on.bottom() / Tile; ++ty)
        std::fill_n(m_held.begin() + ty * columns + on.left() / Tile,
                    on.right() / Tile - on.left() / Tile + 1, quint8(1));
    m_anyHeld = true;
}

QRegion DeskView::takeHeld()
{
    // One band of rectangles per row of tiles, each a run of held tiles.
    std::vector<QRect> rects;
    const int columns = m_heldColumns;
    for (int ty = 0; columns > 0 && ty < int(m_held.size()) / columns; ++ty) {
        const quint8 *row = m_held.data() + ty * columns;
        for (int tx = 0; tx < columns;) {
            if (!row[tx]) {
                ++tx;
                continue;
            }
            const int start = tx;
            while (tx < columns && row[tx])
                ++tx;
            rects.emplace_back(start * Tile, ty * Tile, (tx - start) * Tile, Tile);
        }
    }
    std::fill(m_held.begin(), m_held.end(), quint8(0));
    m_anyHeld = false;
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region & rect();
}

void DeskView::flush(Pace pace)
{
    // Between two frames the surface is not painted at all: the painter paints every
    // fish once, from where the last frame showed it to where it is then.
    if (pace == Pace::Refresh && m_clock.nsecsElapsed() - m_lastFrameNs < refreshNs())
        return;
    for (const QRect &r : m_painter.takeDirty())
        hold(toView(QRectF(r)));
    // A mark may change inside the same rectangle: both are repainted every time.
    const QRect marks = marksRect();
    hold(toView(QRectF(marks)));
    hold(toView(QRectF(m_shownMarks)));
    m_shownMarks = marks;
    if (!m_anyHeld)
        return;
    const qint64 now = m_clock.nsecsElapsed();
    if (pace == Pace::Refresh && now - m_lastFrameNs < refreshNs())
        return;
    m_lastFrameNs = now;
    update(takeHeld());
}

void DeskView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QImage &surface = m_painter.surface();
    // The surface is drawn at the view's own pixels: one image pixel for each pixel of
    // the screen, copied, never stretched.
    const qreal dpr = devicePixelRatioF();
    const QRect shown(m_origin, QSize(int(surface.width() / dpr), int(surface.height() / dpr)));
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &r : event->region()) {
        // Round the desk lies the window's grey.
        for (const QRect &bare : QRegion(r).subtracted(shown))
            p.fillRect(bare, QColor(224, 224, 224));
        const QRect on = r & shown;
        if (!on.isEmpty()) {
            const QRect from = on.translated(-m_origin);
            p.drawImage(QRectF(on), surface,
                        QRectF(QPointF(from.topLeft()) * dpr, QSizeF(from.size()) * dpr));
        }
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (hasFocus()) {
        // The keys go to the desk: a dashed frame round the view says so, in the margin
        // the window leaves round the desk.
        p.setPen(QPen(palette().color(QPalette::Highlight), FocusFrame, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(FocusFrame / 2.0, FocusFrame / 2.0, -FocusFrame / 2.0,
                                           -FocusFrame / 2.0));
    }
    p.translate(m_origin);
    p.scale(m_zoom, m_zoom);
    paintMarks(p, m_marks, nameRect(), m_tagFont);
}

void DeskView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void DeskView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void DeskView::paintMarks(QPainter &p, const Marks &marks, const QRect &tag, const QFont &tagFont)
{
    if (marks.ringVisible) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(RingGreen, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(marks.ring).adjusted(1, 1, -1, -1));
    }
    if (marks.lineVisible) {
        p.setRenderHint(QPainter::Antialiasing);
        const QColor red(255, 0, 0);
        const QLineF line = marks.line;
        if (!marks.lineHead || line.length() <= AimHeadLength) {
            p.setPen(QPen(red, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(line);
        } else {
            // The shaft up to the head's base, then the head, filled, its tip where the
            // line ends: the strike goes that way.
            QLineF shaft = line;
            shaft.setLength(line.length() - AimHeadLength + 1);
            p.setPen(QPen(red, 3, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(shaft);
            const QPointF along = (line.p2() - line.p1()) / line.length();
            const QPointF across(-along.y(), along.x());
            const QPointF base = line.p2() - along * AimHeadLength;
            const QPointF head[] = {line.p2(), base + across * (AimHeadWidth / 2),
                                    base - across * (AimHeadWidth / 2)};
            p.setPen(QPen(red, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(red);
            p.drawPolygon(head, 3);
        }
    }
    if (marks.pointVisible) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 0, 0));
        p.drawEllipse(marks.point);
    }
    if (marks.pathVisible && !marks.path.isEmpty()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(PathGrey, 2, Qt::DotLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(marks.path);
        if (marks.bounceVisible) {
            p.setPen(QPen(PathGrey, 2));
            p.drawEllipse(marks.bounce, PathMark - 1, PathMark - 1);
        }
    }
    if (marks.hintVisible) {
        p.setRenderHint(QPainter::Antialiasing);
        if (marks.hintTargetVisible) {
            p.setPen(QPen(HintBlue, 2, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(marks.hintTarget);
        }
        p.setPen(QPen(HintBlue, 2, Qt::DashLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QLineF arrow = marks.hintArrow;
        if (arrow.length() > 0) {
            p.drawLine(arrow);
            // The head: two strokes back from the tip, 25 degrees either side.
            p.setPen(QPen(HintBlue, 2, Qt::SolidLine, Qt::RoundCap));
            for (const double side : {155.0, -155.0}) {
                QLineF stroke = QLineF::fromPolar(HintHead, arrow.angle() + side);
                stroke.translate(arrow.p2());
                p.drawLine(stroke);
            }
        }
        if (marks.hintPointVisible) {
            p.setPen(QPen(HintBlue, 2));
            p.drawEllipse(marks.hintPoint, 5, 5);
        }
        // The words on a pale ground, so that they read over a wall or a fish too.
        const QRect words = hintTextRect(marks, tagFont);
        p.fillRect(words.adjusted(-1, 0, 1, 0), QColor(255, 255, 255, 190));
        p.setPen(HintBlue);
        p.setFont(tagFont);
        p.drawText(words, Qt::AlignLeft, marks.hintText);
    }
    if (marks.nameVisible && !marks.name.isEmpty()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(RingGreen, 1));
        p.setBrush(Qt::white);
        p.drawRect(tag.adjusted(0, 0, -1, -1));
        p.setPen(QColor(0, 0, 192));
        p.setFont(tagFont);
        p.drawText(tag, Qt::AlignCenter, marks.name);
    }
}

void DeskView::resizeEvent(QResizeEvent *event)
{
    fitSurface();
    QWidget::resizeEvent(event);
}
