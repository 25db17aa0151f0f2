#include "desktop/desk/DeskPainter.h"

#include "desktop/desk/FishPalette.h"

#include "core/model/MatchState.h"
#include "core/model/Numeric.h"
#include "core/model/Trig.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr int Offset = 5; // the desk's origin on the surface
const QColor Background(224, 224, 224);
const QColor PostGrey(192, 192, 192);

// A name is written this many pixels high and narrowed until it is no wider than
// NameWidth, so that it stays inside the body (radius 20) on the rows where it is
// written, from 10 pixels above the centre down to about the centre. Narrower than half
// its width it no longer reads: a longer name is cut short with an ellipsis.
constexpr int NamePixels = 10;
constexpr int NameWidth = 30;
constexpr int NameMargin = 2; // room for glyphs reaching past their advance
constexpr int NarrowestStretch = 50;
// The number in the hole (diameter 14): a bold digit this many pixels high.
constexpr int NumberPixels = 11;
// The second team's stripes: this far apart, this wide, in the fill this much darker.
constexpr double StripeGap = 5;
constexpr double StripeWidth = 1.5;
constexpr int StripeDarker = 140;

// Premultiplied x times a / 255, the usual two-channels-at-once way.
inline quint32 byteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// Each shape as the system's Ellipse draws it: inscribed in the box (left, top, right,
// bottom) with the right and bottom edges exclusive.
void ellipse(QPainter &p, int left, int top, int right, int bottom)
{
    p.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

int floorInt(double v)
{
    return int(std::floor(v + 1e-9));
}

int ceilInt(double v)
{
    return int(std::ceil(v - 1e-9));
}

} // namespace

DeskPainter::DeskPainter(const MatchState &state) : m_state(state) {}

DeskPainter::~DeskPainter() = default;

