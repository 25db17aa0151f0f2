#include "desktop/extras/frmAbout.h"

#include "core/files/GeneralSection.h"
#include "core/files/Terminal.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/ShowHelp.h"
#include "desktop/platform/WidgetLook.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVersionNumber>

namespace {
} // namespace

// The title bar has only a close button, and with setFixedSize below the window cannot be resized.
frmAbout::frmAbout(Platform &platform, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_platform(platform)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Qt deletes the window once it closes, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("О программе"));
    setFixedSize(451, 324);
    WidgetLook::setBackColor(this, Qt::white);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 450, 107);
    Image1->setAlignment(Qt::AlignCenter);
    // The filter catches mouse presses on the logo for the hidden message.
    Image1->installEventFilter(this);

    label("Label5", tr("© 1999–2001 Команда Plotvex. Все права защищены."), QRect(8, 112, 435, 18));
    label("Label3", tr("Версия:"), QRect(8, 134, 60, 18));
    // This text stays only until the version is read from Platform::version() below.
    lblVersion = label("lblVersion", QStringLiteral("1.0.0"), QRect(72, 134, 120, 18));
    label("Label4", tr("Дата:"), QRect(8, 152, 60, 18));
    lblUpdate = label("lblUpdate", QString(), QRect(72, 152, 120, 18));
    QLabel *beta = label("Label2", QStringLiteral("Beta!"), QRect(240, 128, 200, 44));
    beta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    WidgetLook::setFont(beta, true, 24);
    WidgetLook::setForeColor(beta, QColor(192, 64, 0));

    label("Label1", tr("В игре использованы следующие технологии:"), QRect(8, 176, 435, 18));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(8, 196, 435, 50);
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setPlainText(tr("C++20\nQt 6: Widgets, Multimedia, PrintSupport\nCMake"));

    label("Label7",
          tr("При возникновении проблем, вопросы предложения, пожелания, просьбы присылайте по "
             "e-mail: ") +
              QStringLiteral("plotvex@example.org"),
          QRect(8, 250, 435, 34));

    // The game's pages are its own help pages: the link opens them.
    lblLinkPVX = label("lblLinkPVX", tr("Страница игры Plotvex"), QRect(8, 294, 220, 20));
    lblLinkPVX->setWordWrap(false);
    QFont underlined = lblLinkPVX->font();
    underlined.setUnderline(true);
    lblLinkPVX->setFont(underlined);
    WidgetLook::setForeColor(lblLinkPVX, QColor(0, 0, 192));
    lblLinkPVX->setCursor(Qt::PointingHandCursor);
    lblLinkPVX->setToolTip(tr("Кликните здесь, чтобы зайти на страницу Plotvex®"));
    lblLinkPVX->installEventFilter(this);

    cmdSotr = new QPushButton(tr("Разработчики"), this);
    cmdSotr->setObjectName(QStringLiteral("cmdSotr"));
    cmdSotr->setGeometry(240, 290, 110, 27);
    connect(cmdSotr, &QPushButton::clicked, this, &frmAbout::cmdSotrClick);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(358, 290, 85, 27);
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);

    // The logo's file name comes from the translation. When the file exists, the logo is scaled to
    // fit 450 × 107 keeping its proportions, and the version and date are filled. When it does
    // not, an error message appears and those labels keep their starting text. A file that exists
    // but cannot be decoded leaves the logo empty but still fills the version.
    if (const QString file = tr("logo.gif"); Terminal::FileExists(file)) {
        const QPixmap logo(file);
        if (!logo.isNull())
            Image1->setPixmap(
                logo.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        const QVersionNumber v = QVersionNumber::fromString(Platform::version());
        lblVersion->setText(QStringLiteral("%1.%2.%3")
                                .arg(v.majorVersion())
                                .arg(v.minorVersion())
                                .arg(v.microVersion()));
        lblUpdate->setText(GeneralSection::Version); // the date of the files' version
    } else {
        m_platform.message(tr("Ошибка при загрузке изображения! Файл не существует!"),
                           Platform::Icon::Error);
    }

    // Centred on the primary screen's free area; without a screen the window keeps Qt's default
    // position.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

// Every label made here wraps its words; the link label turns wrapping off afterwards.
QLabel *frmAbout::label(const char *name, const QString &text, QRect geometry)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setWordWrap(true);
    return l;
}

void frmAbout::cmdSotrClick()
{
    // NL2 separates the groups and NL the lines within a group; each piece is translated on its
    // own.
    m_platform.message(
        tr("Группа разработчиков игры Plotvex®:") + NL2 + tr("Главный программист:") + NL +
            tr("Никита Плотвин") + NL2 + tr("Физическая модель:") + NL + tr("Олег Лещёв") + NL +
            tr("Мария Окунева") + NL2 + tr("Главный дебаггер:") + NL + tr("Пётр Карасёв"),
        Platform::Icon::Information);
}

void frmAbout::openHomePage()
{
    // Passes the platform and this window's frame geometry to ShowHelp.
    ShowHelp(m_platform, frameGeometry());
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // Only press and release events are cast to mouse events; for every other event the pointer
    // stays null, and neither branch below reads it then.
    const auto *mouse = press || release ? static_cast<QMouseEvent *>(event) : nullptr;
    // The note answers to the press itself. The modifiers must be exactly Ctrl, so Ctrl with Shift
    // does nothing.
    if (watched == Image1 && press) {
        // Ctrl alone with the right button: the hidden note.
        if (mouse->button() == Qt::RightButton && mouse->modifiers() == Qt::ControlModifier)
            m_platform.message(tr("Plotvex® — Рыба на вашем столе") + NL2 +
                               tr("© 1999–2001 Команда Plotvex. Все права защищены.") + NL2 +
                               tr("Работа над игрой началась 14 февраля 1999 года."));
    } else if (watched == lblLinkPVX && release) {
        // The link acts on release, and only while the pointer is still over it, so pressing and
        // dragging off cancels, as with a button.
        if (mouse->button() == Qt::LeftButton &&
            lblLinkPVX->rect().contains(mouse->position().toPoint()))
            openHomePage();
    }
    // Events are never consumed here, so the labels still get their own handling.
    return QWidget::eventFilter(watched, event);
}
