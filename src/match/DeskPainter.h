#pragma once

#include <QImage>
#include <QRect>

class MatchState;
class UserDialogs;

// Draws the desk on a persistent surface with the game's plain primitives: the frame
// and walls, fish, posts. Desk point (x, y) lands on surface pixel (x + 5, y + 5).
// Every shape is an ellipse inscribed in a box whose right and bottom edges are
// exclusive. The surface keeps what was drawn; the window repaints itself from it.
class DeskPainter
{
public:
    explicit DeskPainter(const MatchState &state) : m_state(state) {}

    QImage &surface() { return m_surface; }
    const QImage &surface() const { return m_surface; }
    // Makes the surface at least this large; what was drawn stays.
    void ensureSize(QSize size);
    // The part of the surface changed since the last call.
    QRect takeDirty();

    // Clears to the background colour.
    void Clear();
    // The empty desk: background (the map picture in the Moscow mode), frame and walls.
    // Returns false, with a description, when the map picture cannot be loaded; the
    // frame and walls are then not drawn.
    bool Table(QString *error);
    void DrawRyba(int i);
    void EraseRyba(int i);
    void PipaUpdate();
    // The desk and every living fish; posts are drawn by the caller when needed.
    bool UpdateWindow(QString *error);

    // Colours as the game writes them, &H00BBGGRR.
    static QColor color(quint32 bgr);

private:
    void ellipse(QPainter &p, int left, int top, int right, int bottom);
    void mark(const QRect &r) { m_dirty |= r; }

    const MatchState &m_state;
    QImage m_surface;
    QRect m_dirty;
};
