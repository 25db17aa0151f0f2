/*
 * Sets up a quick game: the number of players from 2 to 8 and, for each seat, a name, who plays it
 * and whether the shot path is shown. Every edit goes straight into the shared SettingsForm
 * through the connected lambdas; showSettings copies the settings back into the controls, and
 * selectCount enables only the first MaxG seats. Apart from help and the controls message, the
 * buttons only emit signals for the caller to act on. cmdGo first makes every name one the game
 * files can keep, and emits startRequested only when no name had to change.
 */
#include "desktop/setup/frmStart.h"

#include "core/files/SettingsForm.h"
#include "core/files/TextCodec.h"
#include "core/match/KeyPlan.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/ShowHelp.h"
#include "desktop/platform/WidgetLook.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The window's grey; disabled name boxes take it too.
const QColor Window(224, 224, 224);
// Idle and Chosen colour the player-count buttons: the checked one is Chosen, all others Idle.
const QColor Idle(255, 224, 192);
const QColor Chosen(255, 192, 192);
const QColor NameBack(255, 255, 192);
} // namespace

frmStart::frmStart(Platform &platform, SettingsForm &settings)
    : FormWindow(QSize(700, 435), Window, tr("Plotvex®")), m_platform(platform),
      m_settings(settings)
{
    setObjectName(QStringLiteral("frmStart"));
    label("Label3", tr("Быстрая игра"), QRect(8, 0, 400, 33), true, 18);
    label("Label1", tr("Количество игроков:"), QRect(16, 48, 200, 20), true);

    auto *group = new QButtonGroup(this);
    // Button i stands for i + 2 players: op[3] is labelled "5".
    for (int i = 0; i < 7; ++i) {
        op[i] = new QRadioButton(QString::number(i + 2), this);
        op[i]->setObjectName(QStringLiteral("op%1").arg(i));
        op[i]->setGeometry(16 + i * 56, 72, 48, 28);
        WidgetLook::setBackColor(op[i], Idle);
        group->addButton(op[i], i);
        connect(op[i], &QRadioButton::clicked, this, [this, i] { selectCount(i); });
    }

    label("Label2", tr("Имена игроков (на рыбе видно, сколько поместится):"),
          QRect(16, 112, 440, 22));
    // Each seat: its number, the name box and who plays it, a person or the computer.
    for (int i = 0; i < 8; ++i) {
        // Seats 0–3 fill the left column at x 16 and seats 4–7 the right one at x 356, 32 pixels
        // apart from y 140: seat 5 sits at (356, 172).
        const int x = 16 + (i / 4) * 340;
        const int y = 140 + (i % 4) * 32;
        m_seatNumber[i] = label(nullptr, QStringLiteral("%1)").arg(i + 1), QRect(x, y, 24, 24));
        txtG[i] = new QLineEdit(this);
        txtG[i]->setObjectName(QStringLiteral("txtG%1").arg(i));
        txtG[i]->setMaxLength(20);
        txtG[i]->setGeometry(x + 24, y, 84, 24);
        WidgetLook::setBackColor(txtG[i], NameBack);
        // A seat nobody takes shows the window's grey, not the yellow of a name.
        QPalette idle = txtG[i]->palette();
        idle.setColor(QPalette::Disabled, QPalette::Base, Window);
        txtG[i]->setPalette(idle);
        connect(txtG[i], &QLineEdit::textChanged, this,
                [this, i](const QString &text) { m_settings.txtG[i] = text; });

        cmbSeat[i] = new QComboBox(this);
        cmbSeat[i]->setObjectName(QStringLiteral("cmbSeat%1").arg(i));
        cmbSeat[i]->addItems({tr("Человек"), tr("Компьютер: слабый"), tr("Компьютер: средний"),
                              tr("Компьютер: сильный"), tr("Компьютер: мастер")});
        cmbSeat[i]->setToolTip(tr("Кто играет за эту рыбу"));
        // Wide enough for the longest level, "Компьютер: мастер".
        cmbSeat[i]->setGeometry(x + 112, y, 166, 24);
        // Index 0 is a person; only an enabled seat played by a person can have its path shown. An
        // index of -1, which the combo box reports when it has no current item, is stored as 0.
        connect(cmbSeat[i], &QComboBox::currentIndexChanged, this, [this, i](int index) {
            m_settings.seat[i] = qMax(0, index);
            chkPath[i]->setEnabled(cmbSeat[i]->isEnabled() && index <= 0);
        });

        chkPath[i] = new QCheckBox(tr("путь"), this);
        chkPath[i]->setObjectName(QStringLiteral("chkPath%1").arg(i));
        chkPath[i]->setToolTip(tr("Показывать путь: пока этот игрок целится, на столе виден "
                                  "путь его рыбы до первого отскока"));
        chkPath[i]->setAccessibleName(tr("Показывать путь"));
        chkPath[i]->setGeometry(x + 282, y, 58, 24);
        connect(chkPath[i], &QCheckBox::toggled, this,
                [this, i](bool on) { m_settings.showPath[i] = on; });
    }

    // The emblem stands beside the title, out of the seats' way.
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image2"));
    picture->setGeometry(562, 4, 130, 100);
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap emblem(tr("biggerb.gif"));
    if (!emblem.isNull())
        picture->setPixmap(
            emblem.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    const QColor buttons(255, 192, 192);
    connect(button("cmdHelp", tr("Помощь"), QRect(16, 288, 121, 25), buttons),
            &QPushButton::clicked, this, [this] { ShowHelp(m_platform, frameGeometry()); });
    connect(button("cmdControl", tr("Управление..."), QRect(144, 288, 121, 25), buttons,
                   tr("Вывод информации об управлении игрой")),
            &QPushButton::clicked, this, [this] {
                m_platform.message(tr("Выбор направления происходит при нажатии клавиш "
                                      "СтрелкаВлево и СтрелкаВправо. Конец выбора - Enter. Выбор "
                                      "силы удара - длительное нажатие на пробел. Горшок - 'G'.") +
                                       NL2 +
                                       tr("F2 - Информационная доска, F3 - подсказка (рыба-цель "
                                          "и направление; F3 ещё раз - точка удара и сила), F5 "
                                          "- перерисовать экран, F11 - во весь экран и обратно, "
                                          "Esc - закончить партию.") +
                                       NL2 +
                                       tr("Геймпад: крестовина или левый стик - стрелки, A - "
                                          "Enter, правый курок или X (держать) - пробел, Y - "
                                          "горшок, Start - Esc. Любой подключенный геймпад "
                                          "ходит за того, чья очередь.") +
                                       NL2 +
                                       tr("R - повтор последнего удара. При просмотре записи: "
                                          "пробел - пауза, стрелки - удар вперёд и назад, "
                                          "Home и End - начало и конец, + и - - скорость, "
                                          "шкалу под столом можно тянуть мышью.") +
                                       NL2 + tr("Вся эта информация будет показана в ходе игры."),
                                   UserDialogs::Icon::Information, UserDialogs::Buttons::Ok,
                                   tr("Управление игрой"));
            });
    connect(button("cmdOption", tr("Параметры"), QRect(272, 288, 121, 25), buttons,
                   tr("Настройка системных параметров PVX")),
            &QPushButton::clicked, this, &frmStart::optionsRequested);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(8, 392, 684, 4);
    connect(button("cmdBack", tr("< Назад"), QRect(8, 400, 97, 27), buttons), &QPushButton::clicked,
            this, &frmStart::backRequested);
    QPushButton *go = button("cmdGo", tr("РЫБА НЕ ЖДЕТ!!!"), QRect(257, 336, 185, 41), NameBack,
                             tr("НЕ ЖДЕТ!!!"));
    WidgetLook::setFont(go, true, 12);
    setDefaultButton(go);
    connect(go, &QPushButton::clicked, this, &frmStart::cmdGo);
    connect(button("cmdExit", tr("Выход"), QRect(603, 400, 89, 27), buttons), &QPushButton::clicked,
            this, [this] {
                // Set before the signal, so that if handling the exit closes this window,
                // closeEvent does not also emit quitRequested.
                m_closingForGood = true;
                emit exitRequested();
            });

    // Starts at two players; selectCount also writes 2 into the settings and disables seats 3 to
    // 8.
    op[0]->setChecked(true);
    selectCount(0);
}

void frmStart::selectCount(int index)
{
    op[index]->setChecked(true);
    MaxG = qint16(index + 2);
    m_settings.playerCount = MaxG;
    for (QRadioButton *b : op)
        WidgetLook::setBackColor(b, Idle);
    WidgetLook::setBackColor(op[index], Chosen);
    // The seats past the number of players take no part in the match.
    for (int i = 0; i < 8; ++i) {
        const bool taken = i < MaxG;
        m_seatNumber[i]->setEnabled(taken);
        txtG[i]->setEnabled(taken);
        cmbSeat[i]->setEnabled(taken);
        // Matches the rule in the seat combo box handler: a taken seat with a person.
        chkPath[i]->setEnabled(taken && cmbSeat[i]->currentIndex() <= 0);
    }
}

void frmStart::showSettings()
{
    // A copy is read, because each setter below fires a handler that writes back into m_settings
    // while the loop runs.
    const SettingsForm shown = m_settings;
    for (int i = 0; i < 8; ++i) {
        txtG[i]->setText(shown.txtG[i]);
        // A stored value out of range shows as the nearest level.
        cmbSeat[i]->setCurrentIndex(qBound(0, shown.seat[i], LastSeatPlayer));
        chkPath[i]->setChecked(shown.showPath[i]);
    }
    // The count is clamped before it becomes a button index: 0 gives 2 players (index 0), 12 gives
    // 8 (index 6).
    selectCount(qBound(2, shown.playerCount, 8) - 2);
}

void frmStart::closeEvent(QCloseEvent *event)
{
    // The close box ends the program at once, without saving.
    event->accept();
    // A close while the window is hidden ends nothing.
    if (!m_closingForGood && isVisible())
        emit quitRequested();
}

// Checks all eight boxes, disabled ones too. Each name is replaced by what TextCodec keeps of it,
// and the textChanged handler stores the new name in the settings. The result is true only if no
// box changed; otherwise the player sees each old and new name and must press again.
bool frmStart::namesKeepable()
{
    QStringList changed;
    for (QLineEdit *box : txtG) {
        const QString kept = TextCodec::keepable(box->text());
        if (kept == box->text())
            continue;
        changed.append(tr("«%1» → «%2»").arg(box->text(), kept));
        box->setText(kept);
    }
    if (changed.isEmpty())
        return true;
    m_platform.message(
        tr("Некоторые знаки в именах игроков не сохраняются в файлах игры, и они убраны:") + NL2 +
            changed.join(NL) + NL2 + tr("Проверьте имена и нажмите «РЫБА НЕ ЖДЕТ!!!» ещё раз."),
        UserDialogs::Icon::Information);
    return false;
}

void frmStart::cmdGo()
{
    // A second press while a start is under way does nothing.
    if (!PushAble)
        return;
    // A name the files cannot keep as typed would come back changed, or equal to
    // another: the player hears of it before the match, with what is kept shown.
    if (!namesKeepable())
        return;
    // Signal handlers run before emit returns, so a second cmdGo reached while startRequested is
    // being handled returns at once.
    PushAble = false;
    emit startRequested();
    PushAble = true;
}
