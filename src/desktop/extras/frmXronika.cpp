/*
 * Builds the "Хроника Рыбы" window: a horizontal strip of four framed periods, with their years,
 * links and kinds of the game, that is wider than the window and is moved by the HS scroll bar.
 * Every widget that belongs to the strip gets the tag property, and scrolled shifts only direct
 * children carrying it, using LastValue to find how far to move. Labels made clickable by
 * linkLabel send their mouse events through eventFilter: moving over a period label highlights its
 * area, and a left-button release inside the label goes to clicked. clicked turns the control into
 * a periodRequested signal, a message about a kind of game, or the club address in the browser.
 * The buttons open local pages or help, or send backRequested or exitRequested.
 */
#include "desktop/extras/frmXronika.h"

#include "core/files/Terminal.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/ShowHelp.h"
#include "desktop/platform/WidgetLook.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Controls of the strip carry this tag; scrolling moves exactly them.
const char *const TagProperty = "tag";

// Example: going from scroll value 0 to 3 moves every strip widget 150 pixels to the left.
constexpr int StripStep = 50; // pixels per step of the scroll bar

// The tag is a dynamic Qt property, so no widget subclass is needed to mark the strip.
void tagStrip(QWidget *w)
{
    w->setProperty(TagProperty, QStringLiteral("s"));
}

bool isStrip(const QObject *o)
{
    return o->property(TagProperty).toString() == QLatin1String("s");
}

} // namespace

