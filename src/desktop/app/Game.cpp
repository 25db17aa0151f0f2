#include "desktop/app/Game.h"

#include "core/files/SettingsFile.h"
#include "core/files/TeamFile.h"
#include "core/files/Terminal.h"
#include "core/match/MatchStart.h"
#include "desktop/extras/Chronicle.h"
#include "desktop/extras/frmAbout.h"
#include "desktop/extras/frmGerb.h"
#include "desktop/extras/frmReport.h"
#include "desktop/platform/AniCursor.h"
#include "desktop/platform/ButtonCursor.h"
#include "desktop/platform/Platform.h"
#include "desktop/play/frmResult.h"
#include "desktop/setup/frmCom.h"
#include "desktop/setup/frmLoadGame.h"
#include "desktop/setup/frmMainMenu.h"
#include "desktop/setup/frmNewCom.h"
#include "desktop/setup/frmOptions.h"
#include "desktop/setup/frmSplash.h"
#include "desktop/setup/frmStart.h"

#include <QPushButton>
#include <QRandomGenerator>

Game::Game(Platform &platform, QObject *parent)
    : QObject(parent), m_platform(platform), m_recorder(platform)
{
    m_options = new frmOptions(m_state, m_platform, m_form);
    m_start = new frmStart(m_platform, m_form);
    m_result = new frmResult(m_state, m_platform);
    m_optionsReturn = m_start;

    connect(m_start, &frmStart::startRequested, this, &Game::startQuickGame);
    connect(m_start, &frmStart::optionsRequested, this, [this] { openOptions(m_start); });
    connect(m_start, &frmStart::backRequested, this, [this] {
        SaveSettings();
        m_start->hide();
        if (m_mainMenu) {
            m_mainMenu->showFrom(m_start);
            m_mainMenu->unsetCursor();
        }
    });
    connect(m_start, &frmStart::exitRequested, this, [this] {
        SaveSettings();
        quit();
    });
    connect(m_start, &frmStart::quitRequested, this, &Game::quit);

    connect(m_options, &frmOptions::done, this, &Game::optionsDone);
    connect(m_options, &frmOptions::quitRequested, this, &Game::quit);

    connect(m_result, &frmResult::rematchRequested, this, [this] { StartGame(m_result); });
    connect(m_result, &frmResult::backRequested, this, [this] {
        // After a team match the team window, its lists as they were.
        if (m_state.TeamGame && m_com)
            m_com->showFrom(m_result);
        else
            m_start->showFrom(m_result);
    });
    connect(m_result, &frmResult::quitRequested, this, &Game::quit);
    connect(m_result, &frmResult::loadReplayRequested, this,
            [this] { showLoadWindow(frmLoadGame::Replays, m_result); });
}

Game::~Game()
{
    delete m_about;
    delete m_report;
    delete m_emblem;
    delete m_chronicle;
    delete m_match;
    delete m_splash;
    delete m_result;
    delete m_load;
    delete m_start;
    delete m_newCom;
    delete m_com;
    delete m_options;
    delete m_mainMenu;
    delete m_cursor;
}

void Game::run()
{
    showSplash();
}

void Game::showSplash()
{
    if (m_mainMenu)
        m_mainMenu->hide();
    delete m_splash;
    m_splash = new frmSplash(m_state, m_platform);
    connect(m_splash, &frmSplash::finished, this, &Game::splashDone);
    m_splash->begin();
}

