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
//    request (nothing stored, its answer unused). On one thread the same steps run on the root
//    splitter, which then takes the moves in turn as a plain loop would, reporting and pumping
//    after each: the node counts are the serial search's.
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

namespace {

// The root's three steps (the quickest win, the ceiling, B* and n* of each move against the best
// so far), each on the root splitter (rootsplit.h): on one thread its loop takes the moves in
// turn, on several it shares them out, each thread with its own racer and generator and all of
// them with the one table. Why the choice stays the one-thread choice is 7 above.
class TRaceRoot {
  public:
    TRaceRoot(TRacer& racer, const TMoveList& list, std::int32_t depth, std::int32_t threads,
              TRandom& noise, const TProgressProc* progress)
        : racer_(racer),
          list_(list),
          total_(list.size()),
          depth_(depth),
          threads_(threads),
          serial_(threads <= 1),
          noise_(noise),
          progress_(progress),
          stop_(racer.Engine().Stop()) {
        if (serial_) return;
        const std::uint64_t base = noise.NextBase();
        helperNoise_.reserve(std::size_t(threads - 1));
        for (std::int32_t t = 1; t < threads; ++t) {
            helperNoise_.push_back(noise.ForThread(base, std::uint32_t(t)));
            helpers_.push_back(racer.Helper());
        }
        racer.SetHelpers(&helpers_);
    }

    // Each returns whether it decided the search (a choice made or the stop seen).
    bool QuickestWin(TPrunedOutcome& result);
    bool Ceiling(TPrunedOutcome& result);
    void Best(TPrunedOutcome& result);

  private:
    TRacer& RacerOf(std::int32_t t) { return t == 0 ? racer_ : *helpers_[std::size_t(t - 1)]; }
    TRandom& NoiseOf(std::int32_t t) { return t == 0 ? noise_ : helperNoise_[std::size_t(t - 1)]; }
    Bitboard Child(TMove m) const {
        return racer_.Own() ^ SquareBB(IndexOf(m.From)) ^ SquareBB(IndexOf(m.To));
    }
    std::int32_t Gain(TMove m) const {
        return racer_.Share(IndexOf(m.To)) - racer_.Share(IndexOf(m.From));
    }
    bool Stopped() const { return stop_.load(std::memory_order_relaxed); }
    std::uint64_t Nodes() const {
        std::uint64_t n = racer_.Nodes();
        for (const auto& helper : helpers_) n += helper->Nodes();
        return n;
    }
    // Each handed on by one reference, which std::function holds without allocating: the root on
    // one thread allocates nothing.
    template <class Task, class Finished>
    void Split(std::int32_t alone, const Task& task, const Finished& finished,
               const std::atomic<bool>* cut) {
        const auto taskRef = [&task](std::int32_t thread, std::int32_t k) { task(thread, k); };
        const auto finishedRef = [&finished](std::int32_t done) { finished(done); };
        SplitRoot(racer_.Engine(), threads_, total_, serial_ ? total_ : alone, taskRef,
                  racer_.Pump(), finishedRef, cut);
    }
    // The reports of a step that reports nothing while it runs: every move at the end.
    void ReportAll() {
        for (std::int32_t i = 0; i < total_; ++i) {
            if (progress_ != nullptr) (*progress_)(i + 1, total_);
            if (racer_.PumpAndTestStop()) break;
        }
    }

