/*
 * Carries the game's requests to the system through Qt. Message boxes and file dialogs each run
 * their own event loop, and a ModalScope held around each one counts how many are open, so
 * disposeLater can hold deletions back until the outermost one closes. showMessage builds the box,
 * lifts the busy pointer while it waits, and turns the pressed button into an Answer. QPointer
 * guards it in case the box goes with its owner during exec. The sound player, help window and
 * game pads are made on first use and deleted by the destructor; printing looks up the default
 * printer afresh at each call.
 */
#include "desktop/platform/Platform.h"

#include "desktop/platform/GamePads.h"
#include "desktop/platform/HelpWindow.h"
#include "desktop/platform/ScreenReader.h"
#include "desktop/platform/WavPlayer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTextDocument>
#include <QUrl>

// The screen reader's namer lives as long as the platform; it is null when no QCoreApplication
// exists yet, since nameWindowsAsTheyShow then makes none.
Platform::Platform(GameFolders folders)
    : m_folders(std::move(folders)), m_screenReader(ScreenReader::nameWindowsAsTheyShow())
{
}

// m_help is a QPointer, so a help window already destroyed elsewhere reads null here and its
// delete does nothing; m_pads and m_sound are made lazily and may still be null.
Platform::~Platform()
{
    delete m_pads;
    delete m_help;
    delete m_sound;
}

UserDialogs::Answer Platform::message(const QString &text, Icon icon, Buttons buttons,
                                      const QString &caption)
{
    // The scope raises the modal depth for as long as the box is open, so objects handed to
    // disposeLater during the box's loop wait until it closes.
    const ModalScope open(*this);
    return showMessage(text, icon, buttons, caption);
}

UserDialogs::Answer Platform::messageWithPicture(const QString &text, const QImage &picture,
                                                 const QString &caption)
{
    const ModalScope open(*this);
    // showMessage takes no picture, so it is passed through m_boxPicture; the previous value is
    // put back afterwards so later boxes show their usual icon.
    const QImage before = std::exchange(m_boxPicture, picture);
    const Answer answer = showMessage(text, Icon::Information, Buttons::Ok, caption);
    m_boxPicture = before;
    return answer;
}

Platform::ModalScope::ModalScope(Platform &platform) : m_platform(platform)
{
    // Scopes nest: a box opened from inside another box's loop raises the depth to 2.
    ++m_platform.m_modalDepth;
}

Platform::ModalScope::~ModalScope()
{
    // With two boxes open, the inner one's end drops the depth from 2 to 1 and returns; only the
    // outer one's end reaches 0 and releases the queue. The list is taken out whole, so the member
    // starts empty for the next boxes.
    if (--m_platform.m_modalDepth > 0)
        return;
    // Back in the loop that opened the first box: what waited for the boxes may go now.
    const QList<QPointer<QObject>> waiting = std::exchange(m_platform.m_disposals, {});
    // Entries whose objects were destroyed while waiting read null through their QPointer and are
    // skipped.
    for (const QPointer<QObject> &object : waiting)
        if (object)
            object->deleteLater();
}

// Null is ignored. With no box open, the object gets the usual deferred delete; inside a box it is
// queued, and contains keeps it from being queued twice.
void Platform::disposeLater(QObject *object)
{
    if (!object)
        return;
    if (m_modalDepth == 0)
        object->deleteLater();
    else if (!m_disposals.contains(object))
        m_disposals.append(object);
}

GamePads *Platform::gamePads()
{
    // Made on the first call with a reference to this platform and kept until the destructor.
    if (!m_pads)
        m_pads = new GamePads(*this);
    return m_pads;
}

