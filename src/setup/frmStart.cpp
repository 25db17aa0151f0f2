/*
 * Builds the quick-game window: seven buttons choose two to eight players, eight boxes take their
 * names, and further buttons lead to help, the controls, the options, the main menu, exit and the
 * match. fromForm and toForm move the names and the count between the controls and Game's settings
 * form. A start goes cmdGo, namesKeepable, SaveSettings, StartGame. StartGame takes a new match
 * window from Game, checks the desk size and the graphics delay, fills in the fish's names and
 * opens the match. A failed check sends the player to the options window instead.
 */
#include "setup/frmStart.h"

#include "files/NumberText.h"
#include "files/SettingsForm.h"
#include "files/TextCodec.h"
#include "match/frmMain.h"
#include "physics/Physics.h"
#include "platform/Platform.h"
#include "platform/WidgetLook.h"
#include "setup/frmMainMenu.h"
#include "setup/frmOptions.h"
#include "setup/Game.h"
#include "setup/ShowHelp.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Idle and Chosen colour the unselected and the selected count button; NameBack is shared by the
// name boxes and the start button.
const QColor Window(224, 224, 224);
const QColor Idle(255, 224, 192);
const QColor Chosen(255, 192, 192);
const QColor NameBack(255, 255, 192);
} // namespace

