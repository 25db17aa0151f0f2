/*
 * Shows one period of the chronicle: a heading, a picture or a list of events on the left, and a
 * read-only text on the right. LoadPic loads the numbered picture or writes, in place of the
 * picture, why it could not be shown. LoadDat reads the titles and descriptions of the events from
 * the data file into List and XronDescr, which share their row numbers. showDescription shows the
 * description of the selected row. Back hides the window and sends backRequested, Exit asks the
 * player first, and the close box ends the program without asking.
 */
#include "desktop/extras/frmXronikaInfo.h"

#include "core/files/IniFile.h"
#include "core/files/Terminal.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/WidgetLook.h"

#include <QCloseEvent>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

frmXronikaInfo::frmXronikaInfo(Platform &platform, const QString &dataFile, QWidget *parent)
    : FormWindow(QSize(627, 435), QColor(224, 224, 224), QString(), parent), m_platform(platform),
      m_dataFile(dataFile)
{
    setObjectName(QStringLiteral("frmXronikaInfo"));
    setWindowTitle(Platform::title() + tr(": Хроника Рыбы — период"));

    lblDate = label("lblDate", QString(), QRect(0, 8, 627, 30), true, 13.5);
    lblDate->setIndent(8);
    lblDate->setWordWrap(false);

    pic = new QLabel(this);
    pic->setObjectName(QStringLiteral("pic"));
    // pic and List take the same place at x 0, y 48, and List starts hidden, so only one of them
    // is meant to be seen at a time; the list reaches 24 pixels lower.
    pic->setGeometry(0, 48, 257, 305);
    pic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pic->setWordWrap(true);
    pic->setMargin(1);
    WidgetLook::setBackColor(pic, QColor(224, 224, 224));

    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("List"));
    List->setGeometry(0, 48, 257, 329);
    WidgetLook::setBackColor(List, QColor(224, 224, 224));
    List->setMouseTracking(true);
    List->viewport()->installEventFilter(this);
    List->hide();
    // Both signals lead to showDescription: itemClicked covers a click on the row that is already
    // current, which does not change the current row.
    connect(List, &QListWidget::itemClicked, this, &frmXronikaInfo::showDescription);
    connect(List, &QListWidget::currentRowChanged, this, &frmXronikaInfo::showDescription);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(264, 48, 353, 345);
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    WidgetLook::setBackColor(Text1, QColor(255, 255, 192));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(9.75);
    Text1->setFont(tahoma);
    Text1->setPlainText(tr("Информация о периоде") + QLatin1Char('\n'));

    const QColor back(224, 224, 224);
    cmdBack = button("cmdBack", tr("< Назад"), QRect(8, 402, 99, 26), back,
                     tr("Вернуться в предыдущее окно"));
    cmdExit = button("cmdExit", tr("Выход из игры"), QRect(497, 402, 120, 26), back);
    connect(cmdBack, &QPushButton::clicked, this, [this] {
        hide();
        emit backRequested();
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        if (m_platform.message(tr("Вы уверены, что хотите выйти из игры?"),
                               Platform::Icon::Information,
                               Platform::Buttons::YesNo) == Platform::Answer::Yes)
            emit exitRequested();
    });
}

void frmXronikaInfo::LoadPic(qint16 n)
{
    pic->clear();
    // Example: n = 3 reads xron3.gif, a path relative to the current directory.
    const QString file = QStringLiteral("xron%1.gif").arg(n);
    QImageReader reader(file);
    const QImage image = reader.read();
    if (!image.isNull()) {
        pic->setPixmap(QPixmap::fromImage(image));
        return;
    }
    // Checking for the file only after reading failed tells a missing file apart from one that is
    // there but cannot be read as an image.
    const QString reason = Terminal::FileExists(file)
                               ? tr("Файл %1 поврежден или не является рисунком.").arg(file)
                               : tr("Файл %1 не найден.").arg(file);
    pic->setText(tr("(Ошибка при загрузке изображения)") + QLatin1Char('\n') + reason);
}

bool frmXronikaInfo::LoadDat()
{
    // This is the only false return; a file that exists but holds no events still returns true and
    // leaves the list empty.
    if (!Terminal::FileExists(m_dataFile)) {
        m_platform.message(tr("Не найден файл xron.dat. Переустановите Plotvex."),
                           Platform::Icon::Exclamation);
        return false;
    }
    m_platform.setBusy(true);
    const IniFile data = IniFile::load(m_dataFile);
    m_platform.setBusy(false);

    List->clear();
    // Titles and descriptions pair up by position among the events that have a title:
    // a description whose event has no title is taken over by the next one's.
    int p = 0;
    // Keys 0 to 30 are all tried, so gaps in the numbering are allowed. Example: if EvDescr0 is
    // set but EvTitle0 is not, and EvDescr1 and EvTitle1 are both set, the second description
    // overwrites XronDescr[0] and its title becomes row 0.
    for (int n = 0; n <= 30; ++n) {
        const QString d = data.value(QStringLiteral("general"), QStringLiteral("EvDescr%1").arg(n));
        if (!d.isEmpty())
            XronDescr[p] = d;
        const QString t = data.value(QStringLiteral("general"), QStringLiteral("EvTitle%1").arg(n));
        if (!t.isEmpty()) {
            List->insertItem(p, t);
            ++p;
        }
    }
    return true;
}

void frmXronikaInfo::showDescription()
{
    const int row = List->currentRow();
    // A row of -1, which is what an empty list or no selection gives, changes nothing, and rows
    // beyond the size of XronDescr are ignored too.
    if (row >= 0 && row < int(XronDescr.size()))
        Text1->setPlainText(XronDescr[row]);
}

bool frmXronikaInfo::eventFilter(QObject *watched, QEvent *event)
{
    // The tooltip names the current item, not the item under the mouse, and it is set on the list
    // as a whole.
    if (watched == List->viewport() && event->type() == QEvent::MouseMove && List->currentItem())
        List->setToolTip(tr("Выделено: ") + List->currentItem()->text());
    return FormWindow::eventFilter(watched, event);
}

// Unlike cmdExit, the close box does not ask for confirmation before exitRequested.
void frmXronikaInfo::closeEvent(QCloseEvent *event)
{
    // The close box ends the program.
    event->accept();
    emit exitRequested();
}
