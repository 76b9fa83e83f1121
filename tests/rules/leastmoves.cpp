/*
 * Searches layer by layer from one position, moving a single side, so the first full target found
 * gives the least depth.
 */
#include "leastmoves.h"

#include <unordered_set>
#include <utility>
#include <vector>

namespace pinarki::test {

bool Filled(const TPosition& pos, std::uint8_t side) {
    const Bitboard target = pos.Target(side), own = pos.Pieces(side);
    // Enemy pieces cover squares too, but one own piece is required, or a starting position would
    // count as filled.
    if (pos.HomeRule()) return (target & ~pos.Occupied()) == 0 && (target & own) != 0;
    return (own & target) == target;
}

int LeastMoves(TPosition pos, std::uint8_t side, std::size_t maxPositions) {
    pos.SetTurn(side);
    if (Filled(pos, side)) return 0;
    // The other side stands still, so these pieces alone identify a position.
    std::unordered_set<Bitboard> seen{pos.Pieces(side)};
    std::vector<TPosition> layer{pos}, next;
    for (int depth = 1; !layer.empty(); ++depth) {
        next.clear();
        for (const TPosition& p : layer)
            for (TMove m : p.GenerateMoves()) {
                TPosition child = p;
                // The turn stays unchanged, so the same side moves again.
                child.MakeMove(m);
                if (!seen.insert(child.Pieces(side)).second) continue;
                if (Filled(child, side)) return depth;
                if (seen.size() > maxPositions) return -1;
                next.push_back(child);
            }
        std::swap(layer, next);
    }
    return -1;
}

}  // namespace pinarki::test
