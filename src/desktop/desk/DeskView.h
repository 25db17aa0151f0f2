#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QLineF>
#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <vector>

class DeskPainter;
class QPainter;

// The match window's drawing area: shows the persistent desk surface and, above it,
// the aiming marks, which move like controls without touching the drawing. The
// surface and the marks share one coordinate system, the window pixels of the game
// (a desk point plus 5); the view shows them magnified by its zoom and shifted by an
// origin, so that the desk fills the room the window gives it and the marks of a fish
// at the desk's edge are not cut off. The surface is drawn at the zoom, at the
// screen's own pixels: only the drawing is larger, never the match.
class DeskView : public QWidget
{
    Q_OBJECT

public:
    struct Marks
    {
        bool ringVisible = false; // RybaShape: the 80-pixel ring round the current fish
        QRect ring;
        bool lineVisible = false; // TargLine: the aiming line
        QLineF line;
        // The line ends in an arrowhead: it shows the direction of the strike.
        bool lineHead = false;
        bool pointVisible = false; // TargShp: the chosen point of the strike
        QRect point;
        bool nameVisible = false; // the name of the player whose turn it is, by the fish
        QString name;
        QPoint nameAt; // the fish's centre
        // A hint: the strike a player is advised, drawn without touching the aiming:
        // a ring round the fish to aim at, an arrow along the direction and its words;
        // asked again, the point too and the arrow as long as the force asks for. A pot
        // is its words by the fish alone.
        bool hintVisible = false;
        bool hintPointVisible = false;
        QPointF hintPoint;
        QLineF hintArrow;
        QString hintText;
        // Where the hint's words must stay whole (the desk and its margin); none: anywhere.
        QRect hintArea;
        bool hintTargetVisible = false;
        QRectF hintTarget; // the ring round the fish to aim at
        // The path preview: the first stretch of the fish's path and its first bounce,
        // as a trial of the strike aimed so far plays it.
        bool pathVisible = false;
        QPolygonF path;
        bool bounceVisible = false;
        QPointF bounce;
    };
    // When what changed reaches the screen.
    enum class Pace
    {
        Now,
        // At most once per refresh of the display; what is held back (even from the
        // surface) goes with a later call. For steps that come faster than any display
        // shows them.
        Refresh
    };

    explicit DeskView(DeskPainter &painter, QWidget *parent = nullptr);

    DeskPainter &painter() const { return m_painter; }
    Marks &marks() { return m_marks; }
    const Marks &marks() const { return m_marks; }
    // Repaints what the surface changed since the last call, and the marks.
    void flush(Pace pace = Pace::Now);

    // Where the game's pixel (0, 0) is shown in this view, and how many of the view's
    // pixels show one of the game's.
    QPoint origin() const { return m_origin; }
    double zoom() const { return m_zoom; }
    void setOrigin(QPoint origin);
    void setPlace(QPoint origin, double zoom);
    // A point or a rectangle of the game's pixels as the view shows it.
    QPointF toView(QPointF game) const { return QPointF(m_origin) + game * m_zoom; }
    QRect toView(const QRectF &game) const;
    // The player's name tag in the game's pixels: under the ring, or over it where the
    // status line would cover it.
    QRect nameRect() const;
    // The tag of `marks`' name in the font given, under the ring unless that reaches
    // `bottom`, else over it.
    static QRect tagRect(const Marks &marks, const QFont &tagFont, int bottom);
    // The marks over what is painted already, in the game's pixels; `tag` is where the
    // name goes.
    static void paintMarks(QPainter &p, const Marks &marks, const QRect &tag, const QFont &tagFont);
    QRect hintRect() const;
    // Where the hint's force is written, in the game's pixels.
    static QRect hintTextRect(const Marks &marks, const QFont &font);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QRect marksRect() const;
    // The painter draws at the zoom and the screen's pixels, over the whole view.
    void fitSurface();
    qint64 refreshNs() const;
    // Marks a place of the view (view pixels) to be handed to the screen.
    void hold(const QRect &r);
    QRegion takeHeld();

    DeskPainter &m_painter;
    Marks m_marks;
    QRect m_shownMarks;
    QPoint m_origin;
    double m_zoom = 1;
    QFont m_tagFont;
    // What changed and is not yet handed to the screen, in view pixels, in tiles of
    // Tile x Tile pixels: many small places gathered over many steps stay cheap to add
    // up.
    static constexpr int Tile = 16;
    std::vector<quint8> m_held;
    int m_heldColumns = 0;
    bool m_anyHeld = false;
    QElapsedTimer m_clock;    // when frames were handed to the screen
    qint64 m_lastFrameNs = 0; // on m_clock
};
