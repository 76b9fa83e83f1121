// The contact search of the normal mode.
//
// The plain contact search (search.cpp, the exhaustive mode) walks every line to the full depth.
// This one returns the same move and score, and with the random term on chooses every move with
// the same probability, while it visits a small part of that tree. Why that holds:
//
// 1. The shape of the scores. A leaf's score from its own side is 10k + R (k an integer, R the
//    draw, 0..9), and every leaf of one search lies at remaining depth 0. A node of remaining
//    depth r takes the largest of its children's scores after NegateScore, so each real value it
//    can return is s (10k + R) for some leaf, with s = (-1)^r. LowestScore (a node without moves)
//    negates to itself and is below every real value at every level.
//
// 2. LowestScore exactly when no line is complete. A node's value is LowestScore if and only if
//    no sequence of r moves from it exists: a complete line ends in a real leaf, which makes its
//    first move real at every level above it; without one, every child is LowestScore (or there
//    is no child). The search below keeps beta above LowestScore at every node (a parent with no
//    alpha yet hands its child a beta of INT32_MAX), so a node whose value is LowestScore sees
//    only LowestScore children, never cuts off, and returns LowestScore; and a node with a real
//    value either searches the child with the complete line or cuts off on a real score. So a
//    search returns LowestScore exactly when the node's value is LowestScore, and any other
//    bound it returns is a bound on a real value, which negates as usual.
//
// 3. Fail-soft alpha-beta is exact. With 2, NegateScore is an ordinary negation on every value
//    that a bound can be about, and the classic argument goes through: a node searched with the
//    window (alpha, beta) returns v with v = value when alpha < v < beta, value <= v when
//    v <= alpha, value >= v when v >= beta. LowestScore never raises alpha (alpha starts from
//    LowestScore, meaning none, and rises only on a strictly larger score) and never cuts off.
//    A fail-hard search would clamp a LowestScore child to alpha and lose fact 2.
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
// 5. The noise-free part. Let F_r(v) be the multiple of 10 that a value of remaining depth r
//    carries without its draw: floor(v / 10) * 10 for even r, -floor(-v / 10) * 10 for odd r, and
//    LowestScore for LowestScore. F_r is monotone, so it commutes with the largest of the
//    children; F_r(-v) = -F_(r-1)(v), so it commutes with the negation. Hence F of a node's value
//    is the node's value with every draw 0, whatever the draws were, and a fail-soft bound v on
//    the noisy value gives the bound F_r(v) on the noise-free value (F_r is monotone). The table
//    keeps only these noise-free bounds, keyed on the whole position (both boards, the side to
//    move) and the remaining depth, which alone fix a node's noise-free value. A noise-free bound
//    L <= F <= U gives back noisy bounds that hold for any draws: for even r the noisy value lies
//    in [F, F + 9], so L <= value <= U + 9; for odd r it lies in [F - 9, F], so
//    L - 9 <= value <= U. With the noise off the slack is 0 and the bounds are exact.
//
// 6. The noise. Fix every draw of every leaf of the final iteration's tree in advance, all
//    independent. For each such assignment the search returns the plain search's move and score
//    (3, 4; the table's bounds hold whatever the draws), reading only some leaves, each at most
//    once: no move is searched twice within an iteration and no noisy value is ever stored. The
//    leaves it reads draw fresh values in the order it reads them, which has the same joint law
//    as reading the fixed ones. So the result has the plain search's distribution. The earlier
//    iterations only order the moves and fill the table with true noise-free bounds; their draws
//    are independent of the final tree's. A re-search of the same subtree within an iteration
//    (a null-window test followed by a wider one) would read a second, independent sample of the
//    same leaves; there is none here.
//
// Inside the tree the moves are tried in any order (the table's move, two killers per ply,
// then by how far the move brings the mover forward and by history; only the first few are
// sorted, since a cut comes early or not at all). The nodes of depth 1 are scored in place from
// the moves' squares, like those of the race search: their score is the best change of the
// mover's running sum plus, with the noise on, the smallest of the draws of the leaves that
// reach it (the leaves score for the other side), one draw per such leaf. Such a node stops
// early when the pieces seen so far already prove a score of at least beta whatever the draws
// (the largest draw assumed), and returns that bound.
//
// A node of depth 2 whose first move did not cut most likely fails low, and most of its work
// would be setting up every other move only to find a reply that refutes it. It bounds each
// further move first. A move changes the board on two squares: its origin empties, its
// destination fills. So a step of the other side found before the move stays legal unless the
// move lands on the step's square, and a single jump unless the move lands where the jump lands
// or takes away the piece it goes over (TReplyWitnesses). After the move and such a reply the
// leaf scores at most the largest draw plus the two sums, so the move's value is at most that.
// When that is at most the node's alpha the move is passed over and the bound stands for its
// value: 3 holds for any upper bound, and a move with a legal reply has a real value (2). No
// leaf is read for it, so 6 is untouched.
//
// A node of depth 3 does the same one ply further (FollowUpBound). After its move and such a
// reply, the mover's best follow-up is scored by a leaf for the other side, whose draw can only
// lower the mover's value: so the move is worth at most the score after the move, the reply and
// the follow-up that gains the most, found from the two changed squares without setting anything
// up. The follow-ups are looked at piece by piece and the look stops at the first that would
// lift the bound above alpha. When the mover has no follow-up at all, the reply would give the
// replier the lowest score and bound nothing, so the move is searched.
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
#include "contact.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "contacttable.h"
#include "engine.h"
#include "evaluate.h"
#include "movegen.h"
#include "position.h"
#include "random.h"
#include "rootsplit.h"

