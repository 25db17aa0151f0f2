/*
 * Builds the main menu window: a fixed-size form with a title, a credit line, a column of menu
 * buttons, a clickable emblem picture and two popup menus. Most buttons only emit a request signal
 * for the rest of the program to act on; the quick game, team game and chronicle buttons, and the
 * emblem, wrap their emit in a wait cursor. The emblem is a plain label, so its clicks reach the
 * window through its event filter. Closing, by the exit button or the close box, goes through
 * closeEvent, which asks for confirmation before emitting quitRequested.
 */
#include "desktop/setup/frmMainMenu.h"

#include "core/files/Terminal.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/ShowHelp.h"
#include "desktop/platform/WidgetLook.h"

#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

frmMainMenu::frmMainMenu(Platform &platform)
    : FormWindow(QSize(627, 435), QColor(224, 224, 224), tr("Plotvex®")), m_platform(platform)
{
    setObjectName(QStringLiteral("frmMainMenu"));

    label("Label1", tr("Главное меню"), QRect(16, 8, 360, 44), true, 24);
    QLabel *credit = label(
        "Label3", Platform::title() + u' ' + Platform::version() + u'\n' + tr("Команда Plotvex"),
        QRect(420, 8, 197, 40), true);
    credit->setAlignment(Qt::AlignRight | Qt::AlignTop);
    WidgetLook::setForeColor(credit, QColor(0, 0, 128));

    const QColor back(255, 192, 192);
    const int x = 16, w = 200, h = 31;
    // Each menu button sits in the left column, 36 pixels below the one before: row 0 starts at y
    // 60, and row 8 at 60 + 8 × 36 = 348, ending at 379, just above the separator line at 392.
    const auto menuButton = [&](const char *name, const QString &text, int row,
                                const QString &tip) {
        return button(name, text, QRect(x, 60 + row * 36, w, h), back, tip);
    };
    connect(menuButton("cmdFewGamers", tr("Быстрая игра"), 0, tr("Обычная игра в рыбу")),
            &QPushButton::clicked, this, [this] {
                // The hourglass while the settings are read and the window opens.
                setCursor(Qt::WaitCursor);
                emit quickGameRequested();
                unsetCursor();
            });
    connect(menuButton("cmdCom", tr("Командная игра"), 1,
                       tr("Рыба между командами из нескольких игроков")),
            &QPushButton::clicked, this, [this] {
                setCursor(Qt::WaitCursor);
                emit teamGameRequested();
                unsetCursor();
            });
    connect(
        menuButton("cmdNet", tr("Сетевая игра"), 2, tr("Рыба с друзьями за другими компьютерами")),
        &QPushButton::clicked, this, &frmMainMenu::netGameRequested);
    connect(menuButton("cmdLoadGame", tr("Загрузить игру"), 3, tr("Загрузить сохраненную игру")),
            &QPushButton::clicked, this, &frmMainMenu::loadGameRequested);
    connect(menuButton("cmdLoadPovtor", tr("Загрузить повтор"), 4, tr("Загрузка повтора игры")),
            &QPushButton::clicked, this, &frmMainMenu::loadReplayRequested);
    connect(
        menuButton("cmdHronika", tr("Хроника Рыбы"), 5, tr("История игры в Рыбу с древних времен")),
        &QPushButton::clicked, this, [this] {
            // The hourglass while the chronicle opens.
            setCursor(Qt::WaitCursor);
            emit chronicleRequested();
            unsetCursor();
        });
    // Kept without a click handler here; it is wired further down to pop up the help menu, once
    // that menu exists.
    QPushButton *help = menuButton("cmdHelp", tr("Помощь"), 6, tr("Описание к игре"));
    connect(menuButton("cmdSplash", tr("Заставка"), 7, QString()), &QPushButton::clicked, this,
            &frmMainMenu::splashRequested);
    // Like the help button, this one is connected only after its menu is built.
    QPushButton *service = menuButton("cmdEway", tr("Сервис"), 8, tr("Техническая поддержка"));
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(8, 392, 611, 4);
    connect(button("cmdHall", tr("Зал славы"), QRect(x, 400, w, 27), back,
                   tr("Кто побеждает за этим столом: победы, серии, последние матчи")),
            &QPushButton::clicked, this, &frmMainMenu::hallRequested);
    // Goes through close(), so the exit button meets the same confirmation in closeEvent as the
    // window's close box.
    connect(button("cmdExit", tr("Выход"), QRect(528, 400, 89, 27), back, tr("Выход из игры")),
            &QPushButton::clicked, this, [this] { close(); });

    auto *emblem = new QLabel(this);
    emblem->setObjectName(QStringLiteral("Image1"));
    emblem->setGeometry(248, 64, 361, 312);
    emblem->setAlignment(Qt::AlignCenter);
    emblem->setFrameShape(QFrame::Box);
    emblem->setToolTip(tr("Кликните, чтобы увидеть герб Рыбы целиком"));
    emblem->setCursor(Qt::PointingHandCursor);
    // The filter lets eventFilter catch clicks on this label, which has no click signal of its
    // own.
    emblem->installEventFilter(this);
    m_emblem = emblem;
    // The file name goes through tr, so a translation may name another picture; when the picture
    // fails to load, the label stays empty but can still be clicked.
    const QPixmap picture(tr("biggerb.gif"));
    // The picture is scaled to the label less 8 pixels each way, keeping its aspect, so the box
    // frame stays clear: for 361 × 312 it fits within 353 × 304.
    if (!picture.isNull())
        emblem->setPixmap(picture.scaled(emblem->size() - QSize(8, 8), Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation));

    mnuPop = new QMenu(tr("Справка"), this);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    QAction *contents = mnuPop->addAction(tr("Содержание"));
    contents->setObjectName(QStringLiteral("mnuItemContents"));
    connect(contents, &QAction::triggered, this, [this] { ShowHelp(m_platform, frameGeometry()); });
    mnuPop->addSeparator();
    QAction *about = mnuPop->addAction(tr("О программе"));
    about->setObjectName(QStringLiteral("mnuItemAbout"));
    connect(about, &QAction::triggered, this, &frmMainMenu::aboutRequested);
    // The menu opens where the mouse pointer is, not under the button.
    connect(help, &QPushButton::clicked, this, [this] { mnuPop->popup(QCursor::pos()); });

    mnuSupport = new QMenu(tr("Тех.поддержка"), this);
    mnuSupport->setObjectName(QStringLiteral("mnuSupport"));
    QAction *update = mnuSupport->addAction(tr("Обновления..."));
    update->setObjectName(QStringLiteral("mnuItemUpdate"));
    // The game has no pages on the web: both entries lead to its own help pages.
    connect(update, &QAction::triggered, this, [this] { ShowHelp(m_platform, frameGeometry()); });
    QAction *home = mnuSupport->addAction(tr("Домашняя страница PVX"));
    home->setObjectName(QStringLiteral("mnuItemHomePage"));
    connect(home, &QAction::triggered, this, [this] { ShowHelp(m_platform, frameGeometry()); });
    mnuSupport->addSeparator();
    QAction *report = mnuSupport->addAction(tr("Отчет об ошибках"));
    report->setObjectName(QStringLiteral("mnuItemReport"));
    connect(report, &QAction::triggered, this, &frmMainMenu::reportRequested);
    connect(service, &QPushButton::clicked, this, [this] { mnuSupport->popup(QCursor::pos()); });
}

