#pragma once

#include <QLineF>
#include <QRect>
#include <QWidget>

class DeskPainter;

// The match window's drawing area: shows the persistent desk surface and, above it,
// the aiming marks, which move like controls without touching the drawing.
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
    };

    explicit DeskView(DeskPainter &painter, QWidget *parent = nullptr);

    Marks &marks() { return m_marks; }
    // Repaints what the surface changed since the last call, and the marks.
    void flush();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect marksRect() const;

    DeskPainter &m_painter;
    Marks m_marks;
    QRect m_shownMarks;
};
