// The race searcher's win search: whether some line of at most a number of moves wins.
//
// 1. S is 50 x (pieces on the target) - 10 x (weighted distance): a multiple of 10. A won leaf
//    scores at least 100000, far above any S. So among the leaves of a subtree only those with
//    the best S can decide its score, whatever the draws.
// 2. Wins. A move changes one square of the mover, so it fills at most one target square: a
//    position with u unfilled target squares is won after no fewer than u moves. The quickest
//    win beats every other score (more remaining depth scores more), so the search first asks,
//    for k = u, u + 1, ... up to the depth, whether some root move wins within k moves, the root
//    moves in list order; the first root move that does is the exhaustive search's choice and
//    its score 100000 + depth - k, with no draw involved. Black can win only while white has not
//    filled its own target (white takes precedence), and a target square holding a piece of the
//    side standing still can never be filled: then no position of the search is won.
//    Under the home rule (a flag of the position) such a square counts as filled instead, and
//    the squares to take are the target's others (none left: no own piece can ever stand in the
//    target, and nothing is won). White's win then depends on black's pieces too: while white
//    holds a square of its own target, a position in which black's pieces cover the rest of it
//    is white's, not black's, so a black line may also win by a move that fills nothing (leaving
//    those squares); the counts below still hold, as every such condition only removes wins,
//    and the one-move shortcut of the win search steps aside then.
//    A proof that no win lies within k moves counts the moves as well: a move raises the number
//    of filled target squares by one at most, so a win within k leaves at most k - u moves that
//    fill nothing. Every square that a chain jumps over holds a piece at that moment; one that is
//    neither the still side's, nor a target square, nor a square of the mover's now, was reached
//    by a move that filled nothing (it lands outside the target). So a chain has at most k - u
//    such stones, each jumped over at most twice (once along its file, once along its rank: a
//    chain that visits no square twice). Each piece outside the target needs the fewest moves
//    that reach a target square under that allowance, and when the u smallest of those add up to
//    more than k, no line of k moves wins (WinOutOfReach; the same count serves any set of
//    squares to be filled, EntriesOutOfReach).
#include <functional>

#include "racer.h"

