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
// The file named on the command line ("plotvex FILE.pvx", as a file manager starts the
// game), or "" when there is none.
QString fileArgument(const QStringList &arguments);
// Loads the translation of language into translator and installs it; false, and the
// texts stay Russian, for Russian or a language the game does not have.
bool useLanguage(QTranslator &translator, const QString &language);

} // namespace ProgramStart