QColor DeskPainter::color(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// ---- the surface -------------------------------------------------------------------------

const QImage &DeskPainter::surface()
{
    settle();
    return m_surface;
}

QImage DeskPainter::scaledImage(QSize size, QImage::Format format) const
{
    QImage image(ceilInt(size.width() * m_scale), ceilInt(size.height() * m_scale), format);
    image.setDevicePixelRatio(m_scale);
    return image;
}

QPoint DeskPainter::toImage(QPoint p) const
{
    return QPoint(qRound(p.x() * m_scale), qRound(p.y() * m_scale));
}

QRect DeskPainter::toImage(const QRect &r) const
{
    const int left = floorInt(r.left() * m_scale);
    const int top = floorInt(r.top() * m_scale);
    return QRect(left, top, ceilInt((r.right() + 1) * m_scale) - left,
                 ceilInt((r.bottom() + 1) * m_scale) - top);
}

QRect DeskPainter::toDesk(const QRect &r) const
{
    const int left = floorInt(r.left() / m_scale);
    const int top = floorInt(r.top() / m_scale);
    return QRect(left, top, ceilInt((r.right() + 1) / m_scale) - left,
                 ceilInt((r.bottom() + 1) / m_scale) - top);
}

QRect DeskPainter::coverOf(const Sprite &sprite, QPoint anchor) const
{
    return toDesk(QRect(anchor + sprite.origin, sprite.image.size()));
}

void DeskPainter::setScale(double scale)
{
    reshape(scale, m_size);
}

void DeskPainter::reshape(double scale, QSize size)
{
    scale = std::max(scale, 0.1);
    if (std::abs(scale - m_scale) < 1e-9 && size == m_size)
        return;
    m_scale = scale;
    std::array<bool, 9> shown{};
    for (size_t i = 0; i < m_fish.size(); ++i)
        shown[i] = m_fish[i].shown;
    const bool posts = !m_posts.empty();
    m_fish.fill(Placed{});
    m_painted.fill(Placed{});
    m_posts.clear();
    m_paintedPosts.clear();
    m_shapes.clear();
    m_numbers.clear();
    m_names.clear();
    m_nameOf.fill({});
    m_nameSpriteOf.fill(nullptr);
    m_postR = -1;
    m_size = QSize();
    m_surface = QImage();
    m_desk = QImage();
    if (size.isEmpty())
        return;
    ensureSize(size);
    for (int i = 1; i < int(shown.size()); ++i)
        if (shown[size_t(i)])
            DrawRyba(i);
    if (posts)
        PipaUpdate();
}

void DeskPainter::setFishLook(FishLook look)
{
    if (look == m_fishLook)
        return;
    m_fishLook = look;
    // Every fish shown takes its new look where it lies.
    for (int i = 1; i < int(m_fish.size()); ++i)
        if (m_fish[size_t(i)].shown)
            DrawRyba(i);
}

QColor DeskPainter::fishColour(int i) const
{
    return marking(i).fill;
}

std::vector<QRect> DeskPainter::takeDirty()
{
    settle();
    return std::exchange(m_dirty, {});
}

void DeskPainter::ensureSize(QSize size)
{
    const QSize now = m_size;
    if (now.width() >= size.width() && now.height() >= size.height())
        return;
    const QSize grown = size.expandedTo(now);
    m_size = grown;
    m_surface = scaledImage(grown, QImage::Format_RGB32);
    m_desk = scaledImage(grown, QImage::Format_RGB32);
    drawDesk(m_desk, m_look);
    invalidate(surfaceRect());
    settle();
}

void DeskPainter::invalidate(const QRect &r)
{
    const QRect on = r & surfaceRect();
    if (!on.isEmpty())
        m_pending.push_back(on);
}

void DeskPainter::settle()
{
    // Each fish from where it was painted to where it is now, and the posts that came
    // or went.
    for (size_t i = 0; i < m_fish.size(); ++i) {
        Placed &was = m_painted[i];
        const Placed &now = m_fish[i];
        if (was == now)
            continue;
        if (was.shown)
            invalidate(was.rect);
        if (now.shown)
            invalidate(now.rect);
        was = now;
    }
    if (m_paintedPosts != m_posts) {
        const auto missing = [](const std::vector<QPoint> &from, const QPoint &c) {
            return std::find(from.begin(), from.end(), c) == from.end();
        };
        for (const QPoint &c : m_paintedPosts)
            if (missing(m_posts, c))
                invalidate(coverOf(m_post, toImage(c)));
        for (const QPoint &c : m_posts)
            if (missing(m_paintedPosts, c))
                invalidate(coverOf(m_post, toImage(c)));
        m_paintedPosts = m_posts;
    }
    if (m_pending.empty())
        return;

    // Places that overlap are painted once, as one rectangle.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < m_pending.size() && !merged; ++a)
            for (size_t b = a + 1; b < m_pending.size() && !merged; ++b)
                if (m_pending[a].intersects(m_pending[b])) {
                    m_pending[a] |= m_pending[b];
                    m_pending.erase(m_pending.begin() + qsizetype(b));
                    merged = true;
                }
    }
    for (const QRect &r : m_pending) {
        paint(r);
        m_dirty.push_back(r);
    }
    m_pending.clear();
    // Nobody has asked for a long time: one rectangle says as much.
    if (m_dirty.size() > 64) {
        QRect all;
        for (const QRect &r : m_dirty)
            all |= r;
        m_dirty.assign(1, all);
    }
}

void DeskPainter::paint(const QRect &desk)
{
    // The empty desk, every fish in index order, the posts over them; in image pixels.
    const QRect r = toImage(desk) & m_surface.rect();
    if (r.isEmpty())
        return;
    const qsizetype bpl = m_surface.bytesPerLine();
    uchar *dst = m_surface.bits() + r.top() * bpl + r.left() * 4;
    const uchar *src = m_desk.constBits() + r.top() * bpl + r.left() * 4;
    for (int y = 0; y < r.height(); ++y, dst += bpl, src += bpl)
        std::memcpy(dst, src, size_t(r.width()) * 4);

    for (const Placed &f : m_fish) {
        if (!f.shown || !f.rect.intersects(desk))
            continue;
        blend(m_surface, *f.shape, f.centre, r);
        if (f.number)
            blend(m_surface, *f.number, f.numberAt, r);
        if (f.name)
            blend(m_surface, *f.name, f.nameAt, r);
    }
    for (const QPoint &c : m_posts)
        blend(m_surface, m_post, toImage(c), r);
}

