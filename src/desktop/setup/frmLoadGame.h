#pragma once

#include "core/files/ReplayRecord.h"
#include "core/files/SavedGame.h"
#include "desktop/platform/FormWindow.h"

#include <QImage>
#include <QList>

class MatchState;
class Platform;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;
class QTreeWidget;
struct SettingsForm;

// "Загрузка игры": the saved games ("*.pvx") or the replays ("*.sav") of a folder,
// newest first, to load, look at, delete or browse for. The window is made once and
// keeps its drive and folder while the program runs. It fills the match state from the
// chosen file and says so; the program then opens the match.
class frmLoadGame : public FormWindow
{
    Q_OBJECT

public:
    enum : qint16
    {
        Replays = 1,
        SavedGames = 2
    };

    frmLoadGame(MatchState &state, SettingsForm &form, Platform &platform);

    // folder + file, with one separator between them.
    static QString GetPath(const QString &folder, const QString &file);

    // Shows the window, coming from `from`, with the files of `mode` (Replays or
    // SavedGames) listed anew.
    void showList(qint16 mode, QWidget *from);
    // The same list without showing the window: a file named elsewhere (the command line,
    // another copy of the game) is then read as if chosen here.
    void useList(qint16 mode);
    // Applies Mode to the pattern and the heading, lists the folder anew and gives the
    // fish the colour of quick games.
    void UpdateInfo();
    // Loads a saved game; on success the state holds it and gameLoaded follows.
    void LoadGame(const QString &path);
    // Reads a replay; on success the state holds its start and replayLoaded follows.
    void Start(const QString &path);

    // The folder shown, and the selected file name ("" when none).
    QString folder() const { return m_folder; }
    QString selectedFile() const;
    // The drive list's and the folder tree's choices.
    void chooseDrive(const QString &root);
    void chooseFolder(const QString &path);
    // Selects a file of the list by name; false when it is not listed.
    bool selectFile(const QString &name);
    // The file names listed, in the order shown.
    QStringList listedFiles() const;

signals:
    // The file's settings have been read into the state and the form (also when the
    // file was then refused): the windows that show them refresh.
    void settingsRead();
    // A saved game is in the state; the match continues it, with the computer at the
    // seats it played.
    void gameLoaded(const SavedGame::Seats &seats);
    // A replay is in the state; its moves, and why they stop early ("" when they
    // don't).
    void replayLoaded(const QList<ReplayMove> &moves, const QString &damage);
    void backRequested();
    // "Выход" or the close box: the program ends.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *lbl = nullptr;
    QLabel *lblDir = nullptr;
    QComboBox *Drive1 = nullptr;
    QTreeView *Dir1 = nullptr;
    QTreeWidget *File = nullptr;
    QPushButton *cmdLoad = nullptr;
    QPushButton *cmdDel = nullptr;
    QPushButton *cmdInfo = nullptr;
    QPushButton *cmdUpdateWindow = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdExit = nullptr;

    // Which files the window lists.
    qint16 Mode = SavedGames;

    QString pattern() const;
    bool readFiles(QString *error);
    void refreshFiles();
    void fileSelectionChanged();
    void showFolderInTree();
    void cmdLoadClick();
    void cmdDelClick();
    void cmdInfoClick();
    // "Инфо" beyond the date: the file read into `game` and told in a few lines (who
    // plays, whose turn or how many moves, the desk). False when it does not read.
    bool readForInfo(const QString &path, MatchState &game, QString *about) const;
    static QImage deskInSmall(const MatchState &game);
    void cmdBrowseClick();
    void busy(bool on);

    MatchState &m_state;
    SettingsForm &m_form;
    Platform &m_platform;
    QFileSystemModel *m_dirs = nullptr;
    // The tree still opens the way to the folder as the folders come in.
    bool m_revealing = false;
    QString m_folder;
    QString m_drive;
};
