#pragma once

#include "desktop/platform/FormWindow.h"

#include <QTimer>

class MatchState;
class Platform;
class QLabel;

// The opening slide show: four captioned pictures with sounds and the logo, 22
// seconds in all; a key or a click skips it. Without its pictures it is never seen.
class frmSplash : public FormWindow
{
    Q_OBJECT

public:
    frmSplash(MatchState &state, Platform &platform);

    // Shows the window and starts the show, or goes straight to the main menu when a
    // picture is missing.
    void begin();
    // Leaves the splash for the main menu.
    void Start();

    QLabel *lbl = nullptr;
    QLabel *img = nullptr;
    int step() const { return m_step; }

signals:
    // The show is over or skipped: the main menu follows.
    void finished();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tick();
    void picture(const QString &file, QPoint at, bool border = true);
    void sound(const QString &file);

    MatchState &m_state;
    Platform &m_platform;
    QTimer m_timer;
    int m_step = 0;
    bool m_done = false;
};