void Game::splashDone()
{
    if (!m_mainMenu) {
        // A provisional desk until a way into a match reads the settings.
        m_state.MaxX = 630;
        m_state.MaxY = 500;
        m_state.InitDefaults();
        m_mainMenu = new frmMainMenu(m_platform);
        connect(m_mainMenu, &frmMainMenu::quickGameRequested, this, &Game::openQuickGame);
        connect(m_mainMenu, &frmMainMenu::loadGameRequested, this, [this] {
            m_mainMenu->hide();
            showLoadWindow(frmLoadGame::SavedGames, m_mainMenu);
        });
        connect(m_mainMenu, &frmMainMenu::loadReplayRequested, this, [this] {
            m_mainMenu->hide();
            showLoadWindow(frmLoadGame::Replays, nullptr);
        });
        connect(m_mainMenu, &frmMainMenu::teamGameRequested, this, &Game::openTeamGame);
        connect(m_mainMenu, &frmMainMenu::splashRequested, this, &Game::showSplash);
        connect(m_mainMenu, &frmMainMenu::chronicleRequested, this, &Game::showChronicle);
        connect(m_mainMenu, &frmMainMenu::emblemRequested, this, &Game::showEmblem);
        connect(m_mainMenu, &frmMainMenu::aboutRequested, this, [this] { showAbout(m_mainMenu); });
        connect(m_mainMenu, &frmMainMenu::reportRequested, this, &Game::showReport);
        connect(m_mainMenu, &frmMainMenu::quitRequested, this, &Game::quit);
        // Every push button of the program shows the swimming fish.
        const QString file = QStringLiteral("rybcursor.ani");
        if (!Terminal::FileExists(file)) {
            m_platform.message(tr("Файл с анимированным курсором не найден."),
                               UserDialogs::Icon::Exclamation);
        } else {
            const AniCursor cursor = AniCursor::load(file);
            if (!cursor.isEmpty())
                m_cursor = new ButtonCursor(cursor);
        }
    }
    if (m_splash)
        m_splash->hide();
    m_mainMenu->showFrom(nullptr);
    if (m_splash)
        m_splash->deleteLater();
}

void Game::openQuickGame()
{
    m_state.MaxX = 500;
    m_state.MaxY = 400;
    m_mainMenu->hide();
    LoadSettings(m_platform.folders().userFile(SettingsFile::FileName));
    m_start->showFrom(m_mainMenu);
}

void Game::openTeamGame()
{
    if (!m_com) {
        m_com = new frmCom(m_state, m_platform, m_platform.folders().userFile(TeamFile::FileName));
        m_state.NextCom = 1;
        connect(m_com, &frmCom::startRequested, this, &Game::startTeamGame);
        connect(m_com, &frmCom::saveSettingsRequested, this, &Game::SaveSettings);
        connect(m_com, &frmCom::newTeamRequested, this, [this] { openTeamEditor(0); });
        connect(m_com, &frmCom::changeTeamRequested, this, &Game::openTeamEditor);
        connect(m_com, &frmCom::optionsRequested, this, [this] { openOptions(m_com); });
        connect(m_com, &frmCom::backRequested, this, [this] {
            SaveSettings();
            m_com->hide();
            if (m_mainMenu) {
                m_mainMenu->showFrom(m_com);
                m_mainMenu->unsetCursor();
            }
        });
        connect(m_com, &frmCom::exitRequested, this, [this] {
            SaveSettings();
            quit();
        });
        connect(m_com, &frmCom::quitRequested, this, &Game::quit);
    }
    m_state.MaxX = 500;
    m_state.MaxY = 400;
    if (m_mainMenu)
        m_mainMenu->hide();
    LoadSettings(m_platform.folders().userFile(SettingsFile::FileName));
    m_com->LoadCom();
    m_com->showFrom(m_mainMenu);
}

void Game::openTeamEditor(int slot)
{
    if (!m_newCom) {
        // Made at its first use, when it reads the name list; each language has its
        // own list, which the translation names.
        m_newCom = new frmNewCom(m_state, m_platform, m_platform.folders().dataFile(tr("pvx.nam")));
        connect(m_newCom, &frmNewCom::stored, this, [this](int stored, bool created) {
            m_com->teamStored(stored, created);
            teamEditorDone();
        });
        connect(m_newCom, &frmNewCom::backRequested, this, &Game::teamEditorDone);
        connect(m_newCom, &frmNewCom::quitRequested, this, &Game::quit);
    }
    m_com->hide();
    if (slot > 0)
        m_newCom->beginChange(slot);
    else
        m_newCom->beginNew();
    m_newCom->showFrom(nullptr);
}

void Game::teamEditorDone()
{
    m_newCom->hide();
    m_com->showFrom(nullptr);
}

void Game::startTeamGame(MatchTeams teams, qint16 players)
{
    m_teams = teams;
    m_teamPlayers = players;
    StartGame(m_com);
}

