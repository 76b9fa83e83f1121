// The race searcher's nodes: B* and n* of a position, or a bound below the node's threshold.
//
// 6. Nodes of one move left score their moves in place, as in the exhaustive search's normal
//    mode: they count their moves as visited leaves and pump once per move. A node of two moves
//    left scores each child's leaves that way without listing the child's moves anew: a move
//    from a to b changes the moves of another piece only if that piece's chain of jumps (or its
//    square) lies next to a or b or two squares from them along a file or rank, where a jump
//    over, onto or from a changed square could differ (the chain's other jumps are the same on
//    both boards); so the child recomputes those pieces and the moved one, and takes the rest
//    from the node. A child is bounded by those pieces' exact best gains and the others'
//    relaxed ones before it is scored.
#include <mutex>

#include "racer.h"

namespace pinarki {

// B* and n* of the position with the mover on `own` (race score `score`) and `depth` moves left,
// when B* >= threshold; otherwise possibly only an upper bound below the threshold. Only called
// when no position of the search is won.
TValue TRacer::Solve(Bitboard own, std::int32_t score, std::int32_t depth, std::int32_t threshold,
                     bool pv) {
    ++nodes_;
    if (depth == 0) return {score, 1, true};
    if (const auto known = table_.Find(own, depth, false)) {
        if (known->Fact() == TRaceFact::Exact) return {known->Value, known->Count(), true};
        if (known->Value < threshold) return {known->Value, 0, false};
    }

    if (depth == 1) {
        // The leaves in place: the best gain and how many moves reach it.
        const TMoveMasks masks(own | still_);
        std::int32_t count = 0, bestGain = INT32_MIN;
        std::uint32_t atBest = 0;
        for (Bitboard b = own; b; b &= b - 1) {
            const int from = LowestSquare(b);
            for (Bitboard to = Destinations(masks, from); to; to &= to - 1) {
                ++count;
                const std::int32_t gain = share_[LowestSquare(to)] - share_[from];
                if (gain > bestGain) bestGain = gain, atBest = 0;
                atBest += gain == bestGain;
            }
        }
        nodes_ += std::uint64_t(count);
        if (PumpMany(count)) return {LowestScore, 0, true};
        const TValue v = count == 0
                             ? TValue{LowestScore, 0, true}
                             : TValue{score + bestGain, std::min(atBest, RaceCountCap), true};
        table_.Store(own, depth, false, TRaceFact::Exact, v.Value, v.Count);
        return v;
    }

    if (depth == 2) return SolveTwo(own, score, threshold);
    if (threshold != LowestScore) {
        // Reaching the threshold takes all but a few of the best squares (see CountBound).
        int misses = 0;
        while (misses < pieces_ && ceiling_ - loss_[misses + 1] >= threshold) ++misses;
        const int entries = pieces_ - misses - PopCount(own & best_);
        if (ceiling_ - loss_[misses] < threshold || EntriesOutOfReach(own, best_, entries, depth)) {
            const std::int32_t bound = std::min(threshold - 1, CountBound(own, depth));
            table_.Store(own, depth, false, TRaceFact::Upper, bound, 0);
            return {bound, 0, false};
        }
    }

    TRaceMove list[TMoveList::Capacity];
    int n = GenerateMoves(own, list);
    // The pieces' relaxed gains for the children's depth, largest first: a child's bound takes
    // the moved piece out and puts it back on its new square.
    const auto& relaxed = gain_[std::min(depth - 1, boundDepth_)];
    TTopGains top;
    for (Bitboard b = own; b; b &= b - 1) top.Insert(relaxed[LowestSquare(b)], LowestSquare(b));
    auto childBound = [&](TRaceMove m) {
        return std::min(CountBound(own ^ SquareBB(FromOf(m)) ^ SquareBB(ToOf(m)), depth - 1),
                        score + GainOf(m) + top.SumWith(depth - 1, FromOf(m), relaxed[ToOf(m)]));
    };
    std::int32_t best = LowestScore, upper = LowestScore;
    std::uint32_t count = 0;
    // Every child answered exactly: B* and n* are then known whatever the threshold.
    bool complete = true;
    if (threshold != LowestScore) {
        // The children bounded below the threshold are never tried: they leave the list at once,
        // their bounds kept. None left: the node answers its bound without trying a move.
        int kept = 0;
        for (int i = 0; i < n; ++i) {
            const std::int32_t bound = childBound(list[i]);
            if (bound < threshold)
                upper = std::max(upper, bound);
            else
                list[kept++] = list[i];
        }
        complete = kept == n;
        n = kept;
        if (n == 0) {
            table_.Store(own, depth, false, TRaceFact::Upper, upper, 0);
            return {upper, 0, false};
        }
    }
    // A child's answer taken into the node's: its B* and n*, or its bound.
    const auto take = [&](const TValue& v) {
        if (v.Exact) {
            if (v.Value == LowestScore) return;
            if (v.Value > best)
                best = v.Value, count = v.Count;
            else if (v.Value == best)
                count = AddCounts(count, v.Count);
        } else {
            upper = std::max(upper, v.Value);
            complete = false;
        }
    };
    // The children's table entries are fetched from memory while the moves are sorted.
    for (int i = 0; i < n; ++i)
        table_.Prefetch(own ^ SquareBB(FromOf(list[i])) ^ SquareBB(ToOf(list[i])), depth - 1,
                        false);
    std::sort(list, list + n, std::greater<>());
    for (int i = 0; i < n; ++i) {
        if (i == 1 && pv && helpers_ != nullptr && depth >= SplitDepth) {
            // The first move is searched: the others are shared out among the threads, each
            // child asked as below against the node's best so far when it starts (see 7).
            std::mutex mutex;  // guards best, count, upper and complete while the threads run
            const auto task = [&](std::int32_t thread, std::int32_t k) {
                TRacer& mine = thread == 0 ? *this : *(*helpers_)[std::size_t(thread - 1)];
                const TRaceMove m = list[1 + k];
                std::int64_t need = threshold;
                {
                    const std::lock_guard lock(mutex);
                    if (best != LowestScore)
                        need = std::max<std::int64_t>(
                            need, std::int64_t(best) + (TiesCount(count) ? 0 : 1));
                }
                std::int32_t childThreshold = LowestScore;
                if (need != LowestScore) {
                    childThreshold = std::int32_t(need);
                    const std::int32_t bound = childBound(m);
                    if (bound < need) {
                        const std::lock_guard lock(mutex);
                        upper = std::max(upper, bound);
                        complete = false;
                        return;
                    }
                }
                const TValue v = mine.Solve(own ^ SquareBB(FromOf(m)) ^ SquareBB(ToOf(m)),
                                            score + GainOf(m), depth - 1, childThreshold);
                if (mine.Stopped()) return;
                const std::lock_guard lock(mutex);
                take(v);
            };
            SplitRoot(
                engine_, std::int32_t(helpers_->size()) + 1, n - 1, 0, task, pump_,
                [](std::int32_t) {}, nullptr);
            if (Stopped()) return {LowestScore, 0, true};
            break;
        }
        const std::int32_t gain = GainOf(list[i]);
        const Bitboard child = own ^ SquareBB(FromOf(list[i])) ^ SquareBB(ToOf(list[i]));
        // What the child must reach to matter here (scores are whole race scores, not gains).
        std::int64_t need = threshold;
        if (best != LowestScore)
            need = std::max<std::int64_t>(need, std::int64_t(best) + (TiesCount(count) ? 0 : 1));
        std::int32_t childThreshold = LowestScore;
        if (need != LowestScore) {
            childThreshold = std::int32_t(need);
            const std::int32_t bound = childBound(list[i]);
            if (bound < need) {
                upper = std::max(upper, bound);
                complete = false;
                continue;  // not tried: no leaf below it can matter
            }
        }
        const TValue v = Solve(child, score + gain, depth - 1, childThreshold, pv && i == 0);
        if (PumpAndTestStop()) return {LowestScore, 0, true};
        take(v);
    }
    if (complete || threshold == LowestScore || (best != LowestScore && best >= threshold)) {
        table_.Store(own, depth, false, TRaceFact::Exact, best, count);
        return {best, count, true};
    }
    const std::int32_t bound = std::max(best, upper);
    table_.Store(own, depth, false, TRaceFact::Upper, bound, 0);
    return {bound, 0, false};
}

// A node of depth 2 scores each child's leaves from its own moves: a move from square a to b
// changes the moves of only those other pieces whose chains pass next to a or b or two squares
// from them (their zones), so each child recomputes only those pieces and the one that moved,
// and takes every other piece's leaves as they are here. The children count as visited with
// their leaves, as the nodes of depth 1 do.
TValue TRacer::SolveTwo(Bitboard own, std::int32_t score, std::int32_t threshold) {
    struct TPiece {
        Bitboard Square, Chain;  // the piece, and every square its chains of jumps reach
        TLeaves Leaves;
    } pieces[64];
    const Bitboard occupied = own | still_;
    const TMoveMasks masks(occupied);
    TRaceMove list[TMoveList::Capacity];
    int count = 0, n = 0;
    for (Bitboard b = own; b; b &= b - 1) {
        const int from = LowestSquare(b);
        const Bitboard square = SquareBB(from);
        const Bitboard chain = (masks.AnyJump & square) ? JumpReach(masks, from) : 0;
        const Bitboard dests = Destinations(masks, from);
        pieces[count++] = {square, square | chain, TLeaves::Of(from, dests, share_)};
        for (Bitboard to = dests; to; to &= to - 1) {
            const int sq = LowestSquare(to);
            list[n++] = PackMove(share_[sq] - share_[from], from, sq);
        }
    }
    std::sort(list, list + n, std::greater<>());

    std::int32_t best = LowestScore, upper = LowestScore;
    std::uint32_t atBest = 0;
    bool complete = true;
    for (int i = 0; i < n; ++i) {
        const int from = FromOf(list[i]), to = ToOf(list[i]);
        const std::int32_t childScore = score + GainOf(list[i]);
        const Bitboard moved = SquareBB(from) | SquareBB(to);
        const Bitboard zone = Zones.Of[from] | Zones.Of[to];
        // The pieces kept as they are, and a bound of the child's best leaf: their best gains,
        // and the relaxed best gains of the others.
        TLeaves leaves;
        std::int32_t bound = gain_[1][to];
        int redo[64], redoCount = 0;
        for (int k = 0; k < count; ++k) {
            const TPiece& piece = pieces[k];
            if (piece.Square & moved) continue;
            if (piece.Chain & zone) {
                redo[redoCount++] = LowestSquare(piece.Square);
                bound = std::max(bound, gain_[1][redo[redoCount - 1]]);
            } else {
                leaves.Add(piece.Leaves.Moves, piece.Leaves.Best, piece.Leaves.AtBest);
            }
        }
        bound = std::min(std::max(bound, leaves.Best), CountBound(own ^ moved, 1) - childScore);
        std::int64_t need = threshold;
        if (best != LowestScore)
            need = std::max<std::int64_t>(need, std::int64_t(best) + (TiesCount(atBest) ? 0 : 1));
        if (need != LowestScore && std::int64_t(childScore) + bound < need) {
            upper = std::max(upper, childScore + bound);
            complete = false;
            continue;  // not tried: none of its leaves can matter
        }
        const TMoveMasks childMasks(occupied ^ moved);
        const TLeaves mover = TLeaves::Of(to, Destinations(childMasks, to), share_);
        leaves.Add(mover.Moves, mover.Best, mover.AtBest);
        for (int k = 0; k < redoCount; ++k) {
            const TLeaves redone = TLeaves::Of(redo[k], Destinations(childMasks, redo[k]), share_);
            leaves.Add(redone.Moves, redone.Best, redone.AtBest);
        }
        nodes_ += 1 + std::uint64_t(leaves.Moves);
        if (PumpMany(leaves.Moves) || PumpAndTestStop()) return {LowestScore, 0, true};
        if (leaves.Moves == 0) continue;
        const std::int32_t value = childScore + leaves.Best;
        if (value > best)
            best = value, atBest = std::min(leaves.AtBest, RaceCountCap);
        else if (value == best)
            atBest = AddCounts(atBest, leaves.AtBest);
    }
    if (complete || threshold == LowestScore || (best != LowestScore && best >= threshold)) {
        table_.Store(own, 2, false, TRaceFact::Exact, best, atBest);
        return {best, atBest, true};
    }
    const std::int32_t bound = std::max(best, upper);
    table_.Store(own, 2, false, TRaceFact::Upper, bound, 0);
    return {bound, 0, false};
}

}  // namespace pinarki
