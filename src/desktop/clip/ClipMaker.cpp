#include "desktop/clip/ClipMaker.h"

#include "core/files/ReplayRecord.h"
#include "core/files/SettingsForm.h"
#include "core/match/Aiming.h"
#include "core/match/MatchResult.h"
#include "core/match/MatchSession.h"
#include "core/match/MoveSource.h"
#include "desktop/desk/DeskPainter.h"
#include "desktop/desk/DeskView.h"
#include "video/ClipEncoder.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

// The margin of the window round the desk: the frame and walls reach 6 pixels past it.
constexpr int Margin = 5;
constexpr int MarkReach = ClipMaker::MarkReach;
// The window's grey around the desk.
constexpr quint32 WindowGrey = 0xE0E0E0;

// One rendering of the clip: plays the match, keeps the painter up to date and turns
// ticks into frames.
class Renderer : public MatchObserver
{
public:
    // canvas: the desk and its margin as the painter draws them; the frame shows them
    // with MarkReach more on every side. turns: the moves of the whole record.
    Renderer(MatchState &state, ClipEncoder &encoder, const ClipMaker::Options &options,
             int lastTurn, int turns, QSize canvas, int scale, bool paletteDone,
             const std::function<bool()> &frameDone)
        : m_state(state), m_painter(state), m_encoder(encoder), m_options(options),
          m_lastTurn(lastTurn), m_turns(turns), m_canvas(canvas), m_frameDone(frameDone),
          m_paletteDone(paletteDone)
    {
        m_painter.setFishLook(options.oneColour ? DeskPainter::FishLook::Stored
                                                : DeskPainter::FishLook::Distinct);
        m_painter.setScale(scale);
        m_painter.ensureSize(canvas);
        const QSize framed = canvas + QSize(2 * MarkReach, 2 * MarkReach);
        m_frame = QImage(framed * scale, QImage::Format_RGB32);
        m_frame.setDevicePixelRatio(scale);
        m_frame.fill(QColor::fromRgb(WindowGrey));
        m_tagFont = options.tagFont;
        m_tagFont.setBold(true);
    }

    bool failed() const { return !m_error.isEmpty(); }
    bool stopped() const { return m_stop; }
    QString error() const { return m_error; }
    bool showing() const { return m_showing; }
    bool done() const { return m_done; }

    // One step of the motion of a turn shown.
    void stepTick() { tick(); }

    // The fish rest: the window redraws the desk and waits.
    void motionEnded()
    {
        if (!m_showing)
            return;
        redraw();
        ticks(ClipMaker::PauseTicks);
        if (m_turn == m_lastTurn) {
            // The match's last turn ends it: its last frames name the winner.
            if (m_turn == m_turns && m_state.LiveCount() <= 1) {
                const int winner = MatchResult::winner(m_state);
                m_banner = winner > 0
                               ? QCoreApplication::translate("ClipMaker", "Победитель: %1")
                                     .arg(m_state.RybaTab(winner).RName)
                               : QCoreApplication::translate("ClipMaker", "Все рыбы сгинули");
                m_changed = true;
            }
            ticks(ClipMaker::OutroTicks);
            m_showing = false;
            m_done = true;
        }
    }

    void moveMade(const ReplayMove &move, int turn, int fish) override
    {
        m_turn = turn;
        if (turn == m_options.firstTurn) {
            m_showing = true;
            redraw();
            ticks(ClipMaker::IntroTicks);
        }
        if (!m_showing)
            return;
        m_marks = aimOf(move, fish);
        m_changed = true;
        ticks(ClipMaker::AimTicks);
        m_marks = DeskView::Marks{};
        m_changed = true;
    }

