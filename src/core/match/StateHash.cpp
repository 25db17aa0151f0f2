/*
 * Fingerprints a match by feeding the bytes of chosen fields, in a fixed order, through an FNV-1a
 * accumulator; fields left out never change the hash.
 */
#include "core/match/StateHash.h"

#include "core/model/MatchState.h"

#include <cstring>

namespace {

// FNV-1a over the bytes of each field: simple, and the same on every machine.
class Fnv
{
public:
    template <class T> void add(const T &v)
    {
        unsigned char bytes[sizeof(T)];
        // The raw bytes are copied, so doubles hash by bit pattern: 0.0 and -0.0 give different
        // hashes.
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) {
            m_h ^= b;
            m_h *= 0x100000001B3ULL;
        }
    }
    quint64 value() const { return m_h; }

private:
    quint64 m_h = 0xCBF29CE484222325ULL;
};

} // namespace

quint64 stateHash(const MatchState &state)
{
    Fnv h;
    h.add(state.Num);
    for (int i = 1; i <= state.Num; ++i) {
        const Ryba &fish = state.RybaTab(i);
        h.add(fish.Xpos);
        h.add(fish.Ypos);
        h.add(fish.Xvec);
        h.add(fish.Yvec);
        h.add(fish.u);
        h.add(fish.Phi);
        // Life is narrowed to one byte, so the hash does not depend on the size of its type.
        h.add(quint8(fish.Life));
        h.add(fish.Sginul);
        h.add(state.KtoHodit(i));
        h.add(state.WhoSgin(i));
    }
    h.add(state.CurG);
    h.add(state.CurNG);
    h.add(state.CurSgin);
    return h.value();
}
