/*
 * The window that loads a saved game (*.pvx) or a replay (*.sav), with Mode choosing which. It
 * offers a drive box, a folder tree over a QFileSystemModel, and the chosen folder's files, newest
 * first. m_drive and m_folder hold the place shown. chooseDrive and chooseFolder change them, and
 * showFolderInTree keeps the tree on m_folder while it loads, until the player touches it
 * (m_revealing). Loading goes through SavedGame::Load or ReplayRecord::Load into the shared
 * MatchState and SettingsForm; on success the window hides and emits gameLoaded or replayLoaded.
 * "Инфо" reads a file into a separate MatchState for its date, players and desk.
 */
#include "desktop/setup/frmLoadGame.h"

#include "core/files/GeneralSection.h"
#include "core/files/IniFile.h"
#include "core/files/ReplayRecord.h"
#include "core/files/SavedGame.h"
#include "core/files/SettingsForm.h"
#include "core/files/Terminal.h"
#include "core/files/TextCodec.h"
#include "core/model/MatchState.h"
#include "desktop/desk/DeskPainter.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/ScreenReader.h"
#include "desktop/platform/WidgetLook.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTreeView>
#include <QTreeWidget>

namespace {

const QColor Grey(224, 224, 224);
const QColor Pink(255, 192, 192);

// The first line of a saved game or a record is ";PVX Saved game. Start in:" and the
// moment it was written.
constexpr int InfoPrefix = 26;

// The two columns of the file list: the name, and the moment the file was last written.
enum Column
{
    NameColumn = 0,
    DateColumn = 1
};

// A listed file; the date column sorts by the moment, not by its text.
class FileItem : public QTreeWidgetItem
{
public:
    // The moment is stored as a QDateTime under Qt::UserRole for sorting. The column shows it to
    // the minute, and the tool tip to the second.
    explicit FileItem(const QFileInfo &info)
    {
        setText(NameColumn, info.fileName());
        setToolTip(NameColumn, info.fileName());
        const QDateTime written = info.lastModified();
        setData(DateColumn, Qt::UserRole, written);
        setText(DateColumn, written.toString(QStringLiteral("dd.MM.yy HH:mm")));
        setToolTip(DateColumn, written.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    }

    // When sorting by date, files are compared by their stored moments; equal moments, or sorting
    // by name, fall back to a case-insensitive name order. Example: two files written in the same
    // minute look alike in the column but still sort by their seconds. An item that is not in a
    // tree sorts as if by date.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : DateColumn;
        if (column == DateColumn) {
            const QDateTime a = data(DateColumn, Qt::UserRole).toDateTime();
            const QDateTime b = other.data(DateColumn, Qt::UserRole).toDateTime();
            if (a != b)
                return a < b;
        }
        return text(NameColumn).compare(other.text(NameColumn), Qt::CaseInsensitive) < 0;
    }
};

// A sunken horizontal rule used as a separator, placed at the given geometry.
QLabel *thinLine(QWidget *parent, QRect geometry)
{
    auto *line = new QLabel(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(geometry);
    return line;
}

// The root of the volume holding the path. When QStorageInfo cannot tell, the file system's root
// is used instead.
QString driveOf(const QString &path)
{
    const QStorageInfo storage(path);
    return storage.isValid() ? storage.rootPath() : QDir::rootPath();
}

} // namespace

// The windows's widgets are placed at fixed coordinates. The window starts on the player's folder,
// with the match state reset to its defaults.
frmLoadGame::frmLoadGame(MatchState &state, SettingsForm &form, Platform &platform)
    : FormWindow(QSize(627, 435), Grey, Platform::title() + tr(": Загрузка игры")), m_state(state),
      m_form(form), m_platform(platform)
{
    setObjectName(QStringLiteral("frmLoadGame"));

    lbl = label("lbl", tr("Загрузка игры"), QRect(8, 0, 489, 33), true, 18);
    lbl->setWordWrap(false);
    thinLine(this, QRect(0, 32, 512, 2));
    label("Label1", tr("Записанные игры:"), QRect(8, 44, 241, 17), true);
    QLabel *hint = label("Label3", tr("Выделите файл в списке и нажмите \"Загрузить\""),
                         QRect(232, 44, 337, 17));
    hint->setWordWrap(false);

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(8, 64, 217, 23);
    // Only volumes that are valid and ready are offered. Each entry's data is its root path, which
    // findData uses to select m_drive's entry.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = volume.rootPath();
        const QString name = volume.displayName();
        // The entry shows the root alone when the volume's display name is the same, otherwise
        // "root  [name]".
        Drive1->addItem(name == root ? root : root + QStringLiteral("  [") + name + u']', root);
        Drive1->setItemData(Drive1->count() - 1, root, Qt::ToolTipRole);
    }
    // activated fires only on the player's own choice, not when the code sets the current index.
    connect(Drive1, &QComboBox::activated, this,
            [this](int index) { chooseDrive(Drive1->itemData(index).toString()); });