    void eraseFish(int i) override
    {
        if (m_showing) {
            m_painter.EraseRyba(i);
            m_changed = true;
        }
    }
    void drawFish(int i) override
    {
        if (m_showing) {
            m_painter.DrawRyba(i);
            m_changed = true;
        }
    }
    void perishBooked(int) override
    {
        if (m_showing)
            redraw();
    }
    bool drawsFish() const override { return true; }

private:
    // The marks as the player left them when the strike went off: the ring round the
    // fish, the chosen point and the line from it along the strike; for the pot, the
    // ring alone.
    DeskView::Marks aimOf(const ReplayMove &move, int fish) const
    {
        DeskView::Marks marks;
        const Ryba &r = m_state.RybaTab(fish);
        const QPoint centre(r.Xpos + Aiming::DeskOffset, r.Ypos + Aiming::DeskOffset);
        marks.ring = QRect(centre.x() - 2 * m_state.RybaR, centre.y() - 2 * m_state.RybaR,
                           4 * m_state.RybaR, 4 * m_state.RybaR);
        marks.ringVisible = true;
        marks.name = r.RName;
        marks.nameAt = centre;
        marks.nameVisible = m_options.names;
        if (move.G != 0)
            return marks;
        const QPointF point(move.X + Aiming::DeskOffset, move.Y + Aiming::DeskOffset);
        marks.point = QRect(int(point.x()) - 5, int(point.y()) - 5, 10, 10);
        marks.pointVisible = true;
        const double length = std::hypot(move.Xvec, move.Yvec);
        if (length > 0) {
            marks.line = QLineF(point, point + QPointF(move.Xvec, move.Yvec) *
                                                   (Aiming::LineLength / length));
            marks.lineVisible = true;
        }
        return marks;
    }

    void redraw()
    {
        QString why;
        if (!m_painter.UpdateWindow(&why) && m_error.isEmpty())
            m_error = why;
        if (m_state.PipaOn)
            m_painter.PipaUpdate();
        m_changed = true;
    }

    void ticks(int n)
    {
        for (int i = 0; i < n && !m_stop; ++i)
            tick();
    }

    void tick()
    {
        ++m_tick;
        while (!m_stop && m_next * ClipMaker::TicksPerSecond < m_tick * m_options.fps) {
            emitFrame();
            ++m_next;
        }
    }

    void emitFrame()
    {
        QString why;
        bool ok;
        const bool paletteSample = m_encoder.needsPalette() && !m_paletteDone;
        if (!m_changed) {
            // The palette counts each picture once.
            ok = paletteSample || m_encoder.repeatFrame(&why);
        } else {
            const QImage &surface = m_painter.surface();
            const int scale = m_painter.scale();
            QPainter p(&m_frame);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QRectF(QPointF(MarkReach, MarkReach), QSizeF(m_canvas)), surface,
                        QRectF(QPointF(), QSizeF(m_canvas * scale)));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            if (m_marks.ringVisible) {
                p.save();
                p.translate(MarkReach, MarkReach);
                const QRect tag =
                    m_marks.nameVisible
                        ? DeskView::tagRect(m_marks, m_tagFont, m_canvas.height() + MarkReach)
                        : QRect();
                DeskView::paintMarks(p, m_marks, tag, m_tagFont);
                p.restore();
            }
            if (!m_banner.isEmpty())
                paintBanner(p);
            p.end();
            const QImage *picture = &m_frame;
            ok = paletteSample
                     ? m_encoder.addPaletteSample(picture->constBits(), picture->bytesPerLine(),
                                                  &why)
                     : m_encoder.addFrame(picture->constBits(), picture->bytesPerLine(), &why);
            m_changed = false;
        }
        if (!ok && m_error.isEmpty())
            m_error = why;
        if (!ok || !m_frameDone())
            m_stop = true;
    }

    // The winner's words across the middle of the frame, on a pale band.
    void paintBanner(QPainter &p) const
    {
        const QSize framed = m_canvas + QSize(2 * MarkReach, 2 * MarkReach);
        QFont font = m_tagFont;
        font.setPixelSize(qBound(14, framed.height() / 12, 48));
        p.setFont(font);
        const QFontMetrics metrics(font);
        const int pad = metrics.height() / 2;
        const QRect text(QPoint(),
                         QSize(qMin(metrics.horizontalAdvance(m_banner) + 2 * pad, framed.width()),
                               metrics.height() + 2 * pad));
        const QRect band = text.translated((framed.width() - text.width()) / 2,
                                           (framed.height() - text.height()) / 2);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(255, 255, 192, 230));
        p.drawRect(band);
        p.drawText(band, Qt::AlignCenter, m_banner);
    }

    MatchState &m_state;
    DeskPainter m_painter;
    ClipEncoder &m_encoder;
    const ClipMaker::Options &m_options;
    int m_lastTurn;
    int m_turns;
    QSize m_canvas;
    QImage m_frame; // the frame as it is encoded: the surface, its marks, the banner
    QString m_banner;
    const std::function<bool()> &m_frameDone;
    QFont m_tagFont;
    DeskView::Marks m_marks;
    bool m_paletteDone;
    bool m_changed = true;
    bool m_showing = false;
    bool m_done = false;
    bool m_stop = false;
    int m_turn = 0;
    qint64 m_tick = 0;
    qint64 m_next = 0; // the next frame
    QString m_error;
};

} // namespace