void DeskPainter::blend(QImage &dst, const Sprite &sprite, QPoint anchor, const QRect &clip)
{
    const QPoint o = anchor + sprite.origin;
    const QRect r = QRect(o, sprite.image.size()) & clip;
    if (r.isEmpty())
        return;
    // Columns of the sprite that fall inside the clip.
    const int from = r.left() - o.x();
    const int to = r.right() + 1 - o.x();
    const qsizetype bpl = dst.bytesPerLine();
    uchar *bits = dst.bits();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const int sy = y - o.y();
        const auto *src = reinterpret_cast<const quint32 *>(sprite.image.constScanLine(sy));
        auto *row = reinterpret_cast<quint32 *>(bits + y * bpl) + o.x();
        for (int k = sprite.rowStart[size_t(sy)]; k < sprite.rowStart[size_t(sy) + 1]; ++k) {
            const Run &run = sprite.runs[size_t(k)];
            const int x0 = std::max(from, run.x);
            const int x1 = std::min(to, run.x + run.length);
            if (x0 >= x1)
                continue;
            if (run.opaque) {
                std::memcpy(row + x0, src + x0, size_t(x1 - x0) * 4);
                continue;
            }
            for (int x = x0; x < x1; ++x) {
                const quint32 p = src[x];
                row[x] = 0xff000000 | (p + byteMul(row[x], 255 - (p >> 24)));
            }
        }
    }
}

void DeskPainter::findRuns(Sprite &sprite)
{
    const QImage &img = sprite.image;
    sprite.runs.clear();
    sprite.rowStart.assign(size_t(img.height()) + 1, 0);
    for (int y = 0; y < img.height(); ++y) {
        sprite.rowStart[size_t(y)] = int(sprite.runs.size());
        const auto *row = reinterpret_cast<const quint32 *>(img.constScanLine(y));
        int x = 0;
        while (x < img.width()) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            Run run;
            run.x = x;
            run.opaque = (row[x] >> 24) == 255;
            while (x < img.width() && row[x] != 0 && ((row[x] >> 24) == 255) == run.opaque)
                ++x;
            run.length = x - run.x;
            sprite.runs.push_back(run);
        }
    }
    sprite.rowStart[size_t(img.height())] = int(sprite.runs.size());
}

// ---- the empty desk ----------------------------------------------------------------------

void DeskPainter::drawDesk(QImage &desk, const DeskLook &look) const
{
    desk.fill(Background);
    if (look.plain)
        return;
    QPainter p(&desk);
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_scale != std::floor(m_scale));
    if (look.map)
        p.drawImage(0, 0, m_map);

    const int mx = look.maxX + Offset;
    const int my = look.maxY + Offset;
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(5, 5, 5, my);
    p.drawLine(5, 5, mx, 5);
    p.drawLine(5, my, mx, my);
    p.drawLine(mx, 5, mx, my);

    // A wall is the frame thickened to three lines.
    if (look.border) {
        if (look.bordMode == 0) {
            for (int x : {5, 6, 4})
                p.drawLine(x, 5, x, my);
            if (look.bordSimm)
                for (int x : {mx, mx + 1, mx - 1})
                    p.drawLine(x, 5, x, my);
        } else if (look.bordMode == 1) {
            for (int y : {5, 6, 4})
                p.drawLine(5, y, mx, y);
            if (look.bordSimm)
                for (int y : {my, my + 1, my - 1})
                    p.drawLine(5, y, mx, y);
        }
    }
}

void DeskPainter::resetTo(const DeskLook &look)
{
    m_look = look;
    drawDesk(m_desk, look);
    m_surface = m_desk.copy();
    m_fish.fill(Placed{});
    m_painted.fill(Placed{});
    m_posts.clear();
    m_paintedPosts.clear();
    m_pending.clear();
    m_dirty.assign(1, surfaceRect());
}