namespace pinarki {

namespace {

constexpr std::int32_t NoAlpha = LowestScore;
constexpr std::int32_t NoBeta = INT32_MAX;

constexpr std::int32_t ChildAlpha(std::int32_t beta) {
    return beta == NoBeta ? NoAlpha : -beta;
}
constexpr std::int32_t ChildBeta(std::int32_t alpha) {
    return alpha == NoAlpha ? NoBeta : -alpha;
}

// The index of the root move tried k-th: last iteration's choice `first` (or -1) first, then
// the list order.
constexpr int RootOrder(int k, int first) {
    return first < 0 ? k : k == 0 ? first : k - 1 < first ? k - 1 : k;
}
// The alpha of root move `i` against the best so far (see 4 above): one less when the move comes
// earlier in the list than the best, so that an equal score takes over.
constexpr std::int32_t RootAlpha(int i, int bestIndex, std::int32_t bestScore) {
    return bestIndex < 0 ? NoAlpha : i < bestIndex ? bestScore - 1 : bestScore;
}

constexpr std::int32_t Floor10(std::int32_t v) {
    return v - ((v % 10) + 10) % 10;
}
// The value without its draws, for a node of remaining depth `depth` (see 5 above).
constexpr std::int32_t NoiseFree(std::int32_t v, std::int32_t depth) {
    if (v == LowestScore) return v;
    return depth & 1 ? -Floor10(-v) : Floor10(v);
}

constexpr std::uint16_t PackMove(TMove m) {
    return std::uint16_t(IndexOf(m.From) * 64 + IndexOf(m.To));
}

// The smallest weight over the squares of `dests`; INT32_MAX when there are none.
std::int32_t NearestWeight(Bitboard dests, const TWeights& w) {
    std::int32_t nearest = INT32_MAX;
    for (; dests; dests &= dests - 1) nearest = std::min(nearest, w[LowestSquare(dests)]);
    return nearest;
}

// --- The replies that outlive a move ----------------------------------------------------------

// Single steps and single jumps of the side not to move, the best few by how far they bring it
// forward: the replies that bound a move at a node of depth 2 or 3 (see the account above).
class TReplyWitnesses {
  public:
    TReplyWitnesses(const TMoveMasks& masks, Bitboard pieces, const TWeights& w) {
        struct TShape {
            Bitboard Mask;
            int Offset;
            bool Jump;
        };
        const TShape shapes[] = {
            {masks.JumpUpFile, 8, true},  {masks.JumpDownFile, -8, true},
            {masks.JumpUpRank, 1, true},  {masks.JumpDownRank, -1, true},
            {masks.StepUpFile, 8, false}, {masks.StepDownFile, -8, false},
            {masks.StepUpRank, 1, false}, {masks.StepDownRank, -1, false},
        };
        for (const TShape& shape : shapes)
            for (Bitboard b = pieces & shape.Mask; b; b &= b - 1) {
                const int from = LowestSquare(b);
                const int to = from + (shape.Jump ? 2 : 1) * shape.Offset;
                Insert({w[to] - w[from], std::int8_t(from), std::int8_t(to),
                        std::int8_t(shape.Jump ? from + shape.Offset : -1)});
            }
    }

