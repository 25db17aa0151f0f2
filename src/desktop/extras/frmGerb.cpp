/*
 * Shows the emblem image stretched over the whole fixed-size window, with a menu to print it or
 * close the window. The emblem is read once in the constructor and kept in m_emblem, which print
 * passes to the platform's printer. eventFilter handles mouse releases on the image, and every
 * close emits closed before Qt deletes the window.
 */
#include "desktop/extras/frmGerb.h"

#include "desktop/platform/Platform.h"
#include "desktop/platform/WidgetLook.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

frmGerb::frmGerb(Platform &platform, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_platform(platform)
{
    setObjectName(QStringLiteral("frmGerb"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("Герб Рыбы"));
    setFixedSize(508, 424);
    setCursor(Qt::ArrowCursor);
    WidgetLook::setBackColor(this, QColor(224, 224, 224));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The label covers the whole client area and scales the picture to 508 × 424, whatever the
    // image's own size.
    Image1->setGeometry(rect());
    Image1->setScaledContents(true);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(tr("Кликните, чтобы вернуться в главный экран"));
    Image1->installEventFilter(this);

    mnu1 = new QMenu(this);
    mnu1->setObjectName(QStringLiteral("mnu1"));
    QAction *print = mnu1->addAction(tr("Напечатать"));
    print->setObjectName(QStringLiteral("mnuItemPrint"));
    connect(print, &QAction::triggered, this, &frmGerb::print);
    mnu1->addSeparator();
    QAction *close = mnu1->addAction(tr("Закрыть"));
    close->setObjectName(QStringLiteral("mnuitemClose"));
    connect(close, &QAction::triggered, this, &QWidget::close);

    // The file name comes from the translation. On a read error the label stays empty and the
    // print item is disabled.
    QImageReader reader(tr("biggerb.gif"));
    m_emblem = reader.read();
    if (m_emblem.isNull()) {
        m_platform.message(tr("Ошибка при чтении файла!"), Platform::Icon::Error);
        // Nothing to print but an empty page.
        print->setEnabled(false);
    } else {
        Image1->setPixmap(QPixmap::fromImage(m_emblem));
    }

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void frmGerb::print()
{
    // Any answer but Yes cancels.
    if (m_platform.message(tr("Напечатать герб Рыбы на принтере по умолчанию?"),
                           Platform::Icon::Information,
                           Platform::Buttons::YesNo) != Platform::Answer::Yes)
        return;
    // The busy state is set just around the print call and cleared before any error message
    // appears.
    m_platform.setBusy(true);
    QString error;
    const bool printed = m_platform.printImage(m_emblem, &error);
    m_platform.setBusy(false);
    if (!printed)
        m_platform.message(tr("Ошибка печати:") + NL2 + error, Platform::Icon::Error);
}

bool frmGerb::eventFilter(QObject *watched, QEvent *event)
{
    // A left release closes the window; any other button opens the menu at the pointer. Returning
    // true keeps the label from handling the release itself.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            close();
        else
            mnu1->popup(mouse->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmGerb::closeEvent(QCloseEvent *event)
{
    // Every close, whether from the image, the menu or the title bar, is accepted and emits
    // closed; WA_DeleteOnClose then deletes the window.
    event->accept();
    emit closed();
}
