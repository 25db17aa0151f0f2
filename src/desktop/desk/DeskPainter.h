#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <map>
#include <unordered_map>
#include <vector>

class MatchState;

// Draws the desk on a persistent surface: the frame and walls, the fish, the posts.
// Desk point (x, y) lands on surface pixel (x + 5, y + 5). The window repaints itself
// from the surface.
//
// The painter remembers what lies on the surface (the empty desk, each fish where it
// was drawn, the posts) and keeps the surface equal to that picture drawn afresh: fish
// in index order over the desk, the posts over the fish. Erasing a fish therefore
// brings back whatever it covered (map, frame, walls, posts, other fish), and a fish
// that does not move between its erasing and its drawing costs nothing. Erasing and
// drawing are gathered and painted in when the surface is next read.
class DeskPainter
{
public:
    explicit DeskPainter(const MatchState &state);
    ~DeskPainter();
    DeskPainter(const DeskPainter &) = delete;
    DeskPainter &operator=(const DeskPainter &) = delete;

    // The surface with everything drawn so far painted in. Its device pixel ratio is the
    // scale: every desk pixel is scale x scale pixels of the image.
    const QImage &surface();
    // Makes the surface at least this large, in desk pixels; what was drawn stays.
    void ensureSize(QSize size);
    // Draws at scale image pixels a desk pixel from now on (2 on a screen of twice the
    // usual resolution), so that lines, fish and names are as sharp as the screen. The
    // desk, the fish and the posts are drawn anew at their places.
    void setScale(int scale);
    int scale() const { return m_scale; }
    // The parts of the surface changed since the last call.
    std::vector<QRect> takeDirty();

    // Clears to the background colour.
    void Clear();
    // The empty desk: background (the map picture in the Moscow mode), frame and walls.
    // Returns false, with a description, when the map picture cannot be loaded; the
    // frame and walls are then not drawn.
    bool Table(QString *error);
    // Fish i at its place: body, front bump, inner body and hole, then the first five
    // letters of its name, narrowed as far as needed to stay inside the body, over them
    // all, so that no heading hides a letter.
    void DrawRyba(int i);
    // Takes fish i off the surface: what it covered shows again.
    void EraseRyba(int i);
    void PipaUpdate();
    // The desk and every living fish; posts are drawn by the caller when needed.
    bool UpdateWindow(QString *error);

    // Colours as the game writes them, &H00BBGGRR.
    static QColor color(quint32 bgr);

private:
    // A piece drawn once and copied wherever it is needed. Its rows are cut into runs
    // of pixels that are not transparent: opaque runs are copied as they are, the others
    // laid over what is under them.
    struct Run
    {
        int x = 0;
        int length = 0;
        bool opaque = false;
    };
    struct Sprite
    {
        QImage image;    // ARGB32 premultiplied
        QPoint origin;   // the image's top-left corner relative to the anchor point
        int advance = 0; // of a name: its width in pixels
        std::vector<Run> runs;
        std::vector<int> rowStart; // runs of row y: rowStart[y] .. rowStart[y + 1]
        // In desk pixels; the image holds scale times as many.
        QRect rect(QPoint anchor) const
        {
            return QRect(anchor + origin, image.deviceIndependentSize().toSize());
        }
    };
    // One fish as it lies on the surface.
    struct Placed
    {
        bool shown = false;
        QPoint centre;                 // surface pixel of the body's centre
        const Sprite *shape = nullptr; // body, bump and hole
        const Sprite *name = nullptr;  // the name, or none
        QPoint nameAt;                 // the name's top-left corner
        QRect rect;                    // everything the fish covers
        bool operator==(const Placed &o) const
        {
            return shown == o.shown && centre == o.centre && shape == o.shape && name == o.name &&
                   nameAt == o.nameAt;
        }
    };
    // What the empty desk was drawn from; an equal one needs no new drawing.
    struct DeskLook
    {
        bool plain = true; // only the background colour
        bool map = false;
        int maxX = 0, maxY = 0;
        bool border = false;
        int bordMode = 0;
        bool bordSimm = false;
        bool operator==(const DeskLook &o) const = default;
    };

    Placed placed(int i);
    const Sprite &shapeSprite(quint32 col, QPoint bump, QPoint hole);
    const Sprite *nameSprite(int i);
    static void findRuns(Sprite &sprite);
    // Lays the sprite at anchor over dst inside clip, all three in image pixels.
    static void blend(QImage &dst, const Sprite &sprite, QPoint anchor, const QRect &clip);
    QImage scaledImage(QSize size, QImage::Format format) const;
    QRect surfaceRect() const;

    void drawDesk(QImage &desk, const DeskLook &look) const;
    // Makes the desk new: nothing else on the surface, all of it changed.
    void resetTo(const DeskLook &look);
    void hideAll();
    void invalidate(const QRect &r);
    void settle();
    void paint(const QRect &r);

    const MatchState &m_state;
    int m_scale = 1;
    QImage m_surface;
    QImage m_desk; // the empty desk under everything
    DeskLook m_look;
    QImage m_map;

    std::array<Placed, 9> m_fish{};   // by fish number, 1..8
    std::array<Placed, 9> m_erased{}; // erased since the surface was last painted in
    std::vector<QPoint> m_posts;      // centres of the posts on the surface
    std::vector<QPoint> m_erasedPosts;

    std::vector<QRect> m_pending; // to paint in
    std::vector<QRect> m_dirty;   // painted in, not yet taken

    // Shapes depend on the fill colour and on where the bump and the hole lie; the
    // sizes and the hole's colour clear the cache when they change.
    std::unordered_map<quint64, Sprite> m_shapes;
    int m_shapeR = 0, m_shapeD = 0;
    quint32 m_shapeHole = 0;
    std::map<QString, Sprite> m_names; // by the five letters shown
    std::array<QString, 9> m_nameOf{}; // each fish's name when last drawn, and its sprite
    std::array<const Sprite *, 9> m_nameSpriteOf{};
    Sprite m_post;
    int m_postR = -1;
};
