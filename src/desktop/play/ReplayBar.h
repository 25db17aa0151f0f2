#pragma once

#include "core/match/ReplayTimeline.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;

// The timeline under the desk while a record is watched: a tick for every strike and,
// above it, a mark in the fish's colour for every fish that perished in it; a handle on
// the strike shown, with its number, who struck and the fish left beside the track, and
// the speed. Hovering names a strike; a press or a drag on the track asks for a strike.
// It takes no keys: the match window maps its keys to the same requests.
class ReplayBar : public QWidget
{
    Q_OBJECT

public:
    // The speeds of the replay, slowest first; 1x is the pace the settings give.
    static constexpr std::array<double, 6> Speeds{0.25, 0.5, 1.0, 2.0, 4.0, 8.0};
    static constexpr int NormalSpeed = 2;

    explicit ReplayBar(QWidget *parent = nullptr);

    // The record's strikes; `name` and `colour` give fish 1..8's name and the colour the
    // desk draws it in, `alive` the fish on the desk before the first strike.
    void setTimeline(const ReplayTimeline *timeline, std::function<QString(int)> name,
                     std::function<QColor(int)> colour, int alive);

    // The strike shown (0 before the first, strikes() after the last).
    void setCurrent(int strike);
    int current() const { return m_current; }
    void setPlaying(bool playing);
    bool playing() const { return m_playing; }
    // One of Speeds by its index, clamped.
    void setSpeedIndex(int index);
    int speedIndex() const { return m_speed; }
    double speed() const { return Speeds.at(size_t(m_speed)); }

    // What hovering over strike k (1..strikes()) tells.
    QString strikeText(int k) const;
    // The text beside the track.
    QString caption() const;
    // The fish on the desk after strike k.
    int aliveAfter(int k) const;
    // The track's centre for strike k, in the bar's pixels, and the strike nearest to x.
    QPoint pointOf(int k) const;
    int strikeAt(int x) const;

signals:
    // The viewer pressed or dragged the track to strike k.
    void seekRequested(int k);
    void speedChosen(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The track's span, left of the caption.
    QRect trackRect() const;
    void showCaption();
    void dragTo(int x);

    const ReplayTimeline *m_timeline = nullptr;
    std::function<QString(int)> m_name;
    std::function<QColor(int)> m_colour;
    QList<int> m_alive; // after strike k, k = 0..strikes()
    int m_current = 0;
    int m_speed = NormalSpeed;
    bool m_playing = true;
    bool m_dragging = false;
    QLabel *m_caption = nullptr;
    QComboBox *m_speedBox = nullptr;
};
