// The roots of the race search of the normal mode, on one thread and on several.
//
// 3. Without a win within the depth, no position of the tree is won, so every line makes
//    exactly `depth` moves or dies at a position without moves. A root move's score in the
//    exhaustive search is then the largest over the lines of its subtree of (S + a fresh draw):
//    B* + the largest of n* independent draws, where B* is the best S reachable after exactly
//    the remaining moves and n* the number of lines reaching it (lines, not positions: a position
//    reached by two lines is scored twice), or the lowest score when no line reaches a leaf. The
//    largest of n uniform draws of 0..9 is drawn at once: P(max <= x) = ((x + 1) / 10)^n. A root
//    move whose B* is below the best so far can never be chosen (its score stays below that
//    move's B*); one with a higher B* always is; one with the same B* is compared by its draws,
//    and on equal scores the earlier in list order wins. So the root moves may be taken in any
//    order (here: by their gain, best first), each drawing independently of the others. With
//    the noise off the draws are 0 and n* is not needed: a root move then matters only above
//    the best so far, or equal to it when it comes earlier in the list.
//
// 7. Several threads. From SplitDepth on, each of the root's three steps shares its root moves
//    out among the threads (rootsplit.h); each thread has its own racer (the same search, its
//    own node count) and its own generator, and all read and write the one table, each entry
//    whole under its bucket's lock (tablelock.h). Every entry is a fact of its key that no
//    draw enters (4), so every Solve and WinWithin answers as on one thread. The quickest win:
//    for each length k every root move is asked (a move after a known winner is passed over),
//    and the first in list order that wins is the choice, as in 2. The ceiling and the last
//    step: a move asked against an older, lower threshold answers exactly where it would have
//    against the current one, and a move answers below its threshold only when its B* is below
//    it: with the noise off it is then below the best so far, or equal to it and later in the
//    list than the best so far, whose index only falls for equal scores; with the noise on its
//    B* is at least 10 below the best B*, so B* + 9 cannot reach the best score. Every move
//    of the highest B* is therefore scored exactly, by one draw of its own thread's generator
//    (the largest of its n* draws), and the choice among them is 3's: the highest score, the
//    first in list order on equal scores. Inside the last step's first root move, every node
//    on the first line (reached by the first child tried at each node above it) shares out
//    its children after the first in the same way: a node's answer (B* and n* when every child
//    that can reach B* answered exactly, else the largest bound) does not depend on the order
//    in which its children answer, and a child asked against an older, lower need answers
//    exactly where it would have against the current one; a child that answers a bound below
//    its need has a B* below the best so far (or equal to it while ties no longer count: the
//    count is then capped, or the noise is off and counts do not matter). In the quickest-win
//    step, a move after one already known to win is abandoned: its racer stops as on a stop
//    request (nothing stored, its answer unused). On one thread none of this runs and the node
//    counts are the serial search's.
//
// The contracts of the exhaustive search hold: the root reports each finished move, 1 to n of n,
// once per search; every node of depth 1 or more pumps after each move it tries and tests the
// stop request right after it, and on a stop every level returns at once (on several threads the
// caller's thread pumps and reports, the others test the request as often). Nothing is allocated
// per node: move lists live on the stack and the table is the engine's (racetable.h, 32 MB by
// default), shared by all threads; a search on several threads allocates a racer per helper thread
// once and wakes the engine's parked helper threads for each of the root's steps.
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "race.h"
#include "racer.h"

