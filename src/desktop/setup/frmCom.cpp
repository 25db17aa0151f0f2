/*
 * The "Командная игра" window, which lists the kept teams as existing or playing and starts a
 * match between two of them. Each list entry carries its team's MatchState slot under
 * Qt::UserRole. LoadCom fills the existing list from the team file. Activating an entry moves it
 * between the lists, recolours the playing ones and allows "Рыба!" only when exactly two are
 * playing. Creating and changing a team are asked for by signal, and the editor answers through
 * teamStored. Deleting renumbers the later entries to follow Teams::deleteTeam. cmdGoClick saves,
 * clears the scores and starts only when both teams have the same Kolvo.
 */
#include "desktop/setup/frmCom.h"

#include "core/files/TeamFile.h"
#include "core/model/MatchState.h"
#include "core/model/Teams.h"
#include "desktop/desk/DeskPainter.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/WidgetLook.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
const QColor Window(224, 224, 224);
const QColor Buttons(255, 192, 192);
const QColor ListBack(255, 255, 192);
const QColor TeamButtons(255, 224, 192);

// The slot listTeam stored in the entry; an entry without one reads as 0, because an empty
// QVariant converts to 0.
int slotOf(const QListWidgetItem *item)
{
    return item->data(Qt::UserRole).toInt();
}

} // namespace