void DeskPainter::hideAll()
{
    for (int i = 1; i < int(m_fish.size()); ++i)
        EraseRyba(i);
    m_posts.clear();
}

void DeskPainter::Clear()
{
    resetTo(DeskLook{});
}

bool DeskPainter::Table(QString *error)
{
    DeskLook look;
    bool newMap = false;
    if (m_state.MosRyba) {
        QImage map(QStringLiteral("moscow.gif"));
        if (map.isNull()) {
            if (error)
                *error = QCoreApplication::translate("DeskPainter",
                                                     "Не удается загрузить файл moscow.gif");
            // The background alone: no frame, no walls.
            if (look == m_look)
                hideAll();
            else
                resetTo(look);
            return false;
        }
        look.map = true;
        newMap = !(m_look.map && map == m_map);
        m_map = std::move(map);
    }
    look.plain = false;
    look.maxX = m_state.MaxX;
    look.maxY = m_state.MaxY;
    look.border = m_state.BorderOn;
    look.bordMode = m_state.BordMode;
    look.bordSimm = m_state.BordSimm;
    // The same desk again only takes every fish and post off it; they come back where
    // they were at no cost when they are drawn again.
    if (look == m_look && !newMap)
        hideAll();
    else
        resetTo(look);
    return true;
}

bool DeskPainter::UpdateWindow(QString *error)
{
    const bool ok = Table(error);
    // A fish with a higher index is drawn over a lower one.
    for (int i = 1; i <= m_state.Num; ++i)
        if (m_state.RybaTab(i).Life)
            DrawRyba(i);
    return ok;
}

// ---- fish --------------------------------------------------------------------------------

DeskPainter::Marking DeskPainter::marking(int i) const
{
    const Ryba &r = m_state.RybaTab(i);
    Marking m;
    m.fill = color(r.Col);
    if (m_fishLook == FishLook::Stored)
        return m;
    if (m_state.TeamGame) {
        m.striped = r.Com != 0;
    } else if (r.Col == m_state.RybaCol1) {
        // The one colour every fish of a quick game is given: each its own instead.
        m.fill = FishPalette::colour(i);
        m.number = i;
    }
    return m;
}

DeskPainter::Placed DeskPainter::placed(int i)
{
    const Ryba &r = m_state.RybaTab(i);
    const int D = m_state.RybaD;
    const int X = r.Xpos;
    const int Y = r.Ypos;
    double s, c;
    Trig::sincos(r.Phi, s, c);
    // A heading that is no number, as only a broken match has, is drawn facing up: the
    // shape stays the fish's size, and the shapes kept stay few.
    if (!std::isfinite(s) || !std::isfinite(c)) {
        s = 0;
        c = 1;
    }

    Placed f;
    f.shown = true;
    const QPoint centre(X + Offset, Y + Offset);
    f.centre = toImage(centre);
    // The bump's centre RybaD out along the front, the hole's 1.5 RybaD - 4 out.
    const QPoint bump(roundToInt16(X + Offset + D * s), roundToInt16(Y + Offset - D * c));
    const double hr = 1.5 * D - 4;
    const QPoint hole(roundToInt16(X + Offset + hr * s), roundToInt16(Y + Offset - hr * c));
    const Marking m = marking(i);
    f.shape = &shapeSprite(m, bump - centre, hole - centre);
    f.rect = coverOf(*f.shape, f.centre);
    if (m.number > 0) {
        // The fish's number, like a cloakroom tag's, in its hole.
        f.number = numberSprite(m.number);
        f.numberAt = toImage(hole);
        f.rect |= coverOf(*f.number, f.numberAt);
    }

    f.name = nameSprite(i, m_fishLook == FishLook::Stored ? QColor(Qt::black)
                                                          : FishPalette::inkOn(m.fill));
    if (f.name) {
        // Centred on the body, its top 10 pixels above the centre.
        const double w = f.name->advance;
        f.nameAt = toImage(QPoint(int(roundHalfEven(X - 15 + (40 - w) / 2.0)), Y - 5));
        f.rect |= coverOf(*f.name, f.nameAt);
    }
    return f;
}

