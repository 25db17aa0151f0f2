/*
 * Results window shown after a match. Update fills it from the shared match state and decides
 * which buttons work. The buttons then hand control on through signals (rematch, back, load a
 * replay, pictures, quit) instead of acting on other windows. A team match shows the score block
 * and a single-player match hides it. Saving the record as a file and as a video both read the
 * file given by recordPath. The save and load handlers check visibility again after their dialogs,
 * because the window can be hidden while a question is open; if it is, they do nothing.
 */
#include "desktop/play/frmResult.h"

#include "core/files/RecordCopy.h"
#include "core/files/SavedGame.h"
#include "core/files/Terminal.h"
#include "core/match/MatchResult.h"
#include "core/model/MatchState.h"
#include "desktop/clip/VideoExport.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/WidgetLook.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

frmResult::frmResult(MatchState &state, Platform &platform)
    : FormWindow(QSize(627, 435), QColor(224, 224, 224), tr("Итоги Рыбы")), m_state(state),
      m_platform(platform)
{
    setObjectName(QStringLiteral("frmResult"));
    label("Label1", tr("Итоги Рыбы:"), QRect(0, 0, 400, 32), true, 18);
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

    // The score widgets are gathered in m_scoreBlock so Update can show or hide them all at once,
    // depending on the match type.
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
    cmdSaveVideo =
        button("cmdSaveVideo", tr("Сохранить как видео..."), QRect(200, 360, 169, 25), peach);
    cmdLoadGame = button("cmdLoadGame", tr("Загрузить повтор..."), QRect(472, 360, 137, 25), peach);
    // The match window's closing decides whether there is a record to copy.
    cmdSavePovt->setEnabled(false);
    connect(cmdSavePovt, &QPushButton::clicked, this, &frmResult::cmdSavePovtClick);
    cmdSaveVideo->setEnabled(false);
    connect(cmdSaveVideo, &QPushButton::clicked, this, &frmResult::cmdSaveVideoClick);
    connect(cmdLoadGame, &QPushButton::clicked, this, &frmResult::cmdLoadGameClick);
    // Beside the fish of the match, in the record buttons' colours.
    cmdPictures = button("cmdPictures", tr("Как это было"), QRect(459, 126, 150, 25), peach,
                         tr("Пути рыб, ход матча и цифры каждого игрока"));
    cmdPictures->setEnabled(false);
    connect(cmdPictures, &QPushButton::clicked, this, &frmResult::picturesRequested);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(8, 398, 611, 4);
    connect(button("cmdBack", tr("< Назад"), QRect(8, 408, 97, 25), QColor(255, 192, 192)),
            &QPushButton::clicked, this, &frmResult::cmdBackClick);
    cmdGo = button("cmdGo", tr("НАЧАТЬ РЫБУ ОПЯТЬ!"), QRect(304, 408, 185, 25),
                   QColor(255, 255, 192), tr("Продолжение матча"));
    WidgetLook::setFont(cmdGo, true);
    setDefaultButton(cmdGo);
    connect(cmdGo, &QPushButton::clicked, this, &frmResult::cmdGoClick);
    connect(button("cmdExit", tr("Выход"), QRect(520, 408, 97, 25), QColor(255, 192, 192)),
            &QPushButton::clicked, this, [this] { close(); });
}

void frmResult::Update(bool finish, MatchTeams teams, bool recordAvailable, bool picturesAvailable)
{
    MatchState &s = m_state;
    // Kept for the rematch button, which passes it on to MatchResult::orderRematch.
    Success = finish;
    QString winner;

    if (s.TeamGame) {
        for (QWidget *w : m_scoreBlock)
            w->show();
        // A match broken off has no winning team to name: it says so, not "won: (none)".
        lblStatus->setText(finish ? tr("Выиграла команда:") : tr("Матч не закончен:"));
        cmdLoadGame->setEnabled(false);
        // Team numbers outside 1 to MaxTeams give an empty name and a score of 0 instead of
        // reading the team table.
        const auto teamName = [&s](int team) {
            return team >= 1 && team <= MatchState::MaxTeams ? s.ComTab(team).ComName : QString();
        };
        const auto teamScore = [&s](int team) {
            return team >= 1 && team <= MatchState::MaxTeams ? s.ComTab(team).Score : 0;
        };
        lblCom1->setText(teamName(teams.n1) + u':');
        lblCom2->setText(teamName(teams.n2) + u':');
        if (!finish) {
            winner = tr("(победителя нет, счет прежний)");
        } else if (s.WinCom <= 0) {
            winner = tr("(все сгинули)");
        } else {
            winner = teamName(s.WinCom);
            // Called only for a real winning team, and before the score labels below are set, so
            // they show the totals as scoreTeam leaves them.
            MatchResult::scoreTeam(s);
        }
        // The score of these two teams, also after a match broken off: the labels must
        // not show another series.
        lblScore1->setText(QString::number(teamScore(teams.n1)));
        lblScore2->setText(QString::number(teamScore(teams.n2)));
    } else {
        lblStatus->setText(tr("Выиграл игрок:"));
        // Loading a replay is offered only outside team matches.
        cmdLoadGame->setEnabled(true);
        if (finish) {
            // A winner of 0 leaves the text empty, and the no-winner text below fills it. An
            // unfinished match never looks a winner up.
            if (const int w = MatchResult::winner(s))
                winner = s.RybaTab(w).RName;
        }
        for (QWidget *w : m_scoreBlock)
            w->hide();
    }
    if (winner.isEmpty())
        winner = tr("(отсутствует)");
    lblWiner->setText(winner);

    // A fish number of 0 or below means there is no fish of the match, and the count of fish
    // knocked down shows 0.
    const MatchResult::FishOfMatch best = MatchResult::fishOfMatch(s);
    if (best.fish > 0) {
        lblRybaMatcha->setText(s.RybaTab(best.fish).RName);
        lblUron->setText(QString::number(best.knocked));
    } else {
        lblRybaMatcha->setText(tr("(неопределена)"));
        lblUron->setText(QStringLiteral("0"));
    }
    cmdSavePovt->setEnabled(recordAvailable);
    cmdSaveVideo->setEnabled(recordAvailable);
    // A button that is off says why.
    const QString why = recordAvailable        ? QString()
                        : m_noRecord.isEmpty() ? tr("Повтора этой партии нет.")
                                               : m_noRecord;
    // m_noRecord is a one-time reason. It is read for this call and then cleared, so a later
    // Update without a record falls back to the general text.
    m_noRecord.clear();
    cmdSavePovt->setToolTip(why);
    cmdSaveVideo->setToolTip(why);
    cmdPictures->setEnabled(picturesAvailable);
    cmdGo->setEnabled(true);
}

