/*
 * Checks DeskPainter's picture of the desk against two independent references: a fish drawn with
 * plain QPainter ellipses, and DeskRedraw, which repaints the whole desk from a MatchState in one
 * pass. Each test builds a MatchState with resetDesk and place, hands it to a DeskPainter, sizes
 * the surface with ensureSize, and paints with Clear, UpdateWindow or Table, PipaUpdate, DrawRyba
 * and EraseRyba before reading pixels from surface(). Tests change a fish's position, heading or
 * Life in the state between painter calls, as a motion loop would, and rely on the painter's next
 * call seeing the change. The checks cover walls, the fish shape, erasing, stacking, dirty
 * rectangles, names, scales and colour schemes.
 */
#include "core/model/Numeric.h"
#include "core/model/Trig.h"
#include "Desk.h"
#include "DeskRedraw.h"
#include "desktop/desk/DeskPainter.h"
#include "desktop/desk/FishPalette.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

namespace {

// The desk size in desk pixels. The frame lies at x = 5 and 605 and y = 5 and 405, so the area
// past the frame is still surface and still gets painted.
const QSize SurfaceSize(640, 440);

// Fish i as the plain primitives draw it, each shape an ellipse inscribed in its box with
// the right and bottom edges exclusive: body, bump, inner body, hole. No name.
void drawByPrimitives(QImage &img, const MatchState &s, int i)
{
    const Ryba &r = s.RybaTab(i);
    const int R = s.RybaR;
    const int D = s.RybaD;
    const int X = r.Xpos;
    const int Y = r.Ypos;
    const QColor fill = DeskPainter::color(r.Col);
    // A 1-pixel pen outlines width + 1 pixels, so a width of rt - l - 1 makes the drawn ellipse
    // span l through rt - 1. For example, with R = 20 and X = 200 the box is 185..225, the width
    // is 39 and the outline covers columns 185 through 224.
    const auto ellipse = [](QPainter &p, int l, int t, int rt, int b) {
        p.drawEllipse(QRect(l, t, rt - l - 1, b - t - 1));
    };
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    // The outer body has a black outline and is centred on (X + 5, Y + 5), the same 5-pixel offset
    // the frame uses.
    ellipse(p, X - R + 5, Y - R + 5, X + R + 5, Y + R + 5);
    // The bump's centre lies D from the body's centre along the heading: Phi = 0 points up (y
    // shrinks) and Phi = pi points down. With D = 14 and Phi = 0 it sits 14 above the centre and
    // reaches 28 up, which is why the test finds fill at 26 up and desk at 29 up.
    const int fx = roundToInt16(X + 5 + D * Trig::sin(r.Phi));
    const int fy = roundToInt16(Y + 5 - D * Trig::cos(r.Phi));
    ellipse(p, fx - D, fy - D, fx + D, fy + D);
    // The inner body is inset by 2 on each side and outlined in the fill colour. Drawn after the
    // bump, it paints over the bump's outline where that outline crosses the body, so body and
    // bump read as one shape.
    p.setPen(QPen(fill, 1));
    ellipse(p, X - R + 7, Y - R + 7, X + R + 3, Y + R + 3);
    // The hole's centre also lies along the heading, 1.5 * D - 4 out. With D = 14 that is 17, the
    // distance the tests sample for the hole.
    const double hr = 1.5 * D - 4;
    const int hx = roundToInt16(X + 5 + hr * Trig::sin(r.Phi));
    const int hy = roundToInt16(Y + 5 - hr * Trig::cos(r.Phi));
    p.setPen(QPen(Qt::black, 1));
    // The hole is filled with the desk colour and keeps a black outline of diameter D.
    p.setBrush(DeskPainter::color(s.DeskColor));
    ellipse(p, hx - D / 2, hy - D / 2, hx + D / 2, hy + D / 2);
}

// This reference repaints everything from the state, so an incremental painter's surface must
// equal it pixel for pixel.
QImage freshRedraw(const MatchState &s)
{
    DeskRedraw fresh(s);
    return fresh(SurfaceSize);
}

// One fish alone on a cleared surface.
QImage alone(MatchState &s, int i)
{
    // Each call gets a new painter, so nothing painted by an earlier call can leak into the
    // result.
    DeskPainter painter(s);
    painter.ensureSize(SurfaceSize);
    painter.Clear();
    painter.DrawRyba(i);
    return painter.surface();
}

} // namespace