DeskPainter::Sprite DeskPainter::newSprite(const QRect &bounds) const
{
    Sprite sprite;
    const QRect px = toImage(bounds);
    sprite.origin = px.topLeft();
    sprite.image = QImage(px.size(), QImage::Format_ARGB32_Premultiplied);
    sprite.image.fill(Qt::transparent);
    return sprite;
}

const DeskPainter::Sprite &DeskPainter::shapeSprite(const Marking &m, QPoint bump, QPoint hole)
{
    const int R = m_state.RybaR;
    const int D = m_state.RybaD;
    if (R != m_shapeR || D != m_shapeD || m_state.DeskColor != m_shapeHole) {
        // Other sizes: the fish drawn so far leave the surface until they are drawn again.
        for (Placed &f : m_painted)
            if (f.shown)
                invalidate(f.rect);
        m_painted.fill(Placed{});
        m_fish.fill(Placed{});
        m_shapes.clear();
        m_numbers.clear();
        m_shapeR = R;
        m_shapeD = D;
        m_shapeHole = m_state.DeskColor;
    }

    const auto offset = [](int v, int shift) { return quint64(quint8(v + 128)) << shift; };
    const quint64 where = offset(bump.x(), 0) | offset(bump.y(), 8) | offset(hole.x(), 16) |
                          offset(hole.y(), 24) | quint64(m.striped) << 36;
    const auto key = std::make_pair(where, quint32(m.fill.rgb()));
    auto it = m_shapes.find(key);
    if (it != m_shapes.end())
        return it->second;

    // Boxes relative to the centre, right and bottom exclusive.
    const int h = D / 2;
    const QRect body(-R, -R, 2 * R, 2 * R);
    const QRect bumpBox(bump.x() - D, bump.y() - D, 2 * D, 2 * D);
    const QRect holeBox(hole.x() - h, hole.y() - h, 2 * h, 2 * h);
    Sprite sprite = newSprite((body | bumpBox | holeBox).adjusted(-1, -1, 1, 1));
    {
        QPainter p(&sprite.image);
        p.translate(-sprite.origin);
        p.scale(m_scale, m_scale);
        // Edges as the system's Ellipse draws them, at every scale: crisp, and the same
        // picture whatever the size.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(m.fill);
        // Body, then the front bump whose edge passes through the centre.
        ellipse(p, -R, -R, R, R);
        ellipse(p, bumpBox.left(), bumpBox.top(), bump.x() + D, bump.y() + D);
        // The inner body paints over the bump's outline inside the body.
        p.setPen(QPen(m.fill, 1));
        ellipse(p, -R + 2, -R + 2, R - 2, R - 2);
        if (m.striped) {
            // Diagonal stripes over body and bump, inside the outline.
            QPainterPath inside;
            inside.addEllipse(QRectF(-R + 1, -R + 1, 2 * R - 3, 2 * R - 3));
            inside.addEllipse(QRectF(bumpBox).adjusted(1, 1, -2, -2));
            inside.setFillRule(Qt::WindingFill);
            p.save();
            p.setClipPath(inside);
            p.setPen(QPen(m.fill.darker(StripeDarker), StripeWidth));
            const int reach = R + 2 * D;
            for (double k = -2 * reach; k <= 2 * reach; k += StripeGap)
                p.drawLine(QPointF(k - reach, reach), QPointF(k + reach, -reach));
            p.restore();
        }
        // The hole, in the desk colour.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(color(m_state.DeskColor));
        ellipse(p, hole.x() - h, hole.y() - h, hole.x() + h, hole.y() + h);
    }
    findRuns(sprite);
    return m_shapes.emplace(key, std::move(sprite)).first->second;
}

const DeskPainter::Sprite *DeskPainter::numberSprite(int number)
{
    auto it = m_numbers.find(number);
    if (it != m_numbers.end())
        return &it->second;
    // A bold digit centred on the hole's centre, inside the hole.
    const int h = m_state.RybaD / 2;
    Sprite sprite = newSprite(QRect(-h, -h, 2 * h, 2 * h));
    {
        QPainter p(&sprite.image);
        p.translate(-sprite.origin);
        p.scale(m_scale, m_scale);
        QFont font = QGuiApplication::font();
        font.setPixelSize(NumberPixels);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRectF(-h - 2, -h - 2, 2 * h + 3, 2 * h + 3), Qt::AlignCenter,
                   QString::number(number));
    }
    findRuns(sprite);
    return &m_numbers.emplace(number, std::move(sprite)).first->second;
}