    // Folders alone, read-only, so the tree lists folders but never renames or moves them.
    m_dirs = new QFileSystemModel(this);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_dirs->setReadOnly(true);
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(8, 96, 217, 261);
    Dir1->setModel(m_dirs);
    Dir1->setHeaderHidden(true);
    ScreenReader::describe(Dir1, tr("Папки"), tr("Папка, в которой ищутся записанные игры"));
    // Only the name column stays; the size, type and date columns of the model are hidden.
    for (int c = 1; c < m_dirs->columnCount(); ++c)
        Dir1->hideColumn(c);
    // The tree reads its folders in the background, and again as they change: until the
    // folders on the way to the one shown are in, it can neither open them nor mark it.
    // As each comes in, the way is opened and the folder marked and brought into view, and
    // kept there as folders come and go around it, until the player touches the tree.
    connect(m_dirs, &QFileSystemModel::directoryLoaded, this, [this](const QString &path) {
        // The loaded folder counts when it is m_folder or one of its ancestors. The '/' is
        // appended so that "/home/a" is not taken for an ancestor of "/home/ab". A root such as
        // "/" already ends in one.
        const QString folder = QDir::cleanPath(path);
        if (m_revealing && (m_folder == folder ||
                            m_folder.startsWith(folder.endsWith(u'/') ? folder : folder + u'/')))
            showFolderInTree();
    });
    const auto keepInView = [this] {
        if (m_revealing)
            showFolderInTree();
    };
    // Queued, so the view is set again only after the model has finished its change.
    connect(m_dirs, &QAbstractItemModel::rowsInserted, this, keepInView, Qt::QueuedConnection);
    connect(m_dirs, &QAbstractItemModel::rowsRemoved, this, keepInView, Qt::QueuedConnection);
    connect(m_dirs, &QAbstractItemModel::layoutChanged, this, keepInView, Qt::QueuedConnection);
    // Filters on the tree, its viewport and its scroll bar, so any click, wheel turn or key there
    // ends the revealing.
    Dir1->installEventFilter(this);
    Dir1->viewport()->installEventFilter(this);
    Dir1->verticalScrollBar()->installEventFilter(this);
    // showFolderInTree blocks these signals while it moves the current index, so only the player's
    // moves reach chooseFolder.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    chooseFolder(m_dirs->filePath(current));
            });

    File = new QTreeWidget(this);
    File->setObjectName(QStringLiteral("File"));
    File->setGeometry(232, 64, 249, 292);
    File->setColumnCount(2);
    File->setHeaderLabels({tr("Файл"), tr("Записан")});
    File->setRootIsDecorated(false);
    File->setSelectionMode(QAbstractItemView::SingleSelection);
    // A long name keeps its start and its end; the label below shows it whole.
    File->setUniformRowHeights(true);
    // Eliding in the middle keeps both the start and the extension of a long name visible.
    File->setTextElideMode(Qt::ElideMiddle);
    File->header()->setStretchLastSection(false);
    File->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    File->header()->setSectionResizeMode(DateColumn, QHeaderView::ResizeToContents);
    File->setSortingEnabled(true);
    // Newest first; readFiles sorts again after each reading, by whatever column and order the
    // header then shows.
    File->sortByColumn(DateColumn, Qt::DescendingOrder);
    connect(File, &QTreeWidget::itemSelectionChanged, this, &frmLoadGame::fileSelectionChanged);
    connect(File, &QTreeWidget::itemDoubleClicked, this, [this] { cmdLoadClick(); });

    cmdLoad = button("cmdLoad", tr("Загрузить..."), QRect(496, 64, 121, 25), Pink);
    cmdLoad->setEnabled(false);
    connect(cmdLoad, &QPushButton::clicked, this, &frmLoadGame::cmdLoadClick);
    cmdDel = button("cmdDel", tr("Удалить"), QRect(496, 104, 121, 25), Pink);
    cmdDel->setEnabled(false);
    connect(cmdDel, &QPushButton::clicked, this, &frmLoadGame::cmdDelClick);
    cmdInfo = button("cmdInfo", tr("Инфо"), QRect(496, 144, 121, 25), Pink);
    connect(cmdInfo, &QPushButton::clicked, this, &frmLoadGame::cmdInfoClick);
    thinLine(this, QRect(496, 184, 120, 2));
    cmdUpdateWindow = button("cmdUpdateWindow", tr("Обновить"), QRect(496, 192, 121, 25), Pink,
                             tr("Обновить список файлов"));
    // Only this button reports why the folder could not be read; the other re-readings go through
    // refreshFiles and stay silent.
    connect(cmdUpdateWindow, &QPushButton::clicked, this, [this] {
        QString error;
        if (!readFiles(&error))
            m_platform.message(tr("Ошибка при обновлении списка файлов!") + NL2 + error,
                               UserDialogs::Icon::Exclamation);
    });
    cmdBrowse = button("cmdBrowse", tr("Обзор..."), QRect(496, 328, 121, 25), Pink);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmLoadGame::cmdBrowseClick);

    lblDir = label("lblDir", QString(), QRect(8, 368, 609, 25));
    lblDir->setWordWrap(false);
    lblDir->setFrameShape(QFrame::Box);
    lblDir->setTextInteractionFlags(Qt::TextSelectableByMouse);
    WidgetLook::setBackColor(lblDir, Grey);

    thinLine(this, QRect(8, 400, 608, 2));
    cmdBack = button("cmdBack", tr("< Назад"), QRect(8, 408, 97, 25), Pink);
    // Hidden first, so a later close of this window finds it invisible and does not emit
    // quitRequested.
    connect(cmdBack, &QPushButton::clicked, this, [this] {
        hide();
        emit backRequested();
    });
    cmdExit = button("cmdExit", tr("Выход"), QRect(528, 408, 89, 25), Pink);
    // close() runs closeEvent while the window is still visible, which ends the program.
    connect(cmdExit, &QPushButton::clicked, this, [this] { close(); });

    // The first showing: the folder of the player's files, a fresh match state.
    const QString user = m_platform.folders().userDir();
    // When there is no user folder, or it cannot be created, the process's current folder is used
    // instead.
    m_folder = user.isEmpty() || !QDir().mkpath(user) ? QDir::currentPath() : user;
    m_drive = driveOf(m_folder);
    m_dirs->setRootPath(m_drive);
    m_state.InitDefaults();
    UpdateInfo();
}

