#pragma once

#include <QElapsedTimer>
#include <QLineF>
#include <QRect>
#include <QRegion>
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
    // When what changed reaches the screen.
    enum class Pace
    {
        Now,
        // At most once per refresh of the display; what is held back goes with a later
        // call. For steps that come faster than any display shows them.
        Refresh
    };

    explicit DeskView(DeskPainter &painter, QWidget *parent = nullptr);

    DeskPainter &painter() const { return m_painter; }
    Marks &marks() { return m_marks; }
    // Repaints what the surface changed since the last call, and the marks.
    void flush(Pace pace = Pace::Now);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect marksRect() const;
    qint64 refreshNs() const;

    DeskPainter &m_painter;
    Marks m_marks;
    QRect m_shownMarks;
    QRegion m_held;           // changed, not yet handed to the screen
    QElapsedTimer m_clock;    // when frames were handed to the screen
    qint64 m_lastFrameNs = 0; // on m_clock
};
