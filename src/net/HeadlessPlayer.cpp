/*
 * Plays a match without a screen, driven by the signals of the Client it owns. A match start
 * begins m_match. Each new move is played, and the resulting state is reported back. On a local
 * seat's next turn, m_mover supplies the move.
 */
#include "net/HeadlessPlayer.h"

HeadlessPlayer::HeadlessPlayer(QObject *parent) : QObject(parent)
{
    connect(&m_client, &Client::matchStarted, this, [this](const Protocol::MatchBegun &m) {
        m_over = false;
        m_match.begin(m.settings, m.seats, m.order);
    });
    connect(&m_client, &Client::moveReceived, this, &HeadlessPlayer::onMove);
    connect(&m_client, &Client::turnStarted, this, &HeadlessPlayer::onTurn);
    connect(&m_client, &Client::resyncReceived, this, [this](const Protocol::Resync &r) {
        if (m_match.resync(r))
            ++m_resyncs;
    });
    connect(&m_client, &Client::matchEnded, this, [this](const Protocol::MatchOver &over) {
        m_over = true;
        emit matchFinished(over);
    });
}

void HeadlessPlayer::onMove(int turn, int seat, const KeyPlan &plan)
{
    emit moveArrived(turn, seat);
    // Moves already in a resync state are not played again.
    if (turn <= m_match.turns() || !m_match.running())
        return;
    m_match.play(plan);
    m_client.reportState(turn, m_match.state());
}

void HeadlessPlayer::onTurn(int turn, int seat)
{
    // Only the exact next turn counts. Without a mover set, only ownTurn is emitted.
    if (!m_client.isLocalSeat(seat) || turn != m_match.turns() + 1)
        return;
    emit ownTurn(turn, seat);
    if (m_mover)
        m_client.sendMove(seat, m_mover(m_match.state()));
}