frmStart::frmStart(Game &game)
    : FormWindow(QSize(627, 435), Window, QStringLiteral("Plotvex®")), m_game(game)
{
    setObjectName(QStringLiteral("frmStart"));
    label("Label3", QStringLiteral("Быстрая игра"), QRect(8, 0, 400, 33), true, 18);
    label("Label1", QStringLiteral("Количество игроков:"), QRect(16, 48, 200, 20), true);

    auto *group = new QButtonGroup(this);
    // Button i stands for i + 2 players and has id i in the group, so only one of them is checked
    // at a time.
    for (int i = 0; i < 7; ++i) {
        op[i] = new QRadioButton(QString::number(i + 2), this);
        op[i]->setObjectName(QStringLiteral("op%1").arg(i));
        op[i]->setGeometry(16 + i * 56, 72, 48, 28);
        WidgetLook::setBackColor(op[i], Idle);
        group->addButton(op[i], i);
        connect(op[i], &QRadioButton::clicked, this, [this, i] { selectCount(i); });
    }

    label("Label2", QStringLiteral("Имена игроков (примечание: отображается только 5 символов):"),
          QRect(16, 112, 440, 22));
    // The boxes stand in two columns of four: box i is in column i / 4 and row i % 4, so box 5 is
    // at x = 248, y = 172, with its "6)" label at x = 224.
    for (int i = 0; i < 8; ++i) {
        label(nullptr, QStringLiteral("%1)").arg(i + 1),
              QRect(16 + (i / 4) * 208, 140 + (i % 4) * 32, 24, 24));
        txtG[i] = new QLineEdit(this);
        txtG[i]->setObjectName(QStringLiteral("txtG%1").arg(i));
        txtG[i]->setMaxLength(20);
        txtG[i]->setGeometry(40 + (i / 4) * 208, 140 + (i % 4) * 32, 168, 24);
        WidgetLook::setBackColor(txtG[i], NameBack);
    }

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image2"));
    picture->setGeometry(456, 48, 153, 220);
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap emblem(QStringLiteral("biggerb.gif"));
    if (!emblem.isNull())
        picture->setPixmap(
            emblem.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    const QColor buttons(255, 192, 192);
    connect(button("cmdHelp", QStringLiteral("Помощь"), QRect(16, 288, 121, 25), buttons),
            &QPushButton::clicked, this, [this] { ShowHelp(m_game.platform()); });
    connect(button("cmdControl", QStringLiteral("Управление..."), QRect(144, 288, 121, 25), buttons,
                   QStringLiteral("Вывод информации об управлении игрой")),
            &QPushButton::clicked, this, [this] {
                m_game.platform().message(
                    QStringLiteral("Выбор направления происходит при нажатии клавиш "
                                   "СтрелкаВлево и СтрелкаВправо. Конец выбора - Enter. Выбор "
                                   "силы удара - длительное нажатие на пробел. Горшок - 'G'.") +
                        QStringLiteral("\r\n\r\n") +
                        QStringLiteral("Вся эта информация будет показана в ходе игры."),
                    UserDialogs::Icon::Information, UserDialogs::Buttons::Ok,
                    QStringLiteral("Управление игрой"));
            });
    connect(button("cmdOption", QStringLiteral("Параметры"), QRect(272, 288, 121, 25), buttons,
                   QStringLiteral("Настройка системных параметров PVX")),
            &QPushButton::clicked, this, &frmStart::cmdOption);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(8, 392, 611, 4);
    connect(button("cmdBack", QStringLiteral("< Назад"), QRect(8, 400, 97, 27), buttons),
            &QPushButton::clicked, this, &frmStart::cmdBack);
    QPushButton *go = button("cmdGo", QStringLiteral("РЫБА НЕ ЖДЕТ!!!"), QRect(224, 336, 185, 41),
                             NameBack, QStringLiteral("НЕ ЖДЕТ!!!"));
    WidgetLook::setFont(go, true, 12);
    go->setDefault(true);
    go->setAutoDefault(true);
    connect(go, &QPushButton::clicked, this, &frmStart::cmdGo);
    connect(button("cmdExit", QStringLiteral("Выход"), QRect(528, 400, 89, 27), buttons),
            &QPushButton::clicked, this, [this] {
                m_game.SaveSettings();
                // Set before quit, so that if the window is then closed, its closeEvent does not
                // emit quit again.
                m_closingForGood = true;
                m_game.quit();
            });

    op[0]->setChecked(true);
    selectCount(0);
}

void frmStart::selectCount(int index)
{
    // Checking here as well lets fromForm and the constructor select a button the way a click
    // does; every button goes back to Idle before the chosen one turns Chosen.
    op[index]->setChecked(true);
    MaxG = qint16(index + 2);
    for (QRadioButton *b : op)
        WidgetLook::setBackColor(b, Idle);
    WidgetLook::setBackColor(op[index], Chosen);
}

void frmStart::fromForm(const SettingsForm &form)
{
    for (int i = 0; i < 8; ++i)
        txtG[i]->setText(form.txtG[i]);
    // A count outside 2..8 is clamped: 0 selects button 0 (two players) and 12 selects button 6
    // (eight).
    selectCount(qBound(2, form.playerCount, 8) - 2);
}

void frmStart::toForm(SettingsForm &form) const
{
    // Names are stored as typed, untrimmed; with no count button checked, playerCount keeps its
    // previous value.
    for (int i = 0; i < 8; ++i)
        form.txtG[i] = txtG[i]->text();
    // The first selected count button, from the lowest.
    for (int i = 0; i < 7; ++i)
        if (op[i]->isChecked()) {
            form.playerCount = i + 2;
            break;
        }
}

void frmStart::closeEvent(QCloseEvent *event)
{
    // The close box ends the program at once, without saving.
    event->accept();
    // A hidden window, or one closed after the exit button, closes without ending the program.
    if (!m_closingForGood && isVisible())
        m_game.quit();
}

void frmStart::cmdOption()
{
    m_game.state().TeamGame = false;
    hide();
    m_game.options()->showFrom(this);
    m_game.options()->LoadFromState();
}

void frmStart::cmdBack()
{
    m_game.SaveSettings();
    hide();
    if (frmMainMenu *menu = m_game.mainMenu()) {
        menu->showFrom(this);
        menu->unsetCursor();
    }
}

bool frmStart::namesKeepable()
{
    QStringList changed;
    for (QLineEdit *box : txtG) {
        // Each box is replaced by what TextCodec keeps of it, and each change is listed as «old» →
        // «new», so a second click on start finds nothing to change.
        const QString kept = TextCodec::keepable(box->text());
        if (kept == box->text())
            continue;
        changed.append(QStringLiteral("«%1» → «%2»").arg(box->text(), kept));
        box->setText(kept);
    }
    if (changed.isEmpty())
        return true;
    const QString nl2 = QStringLiteral("\r\n\r\n");
    m_game.platform().message(
        QStringLiteral("Некоторые знаки в именах игроков не сохраняются в файлах игры, и они "
                       "убраны:") +
            nl2 + changed.join(QStringLiteral("\r\n")) + nl2 +
            QStringLiteral("Проверьте имена и нажмите «РЫБА НЕ ЖДЕТ!!!» ещё раз."),
        UserDialogs::Icon::Information);
    return false;
}

void frmStart::cmdGo()
{
    // PushAble is false while StartGame runs, so a click reaching cmdGo meanwhile does nothing.
    if (!PushAble)
        return;
    // A name the files cannot keep as typed would come back changed, or equal to
    // another: the player hears of it before the match, with what is kept shown.
    if (!namesKeepable())
        return;
    PushAble = false;
    MatchState &s = m_game.state();
    s.TeamGame = false;
    m_game.SaveSettings();
    // Turn order is the plain one: entry i of KtoHodit holds fish i, for all MaxFish entries.
    for (int i = 1; i <= MatchState::MaxFish; ++i)
        s.KtoHodit(i) = qint16(i);
    StartGame(this);
    PushAble = true;
}

void frmStart::StartGame(QWidget *caller)
{
    MatchState &s = m_game.state();
    Platform &platform = m_game.platform();
    // The new window is made before the checks; when a check fails, the window stays hidden and
    // unused until the next start replaces it.
    frmMain *match = m_game.newMatchWindow();

    s.InitDefaults();

    const QSize screen = platform.screenSize();
    // The desk must be at least 101 each way and must leave 10 pixels of the screen's width and
    // 100 of its height. On a 1280×1024 screen, MaxX may be 101..1270 and MaxY 101..924. On
    // failure, cmdOption hides this window as well as the caller.
    if (s.MaxX > screen.width() - 10 || s.MaxY > screen.height() - 100 || s.MaxX < 101 ||
        s.MaxY < 101) {
        platform.message(QStringLiteral("Размеры поля заданы неверно."),
                         UserDialogs::Icon::Information);
        caller->hide();
        cmdOption();
        return;
    }

    // Pipes are placed before StartPlaces, which runs only once Ftr and Num are set from the
    // options and the count buttons.
    if (s.PipaOn)
        Physics::PlacePipas(s);
    s.Ftr = m_game.options()->selectedFriction();
    s.Num = MaxG;
    s.StartPlaces();

    if (s.Gk < 0 || s.Gk > 3) {
        platform.message(QStringLiteral("Неверное значение параметра торможения вывода графики: ") +
                             QString::number(s.Gk),
                         UserDialogs::Icon::Information);
        caller->hide();
        cmdOption();
        return;
    }

    if (!s.TeamGame) {
        for (int i = 1; i <= s.Num; ++i) {
            Ryba &fish = s.RybaTab(i);
            fish.Col = s.RybaCol1;
            fish.RName = txtG[i - 1]->text().trimmed();
            // An empty or all-space name becomes the fish's number as text, which is also written
            // back into its box.
            if (fish.RName.isEmpty()) {
                fish.RName = NumToText(i);
                txtG[i - 1]->setText(fish.RName);
            }
        }
        // The record takes the names as the boxes now show them.
        toForm(m_game.form());
    }

    match->Review = false;
    caller->hide();
    match->LoadGameMode = false;
    match->showMaximized();
    match->Init();
}