frmXronika::frmXronika(Platform &platform, QWidget *parent)
    : FormWindow(QSize(627, 435), QColor(224, 224, 224), QString(), parent), m_platform(platform)
{
    setObjectName(QStringLiteral("frmXronika"));
    setWindowTitle(Platform::title() + tr(": Хроника Рыбы"));

    // S0..S3 are the texts of periods 0..3, and periodText returns them by number.
    S0 = tr("Рыба родилась на кухне. Зимой 1961 года в заводском общежитии под Ленинградом "
            "трое соседей по комнате коротали вечера за длинным столом, покрытым клеёнкой. "
            "Кто-то щелчком пустил по клеёнке большую пальтовую пуговицу, она задела другую, и "
            "та слетела на пол. Так появилось первое правило: чья пуговица упала со стола, тот "
            "выбывает.\n\n"
            "Пуговицы были плоские, круглые и скользкие, и за сходство с рыбками, которые плывут "
            "по столу, игру прозвали Рыбой. Играли вдвоём и втроём, по очереди, одним щелчком "
            "за ход. Спорили только о том, когда пуговица считается упавшей, и договорились: "
            "рыба сгинула, когда её середина ушла за край стола. Это правило живёт в игре до "
            "сих пор.");
    S1 = tr("В начале семидесятых пуговицы сменили гардеробные номерки. Алюминиевый номерок "
            "тяжелее пуговицы, скользит дальше и, главное, у него есть дырка для крючка, а "
            "значит, и голова. Рыбу стали бить в бок, и она уже не просто летела, а "
            "закручивалась. Одни били в середину, чтобы рыба шла прямо, другие в край, чтобы "
            "она вертелась и сбивала соседей.\n\n"
            "Игра перебралась из кухонь в студенческие общежития и конструкторские бюро, где "
            "номерков хватало на всех. Сложились два вида игры: простая рыба, где каждый сам за "
            "себя, и многорыбная, в которую за большим столом садились до восьми человек. Тогда "
            "же появился обычай: кто сгинул первым, в следующей партии ходит последним.");
    S2 = tr("К середине восьмидесятых у Рыбы появились свои мастера и свои турниры. Чтобы "
            "партии не кончались слишком быстро, к краям стола стали приставлять линейки: от "
            "этих стенок рыбы отскакивают. На стол поставили пипы, невысокие круглые столбики, "
            "о которые рыба бьётся и меняет путь. Придумали и горшок: вместо удара игрок "
            "расталкивает всех соседей разом.\n\n"
            "Правила записали в толстую общую тетрадь, которую передавали из клуба в клуб. "
            "Рядом с простой рыбой возникла профессиональная, с оговорённым трением стола и "
            "судьёй, который следит, чтобы никто не подвинул рыбу рукавом. Выше всего ценился "
            "удар в полную силу; его с тех пор называют «по свину».");
    S3 = tr("В девяностых Рыба встретилась с компьютером. Первые программы писали на досуге сами "
            "игроки: рыбы на экране были кружками, а сила удара набиралась долгим нажатием на "
            "пробел, точь-в-точь как палец, который медлит перед щелчком. Экран оказался честным "
            "судьёй: он не ошибается, решая, ушла ли середина рыбы за край.\n\n"
            "Скоро компьютерную Рыбу научили стенкам, пипам и горшку, а у игроков появился свой "
            "клуб в сети, где выкладывали правила, записи партий и таблицы турниров. Оставалось "
            "собрать всё это в одну игру для всех, кто сидит у одного экрана.");
    S4 = tr("Кликните на событии в левой части окна.");
    SRybaPrist = tr("Простая рыба — самый старый вид игры. Каждый играет сам за себя, ходы идут "
                    "по очереди, один удар за ход. Побеждает тот, чья рыба последней осталась "
                    "на столе.");
    SRybaMnogo = tr("Многорыбная игра — игра большой компании: за одним столом до восьми "
                    "игроков. Рыбы лежат тесно, и один удачный удар может сбить со стола сразу "
                    "нескольких соседей.");
    SRybaProf = tr("Профессиональная рыба — турнирный вид игры: стол со стенками и пипами, "
                   "оговорённое трение и судья у стола. Кроме удара разрешён горшок, а команды "
                   "до четырёх игроков ведут общий счёт от партии к партии.");

    // Nothing tags the title, so it stays in place while the strip scrolls.
    QLabel *title = label("Label1", tr("Хроника Рыбы"), QRect(0, 0, 611, 30), true, 13.5);
    title->setIndent(8);

    // The strip: four areas with their texts, the kinds of the game, the club's address
    // and the years; 872 pixels wide, so its right part is reached by scrolling.
    const int areaX[4] = {0, 144, 296, 472};
    // Area k covers x from areaX[k] to areaX[k] + areaW[k]; each next area starts one pixel before
    // the previous one ends, so neighbouring frame borders overlap. The last area ends at 472 +
    // 401 = 873.
    const int areaW[4] = {145, 153, 177, 401};
    const int textH[4] = {145, 100, 100, 60};
    const QString areaText[4] = {
        tr("<b>Кухонная рыба</b><br><br>Пуговицы, щелчки и стол под клеёнкой"),
        tr("<b>Гардеробная рыба</b><br><br>Номерки с дыркой и первые правила"),
        tr("<b>Турнирная рыба</b><br><br>Стенки, пипы, горшок и общая тетрадь правил"),
        tr("<b>Рыба на экране</b><br><br>Первые программы и клуб любителей Рыбы в сети:"),
    };
    for (int k = 0; k < 4; ++k) {
        auto *area = new QFrame(this);
        area->setObjectName(QStringLiteral("shp%1").arg(k));
        area->setFrameShape(QFrame::Box);
        area->setGeometry(areaX[k], 32, areaW[k], 161);
        WidgetLook::setBackColor(area, BCol);
        tagStrip(area);
        // shp[k] and lbl[k] share the index k, which eventFilter uses to highlight the area of the
        // hovered label and clicked uses as the period number.
        shp[k] = area;
    }
    for (int k = 0; k < 4; ++k) {
        QLabel *l = label(qPrintable(QStringLiteral("lbl%1").arg(k)), areaText[k],
                          QRect(areaX[k] + 8, 40, areaW[k] - 16, textH[k]));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The text label, not the frame, receives the mouse through linkLabel, so hovering or
        // clicking happens over the label's rectangle inside the area.
        tagStrip(linkLabel(l));
        lbl[k] = l;
    }
    // The kind labels are made clickable and tagged so they scroll, but eventFilter highlights
    // nothing for them; they only answer clicks.
    const auto kind = [this](const char *name, const QString &text, int x, int y, int w) {
        QLabel *l = label(name, text, QRect(x, y, w, 19));
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(false);
        WidgetLook::setBackColor(l, Qt::white);
        tagStrip(linkLabel(l));
        l->setToolTip(tr("Кликните, чтобы прочитать об этом виде игры"));
        return l;
    };
    Label3 = kind("Label3", tr("простая рыба"), 152, 148, 137);
    Label4 = kind("Label4", tr("многорыбная игра"), 152, 170, 137);
    // Label6 shows the same caption as Label3 on the next area, and clicked gives both the same
    // message.
    Label6 = kind("Label6", tr("простая рыба"), 304, 148, 161);
    Label7 = kind("Label7", tr("профессиональная"), 304, 170, 161);

    // The label's own text is the address that openAddress hands to the browser, so changing the
    // caption changes the link.
    lblRK = label("lblRK", Platform::homePage() + QStringLiteral("klub"), QRect(520, 104, 300, 20));
    lblRK->setWordWrap(false);
    QFont underlined = lblRK->font();
    underlined.setUnderline(true);
    lblRK->setFont(underlined);
    WidgetLook::setForeColor(lblRK, QColor(0, 0, 192));
    lblRK->setToolTip(tr("Клуб любителей Рыбы в сети"));
    tagStrip(linkLabel(lblRK));

    lblYears = label("lblYears", QString(), QRect(0, 200, 872, 20));
    WidgetLook::setBackColor(lblYears, QColor(255, 192, 192));
    // Only lblYears carries the tag. Its year captions do not, so scrolled, which moves only
    // direct children with the tag, does not move them on their own; they are built with lblYears
    // as their last argument.
    tagStrip(lblYears);
    const QString years[4] = {tr("1961 – 1972"), tr("1972 – 1985"), tr("1985 – 1996"),
                              tr("1996 – 1999")};
    for (int k = 0; k < 4; ++k) {
        // The year captions reuse the area x positions and widths, so each span of years lines up
        // under its area.
        QLabel *y = label(qPrintable(QStringLiteral("lblYear%1").arg(k)), years[k],
                          QRect(areaX[k], 0, areaW[k], 20), true, 0, lblYears);
        y->setAlignment(Qt::AlignCenter);
    }

    HS = new QScrollBar(Qt::Horizontal, this);
    HS->setObjectName(QStringLiteral("HS"));
    HS->setGeometry(0, 224, 609, 17);
    // With 8 positions from 0 to 7, the strip can move at most 7 × 50 = 350 pixels to the left of
    // where it starts.
    HS->setRange(0, 7);
    HS->setSingleStep(1);
    HS->setPageStep(1);
    // A page step equal to the single step means clicking the trough moves one position, just like
    // the arrows.
    connect(HS, &QScrollBar::valueChanged, this, &frmXronika::scrolled);

    lblExt = label("lblExt", tr("С 1999 года до наших дней: эпоха Plotvex"),
                   QRect(16, 256, 561, 56), true, 12);
    lblExt->setFrameShape(QFrame::Box);
    lblExt->setAlignment(Qt::AlignCenter);
    WidgetLook::setBackColor(lblExt, BCol);
    lblExt->setToolTip(tr("События последних лет"));
    // lblExt is made clickable but not tagged, so it stays in place below the strip while the
    // strip scrolls.
    linkLabel(lblExt);

    label("Label2", tr("Чтобы увидеть информацию о периоде, кликните на выделенной области."),
          QRect(8, 328, 611, 20));

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Shape1"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(120, 360, 393, 39);
    const QColor back(224, 224, 224);
    cmdLinks = button("cmdLinks", tr("Ссылки"), QRect(128, 366, 90, 27), back);
    Command3 = button("Command3", tr("Словарь"), QRect(226, 366, 90, 27), back);
    cmdHelp = button("cmdHelp", tr("Справочная система"), QRect(324, 366, 181, 27), back);
    cmdBack = button("cmdBack", tr("< Назад"), QRect(8, 405, 99, 26), back);
    cmdExit = button("cmdExit", tr("Выход"), QRect(520, 405, 99, 26), back);

    connect(cmdLinks, &QPushButton::clicked, this, [this] {
        openPage(tr("links.htm"),
                 tr("Не найден файл links.htm. Открытие страницы ссылок невозможно."));
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        openPage(tr("voc.htm"), tr("Не найден файл voc.htm. Открытие словаря невозможно."));
    });
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { ShowHelp(m_platform, frameGeometry()); });
    // Back hides this window before emitting, so whoever handles backRequested shows the next
    // window; closeEvent emits exitRequested instead.
    connect(cmdBack, &QPushButton::clicked, this, [this] {
        hide();
        emit backRequested();
    });
    connect(cmdExit, &QPushButton::clicked, this, &frmXronika::exitRequested);

    mnuVS = new QMenu(this);
    mnuVS->setObjectName(QStringLiteral("mnuVS"));
    for (const QString &event :
         {tr("1961: пуговица на клеёнке"), tr("1972: первый номерок"), tr("1985: стенки и пипы"),
          tr("1996: Рыба на экране"), tr("1999: Plotvex")})
        mnuVS->addAction(event);
}