// Joins with '/' unless the folder already ends in a separator of either kind, so no separator is
// ever doubled.
QString frmLoadGame::GetPath(const QString &folder, const QString &file)
{
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + file;
    return folder + u'/' + file;
}

QString frmLoadGame::pattern() const
{
    // Replays are listed as *.sav, and every other mode as *.pvx.
    return Mode == Replays ? QStringLiteral("*.sav") : QStringLiteral("*.pvx");
}

// Unlike useList, this also shows the window, opened from `from`, before refreshing.
void frmLoadGame::showList(qint16 mode, QWidget *from)
{
    Mode = mode;
    showFrom(from);
    UpdateInfo();
}

void frmLoadGame::useList(qint16 mode)
{
    Mode = mode;
    UpdateInfo();
}

// The title follows the mode, the drive box and the tree return to m_drive and m_folder, and the
// file list is read again. Fish 1 to MaxFish are all given RybaCol1.
void frmLoadGame::UpdateInfo()
{
    lbl->setText(Mode == Replays ? tr("Загрузка повтора") : tr("Загрузка сохраненной игры"));
    const int drive = Drive1->findData(m_drive);
    if (drive >= 0)
        Drive1->setCurrentIndex(drive);
    showFolderInTree();
    refreshFiles();
    for (int i = 1; i <= MatchState::MaxFish; ++i)
        m_state.RybaTab(i).Col = m_state.RybaCol1;
}

