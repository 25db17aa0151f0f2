/*
 * Builds and runs the team editor. One window serves both for a new team and for changing a stored
 * one: beginNew or beginChange sets the title, the button's text and ChangeMode, then fills the
 * boxes. The count buttons, the four name boxes and the player-kind lists are made once in the
 * constructor. cmdDoneClick checks the boxes and writes the team into a MatchState slot, advancing
 * NextCom for a new team, then emits stored. The name list is read from nameFile once, at
 * construction, and drawName picks from it; leaving is either back, without storing, or quit after
 * a yes.
 */
#include "desktop/setup/frmNewCom.h"

#include "core/files/TeamFile.h"
#include "core/match/KeyPlan.h"
#include "core/model/MatchState.h"
#include "core/model/Teams.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/WidgetLook.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTime>

namespace {
const QColor Window(224, 224, 224);
const QColor Buttons(255, 192, 192);
const QColor Idle(255, 224, 192);
const QColor Chosen(255, 192, 192);
const QColor NameBack(255, 255, 192);

// A box keeps only what the team file can hold: a pasted line break becomes a blank,
// a character outside Windows-1251 a "?".
void keepStorable(QLineEdit *box)
{
    // Only textEdited is watched, so the setText calls of Update and beginChange, and the one
    // inside this handler, do not come back here. The cursor is put back where it was, so a
    // correction in the middle of the line does not send it to the end.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        const QString kept = TeamFile::storable(text);
        if (kept != text) {
            const int cursor = box->cursorPosition();
            box->setText(kept);
            box->setCursorPosition(cursor);
        }
    });
}

} // namespace

