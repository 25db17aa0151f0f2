#include "setup/Game.h"

#include "files/NumberText.h"
#include "files/SettingsFile.h"
#include "match/frmMain.h"
#include "physics/Physics.h"
#include "platform/Platform.h"

#include <QCoreApplication>

Game::Game(Platform &platform, QObject *parent)
    : QObject(parent), m_platform(platform), m_recorder(platform)
{
    m_state.MaxX = 630;
    m_state.MaxY = 500;
    m_state.InitDefaults();
}

Game::~Game()
{
    delete m_match;
}

frmMain *Game::newMatchWindow()
{
    // Every match gets a fresh window with its variables at their initial values.
    if (m_match) {
        m_match->hide();
        m_match->deleteLater();
    }
    m_match = new frmMain(m_state, m_platform, m_recorder, m_form.txtG);
    m_match->setAttribute(Qt::WA_QuitOnClose, false);
    connect(m_match, &frmMain::closedTo, this, &Game::matchClosed, Qt::QueuedConnection);
    connect(m_match, &frmMain::exitRequested, this, [] { QCoreApplication::exit(0); });
    return m_match;
}

void Game::start()
{
    const QString error = SettingsFile::LoadSettings(SettingsFile::FileName, m_state, m_form,
                                                     m_platform.screenSize());
    if (!error.isEmpty())
        m_platform.message(QStringLiteral("Ошибка при загрузке параметров.\r\n\r\nОписание "
                                          "ошибки: ") +
                               error,
                           UserDialogs::Icon::Error);

    const double ftr = m_state.Ftr;
    m_state.TeamGame = false;
    m_state.InitDefaults();
    if (m_state.PipaOn)
        Physics::PlacePipas(m_state);
    m_state.Ftr = ftr;
    m_state.Num = qint16(m_form.playerCount);
    m_state.StartPlaces();
    for (int i = 1; i <= MatchState::MaxFish; ++i)
        m_state.KtoHodit(i) = qint16(i);
    for (int i = 1; i <= m_state.Num; ++i) {
        Ryba &fish = m_state.RybaTab(i);
        fish.Col = m_state.RybaCol1;
        fish.RName = m_form.txtG[i - 1].trimmed();
        if (fish.RName.isEmpty())
            fish.RName = m_form.txtG[i - 1] = NumToText(i);
    }

    frmMain *match = newMatchWindow();
    match->Review = false;
    match->LoadGameMode = false;
    match->showMaximized();
    match->Init();
}

void Game::matchClosed()
{
    emit finished();
}
