#include "desktop/app/Game.h"

#include "core/files/SavedGame.h"
#include "core/files/SettingsFile.h"
#include "core/files/TeamFile.h"
#include "core/files/Terminal.h"
#include "core/match/KeyPlan.h"
#include "core/match/MatchFigures.h"
#include "core/match/MatchStart.h"
#include "desktop/extras/Chronicle.h"
#include "desktop/extras/frmAbout.h"
#include "desktop/extras/frmGerb.h"
#include "desktop/extras/frmReport.h"
#include "desktop/platform/AniCursor.h"
#include "desktop/platform/ButtonCursor.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/PlayerFiles.h"
#include "desktop/play/frmPictures.h"
#include "desktop/play/frmResult.h"
#include "desktop/setup/frmCom.h"
#include "desktop/setup/frmLoadGame.h"
#include "desktop/setup/frmMainMenu.h"
#include "desktop/setup/frmNewCom.h"
#include "desktop/setup/frmOptions.h"
#include "desktop/setup/frmSplash.h"
#include "desktop/setup/frmStart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

Game::Game(Platform &platform, QObject *parent)
    : QObject(parent), m_platform(platform), m_netFlow(platform, m_state, m_form, *this),
      m_hallFlow(platform, m_state, m_form, *this)
{
    m_options = new frmOptions(m_state, m_platform, m_form);
    m_start = new frmStart(m_platform, m_form);
    m_result = new frmResult(m_state, m_platform);
    m_optionsReturn = m_start;

    connect(m_start, &frmStart::startRequested, this, &Game::startQuickGame);
    connect(m_start, &frmStart::optionsRequested, this, [this] { openOptions(m_start); });
    connect(m_start, &frmStart::backRequested, this, [this] {
        SaveSettings();
        backToMainMenu(m_start);
    });
    connect(m_start, &frmStart::exitRequested, this, [this] {
        SaveSettings();
        quit();
    });
    connect(m_start, &frmStart::quitRequested, this, &Game::quit);

    connect(m_options, &frmOptions::done, this, &Game::optionsDone);
    // The player has set the options: they may now replace a file that was unreadable.
    connect(m_options, &frmOptions::accepted, this, [this] {
        m_settingsChosen = true;
        // A new language or scale is kept at once: it takes effect at the next start,
        // which may come without another way through the setup windows.
        if (m_form.language != m_languageAtOptions || m_form.interfaceScale != m_scaleAtOptions)
            SaveSettings();
    });
    connect(m_options, &frmOptions::quitRequested, this, &Game::quit);

    connect(m_result, &frmResult::rematchRequested, this, [this] {
        // A network rematch keeps the room: every machine goes back to it together.
        if (m_netFlow.inMatch())
            m_netFlow.askRematch(m_result);
        else
            StartGame(m_result);
    });
    connect(m_result, &frmResult::backRequested, this, [this] {
        if (m_netFlow.inMatch()) {
            m_netFlow.backToRoom(m_result);
            return;
        }
        // After a team match the team window, its lists as they were.
        if (m_state.TeamGame && m_com)
            m_com->showFrom(m_result);
        else
            m_start->showFrom(m_result);
    });
    connect(m_result, &frmResult::quitRequested, this, &Game::quit);
    connect(m_result, &frmResult::picturesRequested, this, &Game::showPictures);
    // The pictures belong to the results: they go when the players leave them.
    for (const auto leave :
         {&frmResult::rematchRequested, &frmResult::backRequested, &frmResult::loadReplayRequested})
        connect(m_result, leave, this, [this] {
            if (m_pictures)
                m_pictures->hide();
        });
    connect(m_result, &frmResult::loadReplayRequested, this,
            [this] { showLoadWindow(frmLoadGame::Replays, m_result); });
}

Game::~Game()
{
    m_netFlow.closeDown();
    delete m_about;
    delete m_report;
    delete m_emblem;
    delete m_chronicle;
    delete m_match;
    delete m_splash;
    delete m_result;
    delete m_pictures;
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
    if (m_splash) {
        m_splash->hide();
        m_platform.disposeLater(m_splash);
    }
    m_splash = new frmSplash(m_state, m_platform);
    connect(m_splash, &frmSplash::finished, this, &Game::splashDone);
    m_splash->begin();
}