frmNewCom::frmNewCom(MatchState &state, Platform &platform, const QString &nameFile)
    : FormWindow(QSize(641, 334), Window, tr("Создание новой команды")), m_state(state),
      m_platform(platform)
{
    setObjectName(QStringLiteral("frmNewCom"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    label("Label1",
          tr("Здесь вы можете создать новую команду. Сначала введите ее название, потом задайте "
             "количество игроков и их имена. Чтобы вернуться в предыдущее окно, не создавая "
             "команду, нажмите \"Назад\"."),
          QRect(12, 4, 617, 64))
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label("Label2", tr("Название команды:"), QRect(12, 72, 140, 24), true);
    txtComName = new QLineEdit(this);
    txtComName->setObjectName(QStringLiteral("txtComName"));
    txtComName->setMaxLength(Teams::TeamNameLength);
    txtComName->setGeometry(156, 72, 289, 24);
    WidgetLook::setBackColor(txtComName, NameBack);
    WidgetLook::setFont(txtComName, true);
    keepStorable(txtComName);

    auto *frame = new QGroupBox(tr("Игроки"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(12, 102, 617, 182);
    label("Label3", tr("Количество:"), QRect(12, 24, 100, 24), false, 0, frame);
    // The group makes the four count buttons exclusive, with ids 0..3 matching their index; the
    // click handler turns that index into Kolvo.
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        op[i] = new QRadioButton(QString::number(i + 1), frame);
        op[i]->setObjectName(QStringLiteral("op%1").arg(i));
        op[i]->setGeometry(112 + i * 56, 22, 48, 28);
        group->addButton(op[i], i);
        connect(op[i], &QRadioButton::clicked, this, [this, i] { selectCount(i); });
    }
    // All four rows are built whatever the count, because cmdDoneClick requires a name in each of
    // them and stores all four.
    for (int i = 0; i < 4; ++i) {
        const int y = 58 + i * 30;
        label(nullptr, QStringLiteral("%1)").arg(i + 1), QRect(12, y, 24, 24), false, 0, frame);
        txt[i] = new QLineEdit(frame);
        txt[i]->setObjectName(QStringLiteral("txt%1").arg(i));
        txt[i]->setMaxLength(Teams::PlayerNameLength);
        txt[i]->setGeometry(40, y, 240, 24);
        WidgetLook::setBackColor(txt[i], NameBack);
        keepStorable(txt[i]);
        cmdName[i] = new QPushButton(tr("Выбрать"), frame);
        cmdName[i]->setObjectName(QStringLiteral("cmdName%1").arg(i));
        cmdName[i]->setGeometry(290, y, 100, 24);
        cmdName[i]->setToolTip(tr("Случайное имя из списка имен"));
        WidgetLook::setBackColor(cmdName[i], Idle);
        connect(cmdName[i], &QPushButton::clicked, this, [this, i] { drawName(i); });
        cmbComp[i] = new QComboBox(frame);
        cmbComp[i]->setObjectName(QStringLiteral("cmbComp%1").arg(i));
        // The item's index is what cmdDoneClick stores in Comp: 0 for a person, 1..4 for the
        // computer's strengths in the listed order.
        cmbComp[i]->addItems({tr("Человек"), tr("Компьютер: слабый"), tr("Компьютер: средний"),
                              tr("Компьютер: сильный"), tr("Компьютер: мастер")});
        cmbComp[i]->setToolTip(tr("Кто играет за эту рыбу"));
        cmbComp[i]->setGeometry(400, y, 204, 24);
    }

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(8, 290, 625, 4);
    // Back emits at once, so nothing typed in the boxes is stored.
    connect(button("cmdCancel", tr("< Назад"), QRect(8, 298, 97, 27), Buttons),
            &QPushButton::clicked, this, &frmNewCom::backRequested);
    cmdDone = button("cmdDone", tr("Создать"), QRect(262, 296, 117, 31), NameBack);
    WidgetLook::setFont(cmdDone, true);
    cmdDone->setDefault(true);
    cmdDone->setAutoDefault(true);
    connect(cmdDone, &QPushButton::clicked, this, &frmNewCom::cmdDoneClick);
    connect(button("cmdExit", tr("Выход"), QRect(544, 298, 89, 27), Buttons), &QPushButton::clicked,
            this, [this] {
                if (askQuit()) {
                    // Set before the signal, so a close event that follows is accepted by
                    // closeEvent without a second question.
                    m_closingForGood = true;
                    emit quitRequested();
                }
            });

    // The name list is read into the state here only; drawName takes from what MatchState holds
    // from then on.
    TeamFile::ReadNameList(nameFile, m_state, m_platform);
    Update();
}

void frmNewCom::selectCount(int index)
{
    // Checking the button here too lets Update and beginChange select a count without a click.
    // index is 0..3 and Kolvo 1..4: index 2 gives Kolvo 3, rows 0..2 in full colour and row 3
    // grey.
    op[index]->setChecked(true);
    Kolvo = qint16(index + 1);
    for (int i = 0; i < 4; ++i) {
        WidgetLook::setBackColor(op[i], i == index ? Chosen : Idle);
        // Only the boxes of the players who play are in full colour; all four still
        // need a name.
        txt[i]->setStyleSheet(i < Kolvo ? QString() : QStringLiteral("color: gray"));
    }
}

void frmNewCom::Update()
{
    // Index 3 is the count 4.
    selectCount(3);
    // The number is the slot the team would take: with NextCom 5 the default name is "Команда5".
    txtComName->setText(tr("Команда") + QString::number(m_state.NextCom));
    for (int i = 0; i < 4; ++i) {
        txt[i]->setText(tr("Рыба") + QString::number(i + 1));
        cmbComp[i]->setCurrentIndex(0);
    }
}

void frmNewCom::beginNew()
{
    setWindowTitle(tr("Создание новой команды"));
    cmdDone->setText(tr("Создать"));
    ChangeMode = false;
    Update();
    txtComName->setFocus();
    txtComName->selectAll();
}

void frmNewCom::beginChange(int slot)
{
    setWindowTitle(tr("Изменение настроек команды"));
    cmdDone->setText(tr("Готово"));
    ChangeMode = true;
    CurCom = slot;
    const RybaCom &team = m_state.ComTab(slot);
    txtComName->setText(team.ComName);
    // selectCount indexes op with this value, so it must lie in 0..3.
    selectCount(Teams::fittedKolvo(team.Kolvo) - 1);
    for (int i = 0; i < 4; ++i) {
        txt[i]->setText(Teams::player(team, i + 1));
        // A stored kind outside the list is clamped: a negative one shows as a person, one past
        // LastSeatPlayer as LastSeatPlayer.
        cmbComp[i]->setCurrentIndex(qBound(0, int(team.Comp[size_t(i)]), LastSeatPlayer));
    }
    txtComName->setFocus();
}

void frmNewCom::drawName(int index)
{
    // Seeded from the milliseconds since midnight, so two clicks within the same millisecond draw
    // the same name.
    QRandomGenerator random(quint32(QTime::currentTime().msecsSinceStartOfDay()));
    const int k = Teams::nameListIndex(random.generateDouble());
    txt[index]->setText(m_state.NameList(k));
}

void frmNewCom::cmdDoneClick()
{
    // The name is trimmed before every check and before it is stored.
    const QString name = txtComName->text().trimmed();
    if (name.isEmpty()) {
        m_platform.message(tr("Надо ввести имя команды!"), UserDialogs::Icon::Exclamation);
        return;
    }
    if (!ChangeMode) {
        // Compared as it will be stored, so that a trailing blank makes no second team
        // of the same name.
        for (int s = 1; s < m_state.NextCom; ++s) {
            // Teams sit in slots 1 to NextCom - 1. In change mode this check is skipped, so a team
            // may keep its own name.
            if (m_state.ComTab(s).ComName == name) {
                m_platform.message(
                    tr("Команда с указанным именем уже существует. Задайте другое имя."),
                    UserDialogs::Icon::Information);
                return;
            }
        }
    }
    // Every one of the four boxes must hold a name, including rows past the chosen count.
    for (QLineEdit *box : txt) {
        if (box->text().trimmed().isEmpty()) {
            m_platform.message(tr("Вы не ввели некоторые имена игроков."),
                               UserDialogs::Icon::Information);
            return;
        }
    }

    const int slot = ChangeMode ? CurCom : m_state.NextCom;
    // Slots run 1..MaxTeams; when a new team would take slot MaxTeams + 1, the click does nothing.
    if (slot < 1 || slot > MatchState::MaxTeams)
        return;
    RybaCom &team = m_state.ComTab(slot);
    team.ComName = TeamFile::storable(name);
    team.Kolvo = Kolvo;
    for (int i = 0; i < 4; ++i) {
        Teams::player(team, i + 1) = TeamFile::storable(txt[i]->text());
        // currentIndex is -1 only for an empty list; it is stored as 0, a person.
        team.Comp[size_t(i)] = qint16(qMax(0, cmbComp[i]->currentIndex()));
    }
    // NextCom moves on only after the team is written, so the new team's slot is the old NextCom.
    if (!ChangeMode)
        ++m_state.NextCom;
    emit stored(slot, !ChangeMode);
}

bool frmNewCom::askQuit()
{
    return m_platform.message(tr("Вы действительно хотите выйти из игры?"),
                              UserDialogs::Icon::Information,
                              UserDialogs::Buttons::YesNo) == UserDialogs::Answer::Yes;
}

void frmNewCom::closeEvent(QCloseEvent *event)
{
    // A hidden window, or one whose quit was already confirmed, closes without asking, so the
    // program can close it while ending.
    if (m_closingForGood || !isVisible()) {
        event->accept();
        return;
    }
    if (askQuit()) {
        event->accept();
        m_closingForGood = true;
        emit quitRequested();
    } else {
        event->ignore();
    }
}