// The event is only noted and never consumed: it is passed on to FormWindow unchanged.
bool frmLoadGame::eventFilter(QObject *watched, QEvent *event)
{
    // The player's own hand on the folder tree: from now on it stays where the player
    // puts it.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        m_revealing = false;
        break;
    default:
        break;
    }
    return FormWindow::eventFilter(watched, event);
}

// Each call restarts the revealing until the player's next touch. The tree's root is set to the
// drive's parent so the drive itself shows as the top entry. While m_folder is not loaded yet, its
// index is invalid and nothing opens; directoryLoaded then calls this again. The signal blocker
// keeps the index change from calling chooseFolder.
void frmLoadGame::showFolderInTree()
{
    m_revealing = true;
    const QSignalBlocker block(Dir1->selectionModel());
    const QModelIndex root = m_dirs->index(m_drive);
    Dir1->setRootIndex(root.parent());
    const QModelIndex here = m_dirs->index(m_folder);
    Dir1->setCurrentIndex(here);
    for (QModelIndex up = here; up.isValid(); up = up.parent())
        Dir1->expand(up);
    Dir1->scrollTo(here, QAbstractItemView::PositionAtCenter);
    lblDir->setText(QDir::toNativeSeparators(m_folder));
    lblDir->setToolTip(lblDir->text());
}

// On a drive that is unreadable or not ready, a message is shown and the box goes back to
// m_drive's entry, leaving the drive, the folder and the lists unchanged.
void frmLoadGame::chooseDrive(const QString &root)
{
    const QFileInfo info(root);
    const QStorageInfo storage(root);
    if (!storage.isValid() || !storage.isReady() || !info.isDir() || !info.isReadable()) {
        m_platform.message(tr("Ошибка при чтении диска!") + NL2 +
                               tr("Диск %1 недоступен.").arg(QDir::toNativeSeparators(root)),
                           UserDialogs::Icon::Error);
        const int drive = Drive1->findData(m_drive);
        if (drive >= 0)
            Drive1->setCurrentIndex(drive);
        return;
    }
    // rootPath normalises the box's text, so it compares equal with what driveOf returns.
    m_drive = storage.rootPath();
    // The drive's folder stays where it was when it is still on that drive.
    if (driveOf(m_folder) != m_drive)
        m_folder = m_drive;
    m_dirs->setRootPath(m_drive);
    showFolderInTree();
    refreshFiles();
}

// Paths that are not folders are ignored. A folder on another volume also moves the drive box. The
// tree is set again only when its current entry is somewhere else, which it is not when this call
// comes from the tree itself.
void frmLoadGame::chooseFolder(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    m_folder = QDir::cleanPath(path);
    const QString drive = driveOf(m_folder);
    if (drive != m_drive) {
        m_drive = drive;
        const int index = Drive1->findData(m_drive);
        if (index >= 0)
            Drive1->setCurrentIndex(index);
    }
    lblDir->setText(QDir::toNativeSeparators(m_folder));
    lblDir->setToolTip(lblDir->text());
    if (m_dirs->filePath(Dir1->currentIndex()) != m_folder)
        showFolderInTree();
    refreshFiles();
}