void Game::splashDone()
{
    makeMainMenu();
    if (m_splash)
        m_splash->hide();
    m_mainMenu->showFrom(nullptr);
    // A box over the splash (a file handed over meanwhile) may still be open.
    m_platform.disposeLater(m_splash);
    // A copy of the game that ended in a network match left its seats' ticket: the player
    // is asked over the main menu whether to go back to them.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_mainMenu && m_mainMenu->isVisible() && !m_match)
                m_netFlow.offerReturn(m_mainMenu);
        },
        Qt::QueuedConnection);
}

void Game::backToMainMenu(QWidget *from)
{
    if (from)
        from->hide();
    if (!m_mainMenu)
        return;
    m_mainMenu->unsetCursor();
    m_mainMenu->showFrom(from);
}

QWidget *Game::mainMenuShown() const
{
    return m_mainMenu && m_mainMenu->isVisible() ? m_mainMenu : nullptr;
}

void Game::hideResults()
{
    m_result->hide();
    // The pictures belong to the results.
    if (m_pictures)
        m_pictures->hide();
}

QWidget *Game::resultsWindow() const
{
    return m_result;
}

void Game::makeMainMenu()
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
        connect(m_mainMenu, &frmMainMenu::netGameRequested, this, &Game::openNetGame);
        connect(m_mainMenu, &frmMainMenu::splashRequested, this, &Game::showSplash);
        connect(m_mainMenu, &frmMainMenu::chronicleRequested, this, &Game::showChronicle);
        connect(m_mainMenu, &frmMainMenu::emblemRequested, this, &Game::showEmblem);
        connect(m_mainMenu, &frmMainMenu::aboutRequested, this, [this] { showAbout(m_mainMenu); });
        connect(m_mainMenu, &frmMainMenu::reportRequested, this, &Game::showReport);
        connect(m_mainMenu, &frmMainMenu::hallRequested, this, &Game::showHall);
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
}

