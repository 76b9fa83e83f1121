// The contact searcher: one thread's alpha-beta search of the contact search's tree, on the
// engine's contact table. Its parts: the nodes (contactnode.cpp), the replies that bound a move
// (contactreply.h), the roots (contactroot.cpp); contact.h says why the result is exact.
#pragma once

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "contactreply.h"
#include "contacttable.h"
#include "engine.h"
#include "evaluate.h"
#include "movegen.h"
#include "position.h"
#include "random.h"
#include "rootsplit.h"
#include "search.h"

namespace pinarki {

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
// The alpha of root move `i` against the best so far (4, contactroot.cpp): one less when the move
// comes earlier in the list than the best, so that an equal score takes over.
constexpr std::int32_t RootAlpha(int i, int bestIndex, std::int32_t bestScore) {
    return bestIndex < 0 ? NoAlpha : i < bestIndex ? bestScore - 1 : bestScore;
}

constexpr std::int32_t Floor10(std::int32_t v) {
    return v - ((v % 10) + 10) % 10;
}
// The value without its draws, for a node of remaining depth `depth` (5, contacttable.h).
constexpr std::int32_t NoiseFree(std::int32_t v, std::int32_t depth) {
    if (v == LowestScore) return v;
    return depth & 1 ? -Floor10(-v) : Floor10(v);
}

constexpr std::uint16_t PackMove(TMove m) {
    return std::uint16_t(IndexOf(m.From) * 64 + IndexOf(m.To));
}

// The smallest weight over the squares of `dests`; INT32_MAX when there are none.
inline std::int32_t NearestWeight(Bitboard dests, const TWeights& w) {
    std::int32_t nearest = INT32_MAX;
    for (; dests; dests &= dests - 1) nearest = std::min(nearest, w[LowestSquare(dests)]);
    return nearest;
}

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
    void CountNode() { ++nodes_; }
    TPump& Pump() { return pump_; }
    TEngine& Engine() const { return engine_; }
    bool StopRequested() const { return stop_.load(std::memory_order_relaxed); }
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
    // The bound of a move at a node of depth 2 or 3 against a reply that stays legal
    // (contactreply.h): true, with `bound`, when it is at most `alpha`.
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
    std::int32_t contactWhite_ = 0, contactBlack_ = 0;
    TMove killers_[MaxSearchDepth + 1][2]{};
    std::int32_t history_[2][64][64]{};
};

}  // namespace pinarki