const DeskPainter::Sprite *DeskPainter::nameSprite(int i, const QColor &ink)
{
    const QString &full = m_state.RybaTab(i).RName;
    const auto drawnAs = std::make_pair(full, ink.rgb());
    if (m_nameSpriteOf[size_t(i)] && drawnAs == m_nameOf[size_t(i)])
        return m_nameSpriteOf[size_t(i)];
    m_nameOf[size_t(i)] = drawnAs;
    const Sprite *found = nullptr;
    if (!full.isEmpty()) {
        auto it = m_names.find(drawnAs);
        if (it == m_names.end()) {
            // The window's font at the scale, narrowed as far as the name needs; a name
            // that does not fit even at half its width loses letters to an ellipsis.
            QFont base = QGuiApplication::font();
            base.setPixelSize(std::max(1, qRound(NamePixels * m_scale)));
            const double room = NameWidth * m_scale;
            QFont font = base;
            QString shown;
            double w = 0;
            for (int keep = int(full.size()); keep >= 1 && shown.isEmpty(); --keep) {
                const QString text = keep == full.size() ? full : full.left(keep) + QChar(0x2026);
                font = base;
                w = QFontMetrics(font).horizontalAdvance(text);
                for (int stretch = std::min(100, int(100 * room / std::max(w, 1.0)));
                     w > room && stretch >= NarrowestStretch; --stretch) {
                    font.setStretch(stretch);
                    w = QFontMetrics(font).horizontalAdvance(text);
                }
                if (w <= room || keep == 1)
                    shown = text;
            }
            const QFontMetrics fm(font);
            const int margin = ceilInt(NameMargin * m_scale);
            Sprite sprite;
            sprite.advance = w / m_scale;
            sprite.origin = QPoint(-margin, 0);
            sprite.image = QImage(QSize(ceilInt(w) + 2 * margin, fm.height()),
                                  QImage::Format_ARGB32_Premultiplied);
            sprite.image.fill(Qt::transparent);
            {
                QPainter p(&sprite.image);
                p.setFont(font);
                p.setPen(ink);
                p.drawText(QPoint(margin, fm.ascent()), shown);
            }
            findRuns(sprite);
            it = m_names.emplace(drawnAs, std::move(sprite)).first;
        }
        found = &it->second;
    }
    m_nameSpriteOf[size_t(i)] = found;
    return found;
}

void DeskPainter::DrawRyba(int i)
{
    m_fish[size_t(i)] = placed(i);
}

void DeskPainter::EraseRyba(int i)
{
    m_fish[size_t(i)].shown = false;
}

// ---- posts -------------------------------------------------------------------------------

void DeskPainter::PipaUpdate()
{
    const int R = m_state.PipaR;
    if (R != m_postR) {
        for (const QPoint &c : m_paintedPosts)
            invalidate(coverOf(m_post, toImage(c)));
        m_posts.clear();
        m_paintedPosts.clear();
        m_postR = R;
        m_post = newSprite(QRect(-R - 1, -R - 1, 2 * R + 2, 2 * R + 2));
        {
            QPainter p(&m_post.image);
            p.translate(-m_post.origin);
            p.scale(m_scale, m_scale);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(PostGrey);
            ellipse(p, -R, -R, R, R);
        }
        findRuns(m_post);
    }

    for (int k = 1; k <= m_state.PipaCount; ++k) {
        const Pipa &pipa = m_state.PipaTab(k);
        if (!pipa.Act)
            continue;
        const QPoint c(pipa.Xpos + Offset, pipa.Ypos + Offset);
        if (std::find(m_posts.begin(), m_posts.end(), c) == m_posts.end())
            m_posts.push_back(c);
    }
}
