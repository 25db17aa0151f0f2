/*
 * Drives DeskPainter over a freshly reset MatchState on a 640x440 surface and checks single
 * pixels: the frame thickened by the wall settings, a fish drawn and erased, the name cut to five
 * letters, and posts. Each test sizes the painter with ensureSize before drawing, then calls Clear
 * before a single fish or the posts are drawn. The colour (224, 224, 224) is what the tests expect
 * wherever nothing is drawn.
 */
#include "Desk.h"
#include "match/DeskPainter.h"

#include <QImage>
#include <QTest>

class TestDeskPainter : public QObject
{
    Q_OBJECT

    static bool black(const QImage &img, int x, int y) { return img.pixelColor(x, y) == Qt::black; }

private slots:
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
        // Mode 2 is neither 0 nor 1, so even with BorderOn no wall is drawn.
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
        // Table must report success before its surface is read.
        QVERIFY(painter.Table(nullptr));
        const QImage &img = painter.surface();
        // The frame itself is always there: x = 5 .. 605, y = 5 .. 405.
        QVERIFY(black(img, 300, 5) && black(img, 300, 405) && black(img, 5, 200));
        // A thick wall covers the rows on both sides of the frame line: a top wall makes rows 4, 5
        // and 6 black at x = 300.
        QCOMPARE(black(img, 300, 4) && black(img, 300, 6), thickTop);
        QCOMPARE(black(img, 300, 404) && black(img, 300, 406), thickBottom);
        QCOMPARE(black(img, 4, 200) && black(img, 6, 200), thickLeft);
    }

    void fishIsBodyBumpAndHole()
    {
        MatchState s;
        resetDesk(s);
        // With angle 0 the front points up; the checks treat (205, 205) as the fish's centre on
        // the surface.
        Ryba &r = place(s, 1, 200, 200, 0); // front up
        r.Col = 0x0080FFFF;                 // RGB(255, 255, 128)
        r.RName.clear();
        DeskPainter painter(s);
        painter.ensureSize(QSize(640, 440));
        painter.Clear();
        painter.DrawRyba(1);
        const QImage &img = painter.surface();
        const QColor fill(255, 255, 128);
        QCOMPARE(img.pixelColor(205, 215), fill);                       // the body below the centre
        QCOMPARE(img.pixelColor(205, 205 - 26), fill);                  // the bump, 26 up
        QCOMPARE(img.pixelColor(205, 205 - 17), QColor(224, 224, 224)); // the hole, 17 up
        QCOMPARE(img.pixelColor(205, 205 - 29), QColor(224, 224, 224)); // past the bump
        QVERIFY(black(img, 205, 225) || black(img, 205, 224));          // the outline below

        // Erasing must return both the body and the bump to the background colour.
        painter.EraseRyba(1);
        const QImage &erased = painter.surface();
        QCOMPARE(erased.pixelColor(205, 215), QColor(224, 224, 224));
        QCOMPARE(erased.pixelColor(205, 205 - 26), QColor(224, 224, 224));
    }

    void namesShowTheirFirstFiveLetters()
    {
        MatchState s;
        resetDesk(s);
        // An angle of about pi turns the fish half a turn from the front-up case above.
        place(s, 1, 200, 200, 3.14159).Col = s.RybaCol1;
        // Each call builds a new painter on the same state, so two images differ only by the name.
        const auto drawn = [&](const QString &name) {
            s.RybaTab(1).RName = name;
            DeskPainter painter(s);
            painter.ensureSize(QSize(640, 440));
            painter.Clear();
            painter.DrawRyba(1);
            return painter.surface();
        };
        // The seven-letter name must draw exactly like its first five letters.
        QCOMPARE(drawn(QStringLiteral("Ярослав")), drawn(QStringLiteral("Яросл")));
        QVERIFY(drawn(QStringLiteral("Яросл")) != drawn(QStringLiteral("Яро")));
        QVERIFY(drawn(QString()) != drawn(QStringLiteral("Я")));
    }

    void postsAreGreyCircles()
    {
        MatchState s;
        resetDesk(s);
        // Four posts are counted but only the first two are set; the third field decides whether a
        // post is drawn: post 1 (true) is grey at 75, 75, and post 2 (false) leaves the
        // background.
        s.PipaCount = 4;
        s.PipaTab(1) = {70, 70, true};
        s.PipaTab(2) = {530, 70, false};
        DeskPainter painter(s);
        painter.ensureSize(QSize(640, 440));
        painter.Clear();
        painter.PipaUpdate();
        QCOMPARE(painter.surface().pixelColor(75, 75), QColor(192, 192, 192));
        QCOMPARE(painter.surface().pixelColor(535, 75), QColor(224, 224, 224));
    }
};

QTEST_MAIN(TestDeskPainter)
#include "tst_deskpainter.moc"