// The chosen file is remembered by name and selected again if it is still listed. A missing folder
// empties the list, updates the buttons and returns false with the reason in `error`.
bool frmLoadGame::readFiles(QString *error)
{
    const QString selected = selectedFile();
    File->clear();
    const QDir dir(m_folder);
    if (!dir.exists()) {
        if (error)
            *error = tr("Папка %1 не найдена.").arg(QDir::toNativeSeparators(m_folder));
        fileSelectionChanged();
        return false;
    }
    const QFileInfoList files =
        dir.entryInfoList({pattern()}, QDir::Files | QDir::NoDotAndDotDot, QDir::Time);
    for (const QFileInfo &info : files)
        File->addTopLevelItem(new FileItem(info));
    // QDir::Time gives one order, but the list is sorted again to match the header's current
    // column and direction.
    File->sortItems(File->sortColumn(), File->header()->sortIndicatorOrder());
    if (!selected.isEmpty())
        selectFile(selected);
    fileSelectionChanged();
    return true;
}

void frmLoadGame::refreshFiles()
{
    readFiles(nullptr);
}

QString frmLoadGame::selectedFile() const
{
    const QList<QTreeWidgetItem *> items = File->selectedItems();
    return items.isEmpty() ? QString() : items.constFirst()->text(NameColumn);
}

// Selects the first entry with exactly this name; returns false when none has it.
bool frmLoadGame::selectFile(const QString &name)
{
    for (int i = 0; i < File->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = File->topLevelItem(i);
        if (item->text(NameColumn) == name) {
            File->setCurrentItem(item);
            item->setSelected(true);
            return true;
        }
    }
    return false;
}

// The names in the list's current display order.
QStringList frmLoadGame::listedFiles() const
{
    QStringList names;
    for (int i = 0; i < File->topLevelItemCount(); ++i)
        names << File->topLevelItem(i)->text(NameColumn);
    return names;
}

// Load and delete are enabled only while a file is chosen. The label shows the folder, or the
// chosen file's full path.
void frmLoadGame::fileSelectionChanged()
{
    const QString name = selectedFile();
    cmdLoad->setEnabled(!name.isEmpty());
    cmdDel->setEnabled(!name.isEmpty());
    // The folder, and the chosen file's whole name, however long.
    lblDir->setText(QDir::toNativeSeparators(name.isEmpty() ? m_folder : GetPath(m_folder, name)));
    lblDir->setToolTip(lblDir->text());
}

// The whole window is disabled during a load, and the platform shows it as busy.
void frmLoadGame::busy(bool on)
{
    setEnabled(!on);
    m_platform.setBusy(on);
}

// A file deleted since the listing is reported, and the list is read again so it no longer shows.
void frmLoadGame::cmdLoadClick()
{
    const QString name = selectedFile();
    if (name.isEmpty()) {
        m_platform.message(tr("Нет выбранных файлов!"), UserDialogs::Icon::Information);
        return;
    }
    const QString path = GetPath(m_folder, name);
    if (!Terminal::FileExists(path)) {
        m_platform.message(tr("Указанный файл не существует!"), UserDialogs::Icon::Error);
        refreshFiles();
        return;
    }
    if (Mode == SavedGames)
        LoadGame(path);
    else
        Start(path);
}

// A file picked here loads from wherever it is; the window's folder and list stay as they were.
void frmLoadGame::cmdBrowseClick()
{
    if (Mode == Replays) {
        const QString path =
            m_platform.ShowOpen(this, tr("Файлы повтора PVX"), QStringLiteral("*.sav"),
                                tr("Загрузка повтора"), QStringLiteral("*.sav"));
        if (!path.isEmpty())
            Start(path);
    } else {
        const QString path = m_platform.ShowOpen(this, tr("Файлы игр PVX"), QStringLiteral("*.pvx"),
                                                 tr("Загрузка игры"), QStringLiteral("*.pvx"));
        if (!path.isEmpty())
            LoadGame(path);
    }
}

