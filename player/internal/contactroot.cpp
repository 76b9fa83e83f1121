// The roots of the contact search of the normal mode: the iterations, on one thread and on
// several.
//
// 4. The root keeps the first best move. The plain search keeps, in list order, the first move
//    whose score is strictly above all before it: the move of the largest value, the earliest
//    of equals, never one that scores LowestScore. The root here may look at the moves in another
//    order (last iteration's choice first); each move is searched once with beta = INT32_MAX and
//    alpha = the best value so far, less one when the move comes earlier in the list than the
//    current best (an equal score takes over then). A move that would take over scores above
//    that alpha and so gets its exact value; one that would not returns an upper bound at most
//    alpha. The root's score is therefore exact and its move the plain search's move.
//
// 7. Several threads. From SplitDepth on, an iteration's root moves are shared out among the
//    threads (rootsplit.h), and so are the moves of every node on the first line (the node
//    reached by the first move tried at each node above it) once its first move has been
//    searched and did not cut. Each move is searched whole by one thread, on that thread's own
//    board with its own killers, history and generator, against the node's best so far as it
//    stands when the move starts; all threads share the one table. Why the result is unchanged:
//    - every entry is read and written whole under its bucket's lock (tablelock.h), and every
//      entry any thread writes is a true noise-free bound of its key (5), so 3 and 4 hold for
//      every search whatever the table holds;
//    - a move searched against an older, lower best gets a window at least as wide as the one
//      the serial order would give it: its value is exact where the serial search's is, and a
//      bound (at most that alpha) where the serial search's is a bound. At an inner node the
//      largest of the children's results is then the node's fail-soft result as in 3 (a bound
//      at most alpha is at most every later alpha). At the root, a move's upper bound is below
//      the best so far when it comes earlier in the list and at most that best otherwise; the
//      best only rises, and a later best of the same score is always earlier in the list, so
//      such a move never takes over, and the root's result is 4's whatever the order in which
//      the moves finish;
//    - a node that cuts on one thread ends the searches of its other moves on the others. Their
//      nodes return at once and store nothing (as on a stop), their values are never used, and
//      the node returns its best, which is at least beta: a true fail-soft bound;
//    - the noise: every leaf of the final iteration's tree is read by one thread at most once
//      (each move is searched once, by one thread; an abandoned search is never taken up
//      again), and draws from that thread's generator, whose next draw is independent of
//      everything that decided which leaf reads it (the other threads' draws, the timing, the
//      table). So the draws still have the law of a fixed assignment as in 6, and for every
//      fixed assignment and every timing the result is the plain search's.
//    On one thread nothing of this runs: no lock is taken and the node counts are the serial
//    search's.
//
// Iterative deepening runs depths 1 to the given depth on the same table; only the last
// iteration reports progress, so the root's report is (1, n) .. (n, n) once. A search that goes
// on from the last one (TSearchOptions::Continued: the thinking-time driver asks for depth after
// depth of one position) runs only its last iteration, on the table and with the root's choice
// the last search left: the earlier iterations ran there, in the earlier search, and as in 6 they
// only ordered the moves and left true noise-free bounds, whose draws are independent of this
// iteration's. Should the table hold another position's entries instead, they are true bounds of
// their own keys all the same (5). Its killers and history start empty; they only order the
// moves.
//
// Every node of depth 1 or more pumps after every move it tries and tests the stop request right
// after; a stop unwinds at once, stores nothing, and the caller answers NullMove. On several
// threads only the caller's thread pumps and reports; the others test the stop request as often, so
// a stop ends every thread within one pump. Nothing is allocated per node: the move lists live on
// the stack and the table is the engine's (contacttable.h: 16 MB by default, in buckets of two
// 32-byte entries, in 2 MB pages where the system offers them, shared by all threads); a search on
// several threads allocates a searcher per helper thread (about 40 KB: board, killers, history)
// once, and wakes the engine's parked helper threads at each shared-out node (a few per
// iteration); each search takes a new generation number and treats the entries of other
// generations as empty, so its node count does not depend on earlier searches (except a search
// that goes on from the last).
#include <memory>
#include <mutex>
#include <vector>

#include "contact.h"
#include "contactsearcher.h"

