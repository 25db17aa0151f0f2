/*
 * Draws the match desk into an off-screen RGB32 image the painter owns: the frame and walls, each
 * living fish with its name and hole, and the active posts, all from the match state. Each ellipse
 * and name drawn marks the rectangle it touched, and Clear and ensureSize mark the whole surface.
 * takeDirty hands over the gathered area and clears it, so a caller can repaint only what changed.
 * Desk coordinates are shifted by Offset. UpdateWindow redraws the whole desk, while DrawRyba and
 * EraseRyba change one fish in place.
 */
#include "match/DeskPainter.h"

#include "model/MatchState.h"
#include "model/Numeric.h"
#include "model/Trig.h"

#include <QCoreApplication>
#include <QPainter>

namespace {
constexpr int Offset = 5; // the desk's origin on the surface
const QColor Background(224, 224, 224);
} // namespace

QColor DeskPainter::color(quint32 bgr)
{
    // Colours are stored with red in the low byte: 0x0000FF gives red, 0xFF0000 blue.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void DeskPainter::ensureSize(QSize size)
{
    // The surface only grows; a size it already covers leaves it as it is.
    if (m_surface.width() >= size.width() && m_surface.height() >= size.height())
        return;
    // The new image is at least as large as the old one in each direction, filled with the
    // background; the old picture is then copied into its top-left corner.
    QImage grown(size.expandedTo(m_surface.size()), QImage::Format_RGB32);
    grown.fill(Background);
    if (!m_surface.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, m_surface);
    }
    m_surface = grown;
    mark(m_surface.rect());
}

QRect DeskPainter::takeDirty()
{
    // Returns an empty rectangle when nothing was marked since the last call.
    const QRect r = m_dirty;
    m_dirty = QRect();
    return r;
}

void DeskPainter::Clear()
{
    m_surface.fill(Background);
    mark(m_surface.rect());
}

void DeskPainter::ellipse(QPainter &p, int left, int top, int right, int bottom)
{
    // Right and bottom edges exclusive, as the system's Ellipse draws them.
    p.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    // The marked area spans the full left..right and top..bottom given, one pixel more each way
    // than the rectangle passed to drawEllipse.
    mark(QRect(left, top, right - left, bottom - top));
}

bool DeskPainter::Table(QString *error)
{
    Clear();
    QPainter p(&m_surface);
    // With MosRyba the map image goes first, at the surface's origin and under the frame; a
    // missing file stops drawing and returns false.
    if (m_state.MosRyba) {
        const QImage map(QStringLiteral("moscow.gif"));
        if (map.isNull()) {
            if (error)
                *error = QCoreApplication::translate("DeskPainter",
                                                     "Не удается загрузить файл moscow.gif");
            return false;
        }
        p.drawImage(0, 0, map);
    }

    // The frame runs from (5,5) to the desk size plus Offset: a 600×400 desk gives corners (5,5)
    // and (605,405).
    const int mx = m_state.MaxX + Offset;
    const int my = m_state.MaxY + Offset;
    p.setPen(QPen(Qt::black, 1));
    // These lines need no mark of their own, because Clear has already marked the whole surface.
    p.drawLine(5, 5, 5, my);
    p.drawLine(5, 5, mx, 5);
    p.drawLine(5, my, mx, my);
    p.drawLine(mx, 5, mx, my);

    // A wall is the frame thickened to three lines.
    if (m_state.BorderOn) {
        // Mode 0 thickens the left edge, and the right edge too when symmetric; mode 1 does the
        // same for the top and bottom; any other mode draws no wall.
        if (m_state.BordMode == 0) {
            for (int x : {5, 6, 4})
                p.drawLine(x, 5, x, my);
            if (m_state.BordSimm)
                for (int x : {mx, mx + 1, mx - 1})
                    p.drawLine(x, 5, x, my);
        } else if (m_state.BordMode == 1) {
            for (int y : {5, 6, 4})
                p.drawLine(5, y, mx, y);
            if (m_state.BordSimm)
                for (int y : {my, my + 1, my - 1})
                    p.drawLine(5, y, mx, y);
        }
    }
    return true;
}