// QTEST_MAIN runs every private slot as a test. A slot with a _data twin runs once per row that
// the twin adds.
class TestDeskPainter : public QObject
{
    Q_OBJECT

    static bool black(const QImage &img, int x, int y) { return img.pixelColor(x, y) == Qt::black; }

private slots:
    // BordMode 1 walls the top, and also the bottom when BordSimm is set. Mode 0 walls the left,
    // and mode 2 gets no wall even with the border on.
    void wallsThickenTheFrame_data()
    {
        QTest::addColumn<bool>("border");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("simm");
        QTest::addColumn<bool>("thickTop");
        QTest::addColumn<bool>("thickBottom");
        QTest::addColumn<bool>("thickLeft");
        QTest::newRow("no wall: the one-pixel frame")
            << false << 1 << true << false << false << false;
        QTest::newRow("top and bottom") << true << 1 << true << true << true << false;
        QTest::newRow("top only") << true << 1 << false << true << false << false;
        QTest::newRow("left") << true << 0 << false << false << false << true;
        QTest::newRow("unknown mode draws no wall") << true << 2 << true << false << false << false;
    }

    void wallsThickenTheFrame()
    {
        QFETCH(bool, border);
        QFETCH(int, mode);
        QFETCH(bool, simm);
        QFETCH(bool, thickTop);
        QFETCH(bool, thickBottom);
        QFETCH(bool, thickLeft);
        MatchState s;
        resetDesk(s);
        s.BorderOn = border;
        s.BordMode = qint16(mode);
        s.BordSimm = simm;
        DeskPainter painter(s);
        painter.ensureSize(QSize(640, 440));
        // Table paints the frame and any walls and reports success. A null argument is accepted
        // here.
        QVERIFY(painter.Table(nullptr));
        const QImage &img = painter.surface();
        // The frame itself is always there: x = 5 .. 605, y = 5 .. 405.
        QVERIFY(black(img, 300, 5) && black(img, 300, 405) && black(img, 5, 200));
        // A wall shows as black on both sides of the one-pixel frame line. The plain frame leaves
        // rows 4 and 6 (or column 4 and 6) in the desk colour.
        QCOMPARE(black(img, 300, 4) && black(img, 300, 6), thickTop);
        QCOMPARE(black(img, 300, 404) && black(img, 300, 406), thickBottom);
        QCOMPARE(black(img, 4, 200) && black(img, 6, 200), thickLeft);
    }

    void fishIsBodyBumpAndHole()
    {
        MatchState s;
        resetDesk(s);
        // place puts fish 1 at (200, 200) facing up and returns its record for further edits. The
        // name is cleared so that no letters fall on the sampled pixels.
        Ryba &r = place(s, 1, 200, 200, 0); // front up
        r.Col = 0x0080FFFF;                 // RGB(255, 255, 128)
        r.RName.clear();
        DeskPainter painter(s);
        painter.ensureSize(QSize(640, 440));
        painter.Clear();
        painter.DrawRyba(1);
        const QImage &img = painter.surface();
        const QColor fill(255, 255, 128);
        // Pixels are sampled around (205, 205), the fish's centre after the 5-pixel offset; the
        // grey (224, 224, 224) is the desk colour.
        QCOMPARE(img.pixelColor(205, 215), fill);                       // the body below the centre
        QCOMPARE(img.pixelColor(205, 205 - 26), fill);                  // the bump, 26 up
        QCOMPARE(img.pixelColor(205, 205 - 17), QColor(224, 224, 224)); // the hole, 17 up
        QCOMPARE(img.pixelColor(205, 205 - 29), QColor(224, 224, 224)); // past the bump
        QVERIFY(black(img, 205, 225) || black(img, 205, 224));          // the outline below

        // After erasing, both the body and the bump pixels must be back to plain desk.
        painter.EraseRyba(1);
        const QImage &erased = painter.surface();
        QCOMPARE(erased.pixelColor(205, 215), QColor(224, 224, 224));
        QCOMPARE(erased.pixelColor(205, 205 - 26), QColor(224, 224, 224));
    }