UserDialogs::Answer Platform::showMessage(const QString &text, Icon icon, Buttons buttons,
                                          const QString &caption)
{
    // The box may go with its parent window while it is open: it is never deleted twice.
    const QPointer<QWidget> owner = QApplication::activeWindow();
    // The box is parented to the active window, which is null when no window is active. The
    // QPointer reads null if the box is destroyed during exec.
    const QPointer<QMessageBox> guarded = new QMessageBox(owner);
    QMessageBox &box = *guarded;
    // An empty caption falls back to the program's title.
    box.setWindowTitle(caption.isEmpty() ? title() : caption);
    box.setText(text);
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    // A picture set by messageWithPicture replaces whatever icon the switch chose.
    if (!m_boxPicture.isNull())
        box.setIconPixmap(QPixmap::fromImage(m_boxPicture));
    // Each Buttons value maps to one fixed set of standard buttons; the Answer mapping after exec
    // relies on these same sets.
    QMessageBox::StandardButtons set;
    switch (buttons) {
    case Buttons::Ok:
        set = QMessageBox::Ok;
        break;
    case Buttons::OkCancel:
        set = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case Buttons::YesNo:
        set = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case Buttons::RetryCancel:
        set = QMessageBox::Retry | QMessageBox::Cancel;
        break;
    }
    box.setStandardButtons(set);
    // The buttons speak the game's language whatever the system's language is.
    const std::pair<QMessageBox::StandardButton, const char *> captions[] = {
        {QMessageBox::Ok, QT_TRANSLATE_NOOP("Platform", "ОК")},
        {QMessageBox::Cancel, QT_TRANSLATE_NOOP("Platform", "Отмена")},
        {QMessageBox::Yes, QT_TRANSLATE_NOOP("Platform", "Да")},
        {QMessageBox::No, QT_TRANSLATE_NOOP("Platform", "Нет")},
        {QMessageBox::Retry, QT_TRANSLATE_NOOP("Platform", "Повтор")},
    };
    // box.button returns null for buttons outside this box's set, so only buttons present get
    // relabelled. QT_TRANSLATE_NOOP only marks the texts for translation tools; they are
    // translated here at run time.
    for (const auto &[which, text] : captions)
        if (QAbstractButton *b = box.button(which))
            b->setText(QCoreApplication::translate("Platform", text));

    // A box while the hourglass shows would get it too.
    const int busy = m_busyDepth;
    for (int i = 0; i < busy; ++i)
        QApplication::restoreOverrideCursor();
    const int pressed = box.exec();
    for (int i = 0; i < busy; ++i)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // If the box went with its owner during exec, pressed means nothing; the answer is Ok for an
    // OK-only box and Cancel otherwise.
    if (!guarded)
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    // Deleted here rather than left to its parent, so boxes do not pile up under a long-lived
    // window.
    delete guarded;
    // The window the box stood over takes the keyboard back, also where no window
    // manager hands it over: its menus' keys act at once.
    if (owner && owner->isVisible())
        owner->activateWindow();

    // Ok and any unlisted result fall to the default case, which answers Ok for Ok and OkCancel
    // boxes and Cancel for the rest, so a YesNo box never reports Ok.
    switch (pressed) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return buttons == Buttons::OkCancel || buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

void Platform::setBusy(bool busy)
{
    // Calls nest like the override cursor stack: each true pushes one wait cursor and counts it,
    // and each false pops one. A false at depth 0 does nothing, so no cursor this class did not
    // push is ever removed.
    if (busy) {
        ++m_busyDepth;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busyDepth > 0) {
        --m_busyDepth;
        QApplication::restoreOverrideCursor();
    }
}

void Platform::playWav(const QString &file)
{
    // The player is made with the first sound, so a game that plays none never creates it.
    if (!m_sound)
        m_sound = new WavPlayer;
    m_sound->play(file);
}

void Platform::stopSounds()
{
    // Before any sound has played there is no player and nothing to stop.
    if (m_sound)
        m_sound->stopAll();
}

bool Platform::startBrowser(const QString &target, QString *error)
{
    // Only the http and https prefixes count as web addresses; anything else is taken as a file
    // path made absolute against the working folder, so "help/index.html" becomes a file URL under
    // that folder.
    const bool web =
        target.startsWith(QLatin1String("http://")) || target.startsWith(QLatin1String("https://"));
    const QUrl url = web ? QUrl(target) : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    if (QDesktopServices::openUrl(url))
        return true;
    if (error)
        *error = QCoreApplication::translate("Platform", "Не удалось открыть %1 в браузере.")
                     .arg(url.toString());
    return false;
}

bool Platform::showHelpWindow(const QString &page, QString *error, const QRect &keepFree)
{
    // One help window for the whole program, shown anew at each call.
    if (!m_help)
        m_help = new HelpWindow;
    // The window has no parent and is shown again at each call; because m_help is a QPointer, a
    // window deleted elsewhere is made anew here instead of being reused.
    return m_help->open(page, error, keepFree);
}

namespace {

bool defaultPrinter(QPrinter &printer, QString *error)
{
    // The system's default printer is selected by name; when the system reports none, the function
    // fails with a description and leaves the printer unchanged.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        if (error)
            *error = QCoreApplication::translate("Platform", "Принтер по умолчанию не найден.");
        return false;
    }
    printer.setPrinterName(info.printerName());
    return true;
}

} // namespace

bool Platform::printText(const QString &text, QString *error)
{
    QPrinter printer;
    if (!defaultPrinter(printer, error))
        return false;
    QTextDocument doc;
    QFont font = doc.defaultFont();
    font.setPointSizeF(8);
    doc.setDefaultFont(font);
    doc.setPlainText(text + QLatin1Char('\n'));
    doc.print(&printer);
    // Only an error state left after printing counts as a failure; page breaks are left to
    // QTextDocument::print.
    if (printer.printerState() == QPrinter::Error) {
        if (error)
            *error = QCoreApplication::translate("Platform", "Ошибка принтера.");
        return false;
    }
    return true;
}