// Only the first line is read, at most 4096 bytes, decoded by TextCodec. The date is whatever
// follows its first InfoPrefix characters, and a line shorter than that is refused.
void frmLoadGame::cmdInfoClick()
{
    const QString name = selectedFile();
    if (name.isEmpty()) {
        m_platform.message(tr("Эта команда используется для вывода даты и времени сохраненной "
                              "игры. Выделите файл и нажмите на эту кнопку еще раз."),
                           UserDialogs::Icon::Information);
        return;
    }
    QFile file(GetPath(m_folder, name));
    QString error;
    QString firstLine;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
    } else {
        const QStringList lines = TextCodec::splitLines(TextCodec::decode(file.readLine(4096)));
        file.close();
        firstLine = lines.isEmpty() ? QString() : lines.constFirst();
        if (firstLine.size() < InfoPrefix)
            error = tr("Первая строка файла короче %1 знаков.").arg(InfoPrefix);
    }
    if (!error.isEmpty()) {
        m_platform.message(tr("Ошибка при чтении файла!") + NL2 + error, UserDialogs::Icon::Error);
        return;
    }
    const QString heading = (Mode == SavedGames ? tr("Информация о сохраненной игре:")
                                                : tr("Информация о записанном повторе:")) +
                            NL2 + tr("дата и время записи: ") + firstLine.mid(InfoPrefix);
    // What the file holds besides its date; a file that does not read as a game shows
    // its date alone.
    MatchState game;
    QString about;
    if (readForInfo(GetPath(m_folder, name), game, &about)) {
        m_platform.messageWithPicture(heading + NL2 + about, deskInSmall(game));
        return;
    }
    m_platform.message(heading, UserDialogs::Icon::Information);
}

// A SettingsForm of its own and a size far beyond any screen, so the desk check refuses nothing.
// For a saved game, the fish to move is CurG clamped to 1..Num (CurG 0 names fish 1), and only
// living fish are listed; a replay lists every fish.
bool frmLoadGame::readForInfo(const QString &path, MatchState &game, QString *about) const
{
    // Read as the loaders read, into a match of its own: the window's state stays as it
    // is. Any desk is shown, whether or not it fits this screen.
    SettingsForm form;
    const QSize anyScreen(32767, 32767);
    QStringList lines;
    if (Mode == SavedGames) {
        if (!SavedGame::Load(path, game, form, anyScreen).ok())
            return false;
        const Ryba &turn = game.RybaTab(qBound(1, int(game.CurG), int(game.Num)));
        lines << tr("Ходит: %1").arg(turn.RName);
    } else {
        ReplayRecord::Loaded record;
        if (!ReplayRecord::Load(path, game, form, record, anyScreen,
                                ReplayRecord::Damage::PlayUpToIt)
                 .ok())
            return false;
        lines << tr("Ходов в записи: %1").arg(record.moves.size());
    }
    QStringList players;
    for (int i = 1; i <= game.Num; ++i)
        if (Mode != SavedGames || game.RybaTab(i).Life)
            players << game.RybaTab(i).RName;
    lines.prepend((Mode == SavedGames ? tr("На столе: %1") : tr("Игроки: %1"))
                      .arg(players.join(QStringLiteral(", "))));
    lines << tr("Стол: %1×%2").arg(game.MaxX).arg(game.MaxY);
    *about = lines.join(NL);
    return true;
}

