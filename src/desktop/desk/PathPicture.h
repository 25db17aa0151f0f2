#pragma once

#include <QColor>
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
    // The colour fish i's path is drawn in: its own, unless another fish of the match
    // shares it (every fish of a quick game is yellow); then its colour of FishPalette,
    // as the desk draws it.
    static QColor pathColour(const MatchState &state, int fish);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF target() const;

    QImage m_picture;
};