    struct TWitness {
        std::int32_t Delta;          // the change of the replier's sum
        std::int8_t From, To, Over;  // Over: the square jumped over, -1 for a step
    };

    // The reply that gains the most of those that stay legal after the move from `from` to
    // `to`, or null when the move disturbs every one of them.
    const TWitness* After(int from, int to) const {
        for (int i = 0; i < count_; ++i)
            if (witnesses_[i].To != to && witnesses_[i].Over != from) return &witnesses_[i];
        return nullptr;
    }

  private:
    static constexpr int Kept = 3;

    void Insert(TWitness x) {
        if (count_ == Kept && witnesses_[Kept - 1].Delta <= x.Delta) return;
        int i = count_ < Kept ? count_++ : Kept - 1;
        for (; i > 0 && witnesses_[i - 1].Delta > x.Delta; --i) witnesses_[i] = witnesses_[i - 1];
        witnesses_[i] = x;
    }

    TWitness witnesses_[Kept]{};
    int count_ = 0;
};

// --- The search -------------------------------------------------------------------------------

class TContactSearcher {
  public:
    // `pump`: the caller's on its own thread, none on a helper thread.
    TContactSearcher(TEngine& engine, const TPosition& root, TRandom& noise, TPump pump)
        : engine_(engine),
          table_(engine.ContactTable()),
          stop_(engine.Stop()),
          pos_(root),
          noise_(noise),
          pump_(pump),
          slack_(noise.Enabled() ? 9 : 0) {
        contactWhite_ = eval::Sum(eval::ContactWhite, pos_.Pieces(CellWhite));
        contactBlack_ = eval::Sum(eval::ContactBlack, pos_.Pieces(CellBlack));
    }

    std::uint64_t Nodes() const { return nodes_; }
    int RootMoves() const { return rootMoves_; }
    void CountNode() { ++nodes_; }
    TPump& Pump() { return pump_; }
    TEngine& Engine() const { return engine_; }
    bool StopRequested() const { return stop_.load(std::memory_order_relaxed); }
    // One iteration at the root. `first`: the index of the move to try first, or -1. Sets
    // `bestIndex` to the index of the chosen move, or -1.
    std::int32_t Root(std::int32_t depth, int first, int& bestIndex, TMove& best,
                      const TProgressProc* progress);
    // The value of the root move `m` at `depth`, searched against `alpha` as the root does.
    // `pv`: the root's first move, whose first moves may be shared out further (SplitNode).
    std::int32_t RootMove(std::int32_t depth, TMove m, std::int32_t alpha, bool pv) {
        const std::int32_t delta = Delta(m);
        MakeMove(m, delta);
        const std::int32_t v =
            NegateScore(depth == 1 ? Leaf() : Node(depth - 1, NoAlpha, ChildBeta(alpha), 1, pv));
        UndoMove(m, delta);
        return v;
    }
    // A helper thread takes over the board of the node that shares out its moves.
    void Adopt(const TContactSearcher& from, const std::atomic<bool>* cut) {
        pos_ = from.pos_;
        contactWhite_ = from.contactWhite_;
        contactBlack_ = from.contactBlack_;
        cut_ = cut;
    }
    // The helpers of a search on several threads; none on one thread.
    void SetHelpers(std::vector<std::unique_ptr<TContactSearcher>>* helpers) { helpers_ = helpers; }