    void fishLookAsThePlainPrimitivesDrawThem()
    {
        MatchState s;
        resetDesk(s);
        // A fixed seed makes the 400 placements the same on every run, so a failure can be
        // reproduced.
        QRandomGenerator rng(9);
        const quint32 colours[] = {s.RybaCol1, s.RybaCol2, 0x00336699};
        // x in [-30, 640) and y in [-30, 440) put fish partly off the surface. The heading lies in
        // [-4, 4), covering more than a full turn.
        for (int n = 0; n < 400; ++n) {
            // Anywhere on the surface and a little past its edges, at any heading.
            Ryba &r =
                place(s, 1, rng.bounded(-30, 640), rng.bounded(-30, 440), rng.bounded(8.0) - 4.0);
            r.Col = colours[n % 3];
            // The primitive copy draws no name, so the fish must carry none for the pictures to
            // match.
            r.RName.clear();
            QImage want(SurfaceSize, QImage::Format_RGB32);
            want.fill(QColor(224, 224, 224));
            drawByPrimitives(want, s, 1);
            // The painter's lone fish must equal the primitive drawing exactly, with no pixel
            // allowed to differ.
            QVERIFY2(
                alone(s, 1) == want,
                qPrintable(
                    QStringLiteral("fish at %1, %2 facing %3").arg(r.Xpos).arg(r.Ypos).arg(r.Phi)));
        }
    }

    void erasingBringsBackWhatLayUnder_data()
    {
        QTest::addColumn<QString>("desk");
        QTest::addColumn<int>("fish");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<double>("scale");
        QTest::newRow("off the left wall")
            << "walls" << 1 << QPoint(3, 200) << QPoint(40, 210) << 1.0;
        QTest::newRow("off the bottom frame")
            << "plain" << 1 << QPoint(300, 398) << QPoint(300, 370) << 1.0;
        QTest::newRow("off a post") << "posts" << 1 << QPoint(70, 70) << QPoint(100, 90) << 1.0;
        QTest::newRow("onto a post") << "posts" << 1 << QPoint(150, 150) << QPoint(75, 65) << 1.0;
        QTest::newRow("out from under a higher fish")
            << "plain" << 1 << QPoint(300, 200) << QPoint(250, 200) << 1.0;
        QTest::newRow("off a lower fish")
            << "plain" << 2 << QPoint(310, 210) << QPoint(360, 230) << 1.0;
        QTest::newRow("across the map") << "map" << 1 << QPoint(100, 100) << QPoint(120, 90) << 1.0;
        // The desk drawn larger than its pixels, as a window larger than it shows it.
        QTest::newRow("off a post, 2.4 times")
            << "posts" << 1 << QPoint(70, 70) << QPoint(100, 90) << 2.4;
        QTest::newRow("off a lower fish, 1.7 times")
            << "plain" << 2 << QPoint(310, 210) << QPoint(360, 230) << 1.7;
        QTest::newRow("across the map, 1.3 times")
            << "map" << 1 << QPoint(100, 100) << QPoint(120, 90) << 1.3;
        QTest::newRow("off the left wall, 0.8 times")
            << "walls" << 1 << QPoint(3, 200) << QPoint(40, 210) << 0.8;
    }

