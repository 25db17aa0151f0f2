/*
 * Builds the F2 information panel at fixed pixel positions, then updates its parts through the
 * show and mark methods. The living list keeps each player's fish number in Qt::UserRole.
 * showLiving fills the list, and markTurn later finds the current player by that number and gives
 * every row the height computed in the constructor. The team caption and label stay hidden until
 * showTeams turns them on, and showInfo sets the action text so that its arrows do not break
 * across lines.
 */
#include "desktop/desk/InfoBoard.h"

#include <QLabel>
#include <QListWidget>

#include "desktop/platform/ScreenReader.h"
#include "desktop/platform/WidgetLook.h"

namespace {

// A width above zero fixes the whole rectangle. A zero width only places the label at the top left
// and sizes it to its text, so QRect(8, 16, 0, 0) puts a caption at (8, 16) exactly as big as it
// needs. The size is taken after the bold font is set, so bold captions are not cut.
QLabel *label(QWidget *parent, const QString &text, QRect geometry, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    if (geometry.width() > 0)
        l->setGeometry(geometry);
    else
        l->move(geometry.topLeft());
    if (bold)
        WidgetLook::setFont(l, true);
    if (geometry.width() <= 0)
        l->adjustSize();
    return l;
}

// Sets foreground and background in one call, for the coloured value labels.
void colours(QLabel *l, const QColor &fore, const QColor &back)
{
    WidgetLook::setForeColor(l, fore);
    WidgetLook::setBackColor(l, back);
}

} // namespace

InfoBoard::InfoBoard(QWidget *parent) : QGroupBox(tr("Информационная Доска"), parent)
{
    setObjectName(QStringLiteral("Frame"));
    setGeometry(0, 8, 484, 369);
    setAccessibleDescription(tr("Чей ход, живые игроки и текущее действие; F2 показывает и "
                                "прячет Доску"));
    WidgetLook::setBackColor(this, QColor(255, 224, 192));

    label(this, tr("Ходит игрок:"), QRect(8, 16, 0, 0), true);
    lblCurGamer = label(this, tr("Игрок1"), QRect(5, 32, 207, 25), true);
    lblCurGamer->setObjectName(QStringLiteral("lblCurGamer"));
    colours(lblCurGamer, QColor(0, 0, 192), Qt::white);
    lblComT = label(this, tr("из команды"), QRect(216, 16, 0, 0), true);
    lblCom = label(this, tr("Команда"), QRect(216, 32, 217, 25), true);
    lblCom->setObjectName(QStringLiteral("lblCom"));
    colours(lblCom, QColor(0, 0, 192), Qt::white);
    // The team lines start hidden; showTeams shows them for team matches.
    lblComT->hide();
    lblCom->hide();

    label(this, tr("Живые игроки:"), QRect(8, 72, 0, 0), true);
    GList = new QListWidget(this);
    GList->setObjectName(QStringLiteral("GList"));
    // As wide as the board allows beside the action box, so that names show whole.
    GList->setGeometry(8, 88, 162, 121);
    GList->addItem(tr("Список игроков"));
    GList->setEnabled(false);
    ScreenReader::describe(GList, tr("Живые игроки"), tr("Рыбы, что ещё на столе"));
    // Eight names fit without a scroll bar, and the list, which takes no clicks, reads
    // as clearly as an enabled one.
    GList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GList->setTextElideMode(Qt::ElideRight);
    GList->setUniformItemSizes(true);
    // Eight rows share the list's inner height. With a frame one pixel wide, (121 − 2) / 8 gives
    // 14 pixels a row, the remainder dropped, and the 11-pixel font leaves room between rows.
    const int rowHeight = (GList->height() - 2 * GList->frameWidth()) / 8;
    QFont listFont = GList->font();
    listFont.setPixelSize(rowHeight - 3);
    GList->setFont(listFont);
    QPalette pal = GList->palette();
    // The list is disabled so it takes no clicks. Copying the active colours into the disabled
    // group keeps Qt from greying its text.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::WindowText})
        pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, role));
    GList->setPalette(pal);
    // Kept for markTurn, which applies it to every row.
    m_rowHeight = rowHeight;

    label(this, tr("Текущее действие:"), QRect(176, 72, 0, 0));
    txtInfo = label(this, tr("Информация"), QRect(176, 88, 297, 121));
    txtInfo->setObjectName(QStringLiteral("txtInfo"));
    txtInfo->setWordWrap(true);
    txtInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtInfo->setFrameShape(QFrame::Box);
    WidgetLook::setBackColor(txtInfo, QColor(255, 255, 192));

    auto *hint = label(this,
                       tr("Чтобы продолжить игру, закройте эту Доску нажатием на F2. "
                          "Чтобы показать Доску, нажмите F2 во время игры."),
                       QRect(8, 216, 425, 49));
    hint->setWordWrap(true);
    label(this, tr("Краткая помощь:"), QRect(8, 304, 0, 0));

    lblGor = label(this, tr("G = Горшок!"), QRect(8, 320, 129, 25), true);
    lblGor->setObjectName(QStringLiteral("lblGor"));
    WidgetLook::setFont(lblGor, true, 12);
    lblGor->setToolTip(tr("Нажмите 'G' для активации горшка."));
    colours(lblGor, QColor(0, 64, 0), QColor(192, 255, 192));
}

void InfoBoard::showLiving(const QList<Living> &living)
{
    // clear() deletes the old items. The new rows have no fixed height and no mark until markTurn
    // runs.
    GList->clear();
    for (const Living &l : living) {
        auto *item = new QListWidgetItem(l.name, GList);
        // markTurn compares this number with the fish whose turn it is.
        item->setData(Qt::UserRole, l.fish);
        item->setToolTip(l.name); // whole, should it be cut short
    }
}

void InfoBoard::showTurn(const QString &player)
{
    lblCurGamer->setText(player);
}

void InfoBoard::showTeam(const QString &team)
{
    lblCom->setText(team);
}

void InfoBoard::showTeams(bool on)
{
    lblComT->setVisible(on);
    lblCom->setVisible(on);
}

void InfoBoard::showInfo(const QString &text)
{
    // The arrows "<-" and "->" stay whole where the box wraps its lines: an invisible
    // word joiner holds their two signs together.
    QString shown = text;
    // "<-" is replaced before "->", so "<->" becomes "<", joiner, "-", joiner, ">" and both arrows
    // stay whole.
    shown.replace(QLatin1String("<-"), QStringLiteral("<\u2060-"));
    shown.replace(QLatin1String("->"), QStringLiteral("-\u2060>"));
    txtInfo->setText(shown);
}

void InfoBoard::setPotColor(const QColor &back)
{
    // Only the background changes; the tag keeps its dark green text.
    WidgetLook::setBackColor(lblGor, back);
}

void InfoBoard::markTurn(int fish)
{
    // Each row is sized to the viewport's width and m_rowHeight here, so the eight-row layout
    // holds after every showLiving. Every item whose fish matches is bolded and shaded green. All
    // the others get the plain font and an empty brush, which removes the previous mark, so a fish
    // not in the list leaves no row marked.
    for (int i = 0; i < GList->count(); ++i) {
        QListWidgetItem *item = GList->item(i);
        item->setSizeHint(QSize(GList->viewport()->width(), m_rowHeight));
        const bool current = item->data(Qt::UserRole).toInt() == fish;
        QFont f = GList->font();
        f.setBold(current);
        item->setFont(f);
        item->setBackground(current ? QBrush(QColor(192, 255, 192)) : QBrush());
    }
}
