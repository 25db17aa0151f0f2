/*
 * Window that shows a finished match in three views: a drawing of the fish's paths, a line chart
 * of the fish alive after each turn and a read-only table of each player's figures. The
 * constructor only builds and places the widgets, all empty. showMatch fills them and can run
 * again, since it replaces the chart points and resets the table's row count. Esc and the close
 * button both close the window.
 */
#include "desktop/play/frmPictures.h"

#include "core/match/MatchFigures.h"
#include "core/model/MatchState.h"
#include "desktop/desk/PathPicture.h"
#include "desktop/platform/ScreenReader.h"

#include "desktop/platform/ScreenReader.h"
#include <QChart>

#include <QChartView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>

namespace {

// Table columns in display order. Columns is their count (six), used both for the table's width
// and as the loop bound in showMatch. The order must match the header labels and the values array
// there.
enum Column
{
    Name,
    Strikes,
    Knocked,
    Falls,
    Slide,
    Hardest,
    Columns
};

} // namespace

frmPictures::frmPictures() : FormWindow(QSize(900, 640), QColor(224, 224, 224), tr("Как это было"))
{
    setObjectName(QStringLiteral("frmPictures"));
    label("Label1", tr("Как это было:"), QRect(16, 4, 400, 32), true, 18);

    desk = new PathPicture(this);
    desk->setGeometry(16, 40, 540, 380);
    desk->setToolTip(tr("Пути рыб за весь матч; крестом отмечены места, где рыбы сгинули"));

    alive = new QLineSeries;
    alive->setName(tr("Рыб в игре"));
    alive->setPointsVisible(true);
    auto *c = new QChart;
    c->addSeries(alive);
    c->setTitle(tr("Рыб в игре после каждого хода"));
    c->legend()->hide();
    c->setMargins(QMargins(4, 4, 4, 4));
    auto *x = new QValueAxis;
    x->setTitleText(tr("Ход"));
    x->setLabelFormat(QStringLiteral("%d"));
    auto *y = new QValueAxis;
    y->setTitleText(tr("Рыб"));
    y->setLabelFormat(QStringLiteral("%d"));
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    alive->attachAxis(x);
    alive->attachAxis(y);
    chart = new QChartView(c, this);
    chart->setObjectName(QStringLiteral("chartAlive"));
    ScreenReader::describe(chart, c->title(),
                           tr("Сколько рыб оставалось на столе после каждого хода матча"));
    chart->setRenderHint(QPainter::Antialiasing);
    chart->setGeometry(564, 40, 320, 380);

    players = new QTableWidget(0, Columns, this);
    players->setObjectName(QStringLiteral("tblPlayers"));
    players->setGeometry(16, 428, 868, 164);
    players->setHorizontalHeaderLabels({tr("Игрок"), tr("Ударов"), tr("Сбил рыб"), tr("Сам упал"),
                                        tr("Самый долгий путь"), tr("Самый сильный удар")});
    players->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    players->verticalHeader()->hide();
    // With no editing, no selection and no focus, the table only displays and never takes keyboard
    // focus.
    players->setEditTriggers(QAbstractItemView::NoEditTriggers);
    players->setSelectionMode(QAbstractItemView::NoSelection);
    players->setFocusPolicy(Qt::NoFocus);

    QPushButton *close =
        button("cmdClose", tr("Закрыть"), QRect(784, 602, 100, 27), QColor(255, 192, 192));
    setDefaultButton(close);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void frmPictures::showMatch(const MatchState &state, const MatchFigures &figures)
{
    desk->setMatch(state, figures);

    const QList<int> &counts = figures.aliveAfterTurn();
    QList<QPointF> points;
    points.reserve(counts.size());
    // Each point's x is its index in the list, taken as the turn number, so the first count stands
    // at turn 0.
    for (qsizetype turn = 0; turn < counts.size(); ++turn)
        points << QPointF(double(turn), counts[turn]);
    alive->replace(points);
    const auto axes = chart->chart()->axes();
    for (QAbstractAxis *axis : axes) {
        auto *values = qobject_cast<QValueAxis *>(axis);
        const bool turns = axis->orientation() == Qt::Horizontal;
        // Both axes start at 0 and reach at least 1, so a match with no turns or no fish still
        // gets a valid range.
        const int top = turns ? qMax(1, figures.turns()) : qMax(1, figures.fishCount());
        values->setRange(0, top);
        // Whole numbers only: as many ticks as fit, at most one a turn or a fish.
        values->setTickCount(qMin(top, turns ? 10 : 8) + 1);
        // The tick count above adds one because 0 carries a tick too: with 4 turns there are 5
        // ticks, at 0 to 4. With 30 turns there are 11, and applyNiceNumbers may then move the
        // ends to round steps.
        if (turns && top > 10)
            values->applyNiceNumbers();
    }

    const int num = figures.fishCount();
    players->setRowCount(num);
    for (int i = 1; i <= num; ++i) {
        const MatchFigures::Player &p = figures.player(i);
        // Fish are numbered from 1 while table rows start at 0, hence row i - 1.
        auto *name = new QTableWidgetItem(state.RybaTab(i).RName);
        // The name in its path's colour: the key to the drawing.
        const QColor colour = PathPicture::pathColour(state, i);
        name->setBackground(colour);
        // Lightness runs from 0 to 255. Below 140 the colour counts as dark and gets white text;
        // otherwise the text is black.
        name->setForeground(colour.lightness() < 140 ? Qt::white : Qt::black);
        players->setItem(i - 1, Name, name);
        const int values[] = {p.strikes, p.knocked, p.falls, p.longestSlide, p.hardestStrike};
        for (int column = Strikes; column < Columns; ++column) {
            // values is indexed from the first figure column, so column Strikes reads values[0]
            // and the last column reads values[4].
            auto *item = new QTableWidgetItem(QString::number(values[column - Strikes]));
            item->setTextAlignment(Qt::AlignCenter);
            players->setItem(i - 1, column, item);
        }
    }
}

void frmPictures::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        FormWindow::keyPressEvent(event);
}
