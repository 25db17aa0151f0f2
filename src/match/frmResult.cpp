/*
 * Builds the "Итоги Рыбы" window at fixed pixel positions through FormWindow's label and button
 * helpers, and refills it from the shared match state each time Update runs. Update switches
 * between a team view, which shows the score block and names the winning team, and a player view,
 * which hides that block and asks MatchResult for the winning fish. Both views show the fish of
 * the match. The buttons leave the window through signals. Update stores its finish flag in
 * Success, and cmdGoClick passes that on to orderRematch, so Update must run before Go is pressed.
 */
#include "match/frmResult.h"

#include "match/MatchResult.h"
#include "model/MatchState.h"
#include "platform/WidgetLook.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

frmResult::frmResult(MatchState &state)
    : FormWindow(QSize(627, 435), QColor(224, 224, 224), tr("Итоги Рыбы")), m_state(state)
{
    setObjectName(QStringLiteral("frmResult"));
    label("Label1", tr("Итоги Рыбы:"), QRect(0, 0, 400, 32), true, 18);
    // The box is lowered to the bottom of its siblings so that every label, including those made
    // after it, draws on top of it.
    auto *shape = new QFrame(this);
    shape->setFrameShape(QFrame::Box);
    shape->setGeometry(16, 32, 601, 361);
    shape->lower();

    lblStatus = label("lblStatus", tr("Выиграл игрок:"), QRect(24, 40, 585, 20), true);
    WidgetLook::setBackColor(lblStatus, QColor(255, 255, 192));
    lblWiner = label("lblWiner", tr("(нет)"), QRect(24, 64, 585, 40), true, 14);
    label("Label2", tr("Рыба матча:"), QRect(24, 112, 96, 20), true);
    lblRybaMatcha = label("lblRybaMatcha", tr("Рыба1"), QRect(120, 112, 300, 20));
    label("Label3", tr("Сбито Рыб:"), QRect(24, 144, 96, 20), true);
    lblUron = label("lblUron", tr("Урон1"), QRect(120, 144, 300, 20));

    // The five score labels are collected so that Update can show or hide them as one block.
    m_scoreBlock << label("lblScore", tr("Общий счет:"), QRect(24, 184, 300, 24), true, 13.5);
    m_scoreBlock << (lblCom1 = label("lblCom1", tr("Команда1:"), QRect(32, 216, 210, 20), true));
    m_scoreBlock << (lblCom2 = label("lblCom2", tr("Команда2:"), QRect(32, 248, 210, 20), true));
    m_scoreBlock << (lblScore1 =
                         label("lblScore1", QStringLiteral("0"), QRect(248, 216, 100, 20), true));
    m_scoreBlock << (lblScore2 =
                         label("lblScore2", QStringLiteral("0"), QRect(248, 248, 100, 20), true));
    WidgetLook::setForeColor(lblScore1, QColor(0, 0, 192));
    WidgetLook::setForeColor(lblScore2, QColor(0, 0, 192));

    const QColor peach(255, 224, 192);
    cmdSavePovt =
        button("cmdSavePovt", tr("Сохранить повтор как..."), QRect(24, 360, 169, 25), peach);
    cmdLoadGame = button("cmdLoadGame", tr("Загрузить повтор..."), QRect(472, 360, 137, 25), peach);
    // The replay copy and the load window come later.
    cmdSavePovt->setEnabled(false);
    cmdLoadGame->setEnabled(false);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(8, 398, 611, 4);
    // The Back button is not kept in a member; only its clicked signal is wired.
    connect(button("cmdBack", tr("< Назад"), QRect(8, 408, 97, 25), QColor(255, 192, 192)),
            &QPushButton::clicked, this, &frmResult::cmdBackClick);
    cmdGo = button("cmdGo", tr("НАЧАТЬ РЫБУ ОПЯТЬ!"), QRect(304, 408, 185, 25),
                   QColor(255, 255, 192), tr("Продолжение матча"));
    WidgetLook::setFont(cmdGo, true);
    setDefaultButton(cmdGo);
    connect(cmdGo, &QPushButton::clicked, this, &frmResult::cmdGoClick);
    // Exit goes through close(), so it reaches closeEvent and emits quitRequested, just as the
    // close box does.
    connect(button("cmdExit", tr("Выход"), QRect(520, 408, 97, 25), QColor(255, 192, 192)),
            &QPushButton::clicked, this, [this] { close(); });
}

void frmResult::Update(bool finish)
{
    MatchState &s = m_state;
    // Kept for cmdGoClick, which hands it to MatchResult::orderRematch.
    Success = finish;
    QString winner;

    if (s.TeamGame) {
        for (QWidget *w : m_scoreBlock)
            w->show();
        lblStatus->setText(tr("Выиграла команда:"));
        cmdSavePovt->setEnabled(false);
        cmdLoadGame->setEnabled(false);
        // Team names and scores come with the team window.
        if (!finish) {
            winner = tr("(матч не закончен)");
        } else if (s.WinCom <= 0) {
            winner = tr("(все сгинули)");
        } else {
            winner = s.ComTab(s.WinCom).ComName;
            // The team score is touched only for a finished match that has a winning team.
            MatchResult::scoreTeam(s);
        }
    } else {
        lblStatus->setText(tr("Выиграл игрок:"));
        if (finish) {
            // A winner number of 0 gives no name, and the placeholder below fills in.
            if (const int w = MatchResult::winner(s))
                winner = s.RybaTab(w).RName;
        }
        for (QWidget *w : m_scoreBlock)
            w->hide();
    }
    // This covers an unfinished player match, a match with no winner, and an empty name.
    if (winner.isEmpty())
        winner = tr("(отсутствует)");
    lblWiner->setText(winner);

    const MatchResult::FishOfMatch best = MatchResult::fishOfMatch(s);
    // A fish number of 0 or below means no fish stood out, so the name and count fall back to
    // placeholders.
    if (best.fish > 0) {
        lblRybaMatcha->setText(s.RybaTab(best.fish).RName);
        lblUron->setText(QString::number(best.knocked));
    } else {
        lblRybaMatcha->setText(tr("(неопределена)"));
        lblUron->setText(QStringLiteral("0"));
    }
    cmdGo->setEnabled(true);
}

void frmResult::cmdGoClick()
{
    // The rematch is ordered in the state before the window hides and signals, so listeners
    // already see it.
    MatchResult::orderRematch(m_state, Success);
    hide();
    emit rematchRequested();
}

void frmResult::cmdBackClick()
{
    hide();
    emit backRequested();
}

void frmResult::keyPressEvent(QKeyEvent *event)
{
    // ESC acts as Back instead of closing, so it never emits quitRequested.
    if (event->key() == Qt::Key_Escape)
        cmdBackClick();
    else
        FormWindow::keyPressEvent(event);
}

void frmResult::closeEvent(QCloseEvent *event)
{
    // Closing the results by any means ends the program.
    event->accept();
    // Go and Back hide the window first, so a close that reaches it while hidden asks nothing;
    // only a close of the shown window ends the program.
    if (isVisible())
        emit quitRequested();
}
