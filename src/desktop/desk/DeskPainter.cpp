#include "desktop/desk/DeskPainter.h"

#include "core/model/MatchState.h"
#include "core/model/Numeric.h"
#include "core/model/Trig.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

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
// written, from 10 pixels above the centre down to about the centre.
constexpr int NamePixels = 10;
constexpr int NameWidth = 30;
constexpr int NameMargin = 2; // room for glyphs reaching past their advance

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
// bottom) with the right and bottom edges exclusive, shifted by -origin.
void ellipse(QPainter &p, QPoint origin, int left, int top, int right, int bottom)
{
    p.drawEllipse(QRect(left - origin.x(), top - origin.y(), right - left - 1, bottom - top - 1));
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
    QImage image(size * m_scale, format);
    image.setDevicePixelRatio(m_scale);
    return image;
}

QRect DeskPainter::surfaceRect() const
{
    return QRect(QPoint(), m_surface.deviceIndependentSize().toSize());
}

void DeskPainter::setScale(int scale)
{
    scale = std::max(scale, 1);
    if (scale == m_scale)
        return;
    m_scale = scale;
    std::array<bool, 9> shown{};
    for (size_t i = 0; i < m_fish.size(); ++i)
        shown[i] = m_fish[i].shown || m_erased[i].shown;
    const bool posts = !m_posts.empty();
    m_fish.fill(Placed{});
    m_erased.fill(Placed{});
    m_posts.clear();
    m_erasedPosts.clear();
    m_shapes.clear();
    m_names.clear();
    m_nameOf.fill(QString());
    m_nameSpriteOf.fill(nullptr);
    m_postR = -1;
    const QSize size = surfaceRect().size();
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

std::vector<QRect> DeskPainter::takeDirty()
{
    settle();
    return std::exchange(m_dirty, {});
}

void DeskPainter::ensureSize(QSize size)
{
    const QSize now = surfaceRect().size();
    if (now.width() >= size.width() && now.height() >= size.height())
        return;
    const QSize grown = size.expandedTo(now);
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
    // A fish erased and not drawn again, and posts covered by a new desk, leave their
    // places to be painted in.
    for (Placed &gone : m_erased) {
        if (gone.shown)
            invalidate(gone.rect);
        gone = Placed{};
    }
    for (const QPoint &c : m_erasedPosts)
        invalidate(m_post.rect(c));
    m_erasedPosts.clear();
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
    const int s = m_scale;
    const QRect r(desk.topLeft() * s, desk.size() * s);
    const qsizetype bpl = m_surface.bytesPerLine();
    uchar *dst = m_surface.bits() + r.top() * bpl + r.left() * 4;
    const uchar *src = m_desk.constBits() + r.top() * bpl + r.left() * 4;
    for (int y = 0; y < r.height(); ++y, dst += bpl, src += bpl)
        std::memcpy(dst, src, size_t(r.width()) * 4);

    for (const Placed &f : m_fish) {
        if (!f.shown || !f.rect.intersects(desk))
            continue;
        blend(m_surface, *f.shape, f.centre * s, r);
        if (f.name)
            blend(m_surface, *f.name, f.nameAt * s, r);
    }
    for (const QPoint &c : m_posts)
        blend(m_surface, m_post, c * s, r);
}

void DeskPainter::blend(QImage &dst, const Sprite &sprite, QPoint anchor, const QRect &clip)
{
    const QPoint o = anchor + sprite.origin * int(sprite.image.devicePixelRatio());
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
    m_erased.fill(Placed{});
    m_posts.clear();
    m_erasedPosts.clear();
    m_pending.clear();
    m_dirty.assign(1, surfaceRect());
}

void DeskPainter::hideAll()
{
    for (int i = 1; i < int(m_fish.size()); ++i)
        EraseRyba(i);
    m_erasedPosts.insert(m_erasedPosts.end(), m_posts.begin(), m_posts.end());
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
    f.centre = QPoint(X + Offset, Y + Offset);
    // The bump's centre RybaD out along the front, the hole's 1.5 RybaD - 4 out.
    const QPoint bump(roundToInt16(X + Offset + D * s), roundToInt16(Y + Offset - D * c));
    const double hr = 1.5 * D - 4;
    const QPoint hole(roundToInt16(X + Offset + hr * s), roundToInt16(Y + Offset - hr * c));
    f.shape = &shapeSprite(r.Col, bump - f.centre, hole - f.centre);
    f.rect = f.shape->rect(f.centre);

    f.name = nameSprite(i);
    if (f.name) {
        // Centred on the body, its top 10 pixels above the centre.
        const int w = f.name->advance;
        f.nameAt = QPoint(int(roundHalfEven(X - 15 + (40 - w) / 2.0)), Y - 5);
        f.rect |= f.name->rect(f.nameAt);
    }
    return f;
}

const DeskPainter::Sprite &DeskPainter::shapeSprite(quint32 col, QPoint bump, QPoint hole)
{
    const int R = m_state.RybaR;
    const int D = m_state.RybaD;
    if (R != m_shapeR || D != m_shapeD || m_state.DeskColor != m_shapeHole) {
        // Other sizes: the fish drawn so far leave the surface until they are drawn again.
        for (auto *fishes : {&m_fish, &m_erased})
            for (Placed &f : *fishes) {
                if (f.shown)
                    invalidate(f.rect);
                f = Placed{};
            }
        m_shapes.clear();
        m_shapeR = R;
        m_shapeD = D;
        m_shapeHole = m_state.DeskColor;
    }

    const auto offset = [](int v, int shift) { return quint64(quint8(v + 128)) << shift; };
    const quint64 key = quint64(col & 0xFFFFFF) | offset(bump.x(), 24) | offset(bump.y(), 32) |
                        offset(hole.x(), 40) | offset(hole.y(), 48);
    auto it = m_shapes.find(key);
    if (it != m_shapes.end())
        return it->second;

    // Boxes relative to the centre, right and bottom exclusive.
    const int h = D / 2;
    const QRect body(-R, -R, 2 * R, 2 * R);
    const QRect bumpBox(bump.x() - D, bump.y() - D, 2 * D, 2 * D);
    const QRect holeBox(hole.x() - h, hole.y() - h, 2 * h, 2 * h);
    const QRect bounds = (body | bumpBox | holeBox).adjusted(-1, -1, 1, 1);

    Sprite sprite;
    sprite.origin = bounds.topLeft();
    sprite.image = scaledImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    sprite.image.fill(Qt::transparent);
    {
        const QPoint o = sprite.origin;
        const QColor fill = color(col);
        QPainter p(&sprite.image);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(fill);
        // Body, then the front bump whose edge passes through the centre.
        ellipse(p, o, -R, -R, R, R);
        ellipse(p, o, bumpBox.left(), bumpBox.top(), bump.x() + D, bump.y() + D);
        // The inner body paints over the bump's outline inside the body.
        p.setPen(QPen(fill, 1));
        ellipse(p, o, -R + 2, -R + 2, R - 2, R - 2);
        // The hole, in the desk colour.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(color(m_state.DeskColor));
        ellipse(p, o, hole.x() - h, hole.y() - h, hole.x() + h, hole.y() + h);
    }
    findRuns(sprite);
    return m_shapes.emplace(key, std::move(sprite)).first->second;
}

const DeskPainter::Sprite *DeskPainter::nameSprite(int i)
{
    const QString &full = m_state.RybaTab(i).RName;
    if (m_nameSpriteOf[size_t(i)] && full == m_nameOf[size_t(i)])
        return m_nameSpriteOf[size_t(i)];
    m_nameOf[size_t(i)] = full;
    const Sprite *found = nullptr;
    if (!full.isEmpty()) {
        const QString name = full.left(5);
        auto it = m_names.find(name);
        if (it == m_names.end()) {
            // The window's font, narrowed as far as the name needs.
            QFont font = QGuiApplication::font();
            font.setPixelSize(NamePixels);
            int w = QFontMetrics(font).horizontalAdvance(name);
            for (int stretch = 100 * NameWidth / std::max(w, 1); w > NameWidth && stretch >= 40;
                 --stretch) {
                font.setStretch(stretch);
                w = QFontMetrics(font).horizontalAdvance(name);
            }
            const QFontMetrics fm(font);
            Sprite sprite;
            sprite.advance = w;
            sprite.origin = QPoint(-NameMargin, 0);
            sprite.image = scaledImage(QSize(w + 2 * NameMargin, fm.height()),
                                       QImage::Format_ARGB32_Premultiplied);
            sprite.image.fill(Qt::transparent);
            {
                QPainter p(&sprite.image);
                p.setFont(font);
                p.setPen(Qt::black);
                p.drawText(QPoint(NameMargin, fm.ascent()), name);
            }
            findRuns(sprite);
            it = m_names.emplace(name, std::move(sprite)).first;
        }
        found = &it->second;
    }
    m_nameSpriteOf[size_t(i)] = found;
    return found;
}

void DeskPainter::DrawRyba(int i)
{
    const Placed now = placed(i);
    Placed &gone = m_erased[size_t(i)];
    Placed &f = m_fish[size_t(i)];
    if (gone.shown) {
        // Erased in this step: where it is again, nothing changes at all.
        if (gone == now) {
            f = now;
            gone = Placed{};
            return;
        }
        invalidate(gone.rect);
        gone = Placed{};
    } else if (f.shown) {
        if (f == now)
            return;
        invalidate(f.rect);
    }
    f = now;
    invalidate(now.rect);
}

void DeskPainter::EraseRyba(int i)
{
    Placed &f = m_fish[size_t(i)];
    if (!f.shown)
        return;
    Placed &gone = m_erased[size_t(i)];
    if (gone.shown)
        invalidate(f.rect);
    else
        gone = f;
    f.shown = false;
}

// ---- posts -------------------------------------------------------------------------------

void DeskPainter::PipaUpdate()
{
    const int R = m_state.PipaR;
    if (R != m_postR) {
        for (const QPoint &c : m_posts)
            invalidate(m_post.rect(c));
        m_posts.clear();
        m_erasedPosts.clear();
        m_postR = R;
        m_post = Sprite{};
        m_post.origin = QPoint(-R - 1, -R - 1);
        m_post.image =
            scaledImage(QSize(2 * R + 2, 2 * R + 2), QImage::Format_ARGB32_Premultiplied);
        m_post.image.fill(Qt::transparent);
        {
            QPainter p(&m_post.image);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(PostGrey);
            ellipse(p, m_post.origin, -R, -R, R, R);
        }
        findRuns(m_post);
    }

    for (int k = 1; k <= m_state.PipaCount; ++k) {
        const Pipa &pipa = m_state.PipaTab(k);
        if (!pipa.Act)
            continue;
        const QPoint c(pipa.Xpos + Offset, pipa.Ypos + Offset);
        if (std::find(m_posts.begin(), m_posts.end(), c) != m_posts.end())
            continue;
        m_posts.push_back(c);
        const auto gone = std::find(m_erasedPosts.begin(), m_erasedPosts.end(), c);
        if (gone != m_erasedPosts.end())
            m_erasedPosts.erase(gone); // back where it was
        else
            invalidate(m_post.rect(c));
    }
}
