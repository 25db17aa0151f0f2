/*
 * Ties the program's windows together around one Game object. The constructor makes the windows
 * that hold settings, run shows the splash, splashDone builds the main menu once, and
 * newMatchWindow makes each match window, whose closing returns through matchClosed. Settings pass
 * through m_form: pullForm copies the start and options windows' controls into it before a load or
 * save, and pushForm copies it back after a load. Windows made on demand are held by QPointer, so
 * such a member turns null once Qt deletes its window; the rest are plain pointers deleted in the
 * destructor.
 */
#include "setup/Game.h"

#include "extras/Chronicle.h"
#include "extras/frmAbout.h"
#include "extras/frmGerb.h"
#include "extras/frmReport.h"
#include "files/SettingsFile.h"
#include "files/Terminal.h"
#include "match/frmResult.h"
#include "platform/AniCursor.h"
#include "platform/ButtonCursor.h"
#include "platform/Platform.h"
#include "setup/frmMainMenu.h"
#include "setup/frmOptions.h"
#include "setup/frmSplash.h"
#include "setup/frmStart.h"

Game::Game(Platform &platform, QObject *parent)
    : QObject(parent), m_platform(platform), m_recorder(platform)
{
    // The windows that keep settings exist for the whole run: the settings file is read
    // into their controls and written from them.
    m_options = new frmOptions(*this);
    m_start = new frmStart(*this);
    m_result = new frmResult(*this);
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
    delete m_start;
    delete m_options;
    delete m_mainMenu;
    delete m_cursor;
}

void Game::run()
{
    showSplash();
}

// Each call throws away any earlier splash and makes a new one, hiding the main menu if it exists,
// so going back to the splash from the menu starts it from the beginning.
void Game::showSplash()
{
    if (m_mainMenu)
        m_mainMenu->hide();
    delete m_splash;
    m_splash = new frmSplash(*this);
    m_splash->begin();
}

void Game::splashDone()
{
    // The menu, its signal connections and the button cursor are made on the first call only;
    // later calls just show the existing menu.
    if (!m_mainMenu) {
        m_mainMenu = new frmMainMenu(*this);
        connect(m_mainMenu, &frmMainMenu::chronicleRequested, this, &Game::showChronicle);
        connect(m_mainMenu, &frmMainMenu::emblemRequested, this, &Game::showEmblem);
        connect(m_mainMenu, &frmMainMenu::aboutRequested, this, [this] { showAbout(m_mainMenu); });
        connect(m_mainMenu, &frmMainMenu::reportRequested, this, &Game::showReport);
        // Every push button of the program shows the swimming fish.
        const QString file = QStringLiteral("rybcursor.ani");
        if (!Terminal::FileExists(file)) {
            m_platform.message(QStringLiteral("Файл с анимированным курсором не найден."),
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
    // deleteLater defers the deletion to the event loop, so the splash still exists for any of its
    // code running now; m_splash then turns null by itself.
    if (m_splash)
        m_splash->deleteLater();
}

void Game::pullForm()
{
    m_start->toForm(m_form);
    m_options->toForm(m_form);
}

void Game::pushForm()
{
    m_start->fromForm(m_form);
    m_options->fromForm(m_form);
}

void Game::LoadSettings(const QString &path)
{
    // The form is filled from the controls first, so what pushForm writes back afterwards is the
    // controls' own value for any field the load leaves as it was.
    pullForm();
    m_platform.setBusy(true);
    const QString error =
        SettingsFile::LoadSettings(path, m_state, m_form, m_platform.screenSize());
    m_platform.setBusy(false);
    pushForm();
    if (!error.isEmpty())
        m_platform.message(QStringLiteral("Ошибка при загрузке параметров.\r\n\r\nОписание "
                                          "ошибки: ") +
                               error,
                           UserDialogs::Icon::Error);
}

void Game::SaveSettings()
{
    pullForm();
    m_platform.setBusy(true);
    Terminal::WriteTextFile(SettingsFile::FileName, SettingsFile::SettingsText(m_state, m_form),
                            m_platform);
    m_platform.setBusy(false);
}

frmMain *Game::newMatchWindow()
{
    // Every match gets a fresh window with its variables at their initial values.
    if (m_match) {
        m_match->hide();
        m_match->deleteLater();
    }
    m_match = new frmMain(m_state, m_platform, m_recorder, m_form.txtG);
    // Without this, closing the match window could end the program when it is the last visible
    // window; leaving it goes through closedTo instead.
    m_match->setAttribute(Qt::WA_QuitOnClose, false);
    // Queued, so matchClosed runs after the match window's own close handling has returned.
    connect(m_match, &frmMain::closedTo, this, &Game::matchClosed, Qt::QueuedConnection);
    connect(m_match, &frmMain::exitRequested, this, &Game::quit);
    connect(m_match, &frmMain::aboutRequested, this, [this] { showAbout(m_match); });
    connect(m_match, &frmMain::reportRequested, this, &Game::showReport);
    return m_match;
}

void Game::matchClosed(frmMain::Route route)
{
    // m_match is a QPointer and may be null by now; then the result window is told the match did
    // not finish.
    frmMain *match = m_match;
    switch (route) {
    case frmMain::Route::Results:
        m_result->showFrom(nullptr);
        // Saving the replay comes with the load window: its button stays off until then.
        m_result->Update(match ? match->Finish : false);
        break;
    case frmMain::Route::QuickGame:
        m_start->showFrom(nullptr);
        break;
    case frmMain::Route::LoadScreen:
        // Replays are started from the load window, which comes later: back to the menu.
        if (m_mainMenu)
            m_mainMenu->showFrom(nullptr);
        else
            m_start->showFrom(nullptr);
        break;
    }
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
    // A box beside another window is replaced; deleting through the QPointer does nothing when its
    // old parent already took it down.
    delete m_about;
    m_about = new frmAbout(m_platform, beside);
    m_about->show();
}

void Game::showEmblem()
{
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
        m_report = new frmReport(m_platform);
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