QString ClipMaker::load(const QString &recordPath)
{
    MatchState start;
    SettingsForm form;
    ReplayRecord::Loaded record;
    if (const LoadResult loaded = ReplayRecord::Load(recordPath, start, form, record);
        !loaded.description.isEmpty())
        return loaded.description;
    return setMatch(start, record.moves);
}

QString ClipMaker::setMatch(const MatchState &start, const QList<ReplayMove> &moves)
{
    m_start = start;
    m_moves = moves;
    m_steps.clear();
    MatchState state = m_start;
    MatchSession session(state, MatchKind::Replay);
    ReplayMoves source(m_moves);
    session.setMoveSource(&source);
    // Each move's steps: the source's move is applied as its turn begins, so every
    // motion run here is the next move's. A motion that runs away is ended by the
    // session itself, as in the match window.
    QList<qint64> steps;
    session.start();
    while (!session.isOver()) {
        steps.append(session.runToRest());
        session.endTurn();
    }
    if (session.outcome().end == MatchEnd::NoPlayer)
        return QCoreApplication::translate("ClipMaker", "В порядке ходов нет ни одной живой рыбы.");
    session.close();
    m_steps = steps;
    if (m_steps.isEmpty())
        return QCoreApplication::translate("ClipMaker", "В записи нет ни одного хода.");
    return {};
}

QSize ClipMaker::deskSize() const
{
    return QSize(m_start.MaxX + 2 * (Margin + MarkReach), m_start.MaxY + 2 * (Margin + MarkReach));
}

int ClipMaker::lastTurnShown(const Options &options) const
{
    const int last = options.lastTurn > 0 ? options.lastTurn : turns();
    // The first turn is shown however long it is.
    qint64 t = IntroTicks + OutroTicks;
    int turn = qMax(1, options.firstTurn);
    for (; turn <= last && turn <= turns(); ++turn) {
        t += AimTicks + m_steps.at(turn - 1) + PauseTicks;
        if (t > MaxTicks && turn > options.firstTurn)
            return turn - 1;
    }
    return last;
}

qint64 ClipMaker::ticks(const Options &options) const
{
    const int last = lastTurnShown(options);
    qint64 t = IntroTicks + OutroTicks;
    for (int turn = options.firstTurn; turn <= last && turn <= turns(); ++turn)
        t += AimTicks + m_steps.at(turn - 1) + PauseTicks;
    return t;
}

qint64 ClipMaker::frameCount(const Options &options) const
{
    const qint64 t = ticks(options);
    return (t * options.fps + TicksPerSecond - 1) / TicksPerSecond;
}