bool Platform::printImage(const QImage &image, QString *error)
{
    QPrinter printer;
    if (!defaultPrinter(printer, error))
        return false;
    QPainter painter;
    // When begin fails the job never starts, so there is nothing to end.
    if (!painter.begin(&printer)) {
        if (error)
            *error = QCoreApplication::translate("Platform", "Не удалось начать печать.");
        return false;
    }
    // The image is scaled into the page's viewport, keeping its proportions and anchored at the
    // top left: a 1000x500 image on a 4000x6000 viewport is drawn at 4000x2000.
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), image);
    // The result of end reports whether the job went through.
    return painter.end();
}

namespace {

// A modal file dialog: the first file chosen, or "" when cancelled; `chosenFilter` gets
// the filter left selected. Like a box, the dialog may go with its owner while it is open.
QString runDialog(QWidget *owner, QFileDialog::AcceptMode mode, const QStringList &filters,
                  const QString &title, const QString &initialDir, QString *chosenFilter = nullptr)
{
    // Guarded like the message box: if the owner goes during exec the dialog goes with it, and the
    // function returns "" without touching it.
    const QPointer<QFileDialog> dialog = new QFileDialog(owner, title, initialDir);
    // Kept alive after closing so its selection can still be read below.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // Window-modal: only the owner's window is blocked while the dialog is open.
    dialog->setWindowModality(Qt::WindowModal);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return {};
    // Read before the delete below, which ends the dialog.
    const QStringList files = dialog->selectedFiles();
    if (chosenFilter)
        *chosenFilter = dialog->selectedNameFilter();
    delete dialog;
    // A cancelled dialog may still report a selection, so acceptance is checked as well as the
    // list.
    if (!accepted || files.isEmpty())
        return {};
    return files.constFirst();
}

} // namespace

// nameFilter("Replays (*.sav)", "*.sav") is returned unchanged, while nameFilter("Replays",
// "*.sav") gives "Replays (*.sav)".
QString Platform::nameFilter(const QString &filterName, const QString &pattern)
{
    // Most names already end with their pattern: it is shown once.
    const QString shown = QStringLiteral(" (") + pattern + u')';
    return filterName.endsWith(shown) ? filterName : filterName + shown;
}

QString Platform::ShowOpen(QWidget *owner, const QString &filterName, const QString &pattern,
                           const QString &title, const QString &defaultExt)
{
    Q_UNUSED(defaultExt); // callers add their own extension
    const ModalScope open(*this);
    return runDialog(owner, QFileDialog::AcceptOpen, {nameFilter(filterName, pattern)}, title,
                     m_folders.userDir());
}

// Like ShowOpen but starting in initialDir; an empty initialDir means the player's folder.
QString Platform::ShowOpen2(QWidget *owner, const QString &filterName, const QString &pattern,
                            const QString &title, const QString &defaultExt,
                            const QString &initialDir)
{
    Q_UNUSED(defaultExt);
    const ModalScope open(*this);
    return runDialog(owner, QFileDialog::AcceptOpen, {nameFilter(filterName, pattern)}, title,
                     initialDir.isEmpty() ? m_folders.userDir() : initialDir);
}

QString Platform::ShowSave(QWidget *owner, const QString &filterName, const QString &pattern,
                           const QString &title, const QString &defaultExt)
{
    Q_UNUSED(defaultExt);
    const ModalScope open(*this);
    // A save dialog accepts any name, whether the file exists or not.
    return runDialog(owner, QFileDialog::AcceptSave, {nameFilter(filterName, pattern)}, title,
                     m_folders.userDir());
}

QString Platform::ShowSaveTypes(QWidget *owner, const QStringList &filterNames,
                                const QStringList &patterns, const QString &title, int *chosen)
{
    const ModalScope open(*this);
    QStringList filters;
    // Names and patterns are paired by index, and any beyond the shorter list are dropped; unlike
    // nameFilter, the pattern is always appended.
    for (qsizetype i = 0; i < filterNames.size() && i < patterns.size(); ++i)
        filters << filterNames.at(i) + QStringLiteral(" (") + patterns.at(i) + u')';
    QString filter;
    const QString path =
        runDialog(owner, QFileDialog::AcceptSave, filters, title, m_folders.userDir(), &filter);
    // indexOf gives -1 when the selected filter matches none built here, and qMax turns that into
    // 0, the first type; chosen is written only when a path was picked.
    if (!path.isEmpty() && chosen)
        *chosen = qMax(0, int(filters.indexOf(filter)));
    return path;
}

QSize Platform::screenSize() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Falls back to 800x600 when Qt reports no primary screen, so callers always get a size.
    return screen ? screen->size() : QSize(800, 600);
}
