/*
 * The "Зал славы" window: standings of people and computer players, a head-to-head count for any
 * two of them, and the recent matches with replay buttons. showHall reads everything from a
 * RecordsDb and keeps the pointer for later head-to-head queries. It also fills m_names, whose
 * order matches both combo boxes. Back, Escape and the close box all hide the window and emit
 * backRequested; a replay button hides it and emits replayRequested with the file's path.
 */
#include "desktop/extras/frmHall.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Builds a read-only table that selects one whole row at a time. The first column takes the spare
// width, the others fit their contents, and rows are 24 pixels high with no row numbers.
QTableWidget *table(QWidget *parent, const char *name, const QStringList &columns, QRect geometry)
{
    auto *t = new QTableWidget(0, int(columns.size()), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(geometry);
    t->setHorizontalHeaderLabels(columns);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    t->setWordWrap(false);
    t->verticalHeader()->setDefaultSectionSize(24);
    return t;
}

// Centred text, for the numeric and short columns.
QTableWidgetItem *number(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

frmHall::frmHall() : FormWindow(QSize(780, 600), QColor(224, 224, 224), tr("Зал славы"))
{
    setObjectName(QStringLiteral("frmHall"));
    label("Label1", tr("Зал славы"), QRect(16, 4, 400, 36), true, 20);

    const QStringList columns{tr("Имя"),        tr("Матчей"),    tr("Побед"),
                              tr("Доля побед"), tr("Сбито рыб"), tr("Лучшая серия")};
    label("lblPeople", tr("Игроки"), QRect(16, 44, 300, 20), true);
    people = table(this, "tblPeople", columns, QRect(16, 66, 560, 150));
    label("lblComputers", tr("Компьютер"), QRect(16, 222, 300, 20), true);
    computers = table(this, "tblComputers", columns, QRect(16, 244, 560, 110));

    label("lblVersus", tr("Один на один"), QRect(588, 44, 176, 20), true);
    nameA = new QComboBox(this);
    nameA->setObjectName(QStringLiteral("cmbNameA"));
    nameA->setGeometry(588, 70, 176, 24);
    label("lblAgainst", tr("против"), QRect(588, 98, 176, 20))->setAlignment(Qt::AlignCenter);
    nameB = new QComboBox(this);
    nameB->setObjectName(QStringLiteral("cmbNameB"));
    nameB->setGeometry(588, 120, 176, 24);
    lblHeadToHead = label("lblHeadToHead", QString(), QRect(588, 152, 176, 90), false, 11);
    lblHeadToHead->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lblHeadToHead->setWordWrap(true);
    connect(nameA, &QComboBox::currentIndexChanged, this, &frmHall::updateHeadToHead);
    connect(nameB, &QComboBox::currentIndexChanged, this, &frmHall::updateHeadToHead);

    label("lblRecent", tr("Последние матчи"), QRect(16, 362, 300, 20), true);
    recent = table(this, "tblRecent",
                   {tr("Игроки"), tr("Когда"), tr("Игра"), tr("Победитель"), tr("Повтор")},
                   QRect(16, 384, 748, 168));

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(8, 558, 764, 4);
    QPushButton *back =
        button("cmdBack", tr("< Назад"), QRect(16, 566, 97, 27), QColor(255, 192, 192));
    setDefaultButton(back);
    connect(back, &QPushButton::clicked, this, [this] {
        hide();
        emit backRequested();
    });
}

// Levels 1 to 3 have their own words, and every other value reads as the master level. A player
// "Щука" at level 2 is shown as "Щука (средний)".
QString frmHall::computerName(const Standing &s)
{
    const QString strength = s.computer == 1   ? tr("слабый")
                             : s.computer == 2 ? tr("средний")
                             : s.computer == 3 ? tr("сильный")
                                               : tr("мастер");
    return QStringLiteral("%1 (%2)").arg(s.name, strength);
}

void frmHall::fillStandings(QTableWidget *t, const QList<Standing> &list, bool computer)
{
    const QLocale locale;
    // Setting the row count first drops surplus rows, and setItem replaces the items of the rows
    // kept, so a table refilled with fewer entries shows none of the old ones.
    t->setRowCount(int(list.size()));
    for (int row = 0; row < list.size(); ++row) {
        const Standing &s = list[row];
        t->setItem(row, 0, new QTableWidgetItem(computer ? computerName(s) : s.name));
        t->setItem(row, 1, number(QString::number(s.matches)));
        t->setItem(row, 2, number(QString::number(s.wins)));
        // The share is multiplied by 100 and shown with no decimals in the user's locale, so 0.666
        // shows as "67%".
        t->setItem(row, 3, number(locale.toString(100 * s.winShare(), 'f', 0) + u'%'));
        t->setItem(row, 4, number(QString::number(s.knocked)));
        t->setItem(row, 5, number(QString::number(s.bestStreak)));
    }
}

void frmHall::showHall(const RecordsDb *records)
{
    // The pointer is kept for updateHeadToHead. A null one gives an empty hall, and the comparison
    // then asks for two players.
    m_records = records;
    const Hall hall = records ? records->hall() : Hall();
    fillStandings(people, hall.people, false);
    fillStandings(computers, hall.computers, true);

    // People come first, then computers, and both boxes list the names in this order, so a box's
    // index is an index into m_names.
    m_names = hall.people + hall.computers;
    for (QComboBox *box : {nameA, nameB}) {
        // Signals are blocked so that clearing and filling do not run updateHeadToHead on
        // half-filled boxes; it runs once below.
        const QSignalBlocker quiet(box);
        box->clear();
        for (const Standing &s : std::as_const(m_names))
            box->addItem(s.computer ? computerName(s) : s.name);
    }
    // The two leaders, to begin with.
    {
        const QSignalBlocker quietA(nameA);
        const QSignalBlocker quietB(nameB);
        // With only one name, the first box gets it and the second stays empty; with none, both
        // stay empty.
        nameA->setCurrentIndex(m_names.isEmpty() ? -1 : 0);
        nameB->setCurrentIndex(m_names.size() < 2 ? -1 : 1);
    }
    updateHeadToHead();

    recent->setRowCount(int(hall.recent.size()));
    for (int row = 0; row < hall.recent.size(); ++row) {
        const RecentMatch &m = hall.recent[row];
        recent->setItem(row, 0, new QTableWidgetItem(m.names.join(QStringLiteral(", "))));
        recent->setItem(row, 1, number(m.played.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
        // Any kind not matched here reads as a quick game.
        QString kind = m.kind == u"team"      ? tr("командная")
                       : m.kind == u"loaded"  ? tr("загруженная")
                       : m.kind == u"network" ? tr("по сети")
                                              : tr("быстрая");
        // The display aids a person had in the match.
        if (m.hinted)
            kind += tr(", подсказка");
        if (m.pathShown)
            kind += tr(", путь");
        QTableWidgetItem *kindItem = number(kind);
        if (m.hinted || m.pathShown)
            kindItem->setToolTip(tr("Человек в этом матче брал подсказку или видел путь рыбы"));
        recent->setItem(row, 2, kindItem);
        recent->setItem(row, 3,
                        new QTableWidgetItem(m.winner.isEmpty() ? tr("(все сгинули)") : m.winner));
        // A button appears only while the replay file still exists on disk. The path is captured
        // by value, so the button keeps its own copy when the hall is refilled.
        if (!m.replayPath.isEmpty() && QFileInfo::exists(m.replayPath)) {
            auto *watch = new QPushButton(tr("Смотреть повтор"));
            watch->setObjectName(QStringLiteral("cmdReplay%1").arg(row));
            const QString path = m.replayPath;
            connect(watch, &QPushButton::clicked, this, [this, path] {
                hide();
                emit replayRequested(path);
            });
            recent->setCellWidget(row, 4, watch);
        } else {
            // Removes a button left in this row by an earlier fill.
            recent->removeCellWidget(row, 4);
            recent->setItem(row, 4, number(QStringLiteral("—")));
        }
    }
}

void frmHall::updateHeadToHead()
{
    const int a = nameA->currentIndex();
    const int b = nameB->currentIndex();
    // An empty box, no database or an index past m_names all ask the user to choose two players.
    if (!m_records || a < 0 || b < 0 || a >= m_names.size() || b >= m_names.size()) {
        lblHeadToHead->setText(tr("Выберите двух игроков."));
        return;
    }
    if (a == b) {
        lblHeadToHead->setText(tr("Выберите двух разных игроков."));
        return;
    }
    // The two names go to headToHead in the boxes' order, and its wins are shown in that same
    // order.
    const HeadToHead h = m_records->headToHead(m_names[a], m_names[b]);
    if (h.matches == 0) {
        lblHeadToHead->setText(tr("Вместе не играли."));
        return;
    }
    lblHeadToHead->setText(tr("Матчей вместе: %1").arg(h.matches) + u'\n' +
                           tr("Побед: %1 : %2").arg(h.winsA).arg(h.winsB));
}

void frmHall::keyPressEvent(QKeyEvent *event)
{
    // Escape acts like "< Назад"; other keys go to FormWindow.
    if (event->key() == Qt::Key_Escape) {
        hide();
        emit backRequested();
    } else {
        FormWindow::keyPressEvent(event);
    }
}

void frmHall::closeEvent(QCloseEvent *event)
{
    // The close box goes back like "< Назад".
    event->accept();
    // Only a visible window goes back, so closing it while hidden does not emit backRequested.
    if (isVisible()) {
        hide();
        emit backRequested();
    }
}
