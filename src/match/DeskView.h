#pragma once

#include <QFont>
#include <QLineF>
#include <QPoint>
#include <QRect>
#include <QWidget>

class DeskPainter;

// The match window's drawing area: shows the persistent desk surface and, above it,
// the aiming marks, which move like controls without touching the drawing. The
// surface and the marks share one coordinate system, the window pixels of the game;
// the view may show them shifted by an origin, so that the marks of a fish at the
// desk's top or left edge are not cut off.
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
        bool pointVisible = false; // TargShp: the chosen point of the strike
        QRect point;
        bool nameVisible = false; // the name of the player whose turn it is, by the fish
        QString name;
        QPoint nameAt; // the fish's centre
    };

    explicit DeskView(DeskPainter &painter, QWidget *parent = nullptr);

    Marks &marks() { return m_marks; }
    const Marks &marks() const { return m_marks; }
    // Repaints what the surface changed since the last call, and the marks.
    void flush();

    // Where the game's pixel (0, 0) is shown in this view.
    QPoint origin() const { return m_origin; }
    void setOrigin(QPoint origin);
    // The player's name tag in the game's pixels: under the ring, or over it where the
    // status line would cover it.
    QRect nameRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect marksRect() const;

    DeskPainter &m_painter;
    Marks m_marks;
    QRect m_shownMarks;
    QPoint m_origin;
    QFont m_tagFont;
};
