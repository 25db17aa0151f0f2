// A match played with the keys ends: it is stored in the hall of fame with a copy of its
// record, and "Как это было" on the results shows its paths, its chart and its figures.

#include "core/files/TextCodec.h"
#include "core/match/MatchFigures.h"
#include "Desk.h"
#include "desktop/desk/FishPalette.h"
#include "desktop/desk/PathPicture.h"
#include "desktop/play/frmPictures.h"
#include "desktop/play/frmResult.h"
#include "MatchFixture.h"
#include "records/RecordsDb.h"

#include <QFile>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

constexpr int QuarterTurn = 30; // arrow presses, 3 degrees each

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void finishedMatchIsStoredAndShownInPictures()
    {
        MatchFixture f;
        f.setUp(2, false);
        // Fish 1 strikes fish 2, lying just right of it, off the desk at full force.
        place(f.state(), 1, 100, 200, 0);
        place(f.state(), 2, 150, 200, 0);
        frmMain *w = f.start();
        f.strike(-QuarterTurn, QuarterTurn, 100);
        QTRY_VERIFY(!w->isVisible());
        frmResult *result = f.game.result();
        QTRY_VERIFY(result->isVisible());

        // Stored when it ended, with its own copy of the record.
        RecordsDb db;
        QCOMPARE(db.open(QStringLiteral("records.sqlite")), RecordsDb::Opened::Existing);
        QCOMPARE(db.matchCount(), 1);
        const MatchRecord stored = db.match(db.hall().recent.value(0).id);
        QCOMPARE(stored.kind, QStringLiteral("quick"));
        QCOMPARE(stored.winner, QStringLiteral("Рыба1"));
        QCOMPARE(stored.perished, (QList<int>{2, 1}));
        QCOMPARE(stored.seats.size(), 2);
        QCOMPARE(stored.seats[0].name, QStringLiteral("Рыба1"));
        QVERIFY(stored.seats[0].won && !stored.seats[1].won);
        QCOMPARE(stored.seats[0].strikes, 1);
        QCOMPARE(stored.seats[0].knocked, 1);
        QCOMPARE(stored.seats[0].hardestStrike, 100);
        QCOMPARE(stored.seats[1].strikes, 0);
        QVERIFY(stored.seats[1].longestSlide > 400);
        QVERIFY(!stored.replayPath.isEmpty());
        QCOMPARE(bytes(stored.replayPath), bytes(QStringLiteral("pvx.sav")));

        auto *pictures = result->findChild<QPushButton *>(QStringLiteral("cmdPictures"));
        QVERIFY(pictures && pictures->isEnabled());
        QTest::mouseClick(pictures, Qt::LeftButton);
        frmPictures *shown = f.game.pictures();
        QVERIFY(shown && shown->isVisible());
        QVERIFY(result->isVisible());

        QCOMPARE(shown->alive->points(), (QList<QPointF>{{0, 2}, {1, 1}}));
        QCOMPARE(shown->players->rowCount(), 2);
        const auto cell = [shown](int row, int column) {
            return shown->players->item(row, column)->text();
        };
        QCOMPARE(cell(0, 0), QStringLiteral("Рыба1"));
        QCOMPARE(cell(0, 1), QStringLiteral("1"));
        QCOMPARE(cell(0, 2), QStringLiteral("1"));
        QCOMPARE(cell(1, 3), QStringLiteral("0"));
        QCOMPARE(cell(0, 5), QStringLiteral("100"));

        // Fish 2's path runs right along its row in its own hue (both fish share the
        // yellow of a quick game), and ends past the right edge.
        const MatchFigures *figures = f.game.figures();
        const QList<QPoint> &path = figures->path(2);
        QVERIFY(path.size() > 10);
        const QColor hue = PathPicture::pathColour(f.state(), 2);
        QVERIFY(hue != PathPicture::pathColour(f.state(), 1));
        // The colour the desk draws fish 2 in, so the key reads the same on both.
        QCOMPARE(hue, FishPalette::colour(2));
        QCOMPARE(shown->players->item(1, 0)->background().color(), hue);
        const QImage picture = shown->desk->picture().convertToFormat(QImage::Format_RGB32);
        const QPoint middle = path[path.size() / 2] + QPoint(5, 5);
        QCOMPARE(QColor(picture.pixel(middle)), hue);
        QVERIFY(path.last().x() > f.state().MaxX);

        QTest::keyClick(shown, Qt::Key_Escape);
        QVERIFY(!shown->isVisible());
        QVERIFY(result->isVisible());
        // Open again, then leave the results: the pictures go with them.
        QTest::mouseClick(pictures, Qt::LeftButton);
        QVERIFY(shown->isVisible());
        QTest::mouseClick(result->findChild<QPushButton *>(QStringLiteral("cmdBack")),
                          Qt::LeftButton);
        QVERIFY(!result->isVisible());
        QVERIFY(!shown->isVisible());
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
