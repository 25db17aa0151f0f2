/*
 * Builds the main menu window: a column of buttons, an emblem picture and two pop-up menus, of
 * which only the quick game, help, splash, service and exit entries are wired up. The quick game
 * button sets the desk size in the shared match state, reads the settings file through Game and
 * hands over to the start window. Closing the menu by any route asks for confirmation, then ends
 * the program through Game::quit.
 */
#include "setup/frmMainMenu.h"

#include "files/Terminal.h"
#include "model/MatchState.h"
#include "platform/Platform.h"
#include "platform/WidgetLook.h"
#include "setup/frmStart.h"
#include "setup/Game.h"
#include "setup/ShowHelp.h"

#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

frmMainMenu::frmMainMenu(Game &game)
    : FormWindow(QSize(627, 435), QColor(224, 224, 224), QStringLiteral("Plotvex®")), m_game(game)
{
    setObjectName(QStringLiteral("frmMainMenu"));
    MatchState &s = game.state();
    // A provisional desk until a way into a match reads the settings.
    s.MaxX = 630;
    s.MaxY = 500;
    s.InitDefaults();

    label("Label1", QStringLiteral("Главное меню"), QRect(16, 8, 360, 44), true, 24);
    QLabel *credit = label("Label3", QStringLiteral("Plotvex 2.5.1\nКоманда Plotvex"),
                           QRect(420, 8, 197, 40), true);
    credit->setAlignment(Qt::AlignRight | Qt::AlignTop);
    WidgetLook::setForeColor(credit, QColor(0, 0, 128));

    const QColor back(255, 192, 192);
    const int x = 16, w = 200, h = 31;
    // Rows are 38 pixels apart from y = 64: row 0 is at 64 and row 7 (service) at 330, ending at
    // 361, above the separator line at 392.
    const auto menuButton = [&](const char *name, const QString &text, int row,
                                const QString &tip) {
        return button(name, text, QRect(x, 64 + row * 38, w, h), back, tip);
    };
    connect(menuButton("cmdFewGamers", QStringLiteral("Быстрая игра"), 0,
                       QStringLiteral("Обычная игра в рыбу")),
            &QPushButton::clicked, this, &frmMainMenu::cmdFewGamers);
    // Team games, saved games, replays and the chronicle come with their windows.
    menuButton("cmdCom", QStringLiteral("Командная игра"), 1,
               QStringLiteral("Рыба между командами из нескольких игроков"))
        ->setEnabled(false);
    menuButton("cmdLoadGame", QStringLiteral("Загрузить игру"), 2,
               QStringLiteral("Загрузить сохраненную игру"))
        ->setEnabled(false);
    menuButton("cmdLoadPovtor", QStringLiteral("Загрузить повтор"), 3,
               QStringLiteral("Загрузка повтор игры"))
        ->setEnabled(false);
    menuButton("cmdHronika", QStringLiteral("Хроника Рыбы"), 4,
               QStringLiteral("История игры в Рыбу с древних времен"))
        ->setEnabled(false);
    QPushButton *help =
        menuButton("cmdHelp", QStringLiteral("Помощь"), 5, QStringLiteral("Описание к игре"));
    connect(menuButton("cmdSplash", QStringLiteral("Заставка"), 6, QString()),
            &QPushButton::clicked, this, [this] { m_game.showSplash(); });
    QPushButton *service =
        menuButton("cmdEway", QStringLiteral("Сервис"), 7, QStringLiteral("Техническая поддержка"));
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(8, 392, 611, 4);
    // The exit button calls close(), so it goes through the same confirmation in closeEvent as the
    // window's close box.
    connect(button("cmdExit", QStringLiteral("Выход"), QRect(528, 400, 89, 27), back,
                   QStringLiteral("Выход из игры")),
            &QPushButton::clicked, this, [this] { close(); });

    auto *emblem = new QLabel(this);
    emblem->setObjectName(QStringLiteral("Image1"));
    emblem->setGeometry(248, 64, 361, 312);
    emblem->setAlignment(Qt::AlignCenter);
    emblem->setFrameShape(QFrame::Box);
    emblem->setToolTip(QStringLiteral("Герб Рыбы"));
    // An invitation to click for the full emblem.
    emblem->setCursor(Qt::PointingHandCursor);
    const QPixmap picture(QStringLiteral("biggerb.gif"));
    // A missing or unreadable picture leaves the framed label empty; otherwise the picture is
    // scaled to 8 pixels less each way than the 361×312 label, 353×304 at most, keeping its
    // proportions inside the box frame.
    if (!picture.isNull())
        emblem->setPixmap(picture.scaled(emblem->size() - QSize(8, 8), Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation));

    // Of the help menu's entries, only the contents entry does anything, opening the help pages;
    // the about entry is disabled.
    mnuPop = new QMenu(QStringLiteral("Справка"), this);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    QAction *contents = mnuPop->addAction(QStringLiteral("Содержание"));
    contents->setObjectName(QStringLiteral("mnuItemContents"));
    connect(contents, &QAction::triggered, this, [this] { ShowHelp(m_game.platform()); });
    mnuPop->addSeparator();
    QAction *about = mnuPop->addAction(QStringLiteral("О программе"));
    about->setObjectName(QStringLiteral("mnuItemAbout"));
    about->setEnabled(false); // the about box comes later
    // Both pop-up menus open where the mouse pointer is, not under their button.
    connect(help, &QPushButton::clicked, this, [this] { mnuPop->popup(QCursor::pos()); });

    mnuSupport = new QMenu(QStringLiteral("Тех.поддержка"), this);
    mnuSupport->setObjectName(QStringLiteral("mnuSupport"));
    QAction *update = mnuSupport->addAction(QStringLiteral("Update..."));
    update->setObjectName(QStringLiteral("mnuItemUpdate"));
    connect(update, &QAction::triggered, this, [this] { openWebPage(updatePage()); });
    QAction *home = mnuSupport->addAction(QStringLiteral("PVX Home Page"));
    home->setObjectName(QStringLiteral("mnuItemHomePage"));
    connect(home, &QAction::triggered, this, [this] { openWebPage(homePage()); });
    mnuSupport->addSeparator();
    QAction *report = mnuSupport->addAction(QStringLiteral("Отчет об ошибках"));
    report->setObjectName(QStringLiteral("mnuItemReport"));
    report->setEnabled(false); // the error report comes later
    connect(service, &QPushButton::clicked, this, [this] { mnuSupport->popup(QCursor::pos()); });
}

