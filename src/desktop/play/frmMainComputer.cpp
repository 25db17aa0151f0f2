// The computer's turn in the match window: the computer thinks on a copy of the match
// on another thread while the window stays with the players, then presses the keys of
// its move one by one, as a person would, so that its strike is built, shown, applied
// and recorded exactly like one from the keyboard.

#include "desktop/desk/InfoBoard.h"
#include "desktop/platform/Platform.h"
#include "desktop/play/frmMain.h"

#include <QLabel>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// A key the computer releases rather than presses.
constexpr int ReleaseSpace = -Qt::Key_Space;

// How long the computer's hand rests after each key, ms: arrows at a keyboard's repeat
// rate, a look before each ENTER and before letting go of SPACE.
int pauseAfter(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        return 35;
    case Qt::Key_Space:
        return 25;
    case Qt::Key_Return:
    case Qt::Key_G:
        return 450;
    default:
        return 0;
    }
}

QList<int> keysOf(const KeyPlan &plan)
{
    QList<int> keys;
    if (plan.pot) {
        keys.append(Qt::Key_G);
    } else {
        for (int k = 0; k < std::abs(plan.pointPresses); ++k)
            keys.append(plan.pointPresses > 0 ? Qt::Key_Right : Qt::Key_Left);
        keys.append(Qt::Key_Return);
        for (int k = 0; k < std::abs(plan.directionPresses); ++k)
            keys.append(plan.directionPresses > 0 ? Qt::Key_Right : Qt::Key_Left);
        keys.append(Qt::Key_Return);
    }
    for (int k = 0; k < plan.force; ++k)
        keys.append(Qt::Key_Space);
    keys.append(ReleaseSpace);
    return keys;
}

} // namespace

void frmMain::setSeat(int fish, SeatPlayer level, quint32 seed)
{
    if (fish < 1 || fish > MatchState::MaxFish)
        return;
    m_computers[fish - 1].reset(
        level == SeatPlayer::Person ? nullptr : new ComputerPlayer(level, seed, m_session.teams()));
}

SavedGame::Seats frmMain::seats() const
{
    SavedGame::Seats seats{};
    for (size_t i = 0; i < seats.size(); ++i)
        seats[i] = m_computers[i] ? int(m_computers[i]->level()) : 0;
    return seats;
}

bool frmMain::computerTurn() const
{
    const int fish = m_state.CurG;
    return !m_session.review() && fish >= 1 && fish <= MatchState::MaxFish &&
           m_computers[fish - 1] != nullptr;
}

void frmMain::startThinking()
{
    if (m_closed || m_thinking.isRunning())
        return;
    const QString text = tr("Думает компьютер...");
    setInfo(text);
    setTxtInfo(text);
    m_cancel = std::make_shared<std::atomic_bool>(false);
    ComputerPlayer *player = m_computers[m_state.CurG - 1].get();
    // The thread gets its own copy of the match; the window keeps the real one.
    m_thinking.setFuture(QtConcurrent::run(
        [player, copy = m_state, cancel = m_cancel] { return player->think(copy, cancel.get()); }));
}

void frmMain::thought()
{
    if (m_closed || m_cancel->load() || !m_session.aiming() || !computerTurn())
        return;
    m_keys = keysOf(m_thinking.result());
    // The players now watch the computer's hand as they would a player's.
    showPointPrompt();
    m_play.start(m_platform.timerInterval(300));
}

void frmMain::playNextKey()
{
    if (m_closed || m_keys.isEmpty())
        return;
    // While the board is shown, a box is open or the speed is set, the hand waits.
    if (m_state.DeskShown || m_held > 0) {
        m_play.start(m_platform.timerInterval(100));
        return;
    }
    const int key = m_keys.takeFirst();
    if (key == ReleaseSpace) {
        spaceReleased();
        return;
    }
    aimKey(key, key == Qt::Key_G);
    m_play.start(m_platform.timerInterval(m_keys.value(0) == ReleaseSpace ? 300 : pauseAfter(key)));
}
