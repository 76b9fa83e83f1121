// The race searcher's bounds: how far the mover's pieces can gain within a number of moves.
//
// 5. Pruning. A node is asked only for B* >= a threshold (the best the caller already has, or one
//    more with the noise off): below it the node may answer an upper bound instead. A child's
//    threshold is the node's, or its best so far (one more with the noise off: a tie adds lines
//    only). A child whose upper bound is below it is not tried. The bound relaxes the moves: a
//    piece on square s can reach, in one move, a neighbour or any square of its own file and rank
//    parity (a chain of jumps keeps both, and any square might hold a piece to jump over), never
//    a square of the side standing still. A line of r moves moves at most r pieces, each at most
//    r times, so S after r moves is at most S now plus the r largest of the pieces' best gains
//    within r relaxed moves (all gains are >= 0: staying put is within reach). A second bound
//    counts squares: let Q be the n best squares that the mover's n pieces may stand on (the
//    still side's excluded; a piece walled in by the still side, with no square to step to and
//    none to land on, stays where it is and keeps its square in Q) and C their sum of shares; a
//    placement with k pieces off Q scores at most C less the k smallest shares of Q plus the k
//    largest outside it, and a move takes at most one more square of Q, so after r moves at least
//    (pieces off Q now) - r are still off (CountBound). The same count turned around says how many
//    squares of Q a threshold needs; when taking them is out of reach by the count of moves that
//    take nothing (see 2), the node answers an upper bound below the threshold without trying a
//    move. A node whose every child is bounded below the threshold answers the largest of those
//    bounds at once. Children are tried by their gain, best first, so a good line is found early
//    and prunes the rest.
#include "racer.h"

namespace pinarki {

void TRacer::PrepareBound(std::int32_t depth) {
    // One relaxed move from s: a neighbour, or a square of the same parity reached by hops over
    // anything, landing only on squares the side standing still does not hold.
    std::array<Bitboard, 64> reach{};
    for (int s = 0; s < 64; ++s) {
        Bitboard r = SquareBB(s);
        for (Bitboard last = 0; last != r;) {
            last = r;
            r |= Hops(r) & ~still_;
        }
        reach[s] = (r | Steps(SquareBB(s))) & ~still_ & ~SquareBB(s);
    }
    std::array<std::int32_t, 64> best = share_;
    for (int s = 0; s < 64; ++s) gain_[0][s] = 0;
    boundDepth_ = 0;
    for (int j = 1; j < BoundLevels && boundDepth_ == 0; ++j) {
        std::array<std::int32_t, 64> next = best;
        for (int s = 0; s < 64; ++s)
            for (Bitboard r = reach[s]; r; r &= r - 1)
                next[s] = std::max(next[s], best[LowestSquare(r)]);
        for (int s = 0; s < 64; ++s) gain_[j][s] = next[s] - share_[s];
        if (next == best || j == depth) boundDepth_ = j;
        best = next;
    }
    if (boundDepth_ == 0) boundDepth_ = BoundLevels - 1;
    // Past the last level computed, the best of all levels stands for every deeper one: the
    // relaxation reaches its fixed point within BoundLevels moves or the depth ends first.
    if (boundDepth_ == BoundLevels - 1)
        for (int s = 0; s < 64; ++s) {
            std::int32_t top = share_[s];
            for (int t = 0; t < 64; ++t)
                if (!(still_ & SquareBB(t))) top = std::max(top, share_[t]);
            gain_[boundDepth_][s] = top - share_[s];
        }
}

}  // namespace pinarki
