/*
 * Shows one editable plain-text report that is kept in a single file, with the program's title and
 * version above it. The constructor lays out fixed-size widgets, loads the file when it exists and
 * only then starts watching the text for edits, so loading never counts as a change. save converts
 * the editor's newlines back to the file's line ends, writes the file and minimises the window on
 * success. closeEvent and save share the TextCh flag: closing with unsaved text asks whether to
 * save, and the window stays open when the answer is cancel or the write fails.
 */
#include "desktop/extras/frmReport.h"

#include "core/files/Terminal.h"
#include "core/files/TextCodec.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/WidgetLook.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVersionNumber>

#include <algorithm>

frmReport::frmReport(Platform &platform, const QString &reportFile, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_platform(platform), m_file(reportFile)
{
    setObjectName(QStringLiteral("frmReport"));
    // Each close destroys the window, and Qt::WA_QuitOnClose off keeps this window out of the
    // application's last-window-closed check.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("Отчет об ошибках"));
    setFixedSize(408, 355);
    WidgetLook::setBackColor(this, QColor(224, 224, 224));

    label("Label1",
          tr("Здесь можно записывать ошибки бета- и предварительных версий игры по мере того, "
             "как они вам встречаются."),
          QRect(8, 8, 385, 33));
    // The values stand at 120 pixels, or further right when a caption needs the room.
    QLabel *titleCaption = label("Label2", tr("Отчет о программе:"), QRect(8, 56, 110, 16));
    QLabel *versionCaption = label("Label3", tr("Версия программы:"), QRect(8, 72, 110, 16));
    QLabel *dateCaption = label("Label4", tr("Дата выпуска: "), QRect(16, 88, 102, 16));
    dateCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Example: if a caption measures 130 pixels, 8 + 130 + 6 = 144 beats 120, so every value
    // starts at 144 and is 400 - 144 = 256 pixels wide.
    int valueX = 120;
    for (QLabel *caption : {titleCaption, versionCaption, dateCaption}) {
        caption->setWordWrap(false);
        valueX =
            std::max(valueX, 8 + caption->fontMetrics().horizontalAdvance(caption->text()) + 6);
    }
    // Captions are narrowed or widened to end 2 pixels short of valueX, whatever x they start at;
    // the date caption starts at 16 but is right-aligned against the values.
    for (QLabel *caption : {titleCaption, versionCaption, dateCaption})
        caption->setGeometry(caption->x(), caption->y(), valueX - 2 - caption->x(), 16);
    lblTitle = label("lblTitle", QStringLiteral("Title"), QRect(valueX, 56, 400 - valueX, 16));
    lblVersion =
        label("lblVersion", QStringLiteral("Version"), QRect(valueX, 72, 400 - valueX, 16));
    lblDate = label("lblDate", QStringLiteral("Date"), QRect(valueX, 88, 400 - valueX, 16));
    label("Label5", tr("Подробное описание ошибок:"), QRect(8, 118, 385, 16));

    txt = new QPlainTextEdit(tr("Введите сюда подробное описание ошибок."), this);
    txt->setObjectName(QStringLiteral("txt"));
    txt->setGeometry(8, 136, 393, 145);
    txt->setLineWrapMode(QPlainTextEdit::NoWrap);
    txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    WidgetLook::setBackColor(txt, Qt::white);

    label("Label6",
          tr("После ввода текста нажмите кнопку \"Сохранить\". Данные будут сохранены в файл "
             "ASREPORT.RPT в текущем каталоге."),
          QRect(8, 285, 393, 32));

    cmdSave = new QPushButton(tr("&Сохранить и свернуть это окно"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setGeometry(16, 320, 236, 27); // the whole caption, clear of "Закрыть"
    connect(cmdSave, &QPushButton::clicked, this, &frmReport::save);
    cmdClose = new QPushButton(tr("&Закрыть"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(296, 320, 105, 27);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    lblTitle->setText(Platform::title());
    // The version string is parsed into numbers so that missing parts still print as 0 in the
    // three-part form.
    const QVersionNumber v = QVersionNumber::fromString(Platform::version());
    lblVersion->setText(QStringLiteral("%1.%2.%3")
                            .arg(v.majorVersion())
                            .arg(v.minorVersion())
                            .arg(v.microVersion()) +
                        tr(" (Билд %1)").arg(v.microVersion()));
    // No release date is shown: the label is emptied after its placeholder text.
    lblDate->clear();

    if (Terminal::FileExists(m_file)) {
        QString text = Terminal::ReadTextFile(m_file, m_platform);
        // The reader ends every line with CR LF and the writer adds one after the text:
        // without the last one the report would grow an empty line at each save.
        if (text.endsWith(TextCodec::LineEnd))
            text.chop(TextCodec::LineEnd.size());
        // QPlainTextEdit works with plain "\n"; save turns these back into TextCodec::LineEnd.
        text.replace(TextCodec::LineEnd, QLatin1String("\n"));
        txt->setPlainText(text);
    }
    // The textChanged connection comes only after setPlainText, so the loaded text does not mark
    // the report as changed.
    TextCh = false;
    connect(txt, &QPlainTextEdit::textChanged, this, [this] { TextCh = true; });

    // Centres the window on the primary screen's available area; without a primary screen it stays
    // where Qt places it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

// Every label made here wraps words; callers that need one line turn wrapping off afterwards.
QLabel *frmReport::label(const char *name, const QString &text, QRect geometry)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setWordWrap(true);
    return l;
}

// setBusy(true) and setBusy(false) bracket the write on both the success and the failure path,
// since nothing returns between them.
bool frmReport::save()
{
    m_platform.setBusy(true);
    QString text = txt->toPlainText();
    text.replace(QLatin1Char('\n'), TextCodec::LineEnd);
    const bool written = Terminal::WriteTextFile(m_file, text, m_platform);
    // After a failed write the player still has the text in front of him, and closing
    // asks again, so nothing typed is lost.
    if (written)
        showMinimized();
    m_platform.setBusy(false);
    // A successful write clears the changed flag, so a later close accepts without asking; a
    // failed one keeps it set.
    TextCh = !written;
    return written;
}

void frmReport::closeEvent(QCloseEvent *event)
{
    if (!TextCh) {
        event->accept();
        return;
    }
    // Yes closes only if the save succeeds, No closes and drops the text, and Cancel or any other
    // answer keeps the window open.
    switch (m_platform.message(tr("Текст не сохранен. Сохранить его сейчас?"),
                               Platform::Icon::Information, Platform::Buttons::YesNoCancel)) {
    case Platform::Answer::Yes:
        if (save())
            event->accept();
        else
            event->ignore();
        break;
    case Platform::Answer::No:
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
}