// The layout is placed at fixed coordinates. Both lists start empty until LoadCom fills them, and
// "Рыба!" starts disabled until two teams are playing.
frmCom::frmCom(MatchState &state, Platform &platform, const QString &teamFile)
    : FormWindow(QSize(627, 435), Window, tr("Plotvex®")), m_state(state), m_platform(platform),
      m_teamFile(teamFile)
{
    setObjectName(QStringLiteral("frmCom"));
    label("Label1", tr("Командная игра"), QRect(8, 0, 400, 33), true, 18);
    label("Label4",
          tr("В режиме \"Командная игра\" рыбиться могут две команды, состоящие из 4 игроков (и "
             "меньше). Создайте вашу команду нажатием на кнопку \"Создать\"."),
          QRect(16, 38, 595, 36));

    auto *frame1 = new QGroupBox(tr("Играющие команды"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(16, 80, 273, 212);
    ListPlay = new QListWidget(frame1);
    ListPlay->setObjectName(QStringLiteral("ListPlay"));
    ListPlay->setGeometry(10, 22, 253, 88);
    WidgetLook::setFont(ListPlay, true, 11);
    label("Label3",
          tr("В этом списке находятся те две команды, которые примут участие в игре. Чтобы "
             "удалить команду из списка, дважды щелкните на ее названии."),
          QRect(10, 116, 253, 88), false, 0, frame1)
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *frame2 = new QGroupBox(tr("Существующие команды"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setGeometry(300, 80, 311, 212);
    List1 = new QListWidget(frame2);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(10, 22, 176, 128);
    WidgetLook::setFont(List1, false, 11);
    label("Label2",
          tr("Дважды щелкните на названии команды, чтобы добавить ее в список играющих команд."),
          QRect(10, 154, 291, 50), false, 0, frame2)
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    WidgetLook::setBackColor(List1, ListBack);
    WidgetLook::setBackColor(ListPlay, Qt::white);
    for (QListWidget *list : {ListPlay, List1})
        list->setSelectionMode(QAbstractItemView::SingleSelection);

    // The team buttons stack down the right of frame2, one row every 36 pixels: rows 0, 1 and 2
    // sit at y 22, 58 and 94.
    const auto teamButton = [&](const char *name, const QString &text, int row) {
        auto *b = new QPushButton(text, frame2);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(196, 22 + row * 36, 105, 28);
        WidgetLook::setBackColor(b, TeamButtons);
        return b;
    };
    connect(teamButton("cmdNew", tr("Создать..."), 0), &QPushButton::clicked, this,
            &frmCom::cmdNewClick);
    connect(teamButton("cmdChange", tr("Изменить..."), 1), &QPushButton::clicked, this,
            &frmCom::cmdChangeClick);
    connect(teamButton("cmdDel", tr("Удалить"), 2), &QPushButton::clicked, this,
            &frmCom::cmdDelClick);

    // Double click (or ENTER) moves a team between the lists.
    connect(List1, &QListWidget::itemActivated, this, &frmCom::addToPlay);
    connect(ListPlay, &QListWidget::itemActivated, this, &frmCom::backToList);

    lbl = label("lbl", tr("Информация"), QRect(16, 300, 595, 24));
    lbl->setFrameShape(QFrame::Panel);
    lbl->setFrameShadow(QFrame::Sunken);
    lbl->setWordWrap(false);

    // "Параметры..." only passes the request on; the teams are not saved on the way.
    connect(button("cmdOptions", tr("Параметры..."), QRect(16, 344, 121, 27), Buttons,
                   tr("Настройка системных параметров PVX")),
            &QPushButton::clicked, this, &frmCom::optionsRequested);
    cmdGo = button("cmdGo", tr("Рыба!"), QRect(224, 336, 185, 41), ListBack,
                   tr("Начать игру двух команд"));
    WidgetLook::setFont(cmdGo, true, 12);
    cmdGo->setEnabled(false);
    connect(cmdGo, &QPushButton::clicked, this, &frmCom::cmdGoClick);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(8, 392, 611, 4);
    // Going back saves the teams first, so changes made in this window reach the team file before
    // the window is left.
    connect(button("cmdBack", tr("< Назад"), QRect(8, 400, 97, 27), Buttons), &QPushButton::clicked,
            this, [this] {
                SaveCom();
                emit backRequested();
            });
    // The flag is set before the signal so that, if the window is then closed, closeEvent does not
    // also emit quitRequested.
    connect(button("cmdExit", tr("Выход"), QRect(528, 400, 89, 27), Buttons), &QPushButton::clicked,
            this, [this] {
                SaveCom();
                m_closingForGood = true;
                emit exitRequested();
            });
}

// On Failed the method returns before clearing anything, so the lists and the status line keep
// what they showed. Missing and Loaded both rebuild the lists from m_state.
void frmCom::LoadCom()
{
    switch (TeamFile::LoadCom(m_teamFile, m_state, m_platform)) {
    case TeamFile::LoadStatus::Failed:
        return; // the lists and the status line stay as they were
    case TeamFile::LoadStatus::Missing:
        // Nobody has made a team yet: the way to the first one, not a fault.
        lbl->setText(tr("(Команд пока нет: создайте первую кнопкой \"Создать...\")"));
        break;
    case TeamFile::LoadStatus::Loaded:
        lbl->setText(tr("(Файл с настройками команд успешно загружен)"));
        break;
    }
    ListPlay->clear();
    List1->clear();
    // Slots run from 1 to NextCom - 1. Each is listed as created, so every team lands in the
    // existing list and none in the playing one.
    for (int s = 1; s < m_state.NextCom; ++s)
        listTeam(s, true);
    enableGo();
}

void frmCom::SaveCom()
{
    if (TeamFile::SaveCom(m_teamFile, m_state, m_platform) == TeamFile::SaveStatus::Saved)
        lbl->setText(tr("(Настройки команд были успешно сохранены в файл ") + m_teamFile + u')');
}

// Called once the editor has written the team into its slot. A new team gets a new entry, and a
// changed one is rewritten wherever it is listed.
void frmCom::teamStored(int slot, bool created)
{
    listTeam(slot, created);
    // Whatever the line said of the file, the teams now differ from it.
    lbl->setText(tr("(Изменения команд еще не сохранены в файл)"));
}

// When `created` is false, the entry is looked up by slot in either list and rewritten in place;
// with no such entry nothing happens. The tool tip lists players 1 to Teams::fittedKolvo(Kolvo),
// joined by commas.
void frmCom::listTeam(int slot, bool created)
{
    const RybaCom &team = m_state.ComTab(slot);
    QListWidgetItem *item = created ? new QListWidgetItem(List1) : teamItem(slot);
    if (!item)
        return;
    item->setText(team.ComName);
    item->setData(Qt::UserRole, slot);
    QStringList players;
    for (int k = 1; k <= Teams::fittedKolvo(team.Kolvo); ++k)
        players << Teams::player(team, k);
    item->setToolTip(players.join(QStringLiteral(", ")));
}

// Searches the existing list before the playing one and returns the first entry whose slot
// matches.
QListWidgetItem *frmCom::teamItem(int slot) const
{
    for (QListWidget *list : {List1, ListPlay})
        for (int r = 0; r < list->count(); ++r)
            if (slotOf(list->item(r)) == slot)
                return list->item(r);
    return nullptr;
}

// Only the existing list is consulted, so changing or deleting a team requires it to be out of the
// playing list.
QListWidgetItem *frmCom::selectedTeam() const
{
    const QList<QListWidgetItem *> items = List1->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

// The background is cleared in the existing list so that a team moved back loses its side colour.
// Row 0 of the playing list takes RybaCol1 and row 1 takes RybaCol2.
void frmCom::showSides()
{
    // The playing teams in the colours their fish will have, the first team first; the
    // others plain.
    for (int r = 0; r < List1->count(); ++r)
        List1->item(r)->setBackground(QBrush());
    for (int r = 0; r < ListPlay->count(); ++r)
        ListPlay->item(r)->setBackground(
            DeskPainter::color(r == 0 ? m_state.RybaCol1 : m_state.RybaCol2));
}

void frmCom::enableGo()
{
    // Called after every move between the lists and after loading, so the button always follows
    // the playing list's count.
    cmdGo->setEnabled(ListPlay->count() == 2);
}

void frmCom::addToPlay(QListWidgetItem *item)
{
    if (!item)
        return;
    // The playing list holds two teams at most; a third activation only shows a message.
    if (ListPlay->count() >= 2) {
        m_platform.message(tr("В списке играющих команд уже находятся 2 команды!"),
                           UserDialogs::Icon::Information);
        return;
    }
    // takeItem moves the same entry object, so its slot and tool tip travel with it.
    ListPlay->addItem(List1->takeItem(List1->row(item)));
    List1->clearSelection();
    showSides();
    enableGo();
}

void frmCom::backToList(QListWidgetItem *item)
{
    if (!item)
        return;
    List1->addItem(ListPlay->takeItem(ListPlay->row(item)));
    ListPlay->clearSelection();
    showSides();
    enableGo();
}

void frmCom::cmdNewClick()
{
    // NextCom is one past the last used slot, so it exceeds MaxTeams only once every slot is
    // taken.
    if (m_state.NextCom > MatchState::MaxTeams) {
        m_platform.message(tr("Больше 8 команд создавать нельзя!"), UserDialogs::Icon::Information);
        return;
    }
    emit newTeamRequested();
}

void frmCom::cmdChangeClick()
{
    const QListWidgetItem *item = selectedTeam();
    if (!item) {
        m_platform.message(tr("Сначала выберите команду!"), UserDialogs::Icon::Information);
        return;
    }
    emit changeTeamRequested(slotOf(item));
}

void frmCom::cmdDelClick()
{
    QListWidgetItem *item = selectedTeam();
    if (!item) {
        m_platform.message(tr("Сначала выберите команду!"), UserDialogs::Icon::Information);
        return;
    }
    // Nothing is removed unless the player answers Yes.
    if (m_platform.message(tr("Вы действительно хотите удалить команду") + NL2 + item->text() +
                               u'?',
                           UserDialogs::Icon::Information,
                           UserDialogs::Buttons::YesNo) != UserDialogs::Answer::Yes)
        return;
    // The slot is read before the entry is deleted. Example: with teams in slots 1 to 4, deleting
    // slot 2 leaves the entries of slots 3 and 4 holding 2 and 3, in both lists.
    const int slot = slotOf(item);
    delete List1->takeItem(List1->row(item));
    // Teams::deleteTeam shifts the later teams in m_state, so the stored slots below must shift
    // with them or they would name the wrong team.
    Teams::deleteTeam(m_state, slot);
    // The later teams have moved up one slot.
    for (QListWidget *list : {List1, ListPlay})
        for (int r = 0; r < list->count(); ++r)
            if (const int s = slotOf(list->item(r)); s > slot)
                list->item(r)->setData(Qt::UserRole, s - 1);
}

void frmCom::cmdGoClick()
{
    // The button is normally disabled in this state. It is turned off here as well so it matches
    // the list.
    if (ListPlay->count() < 2) {
        m_platform.message(tr("Выберите 2 команды для игры!"), UserDialogs::Icon::Information);
        cmdGo->setEnabled(false);
        return;
    }
    // Push is cleared while the saves and the start run, and both branches below set it again, so
    // a second click during that time is ignored.
    if (!Push)
        return;
    Push = false;
    // The team file and the settings are saved before the Kolvo check, so they are written even
    // when the start is refused.
    SaveCom();
    emit saveSettingsRequested();

    // A new series: every score starts again.
    for (int s = 1; s < m_state.NextCom; ++s)
        m_state.ComTab(s).Score = 0;
    // The first playing row becomes n1, the side that showSides paints in RybaCol1.
    const MatchTeams teams{qint16(slotOf(ListPlay->item(0))), qint16(slotOf(ListPlay->item(1)))};
    // Unequal Kolvo only warns and does not start. The scores have already been cleared by then.
    if (m_state.ComTab(teams.n1).Kolvo != m_state.ComTab(teams.n2).Kolvo) {
        m_platform.message(tr("Установленные значения количества игроков у играющих команд "
                              "различны. Игра с таким раскладом сил будет СВИНской!"),
                           UserDialogs::Icon::Information);
    } else {
        // Teams::setUpFish returns the number of fish in the match, which travels with the teams
        // to the match.
        const qint16 players = Teams::setUpFish(m_state, teams.n1, teams.n2);
        m_state.TeamGame = true;
        emit startRequested(teams, players);
    }
    Push = true;
}

// A close while the window is hidden, or one that follows "Выход", does not emit quitRequested.
void frmCom::closeEvent(QCloseEvent *event)
{
    // The close box ends the program at once, without saving.
    event->accept();
    if (!m_closingForGood && isVisible())
        emit quitRequested();
}
