#pragma once

#include <QString>
#include <QStringList>

class GameFolders;
class QTranslator;

// What the program settles before its first window: where its files are and which
// language its texts speak.
namespace ProgramStart {

// "--lang en" (or "--lang=en") on the command line, else the player's choice kept under
// "Lang" in "pvx.ini", else "" for Russian.
QString chosenLanguage(const QStringList &arguments, const GameFolders &folders);
// The file named on the command line ("plotvex FILE"), made absolute against
// `workingDir`, the folder the program was started in; "" when none is named. Options
// ("--lang en") are no file.
QString fileToOpen(const QStringList &arguments, const QString &workingDir);
// The interface scale the player chose, in per cent, kept under "Scale" in "pvx.ini";
// 100 when none is kept or the value is none the options offer.
int chosenScale(const GameFolders &folders);
// Draws the whole interface at `percent` of its size through Qt's own scaling, which Qt
// takes only as the application is made: call it before. A scale that the session
// already asks of Qt is kept and multiplied; 100 leaves everything as it is.
void useScale(int percent);
// The program's folders found before the application is made, as GameFolders::ofProgram
// finds them after: the program's own folder and the player's data folder of this name.
GameFolders foldersBeforeStart(const QString &applicationName);
// Loads the translation of language into translator and installs it; false, and the
// texts stay Russian, for Russian or a language the game does not have.
bool useLanguage(QTranslator &translator, const QString &language);
// Loads Qt's own texts (the file dialogs, the standard buttons) in the game's language,
// English for "en" and Russian for any other, from Qt's translations folder, and
// installs them. False when Qt cannot speak Russian: its translation is not installed.
bool useQtLanguage(QTranslator &translator, const QString &language);

} // namespace ProgramStart