void frmResult::cmdGoClick()
{
    // The state and Success go to orderRematch first. The window hides before the signal goes out.
    MatchResult::orderRematch(m_state, Success);
    hide();
    emit rematchRequested();
}

void frmResult::cmdBackClick()
{
    hide();
    emit backRequested();
}

QString frmResult::recordPath() const
{
    // The record is looked up in the user's folder by the name in m_recordFile. Both the file save
    // and the video export read it from here.
    return m_platform.folders().userFile(m_recordFile);
}

void frmResult::cmdSavePovtClick()
{
    QString path = m_platform.ShowSave(this, tr("Файлы повтора PVX"), QStringLiteral("*.sav"),
                                       tr("Сохранение повтора"), QStringLiteral("*.sav"));
    // An empty path ends the save with nothing written.
    if (path.isEmpty())
        return;
    // The record's suffix is applied to the chosen name before the existence check, so the
    // overwrite question is about the file that will actually be written.
    path = SavedGame::withSuffix(path, RecordCopy::Suffix);
    if (Terminal::FileExists(path) &&
        m_platform.message(tr("Файл") + NL2 + path + NL2 + tr("уже существует. Перезаписать?"),
                           UserDialogs::Icon::Information, UserDialogs::Buttons::OkCancel,
                           tr("Сохранение файла")) != UserDialogs::Answer::Ok)
        return;
    // The record is the next match's once a network rematch began meanwhile.
    if (!isVisible())
        return;
    // The busy state covers only the copy. An empty error text from RecordCopy::copy means it
    // succeeded.
    m_platform.setBusy(true);
    const QString error = RecordCopy::copy(recordPath(), path);
    m_platform.setBusy(false);
    if (!error.isEmpty()) {
        m_platform.message(tr("Ошибка при сохранении файла!") + NL2 + error,
                           UserDialogs::Icon::Error);
        return;
    }
    m_platform.message(tr("Файл ") + path + tr(" успешно сохранен!"),
                       UserDialogs::Icon::Information);
}

void frmResult::cmdSaveVideoClick()
{
    // The export window is a child of this window and is deleted later once it emits finishedWith.
    // When startFromRecord returns false, it is deleted right away through deleteLater.
    auto *exportWindow = new VideoExport(m_platform, this);
    exportWindow->setOneColour(m_oneFishColour);
    connect(exportWindow, &VideoExport::finishedWith, exportWindow, &QObject::deleteLater);
    if (!exportWindow->startFromRecord(recordPath()))
        exportWindow->deleteLater();
}

void frmResult::cmdLoadGameClick()
{
    if (m_platform.message(tr("Продолжить матч после выполнения этой команды будет невозможно. "
                              "Вы уверены, что хотите загрузить повтор?"),
                           UserDialogs::Icon::Information,
                           UserDialogs::Buttons::YesNo) != UserDialogs::Answer::Yes)
        return;
    // A network rematch may have begun while the question was open: the results are
    // behind the players then, and so is their answer.
    if (!isVisible())
        return;
    hide();
    emit loadReplayRequested();
}

void frmResult::keyPressEvent(QKeyEvent *event)
{
    // Esc acts as the back button rather than closing, so it never reaches the quit path in
    // closeEvent.
    if (event->key() == Qt::Key_Escape)
        cmdBackClick();
    else
        FormWindow::keyPressEvent(event);
}

void frmResult::closeEvent(QCloseEvent *event)
{
    // Closing the results by any means ends the program.
    event->accept();
    // Only a visible window asks to quit. Closing one that is already hidden, after back, a
    // rematch or a load, emits nothing.
    if (isVisible())
        emit quitRequested();
}
