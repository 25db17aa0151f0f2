/*
 * Builds and runs the options window: two panes of group boxes behind two tab labels. The general
 * pane holds field size, friction, graphics delay, messages, sound and fish colours; the
 * additional pane holds wall, pipa, scale and language. The boxes are filled from MatchState by
 * LoadFromState or from the settings form by showSettings. Whenever one of a fixed set of controls
 * changes, storeSettings copies all of them into the SettingsForm, while the wall and pipa
 * sub-choices write to MatchState at their click. cmdOK checks the sizes and the graphics factor,
 * writes the rest of MatchState, then emits accepted and hides through leave.
 */
#include "desktop/setup/frmOptions.h"

#include "core/files/SettingsForm.h"
#include "core/match/MatchStart.h"
#include "core/model/MatchState.h"
#include "core/model/NumberText.h"
#include "core/model/Numeric.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/ScreenReader.h"
#include "desktop/platform/WidgetLook.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

const QColor Window(255, 224, 192);
const QColor Buttons(255, 192, 192);

// Unpacks a colour kept as a number after truncating it to 32 bits: the low byte becomes red, the
// next green, the third blue. For example 0xC0E0FF gives red 255, green 224, blue 192.
QColor fromBgr(double bgr)
{
    const auto v = quint32(bgr);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Maps the three check states to the form's values; any state other than checked or partial counts
// as unchecked.
int checkValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return SettingsForm::Checked;
    case Qt::PartiallyChecked:
        return SettingsForm::Grayed;
    default:
        return SettingsForm::Unchecked;
    }
}

void setCheckValue(QCheckBox *box, int value)
{
    // Tristate is on only while the value is grayed, so a player's clicks cycle just checked and
    // unchecked unless the stored value was grayed.
    box->setTristate(value == SettingsForm::Grayed);
    box->setCheckState(value == SettingsForm::Checked  ? Qt::Checked
                       : value == SettingsForm::Grayed ? Qt::PartiallyChecked
                                                       : Qt::Unchecked);
}

} // namespace