    TRacer& racer_;
    const TMoveList& list_;
    const std::int32_t total_;
    const std::int32_t depth_;
    const std::int32_t threads_;
    const bool serial_;
    TRandom& noise_;
    const TProgressProc* progress_;
    const std::atomic<bool>& stop_;
    std::vector<TRandom> helperNoise_;
    std::vector<std::unique_ptr<TRacer>> helpers_;
    std::mutex mutex_;
};

// The quickest win, by increasing length: the first root move in list order that wins.
bool TRaceRoot::QuickestWin(TPrunedOutcome& result) {
    const Bitboard own = racer_.Own();
    if (!racer_.CanWin() || racer_.Unfilled(own) > depth_) return false;
    // A move after a known winner cannot be the choice. On several threads a thread searching one
    // is told to abandon it (its racer's cut flag), and its answer is not used; on one thread the
    // winner's flag ends the splitter's loop after the winner's pump, where the plain loop ends.
    std::vector<std::int32_t> running;
    std::unique_ptr<std::atomic<bool>[]> abandon;
    if (!serial_) {
        running.resize(std::size_t(threads_));
        abandon = std::make_unique<std::atomic<bool>[]>(std::size_t(threads_));
    }
    const auto none = [](std::int32_t) {};
    for (std::int32_t k = std::max(1, racer_.Unfilled(own)); k <= depth_; ++k) {
        std::int32_t winner = total_;  // guarded by mutex_, with running
        std::atomic<bool> found{false};
        std::fill(running.begin(), running.end(), total_);
        for (std::int32_t t = 0; t < threads_ && !serial_; ++t)
            RacerOf(t).SetCut(&abandon[std::size_t(t)]);
        const auto task = [&](std::int32_t t, std::int32_t i) {
            if (!serial_) {
                const std::lock_guard lock(mutex_);
                if (i > winner) return;  // a move before it wins already
                running[std::size_t(t)] = i;
                abandon[std::size_t(t)].store(false, std::memory_order_relaxed);
            }
            const bool wins = RacerOf(t).WinWithin(Child(list_[i]), k - 1);
            if (RacerOf(t).Stopped() || !wins) return;
            const std::lock_guard lock(mutex_);
            winner = std::min(winner, i);
            found.store(true, std::memory_order_relaxed);
            for (std::int32_t u = 0; u < threads_ && !serial_; ++u)
                if (running[std::size_t(u)] > winner)
                    abandon[std::size_t(u)].store(true, std::memory_order_relaxed);
        };
        Split(0, task, none, serial_ ? &found : nullptr);
        for (std::int32_t t = 0; t < threads_ && !serial_; ++t) RacerOf(t).SetCut(nullptr);
        if (Stopped()) {
            result.Nodes = Nodes();
            return true;
        }
        if (winner < total_) {
            result.Move = list_[winner];
            result.Score = RaceWinScore + depth_ - k;
            ReportAll();
            result.Nodes = Nodes();
            return true;
        }
    }
    return false;
}

// Without a win, the best placement first: when some root move reaches the ceiling, every root
// move asked for that much has answered exactly (B* and n*) or with a bound below it, and only the
// former can be chosen: the first in list order of the highest scores among them. Asking every
// move for the ceiling costs little when none reaches it, since the count of squares to take
// prunes at once.
bool TRaceRoot::Ceiling(TPrunedOutcome& result) {
    if (depth_ <= 1) return false;
    std::int32_t bestScore = LowestScore;  // guarded by mutex_, with bestIndex
    std::int32_t bestIndex = total_;
    const auto take = [&](std::int32_t t, std::int32_t i, std::uint32_t count) {
        const std::int32_t score = racer_.Ceiling() + NoiseOf(t).DrawMax(count);
        const std::lock_guard lock(mutex_);
        if (TakesOver(score, i, bestScore, bestIndex)) bestScore = score, bestIndex = i;
    };
    // On one thread a move draws once the pump after it has run without raising the stop, as the
    // plain loop does: its draw waits for the next move, or the end of the step.
    std::int32_t pending = -1;
    std::uint32_t pendingCount = 0;
    const auto settle = [&] {
        if (pending >= 0) take(0, pending, pendingCount);
        pending = -1;
    };
    const auto task = [&](std::int32_t t, std::int32_t i) {
        if (serial_) settle();
        TRacer& mine = RacerOf(t);
        const TMove m = list_[i];
        const TValue v = mine.Solve(Child(m), mine.Score() + Gain(m), depth_ - 1, mine.Ceiling());
        if (!serial_ && Stopped()) return;
        if (!v.Exact || v.Value != mine.Ceiling()) return;
        if (serial_)
            pending = i, pendingCount = v.Count;
        else
            take(t, i, v.Count);
    };
    Split(
        0, task, [](std::int32_t) {}, nullptr);
    if (Stopped()) {
        result.Nodes = Nodes();
        return true;
    }
    settle();
    if (bestScore == LowestScore) return false;
    result.Move = list_[bestIndex];
    result.Score = bestScore;
    ReportAll();
    result.Nodes = Nodes();
    return true;
}

// B* and n* of each root move, against the best so far. The moves are taken by their gain, best
// first, so that a good B* prunes the others early; the choice is still the first in list order
// among the highest scores, and the reports count the finished moves. At depth 1 every root move
// is one leaf and draws once, in list order, as in the exhaustive search. On several threads the
// first move runs alone and shares out its first line.
void TRaceRoot::Best(TPrunedOutcome& result) {
    std::int32_t order[TMoveList::Capacity];
    for (int i = 0; i < total_; ++i) order[i] = i;
    if (depth_ > 1) {
        const auto gainOf = [&](int i) { return Gain(list_[i]); };
        std::sort(order, order + total_, [&](int x, int y) {
            return gainOf(x) != gainOf(y) ? gainOf(x) > gainOf(y) : x < y;
        });
    }
    std::int32_t bestB = LowestScore, bestScore = LowestScore;  // guarded by mutex_
    int bestIndex = total_;
    const auto task = [&](std::int32_t t, std::int32_t k) {
        TRacer& mine = RacerOf(t);
        const int i = order[k];
        const TMove m = list_[i];
        // A tie with the best so far matters with the noise on, or when this move comes first.
        std::int32_t threshold = LowestScore;
        {
            const std::lock_guard lock(mutex_);
            if (bestB != LowestScore)
                threshold = mine.CountTies() || i < bestIndex ? bestB : bestB + 1;
        }
        const TValue v =
            mine.Solve(Child(m), mine.Score() + Gain(m), depth_ - 1, threshold, !serial_ && k == 0);
        if (!serial_ && Stopped()) return;
        if (!v.Exact || v.Value == LowestScore || (depth_ > 1 && v.Value < threshold)) return;
        const std::int32_t score = v.Value + NoiseOf(t).DrawMax(v.Count);
        const std::lock_guard lock(mutex_);
        if (TakesOver(score, i, bestScore, bestIndex)) {
            bestScore = score;
            bestB = std::max(bestB, v.Value);
            bestIndex = i;
            result.Move = m;
        }
    };
    const auto finished = [&](std::int32_t done) {
        if (progress_ != nullptr) (*progress_)(done, total_);
    };
    Split(1, task, finished, nullptr);
    result.Score = bestScore;
    result.Nodes = Nodes();
}

}  // namespace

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
    // A root this shallow, or of one move, takes less time than waking the helper threads.
    const bool shared = options.Threads > 1 && depth >= SplitDepth && list.size() > 1;
    const TProgressProc* progress = options.Progress ? &options.Progress : nullptr;
    TRaceRoot steps(racer, list, depth, shared ? options.Threads : 1, noise, progress);
    if (!steps.QuickestWin(result) && !steps.Ceiling(result)) steps.Best(result);
    return result;
}

}  // namespace pinarki