// Installing this window as the event filter routes the label's mouse-move and release events to
// eventFilter, and mouse tracking makes moves arrive without a button held down.
QLabel *frmXronika::linkLabel(QLabel *l)
{
    l->setCursor(Qt::PointingHandCursor);
    l->setMouseTracking(true);
    l->installEventFilter(this);
    return l;
}

// Any number other than 0..3 falls to the latest period's title, just as periodText falls to S4.
QString frmXronika::periodTitle(int period) const
{
    switch (period) {
    case 0:
        return tr("1961 – 1972: Кухонная рыба");
    case 1:
        return tr("1972 – 1985: Гардеробная рыба");
    case 2:
        return tr("1985 – 1996: Турнирная рыба");
    case 3:
        return tr("1996 – 1999: Рыба на экране");
    default:
        return tr("Эпоха Plotvex (с 1999 года)");
    }
}

QString frmXronika::periodText(int period) const
{
    switch (period) {
    case 0:
        return S0;
    case 1:
        return S1;
    case 2:
        return S2;
    case 3:
        return S3;
    default:
        return S4;
    }
}

// Only the four areas and lblExt are repainted; the kind labels keep their white background.
void frmXronika::Reset()
{
    for (QWidget *area : shp)
        WidgetLook::setBackColor(area, BCol);
    WidgetLook::setBackColor(lblExt, BCol);
}