// Registers each group box with pane 1 or 2 so that ApplyMode can show one pane at a time; pane
// must be 1 or 2, since it indexes m_panes as pane - 1.
QGroupBox *frmOptions::frame(const char *name, const QString &title, QRect geometry, int pane)
{
    auto *box = new QGroupBox(title, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    m_panes[pane - 1].append(box);
    return box;
}

frmOptions::frmOptions(MatchState &state, Platform &platform, SettingsForm &settings)
    : FormWindow(QSize(627, 435), Window, tr("Plotvex: Параметры")), m_state(state),
      m_platform(platform), m_settings(settings)
{
    setObjectName(QStringLiteral("frmOptions"));

    lblGen = label("lblGen", tr("Общие настройки"), QRect(8, 8, 150, 25), true);
    lblAdv = label("lblAdv", tr("Дополнительно"), QRect(160, 8, 150, 25), true);
    for (QLabel *tab : {lblGen, lblAdv}) {
        tab->setAlignment(Qt::AlignCenter);
        tab->setCursor(Qt::PointingHandCursor);
        // The keyboard reaches the tabs too: TAB to one, then SPACE or ENTER opens its
        // pane, the arrows the other one.
        tab->setFocusPolicy(Qt::StrongFocus);
        // Clicks and keys on the tabs are handled in eventFilter.
        tab->installEventFilter(this);
    }
    ScreenReader::describe(lblGen, {},
                           tr("Вкладка: размеры и трение поля, графика, звук и цвета рыб; "
                              "пробел открывает её"));
    ScreenReader::describe(lblAdv, {},
                           tr("Вкладка: стенка, пипы, масштаб и язык; пробел открывает её"));

    // The general pane.
    QGroupBox *f1 = frame("Frame1", tr("Общие параметры поля"), QRect(8, 40, 300, 200), 1);
    label("Label1", tr("Укажите размеры игрового стола (в пикселях):"), QRect(8, 18, 284, 36),
          false, 0, f1);
    QLabel *l2 = label("Label2", tr("по горизонтали:"), QRect(8, 58, 120, 20), false, 0, f1);
    // 600 and 400 are only the first text; LoadFromState overwrites both from MatchState.
    txtSizeG = new QLineEdit(QStringLiteral("600"), f1);
    txtSizeG->setObjectName(QStringLiteral("txtSizeG"));
    txtSizeG->setMaxLength(4);
    txtSizeG->setGeometry(136, 58, 64, 22);
    QLabel *l3 = label("Label3", tr("по вертикали:"), QRect(8, 86, 120, 20), false, 0, f1);
    txtSizeV = new QLineEdit(QStringLiteral("400"), f1);
    txtSizeV->setObjectName(QStringLiteral("txtSizeV"));
    txtSizeV->setMaxLength(4);
    txtSizeV->setGeometry(136, 86, 64, 22);
    // The labels and boxes of the size, which chkMaxSizeClick disables together while the maximum
    // field is chosen.
    m_sizeControls = {l2, txtSizeG, l3, txtSizeV};
    chkMaxSize = new QCheckBox(tr("Максимальное поле"), f1);
    chkMaxSize->setObjectName(QStringLiteral("chkMaxSize"));
    chkMaxSize->setGeometry(8, 114, 284, 22);
    connect(chkMaxSize, &QCheckBox::clicked, this, &frmOptions::chkMaxSizeClick);
    label("Label8", tr("Параметры Московской Рыбы:"), QRect(8, 142, 284, 20), false, 0, f1);
    chkMosRyba = new QCheckBox(tr("Московская Рыба"), f1);
    chkMosRyba->setObjectName(QStringLiteral("chkMosRyba"));
    chkMosRyba->setToolTip(tr("Игра на карте Москвы (без стенок и пип)"));
    chkMosRyba->setGeometry(8, 166, 284, 22);
    connect(chkMosRyba, &QCheckBox::clicked, this, &frmOptions::chkMosRybaClick);

    QGroupBox *ftr = frame("frameFtr", tr("Трение поля"), QRect(316, 40, 300, 60), 1);
    auto *ftrGroup = new QButtonGroup(this);
    const QString ftrNames[3] = {tr("малое"), tr("стандартное"), tr("большое")};
    const struct
    {
        int x, width;
    } ftrPlaces[3] = {{8, 76}, {84, 116}, {200, 92}};
    for (int i = 0; i < 3; ++i) {
        opTr[i] = new QRadioButton(ftrNames[i], ftr);
        opTr[i]->setObjectName(QStringLiteral("opTr%1").arg(i));
        opTr[i]->setGeometry(ftrPlaces[i].x, 24, ftrPlaces[i].width, 24);
        ftrGroup->addButton(opTr[i]);
    }
    // Standard friction is the default, and selectFriction leaves it in place for a friction other
    // than 30, 50 or 80.
    opTr[1]->setChecked(true);

    QGroupBox *f2 = frame("Frame2", tr("Графика"), QRect(316, 104, 300, 140), 1);
    label("Label4",
          tr("Задайте коэффициент задержки вывода графики. Чем медленнее процессор, "
             "тем меньше должен быть этот коэффициент и наоборот.  (от 0 до 3):"),
          QRect(8, 18, 284, 56), false, 0, f2);
    txtGAccel = new QLineEdit(f2);
    txtGAccel->setObjectName(QStringLiteral("txtGAccel"));
    txtGAccel->setMaxLength(4);
    txtGAccel->setGeometry(8, 78, 64, 22);
    auto *def = new QPushButton(tr("По умолчанию"), f2);
    def->setObjectName(QStringLiteral("cmdDefault"));
    def->setGeometry(80, 76, 121, 25);
    WidgetLook::setBackColor(def, Buttons);
    // The default writes 1, which storeSettings picks up through the textChanged link.
    connect(def, &QPushButton::clicked, this, [this] { txtGAccel->setText(QStringLiteral("1")); });
    label("Label5", tr("Этот параметр вы можете изменить в процессе игры."), QRect(8, 104, 284, 32),
          false, 0, f2);

    QGroupBox *adv =
        frame("FrameAdvanced", tr("Дополнительные настройки"), QRect(8, 248, 608, 88), 1);
    chkShowSgin =
        new QCheckBox(tr("Выводить сообщение о сгинании игрока сразу после этого события"), adv);
    chkShowSgin->setObjectName(QStringLiteral("chkShowSgin"));
    chkShowSgin->setGeometry(8, 24, 592, 22);
    chkSound = new QCheckBox(tr("Включить звук"), adv);
    chkSound->setObjectName(QStringLiteral("chkSound"));
    chkSound->setToolTip(tr("Звуки игры: удары, стенки, горшок и победа"));
    chkSound->setGeometry(8, 52, 592, 22);

    QGroupBox *colours = frame("FrameFishCol", tr("Цвета рыб"), QRect(8, 340, 608, 48), 1);
    auto *colourGroup = new QButtonGroup(this);
    const QString colourNames[2] = {tr("у каждой рыбы свой цвет и номер"),
                                    tr("все рыбы одного цвета, как раньше")};
    for (int i = 0; i < 2; ++i) {
        opFishCol[i] = new QRadioButton(colourNames[i], colours);
        opFishCol[i]->setObjectName(QStringLiteral("opFishCol%1").arg(i));
        opFishCol[i]->setGeometry(8 + i * 300, 19, 292, 24);
        colourGroup->addButton(opFishCol[i]);
    }
    opFishCol[0]->setToolTip(tr("Цвета, которые различают и люди с нарушением цветового зрения; "
                                "в командной игре — цвета команд, рыбы второй команды в полоску"));
    // Each fish in its own colour is the default; storeSettings keeps only whether the second
    // button is checked.
    opFishCol[0]->setChecked(true);

    // The additional pane.
    QGroupBox *f3 = frame("Frame3", tr("Стенка"), QRect(8, 40, 608, 112), 2);
    chkBorder = new QCheckBox(tr("Использовать стенку"), f3);
    chkBorder->setObjectName(QStringLiteral("chkBorder"));
    chkBorder->setGeometry(8, 24, 400, 22);
    connect(chkBorder, &QCheckBox::clicked, this, &frmOptions::chkBorderClick);
    m_label6 = label("Label6", tr("Положение стенки:"), QRect(8, 52, 160, 20), false, 0, f3);
    auto *bordGroup = new QButtonGroup(this);
    const QString bordNames[2] = {tr("слева"), tr("сверху")};
    for (int i = 0; i < 2; ++i) {
        opBord[i] = new QRadioButton(bordNames[i], f3);
        opBord[i]->setObjectName(QStringLiteral("opBord%1").arg(i));
        opBord[i]->setGeometry(176 + i * 100, 50, 96, 24);
        bordGroup->addButton(opBord[i]);
        // The wall's position goes to MatchState at the click, without waiting for "Готово"; the
        // same holds for the symmetry box and for the pipa choices below.
        connect(opBord[i], &QRadioButton::clicked, this,
                [this, i] { m_state.BordMode = qint16(i); });
    }
    opBord[0]->setChecked(true);
    chkSimm =
        new QCheckBox(tr("Включить стенку, симметричную выбранной относительно центра поля"), f3);
    chkSimm->setObjectName(QStringLiteral("chkSimm"));
    chkSimm->setGeometry(8, 84, 592, 22);
    connect(chkSimm, &QCheckBox::clicked, this,
            [this] { m_state.BordSimm = chkSimm->isChecked(); });

    QGroupBox *f4 = frame("Frame4", tr("Пипа"), QRect(8, 156, 608, 112), 2);
    chkPipa = new QCheckBox(tr("Включить пипу"), f4);
    chkPipa->setObjectName(QStringLiteral("chkPipa"));
    chkPipa->setGeometry(8, 24, 400, 22);
    connect(chkPipa, &QCheckBox::clicked, this, &frmOptions::chkPipaClick);
    m_label7 = label("Label7", tr("Расположение:"), QRect(8, 52, 160, 20), false, 0, f4);
    auto *pipaGroup = new QButtonGroup(this);
    const QString pipaNames[2] = {tr("2 пипы в левой части"), tr("2 пипы в верхней части")};
    for (int i = 0; i < 2; ++i) {
        opPipa[i] = new QRadioButton(pipaNames[i], f4);
        opPipa[i]->setObjectName(QStringLiteral("opPipa%1").arg(i));
        opPipa[i]->setGeometry(176 + i * 200, 50, 196, 24);
        pipaGroup->addButton(opPipa[i]);
        connect(opPipa[i], &QRadioButton::clicked, this,
                [this, i] { m_state.PipaMode = qint16(i); });
    }
    opPipa[1]->setChecked(true);
    chkPipaSimm =
        new QCheckBox(tr("Включить 2 другие пипы, симметричные относительно центра поля"), f4);
    chkPipaSimm->setObjectName(QStringLiteral("chkPipaSimm"));
    chkPipaSimm->setGeometry(8, 84, 592, 22);
    connect(chkPipaSimm, &QCheckBox::clicked, this,
            [this] { m_state.PipaSimm = chkPipaSimm->isChecked(); });

    QGroupBox *scale = frame("FrameScale", tr("Масштаб"), QRect(8, 272, 608, 64), 2);
    QLabel *scaleLabel = label(
        "LabelScale", tr("Размер окон, кнопок и текстов; действует со следующего запуска игры:"),
        QRect(8, 18, 420, 40), false, 0, scale);
    cboScale = new QComboBox(scale);
    cboScale->setObjectName(QStringLiteral("cboScale"));
    cboScale->setGeometry(440, 24, 120, 26);
    // One item per step from NormalScale to LargestScale, each holding its percent as data, which
    // storeSettings and showSettings use rather than the text.
    for (int percent = SettingsForm::NormalScale; percent <= SettingsForm::LargestScale;
         percent += SettingsForm::ScaleStep)
        cboScale->addItem(QStringLiteral("%1 %").arg(percent), percent);
    scaleLabel->setBuddy(cboScale);
    cboScale->setAccessibleDescription(
        tr("Всё, что показывает игра, крупнее во столько раз; со следующего запуска игры"));

    QGroupBox *f5 = frame("FrameLang", tr("Язык"), QRect(8, 340, 608, 48), 2);
    label("LabelLang", tr("Действует со следующего запуска игры:"), QRect(8, 20, 300, 22), false, 0,
          f5);
    auto *langGroup = new QButtonGroup(this);
    const QString langNames[2] = {QStringLiteral("Русский"), QStringLiteral("English")};
    for (int i = 0; i < 2; ++i) {
        // Each language is named in itself, so a player can find the own one.
        opLang[i] = new QRadioButton(langNames[i], f5);
        opLang[i]->setObjectName(QStringLiteral("opLang%1").arg(i));
        opLang[i]->setGeometry(320 + i * 140, 19, 130, 24);
        langGroup->addButton(opLang[i]);
    }
    opLang[0]->setChecked(true);

    // Sets the enabled state of the wall and pipa sub-choices to match their boxes before anything
    // is loaded.
    chkBorderClick();
    chkPipaClick();

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(8, 392, 611, 4);
    connect(button("cmdCancel", tr("< Назад"), QRect(8, 400, 97, 27), Buttons),
            &QPushButton::clicked, this, &frmOptions::leave);
    QPushButton *ok = button("cmdOK", tr("Готово"), QRect(264, 400, 97, 27), Buttons);
    setDefaultButton(ok);
    connect(ok, &QPushButton::clicked, this, &frmOptions::cmdOK);
    connect(button("cmdExit", tr("Выход"), QRect(528, 400, 89, 27), Buttons), &QPushButton::clicked,
            this, [this] {
                if (m_platform.message(tr("Вы действительно хотите выйти из игры?"),
                                       UserDialogs::Icon::Information,
                                       UserDialogs::Buttons::OkCancel) == UserDialogs::Answer::Ok) {
                    // m_leaving keeps closeEvent from emitting quitRequested a second time.
                    m_leaving = true;
                    emit quitRequested();
                }
            });

    // Loaded before the links below are made, so filling the boxes does not store the settings one
    // control at a time; the single storeSettings at the end then copies what the boxes show.
    LoadFromState();

    // The settings follow every control that "pvx.ini" keeps as typed.
    for (QLineEdit *box : {txtSizeG, txtSizeV, txtGAccel})
        connect(box, &QLineEdit::textChanged, this, &frmOptions::storeSettings);
    for (QCheckBox *box : {chkMaxSize, chkShowSgin, chkBorder, chkSound, chkPipa})
        connect(box, &QCheckBox::stateChanged, this, &frmOptions::storeSettings);
    for (QRadioButton *button : opTr)
        connect(button, &QRadioButton::toggled, this, &frmOptions::storeSettings);
    for (QRadioButton *button : opLang)
        connect(button, &QRadioButton::toggled, this, &frmOptions::storeSettings);
    for (QRadioButton *button : opFishCol)
        connect(button, &QRadioButton::toggled, this, &frmOptions::storeSettings);
    connect(cboScale, &QComboBox::currentIndexChanged, this, &frmOptions::storeSettings);
    storeSettings();
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two tab labels are handled; events of any other watched object go straight to the
    // base filter.
    auto *tab = watched == lblGen || watched == lblAdv ? static_cast<QLabel *>(watched) : nullptr;
    if (!tab)
        return FormWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press shows the pane but is still passed on to the base filter.
        showPane(tab == lblGen ? 1 : 2);
        break;
    case QEvent::KeyPress:
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            showPane(tab == lblGen ? 1 : 2);
            // Handled keys are consumed, so the label gets no further processing of them.
            return true;
        case Qt::Key_Left:
        // With two tabs, left and right both move to the other one and open its pane.
        case Qt::Key_Right: {
            QLabel *other = tab == lblGen ? lblAdv : lblGen;
            other->setFocus(Qt::TabFocusReason);
            showPane(other == lblGen ? 1 : 2);
            return true;
        }
        default:
            break;
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // A frame round the tab that has the keyboard's focus.
        tab->setFrameStyle(tab->hasFocus() ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
        tab->setLineWidth(2);
        break;
    default:
        break;
    }
    return FormWindow::eventFilter(watched, event);
}

void frmOptions::showPane(int mode)
{
    // The chosen tab wears the colour of its pane and joins it; the other stands back
    // in a pale grey with grey letters, so the bright tab is always the chosen one.
    for (QLabel *tab : {lblGen, lblAdv}) {
        // For mode 2, lblGen gives true == false, so false, and lblAdv gives false == false, so
        // true.
        const bool chosen = (tab == lblGen) == (mode == 1);
        WidgetLook::setBackColor(tab, chosen ? fromBgr(ActCol) : QColor(224, 224, 224));
        WidgetLook::setForeColor(tab, chosen ? QColor(Qt::black) : QColor(112, 112, 112));
        WidgetLook::setFont(tab, chosen);
    }
    Mode = qint16(mode);
    ApplyMode();
}

void frmOptions::ApplyMode()
{
    // Every box is hidden first; a Mode other than 1 or 2 leaves both panes hidden.
    for (QWidget *w : m_panes[0] + m_panes[1])
        w->hide();
    if (Mode == 1 || Mode == 2)
        for (QWidget *w : m_panes[Mode - 1])
            w->show();
}

void frmOptions::LoadFromState()
{
    const MatchState &s = m_state;
    // The window opens on the general pane.
    showPane(1);
    txtSizeG->setText(NumToText(s.MaxX));
    txtSizeV->setText(NumToText(s.MaxY));
    // The position and symmetry are loaded only while the wall is on; with it off, the buttons
    // keep what they held before.
    if (s.BorderOn) {
        chkBorder->setChecked(true);
        // A mode only a hand-edited file can hold has no button to select.
        if (s.BordMode == 0 || s.BordMode == 1)
            opBord[s.BordMode]->setChecked(true);
        chkSimm->setChecked(s.BordSimm);
    } else {
        chkBorder->setChecked(false);
    }
    // Called after the box is set, since setChecked emits no clicked and the sub-choices would
    // otherwise keep their old enabled state.
    chkBorderClick();
    chkSound->setChecked(s.SoundOn);
    if (s.PipaOn) {
        chkPipa->setChecked(true);
        if (s.PipaMode == 0 || s.PipaMode == 1)
            opPipa[s.PipaMode]->setChecked(true);
        chkPipaSimm->setChecked(s.PipaSimm);
    } else {
        chkPipa->setChecked(false);
    }
    chkPipaClick();
    chkShowSgin->setChecked(s.ShowSgin);
    selectFriction(s.Ftr);
}

void frmOptions::selectFriction(double ftr)
{
    // Exact comparisons: only 30, 50 and 80 select a button, and any other value keeps the one
    // checked before.
    if (ftr == 50)
        opTr[1]->setChecked(true);
    else if (ftr == 30)
        opTr[0]->setChecked(true);
    else if (ftr == 80)
        opTr[2]->setChecked(true);
}

double frmOptions::selectedFriction() const
{
    // With neither of the first two checked, the result is 80.
    return opTr[0]->isChecked() ? 30 : opTr[1]->isChecked() ? 50 : 80;
}

void frmOptions::chkBorderClick()
{
    // A grayed box leaves the sub-choices enabled or disabled as they were.
    if (chkBorder->checkState() == Qt::PartiallyChecked)
        return;
    const bool on = chkBorder->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_label6), static_cast<QWidget *>(opBord[0]),
                       static_cast<QWidget *>(opBord[1]), static_cast<QWidget *>(chkSimm)})
        w->setEnabled(on);
}

