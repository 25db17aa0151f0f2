#pragma once

#include <QObject>

class Platform;
class frmXronika;
class frmXronikaInfo;
class QWidget;

// The chronicle as the rest of the program sees it: the timeline and the period window,
// made once and then hidden and shown, passing the player between the two. It tells the
// program only that the player went back to the main menu or asked to leave the game.
class Chronicle : public QObject
{
    Q_OBJECT

public:
    explicit Chronicle(Platform &platform, QObject *parent = nullptr);
    ~Chronicle() override;

    // Shows the timeline in the window state of `from`.
    void show(const QWidget *from);
    // Opens period 0..3 of the timeline, or the latest period's events (4); any other
    // number only hides the timeline.
    void Sdvig(int i);

    frmXronika *timeline() const { return m_xronika; }
    frmXronikaInfo *info() const { return m_info; }

signals:
    // The timeline has hidden itself; the main menu comes back.
    void backRequested();
    void exitRequested();

private:
    frmXronika *m_xronika;
    frmXronikaInfo *m_info;
};