void Game::openOptions(QWidget *from)
{
    // The options return to the window that opened them: the team window, or else the
    // quick-game window.
    m_state.TeamGame = from == m_com && m_com;
    m_optionsReturn = m_state.TeamGame ? static_cast<QWidget *>(m_com) : m_start;
    from->hide();
    m_options->showFrom(from);
    m_options->LoadFromState();
}

void Game::optionsDone()
{
    if (auto *form = qobject_cast<FormWindow *>(m_optionsReturn))
        form->showFrom(m_options);
}

void Game::showSettings()
{
    m_start->showSettings();
    m_options->showSettings();
}

void Game::LoadSettings(const QString &path)
{
    m_platform.setBusy(true);
    const QString error =
        SettingsFile::LoadSettings(path, m_state, m_form, m_platform.screenSize());
    m_platform.setBusy(false);
    showSettings();
    if (!error.isEmpty())
        m_platform.message(tr("Ошибка при загрузке параметров.") + NL2 + tr("Описание ошибки: ") +
                               error,
                           UserDialogs::Icon::Error);
}

void Game::SaveSettings()
{
    m_platform.setBusy(true);
    Terminal::WriteTextFile(m_platform.folders().userFile(SettingsFile::FileName),
                            SettingsFile::SettingsText(m_state, m_form), m_platform);
    m_platform.setBusy(false);
}

void Game::startQuickGame()
{
    m_state.TeamGame = false;
    SaveSettings();
    MatchStart::naturalOrder(m_state);
    StartGame(m_start);
}

void Game::StartGame(QWidget *caller)
{
    MatchStart::Setup setup;
    // A team game plays the fish of the team window; a rematch plays them again.
    setup.players = m_state.TeamGame ? m_teamPlayers : m_start->MaxG;
    setup.team = m_state.TeamGame;
    setup.friction = m_form.friction;
    setup.names = m_form.txtG;

    const MatchKind kind = m_state.TeamGame ? MatchKind::Team : MatchKind::Quick;
    frmMain *match = newMatchWindow(kind, m_state.TeamGame ? m_teams : MatchTeams{});
    switch (MatchStart::prepare(m_state, setup, m_platform.screenSize())) {
    case MatchStart::Problem::DeskSize:
        m_platform.message(tr("Размеры поля заданы неверно."), UserDialogs::Icon::Information);
        caller->hide();
        openOptions(m_start);
        return;
    case MatchStart::Problem::Delay:
        m_platform.message(tr("Неверное значение параметра торможения вывода графики: ") +
                               QString::number(m_state.Gk),
                           UserDialogs::Icon::Information);
        caller->hide();
        openOptions(m_start);
        return;
    case MatchStart::Problem::None:
        break;
    }
    if (!setup.team) {
        // The boxes and the record show the names the fish got.
        m_form.txtG = setup.names;
        m_start->showSettings();
        // The seats the players gave to the computer.
        for (int fish = 1; fish <= m_state.Num; ++fish)
            match->setSeat(fish, SeatPlayer(qBound(0, m_form.seat[fish - 1], 3)),
                           QRandomGenerator::global()->generate());
    }

    caller->hide();
    playMatch(match);
}

bool Game::playMatch(frmMain *match)
{
    if (match->session().recorded()) {
        if (!m_recorder.OpenRecord(m_platform.folders().userFile(QStringLiteral("pvx.sav")),
                                   m_state, m_form.txtG)) {
            match->close();
            return false;
        }
        match->session().addObserver(&m_recorder);
    }
    match->showMaximized();
    match->Init();
    return true;
}

frmMain *Game::newMatchWindow(MatchKind kind, MatchTeams teams)
{
    // Every match gets a fresh window with its variables at their initial values.
    if (m_match) {
        m_match->hide();
        m_match->deleteLater();
    }
    m_match = new frmMain(m_state, m_platform, kind, teams);
    m_match->setAttribute(Qt::WA_QuitOnClose, false);
    m_match->setForm(&m_form);
    connect(m_match, &frmMain::closedTo, this, &Game::matchClosed, Qt::QueuedConnection);
    connect(m_match, &frmMain::exitRequested, this, &Game::quit);
    connect(m_match, &frmMain::aboutRequested, this, [this] { showAbout(m_match); });
    connect(m_match, &frmMain::reportRequested, this, &Game::showReport);
    return m_match;
}