void frmMainMenu::emblemClicked()
{
    // Checks the same file name the constructor loaded; when it is missing the user gets a message
    // and no signal is emitted.
    if (!Terminal::FileExists(tr("biggerb.gif"))) {
        m_platform.message(tr("Необходимый файл не найден!"), UserDialogs::Icon::Information);
        return;
    }
    // The hourglass while the emblem window opens.
    setCursor(Qt::WaitCursor);
    emit emblemRequested();
    unsetCursor();
}

bool frmMainMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_emblem && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A release counts only when it is the left button and the pointer is still over the
        // label, so pressing and dragging off the picture cancels the click.
        if (mouse->button() == Qt::LeftButton &&
            m_emblem->rect().contains(mouse->position().toPoint()))
            emblemClicked();
    }
    // The event is never consumed here; it always goes on to the base class.
    return FormWindow::eventFilter(watched, event);
}

void frmMainMenu::closeEvent(QCloseEvent *event)
{
    // Only an Ok answer accepts the close and emits quitRequested; any other answer ignores the
    // event and the menu stays open.
    if (m_platform.message(tr("Выйти из игры Plotvex в систему?"), UserDialogs::Icon::Information,
                           UserDialogs::Buttons::OkCancel) == UserDialogs::Answer::Ok) {
        event->accept();
        emit quitRequested();
    } else {
        event->ignore();
    }
}
