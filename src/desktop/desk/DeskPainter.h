#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <map>
#include <vector>

class MatchState;

// Draws the desk on a persistent surface: the frame and walls, the fish, the posts.
// Desk point (x, y) lands on surface point (x + 5, y + 5); the surface may hold any
// number of image pixels for each such point (its scale), so that the desk is drawn as
// large as the window shows it, at the screen's own pixels. The window repaints itself
// from the surface.
//
// The painter remembers what lies on the desk (the empty desk, each fish where it was
// drawn, the posts) and keeps the surface equal to that picture drawn afresh: fish in
// index order over the desk, the posts over the fish. Erasing a fish therefore brings
// back whatever it covered (map, frame, walls, posts, other fish). Erasing and drawing
// only note where things are; the surface is painted in when it is next read, from
// where each thing was painted last to where it is now, so that a fish that moved many
// times in between costs no more than a fish that moved once, and one that came back
// where it was costs nothing.
class DeskPainter
{
public:
    explicit DeskPainter(const MatchState &state);
    ~DeskPainter();
    DeskPainter(const DeskPainter &) = delete;
    DeskPainter &operator=(const DeskPainter &) = delete;

    // How the fish are told apart.
    enum class FishLook
    {
        // Each fish in the colour its record keeps, as the game always drew them.
        Stored,
        // Outside team matches each fish of the one common colour in its own colour of
        // FishPalette, its number in its hole; in team matches the team colours, and the
        // second team's fish striped, so that the teams differ without colour too. The
        // records keep their colours: only the drawing changes.
        Distinct
    };

    // The surface with everything drawn so far painted in. Its device pixel ratio is the
    // scale: every desk pixel is scale x scale pixels of the image.
    const QImage &surface();
    // Makes the surface at least this large, in desk pixels; what was drawn stays.
    void ensureSize(QSize size);
    // The surface's size in desk pixels.
    QSize size() const { return m_size; }
    // Draws at scale image pixels a desk pixel from now on (2 on a screen of twice the
    // usual resolution, 2.4 for a desk shown 2.4 times its size), so that lines, fish
    // and names are as sharp as the screen. The desk, the fish and the posts are drawn
    // anew at their places.
    void setScale(double scale);
    // The same with a surface of exactly `size` desk pixels.
    void reshape(double scale, QSize size);
    double scale() const { return m_scale; }
    void setFishLook(FishLook look);
    FishLook fishLook() const { return m_fishLook; }
    // The colour fish i is drawn in.
    QColor fishColour(int i) const;
    // The parts of the surface changed since the last call.
    std::vector<QRect> takeDirty();

    // Clears to the background colour.
    void Clear();
    // The empty desk: background (the map picture in the Moscow mode), frame and walls.
    // Returns false, with a description, when the map picture cannot be loaded; the
    // frame and walls are then not drawn.
    bool Table(QString *error);
    // Fish i at its place: body, front bump, inner body and hole, then its name, over
    // them all so that no heading hides a letter: whole where it fits inside the body
    // narrowed to half its width, else cut short with an ellipsis.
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
        QImage image;       // ARGB32 premultiplied, at the painter's scale
        QPoint origin;      // the image's top-left corner from the anchor, in image pixels
        double advance = 0; // of a name: its width in desk pixels
        std::vector<Run> runs;
        std::vector<int> rowStart; // runs of row y: rowStart[y] .. rowStart[y + 1]
    };
    // One fish as it lies on the surface.
    struct Placed
    {
        bool shown = false;
        QPoint centre;                  // image pixel of the body's centre
        const Sprite *shape = nullptr;  // body, bump and hole
        const Sprite *number = nullptr; // the number in the hole, or none
        QPoint numberAt;                // image pixel of the hole's centre
        const Sprite *name = nullptr;   // the name, or none
        QPoint nameAt;                  // image pixel of the name's top-left corner
        QRect rect;                     // everything the fish covers, in desk pixels
        bool operator==(const Placed &o) const
        {
            if (!shown || !o.shown)
                return shown == o.shown;
            return centre == o.centre && shape == o.shape && number == o.number &&
                   numberAt == o.numberAt && name == o.name && nameAt == o.nameAt;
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

    // What a fish's shape is drawn from besides its place.
    struct Marking
    {
        QColor fill;
        int number = 0;       // written in the hole, or 0
        bool striped = false; // the second team's fish
    };

    Placed placed(int i);
    Marking marking(int i) const;
    const Sprite &shapeSprite(const Marking &m, QPoint bump, QPoint hole);
    const Sprite *nameSprite(int i, const QColor &ink);
    const Sprite *numberSprite(int number);
    // An empty sprite covering `bounds` (desk pixels from the anchor) at the scale.
    Sprite newSprite(const QRect &bounds) const;
    static void findRuns(Sprite &sprite);
    // Lays the sprite at anchor over dst inside clip, all three in image pixels.
    static void blend(QImage &dst, const Sprite &sprite, QPoint anchor, const QRect &clip);
    QImage scaledImage(QSize size, QImage::Format format) const;
    QRect surfaceRect() const { return QRect(QPoint(), m_size); }
    // Desk pixels to image pixels and back: a point to the nearest image pixel, a
    // rectangle to every image pixel it touches, and back to every desk pixel the image
    // pixels touch.
    QPoint toImage(QPoint p) const;
    QRect toImage(const QRect &r) const;
    QRect toDesk(const QRect &r) const;
    // The desk pixels a sprite laid at `anchor` (image pixels) covers.
    QRect coverOf(const Sprite &sprite, QPoint anchor) const;

    void drawDesk(QImage &desk, const DeskLook &look) const;
    // Makes the desk new: nothing else on the surface, all of it changed.
    void resetTo(const DeskLook &look);
    void hideAll();
    void invalidate(const QRect &r);
    void settle();
    void paint(const QRect &r);

    const MatchState &m_state;
    double m_scale = 1;
    FishLook m_fishLook = FishLook::Stored;
    QSize m_size; // of the surface, in desk pixels
    QImage m_surface;
    QImage m_desk; // the empty desk under everything
    DeskLook m_look;
    QImage m_map;

    std::array<Placed, 9> m_fish{};    // by fish number, 1..8, where they are now
    std::array<Placed, 9> m_painted{}; // where the surface shows them
    std::vector<QPoint> m_posts;       // centres of the posts, in desk-window pixels
    std::vector<QPoint> m_paintedPosts;

    std::vector<QRect> m_pending; // to paint in
    std::vector<QRect> m_dirty;   // painted in, not yet taken

    std::map<int, Sprite> m_numbers; // centred on the hole's centre
    // Shapes depend on the fill colour and the stripes and on where the bump
    // and the hole lie; the sizes and the hole's colour clear the cache when they change.
    std::map<std::pair<quint64, quint32>, Sprite> m_shapes;
    int m_shapeR = 0, m_shapeD = 0;
    quint32 m_shapeHole = 0;
    std::map<std::pair<QString, QRgb>, Sprite> m_names; // by the text shown and its ink
    // Each fish's name and ink when last drawn, and its sprite.
    std::array<std::pair<QString, QRgb>, 9> m_nameOf{};
    std::array<const Sprite *, 9> m_nameSpriteOf{};
    Sprite m_post;
    int m_postR = -1;
};