void Game::matchClosed(frmMain::Route route)
{
    frmMain *match = m_match;
    switch (route) {
    case frmMain::Route::Results:
        m_result->showFrom(nullptr);
        // Only a fresh quick game has a record to copy.
        m_result->Update(match ? match->finished() : false,
                         match ? match->session().teams() : MatchTeams{},
                         match && match->session().recorded());
        break;
    case frmMain::Route::QuickGame:
        m_start->showFrom(nullptr);
        break;
    case frmMain::Route::LoadScreen:
        if (match && match->loadRequested()) {
            // The list is read anew so that it shows the saved games it is asked for.
            showLoadWindow(frmLoadGame::SavedGames, nullptr);
        } else {
            // After a replay the load window shows again as it was.
            makeLoadWindow()->showFrom(nullptr);
        }
        break;
    }
}

frmLoadGame *Game::makeLoadWindow()
{
    if (m_load)
        return m_load;
    m_load = new frmLoadGame(m_state, m_form, m_platform);
    connect(m_load, &frmLoadGame::settingsRead, this, &Game::showSettings);
    connect(m_load, &frmLoadGame::gameLoaded, this, &Game::playLoadedGame);
    connect(m_load, &frmLoadGame::replayLoaded, this, &Game::playReplay);
    connect(m_load, &frmLoadGame::backRequested, this, [this] {
        if (m_mainMenu) {
            m_mainMenu->unsetCursor();
            m_mainMenu->showFrom(m_load);
        } else {
            m_start->showFrom(m_load);
        }
    });
    connect(m_load, &frmLoadGame::quitRequested, this, &Game::quit);
    return m_load;
}

void Game::showLoadWindow(qint16 mode, QWidget *from)
{
    makeLoadWindow()->showList(mode, from);
}

void Game::playLoadedGame()
{
    m_state.TeamGame = false;
    playMatch(newMatchWindow(MatchKind::Loaded));
}

void Game::playReplay(const QList<ReplayMove> &moves, const QString &damage)
{
    m_state.TeamGame = false;
    frmMain *match = newMatchWindow(MatchKind::Replay);
    match->setReplay(moves, damage);
    playMatch(match);
}

void Game::quit()
{
    emit quitRequested();
}

void Game::showChronicle()
{
    if (!m_chronicle) {
        m_chronicle = new Chronicle(m_platform);
        connect(m_chronicle, &Chronicle::backRequested, this, [this] {
            if (m_mainMenu) {
                m_mainMenu->unsetCursor();
                m_mainMenu->showFrom(nullptr);
            }
        });
        connect(m_chronicle, &Chronicle::exitRequested, this, &Game::quit);
    }
    if (m_mainMenu)
        m_mainMenu->hide();
    m_chronicle->show(m_mainMenu);
}

void Game::showAbout(QWidget *beside)
{
    // One about box, owned by the window beside which it stands and gone with it.
    if (m_about && m_about->parentWidget() == beside) {
        m_about->raise();
        m_about->activateWindow();
        return;
    }
    delete m_about;
    m_about = new frmAbout(m_platform, beside);
    m_about->show();
}

void Game::showEmblem()
{
    if (m_mainMenu)
        m_mainMenu->hide();
    delete m_emblem;
    auto *emblem = new frmGerb(m_platform);
    m_emblem = emblem;
    connect(emblem, &frmGerb::closed, this, [this] {
        if (m_mainMenu) {
            m_mainMenu->unsetCursor();
            m_mainMenu->showFrom(nullptr);
        }
    });
    emblem->show();
}

void Game::showReport()
{
    // One report window at a time; asking again brings it back to its normal state.
    if (!m_report)
        m_report = new frmReport(m_platform,
                                 m_platform.folders().userFile(QStringLiteral("asreport.rpt")));
    m_report->showNormal();
    m_report->raise();
    m_report->activateWindow();
}

frmGerb *Game::emblem() const
{
    return static_cast<frmGerb *>(m_emblem.data());
}

frmReport *Game::report() const
{
    return static_cast<frmReport *>(m_report.data());
}
