// Clips of recorded matches: each kind read back by FFmpeg's libraries with its frames,
// size and pictures; the turns chosen; nothing left on disk by a clip broken off or
// failed; damaged records refused with their message; the export from the results
// window driven by the player's clicks.

#include "ClipFrames.h"
#include "core/files/ReplayRecord.h"
#include "core/files/SettingsForm.h"
#include "core/match/ReplaySimulator.h"
#include "core/model/MatchState.h"
#include "core/physics/PhysicsEvents.h"
#include "desktop/clip/ClipMaker.h"
#include "desktop/clip/VideoExport.h"
#include "desktop/desk/DeskPainter.h"
#include "desktop/play/frmMain.h"
#include "desktop/play/frmResult.h"
#include "PlayerHands.h"
#include "ScratchFolder.h"
#include "TestPlatform.h"

#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString Sim = QStringLiteral(PVX_TEST_DATA "/sim/");
// Five turns on a 600 x 400 desk with walls top and bottom; the winner is left alone.
const QString Record = Sim + QStringLiteral("two-players-top-walls.sav");

struct Start
{
    MatchState state;
    QList<ReplayMove> moves;
};

Start loadRecord(const QString &path)
{
    Start s;
    SettingsForm form;
    ReplayRecord::Loaded loaded;
    const QString error = ReplayRecord::Load(path, s.state, form, loaded).description;
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    s.moves = loaded.moves;
    return s;
}

// The match after its first `turns` moves, played by the core alone.
ReplaySimulator::Result playTurns(MatchState &state, const QList<ReplayMove> &moves, int turns)
{
    PhysicsEvents silent;
    ReplaySimulator sim(state, silent);
    return sim.run(moves.mid(0, turns));
}

// The desk as the window's painter draws it for this state, at its own size.
QImage painted(const MatchState &state, bool oneColour)
{
    DeskPainter painter(state);
    painter.setFishLook(oneColour ? DeskPainter::FishLook::Stored
                                  : DeskPainter::FishLook::Distinct);
    const QSize size(state.MaxX + 10, state.MaxY + 10);
    painter.ensureSize(size);
    QString error;
    painter.UpdateWindow(&error);
    if (state.PipaOn)
        painter.PipaUpdate();
    return painter.surface().copy(QRect(QPoint(), size));
}

// The share of pixels whose brightness differs by more than the encoding leaves on edges:
// the formats of the videos keep the colour at half the resolution, the brightness whole.
double differing(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 wrong = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            if (qAbs(qGray(p[col]) - qGray(q[col])) > 48)
                ++wrong;
    }
    return double(wrong) / (qint64(x.width()) * x.height());
}

// The bytes of the files this process holds open in the current folder. The clip's
// temporary file has no name of its own where the system allows it (Linux), so it is
// found by what the process holds.
qint64 openHere()
{
    const QString here = QDir::currentPath() + u'/';
    const QDir held(QStringLiteral("/proc/self/fd"));
    qint64 bytes = 0;
    for (const QString &fd : held.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(held.filePath(fd)).startsWith(here))
            bytes += QFileInfo(held.filePath(fd)).size();
    }
    return bytes;
}

// A picture equals the painter's when fewer than this share of its pixels (50 of a
// 600 x 400 desk) differ clearly; the outline of one fish out of place makes several
// times as many.
constexpr double SamePicture = 0.0002;

} // namespace

class TestClipMaker : public QObject
{
    Q_OBJECT

    ScratchFolder m_scratch;

private slots:
    void init() { m_scratch.enterEmpty(); }

    void clipReadsBackWithItsFramesAndPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("pixelFormat");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("fps");
        // The fish as "Цвета рыб" asks: each its own colour, or the one they are stored in.
        QTest::addColumn<bool>("oneColour");
        // 0: to the end of the record
        QTest::newRow("mp4, whole match") << "clip.mp4"
                                          << "h264"
                                          << "yuv420p" << 1 << 0 << 30 << false;
        QTest::newRow("webm, turns 2-3, one colour") << "clip.webm"
                                                     << "vp9"
                                                     << "yuv420p" << 2 << 3 << 25 << true;
        QTest::newRow("gif, last turn") << "clip.GIF"
                                        << "gif"
                                        << "bgra" << 5 << 5 << 20 << false;
    }
    void clipReadsBackWithItsFramesAndPictures()
    {
        QFETCH(QString, name);
        QFETCH(QString, codec);
        QFETCH(QString, pixelFormat);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, fps);
        QFETCH(bool, oneColour);

        const Start start = loadRecord(Record);
        const QSize desk(start.state.MaxX + 10, start.state.MaxY + 10);
        MatchState before = start.state;
        const qint64 stepsBefore = playTurns(before, start.moves, first - 1).steps;
        MatchState after = start.state;
        const ReplaySimulator::Result played =
            playTurns(after, start.moves, last > 0 ? last : int(start.moves.size()));
        const int turns = (last > 0 ? last : played.turns) - first + 1;
        // Rest, then each turn's aim, its steps at 10 ms and its pause, then rest.
        const qint64 ticks = ClipMaker::IntroTicks + ClipMaker::OutroTicks +
                             turns * (ClipMaker::AimTicks + ClipMaker::PauseTicks) + played.steps -
                             stepsBefore;
        const qint64 frames = (ticks * fps + 99) / 100;

        ClipMaker maker;
        QCOMPARE(maker.load(Record), QString());
        // The frame holds the desk with room round it for the aiming marks.
        const QSize framed = maker.deskSize();
        QCOMPARE(framed, desk + QSize(2 * ClipMaker::MarkReach, 2 * ClipMaker::MarkReach));
        ClipMaker::Options options;
        options.size = framed;
        options.fps = fps;
        options.firstTurn = first;
        options.lastTurn = last;
        options.oneColour = oneColour;
        QString error;
        QCOMPARE(maker.render(name, options, {}, &error), ClipMaker::Result::Done);
        QCOMPARE(error, QString());
        QCOMPARE(maker.framesWritten(), frames);

        const ClipFrames clip = ClipFrames::read(name, fps);
        QCOMPARE(clip.error, QString());
        QCOMPARE(clip.codec, codec);
        QCOMPARE(clip.pixelFormat, pixelFormat);
        QCOMPARE(clip.size, framed);
        // A picture that stays is kept once: the last one is stored at the last frame.
        QVERIFY(clip.pictures.size() > 2);
        QVERIFY(clip.pictures.size() <= frames);
        QCOMPARE(clip.frameOf.first(), 0);
        QCOMPARE(clip.frameOf.last(), frames - 1);

        const QImage firstPicture = painted(before, oneColour);
        const QImage lastPicture = painted(after, oneColour);
        QVERIFY2(differing(firstPicture, lastPicture) > 3 * SamePicture,
                 "the turns chosen move no fish");
        const QRect deskArea(QPoint(ClipMaker::MarkReach, ClipMaker::MarkReach), desk);
        const auto deskOf = [&](const QImage &picture) { return picture.copy(deskArea); };
        QVERIFY2(
            differing(deskOf(clip.pictures.first()), firstPicture) < SamePicture,
            qPrintable(QString::number(differing(deskOf(clip.pictures.first()), firstPicture))));
        // The fish look as the clip was asked to draw them, not as the other choice would.
        QVERIFY(differing(deskOf(clip.pictures.first()), painted(before, !oneColour)) >
                SamePicture);
        // A clip that reaches the match's end names the winner over its last frames: the
        // desk as it ended is the picture before them.
        const bool ends = last == 0 || last == start.moves.size();
        qsizetype rest = clip.pictures.size() - 1;
        while (rest > 0 && differing(deskOf(clip.pictures.at(rest)), lastPicture) >= SamePicture)
            --rest;
        QVERIFY2(differing(deskOf(clip.pictures.at(rest)), lastPicture) < SamePicture,
                 qPrintable(QString::number(differing(deskOf(clip.pictures.last()), lastPicture))));
        QCOMPARE(rest < clip.pictures.size() - 1, ends);
    }

    // A frame of another size holds the whole desk, as drawn or scaled, centred on the
    // window's grey, and nothing else.
    void otherSizesHoldTheDesk_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        const QString big = Sim + QStringLiteral("seven-players-big-desk.sav"); // 1000 x 700
        QTest::newRow("mp4, desk scaled up") << Record << "clip.mp4" << QSize(1280, 720);
        QTest::newRow("mp4, desk as drawn") << big << "clip.mp4" << QSize(1280, 720);
        QTest::newRow("webm, desk scaled down") << big << "clip.webm" << QSize(720, 404);
        QTest::newRow("gif, desk as drawn") << big << "clip.gif" << QSize(1100, 730);
        QTest::newRow("gif, desk scaled down") << Record << "clip.gif" << QSize(320, 240);
    }
    void otherSizesHoldTheDesk()
    {
        QFETCH(QString, record);
        QFETCH(QString, name);
        QFETCH(QSize, size);
        ClipMaker maker;
        QCOMPARE(maker.load(record), QString());
        ClipMaker::Options options;
        options.size = size;
        options.lastTurn = 1;
        QString error;
        QCOMPARE(maker.render(name, options, {}, &error), ClipMaker::Result::Done);
        const ClipFrames clip = ClipFrames::read(name, options.fps);
        QCOMPARE(clip.size, size);
        const QImage first = clip.pictures.first();
        // The frame's corners show the grey round the desk, its centre the desk's grey.
        const int grey = 224;
        for (const QPoint p : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1),
                               QPoint(size.width() / 2, size.height() / 2)})
            QVERIFY2(qAbs(qGray(first.pixel(p)) - grey) < 12,
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        // Across the middle the grey margins left and right of the desk are equal: the
        // desk is centred and nothing lies beside it. (The desk's own margin is one
        // pixel wider on the left than on the right.)
        const int y = size.height() / 2;
        int left = 0;
        while (left < size.width() - 1 && qAbs(qGray(first.pixel(left, y)) - grey) < 12)
            ++left;
        int right = size.width() - 1;
        while (right > 0 && qAbs(qGray(first.pixel(right, y)) - grey) < 12)
            --right;
        const int rightMargin = size.width() - 1 - right;
        QVERIFY2(left < size.width() / 4 && qAbs(left - rightMargin) <= 3,
                 qPrintable(QStringLiteral("%1 and %2").arg(left).arg(rightMargin)));
    }

    // The ring round a fish at the desk's edge shows whole, past the window's margin, and
    // the last frames of a match name its winner on a pale band across the middle.
    void marksShowWholeAndTheEndNamesTheWinner()
    {
        ClipMaker maker;
        QCOMPARE(maker.load(Record), QString());
        ClipMaker::Options options;
        options.size = maker.deskSize();
        options.fps = 10;
        QString error;
        QCOMPARE(maker.render(QStringLiteral("clip.mp4"), options, {}, &error),
                 ClipMaker::Result::Done);
        const ClipFrames clip = ClipFrames::read(QStringLiteral("clip.mp4"), options.fps);
        QCOMPARE(clip.error, QString());
        QVERIFY(clip.pictures.size() > 3);
        // Marks left of the window's margin: the first fish lies 30 pixels from the desk's
        // left edge and its ring reaches 40.
        const auto marked = [](const QImage &picture) {
            int count = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < ClipMaker::MarkReach; ++x)
                    if (qAbs(qGray(picture.pixel(x, y)) - 224) > 40)
                        ++count;
            return count;
        };
        QCOMPARE(marked(clip.pictures.at(0)), 0); // the desk at rest
        QVERIFY(marked(clip.pictures.at(1)) > 5); // the first turn's aim
        // Pale yellow across the middle row: the band round the winner's name.
        const auto band = [](const QImage &picture) {
            const int y = picture.height() / 2;
            int count = 0;
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 200 && c.blue() < c.red() - 20)
                    ++count;
            }
            return count;
        };
        QVERIFY(band(clip.pictures.last()) > 40);
        QCOMPARE(band(clip.pictures.first()), 0);
    }

    // Broken off, or not writable: no clip and no temporary file, and a file of that
    // name stays as it was.
    void brokenOffOrFailedLeavesNoFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("stopAt"); // the progress call that says stop; 0 never
        QTest::addColumn<QString>("folder");
        QTest::newRow("mp4 broken off") << "clip.mp4" << 10 << "";
        QTest::newRow("gif broken off in its palette") << "clip.gif" << 10 << "";
        QTest::newRow("gif broken off in its frames") << "clip.gif" << 200 << "";
        QTest::newRow("folder missing") << "none/clip.webm" << 0 << "";
        QTest::newRow("folder read-only") << "ro/clip.mp4" << 0 << "ro";
        QTest::newRow("type unknown") << "clip.avi" << 0 << "";
    }
    void brokenOffOrFailedLeavesNoFile()
    {
        QFETCH(QString, name);
        QFETCH(int, stopAt);
        QFETCH(QString, folder);
        if (!folder.isEmpty()) {
            QVERIFY(QDir().mkdir(folder));
            writeFile(name, "old");
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            if (QFileInfo(folder + QStringLiteral("/probe")).isWritable() ||
                QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
                QSKIP("root writes into read-only folders");
        } else if (stopAt > 0) {
            writeFile(name, "old");
        }
        const QStringList filesBefore =
            QDir(QFileInfo(name).path()).entryList(QDir::Files | QDir::Hidden);

        ClipMaker maker;
        QCOMPARE(maker.load(Record), QString());
        ClipMaker::Options options;
        options.size = QSize(320, 200);
        int calls = 0;
        QString error;
        const ClipMaker::Result result = maker.render(
            name, options, [&](qint64, qint64) { return ++calls != stopAt; }, &error);
        if (stopAt > 0) {
            QCOMPARE(result, ClipMaker::Result::Cancelled);
            QCOMPARE(calls, stopAt);
        } else {
            QCOMPARE(result, ClipMaker::Result::Failed);
            QVERIFY(!error.isEmpty());
        }
        if (!folder.isEmpty())
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        QCOMPARE(QDir(QFileInfo(name).path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
        if (!filesBefore.isEmpty())
            QCOMPARE(readFile(name), QByteArray("old"));
    }

    // The clip goes to disk as it is made, into a temporary file beside its place: the
    // memory does not hold it, the old file stays whole until the clip is complete, and
    // the new one then takes its place.
    void theClipIsWrittenAsItIsMadeBesideItsPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("mp4") << "clip.mp4";
        QTest::newRow("gif") << "clip.gif";
    }
    void theClipIsWrittenAsItIsMadeBesideItsPlace()
    {
        QFETCH(QString, name);
        writeFile(name, "old");
        ClipMaker maker;
        QCOMPARE(maker.load(Record), QString());
        ClipMaker::Options options;
        // Large enough to pass the encoder's and the file's buffers before the end.
        options.size = QSize(1280, 800);
        qint64 grownTo = 0;
        bool oldWhole = true;
        QString error;
        QCOMPARE(maker.render(
                     name, options,
                     [&](qint64 done, qint64 total) {
                         if (done == total - 1) {
                             grownTo = openHere();
                             oldWhole = readFile(name) == "old";
                         }
                         return true;
                     },
                     &error),
                 ClipMaker::Result::Done);
        QCOMPARE(error, QString());
        QVERIFY2(grownTo > 1024, qPrintable(QString::number(grownTo)));
        QVERIFY(oldWhole);
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{name});
        QVERIFY(QFileInfo(name).size() >= grownTo);
        QCOMPARE(ClipFrames::read(name, options.fps).error, QString());
    }

    // A clip lasts an hour at most: a longer match is cut after the last whole turn
    // within it, and the clip maker tells which turns it shows.
    void aLongMatchIsCutToAnHour_data()
    {
        QTest::addColumn<int>("turns");
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("cut");
        // Each small strike takes its aim, a few steps and its pause: 1.1 s and more.
        QTest::newRow("a short evening") << 100 << 1 << false;
        QTest::newRow("four thousand strikes") << 4000 << 1 << true;
        QTest::newRow("from the middle") << 4000 << 2000 << false;
        QTest::newRow("from the middle, on") << 8000 << 2000 << true;
    }
    void aLongMatchIsCutToAnHour()
    {
        QFETCH(int, turns);
        QFETCH(int, first);
        QFETCH(bool, cut);
        const Start start = loadRecord(Record);
        // Nudges that move no fish off the desk, to and fro.
        QList<ReplayMove> moves;
        for (int k = 0; k < turns; ++k) {
            ReplayMove m = start.moves.first();
            m.Xvec = k % 4 < 2 ? 3 : -3;
            m.Yvec = 0;
            m.G = 0;
            moves << m;
        }
        ClipMaker maker;
        QCOMPARE(maker.setMatch(start.state, moves), QString());
        QCOMPARE(maker.turns(), turns);
        ClipMaker::Options options;
        options.size = QSize(32, 32);
        options.fps = 1;
        options.firstTurn = first;
        QString error;
        QCOMPARE(maker.render(QStringLiteral("clip.mp4"), options, {}, &error),
                 ClipMaker::Result::Done);
        QCOMPARE(maker.cut(), cut);
        QCOMPARE(maker.shownFrom(), first);
        const qint64 ticks = maker.ticks(options);
        QVERIFY(ticks <= ClipMaker::MaxTicks);
        QCOMPARE(maker.framesWritten(), (ticks + 99) / 100);
        if (cut) {
            QVERIFY(maker.shownTo() < turns);
            // One turn more would have made it longer than an hour.
            ClipMaker::Options more = options;
            more.lastTurn = maker.shownTo() + 1;
            const int shownTo = maker.shownTo();
            QCOMPARE(maker.lastTurnShown(more), shownTo);
            QVERIFY(ticks > ClipMaker::MaxTicks - 2 * ClipMaker::TicksPerSecond);
        } else {
            QCOMPARE(maker.shownTo(), turns);
        }
    }

    // A damaged record is refused with the words of the game's replay start.
    void damagedRecordGivesItsMessage_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &f : QDir(Sim + QStringLiteral("bad")).entryList({"*.sav"}))
            QTest::newRow(qPrintable(f)) << Sim + QStringLiteral("bad/") + f;
    }
    void damagedRecordGivesItsMessage()
    {
        QFETCH(QString, file);
        MatchState state;
        SettingsForm form;
        ReplayRecord::Loaded loaded;
        const QString expected = ReplayRecord::Load(file, state, form, loaded).description;
        QVERIFY(!expected.isEmpty());
        ClipMaker maker;
        QCOMPARE(maker.load(file), expected);
    }

    // The results window after a recorded match: the player saves its last strike as a
    // GIF, or breaks the work off; either way the window goes away.
    // The record's buttons of the results say why they are off.
    void recordButtonsSayWhyTheyAreOff_data()
    {
        QTest::addColumn<bool>("record");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("tip");
        QTest::newRow("a record") << true << QString() << QString();
        const QString loaded = QStringLiteral("Продолженная сохраненная игра не записывается: "
                                              "повтор пишется только с первого хода быстрой игры.");
        QTest::newRow("a loaded game") << false << loaded << loaded;
        QTest::newRow("no reason given")
            << false << QString() << QStringLiteral("Повтора этой партии нет.");
    }
    void recordButtonsSayWhyTheyAreOff()
    {
        QFETCH(bool, record);
        QFETCH(QString, reason);
        QFETCH(QString, tip);
        TestPlatform platform;
        MatchState state;
        frmResult result(state, platform);
        result.setNoRecordReason(reason);
        result.Update(true, {}, record, false);
        for (const char *name : {"cmdSavePovt", "cmdSaveVideo"}) {
            auto *button = result.findChild<QPushButton *>(QString::fromLatin1(name));
            QCOMPARE(button->isEnabled(), record);
            QCOMPARE(button->toolTip(), tip);
        }
    }

    void resultsWindowSavesTheClip_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("saved") << false;
        QTest::newRow("broken off") << true;
    }
    void resultsWindowSavesTheClip()
    {
        QFETCH(bool, cancel);
        QVERIFY(QFile::copy(Record, QStringLiteral("pvx.sav")));
        TestPlatform platform;
        MatchState state;
        frmResult result(state, platform);
        result.show();
        // A match that left its record behind.
        result.Update(true, {}, true, false);
        auto *saveVideo = result.findChild<QPushButton *>(QStringLiteral("cmdSaveVideo"));
        QVERIFY(saveVideo && saveVideo->isEnabled());
        const QString out = QDir::current().filePath(QStringLiteral("strike"));
        platform.paths.enqueue(out);
        platform.chosenType = 2; // GIF: the name gets its suffix

        QTest::mouseClick(saveVideo, Qt::LeftButton);
        auto *exportWindow = result.findChild<VideoExport *>();
        QVERIFY(exportWindow);
        QTRY_VERIFY(exportWindow->isVisible());
        QCOMPARE(exportWindow->path(), out + QStringLiteral(".gif"));
        QVERIFY(exportWindow->optLast->isEnabled());
        QTest::mouseClick(exportWindow->optLast, Qt::LeftButton, {},
                          exportWindow->optLast->rect().center());
        QVERIFY(exportWindow->optLast->isChecked());
        QSignalSpy ended(exportWindow, &VideoExport::finishedWith);
        QTest::mouseClick(exportWindow->cmdSave, Qt::LeftButton);
        QVERIFY(!exportWindow->cmdSave->isEnabled());
        if (cancel)
            QTest::mouseClick(exportWindow->cmdCancel, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 60000);
        const auto ending = ended.first().first().value<ClipMaker::Result>();
        if (cancel) {
            QCOMPARE(ending, ClipMaker::Result::Cancelled);
            QVERIFY(!QFile::exists(out + QStringLiteral(".gif")));
            QVERIFY(platform.shown.isEmpty());
        } else {
            QCOMPARE(ending, ClipMaker::Result::Done);
            QCOMPARE(platform.texts().last(),
                     QStringLiteral("Файл ") + out + QStringLiteral(".gif успешно сохранен!"));
            const ClipFrames clip = ClipFrames::read(out + QStringLiteral(".gif"), 30);
            QCOMPARE(clip.error, QString());
            QCOMPARE(clip.size, QSize(640, 400));
        }
        // The window deletes itself once the work is over.
        QTRY_VERIFY(!result.findChild<VideoExport *>());
    }

    // The replay viewer saves the match it shows, from its start, whatever turn it has
    // reached; the replay waits meanwhile and then plays on to its end.
    void replayViewerSavesTheWholeMatch()
    {
        Start start = loadRecord(Record);
        TestPlatform platform;
        platform.timerDivisor = 100;
        frmMain w(std::make_shared<Match>(start.state, MatchKind::Replay, MatchTeams{}, platform),
                  platform);
        w.setReplay(start.moves);
        w.Init();
        // The first strike is applied and its motion is about to run.
        QVERIFY(w.motionRunning());
        QAction *save = w.action(QStringLiteral("mnuItemSaveVideo"));
        QVERIFY(save->isVisible());
        platform.paths.enqueue(QDir::current().filePath(QStringLiteral("match.webm")));
        save->trigger();
        auto *exportWindow = w.findChild<VideoExport *>();
        QVERIFY(exportWindow);
        QVERIFY(!w.motionRunning());
        const qint64 heldAt = w.stepCount();
        qint64 stepsAtEnd = -1;
        connect(exportWindow, &VideoExport::finishedWith, this,
                [&] { stepsAtEnd = w.stepCount(); });
        QSignalSpy ended(exportWindow, &VideoExport::finishedWith);
        QTest::mouseClick(exportWindow->cmdSave, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 60000);
        QCOMPARE(ended.first().first().value<ClipMaker::Result>(), ClipMaker::Result::Done);
        QCOMPARE(stepsAtEnd, heldAt);

        ClipMaker fromRecord;
        QCOMPARE(fromRecord.load(Record), QString());
        ClipMaker::Options options;
        options.size = QSize(1280, 720);
        const ClipFrames clip = ClipFrames::read(QStringLiteral("match.webm"), options.fps);
        QCOMPARE(clip.error, QString());
        QCOMPARE(clip.frameOf.last() + 1, fromRecord.frameCount(options));
        // The replay goes on where it was held, to the end of the match.
        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 60000);
        QCOMPARE(platform.texts().last(), QStringLiteral("Рыба закончена!"));
    }
};

QTEST_MAIN(TestClipMaker)
#include "tst_clipmaker.moc"