void frmOptions::chkPipaClick()
{
    if (chkPipa->checkState() == Qt::PartiallyChecked)
        return;
    const bool on = chkPipa->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_label7), static_cast<QWidget *>(opPipa[0]),
                       static_cast<QWidget *>(opPipa[1]), static_cast<QWidget *>(chkPipaSimm)})
        w->setEnabled(on);
}

void frmOptions::chkMaxSizeClick()
{
    const bool screenSized = chkMaxSize->isChecked();
    for (QWidget *w : m_sizeControls)
        w->setEnabled(!screenSized);
    // Mx and My get the largest desk for the screen; the size boxes keep their text.
    if (screenSized) {
        const QSize screen = m_platform.screenSize();
        const QSize desk = MatchStart::largestDesk(screen);
        Mx = qint16(desk.width());
        My = qint16(desk.height());
    }
}

void frmOptions::chkMosRybaClick()
{
    MatchState &s = m_state;
    // Turning Moscow Ryba on forces the maximum field and turns the wall and pipa off, calling
    // each click handler because setChecked alone does not; the stateChanged links then store the
    // settings. Turning it off changes nothing else.
    if (chkMosRyba->isChecked()) {
        s.MosRyba = true;
        chkMaxSize->setChecked(true);
        chkMaxSizeClick();
        chkBorder->setChecked(false);
        chkBorderClick();
        chkPipa->setChecked(false);
        chkPipaClick();
    } else {
        s.MosRyba = false;
    }
}