namespace pinarki {

static Bitboard HopOver(Bitboard from, Bitboard stones) {
    return (((from << 8) & stones) << 8) | (((from >> 8) & stones) >> 8) |
           ((((from & NotRank8) << 1) & stones & NotRank8) << 1) |
           ((((from & NotRank1) >> 1) & stones & NotRank1) >> 1);
}

// The fewest moves (up to limit + 1) in which the piece on `from` reaches a target square, when
// its chains may jump over the side standing still, the mover's other pieces where they stand
// now and the target squares, and over other squares at most `freshJumps` times a chain.
int TRacer::MovesToTarget(Bitboard own, int from, Bitboard goal, int freshJumps, int limit) const {
    const Bitboard free = still_ | (own & ~SquareBB(from)) | goal;
    const Bitboard fresh = ~free;
    Bitboard reach = SquareBB(from);
    for (int m = 1; m <= limit; ++m) {
        Bitboard level[33];
        for (int j = 0; j <= freshJumps; ++j) level[j] = reach;
        for (bool grown = true; grown;) {
            grown = false;
            for (int j = 0; j <= freshJumps; ++j) {
                Bitboard add = HopOver(level[j], free);
                if (j > 0) add |= level[j - 1] | HopOver(level[j - 1], fresh);
                add &= ~still_;
                if (add & ~level[j]) level[j] |= add, grown = true;
            }
        }
        reach = level[freshJumps] | (Steps(reach) & ~still_);
        if (reach & goal) return m;
    }
    return limit + 1;
}

// Whether no line of `moves` moves can win, by counting the moves that the pieces outside the
// target need to get there. A move changes the number of filled target squares by at most one, so
// a win within `moves` leaves at most moves - unfilled moves that fill nothing; every square that
// a chain jumps over holds a piece at the time, and one that is neither the still side's nor a
// target square nor one of the mover's squares now needs a move that fills nothing to put a piece
// there first. So at most moves - unfilled such squares serve as stones, each jumped over at most
// twice in a chain (once along its file, once along its rank: a chain that visits no square
// twice), and each piece that must still enter the target needs the fewest moves to get there
// within that allowance. Their sum over the pieces that must enter exceeding `moves` rules the
// win out.
bool TRacer::WinOutOfReach(Bitboard own, std::int32_t moves) const {
    return EntriesOutOfReach(own, goal_, Unfilled(own), moves);
}

// Whether no line of `moves` moves brings `entries` more of the mover's pieces onto the squares
// of `goal` (the argument of WinOutOfReach, for any set of squares).
bool TRacer::EntriesOutOfReach(Bitboard own, Bitboard goal, int entries, int moves) const {
    if (entries <= 0) return false;
    if (entries > moves) return true;
    const int freshJumps = std::min(2 * (moves - entries), 32);
    int need[64], outside = 0;
    for (Bitboard b = own & ~goal; b; b &= b - 1)
        need[outside++] = MovesToTarget(own, LowestSquare(b), goal, freshJumps, moves);
    if (outside < entries) return true;
    std::partial_sort(need, need + entries, need + outside);
    int sum = 0;
    for (int i = 0; i < entries; ++i) sum += need[i];
    return sum > moves;
}

// Whether some line of at most `moves` moves from `own` reaches a won position.
bool TRacer::WinWithin(Bitboard own, std::int32_t moves) {
    ++nodes_;
    if (Won(own)) return true;
    if (moves == 0 || Unfilled(own) > moves) return false;
    if (const auto known = table_.Find(own, 0, true); known && known->Value >= moves) return false;
    if (moves >= 3 && WinOutOfReach(own, moves)) {
        table_.Store(own, 0, true, TRaceFact::NoWin, moves, 0);
        return false;
    }

    const TMoveMasks masks(own | still_);
    // (While white may win first, a win may also come from a move that fills nothing: such
    // nodes take the general way below.)
    if (moves == 1 && !whiteMayWin_) {
        // One square is missing: a piece from outside the target that reaches it wins.
        const Bitboard missing = goal_ & ~own;
        std::int32_t count = 0;
        bool wins = false;
        for (Bitboard b = own; b; b &= b - 1) {
            const int from = LowestSquare(b);
            const Bitboard to = Destinations(masks, from);
            count += PopCount(to);
            wins |= (to & missing) != 0 && (goal_ & SquareBB(from)) == 0;
        }
        nodes_ += std::uint64_t(count);
        if (PumpMany(count)) return false;
        if (!wins) table_.Store(own, 0, true, TRaceFact::NoWin, 1, 0);
        return wins;
    }

    // Moves into the target first: a win, if any, shows up sooner.
    TRaceMove list[TMoveList::Capacity];
    int n = 0;
    for (Bitboard b = own; b; b &= b - 1) {
        const int from = LowestSquare(b);
        for (Bitboard to = Destinations(masks, from); to; to &= to - 1) {
            const int sq = LowestSquare(to);
            const bool fills = (goal_ & SquareBB(sq)) && !(goal_ & SquareBB(from));
            list[n++] = PackMove(fills ? 1 : 0, from, sq);
        }
    }
    std::sort(list, list + n, std::greater<>());
    for (int i = 0; i < n; ++i) {
        const bool wins =
            WinWithin(own ^ SquareBB(FromOf(list[i])) ^ SquareBB(ToOf(list[i])), moves - 1);
        if (PumpAndTestStop()) return false;
        if (wins) return true;
    }
    // A child may have stored a longer proof for this position meanwhile (through a cycle).
    if (const auto known = table_.Find(own, 0, true); !known || known->Value < moves)
        table_.Store(own, 0, true, TRaceFact::NoWin, moves, 0);
    return false;
}

}  // namespace pinarki
