#pragma once

#include <QString>

#include <memory>

class QObject;
class QWidget;

// What a screen reader says of the game's controls: every control a player can reach has
// a name and a description, and the match tells what happens on it as it happens.
namespace ScreenReader {

// A caption as it is read: the access letter's "&" taken away, "&&" an "&" again, and
// any line break a blank.
QString plain(const QString &caption);

// Names and describes one control; an empty text leaves that part as it is.
void describe(QWidget *control, const QString &name, const QString &description = {});

// Fills in what the window's controls do not say yet, so that none of them is mute: a
// button or a box is named by its caption, a field by the label whose buddy it is, else by
// its group's title or its tool tip; the description is the tool tip, else where the
// control lies (its group and the window). Names and descriptions the windows give
// their controls stay. Called again after the window has new controls, it only fills in.
void nameControls(QWidget *window);

// Calls nameControls for every window of the program as it shows, for as long as the
// object returned lives; none without an application.
std::unique_ptr<QObject> nameWindowsAsTheyShow();

// Whether a screen reader reaches the widget as a control of its own: it takes the focus
// or is a menu, and it is not a part Qt builds inside another control (the edit of a spin
// box, the viewport of a list).
bool isControl(const QWidget *widget);

// Says `text` through `speaker`, whose accessible name becomes the text: the bridge to
// the screen reader hears the name change and speaks it, even when the same words come
// twice in a row.
void announce(QWidget *speaker, const QString &text);

} // namespace ScreenReader