    void erasingBringsBackWhatLayUnder()
    {
        QFETCH(QString, desk);
        QFETCH(int, fish);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(double, scale);
        // The map picture is saved into the current directory. Switching to a temporary one keeps
        // the file out of the test's own directory, and the old directory is restored at the end.
        QTemporaryDir dir;
        const QString oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        MatchState s;
        resetDesk(s);
        // "walls" turns on the left wall (mode 0), "posts" adds two posts and "map" turns on
        // MosRyba with a picture. "plain" has none of these.
        s.BorderOn = desk == "walls";
        s.BordMode = 0;
        s.BordSimm = true;
        if (desk == "posts") {
            s.PipaOn = true;
            s.PipaCount = 4;
            // Posts at the top corners, each flagged true; the "onto a post" and "off a post" rows
            // move fish 1 to and from the one at (70, 70).
            s.PipaTab(1) = {70, 70, true};
            s.PipaTab(2) = {530, 70, true};
        }
        if (desk == "map") {
            // A striped picture; the game reads it by its content, whatever its name.
            QImage map(400, 300, QImage::Format_RGB32);
            // Every pixel's colour depends on its x and y, so restoring any part of the picture to
            // the wrong place changes the image.
            for (int y = 0; y < map.height(); ++y)
                for (int x = 0; x < map.width(); ++x)
                    map.setPixelColor(x, y, QColor(x % 256, y % 256, (x + y) % 7 * 30));
            QVERIFY(map.save("moscow.gif", "PNG"));
            s.MosRyba = true;
        }
        // Fish 1 and 2 overlap, 10 pixels apart. Their names exercise erasing text as well as
        // shapes.
        place(s, 1, 300, 200, 0.5).RName = QStringLiteral("Ярослав");
        place(s, 2, 310, 210, -2.0).RName = QStringLiteral("Жжжжж");
        // The fish under test then moves to its starting point, overriding its place above.
        place(s, fish, from.x(), from.y(), 1.0);

        DeskPainter painter(s);
        painter.setScale(scale);
        painter.ensureSize(SurfaceSize);
        QVERIFY(painter.UpdateWindow(nullptr));
        if (s.PipaOn)
            painter.PipaUpdate();
        DeskRedraw fresh(s);
        // DeskRedraw given the painter redraws at the painter's size and scale, so the comparison
        // holds at every scale row.
        QCOMPARE(painter.surface(), fresh(painter));

        // A few steps of motion, as the motion loop erases, moves and draws.
        for (int k = 1; k <= 4; ++k) {
            // Each step erases first, then moves and turns, then draws. The integer interpolation
            // covers a quarter of the way per step: from (3, 200) to (40, 210), step 1 lands on 3
            // + 37 * 1 / 4 = 12 and 200 + 10 * 1 / 4 = 202.
            painter.EraseRyba(fish);
            Ryba &r = s.RybaTab(fish);
            r.Xpos = qint16(from.x() + (to.x() - from.x()) * k / 4);
            r.Ypos = qint16(from.y() + (to.y() - from.y()) * k / 4);
            r.Phi += 0.7;
            painter.DrawRyba(fish);
            QVERIFY2(painter.surface() == fresh(painter), qPrintable(QString::number(k)));
        }
        // Then it leaves the desk: erased and not drawn again.
        painter.EraseRyba(fish);
        // With Life false, DeskRedraw leaves the fish out, so the erase alone must have restored
        // what lay under it.
        s.RybaTab(fish).Life = false;
        QCOMPARE(painter.surface(), fresh(painter));
        QDir::setCurrent(oldDir);
    }

    void postsLieOverFishAndHigherFishOverLower()
    {
        MatchState s;
        resetDesk(s);
        s.PipaOn = true;
        s.PipaCount = 4;
        // The post at (330, 200) overlaps fish 2 at (320, 200), which in turn overlaps fish 1 at
        // (300, 200).
        s.PipaTab(1) = {330, 200, true};
        place(s, 1, 300, 200, 0).Col = s.RybaCol1;
        place(s, 2, 320, 200, 0).Col = s.RybaCol2;
        for (Ryba &r : s.RybaTab)
            r.RName.clear();
        DeskPainter painter(s);
        painter.ensureSize(SurfaceSize);
        painter.UpdateWindow(nullptr);
        painter.PipaUpdate();
        // Fish 2 moves onto the post and back under fish 1's place.
        painter.EraseRyba(2);
        // Moving two pixels left keeps fish 2 on the post and over fish 1. The post's centre must
        // stay grey and fish 2's colour must show over fish 1.
        s.RybaTab(2).Xpos = 318;
        painter.DrawRyba(2);
        const QImage &img = painter.surface();
        QCOMPARE(img.pixelColor(335, 205), QColor(192, 192, 192)); // the post's centre
        QCOMPARE(img.pixelColor(315, 215), QColor(192, 192, 255)); // fish 2 over fish 1
        QCOMPARE(img.pixelColor(292, 215), QColor(255, 255, 128)); // fish 1 alone
    }

