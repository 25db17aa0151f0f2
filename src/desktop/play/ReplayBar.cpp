/*
 * Draws a record's timeline and keeps the caption and speed box beside it in step with it.
 * setTimeline must come first: it stores the record, the name and colour callbacks, and
 * precomputes how many fish are left after each strike. The owner then moves the shown strike with
 * setCurrent and setPlaying, and each setter refreshes the caption and repaints. Presses, drags
 * and tooltips map pixels to strikes through pointOf and strikeAt. The bar never moves its own
 * handle: it emits seekRequested and waits for setCurrent.
 */
#include "desktop/play/ReplayBar.h"

#include "desktop/platform/WidgetLook.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int Margin = 8; // the track's ends, inside its span
constexpr int CaptionWidth = 330;
constexpr int BoxWidth = 70;
constexpr int Gap = 6;

// The C locale keeps the decimal mark a point whatever the user's locale, e.g. 0.25 shows as
// "0.25×".
QString speedText(double speed)
{
    return QStringLiteral("%1×").arg(QLocale::c().toString(speed));
}

} // namespace

ReplayBar::ReplayBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("replayBar"));
    // The keys stay with the desk: the match window maps them.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setFixedHeight(40);
    setAutoFillBackground(true);
    WidgetLook::setBackColor(this, QColor(240, 240, 240));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("lblStrike"));
    WidgetLook::setFont(m_caption, true);
    m_speedBox = new QComboBox(this);
    m_speedBox->setObjectName(QStringLiteral("cmbSpeed"));
    m_speedBox->setFocusPolicy(Qt::NoFocus);
    m_speedBox->setToolTip(tr("Скорость повтора (клавиши + и -)"));
    // The box's item indices match Speeds' indices, so an index from the box is also an index into
    // Speeds.
    for (double speed : Speeds)
        m_speedBox->addItem(speedText(speed));
    m_speedBox->setCurrentIndex(m_speed);
    // activated fires only on a user's choice, so setting the index in code emits no speedChosen.
    connect(m_speedBox, &QComboBox::activated, this, [this](int index) {
        setSpeedIndex(index);
        emit speedChosen(m_speed);
    });
    showCaption();
}

void ReplayBar::setTimeline(const ReplayTimeline *timeline, std::function<QString(int)> name,
                            std::function<QColor(int)> colour, int alive)
{
    m_timeline = timeline;
    m_name = std::move(name);
    m_colour = std::move(colour);
    // m_alive[k] is the count after strike k, found by subtracting each strike's perished fish in
    // turn; e.g. alive 8 with 2 perished in strike 1 and none in strike 2 gives {8, 6, 6}. The
    // timeline must not be null.
    m_alive = {alive};
    for (int k = 1; k <= timeline->strikes(); ++k) {
        alive -= int(timeline->strike(k).perished.size());
        m_alive.append(alive);
    }
    m_current = 0;
    showCaption();
    update();
}

void ReplayBar::setCurrent(int strike)
{
    const int last = m_timeline ? m_timeline->strikes() : 0;
    // Without a timeline the only strike allowed is 0, which is what lets caption and showCaption
    // read the timeline whenever m_current is above 0.
    strike = std::clamp(strike, 0, last);
    if (strike == m_current)
        return;
    m_current = strike;
    showCaption();
    update();
}

void ReplayBar::setPlaying(bool playing)
{
    m_playing = playing;
    showCaption();
    update();
}

void ReplayBar::setSpeedIndex(int index)
{
    m_speed = std::clamp(index, 0, int(Speeds.size()) - 1);
    m_speedBox->setCurrentIndex(m_speed);
}

int ReplayBar::aliveAfter(int k) const
{
    // Empty until setTimeline runs, so 0 is returned then; any other k is clamped into
    // 0..strikes().
    return m_alive.isEmpty() ? 0 : m_alive.at(std::clamp(k, 0, int(m_alive.size()) - 1));
}

QString ReplayBar::strikeText(int k) const
{
    // An empty text is what the tooltip handler takes as "hide the tip", for the start and for
    // positions past either end.
    if (!m_timeline || k < 1 || k > m_timeline->strikes())
        return {};
    const ReplayTimeline::Strike &s = m_timeline->strike(k);
    QString text = s.pot ? tr("Удар %1: %2, горшок").arg(k).arg(m_name(s.fish))
                         : tr("Удар %1: %2").arg(k).arg(m_name(s.fish));
    if (s.perished.isEmpty())
        return text + QStringLiteral(" — ") + tr("никто не сгинул");
    QStringList names;
    for (int fish : s.perished)
        names << m_name(fish);
    return text + QStringLiteral(" — ") + tr("сгинули: %1").arg(names.join(QStringLiteral(", ")));
}

QString ReplayBar::caption() const
{
    const int last = m_timeline ? m_timeline->strikes() : 0;
    QString text;
    if (m_current == 0)
        text = tr("Начало, ударов: %1").arg(last);
    else
        text = tr("Удар %1 из %2: %3")
                   .arg(m_current)
                   .arg(last)
                   .arg(m_name(m_timeline->strike(m_current).fish));
    text += QStringLiteral(" · ") + tr("рыб: %1").arg(aliveAfter(m_current));
    if (!m_playing)
        text += QStringLiteral(" · ") + tr("пауза");
    return text;
}

