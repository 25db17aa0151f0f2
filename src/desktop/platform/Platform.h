#pragma once

#include "core/files/GameFolders.h"
#include "core/files/UserDialogs.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class GamePads;
class HelpWindow;
class QWidget;
class WavPlayer;

// The services the game takes from the system: message boxes and the busy pointer,
// sound, the web browser, printing, file dialogs, the screen, game pads, and the pace of
// timers.
// Every window reaches them through the one Platform the program owns; tests replace it
// with a scripted one that answers boxes, records what was shown and heard, and runs
// timers fast.
class Platform : public UserDialogs
{
public:
    // folders: where the game's read-only files and the player's own files are; by
    // default both are the working folder.
    explicit Platform(GameFolders folders = {});
    ~Platform() override;

    const GameFolders &folders() const { return m_folders; }

    // A modal box; the caption is "Plotvex" when none is given. While it is open the
    // program's events go on: windows asked to go in the meantime wait for it to close
    // (disposeLater), and a box whose window goes all the same is closed safely.
    Answer message(const QString &text, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
                   const QString &caption = {}) final;
    void setBusy(bool busy) override;
    // An information box that shows a picture in place of its icon (a saved game's desk
    // in small).
    Answer messageWithPicture(const QString &text, const QImage &picture,
                              const QString &caption = {});

    // Boxes and file dialogs open now, each running its own loop of the program's events.
    int modalDepth() const { return m_modalDepth; }
    // Deletes `object` once no box or dialog is open, and never inside one: a window
    // whose own box is open is still on the stack under that box's loop.
    void disposeLater(QObject *object);

    // Plays a WAV file of the program's folder, asynchronously. A sound still playing
    // is never interrupted: the new one is simply not played. A missing file, or a
    // machine without sound, plays nothing.
    virtual void playWav(const QString &file);
    virtual void stopSounds();

    // Starts the system's web browser with a local file or a web address. Returns
    // false with a description when it could not be started.
    virtual bool startBrowser(const QString &target, QString *error);

    // Shows one of the game's help pages in the game's own help window, for a machine
    // on which no browser starts, beside `keepFree` (screen coordinates) when it is
    // given. Returns false with a description when the page cannot be shown.
    virtual bool showHelpWindow(const QString &page, QString *error, const QRect &keepFree = {});

    // Prints a text at 8 points, or a picture scaled to the page, on the default
    // printer and ends the job. Returns false with a description on failure.
    virtual bool printText(const QString &text, QString *error);
    virtual bool printImage(const QImage &image, QString *error);

    // Open and save dialogs with a title and one filter entry, modal to owner; the full
    // path, or "" when cancelled. They never ask about replacing a file: callers do.
    // Without a folder of their own they start in the folder of the player's files.
    virtual QString ShowOpen(QWidget *owner, const QString &filterName, const QString &pattern,
                             const QString &title, const QString &defaultExt);
    virtual QString ShowOpen2(QWidget *owner, const QString &filterName, const QString &pattern,
                              const QString &title, const QString &defaultExt,
                              const QString &initialDir);
    virtual QString ShowSave(QWidget *owner, const QString &filterName, const QString &pattern,
                             const QString &title, const QString &defaultExt);
    // The dialogs' filter entry: the name with its pattern in brackets, once.
    static QString nameFilter(const QString &filterName, const QString &pattern);

    // A save dialog offering several types, each a description and a pattern ("*.mp4");
    // `chosen` gets the index of the type the player left selected.
    virtual QString ShowSaveTypes(QWidget *owner, const QStringList &filterNames,
                                  const QStringList &patterns, const QString &title, int *chosen);

    // The game pads, started when first asked for; null where there are none to be had
    // (tests that leave the machine's pads alone).
    virtual GamePads *gamePads();

    // The primary screen in pixels.
    virtual QSize screenSize() const;

    // The interval a game timer of `ms` milliseconds really runs with; tests shorten it.
    virtual int timerInterval(int ms) const { return ms; }

    // How long the release of a held key waits, in ms, for a press of the same key before
    // it counts as final. X reports a held key's repeats as release and press pairs and
    // Qt tells them from a real release by finding the press already queued; on a busy
    // machine the press comes a little later, so the release alone proves nothing.
    virtual int keyReleaseGrace() const { return 80; }

    static QString title() { return QStringLiteral("Plotvex"); }
    // The game's club on the web.
    static QString homePage() { return QStringLiteral("https://plotvex.example.org/"); }
    static QString version() { return QStringLiteral(PVX_VERSION); }

protected:
    // The picture of the box being shown, if it has one.
    const QImage &boxPicture() const { return m_boxPicture; }
    // The box itself: a QMessageBox modal to the active window. Answers Cancel (Ok for
    // a box with OK alone) when the box went with its window before it was answered.
    virtual Answer showMessage(const QString &text, Icon icon, Buttons buttons,
                               const QString &caption);

    // Held while a box or dialog is open: what waits for them runs when the last closes.
    class ModalScope
    {
    public:
        explicit ModalScope(Platform &platform);
        ~ModalScope();
        ModalScope(const ModalScope &) = delete;
        ModalScope &operator=(const ModalScope &) = delete;

    private:
        Platform &m_platform;
    };

private:
    GameFolders m_folders;
    int m_modalDepth = 0;
    QList<QPointer<QObject>> m_disposals;
    WavPlayer *m_sound = nullptr;
    QPointer<HelpWindow> m_help;
    // Names every window's controls for a screen reader as the window shows.
    std::unique_ptr<QObject> m_screenReader;
    GamePads *m_pads = nullptr;
    int m_busyDepth = 0;
    QImage m_boxPicture;
};
