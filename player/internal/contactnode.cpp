// The contact searcher's nodes: fail-soft alpha-beta on the table, the nodes of depth 1 scored in
// place, the moves of depth 2 and 3 bounded by a reply (contactreply.h).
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
#include <mutex>
#include <optional>

#include "contactsearcher.h"

namespace pinarki {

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

// The bound of a move at a node of depth 3 (contactreply.h): true, with `bound`, when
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

// The moves of a node after its first, shared out among the threads (7, contactroot.cpp). Each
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

}  // namespace pinarki