bool Game::openFile(const QString &path, QWidget *from)
{
    makeMainMenu();
    const bool game = path.endsWith(SavedGame::Suffix, Qt::CaseInsensitive);
    const bool replay = path.endsWith(QLatin1String(".sav"), Qt::CaseInsensitive);
    const QPointer<frmMain> before = m_match;
    if (!Terminal::FileExists(path)) {
        m_platform.message(tr("Указанный файл не существует!") + NL2 + path,
                           UserDialogs::Icon::Error);
    } else if (!game && !replay) {
        m_platform.message(tr("Plotvex открывает только сохраненные игры (*.pvx) и повторы "
                              "(*.sav):") +
                               NL2 + path,
                           UserDialogs::Icon::Error);
    } else {
        // The load window reads the file as if the player had chosen it there; after a
        // replay it shows with the player's replays.
        frmLoadGame *load = makeLoadWindow();
        load->useList(game ? frmLoadGame::SavedGames : frmLoadGame::Replays);
        if (game)
            load->LoadGame(path);
        else
            load->Start(path);
    }
    if (m_match && m_match != before && m_match->isVisible()) {
        if (from && from != m_match)
            from->hide();
        return true;
    }
    if (!from)
        backToMainMenu(nullptr);
    return false;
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
            backToMainMenu(m_com);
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
    m_languageAtOptions = m_form.language;
    m_scaleAtOptions = m_form.interfaceScale;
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

void Game::setLanguage(const QString &language)
{
    m_languageSettled = true;
    m_form.language = language;
    showSettings();
}

void Game::LoadSettings(const QString &path)
{
    m_platform.setBusy(true);
    const QString language = m_form.language;
    bool unreadable = false;
    const QString error =
        SettingsFile::LoadSettings(path, m_state, m_form, m_platform.screenSize(), &unreadable);
    if (m_languageSettled)
        m_form.language = language;
    m_platform.setBusy(false);
    showSettings();
    if (unreadable) {
        // The player's file stays as it is until the player sets the options anew.
        m_settingsUnread = true;
        m_settingsChosen = false;
        m_platform.message(tr("Ошибка при загрузке параметров.") + NL2 + tr("Описание ошибки: ") +
                               error + NL2 +
                               tr("Игра идет с параметрами по умолчанию. Файл %1 не будет "
                                  "перезаписан, пока вы не измените параметры.")
                                   .arg(QFileInfo(path).fileName()),
                           UserDialogs::Icon::Error);
        return;
    }
    m_settingsUnread = false;
    if (!error.isEmpty())
        m_platform.message(tr("Ошибка при загрузке параметров.") + NL2 + tr("Описание ошибки: ") +
                               error,
                           UserDialogs::Icon::Error);
}

void Game::SaveSettings()
{
    const QString path = m_platform.folders().userFile(SettingsFile::FileName);
    // A file that could not be read is the player's still: it is replaced only when the
    // player has set the options, and then kept beside the new one.
    QString kept;
    if (m_settingsUnread) {
        if (!m_settingsChosen || !QFileInfo::exists(path))
            return;
        kept = path + QStringLiteral(".bak");
        QFile::remove(kept);
        if (!QFile::rename(path, kept)) {
            m_platform.message(tr("Ошибка при сохранении параметров.") + NL2 +
                                   tr("Описание ошибки: ") +
                                   tr("не удалось переименовать %1 в %2.")
                                       .arg(QFileInfo(path).fileName(), QFileInfo(kept).fileName()),
                               UserDialogs::Icon::Error);
            return;
        }
    }
    m_platform.setBusy(true);
    // A network session plays on its room's settings; the player's own are kept aside.
    const bool saved = Terminal::WriteTextFile(
        path, SettingsFile::SettingsText(m_netFlow.playerSettings(), m_form), m_platform);
    m_platform.setBusy(false);
    if (kept.isEmpty())
        return;
    m_settingsUnread = false;
    if (saved)
        m_platform.message(tr("Параметры сохранены. Прежний файл, который не удалось прочитать, "
                              "сохранен под именем %1.")
                               .arg(QFileInfo(kept).fileName()),
                           UserDialogs::Icon::Information);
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
    const MatchKind kind = m_state.TeamGame ? MatchKind::Team : MatchKind::Quick;
    if (!setup.team) {
        // The boxes and the record show the names the fish got.
        m_form.txtG = setup.names;
        m_start->showSettings();
    }
    frmMain *match = newMatchWindow(kind, m_state.TeamGame ? m_teams : MatchTeams{});
    if (!setup.team) {
        // The seats the players gave to the computer, and the paths shown to people.
        for (int fish = 1; fish <= m_state.Num; ++fish) {
            match->setSeat(fish, SeatPlayer(qBound(0, m_form.seat[fish - 1], LastSeatPlayer)),
                           QRandomGenerator::global()->generate());
            match->setShowPath(fish, m_form.showPath[size_t(fish - 1)]);
        }
    } else {
        // The team's players the computer plays: odd fish are the first team's, even
        // fish the second's, each team's players in their order.
        for (int fish = 1; fish <= m_state.Num; ++fish) {
            const RybaCom &team = m_state.ComTab(fish % 2 == 1 ? m_teams.n1 : m_teams.n2);
            const int comp = team.Comp[size_t((fish - 1) / 2)];
            match->setSeat(fish, SeatPlayer(qBound(0, comp, LastSeatPlayer)),
                           QRandomGenerator::global()->generate());
        }
    }

    caller->hide();
    playMatch(match);
}

bool Game::playMatch(frmMain *match)
{
    if (match->session().recorded() &&
        !match->match().openRecord(m_platform.folders().userFile(PlayerFiles::Replay),
                                   m_form.txtG)) {
        match->close();
        return false;
    }
    match->showMaximized();
    match->Init();
    return true;
}

frmMain *Game::newMatchWindow(MatchKind kind, MatchTeams teams)
{
    return showMatch(std::make_shared<Match>(m_state, kind, teams, m_platform));
}

void Game::retireMatchWindow()
{
    frmMain *old = m_match;
    if (!old)
        return;
    // Nothing of the old match goes on; its window may still have a box open, or be
    // under a callback of its own: it is deleted once those have returned.
    old->detachNetwork();
    old->hide();
    m_platform.disposeLater(old);
    m_match = nullptr;
}

frmMain *Game::showMatch(std::shared_ptr<Match> match)
{
    // Every match gets a fresh window with its variables at their initial values.
    retireMatchWindow();
    m_lastMatch = match;
    m_match = new frmMain(std::move(match), m_platform);
    m_match->setAttribute(Qt::WA_QuitOnClose, false);
    m_match->setForm(&m_form);
    // Only the window on screen routes the players; an older one's word comes too late.
    connect(
        m_match, &frmMain::closedTo, this,
        [this, window = QPointer<frmMain>(m_match)](frmMain::Route route) {
            if (window && window == m_match)
                matchClosed(route);
        },
        Qt::QueuedConnection);
    // Leaving the game from a match keeps the match window's size for the next start.
    connect(m_match, &frmMain::exitRequested, this, [this, window = QPointer<frmMain>(m_match)] {
        if (window)
            window->keepWindowSize();
        SaveSettings();
        quit();
    });
    connect(m_match, &frmMain::choiceToggled, this,
            [this, window = QPointer<frmMain>(m_match)] { keepToggles(window); });
    connect(m_match, &frmMain::aboutRequested, this, [this] { showAbout(m_match); });
    connect(m_match, &frmMain::reportRequested, this, &Game::showReport);
    return m_match;
}

void Game::matchClosed(frmMain::Route route)
{
    frmMain *match = m_match;
    // What the match came to is what the next one starts from.
    if (match)
        m_state = match->state();
    // The hall keeps the matches this machine's players played; one only watched is not
    // theirs.
    if (match && match->finished() && !match->session().review() && !match->watching())
        m_hallFlow.storeMatch(*match, m_netFlow.players(), m_netFlow.recorded());
    if (m_netFlow.matchClosed(match, route == frmMain::Route::Results))
        return;
    switch (route) {
    case frmMain::Route::Results:
        m_result->showFrom(nullptr);
        // Only a fresh quick game has a record to copy, and only one written whole is
        // this match's; a network match has its own where a person of this machine played.
        m_result->setRecordFile(match && match->networked() ? PlayerFiles::NetReplay
                                                            : PlayerFiles::Replay);
        if (match)
            m_result->setNoRecordReason(noRecordReason(*match));
        m_result->setOneFishColour(m_form.oneFishColour);
        m_result->Update(
            match ? match->finished() : false, match ? match->session().teams() : MatchTeams{},
            match && match->session().recorded() && match->match().recorder().whole() &&
                (!match->networked() || m_netFlow.recorded()),
            figures() && figures()->turns() > 0);
        break;
    case frmMain::Route::QuickGame:
        m_start->showFrom(nullptr);
        break;
    case frmMain::Route::MainMenu:
        backToMainMenu(nullptr);
        break;
    case frmMain::Route::LoadScreen:
        // A replay watched from the hall goes back there.
        if (m_hallFlow.replayClosed(match))
            break;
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

void Game::keepToggles(frmMain *match)
{
    // Only where the settings shown are the player's own: a saved game or a record
    // brought the settings it was made with, and the network its room's.
    if (!match || match != m_match || match->networked() ||
        (match->session().kind() != MatchKind::Quick && match->session().kind() != MatchKind::Team))
        return;
    const MatchState &played = match->state();
    m_state.ShowSgin = played.ShowSgin;
    m_state.SoundOn = played.SoundOn;
    m_form.chkShowSgin = played.ShowSgin ? SettingsForm::Checked : SettingsForm::Unchecked;
    m_form.chkSound = played.SoundOn ? SettingsForm::Checked : SettingsForm::Unchecked;
    m_options->showSettings();
    SaveSettings();
}

bool Game::playerAnnounces() const
{
    // The player's own settings file, or the settings a new player starts with.
    MatchState state;
    SettingsForm form;
    SettingsFile::LoadSettings(m_platform.folders().userFile(SettingsFile::FileName), state, form,
                               m_platform.screenSize());
    return state.ShowSgin;
}

QString Game::noRecordReason(frmMain &match) const
{
    switch (match.session().kind()) {
    case MatchKind::Loaded:
        return tr("Продолженная сохраненная игра не записывается: повтор пишется только с "
                  "первого хода быстрой игры.");
    case MatchKind::Team:
        return tr("Командные партии не записываются.");
    case MatchKind::Replay:
        return {};
    case MatchKind::Quick:
        break;
    }
    if (match.networked() && !m_netFlow.recorded())
        return tr("Повтор сетевой партии пишется только там, где играл человек с этой машины.");
    return tr("Повтор этой партии записан не целиком.");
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
        if (m_mainMenu)
            backToMainMenu(m_load);
        else
            m_start->showFrom(m_load);
    });
    connect(m_load, &frmLoadGame::quitRequested, this, &Game::quit);
    return m_load;
}

void Game::showLoadWindow(qint16 mode, QWidget *from)
{
    makeLoadWindow()->showList(mode, from);
}

void Game::playLoadedGame(const SavedGame::Seats &seats)
{
    m_state.TeamGame = false;
    // A perished fish is told as the player chose, whatever the game's file says.
    m_state.ShowSgin = playerAnnounces();
    frmMain *match = newMatchWindow(MatchKind::Loaded);
    // The computer goes on playing the fish it played, with seeds of its own.
    for (int fish = 1; fish <= m_state.Num; ++fish)
        match->setSeat(fish, SeatPlayer(qBound(0, seats[size_t(fish - 1)], LastSeatPlayer)),
                       QRandomGenerator::global()->generate());
    playMatch(match);
}

void Game::playReplay(const QList<ReplayMove> &moves, const QString &damage)
{
    m_state.TeamGame = false;
    frmMain *match = newMatchWindow(MatchKind::Replay);
    match->setReplay(moves, damage);
    playMatch(match);
}

void Game::showPictures()
{
    if (!m_lastMatch)
        return;
    if (!m_pictures) {
        m_pictures = new frmPictures;
        m_pictures->setAttribute(Qt::WA_QuitOnClose, false);
    }
    m_pictures->showMatch(m_lastMatch->state(), m_lastMatch->figures());
    m_pictures->showFrom(m_result);
    m_pictures->raise();
    m_pictures->activateWindow();
}

void Game::quit()
{
    emit quitRequested();
}

QWidget *Game::safeScreen() const
{
    // A box open anywhere holds the screen under it: the player has yet to answer it.
    if (m_platform.modalDepth() > 0 || QApplication::activeModalWidget() ||
        (m_match && m_match->isVisible()))
        return nullptr;
    for (QWidget *w : {static_cast<QWidget *>(m_mainMenu), static_cast<QWidget *>(m_start),
                       static_cast<QWidget *>(m_load), static_cast<QWidget *>(m_result)})
        if (w && w->isVisible())
            return w;
    return nullptr;
}

void Game::comeForward()
{
    QWidget *shown = QApplication::activeModalWidget();
    if (!shown && m_match && m_match->isVisible())
        shown = m_match;
    if (!shown)
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->isMinimized()) {
                shown = w;
                break;
            }
    if (!shown)
        return;
    shown->raise();
    shown->activateWindow();
}

