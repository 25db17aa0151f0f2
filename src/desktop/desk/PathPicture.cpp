#include "desktop/desk/PathPicture.h"

#include "core/match/MatchFigures.h"
#include "core/model/MatchState.h"
#include "desktop/desk/DeskPainter.h"
#include "desktop/desk/FishPalette.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The surface puts desk point (x, y) at (x + Margin, y + Margin).
constexpr int Margin = 5;
// Half the arms of a perish cross, desk pixels.
constexpr int Cross = 7;

} // namespace

QColor PathPicture::pathColour(const MatchState &state, int fish)
{
    const quint32 own = state.RybaTab(fish).Col;
    for (int i = 1; i <= state.Num; ++i)
        if (i != fish && state.RybaTab(i).Col == own)
            return FishPalette::colour(fish);
    return DeskPainter::color(own);
}

PathPicture::PathPicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PathPicture"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PathPicture::setMatch(const MatchState &state, const MatchFigures &figures)
{
    // The painter draws from a state it keeps a hold of: a copy, so the match may go on.
    const MatchState ended = state;
    DeskPainter painter(ended);
    const QSize desk(ended.MaxX + 2 * Margin, ended.MaxY + 2 * Margin);
    painter.ensureSize(desk);
    QString error;
    painter.UpdateWindow(&error);
    if (ended.PipaOn)
        painter.PipaUpdate();
    m_picture = painter.surface().copy(QRect(QPoint(0, 0), desk));
    m_picture.setDevicePixelRatio(1);

    QPainter p(&m_picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(Margin, Margin);
    const int num = qMin(figures.fishCount(), int(ended.Num));
    for (int i = 1; i <= num; ++i) {
        const QList<QPoint> &points = figures.path(i);
        if (points.size() < 2)
            continue;
        QPainterPath path(points.first());
        for (qsizetype k = 1; k < points.size(); ++k)
            path.lineTo(points[k]);
        // A dark edge under the colour keeps light fish colours visible on a light desk.
        const QColor colour = pathColour(ended, i);
        p.setPen(QPen(colour.darker(250), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    // A fish leaves the desk with its centre just past the edge: the cross is kept
    // inside the frame so it can be seen.
    const QRect inside(-Margin + Cross / 2, -Margin + Cross / 2, desk.width() - Cross,
                       desk.height() - Cross);
    for (const MatchFigures::Perish &perish : figures.perishes()) {
        const QPoint at(qBound(inside.left(), perish.at.x(), inside.right()),
                        qBound(inside.top(), perish.at.y(), inside.bottom()));
        const QColor colour =
            perish.fish <= ended.Num ? pathColour(ended, perish.fish) : QColor(Qt::red);
        for (const QPen &pen : {QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap),
                                QPen(colour, 3, Qt::SolidLine, Qt::RoundCap)}) {
            p.setPen(pen);
            p.drawLine(at + QPoint(-Cross, -Cross), at + QPoint(Cross, Cross));
            p.drawLine(at + QPoint(-Cross, Cross), at + QPoint(Cross, -Cross));
        }
    }
    p.end();
    update();
}

QRectF PathPicture::target() const
{
    if (m_picture.isNull())
        return {};
    const QSizeF size = QSizeF(m_picture.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QPointF PathPicture::shownAt(QPoint at) const
{
    const QRectF t = target();
    if (t.isEmpty())
        return {};
    const double scale = t.width() / m_picture.width();
    return t.topLeft() + QPointF(at.x() + Margin, at.y() + Margin) * scale;
}

void PathPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target(), m_picture);
}