    void redrawingTheSameDeskRepaintsOnlyWhatChanged()
    {
        MatchState s;
        resetDesk(s, 3);
        s.BorderOn = true;
        s.PipaOn = true;
        s.PipaCount = 4;
        s.PipaTab(1) = {70, 70, true};
        for (int i = 1; i <= 3; ++i)
            s.RybaTab(i).RName = QStringLiteral("Рыба%1").arg(i);
        DeskPainter painter(s);
        painter.ensureSize(SurfaceSize);
        painter.UpdateWindow(nullptr);
        painter.PipaUpdate();
        // This discards the rectangles from the first full paint, so that later calls report only
        // their own changes.
        painter.takeDirty();

        // The end of a motion with nothing moved: nothing to repaint.
        painter.UpdateWindow(nullptr);
        painter.PipaUpdate();
        // A repeat of UpdateWindow and PipaUpdate with an unchanged state must report no dirty
        // rectangles.
        QVERIFY(painter.takeDirty().empty());

        // A fish perished: only its place.
        const Ryba &gone = s.RybaTab(2);
        // A 60 x 60 square centred on the fish's offset centre, 30 pixels each way. It holds the
        // body and bump, and every repainted rectangle must lie inside it.
        const QRect place(gone.Xpos + 5 - 30, gone.Ypos + 5 - 30, 60, 60);
        s.RybaTab(2).Life = false;
        painter.UpdateWindow(nullptr);
        painter.PipaUpdate();
        const std::vector<QRect> dirty = painter.takeDirty();
        QVERIFY(!dirty.empty());
        for (const QRect &r : dirty)
            QVERIFY2(place.contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(r.x())
                                                       .arg(r.y())
                                                       .arg(r.width())
                                                       .arg(r.height())));
        // The partial repaint still has to leave the same picture as a full redraw of the new
        // state.
        QCOMPARE(painter.surface(), freshRedraw(s));