void Game::openHandedFile(const QString &path)
{
    comeForward();
    if (QWidget *from = safeScreen()) {
        openFile(path, from);
        return;
    }
    const QString name = QDir::toNativeSeparators(path);
    const QString why =
        m_match && m_match->isVisible()
            ? tr("Файл %1 не открыт: идет игра. Закончите ее или выйдите из нее, а затем "
                 "откройте файл снова.")
            : tr("Файл %1 не открыт: сначала закройте открытое окно и вернитесь в главное "
                 "меню, а затем откройте файл снова.");
    m_platform.message(why.arg(name), UserDialogs::Icon::Information);
}

void Game::showChronicle()
{
    if (!m_chronicle) {
        m_chronicle = new Chronicle(m_platform);
        connect(m_chronicle, &Chronicle::backRequested, this, [this] { backToMainMenu(nullptr); });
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
    connect(emblem, &frmGerb::closed, this, [this] { backToMainMenu(nullptr); });
    emblem->show();
}

void Game::showReport()
{
    // One report window at a time; asking again brings it back to its normal state.
    if (!m_report)
        m_report =
            new frmReport(m_platform, m_platform.folders().userFile(PlayerFiles::ErrorReport));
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

void Game::openNetGame()
{
    m_netFlow.makeWindow();
    // The settings a created game offers the room are this machine's own.
    LoadSettings(m_platform.folders().userFile(SettingsFile::FileName));
    if (m_netFlow.offerReturn(m_mainMenu))
        return;
    if (m_mainMenu)
        m_mainMenu->hide();
    m_netFlow.showStart(m_mainMenu);
}
