#pragma once

#include <QImage>
#include <QWidget>

class MatchFigures;
class MatchState;

// The desk as a match left it, drawn as the match window draws it, with every fish's
// path over the whole match in its colour and a cross where each fish left the desk.
// The picture keeps the desk's proportions and fits the widget.
class PathPicture : public QWidget
{
    Q_OBJECT

public:
    explicit PathPicture(QWidget *parent = nullptr);

    void setMatch(const MatchState &state, const MatchFigures &figures);
    // The drawing, one image pixel a desk pixel, the desk's point (x, y) at (x + 5, y + 5).
    const QImage &picture() const { return m_picture; }
    // The widget point where desk point `at` is shown.
    QPointF shownAt(QPoint at) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF target() const;

    QImage m_picture;
};
