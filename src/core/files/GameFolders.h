#pragma once

#include <QString>

// Where the game finds its files. The read-only ones (pictures, sounds, cursor, help
// pages, chronicle data, the name list) lie beside the executable in the build folder
// or a portable copy, or in ../share/plotvex when the game is installed. The player's
// own files ("pvx.ini", "pvx.sav", "pvx.cmd", "asreport.rpt", saved games and replays)
// stay in the program's folder when the game runs from there and that folder can be
// written; an installed game, or one whose folder is read-only, keeps them in the
// user's data folder, made on first use.
class GameFolders
{
public:
    GameFolders() = default;
    // dataDir holds the read-only files, userDir the player's own; an empty folder
    // means the working folder, and names are then handed back bare.
    GameFolders(QString dataDir, QString userDir);

    // The folders of a program in programDir, with userDataDir as the user's data
    // folder (Qt's AppDataLocation in the game, a temporary folder in tests).
    static GameFolders resolve(const QString &programDir, const QString &userDataDir);
    // resolve() for the running program.
    static GameFolders ofProgram();

    const QString &dataDir() const { return m_dataDir; }
    const QString &userDir() const { return m_userDir; }
    // A read-only file of the game by name.
    QString dataFile(const QString &name) const;
    // One of the player's files by name; the user's folder is made when missing.
    QString userFile(const QString &name) const;

private:
    QString m_dataDir;
    QString m_userDir;
};