namespace pinarki {

// The root of the race search on several threads: the same three steps as below (the quickest
// win, the ceiling, B* and n* of each move against the best so far), each step's root moves
// shared out among the threads (rootsplit.h), each thread with its own racer and generator and
// all of them with the one table. Why the choice stays the one-thread choice is 7 above.
static TPrunedOutcome SplitRace(TRacer& racer, const TMoveList& list, std::int32_t depth,
                                TRandom& noise, const TSearchOptions& options,
                                const TProgressProc* progress) {
    TPrunedOutcome result;
    const std::int32_t total = list.size();
    const Bitboard own = racer.Own();
    auto child = [&](TMove m) { return own ^ SquareBB(IndexOf(m.From)) ^ SquareBB(IndexOf(m.To)); };
    const std::int32_t threads = options.Threads;
    std::vector<TRandom> helperNoise;
    std::vector<std::unique_ptr<TRacer>> helpers;
    const std::uint64_t base = noise.NextBase();
    helperNoise.reserve(std::size_t(threads - 1));
    for (std::int32_t t = 1; t < threads; ++t) {
        helperNoise.push_back(noise.ForThread(base, std::uint32_t(t)));
        helpers.push_back(racer.Helper());
    }
    racer.SetHelpers(&helpers);
    auto racerOf = [&](std::int32_t t) -> TRacer& {
        return t == 0 ? racer : *helpers[std::size_t(t - 1)];
    };
    auto noiseOf = [&](std::int32_t t) -> TRandom& {
        return t == 0 ? noise : helperNoise[std::size_t(t - 1)];
    };
    const std::atomic<bool>& stop = racer.Engine().Stop();
    const auto stopped = [&stop] { return stop.load(std::memory_order_relaxed); };
    const auto nodes = [&] {
        std::uint64_t n = racer.Nodes();
        for (const auto& helper : helpers) n += helper->Nodes();
        return n;
    };
    const auto none = [](std::int32_t) {};
    // The reports of a step that reports nothing while it runs: every move at the end.
    const auto reportAll = [&] {
        for (std::int32_t i = 0; i < total; ++i) {
            if (progress != nullptr) (*progress)(i + 1, total);
            if (racer.PumpAndTestStop()) break;
        }
    };
    std::mutex mutex;

    // The quickest win, by increasing length: the first root move in list order that wins.
    if (racer.CanWin() && racer.Unfilled(own) <= depth) {
        for (std::int32_t k = std::max(1, racer.Unfilled(own)); k <= depth; ++k) {
            // A move after a known winner cannot be the choice: a thread searching one is told
            // to abandon it (its racer's cut flag), and its answer is not used.
            std::int32_t winner = total;  // guarded by mutex, with running
            std::vector<std::int32_t> running(std::size_t(threads), total);
            const auto abandon = std::make_unique<std::atomic<bool>[]>(std::size_t(threads));
            for (std::int32_t t = 0; t < threads; ++t) racerOf(t).SetCut(&abandon[std::size_t(t)]);
            const auto task = [&](std::int32_t t, std::int32_t i) {
                {
                    const std::lock_guard lock(mutex);
                    if (i > winner) return;  // a move before it wins already
                    running[std::size_t(t)] = i;
                    abandon[std::size_t(t)].store(false, std::memory_order_relaxed);
                }
                const bool wins = racerOf(t).WinWithin(child(list[i]), k - 1);
                if (racerOf(t).Stopped() || !wins) return;
                const std::lock_guard lock(mutex);
                winner = std::min(winner, i);
                for (std::int32_t u = 0; u < threads; ++u)
                    if (running[std::size_t(u)] > winner)
                        abandon[std::size_t(u)].store(true, std::memory_order_relaxed);
            };
            SplitRoot(racer.Engine(), threads, total, 0, task, racer.Pump(), none, nullptr);
            for (std::int32_t t = 0; t < threads; ++t) racerOf(t).SetCut(nullptr);
            if (stopped()) {
                result.Nodes = nodes();
                return result;
            }
            if (winner < total) {
                result.Move = list[winner];
                result.Score = RaceWinScore + depth - k;
                reportAll();
                result.Nodes = nodes();
                return result;
            }
        }
    }

    // The ceiling: the first in list order of the highest scores among the moves that reach it.
    {
        std::int32_t bestScore = LowestScore;  // guarded by mutex, with bestIndex
        std::int32_t bestIndex = total;
        const auto task = [&](std::int32_t t, std::int32_t i) {
            TRacer& mine = racerOf(t);
            const TMove m = list[i];
            const std::int32_t gain = mine.Share(IndexOf(m.To)) - mine.Share(IndexOf(m.From));
            const TValue v = mine.Solve(child(m), mine.Score() + gain, depth - 1, mine.Ceiling());
            if (stopped() || !v.Exact || v.Value != mine.Ceiling()) return;
            const std::int32_t score = v.Value + noiseOf(t).DrawMax(v.Count);
            const std::lock_guard lock(mutex);
            if (TakesOver(score, i, bestScore, bestIndex)) bestScore = score, bestIndex = i;
        };
        SplitRoot(racer.Engine(), threads, total, 0, task, racer.Pump(), none, nullptr);
        if (stopped()) {
            result.Nodes = nodes();
            return result;
        }
        if (bestScore != LowestScore) {
            result.Move = list[bestIndex];
            result.Score = bestScore;
            reportAll();
            result.Nodes = nodes();
            return result;
        }
    }

    // B* and n* of each root move against the best so far, by gain, the first alone.
    std::int32_t order[TMoveList::Capacity];
    for (int i = 0; i < total; ++i) order[i] = i;
    auto gainOf = [&](int i) {
        return racer.Share(IndexOf(list[i].To)) - racer.Share(IndexOf(list[i].From));
    };
    std::sort(order, order + total,
              [&](int x, int y) { return gainOf(x) != gainOf(y) ? gainOf(x) > gainOf(y) : x < y; });
    std::int32_t bestB = LowestScore, bestScore = LowestScore;  // guarded by mutex
    int bestIndex = total;
    const auto task = [&](std::int32_t t, std::int32_t k) {
        TRacer& mine = racerOf(t);
        const int i = order[k];
        const TMove m = list[i];
        std::int32_t threshold = LowestScore;
        {
            const std::lock_guard lock(mutex);
            if (bestB != LowestScore)
                threshold = mine.CountTies() || i < bestIndex ? bestB : bestB + 1;
        }
        const TValue v =
            mine.Solve(child(m), mine.Score() + gainOf(i), depth - 1, threshold, k == 0);
        if (stopped() || !v.Exact || v.Value == LowestScore || v.Value < threshold) return;
        const std::int32_t score = v.Value + noiseOf(t).DrawMax(v.Count);
        const std::lock_guard lock(mutex);
        if (TakesOver(score, i, bestScore, bestIndex)) {
            bestScore = score;
            bestB = std::max(bestB, v.Value);
            bestIndex = i;
            result.Move = m;
        }
    };
    const auto finished = [&](std::int32_t done) {
        if (progress != nullptr) (*progress)(done, total);
    };
    SplitRoot(racer.Engine(), threads, total, 1, task, racer.Pump(), finished, nullptr);
    result.Score = bestScore;
    result.Nodes = nodes();
    return result;
}

TPrunedOutcome RaceSearch(TEngine& engine, const TPosition& root, std::int32_t depth,
                          TRandom& noise, const TSearchOptions& options) {
    TRacer racer(engine, root, options, noise, depth);
    TPrunedOutcome result;
    racer.CountNode();
    const std::uint8_t side = root.GetTurn() == CellBlack ? CellBlack : CellWhite;
    if (root.Winner() == side) {
        result.Score = depth + RaceWinScore;
        result.Nodes = racer.Nodes();
        return result;
    }
    if (depth <= 0) {
        result.Score = noise.Draw() + racer.Score();
        result.Nodes = racer.Nodes();
        return result;
    }

    TMoveList list;
    root.GenerateMoves(list);
    const std::int32_t total = list.size();
    const TProgressProc* progress = options.Progress ? &options.Progress : nullptr;
    const Bitboard own = racer.Own();
    auto child = [&](TMove m) { return own ^ SquareBB(IndexOf(m.From)) ^ SquareBB(IndexOf(m.To)); };
    auto finish = [&](std::int32_t done) {
        if (progress != nullptr) (*progress)(done, total);
        return racer.PumpAndTestStop();
    };
    if (options.Threads > 1 && depth >= SplitDepth && total > 1)
        return SplitRace(racer, list, depth, noise, options, progress);

    // The quickest win, by increasing length.
    int winner = -1;
    std::int32_t winLength = 0;
    if (racer.CanWin() && racer.Unfilled(own) <= depth) {
        for (std::int32_t k = std::max(1, racer.Unfilled(own)); k <= depth && winner < 0; ++k) {
            for (int i = 0; i < total; ++i) {
                const bool wins = racer.WinWithin(child(list[i]), k - 1);
                if (racer.PumpAndTestStop()) {
                    result.Nodes = racer.Nodes();
                    return result;
                }
                if (wins) {
                    winner = i, winLength = k;
                    break;
                }
            }
        }
    }
    if (winner >= 0) {
        result.Move = list[winner];
        result.Score = RaceWinScore + depth - winLength;
        for (int i = 0; i < total; ++i)
            if (finish(i + 1)) break;
        result.Nodes = racer.Nodes();
        return result;
    }

    // Without a win, the best placement first: when some root move reaches the ceiling, every root
    // move asked for that much has answered exactly (B* and n*) or with a bound below it, and
    // only the former can be chosen. Asking every move for the ceiling costs little when none
    // reaches it, since the count of squares to take prunes at once.
    if (depth > 1) {
        std::int32_t bestScore = LowestScore;
        for (int i = 0; i < total; ++i) {
            const TMove m = list[i];
            const std::int32_t gain = racer.Share(IndexOf(m.To)) - racer.Share(IndexOf(m.From));
            const TValue v =
                racer.Solve(child(m), racer.Score() + gain, depth - 1, racer.Ceiling());
            if (racer.PumpAndTestStop()) {
                result.Nodes = racer.Nodes();
                return result;
            }
            if (v.Exact && v.Value == racer.Ceiling()) {
                const std::int32_t score = v.Value + noise.DrawMax(v.Count);
                if (score > bestScore) bestScore = score, result.Move = m;
            }
        }
        if (bestScore != LowestScore) {
            result.Score = bestScore;
            for (int i = 0; i < total; ++i)
                if (finish(i + 1)) break;
            result.Nodes = racer.Nodes();
            return result;
        }
    }

    // Without a win: B* and n* of each root move, against the best so far. The moves are taken
    // by their gain, best first, so that a good B* prunes the others early; the choice is still
    // the first in list order among the highest scores, and the reports count the finished
    // moves. At depth 1 every root move is one leaf and draws once, in list order, as in the
    // exhaustive search.
    std::int32_t order[TMoveList::Capacity];
    for (int i = 0; i < total; ++i) order[i] = i;
    if (depth > 1) {
        auto gainOf = [&](int i) {
            return racer.Share(IndexOf(list[i].To)) - racer.Share(IndexOf(list[i].From));
        };
        std::sort(order, order + total, [&](int x, int y) {
            return gainOf(x) != gainOf(y) ? gainOf(x) > gainOf(y) : x < y;
        });
    }
    std::int32_t bestB = LowestScore, bestScore = LowestScore;
    int bestIndex = total;
    for (int k = 0; k < total; ++k) {
        const int i = order[k];
        const TMove m = list[i];
        const std::int32_t gain = racer.Share(IndexOf(m.To)) - racer.Share(IndexOf(m.From));
        // A tie with the best so far matters with the noise on, or when this move comes first.
        std::int32_t threshold = LowestScore;
        if (bestB != LowestScore)
            threshold = racer.CountTies() || i < bestIndex ? bestB : bestB + 1;
        const TValue v = racer.Solve(child(m), racer.Score() + gain, depth - 1, threshold);
        if (v.Exact && v.Value != LowestScore && (depth == 1 || v.Value >= threshold)) {
            const std::int32_t score = v.Value + noise.DrawMax(v.Count);
            if (TakesOver(score, i, bestScore, bestIndex)) {
                bestScore = score;
                bestB = std::max(bestB, v.Value);
                bestIndex = i;
                result.Move = m;
            }
        }
        if (finish(k + 1)) break;
    }
    result.Score = bestScore;
    result.Nodes = racer.Nodes();
    return result;
}

}  // namespace pinarki