        // The redraw command clears first: all of it.
        painter.Clear();
        painter.UpdateWindow(nullptr);
        QRegion all;
        for (const QRect &r : painter.takeDirty())
            all += r;
        QCOMPARE(all, QRegion(QRect(QPoint(0, 0), SurfaceSize)));
    }

    void namesStayInsideTheBodyAndOverTheHole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("wide letters") << "ЖЖЖЖЖЖ";
        QTest::newRow("latin") << "Mmmmm";
        QTest::newRow("narrow") << "iiiii";
        QTest::newRow("ordinary") << "Рыба1";
        QTest::newRow("one letter") << "Я";
    }

    void namesStayInsideTheBodyAndOverTheHole()
    {
        QFETCH(QString, name);
        MatchState s;
        resetDesk(s);
        Ryba &r = place(s, 1, 200, 200, Angles::Pi); // the hole below, away from the name
        r.Col = s.RybaCol1;
        // A pixel counts as ink when all three channels are below 100.
        const auto dark = [](QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; };

        r.RName = name;
        const QImage facingDown = alone(s, 1);
        r.RName.clear();
        const QImage bare = alone(s, 1);
        QList<QPoint> ink; // the name's dark pixels
        // The name's ink is the set of pixels dark with the name and not dark without it, taken
        // near the centre while the hole points down.
        for (int y = 180; y < 230; ++y)
            for (int x = 170; x < 240; ++x)
                if (dark(facingDown.pixel(x, y)) && !dark(bare.pixel(x, y)))
                    ink << QPoint(x, y);
        QVERIFY(ink.size() > 5);

        for (int k = 0; k < 24; ++k) {
            // 24 headings in steps of pi / 12, from -pi up to just below pi.
            r.Phi = -Angles::Pi + k * Angles::Pi / 12;
            r.RName = name;
            const QImage named = alone(s, 1);
            r.RName.clear();
            const QImage plain = alone(s, 1);
            // Whatever the name touches lies inside the body's outline (radius 20 round
            // the pixel centre 205 - 0.5, 205 - 0.5)...
            for (int y = 0; y < named.height(); ++y)
                for (int x = 0; x < named.width(); ++x)
                    if (named.pixel(x, y) != plain.pixel(x, y)) {
                        // Any pixel the name changes must lie within 19 of the body's centre
                        // (204.5, 204.5), one inside the outline's radius of 20.
                        const double dx = x - 204.5, dy = y - 204.5;
                        QVERIFY2(
                            dx * dx + dy * dy < 19.0 * 19.0,
                            qPrintable(
                                QStringLiteral("%1,%2 at heading %3").arg(x).arg(y).arg(r.Phi)));
                    }
            // ...and no heading hides a letter: the hole lies under the name.
            for (const QPoint &p : ink)
                QVERIFY2(
                    dark(named.pixel(p)),
                    qPrintable(
                        QStringLiteral("%1,%2 at heading %3").arg(p.x()).arg(p.y()).arg(r.Phi)));
        }
    }

    void namesShowWholeWhereTheyFit()
    {
        MatchState s;
        resetDesk(s);
        // 3.14159 faces the fish almost straight down, keeping the hole clear of the name.
        place(s, 1, 200, 200, 3.14159).Col = s.RybaCol1;
        // A fresh painter for every name, so each picture holds that name alone.
        const auto drawn = [&](const QString &name) {
            s.RybaTab(1).RName = name;
            DeskPainter painter(s);
            painter.ensureSize(QSize(640, 440));
            painter.Clear();
            painter.DrawRyba(1);
            return painter.surface();
        };
        // Seven letters fit the body narrowed: all of them are drawn.
        QVERIFY(drawn(QStringLiteral("Ярослав")) != drawn(QStringLiteral("Яросл")));
        QVERIFY(drawn(QStringLiteral("Яросл")) != drawn(QStringLiteral("Яро")));
        QVERIFY(drawn(QString()) != drawn(QStringLiteral("Я")));
        // A name too long for the body is cut short, and says so with an ellipsis.
        const QString longName = QStringLiteral("Владимир Александрович");
        const QImage cut = drawn(longName);
        bool found = false;
        // The cut picture must match some prefix of k letters followed by an ellipsis, U+2026. The
        // search stops at the first match.
        for (int k = 1; k < longName.size() && !found; ++k)
            found = cut == drawn(longName.left(k) + QChar(0x2026));
        QVERIFY(found);
    }

    void aLargerScaleDrawsTheSameDeskLarger_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2.4") << 2.4;
        QTest::newRow("3") << 3.0;
    }

    void aLargerScaleDrawsTheSameDeskLarger()
    {
        QFETCH(double, scale);
        MatchState s;
        resetDesk(s);
        s.BorderOn = true;
        s.BordMode = 0;
        s.BordSimm = false;
        place(s, 1, 200, 200, 0).Col = s.RybaCol1;
        s.RybaTab(1).RName.clear();
        DeskPainter painter(s);
        painter.setScale(scale);
        painter.ensureSize(SurfaceSize);
        painter.UpdateWindow(nullptr);
        const QImage &img = painter.surface();
        // Subtracting 1e-9 keeps a product that lands a hair above a whole number, because the
        // scale is not exact in binary, from rounding up to one pixel too many.
        QCOMPARE(img.size(), QSize(qCeil(640 * scale - 1e-9), qCeil(440 * scale - 1e-9)));
        // The surface's device pixel ratio equals the scale, so in desk units it stays 640 x 440.
        QCOMPARE(img.deviceIndependentSize().toSize(), SurfaceSize);
        // Desk coordinates scale to surface pixels by truncation. At 2.4, for example, (5, 200)
        // becomes (12, 480).
        const auto at = [&](double x, double y) {
            return img.pixelColor(int(x * scale), int(y * scale));
        };
        // The wall on the left, the frame at the bottom, the body below the fish's centre,
        // the hole above it and the desk beside it, where the desk's own pixels put them.
        QCOMPARE(at(5, 200), QColor(Qt::black));
        QCOMPARE(at(300, 405), QColor(Qt::black));
        QCOMPARE(at(205, 215), QColor(255, 255, 128));
        QCOMPARE(at(205, 205 - 17), QColor(224, 224, 224));
        QCOMPARE(at(240, 205), QColor(224, 224, 224));
        // Lines as thick as the scale: a desk pixel is drawn at the finer pixels.
        int frame = 0;
        // Black pixels are counted down column 300 across desk rows 403 to 408. The one-pixel
        // frame at 405 must span between floor(scale) and ceil(scale) + 1 surface pixels; at 2.4
        // that is 2 to 4.
        for (int y = qFloor(403 * scale); y < qCeil(408 * scale); ++y)
            frame += img.pixelColor(int(300 * scale), y) == Qt::black ? 1 : 0;
        QVERIFY2(frame >= qFloor(scale) && frame <= qCeil(scale) + 1,
                 qPrintable(QString::number(frame)));
    }

    void distinctFishEachTakeTheirOwnColourAndNumber()
    {
        MatchState s;
        resetDesk(s, 8);
        for (int i = 1; i <= 8; ++i) {
            // Eight fish facing down at x = 110, 180, ... 600, all with the first default colour,
            // so any difference comes from the look.
            place(s, i, 40 + 70 * i, 200, Angles::Pi).Col = s.RybaCol1;
            s.RybaTab(i).RName.clear();
        }
        s.RybaTab(8).Col = 0x00336699; // a colour of its own, which it keeps
        const auto draw = [&](DeskPainter::FishLook look) {
            DeskPainter painter(s);
            painter.setFishLook(look);
            painter.ensureSize(QSize(640, 440));
            painter.UpdateWindow(nullptr);
            return painter.surface();
        };
        const QImage distinct = draw(DeskPainter::FishLook::Distinct);
        const QImage stored = draw(DeskPainter::FishLook::Stored);
        for (int i = 1; i <= 8; ++i) {
            const Ryba &r = s.RybaTab(i);
            const QPoint body(r.Xpos + 5, r.Ypos + 5 - 12); // the body, away from hole and name
            // Under the Distinct look, fish 1 to 7 take the palette's colour for their index,
            // while fish 8 keeps the non-default colour stored in its record.
            const QColor own = i < 8 ? FishPalette::colour(i) : DeskPainter::color(0x00336699);
            QCOMPARE(distinct.pixelColor(body), own);
            // The option: the colour the records keep, as the game always drew it.
            QCOMPARE(stored.pixelColor(body), DeskPainter::color(r.Col));
            // The number in the hole (17 below the centre, facing down), not in the old look.
            const QRect hole(r.Xpos + 5 - 5, r.Ypos + 5 + 17 - 5, 11, 11);
            const auto ink = [&](const QImage &img) {
                int n = 0;
                for (int y = hole.top(); y <= hole.bottom(); ++y)
                    for (int x = hole.left(); x <= hole.right(); ++x)
                        n += qGray(img.pixel(x, y)) < 100 ? 1 : 0;
                return n;
            };
            // The Distinct look must add more than 4 dark pixels in the hole over the Stored look;
            // fish 8 is exempt from this check.
            QVERIFY2(ink(distinct) > ink(stored) + 4 || i == 8, qPrintable(QString::number(i)));
        }
        // Only the drawing: the records keep their colours.
        QCOMPARE(s.RybaTab(1).Col, s.RybaCol1);
        QCOMPARE(s.RybaTab(8).Col, quint32(0x00336699));
    }

    void theSecondTeamIsStripedAndKeepsItsColour()
    {
        MatchState s;
        resetDesk(s, 2);
        s.TeamGame = true;
        Ryba &a = place(s, 1, 200, 200, 0);
        a.Col = s.RybaCol1;
        a.Com = 0;
        Ryba &b = place(s, 2, 400, 200, 0);
        b.Col = s.RybaCol2;
        b.Com = 1;
        a.RName.clear();
        b.RName.clear();
        DeskPainter painter(s);
        painter.setFishLook(DeskPainter::FishLook::Distinct);
        painter.ensureSize(QSize(640, 440));
        painter.UpdateWindow(nullptr);
        const QImage &img = painter.surface();
        // The body's lower half, clear of the hole: the team colour, and in the second
        // team's fish stripes of it darker.
        const auto shades = [&](const Ryba &r) {
            QSet<QRgb> seen;
            for (int y = r.Ypos + 5 + 2; y < r.Ypos + 5 + 16; ++y)
                for (int x = r.Xpos + 5 - 10; x < r.Xpos + 5 + 10; ++x)
                    seen.insert(img.pixel(x, y));
            return seen;
        };
        // The first team's patch holds its colour alone. The second team's patch holds its colour
        // and that colour darkened by darker(140).
        QCOMPARE(shades(a), QSet<QRgb>{DeskPainter::color(s.RybaCol1).rgb()});
        const QSet<QRgb> second = shades(b);
        QVERIFY(second.contains(DeskPainter::color(s.RybaCol2).rgb()));
        QVERIFY(second.contains(DeskPainter::color(s.RybaCol2).darker(140).rgb()));
        // fishColour reports the team colour, not the stripes and not a palette entry.
        QCOMPARE(painter.fishColour(1), DeskPainter::color(s.RybaCol1));
        QCOMPARE(painter.fishColour(2), DeskPainter::color(s.RybaCol2));
    }

    void atTwiceTheResolutionTheDeskIsDrawnAtTheScreensPixels()
    {
        MatchState s;
        resetDesk(s);
        s.BorderOn = true;
        s.BordMode = 1;
        s.BordSimm = false;
        s.PipaOn = true;
        s.PipaCount = 4;
        s.PipaTab(1) = {330, 200, true};
        place(s, 1, 200, 200, 0.7).Col = s.RybaCol1;
        s.RybaTab(1).RName = QStringLiteral("Щука");
        place(s, 2, 400, 300, 0).Col = s.RybaCol2;
        // The integer scale converts to setScale's argument.
        const auto draw = [&](int scale) {
            DeskPainter painter(s);
            painter.setScale(scale);
            painter.ensureSize(SurfaceSize);
            painter.UpdateWindow(nullptr);
            painter.PipaUpdate();
            return painter.surface();
        };
        const QImage one = draw(1);
        const QImage two = draw(2);
        // Twice as many pixels at device pixel ratio 2, the same desk in desk units.
        QCOMPARE(two.size(), SurfaceSize * 2);
        QCOMPARE(two.devicePixelRatio(), 2.0);
        QCOMPARE(two.deviceIndependentSize().toSize(), SurfaceSize);

        // Where a desk pixel and its neighbours are one colour, its four pixels are that
        // colour: the same picture, in the same places.
        int same = 0;
        // Every third interior pixel is sampled, 213 * 146 = 31098 of them. More than 20000 must
        // sit in a uniform 3 x 3 patch and map to a 2 x 2 block of the same colour.
        for (int y = 1; y < SurfaceSize.height() - 1; y += 3)
            for (int x = 1; x < SurfaceSize.width() - 1; x += 3) {
                const QRgb c = one.pixel(x, y);
                bool uniform = true;
                for (int dy = -1; dy <= 1 && uniform; ++dy)
                    for (int dx = -1; dx <= 1 && uniform; ++dx)
                        uniform = one.pixel(x + dx, y + dy) == c;
                if (!uniform)
                    continue;
                for (int k = 0; k < 4; ++k)
                    QCOMPARE(two.pixel(2 * x + k % 2, 2 * y + k / 2), c);
                ++same;
            }
        QVERIFY(same > 20000);

        // Edges are drawn at the finer pixels, not blown up: around the fish, the name
        // and the post some 2 x 2 blocks hold two colours.
        int fine = 0;
        // One box around fish 1 and its name, one around the post. Each desk pixel whose 2 x 2
        // block is not one colour counts as fine detail.
        for (const QRect &around : {QRect(170, 170, 70, 70), QRect(320, 190, 30, 30)})
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x) {
                    const QRgb c = two.pixel(2 * x, 2 * y);
                    if (two.pixel(2 * x + 1, 2 * y) != c || two.pixel(2 * x, 2 * y + 1) != c ||
                        two.pixel(2 * x + 1, 2 * y + 1) != c)
                        ++fine;
                }
        QVERIFY(fine > 100);

        // Moving a fish at twice the resolution leaves no trace behind.
        DeskPainter painter(s);
        painter.setScale(2);
        painter.ensureSize(SurfaceSize);
        painter.UpdateWindow(nullptr);
        painter.PipaUpdate();
        // Fish 2 moves away and back. Each erase must restore the doubled pixels exactly, so the
        // end picture equals the one drawn without moving.
        painter.EraseRyba(2);
        s.RybaTab(2).Xpos = 100;
        painter.DrawRyba(2);
        painter.EraseRyba(2);
        s.RybaTab(2).Xpos = 400;
        painter.DrawRyba(2);
        QCOMPARE(painter.surface(), two);
    }

    void postsAreGreyCircles()
    {
        MatchState s;
        resetDesk(s);
        // PipaOn is not set here; PipaUpdate still draws the post flagged true and leaves the one
        // flagged false as desk.
        s.PipaCount = 4;
        s.PipaTab(1) = {70, 70, true};
        s.PipaTab(2) = {530, 70, false};
        DeskPainter painter(s);
        painter.ensureSize(QSize(640, 440));
        painter.Clear();
        painter.PipaUpdate();
        // (75, 75) is the post's centre after the 5-pixel offset.
        QCOMPARE(painter.surface().pixelColor(75, 75), QColor(192, 192, 192));
        QCOMPARE(painter.surface().pixelColor(535, 75), QColor(224, 224, 224));
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestDeskPainter)
#include "tst_deskpainter.moc"