void ReplayBar::showCaption()
{
    m_caption->setText(caption());
    if (m_timeline && m_current > 0) {
        const QColor fill = m_colour(m_timeline->strike(m_current).fish);
        m_caption->setToolTip(strikeText(m_current));
        // Light colours would vanish on the bar's light grey, so any fill with lightness above 200
        // is shown in black and the others in a darker shade of themselves.
        WidgetLook::setForeColor(m_caption, fill.lightness() > 200 ? Qt::black : fill.darker(150));
    } else {
        m_caption->setToolTip({});
        WidgetLook::setForeColor(m_caption, Qt::black);
    }
}

QRect ReplayBar::trackRect() const
{
    // The track takes what the caption and speed box leave, but never less than 32 pixels; e.g. a
    // bar 1000 wide gives 1000 - 330 - 70 - 12 = 588.
    const int right = std::max(Margin * 4, width() - CaptionWidth - BoxWidth - 2 * Gap);
    return QRect(0, 0, right, height());
}

void ReplayBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect track = trackRect();
    m_caption->setGeometry(track.right() + Gap, 0, CaptionWidth, height());
    // The 26-pixel box is centred in the 40-pixel bar, 7 pixels from the top.
    m_speedBox->setGeometry(track.right() + Gap + CaptionWidth + Gap, (height() - 26) / 2, BoxWidth,
                            26);
}

QPoint ReplayBar::pointOf(int k) const
{
    const QRect track = trackRect();
    const int last = m_timeline ? m_timeline->strikes() : 0;
    const int span = track.width() - 2 * Margin;
    // Strikes are spread evenly over the track's width less its margins, with 64-bit arithmetic so
    // the product cannot overflow. E.g. width 588 gives a span of 572, and with 10 strikes strike
    // 5 sits at 8 + 286 = 294. With no strikes every point is the track's left end.
    const int x = track.left() + Margin + (last > 0 ? int(qint64(span) * k / last) : 0);
    return QPoint(x, track.top() + 26);
}

int ReplayBar::strikeAt(int x) const
{
    const QRect track = trackRect();
    const int last = m_timeline ? m_timeline->strikes() : 0;
    // The inverse of pointOf, rounded to the nearest strike and clamped. The span is kept at least
    // 1 so a narrow track cannot divide by zero; e.g. x 294 gives 286 / 572 × 10 = 5.
    const int span = std::max(1, track.width() - 2 * Margin);
    const double at = double(x - track.left() - Margin) / span * last;
    return std::clamp(int(std::lround(at)), 0, last);
}

void ReplayBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect track = trackRect();
    const int last = m_timeline ? m_timeline->strikes() : 0;
    const int line = pointOf(0).y();
    // The track, the part played darker.
    p.fillRect(QRect(pointOf(0).x(), line - 2, pointOf(last).x() - pointOf(0).x(), 4),
               QColor(190, 190, 190));
    p.fillRect(QRect(pointOf(0).x(), line - 2, pointOf(m_current).x() - pointOf(0).x(), 4),
               QColor(90, 90, 90));
    // Without a timeline only the empty track is drawn; both fills then have zero width.
    if (!m_timeline)
        return;
    // A tick for every strike, in the striker's colour; where strikes crowd, the last one
    // drawn at a pixel shows.
    for (int k = 1; k <= last; ++k) {
        const QPoint at = pointOf(k);
        p.setPen(m_colour(m_timeline->strike(k).fish).darker(120));
        p.drawLine(at.x(), line + 4, at.x(), line + 9);
    }
    // A fish that perished: a diamond in its colour above the track, several in one
    // strike stacked upwards.
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 1; k <= last; ++k) {
        const QList<int> &perished = m_timeline->strike(k).perished;
        for (int i = 0; i < perished.size(); ++i) {
            // The first diamond is 10 pixels above the line and each further one 7 higher.
            const QPoint at = pointOf(k) - QPoint(0, 10 + 7 * i);
            const QPolygon diamond(
                {at + QPoint(0, -5), at + QPoint(4, 0), at + QPoint(0, 5), at + QPoint(-4, 0)});
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(m_colour(perished.at(i)));
            p.drawPolygon(diamond);
        }
    }
    // The handle on the strike shown.
    const QPoint at = pointOf(m_current);
    p.setPen(QPen(Qt::black, 1.5));
    // Before the first strike nobody has struck, so the handle is white.
    p.setBrush(m_current > 0 ? m_colour(m_timeline->strike(m_current).fish) : QColor(Qt::white));
    p.drawEllipse(at, 6, 6);
    Q_UNUSED(track);
}

void ReplayBar::dragTo(int x)
{
    const int k = strikeAt(x);
    // Only a change is asked for, so a drag within one strike's reach emits nothing more.
    if (k != m_current)
        emit seekRequested(k);
}

void ReplayBar::mousePressEvent(QMouseEvent *event)
{
    // Only a left press on the track of a loaded record starts a drag.
    if (event->button() != Qt::LeftButton || !m_timeline ||
        !trackRect().contains(event->position().toPoint()))
        return;
    m_dragging = true;
    dragTo(event->position().toPoint().x());
}

void ReplayBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        dragTo(event->position().toPoint().x());
}

void ReplayBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        // The release point is sought too, so a quick press and release lands where the button
        // came up.
        dragTo(event->position().toPoint().x());
        m_dragging = false;
    }
}

bool ReplayBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString text =
            trackRect().contains(help->pos()) ? strikeText(strikeAt(help->pos().x())) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // The event is consumed even when the tip is hidden, so the widget's own tooltip handling
        // never runs.
        return true;
    }
    return QWidget::event(event);
}