namespace pinarki {

namespace {

// Below this many nodes searched so far the next iteration stays on the caller's thread: it
// takes less time than waking the helper threads and waiting for them.
constexpr std::uint64_t SplitNodes = 20000;

// One iteration at the root: on one thread the root's moves in turn, on several shared out
// (rootsplit.h), each searched whole by one thread against the best found so far by any of them,
// the first alone. `root`: the root's board for the helpers (none on one thread).
std::int32_t RootIteration(TContactSearcher& searcher, const TContactSearcher* root,
                           std::vector<std::unique_ptr<TContactSearcher>>& helpers,
                           std::int32_t threads, const TMoveList& list, std::int32_t depth,
                           int first, int& bestIndex, TMove& best, const TProgressProc* progress) {
    searcher.CountNode();
    const int n = list.size();
    if (first >= n) first = -1;
    const bool serial = threads <= 1;
    std::mutex mutex;
    std::int32_t bestScore = LowestScore;  // guarded by mutex, with bestIndex
    bestIndex = -1;
    const auto task = [&](std::int32_t thread, std::int32_t k) {
        const int i = RootOrder(k, first);
        std::int32_t alpha;
        {
            const std::lock_guard lock(mutex);
            alpha = RootAlpha(i, bestIndex, bestScore);
        }
        TContactSearcher& mine = thread == 0 ? searcher : *helpers[std::size_t(thread - 1)];
        // A split below the first move (which runs alone, before any helper starts) left the
        // helpers on another board.
        if (thread != 0) mine.Adopt(*root, nullptr);
        // Only a root shared out shares out its first line.
        const std::int32_t v = mine.RootMove(depth, list[i], alpha, !serial && k == 0);
        // A move ended by the stop: on several threads its value is not taken (the result is
        // NullMove either way; on one thread the plain root's loop takes it).
        if (!serial && searcher.StopRequested()) return;
        const std::lock_guard lock(mutex);
        if (v != LowestScore && TakesOver(v, i, bestScore, bestIndex)) {
            bestScore = v;
            bestIndex = i;
        }
    };
    const auto finished = [&](std::int32_t done) {
        if (progress != nullptr && *progress) (*progress)(done, n);
    };
    // Each handed on by one reference, which std::function holds without allocating: the root on
    // one thread allocates nothing.
    const auto taskRef = [&task](std::int32_t thread, std::int32_t k) { task(thread, k); };
    const auto finishedRef = [&finished](std::int32_t done) { finished(done); };
    SplitRoot(searcher.Engine(), threads, n, serial ? n : 1, taskRef, searcher.Pump(), finishedRef,
              nullptr);
    if (bestIndex >= 0) best = list[bestIndex];
    return bestScore;
}

}  // namespace

TPrunedOutcome SearchContact(TEngine& engine, const TPosition& root, std::int32_t depth,
                             TRandom& noise, const TSearchOptions& options) {
    // Going on from the last search: only the last iteration, on the table it left.
    const TSearchOptions::TContinued* continued = depth > 1 ? options.Continued : nullptr;
    const bool split = options.Threads > 1 && depth >= SplitDepth;
    engine.ContactTable().NewSearch(continued != nullptr, split);
    TContactSearcher searcher(engine, root, noise, options.Pump);
    // The helper threads' searchers, each with its own board, generator, killers and history.
    std::vector<TRandom> helperNoise;
    std::vector<std::unique_ptr<TContactSearcher>> helpers;
    std::unique_ptr<const TContactSearcher> rootCopy;  // the root's board and sums, never searched
    TMoveList list;
    root.GenerateMoves(list);
    if (split) {
        const std::uint64_t base = noise.NextBase();
        helperNoise.reserve(std::size_t(options.Threads - 1));
        for (std::int32_t t = 1; t < options.Threads; ++t) {
            helperNoise.push_back(noise.ForThread(base, std::uint32_t(t)));
            helpers.push_back(
                std::make_unique<TContactSearcher>(engine, root, helperNoise.back(), TPump{}));
        }
        searcher.SetHelpers(&helpers);
        rootCopy = std::make_unique<TContactSearcher>(engine, root, noise, TPump{});
    }
    TPrunedOutcome out;
    int first = -1;
    std::int32_t from = 1;
    std::uint64_t earlierNodes = 0;
    if (continued != nullptr) {
        from = depth;
        earlierNodes = continued->Nodes;
        const TMoveList moves = root.GenerateMoves();
        for (int i = 0; i < moves.size(); ++i)
            if (moves[i] == continued->First) first = i;
    }
    for (std::int32_t d = from; d <= depth; ++d) {
        int bestIndex = -1;
        TMove move = NullMove;
        const TProgressProc* progress = d == depth ? &options.Progress : nullptr;
        // A tree that small takes less time than waking the helper threads.
        const bool shared =
            split && d >= SplitDepth && earlierNodes + searcher.Nodes() >= SplitNodes;
        out.Score = RootIteration(searcher, rootCopy.get(), helpers, shared ? options.Threads : 1,
                                  list, d, first, bestIndex, move, progress);
        out.Move = move;
        // A root without moves has nothing deeper to look at.
        if (searcher.StopRequested() || list.size() == 0) break;
        first = bestIndex;
    }
    out.Nodes = searcher.Nodes();
    for (const auto& helper : helpers) out.Nodes += helper->Nodes();
    return out;
}

}  // namespace pinarki