void DeskPainter::DrawRyba(int i)
{
    const Ryba &r = m_state.RybaTab(i);
    const int R = m_state.RybaR;
    const int D = m_state.RybaD;
    const int X = r.Xpos;
    const int Y = r.Ypos;
    const QColor fill = color(r.Col);
    const double s = Trig::sin(r.Phi);
    // The front lies along (sin Phi, −cos Phi) from the centre, straight up the screen when the
    // sine is 0 and the cosine 1.
    const double c = Trig::cos(r.Phi);

    QPainter p(&m_surface);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    // Body, then the front bump whose edge passes through the centre.
    ellipse(p, X - R + Offset, Y - R + Offset, X + R + Offset, Y + R + Offset);
    const int fx = roundToInt16(X + Offset + D * s);
    const int fy = roundToInt16(Y + Offset - D * c);
    ellipse(p, fx - D, fy - D, fx + D, fy + D);
    // The inner body paints over the bump's outline inside the body.
    p.setPen(QPen(fill, 1));
    // Inset two pixels from the body's outline (Offset 5 plus 2 at left and top, minus 2 at right
    // and bottom), so the black rim stays.
    ellipse(p, X - R + 7, Y - R + 7, X + R + 3, Y + R + 3);

    if (!r.RName.isEmpty()) {
        // The first five characters are centred on a 40-pixel span that starts 15 left of the
        // centre: a name 20 pixels wide starts at X − 5.
        const QString name = r.RName.left(5);
        const int w = p.fontMetrics().horizontalAdvance(name);
        p.setPen(Qt::black);
        const QPoint topLeft(X - 15 + (40 - w) / 2, Y - 5);
        p.drawText(QRect(topLeft, QSize(w + 2, p.fontMetrics().height())), Qt::AlignLeft, name);
        mark(QRect(topLeft, QSize(w + 2, p.fontMetrics().height())));
    }

    // The hole, 17 pixels out along the front.
    const double hr = 1.5 * D - 4;
    const int hx = roundToInt16(X + Offset + hr * s);
    const int hy = roundToInt16(Y + Offset - hr * c);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(color(m_state.DeskColor));
    ellipse(p, hx - D / 2, hy - D / 2, hx + D / 2, hy + D / 2);
}

void DeskPainter::EraseRyba(int i)
{
    const Ryba &r = m_state.RybaTab(i);
    const int R = m_state.RybaR;
    const int D = m_state.RybaD;
    const int x = r.Xpos + Offset;
    const int y = r.Ypos + Offset;
    // The bump's centre is computed again from the fish's current position and Phi, so EraseRyba
    // must run before either changes.
    const int hx = roundToInt16(x + D * Trig::sin(r.Phi));
    const int hy = roundToInt16(y - D * Trig::cos(r.Phi));
    const QColor desk = color(m_state.DeskColor);

    QPainter p(&m_surface);
    // Pen and brush both take the desk colour, so the body and the bump are covered together with
    // their outlines.
    p.setPen(QPen(desk, 1));
    p.setBrush(desk);
    ellipse(p, x - R, y - R, x + R, y + R);
    ellipse(p, hx - D, hy - D, hx + D, hy + D);
}

void DeskPainter::PipaUpdate()
{
    QPainter p(&m_surface);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(192, 192, 192));
    const int R = m_state.PipaR;
    // Posts are numbered 1..PipaCount; inactive ones are skipped, not erased.
    for (int k = 1; k <= m_state.PipaCount; ++k) {
        const Pipa &pipa = m_state.PipaTab(k);
        if (pipa.Act)
            ellipse(p, pipa.Xpos + Offset - R, pipa.Ypos + Offset - R, pipa.Xpos + Offset + R,
                    pipa.Ypos + Offset + R);
    }
}

bool DeskPainter::UpdateWindow(QString *error)
{
    // Fish are drawn even when the table fails, and the table's result is what is returned.
    const bool ok = Table(error);
    // A fish with a higher index is drawn over a lower one.
    for (int i = 1; i <= m_state.Num; ++i)
        if (m_state.RybaTab(i).Life)
            DrawRyba(i);
    return ok;
}