// The wait cursor covers the settings load. The desk size is set in the state before LoadSettings
// reads the file into that same state, and the menu hides itself before the start window is shown
// from it.
void frmMainMenu::cmdFewGamers()
{
    setCursor(Qt::WaitCursor);
    MatchState &s = m_game.state();
    s.MaxX = 500;
    s.MaxY = 400;
    hide();
    m_game.LoadSettings(QStringLiteral("pvx.ini"));
    m_game.start()->showFrom(this);
    // The cursor is cleared although the menu is hidden; frmStart::cmdBack clears it again on the
    // way back.
    unsetCursor();
}

void frmMainMenu::openWebPage(const QString &address)
{
    QString error;
    // The platform's reason for a failed browser start is appended below the message.
    if (!m_game.platform().startBrowser(address, &error))
        m_game.platform().message(QStringLiteral("Не удается запустить Explorer!\r\n\r\n") + error,
                                  UserDialogs::Icon::Error);
}

void frmMainMenu::closeEvent(QCloseEvent *event)
{
    // Only an OK answer ends the program; cancelling ignores the event, so the menu stays open.
    if (m_game.platform().message(QStringLiteral("Выйти из игры Plotvex в систему?"),
                                  UserDialogs::Icon::Information,
                                  UserDialogs::Buttons::OkCancel) == UserDialogs::Answer::Ok) {
        event->accept();
        m_game.quit();
    } else {
        event->ignore();
    }
}
