#include "holdup.h"

#include <algorithm>
#include <cstddef>

namespace pinarki {

namespace {

// Whether `side` lacks at most HoldUpReach squares of its target.
bool NearItsEnd(const TPosition& pos, std::uint8_t side) {
    return PopCount(pos.Target(side) & ~pos.Pieces(side)) <= HoldUpReach;
}

}  // namespace

TMoveList RootMovesWithoutHoldUp(const TPosition& pos, const TMoveList& list,
                                 std::span<const TPosition> earlier) {
    const std::uint8_t us = pos.GetTurn(), them = std::uint8_t(us ^ 1);
    if (pos.HomeRuleInForce() || !NearItsEnd(pos, them)) return list;
    // The mover's own earlier turns are every second position back.
    int waited = 0;
    for (std::size_t back = 2; back <= earlier.size() && waited < HoldUpPatience; back += 2) {
        const TPosition& then = earlier[earlier.size() - back];
        if (then.GetTurn() != us || !NearItsEnd(then, them)) break;
        ++waited;
    }
    if (waited < HoldUpPatience) return list;

    // A move changes the mover's count at home by one at most: out, in, or neither.
    const Bitboard home = pos.Target(them);
    const auto change = [home](TMove m) {
        return int((home >> IndexOf(m.To)) & 1) - int((home >> IndexOf(m.From)) & 1);
    };
    int fewest = 1;
    for (TMove m : list) fewest = std::min(fewest, change(m));
    TMoveList kept;
    for (int i = list.size() - 1; i >= 0; --i)
        if (change(list[i]) == fewest) kept.push_front(list[i]);
    return kept;
}

}  // namespace pinarki