void frmOptions::showSettings()
{
    // Each control stores the settings as it changes: show from a copy.
    const SettingsForm form = m_settings;
    txtSizeG->setText(form.txtSizeG);
    txtSizeV->setText(form.txtSizeV);
    setCheckValue(chkMaxSize, form.chkMaxSize);
    chkMaxSizeClick();
    setCheckValue(chkShowSgin, form.chkShowSgin);
    txtGAccel->setText(form.txtGAccel);
    setCheckValue(chkBorder, form.chkBorder);
    chkBorderClick();
    setCheckValue(chkSound, form.chkSound);
    setCheckValue(chkPipa, form.chkPipa);
    chkPipaClick();
    // The friction read with the settings is the one the next match plays with.
    selectFriction(form.friction);
    // Only "en" selects English; any other language string shows Russian.
    opLang[form.language == QLatin1String("en") ? 1 : 0]->setChecked(true);
    opFishCol[form.oneFishColour ? 1 : 0]->setChecked(true);
    // A scale not in the list gives findData -1, so the first item, NormalScale, is shown.
    cboScale->setCurrentIndex(std::max(0, cboScale->findData(form.interfaceScale)));
    // Stores once more after every box is set, so a value shown differently from the form, such as
    // an unlisted scale, is written back as shown.
    storeSettings();
}