ClipMaker::Result ClipMaker::render(const QString &path, const Options &options,
                                    const Progress &progress, QString *error)
{
    m_framesWritten = 0;
    m_cut = false;
    m_firstShown = m_lastShown = 0;
    const auto failWith = [error](const QString &why) {
        if (error)
            *error = why;
        return Result::Failed;
    };
    ClipEncoder::Format format;
    if (!ClipEncoder::formatOf(path, &format))
        return failWith(QCoreApplication::translate(
            "ClipMaker", "Видео сохраняется в файлы .mp4, .webm или .gif."));
    const int asked = options.lastTurn > 0 ? options.lastTurn : turns();
    if (options.firstTurn < 1 || options.firstTurn > asked || asked > turns())
        return failWith(QCoreApplication::translate("ClipMaker", "В записи нет ходов %1-%2.")
                            .arg(options.firstTurn)
                            .arg(asked));
    if (options.size.width() < 16 || options.size.height() < 16)
        return failWith(QCoreApplication::translate("ClipMaker", "Неверный размер кадра."));
    if (options.size.width() > MaxWidth || options.size.height() > MaxHeight)
        return failWith(QCoreApplication::translate("ClipMaker", "Кадр больше %1×%2 не делается.")
                            .arg(MaxWidth)
                            .arg(MaxHeight));
    if (options.fps < 1 || options.fps > 120)
        return failWith(QCoreApplication::translate(
            "ClipMaker", "Неверная частота кадров: от 1 до 120 кадров в секунду."));
    const int last = lastTurnShown(options);

    // The desk is drawn at a whole scale. When that fills the frame to within a tenth it
    // goes in as drawn, pixel for pixel, with a little more grey round it; otherwise the
    // encoder scales it the rest of the way, keeping its proportions. The whole scale
    // nearest to the frame's keeps that last scaling between 3/4 and 3/2 (for a frame no
    // smaller than the desk): sharp lines and names, and no picture of four times the
    // pixels to bring down at every frame.
    const QSize framed = deskSize();
    const QSize canvas = framed - QSize(2 * MarkReach, 2 * MarkReach);
    const double fit = qMin(double(options.size.width()) / framed.width(),
                            double(options.size.height()) / framed.height());
    const int whole = int(std::floor(fit));
    const bool asDrawn = whole >= 1 && whole >= 0.9 * fit;
    const int scale = asDrawn ? whole : qBound(1, int(std::lround(fit)), 4);
    const QSize placed = asDrawn ? framed * whole : (QSizeF(framed) * fit).toSize();
    const QRect place(QPoint((options.size.width() - placed.width()) / 2,
                             (options.size.height() - placed.height()) / 2),
                      placed);

    ClipEncoder encoder;
    QString why;
    if (!encoder.open(format, options.size, options.fps, framed * scale, place, WindowGrey, path,
                      &why))
        return failWith(why);

    const qint64 frames = frameCount(options);
    const qint64 total = encoder.needsPalette() ? 2 * frames : frames;
    qint64 done = 0;
    bool cancelled = false;
    const std::function<bool()> frameDone = [&] {
        ++done;
        if (progress && !progress(done, total))
            cancelled = true;
        return !cancelled;
    };

    const int passes = encoder.needsPalette() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        MatchState state = m_start;
        if (!options.names)
            for (int i = 1; i <= MatchState::MaxFish; ++i)
                state.RybaTab(i).RName.clear();
        Renderer renderer(state, encoder, options, last, turns(), canvas, scale, pass == passes - 1,
                          frameDone);
        MatchSession session(state, MatchKind::Replay);
        ReplayMoves source(m_moves);
        session.addObserver(&renderer);
        session.setMoveSource(&source);
        session.start();
        while (!session.isOver() && !renderer.done() && !renderer.stopped()) {
            session.runToRest([&renderer] {
                if (renderer.stopped())
                    return false;
                if (renderer.showing())
                    renderer.stepTick();
                return true;
            });
            if (renderer.showing())
                renderer.stepTick(); // the pass that finds every fish at rest
            renderer.motionEnded();
            if (renderer.done() || renderer.stopped())
                break;
            session.endTurn();
        }
        session.close(false);
        if (cancelled)
            return Result::Cancelled;
        if (renderer.failed())
            return failWith(renderer.error());
        if (pass == 0 && passes == 2 && !encoder.endPalette(&why))
            return failWith(why);
    }
    m_framesWritten = encoder.frames();
    if (!encoder.finish(&why))
        return failWith(why);
    m_cut = last < asked;
    m_firstShown = options.firstTurn;
    m_lastShown = last;
    return Result::Done;
}
