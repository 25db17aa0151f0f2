// Bytes from the network read as a protocol message: whatever they hold, a message that
// reads is written back to the very same bytes, and a resync that reads
// either sets a match to a state it can play or leaves the match as it was.

#include "core/model/MatchState.h"
#include "FuzzCheck.h"
#include "net/NetMatch.h"
#include "net/Protocol.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const std::optional<Protocol::Message> message = Protocol::read(bytes);
    if (!message)
        return 0;
    FUZZ_CHECK(bytes.size() <= Protocol::MaxMessageSize);

    const QByteArray again = Protocol::write(*message);
    // Only the bytes a game writes read at all: nothing after them, no other form.
    FUZZ_CHECK(again == bytes);
    const std::optional<Protocol::Message> back = Protocol::read(again);
    FUZZ_CHECK(back && back->index() == message->index());
    FUZZ_CHECK(Protocol::write(*back) == again);

    if (const auto *resync = std::get_if<Protocol::Resync>(&*message)) {
        NetMatch match;
        match.begin(Protocol::MatchSettings{}, QList<Protocol::Seat>(resync->fish.size()));
        const quint64 before = match.hash();
        if (!match.resync(*resync)) {
            FUZZ_CHECK(match.hash() == before);
            return 0;
        }
        const MatchState &state = match.state();
        FUZZ_CHECK(state.CurG >= 1 && state.CurG <= state.Num && state.RybaTab(state.CurG).Life);
        for (int i = 1; i <= state.Num; ++i)
            FUZZ_CHECK(std::isfinite(state.RybaTab(i).Phi) && std::isfinite(state.RybaTab(i).u));
        // One still move played on from it.
        FUZZ_CHECK(match.play(KeyPlan{}) || !match.running());
    }
    return 0;
}
