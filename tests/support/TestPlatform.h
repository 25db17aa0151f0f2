#pragma once

#include "desktop/platform/Platform.h"
#include "ScriptedBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QQueue>
#include <QTimer>

#include <functional>
#include <QStringList>
#include <QTest>

// The platform as tests drive it: message boxes are answered from a script and kept,
// sounds, browser starts, help windows and print jobs are recorded, file dialogs return scripted
// paths, the screen is 1280 x 1024, and every game timer fires at once.
class TestPlatform : public Platform, public ScriptedBoxes
{
public:
    QStringList sounds;
    int soundStops = 0;
    QStringList browsed;
    bool browserWorks = true;
    QStringList helpWindowPages; // pages shown in the game's own help window
    QList<QRect> helpKeptFree;   // what each help window was to leave uncovered
    QList<QImage> boxPictures;   // each box's picture, null for a box without one
    bool helpWindowWorks = true;
    QStringList printed;
    QList<QImage> printedImages;
    QString printerError;  // when set, printing a picture fails with it
    QQueue<QString> paths; // answers of the file dialogs
    int chosenType = 0;    // the type a dialog of several types leaves selected
    QSize screen{1280, 1024};
    int timerDivisor = 0;  // 0: every timer fires at once; else ms / timerDivisor
    int releaseGrace = 0;  // ms a key release waits for the press of a repeat
    int boxOpenMs = 0;     // each box stays open this long, the program's events running
    int openBoxes = 0;     // boxes open now
    int mostOpenBoxes = 0; // the most boxes that were ever open at once
    // Runs while a box is open, as a player would leave it open: whatever it does (a match
    // arriving from the network, a file handed over, the events of a few seconds) happens
    // under the box's loop, with the caller of the box still on the stack. It sees the box
    // shown; it is taken for the first box only, unless it sets itself again.
    std::function<void(const Shown &)> whileOpen;
    // Boxes are the game's real ones, each under its own loop: whileOpen runs in that loop
    // and the box is then closed as ESC closes it, unless it went with its window.
    bool realBoxes = false;

    explicit TestPlatform(GameFolders folders = {}) : Platform(std::move(folders)) {}

    Answer showMessage(const QString &text, Icon icon, Buttons buttons,
                       const QString &caption) override
    {
        boxPictures.append(boxPicture());
        if (realBoxes)
            return realBox(text, icon, buttons, caption);
        const Answer a = answer(text, icon, buttons, caption.isEmpty() ? title() : caption);
        mostOpenBoxes = qMax(mostOpenBoxes, ++openBoxes);
        // As under a real modal box, timers and queued events go on while it is open.
        if (boxOpenMs > 0)
            QTest::qWait(boxOpenMs);
        if (auto open = std::exchange(whileOpen, nullptr))
            open(shown.constLast());
        --openBoxes;
        return a;
    }
    Answer realBox(const QString &text, Icon icon, Buttons buttons, const QString &caption)
    {
        shown.append({text, icon, buttons, caption.isEmpty() ? title() : caption});
        mostOpenBoxes = qMax(mostOpenBoxes, ++openBoxes);
        QTimer::singleShot(0, [this] {
            if (auto open = std::exchange(whileOpen, nullptr))
                open(shown.constLast());
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->reject();
        });
        const Answer a = Platform::showMessage(text, icon, buttons, caption);
        --openBoxes;
        return a;
    }
    void setBusy(bool) override {}
    void playWav(const QString &file) override { sounds.append(file); }
    void stopSounds() override { ++soundStops; }
    bool startBrowser(const QString &target, QString *error) override
    {
        browsed.append(target);
        if (!browserWorks && error)
            *error = QStringLiteral("no browser");
        return browserWorks;
    }
    bool showHelpWindow(const QString &page, QString *error, const QRect &keepFree = {}) override
    {
        helpWindowPages.append(page);
        helpKeptFree.append(keepFree);
        if (!helpWindowWorks && error)
            *error = QStringLiteral("no help window");
        return helpWindowWorks;
    }
    bool printText(const QString &text, QString *) override
    {
        printed.append(text);
        return true;
    }
    bool printImage(const QImage &image, QString *error) override
    {
        if (!printerError.isEmpty()) {
            if (error)
                *error = printerError;
            return false;
        }
        printedImages.append(image);
        return true;
    }
    QString ShowOpen(QWidget *, const QString &, const QString &, const QString &,
                     const QString &) override
    {
        return paths.isEmpty() ? QString() : paths.dequeue();
    }
    QString ShowSave(QWidget *, const QString &, const QString &, const QString &,
                     const QString &) override
    {
        return paths.isEmpty() ? QString() : paths.dequeue();
    }
    QString ShowSaveTypes(QWidget *, const QStringList &, const QStringList &, const QString &,
                          int *chosen) override
    {
        if (chosen)
            *chosen = chosenType;
        return paths.isEmpty() ? QString() : paths.dequeue();
    }
    // The machine's game pads, virtual ones plugged in by the test; off unless a test
    // turns them on, so that no other test reads the pads.
    bool gamePadsOn = false;
    GamePads *gamePads() override { return gamePadsOn ? Platform::gamePads() : nullptr; }
    QSize screenSize() const override { return screen; }
    int timerInterval(int ms) const override { return timerDivisor ? ms / timerDivisor : 0; }
    int keyReleaseGrace() const override { return releaseGrace; }
};
