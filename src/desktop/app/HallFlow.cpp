#include "desktop/app/HallFlow.h"

#include "core/files/RecordCopy.h"
#include "core/files/ReplayRecord.h"
#include "core/files/SettingsForm.h"
#include "core/match/KeyPlan.h"
#include "core/model/MatchState.h"
#include "desktop/extras/frmHall.h"
#include "desktop/platform/Platform.h"
#include "desktop/platform/PlayerFiles.h"
#include "desktop/play/frmMain.h"
#include "records/RecordsDb.h"

#include <QDir>
#include <QFileInfo>

HallFlow::HallFlow(Platform &platform, MatchState &state, SettingsForm &form, Routes &routes)
    : m_platform(platform), m_state(state), m_form(form), m_routes(routes)
{
}

HallFlow::~HallFlow()
{
    delete m_hall;
}

RecordsDb *HallFlow::records()
{
    // A file another program held past the wait is tried again at the next use.
    if (m_records && !m_records->isOpen() && m_records->busy())
        m_recordsTried = false;
    if (!m_recordsTried) {
        m_recordsTried = true;
        if (!m_records)
            m_records = std::make_unique<RecordsDb>();
        const RecordsDb::Opened opened =
            m_records->open(m_platform.folders().userFile(PlayerFiles::Hall));
        if (!m_records->problem().isEmpty())
            m_platform.message(m_records->problem(), UserDialogs::Icon::Exclamation);
        // Held by another program, it is kept: the matches of this time wait for it.
        if (opened == RecordsDb::Opened::Failed && !m_records->busy())
            m_records.reset();
    }
    return m_records && m_records->isOpen() ? m_records.get() : nullptr;
}

void HallFlow::storeMatch(frmMain &match, const QList<int> &netPlayers, bool netRecorded)
{
    records();
    // A hall that another program holds keeps the match for later.
    RecordsDb *db = m_records.get();
    if (!db)
        return;
    MatchSession &session = match.session();
    const MatchState &state = match.state();
    QString kind = QStringLiteral("quick");
    if (session.kind() == MatchKind::Team)
        kind = QStringLiteral("team");
    else if (session.kind() == MatchKind::Loaded)
        kind = QStringLiteral("loaded");
    if (match.networked())
        kind = QStringLiteral("network");
    // The seats the players gave to the computer: a quick game's from its window, a
    // network match's from the room as the match began.
    QList<int> computer;
    for (int fish = 1; fish <= state.Num; ++fish) {
        if (match.networked())
            computer << qBound(0, netPlayers.value(fish - 1), LastSeatPlayer);
        else
            computer << (session.kind() == MatchKind::Quick
                             ? qBound(0, m_form.seat[fish - 1], LastSeatPlayer)
                             : 0);
    }
    MatchRecord record =
        MatchRecord::ofMatch(state, match.match().figures(), kind, computer, session.teams());
    for (SeatRecord &seat : record.seats) {
        seat.hints = match.match().hints(seat.fish);
        seat.pathShown = match.match().pathShown(seat.fish);
    }

    // The record is overwritten by the next match: the hall keeps its own copy. A network
    // match has its own record, kept only where a person of this machine played.
    const QString recordFile = match.networked()
                                   ? (netRecorded ? PlayerFiles::NetReplay : QString())
                                   : PlayerFiles::Replay;
    if (session.recorded() && !recordFile.isEmpty()) {
        const QString copy = m_platform.folders().userFile(PlayerFiles::hallReplay(record.played));
        QDir().mkpath(QFileInfo(copy).absolutePath());
        if (RecordCopy::copy(m_platform.folders().userFile(recordFile), copy).isEmpty())
            record.replayPath = QFileInfo(copy).absoluteFilePath();
    }
    if (db->store(record) && db->problem().isEmpty())
        return;
    if (db->deferred())
        m_platform.message(db->problem(), UserDialogs::Icon::Information);
    else
        m_platform.message(tr("Матч не удалось записать в зал славы.") + NL2 + db->problem(),
                           UserDialogs::Icon::Exclamation);
}

void HallFlow::show()
{
    if (!m_hall) {
        m_hall = new frmHall;
        connect(m_hall, &frmHall::backRequested, this, [this] { m_routes.backToMainMenu(m_hall); });
        connect(m_hall, &frmHall::replayRequested, this, &HallFlow::playReplay);
    }
    QWidget *from = m_routes.mainMenuShown();
    m_hall->showHall(records());
    m_hall->showFrom(from);
    if (from)
        from->hide();
}

void HallFlow::playReplay(const QString &path)
{
    ReplayRecord::Loaded loaded;
    const QString error = ReplayRecord::Load(path, m_state, m_form, loaded, m_platform.screenSize(),
                                             ReplayRecord::Damage::PlayUpToIt)
                              .description;
    m_routes.showSettings();
    if (!error.isEmpty()) {
        m_platform.message(tr("Повтор не удалось открыть:") + NL2 + path + NL2 + error,
                           UserDialogs::Icon::Exclamation);
        show();
        return;
    }
    m_replayFromHall = true;
    m_routes.playReplay(loaded.moves, loaded.damage);
}

bool HallFlow::replayClosed(const frmMain *match)
{
    if (!m_replayFromHall || !match || !match->session().review())
        return false;
    m_replayFromHall = false;
    show();
    return true;
}