  private:
    // `pv`: reached by the first move tried at every node above it (see SplitNode).
    std::int32_t Node(std::int32_t depth, std::int32_t alpha, std::int32_t beta, int ply,
                      bool pv = false);
    std::int32_t SplitNode(std::int32_t depth, std::int32_t beta, int ply, TMove* moves, int n,
                           std::int32_t& best, std::int32_t& a, TMove& bestMove);
    std::int32_t Delta(TMove m) const {
        const TWeights& w = pos_.GetTurn() == CellWhite ? eval::ContactWhite : eval::ContactBlack;
        return w[IndexOf(m.To)] - w[IndexOf(m.From)];
    }

    std::int32_t Leaf() {
        ++nodes_;
        return noise_.Draw() + eval::ContactScore(pos_.GetTurn(), contactWhite_, contactBlack_);
    }
    std::int32_t Leaves(std::int32_t beta);
    // The contact score for the side to move, without the draw, after a move of its own that
    // changes its sum by `own` and a reply that changes the other side's by `reply`.
    std::int32_t AfterBoth(std::int32_t own, std::int32_t reply) const {
        return pos_.GetTurn() == CellWhite
                   ? eval::ContactScore(CellWhite, contactWhite_ + own, contactBlack_ + reply)
                   : eval::ContactScore(CellBlack, contactWhite_ + reply, contactBlack_ + own);
    }
    bool FollowUpBound(TMove m, std::int32_t delta, const TReplyWitnesses::TWitness& reply,
                       std::int32_t alpha, std::int32_t& bound) const;
    // The bound of a move at a node of depth 2 or 3 against a reply that stays legal (see the
    // account above): true, with `bound`, when it is at most `alpha`.
    bool MoveBound(std::int32_t depth, TMove m, std::int32_t delta,
                   const TReplyWitnesses::TWitness& reply, std::int32_t alpha,
                   std::int32_t& bound) const {
        if (depth != 2) return FollowUpBound(m, delta, reply, alpha, bound);
        bound = slack_ + AfterBoth(delta, reply.Delta);
        return bound <= alpha;
    }

    bool Probe(std::uint64_t hash, std::int32_t depth, std::uint16_t& move, TContactEntry& exact) {
        return table_.Probe(hash, pos_.Pieces(CellWhite), pos_.Pieces(CellBlack), pos_.GetTurn(),
                            depth, move, exact);
    }
    void Store(std::uint64_t hash, std::int32_t depth, std::int32_t lower, std::int32_t upper,
               std::uint16_t move) {
        table_.Store(hash, pos_.Pieces(CellWhite), pos_.Pieces(CellBlack), pos_.GetTurn(), depth,
                     lower, upper, move);
    }

    void MakeMove(TMove m, std::int32_t delta) {
        pos_.MakeMove(m);
        pos_.SetTurn(TurnToggle);
        (pos_.GetTurn() == CellWhite ? contactBlack_ : contactWhite_) += delta;
    }
    void UndoMove(TMove m, std::int32_t delta) {
        (pos_.GetTurn() == CellWhite ? contactBlack_ : contactWhite_) -= delta;
        pos_.MovePiece(m.To, m.From);
        pos_.SetTurn(TurnToggle);
    }
    // The stop request, or a cut found by another thread at the node that shared out the move
    // being searched: either way every level returns at once and stores nothing.
    bool PumpAndTestStop() {
        pump_();
        return stop_.load(std::memory_order_relaxed) ||
               (cut_ != nullptr && cut_->load(std::memory_order_relaxed));
    }