// dx comes from the gap between the old and the new value, not from the new value alone, so
// widgets always move relative to where they are now. LastValue must always match the position the
// strip is shown at.
void frmXronika::scrolled(int value)
{
    const int dx = (LastValue - value) * StripStep;
    // Only direct children are searched, so tagged widgets nested inside another widget are moved
    // with their parent and never twice.
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (isStrip(w))
            w->move(w->x() + dx, w->y());
    LastValue = qint16(value);
}

void frmXronika::highlight(QWidget *area)
{
    // An area that is already highlighted returns early, so repeated mouse moves over one label do
    // not repaint everything each time.
    if (WidgetLook::backColor(area) == FCol)
        return;
    Reset();
    WidgetLook::setBackColor(area, FCol);
}

bool frmXronika::eventFilter(QObject *watched, QEvent *event)
{
    // Moving over a period label highlights its area, and moving over lblExt highlights lblExt;
    // leaving a label clears nothing, so the last area stays highlighted.
    if (event->type() == QEvent::MouseMove) {
        for (int k = 0; k < 4; ++k)
            if (watched == lbl[k])
                highlight(shp[k]);
        if (watched == lblExt)
            highlight(lblExt);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *w = static_cast<QWidget *>(watched);
        // The click counts only when the left button is released inside the label, so pressing on
        // a label and dragging off it does nothing.
        if (mouse->button() == Qt::LeftButton && w->rect().contains(mouse->position().toPoint()))
            clicked(watched);
    }
    // The event is always handed on to FormWindow and is never swallowed here, so the labels still
    // get their own mouse handling.
    return FormWindow::eventFilter(watched, event);
}

// Each control matches at most one branch, since the period labels, lblExt, the kind labels and
// lblRK are all different widgets.
void frmXronika::clicked(QObject *control)
{
    for (int k = 0; k < 4; ++k)
        if (control == lbl[k])
            emit periodRequested(k);
    if (control == lblExt)
        emit periodRequested(4);
    else if (control == Label3 || control == Label6)
        m_platform.message(SRybaPrist, Platform::Icon::Information);
    else if (control == Label4)
        m_platform.message(SRybaMnogo, Platform::Icon::Information);
    else if (control == Label7)
        m_platform.message(SRybaProf, Platform::Icon::Information);
    else if (control == lblRK)
        openAddress();
}

void frmXronika::openPage(const QString &file, const QString &missing)
{
    // A missing file stops here with the caller's own message, before any browser is started.
    if (!Terminal::FileExists(file)) {
        m_platform.message(missing, Platform::Icon::Exclamation);
        return;
    }
    // Without a browser the game shows its own pages itself.
    QString error;
    // The built-in help window is tried only when the browser fails to start, and the error is
    // shown only when both fail.
    if (!m_platform.startBrowser(file, &error) && !m_platform.showHelpWindow(file, &error))
        m_platform.message(tr("Ошибка при запуске Explorer'а!"), Platform::Icon::Error);
}

void frmXronika::openAddress()
{
    // The busy state covers only the browser start; it is turned off again before any error
    // message appears.
    m_platform.setBusy(true);
    QString error;
    const bool started = m_platform.startBrowser(lblRK->text(), &error);
    m_platform.setBusy(false);
    if (!started)
        m_platform.message(tr("Ошибка при запуске Explorer'a!") + NL2 + error,
                           Platform::Icon::Error);
}

void frmXronika::closeEvent(QCloseEvent *event)
{
    // The close box ends the program.
    event->accept();
    emit exitRequested();
}