// The crop is the desk size plus 10 on each axis, times the painter's scale, then fitted into
// 240×240 keeping its shape. Example: a desk of 300×150 gives 310×160, which shrinks to 240 by
// about 124.
QImage frmLoadGame::deskInSmall(const MatchState &game)
{
    // The desk as the match window would draw it, brought down to a picture that fits
    // beside the text of a box.
    DeskPainter painter(game);
    const QSize size(game.MaxX + 10, game.MaxY + 10);
    painter.ensureSize(size);
    QString error;
    painter.UpdateWindow(&error);
    if (game.PipaOn)
        painter.PipaUpdate();
    const QImage desk = painter.surface().copy(QRect(QPoint(), size * painter.scale()));
    return desk.scaled(QSize(240, 240), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The file is removed only after a Yes. Whether or not removal succeeds, the list is read again.
void frmLoadGame::cmdDelClick()
{
    const QString name = selectedFile();
    if (name.isEmpty()) {
        m_platform.message(tr("Сначала выберите файл!"));
        return;
    }
    if (m_platform.message(tr("Вы уверены, что хотите удалить файл") + NL2 + name + u'?',
                           UserDialogs::Icon::Exclamation, UserDialogs::Buttons::YesNo,
                           tr("Удаление сохраненной игры")) != UserDialogs::Answer::Yes)
        return;
    QFile file(GetPath(m_folder, name));
    if (!file.remove())
        m_platform.message(tr("Ошибка при удалении файла!") + NL2 + file.errorString());
    refreshFiles();
}

// Every outcome except a version refusal emits settingsRead, failures included. Only a load with
// no problem hides the window and hands on the seats.
void frmLoadGame::LoadGame(const QString &path)
{
    busy(true);
    const SavedGame::Result result =
        SavedGame::Load(path, m_state, m_form, m_platform.screenSize());
    busy(false);
    if (result.problem != SavedGame::Problem::Version)
        emit settingsRead();

    switch (result.problem) {
    case SavedGame::Problem::Version:
        m_platform.message(
            tr("Игра записана более ранней версией Plotvex. Продолжение невозможно."),
            UserDialogs::Icon::Exclamation);
        return;
    case SavedGame::Problem::Unreadable:
        m_platform.message(tr("Ошибка при чтении файла!") + NL2 + result.description,
                           UserDialogs::Icon::Error);
        return;
    case SavedGame::Problem::Desk:
        m_platform.message(tr("Размеры поля заданы неверно."), UserDialogs::Icon::Information);
        return;
    case SavedGame::Problem::Damaged:
        m_platform.message(tr("Файл сохраненной игры поврежден. Продолжение невозможно.") + NL2 +
                               tr("Описание ошибки: ") + result.description,
                           UserDialogs::Icon::Error);
        return;
    case SavedGame::Problem::None:
        break;
    }
    hide();
    emit gameLoaded(result.seats);
}

// The version question is asked only when the file's head could be read and its version key
// differs. An unreadable file goes straight to the loader, which reports why. settingsRead follows
// every attempt that gets as far as the loader.
void frmLoadGame::Start(const QString &path)
{
    // A file that cannot be read at all is not asked about: the loader says why.
    QString unread;
    const IniFile head = IniFile::load(path, &unread);
    if (unread.isEmpty() &&
        head.value(QString(), GeneralSection::VersionKey) != GeneralSection::Version &&
        m_platform.message(tr("Игра записана более ранней версией Plotvex. Попытаться открыть "
                              "файл?"),
                           UserDialogs::Icon::Exclamation,
                           UserDialogs::Buttons::YesNo) != UserDialogs::Answer::Yes)
        return;

    busy(true);
    ReplayRecord::Loaded record;
    const LoadResult result = ReplayRecord::Load(
        path, m_state, m_form, record, m_platform.screenSize(), ReplayRecord::Damage::PlayUpToIt);
    busy(false);
    emit settingsRead();
    if (!result.ok()) {
        // The desk check is the one refusal that is no error of the file.
        const bool desk = result.problem == LoadProblem::Desk;
        m_platform.message(result.description,
                           desk ? UserDialogs::Icon::Information : UserDialogs::Icon::Error);
        return;
    }
    hide();
    emit replayLoaded(record.moves, record.damage);
}

// Accepted every time. Only a close of the visible window ends the program, so hiding it for
// "Назад" or after a load does not.
void frmLoadGame::closeEvent(QCloseEvent *event)
{
    // Closing the load window by any means ends the program.
    event->accept();
    if (isVisible())
        emit quitRequested();
}