    TEngine& engine_;
    TContactTable& table_;
    const std::atomic<bool>& stop_;
    TPosition pos_;
    TRandom& noise_;
    TPump pump_;
    const std::int32_t slack_;  // the largest draw
    std::vector<std::unique_ptr<TContactSearcher>>* helpers_ = nullptr;
    const std::atomic<bool>* cut_ = nullptr;
    std::uint64_t nodes_ = 0;
    int rootMoves_ = 0;
    std::int32_t contactWhite_ = 0, contactBlack_ = 0;
    TMove killers_[MaxSearchDepth + 1][2]{};
    std::int32_t history_[2][64][64]{};
};

// The score of a node of depth 1, from the moves' squares (see above); counts the leaves it
// looks at. Fail-soft: once the moves seen so far prove a score of at least `beta` whatever the
// draws, it returns that bound without looking at the other pieces.
std::int32_t TContactSearcher::Leaves(std::int32_t beta) {
    const bool whiteMoves = pos_.GetTurn() == CellWhite;
    const TWeights& w = whiteMoves ? eval::ContactWhite : eval::ContactBlack;
    const TMoveMasks masks(pos_.Occupied());
    const bool noisy = noise_.Enabled();
    std::int32_t moves = 0, bestDelta = INT32_MAX;
    // With the noise on, the pieces that may reach the best change, to count their moves there.
    struct TCandidate {
        Bitboard Dests;
        std::int32_t Nearest, Delta;
    } candidates[64];
    int candidateCount = 0;
    // The pieces that can jump first: they gain the most, and the bound comes sooner.
    const Bitboard own = pos_.Pieces(pos_.GetTurn());
    for (const Bitboard group : {own & masks.AnyJump, own & ~masks.AnyJump}) {
        for (Bitboard b = group; b; b &= b - 1) {
            const int from = LowestSquare(b);
            const Bitboard dests = Destinations(masks, from);
            moves += PopCount(dests);
            const std::int32_t nearest = NearestWeight(dests, w);
            const std::int32_t delta = nearest - w[from];
            if (dests == 0 || delta > bestDelta) continue;
            bestDelta = delta;
            if (noisy) candidates[candidateCount++] = {dests, nearest, delta};
            // The best leaf scores at most the largest draw plus this for the other side.
            const std::int32_t bound = NegateScore(
                slack_ +
                (whiteMoves
                     ? eval::ContactScore(CellBlack, contactWhite_ + bestDelta, contactBlack_)
                     : eval::ContactScore(CellWhite, contactWhite_, contactBlack_ + bestDelta)));
            if (bound >= beta) {
                nodes_ += std::uint64_t(moves);
                pump_.Many(std::uint32_t(moves),
                           [this] { return stop_.load(std::memory_order_relaxed); });
                return bound;
            }
        }
    }
    std::int32_t atBest = 0;  // how many moves reach the best change
    for (int i = 0; i < candidateCount; ++i)
        if (candidates[i].Delta == bestDelta)
            for (Bitboard to = candidates[i].Dests; to; to &= to - 1)
                atBest += w[LowestSquare(to)] == candidates[i].Nearest;
    nodes_ += std::uint64_t(moves);
    if (moves == 0) return LowestScore;
    // A leaf scores R + 10 x (its mover's distance - the other's) for the other side, so the
    // mover keeps the smallest distance and the smallest of those leaves' draws.
    std::int32_t draw = 0;
    if (noisy) {
        draw = 9;
        for (std::int32_t i = 0; i < atBest; ++i)
            draw = std::min(draw, std::int32_t(noise_.Draw()));
        noise_.Skip(std::uint32_t(moves - atBest));
    }
    const std::int32_t leaf =
        draw + (whiteMoves
                    ? eval::ContactScore(CellBlack, contactWhite_ + bestDelta, contactBlack_)
                    : eval::ContactScore(CellWhite, contactWhite_, contactBlack_ + bestDelta));
    pump_.Many(std::uint32_t(moves), [this] { return stop_.load(std::memory_order_relaxed); });
    return NegateScore(leaf);
}

// The bound of a move at a node of depth 3 (see the account above): true, with `bound`, when
// it is at most `alpha`.
bool TContactSearcher::FollowUpBound(TMove m, std::int32_t delta,
                                     const TReplyWitnesses::TWitness& reply, std::int32_t alpha,
                                     std::int32_t& bound) const {
    const std::uint8_t side = pos_.GetTurn();
    const TWeights& w = side == CellWhite ? eval::ContactWhite : eval::ContactBlack;
    const Bitboard moved = SquareBB(IndexOf(m.From)) | SquareBB(IndexOf(m.To));
    const Bitboard replied = SquareBB(reply.From) | SquareBB(reply.To);
    const Bitboard own = pos_.Pieces(side) ^ moved;
    const TMoveMasks masks(pos_.Occupied() ^ moved ^ replied);
    // The score after the follow-up that brings the mover `gain` nearer.
    const std::int32_t base = AfterBoth(delta, reply.Delta);
    const auto after = [base](std::int32_t gain) { return base + eval::ContactScale * gain; };
    std::int32_t bestGain = INT32_MIN;
    for (const Bitboard group : {own & masks.AnyJump, own & ~masks.AnyJump})
        for (Bitboard b = group; b; b &= b - 1) {
            const int from = LowestSquare(b);
            const Bitboard dests = Destinations(masks, from);
            if (dests == 0) continue;
            const std::int32_t gain = w[from] - NearestWeight(dests, w);
            if (after(gain) > alpha) return false;
            bestGain = std::max(bestGain, gain);
        }
    if (bestGain == INT32_MIN) return false;
    bound = after(bestGain);
    return true;
}

std::int32_t TContactSearcher::Node(std::int32_t depth, std::int32_t alpha, std::int32_t beta,
                                    int ply, bool pv) {
    ++nodes_;
    if (depth == 1) return Leaves(beta);

    const std::uint64_t hash =
        TContactTable::Hash(pos_.Pieces(CellWhite), pos_.Pieces(CellBlack), pos_.GetTurn());
    std::uint16_t tableMove = NoTableMove;
    if (TContactEntry e; Probe(hash, depth, tableMove, e)) {
        if (e.Upper == LowestScore) return LowestScore;
        const bool odd = depth & 1;
        const std::int32_t lower =
            e.Lower == LowestScore ? LowestScore : e.Lower - (odd ? slack_ : 0);
        const std::int32_t upper = e.Upper == NoBeta ? NoBeta : e.Upper + (odd ? 0 : slack_);
        if (lower != LowestScore && (lower >= beta || lower == upper)) return lower;
        if (upper != NoBeta && upper <= alpha) return upper;
    }

    TMoveList list;
    pos_.GenerateMoves(list);
    const int n = list.size();
    if (n == 0) return LowestScore;

    const std::uint8_t side = pos_.GetTurn();
    const TWeights& weights = side == CellWhite ? eval::ContactWhite : eval::ContactBlack;
    TMove* moves = list.data();
    std::int16_t keys[TMoveList::Capacity];
    const TMove killer0 = killers_[ply][0], killer1 = killers_[ply][1];
    for (int i = 0; i < n; ++i) {
        const TMove m = moves[i];
        const int from = IndexOf(m.From), to = IndexOf(m.To);
        if (PackMove(m) == tableMove)
            keys[i] = 32700;
        else if (m == killer0)
            keys[i] = 32600;
        else if (m == killer1)
            keys[i] = 32500;
        else  // forward progress first (-14..14), then history
            keys[i] = std::int16_t((weights[from] - weights[to] + 16) * 1000 +
                                   std::min(history_[side][from][to] >> 4, 999));
    }

    std::int32_t best = LowestScore, a = alpha;
    TMove bestMove = NullMove;
    std::optional<TReplyWitnesses> witnesses;
    for (int i = 0; i < n; ++i) {
        // A cut comes from one of the first few moves or not at all: those are picked in order
        // of their keys, the rest taken as they come.
        if (i < 4) {
            int pick = i;
            for (int j = i + 1; j < n; ++j)
                if (keys[j] > keys[pick]) pick = j;
            std::swap(moves[i], moves[pick]);
            std::swap(keys[i], keys[pick]);
        }
        if (i == 1 && pv && helpers_ != nullptr && depth >= SplitDepth) {
            // The first move did not cut: the others are shared out among the threads.
            for (int j = 2; j < std::min(n, 4); ++j) {
                int pick = j;
                for (int k = j + 1; k < n; ++k)
                    if (keys[k] > keys[pick]) pick = k;
                std::swap(moves[j], moves[pick]);
                std::swap(keys[j], keys[pick]);
            }
            SplitNode(depth, beta, ply, moves + 1, n - 1, best, a, bestMove);
            if (stop_.load(std::memory_order_relaxed) ||
                (cut_ != nullptr && cut_->load(std::memory_order_relaxed)))
                return best;
            break;
        }
        const TMove m = moves[i];
        const std::int32_t delta = weights[IndexOf(m.To)] - weights[IndexOf(m.From)];
        if (depth > 2) {
            // The child's bucket is on its way while the move is made.
            const Bitboard change = SquareBB(IndexOf(m.From)) | SquareBB(IndexOf(m.To));
            const Bitboard white = pos_.Pieces(CellWhite), black = pos_.Pieces(CellBlack);
            table_.Prefetch(TContactTable::Hash(side == CellWhite ? white ^ change : white,
                                                side == CellWhite ? black : black ^ change,
                                                std::uint8_t(side ^ 1)));
        }

        if (depth <= 3 && i > 0 && a != NoAlpha) {
            // After a first move that did not cut, the node most likely fails low: a move whose
            // best case against a reply that surely stays legal cannot beat `a` is not set up.
            if (!witnesses)
                witnesses.emplace(TMoveMasks(pos_.Occupied()), pos_.Pieces(side ^ 1),
                                  side == CellWhite ? eval::ContactBlack : eval::ContactWhite);
            const TReplyWitnesses::TWitness* reply =
                witnesses->After(IndexOf(m.From), IndexOf(m.To));
            std::int32_t bound = 0;
            if (reply != nullptr && MoveBound(depth, m, delta, *reply, a, bound)) {
                best = std::max(best, bound);
                if (PumpAndTestStop()) return best;
                continue;
            }
        }

        MakeMove(m, delta);
        const std::int32_t v =
            NegateScore(Node(depth - 1, ChildAlpha(beta), ChildBeta(a), ply + 1, pv && i == 0));
        UndoMove(m, delta);

        if (v > best) {
            best = v;
            bestMove = m;
            if (v > a) a = v;
        }
        if (PumpAndTestStop()) return best;
        if (best >= beta) {
            if (keys[i] < 32500) {
                killers_[ply][1] = killers_[ply][0];
                killers_[ply][0] = m;
                std::int32_t& h = history_[side][IndexOf(m.From)][IndexOf(m.To)];
                h = std::min(h + depth * depth, std::int32_t{1} << 24);
            }
            break;
        }
    }

    const std::int32_t value = NoiseFree(best, depth);
    const std::uint16_t move = bestMove.IsNull() ? NoTableMove : PackMove(bestMove);
    if (best == LowestScore)
        Store(hash, depth, LowestScore, LowestScore, NoTableMove);
    else if (best <= alpha)
        Store(hash, depth, LowestScore, value, move);
    else if (best >= beta)
        Store(hash, depth, value, NoBeta, move);
    else
        Store(hash, depth, value, value, move);
    return best;
}

// The moves of a node after its first, shared out among the threads (see the account above). Each
// is searched whole by one thread against the node's best so far; a cut found by any thread ends
// the others' searches, which store nothing and whose values are not used. Updates the node's
// `best`, `a` and `bestMove`.
std::int32_t TContactSearcher::SplitNode(std::int32_t depth, std::int32_t beta, int ply,
                                         TMove* moves, int n, std::int32_t& best, std::int32_t& a,
                                         TMove& bestMove) {
    std::mutex mutex;  // guards best, a and bestMove while the threads run
    std::atomic<bool> cut{false};
    const std::atomic<bool>* outer = cut_;
    for (auto& helper : *helpers_) helper->Adopt(*this, &cut);
    cut_ = &cut;
    const auto task = [&](std::int32_t thread, std::int32_t k) {
        TContactSearcher& mine = thread == 0 ? *this : *(*helpers_)[std::size_t(thread - 1)];
        const TMove m = moves[k];
        std::int32_t alpha;
        {
            const std::lock_guard lock(mutex);
            alpha = a;
        }
        const std::int32_t delta = mine.Delta(m);
        mine.MakeMove(m, delta);
        const std::int32_t v =
            NegateScore(mine.Node(depth - 1, ChildAlpha(beta), ChildBeta(alpha), ply + 1));
        mine.UndoMove(m, delta);
        if (stop_.load(std::memory_order_relaxed) || cut.load(std::memory_order_relaxed)) return;
        const std::lock_guard lock(mutex);
        if (v > best) {
            best = v;
            bestMove = m;
            if (v > a) a = v;
        }
        if (best >= beta) cut.store(true, std::memory_order_relaxed);
    };
    SplitRoot(
        engine_, std::int32_t(helpers_->size()) + 1, n, 0, task, pump_, [](std::int32_t) {}, &cut);
    for (auto& helper : *helpers_) helper->cut_ = nullptr;
    cut_ = outer;
    return best;
}

std::int32_t TContactSearcher::Root(std::int32_t depth, int first, int& bestIndex, TMove& best,
                                    const TProgressProc* progress) {
    ++nodes_;
    TMoveList list;
    pos_.GenerateMoves(list);
    const int n = rootMoves_ = list.size();
    if (first >= n) first = -1;
    const TWeights& weights = pos_.GetTurn() == CellWhite ? eval::ContactWhite : eval::ContactBlack;
    std::int32_t bestScore = LowestScore, done = 0;
    bestIndex = -1;
    for (int k = 0; k < n; ++k) {
        const int i = RootOrder(k, first);
        const TMove m = list[i];
        const std::int32_t alpha = RootAlpha(i, bestIndex, bestScore);
        const std::int32_t delta = weights[IndexOf(m.To)] - weights[IndexOf(m.From)];
        MakeMove(m, delta);
        const std::int32_t v =
            NegateScore(depth == 1 ? Leaf() : Node(depth - 1, NoAlpha, ChildBeta(alpha), 1));
        UndoMove(m, delta);
        if (v != LowestScore && TakesOver(v, i, bestScore, bestIndex)) {
            bestScore = v;
            bestIndex = i;
        }
        if (progress != nullptr && *progress) (*progress)(++done, n);
        if (PumpAndTestStop()) break;
    }
    if (bestIndex >= 0) best = list[bestIndex];
    return bestScore;
}

}  // namespace

namespace {

// Below this many nodes searched so far the next iteration stays on the caller's thread: it
// takes less time than waking the helper threads and waiting for them.
constexpr std::uint64_t SplitNodes = 20000;

// One iteration at the root on several threads: the root's moves shared out (rootsplit.h), each
// searched whole by one thread against the best found so far by any of them, the first alone.
std::int32_t SplitIteration(TContactSearcher& searcher, const TContactSearcher& root,
                            std::vector<std::unique_ptr<TContactSearcher>>& helpers,
                            const TMoveList& list, std::int32_t depth, int first, int& bestIndex,
                            TMove& best, const TProgressProc* progress) {
    searcher.CountNode();
    const int n = list.size();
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
        if (thread != 0) mine.Adopt(root, nullptr);
        const std::int32_t v = mine.RootMove(depth, list[i], alpha, k == 0);
        if (searcher.StopRequested()) return;
        const std::lock_guard lock(mutex);
        if (v != LowestScore && TakesOver(v, i, bestScore, bestIndex)) {
            bestScore = v;
            bestIndex = i;
        }
    };
    const auto finished = [&](std::int32_t done) {
        if (progress != nullptr && *progress) (*progress)(done, n);
    };
    SplitRoot(searcher.Engine(), std::int32_t(helpers.size()) + 1, n, 1, task, searcher.Pump(),
              finished, nullptr);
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
    if (split) {
        root.GenerateMoves(list);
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
        out.Score = split && d >= SplitDepth && earlierNodes + searcher.Nodes() >= SplitNodes
                        ? SplitIteration(searcher, *rootCopy, helpers, list, d, first, bestIndex,
                                         move, progress)
                        : searcher.Root(d, first, bestIndex, move, progress);
        out.Move = move;
        // A root without moves has nothing deeper to look at.
        if (searcher.StopRequested() || searcher.RootMoves() == 0) break;
        first = bestIndex;
    }
    out.Nodes = searcher.Nodes();
    for (const auto& helper : helpers) out.Nodes += helper->Nodes();
    return out;
}

}  // namespace pinarki