void frmOptions::storeSettings()
{
    // Every field is taken anew on each call from the control that holds it now, whichever control
    // triggered the call.
    m_settings.txtSizeG = txtSizeG->text();
    m_settings.txtSizeV = txtSizeV->text();
    m_settings.chkMaxSize = checkValue(chkMaxSize);
    m_settings.chkShowSgin = checkValue(chkShowSgin);
    m_settings.txtGAccel = txtGAccel->text();
    m_settings.chkBorder = checkValue(chkBorder);
    m_settings.chkSound = checkValue(chkSound);
    m_settings.chkPipa = checkValue(chkPipa);
    m_settings.friction = selectedFriction();
    // Russian is stored as an empty language.
    m_settings.language = opLang[1]->isChecked() ? QStringLiteral("en") : QString();
    m_settings.oneFishColour = opFishCol[1]->isChecked();
    m_settings.interfaceScale = cboScale->currentData().toInt();
}

void frmOptions::cmdOK()
{
    MatchState &s = m_state;
    Platform &platform = m_platform;
    const QSize screen = platform.screenSize();
    // A grayed maximum box counts as on here.
    const bool screenSized = chkMaxSize->checkState() != Qt::Unchecked;

    // Sizes as typed; a text that is no number, or past 16 bits, counts as 0 and is
    // refused below.
    const auto typed = [](const QLineEdit *box) {
        bool ok = false;
        // TextToInt reports failure through ok; the boxes' maximum length of four characters
        // bounds what can be typed.
        const qint16 v = TextToInt(box->text(), &ok);
        return ok ? v : qint16(0);
    };
    if (screenSized) {
        // Recomputed from the current screen size rather than taken from chkMaxSizeClick.
        const QSize desk = MatchStart::largestDesk(screen);
        Mx = qint16(desk.width());
        My = qint16(desk.height());
    } else {
        Mx = typed(txtSizeG);
        My = typed(txtSizeV);
    }
    // Friction is written before the size check, so it stays in MatchState even when the sizes are
    // refused and the window stays open.
    s.Ftr = selectedFriction();

    // Only typed sizes are checked; the largest desk is used as it comes. For example "abc" in a
    // box gives 0 for that side.
    if (!screenSized && !MatchStart::deskFits(Mx, My, screen)) {
        platform.message(tr("Введенные значения некорректны. Повторите ввод."),
                         UserDialogs::Icon::Information);
        return;
    }
    s.MaxX = Mx;
    s.MaxY = My;

    // From here on MatchState is written step by step: a graphics factor refused below returns
    // with the sizes, wall, pipa and sound already stored.
    if (chkBorder->isChecked()) {
        s.BorderOn = true;
        s.BordMode = opBord[0]->isChecked() ? 0 : 1;
        s.BordSimm = chkSimm->isChecked();
    } else {
        s.BorderOn = false;
    }
    s.ShowSgin = chkShowSgin->isChecked();
    s.SoundOn = chkSound->isChecked();
    if (chkPipa->isChecked()) {
        s.PipaOn = true;
        s.PipaMode = opPipa[0]->isChecked() ? 0 : 1;
        s.PipaSimm = chkPipaSimm->isChecked();
    } else {
        s.PipaOn = false;
    }

    // For example "3.4" gives 3 and is kept, "3.6" gives 4 and is refused.
    const double g = roundHalfEven(TextToNum(txtGAccel->text()));
    if (g > 3 || g < 0) {
        platform.message(tr("Вы указали недопустимый интервал времени графического таймера: ") +
                             NumToText(g) + NL2 + tr("Параметр должен быть больше 0 и меньше 11."),
                         UserDialogs::Icon::Error, UserDialogs::Buttons::Ok,
                         tr("Настройка графики"));
        return;
    }
    // Mx carries the rounded factor on its way to Gk; the sizes were already stored in MaxX and
    // MaxY.
    Mx = qint16(g);
    s.Gk = Mx;
    // accepted is emitted before leave hides the window and emits done.
    emit accepted();
    leave();
}

void frmOptions::leave()
{
    hide();
    emit done();
}

void frmOptions::closeEvent(QCloseEvent *event)
{
    // The close box ends the program at once, without saving.
    event->accept();
    // Quit is emitted only while the window is shown and Exit has not already asked; a close after
    // hiding, or after a confirmed exit, is silent.
    if (!m_leaving && isVisible())
        emit quitRequested();
}
