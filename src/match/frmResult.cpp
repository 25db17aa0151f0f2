#include "match/frmResult.h"

#include "model/MatchState.h"
#include "platform/Platform.h"
#include "platform/WidgetLook.h"
#include "setup/frmStart.h"
#include "setup/Game.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

frmResult::frmResult(Game &game)
    : FormWindow(QSize(627, 435), QColor(224, 224, 224), QStringLiteral("Итоги Рыбы")), m_game(game)
{
    setObjectName(QStringLiteral("frmResult"));
    label("Label1", QStringLiteral("Итоги Рыбы:"), QRect(0, 0, 400, 32), true, 18);
    auto *shape = new QFrame(this);
    shape->setFrameShape(QFrame::Box);
    shape->setGeometry(16, 32, 601, 361);
    shape->lower();

    lblStatus = label("lblStatus", QStringLiteral("Выиграл игрок:"), QRect(24, 40, 585, 20), true);
    WidgetLook::setBackColor(lblStatus, QColor(255, 255, 192));
    lblWiner = label("lblWiner", QStringLiteral("(нет)"), QRect(24, 64, 585, 40), true, 14);
    label("Label2", QStringLiteral("Рыба матча:"), QRect(24, 112, 96, 20), true);
    lblRybaMatcha = label("lblRybaMatcha", QStringLiteral("Рыба1"), QRect(120, 112, 300, 20));
    label("Label3", QStringLiteral("Сбито Рыб:"), QRect(24, 144, 96, 20), true);
    lblUron = label("lblUron", QStringLiteral("Урон1"), QRect(120, 144, 300, 20));

    m_scoreBlock << label("lblScore", QStringLiteral("Общий счет:"), QRect(24, 184, 300, 24), true,
                          13.5);
    m_scoreBlock << (lblCom1 = label("lblCom1", QStringLiteral("Команда1:"),
                                     QRect(32, 216, 210, 20), true));
    m_scoreBlock << (lblCom2 = label("lblCom2", QStringLiteral("Команда2:"),
                                     QRect(32, 248, 210, 20), true));
    m_scoreBlock << (lblScore1 =
                         label("lblScore1", QStringLiteral("0"), QRect(248, 216, 100, 20), true));
    m_scoreBlock << (lblScore2 =
                         label("lblScore2", QStringLiteral("0"), QRect(248, 248, 100, 20), true));
    WidgetLook::setForeColor(lblScore1, QColor(0, 0, 192));
    WidgetLook::setForeColor(lblScore2, QColor(0, 0, 192));

    const QColor peach(255, 224, 192);
    cmdSavePovt = button("cmdSavePovt", QStringLiteral("Сохранить повтор как..."),
                         QRect(24, 360, 169, 25), peach);
    cmdLoadGame = button("cmdLoadGame", QStringLiteral("Загрузить повтор..."),
                         QRect(472, 360, 137, 25), peach);
    // The replay copy and the load window come later.
    cmdSavePovt->setEnabled(false);
    cmdLoadGame->setEnabled(false);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(8, 398, 611, 4);
    connect(
        button("cmdBack", QStringLiteral("< Назад"), QRect(8, 408, 97, 25), QColor(255, 192, 192)),
        &QPushButton::clicked, this, &frmResult::cmdBackClick);
    cmdGo = button("cmdGo", QStringLiteral("НАЧАТЬ РЫБУ ОПЯТЬ!"), QRect(304, 408, 185, 25),
                   QColor(255, 255, 192), QStringLiteral("Продолжение матча"));
    WidgetLook::setFont(cmdGo, true);
    setDefaultButton(cmdGo);
    connect(cmdGo, &QPushButton::clicked, this, &frmResult::cmdGoClick);
    connect(
        button("cmdExit", QStringLiteral("Выход"), QRect(520, 408, 97, 25), QColor(255, 192, 192)),
        &QPushButton::clicked, this, [this] { close(); });
}

void frmResult::Update(bool finish)
{
    MatchState &s = m_game.state();
    Success = finish;
    QString winner;

    if (s.TeamGame) {
        for (QWidget *w : m_scoreBlock)
            w->show();
        lblStatus->setText(QStringLiteral("Выиграла команда:"));
        cmdSavePovt->setEnabled(false);
        cmdLoadGame->setEnabled(false);
        // Team names and scores come with the team window.
        if (!finish) {
            winner = QStringLiteral("(матч не закончен)");
        } else if (s.WinCom <= 0) {
            winner = QStringLiteral("(все сгинули)");
        } else {
            RybaCom &team = s.ComTab(s.WinCom);
            winner = team.ComName;
            team.Score = qint16(team.Score + s.LiveCount());
        }
    } else {
        lblStatus->setText(QStringLiteral("Выиграл игрок:"));
        if (finish) {
            for (int i = 1; i <= s.Num; ++i)
                if (s.RybaTab(i).Life) {
                    winner = s.RybaTab(i).RName;
                    break;
                }
        }
        for (QWidget *w : m_scoreBlock)
            w->hide();
    }
    if (winner.isEmpty())
        winner = QStringLiteral("(отсутствует)");
    lblWiner->setText(winner);

    // The fish that knocked most others off; the lower index wins a tie.
    int best = 0;
    int bestCount = 0;
    for (int i = 1; i <= s.Num; ++i)
        if (s.RybaTab(i).Sginul > bestCount) {
            best = i;
            bestCount = s.RybaTab(i).Sginul;
        }
    if (best > 0) {
        lblRybaMatcha->setText(s.RybaTab(best).RName);
        lblUron->setText(QString::number(bestCount));
    } else {
        lblRybaMatcha->setText(QStringLiteral("(неопределена)"));
        lblUron->setText(QStringLiteral("0"));
    }
    cmdGo->setEnabled(true);
}

void frmResult::cmdGoClick()
{
    MatchState &s = m_game.state();
    if (Success) {
        // The winner, booked last, moves first; the first fish to perish moves last.
        for (int i = 1; i <= s.Num; ++i)
            s.KtoHodit(i) = s.WhoSgin(s.Num + 1 - i);
        for (int i = 1; i <= s.Num; ++i)
            s.RybaTab(i).Sginul = 0;
    } else {
        for (int i = 1; i <= s.Num; ++i)
            s.KtoHodit(i) = qint16(i);
    }
    hide();
    m_game.start()->StartGame(this);
}

void frmResult::cmdBackClick()
{
    hide();
    m_game.start()->showFrom(this);
}

void frmResult::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        cmdBackClick();
    else
        FormWindow::keyPressEvent(event);
}

void frmResult::closeEvent(QCloseEvent *event)
{
    // Closing the results by any means ends the program.
    event->accept();
    if (isVisible())
        m_game.quit();
}
