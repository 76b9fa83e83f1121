// The computer player.
//
// FindBestMove picks one of two exhaustive, depth-limited searches by how far the pieces of the
// side to move still have to travel: while their average plain distance to the far corner is
// above 5 it runs the contact search, a two-sided negamax scored at its leaves by
// ContactEvaluate; otherwise the race search, in which only the side to move moves, a filled
// target scores 100000 plus the remaining depth (so the quickest win is preferred) and the other
// leaves are scored by RaceEvaluate. When the side to move has three or fewer target squares
// left the race search looks at least four moves ahead.
//
// Both searches visit every legal move of every node to the full depth, in the list order of
// GenerateMoves, and a node keeps the first move whose score is strictly higher than all before
// it. Every node starts from the lowest 32-bit score; a node without moves returns it, and the
// contact search's negation leaves it as it is (NegateScore), so a move after which the opponent
// cannot move is never chosen. The result is therefore a pure function of the position, the
// depth and the sequence of random draws: any implementation that walks the same nodes in the
// same order, draws once per evaluated leaf in that order and compares the same way returns the
// same move and score. That is what the exhaustive mode does, only cheaply; the normal mode's
// contact search prunes that tree and is described in internal/contact.h. The exhaustive walk:
//
//  - one board for the whole search, moves made and taken back on it (nothing is captured, so
//    moving the piece back restores the board exactly), and move lists on the stack;
//  - both evaluations kept as running sums that a move changes by two table lookups;
//  - the nodes of depth 1 score their children in place: a child of depth 0 is a leaf whose
//    score follows from the parent's sums and the one move, so it is counted as a node and
//    scored without being set up.
//
// The race search of the normal mode is another walk altogether: it prunes the tree and keeps
// a table of positions, and returns the same choice (internal/race.h sets out why). The
// exhaustive mode runs the plain race search below.
//
// The rules the search plays under are the position's: under the home rule (a flag of the
// position) the race search's win test is the position's own Winner(), so both modes play under
// it alike; the contact search has no win test and the evaluations stay as they are. The draw by
// repetition belongs to the game's history, not to the position: the search does not see it, and
// scores a line that repeats a position as it scores any other.
//
// After every tried move at every node of depth 1 or more the search calls the caller's pump,
// and right after it tests StopRequested; when the flag is set every node returns at once and
// FindBestMove answers NullMove. The root reports (done, total) after each of its moves.
#include "search.h"

#include <algorithm>

#include "contact.h"
#include "engine.h"
#include "evaluate.h"
#include "movegen.h"
#include "position.h"
#include "race.h"

namespace pinarki {

namespace {

class TSearcher {
  public:
    TSearcher(const TPosition& root, const TSearchOptions& options, TRandom& noise,
              const std::atomic<bool>& stop)
        : pos_(root), noise_(noise), pump_(options.Pump), stop_(stop) {
        contactWhite_ = eval::Sum(eval::ContactWhite, pos_.Pieces(CellWhite));
        contactBlack_ = eval::Sum(eval::ContactBlack, pos_.Pieces(CellBlack));
        side_ = pos_.GetTurn() == CellBlack ? CellBlack : CellWhite;
        // The race score is a sum over the mover's pieces: 50 on a target square, less 10 per
        // unit of distance. One table holds each square's share, and a move changes the running
        // score by the difference of two entries.
        const TWeights& distance = side_ == CellWhite ? eval::RaceWhite : eval::RaceBlack;
        const Bitboard home = pos_.StartArea(side_ == CellWhite ? CellBlack : CellWhite);
        for (int sq = 0; sq < 64; ++sq)
            raceShare_[sq] = eval::RaceScore(distance[sq], int((home >> sq) & 1));
        raceScore_ = eval::Sum(raceShare_, pos_.Pieces(side_));
    }

    std::uint64_t Nodes() const { return nodes_; }

    std::int32_t Contact(std::int32_t depth, TMove& best, const TProgressProc* progress);
    std::int32_t Race(std::int32_t depth, TMove& best, const TProgressProc* progress);

  private:
    // The pump after a tried move, and the stop test right after it.
    bool PumpAndTestStop() {
        pump_();
        return stop_.load(std::memory_order_relaxed);
    }
    static void Report(const TProgressProc* progress, std::int32_t& done, std::int32_t total) {
        if (progress != nullptr && *progress) (*progress)(++done, total);
    }

    std::int32_t WeightDelta(TMove m, const TWeights& w) const {
        return w[IndexOf(m.To)] - w[IndexOf(m.From)];
    }
    bool SideHasWon() const { return pos_.Winner() == side_; }

    TPosition pos_;
    TRandom& noise_;
    TPump pump_;
    const std::atomic<bool>& stop_;
    std::uint64_t nodes_ = 0;
    std::int32_t contactWhite_ = 0, contactBlack_ = 0;
    std::uint8_t side_ = CellWhite;  // the race search's mover (the root's side to move)
    TWeights raceShare_{};        // what a piece of the race's mover adds to the race score there
    std::int32_t raceScore_ = 0;  // the race score of the position, without the random term
};

std::int32_t TSearcher::Contact(std::int32_t depth, TMove& best, const TProgressProc* progress) {
    ++nodes_;
    if (depth <= 0)
        return noise_.Draw() + eval::ContactScore(pos_.GetTurn(), contactWhite_, contactBlack_);

    TMoveList list;
    pos_.GenerateMoves(list);
    const std::int32_t total = list.size();
    std::int32_t done = 0;
    std::int32_t bestScore = LowestScore;
    const bool whiteMoves = pos_.GetTurn() == CellWhite;
    const TWeights& weights = whiteMoves ? eval::ContactWhite : eval::ContactBlack;
    std::int32_t& ownSum = whiteMoves ? contactWhite_ : contactBlack_;

    for (const TMove m : list) {
        const std::int32_t delta = WeightDelta(m, weights);
        std::int32_t v;
        if (depth == 1) {
            // The child is a leaf with the opponent to move, scored from the sums.
            ++nodes_;
            v = NegateScore(
                noise_.Draw() +
                (whiteMoves ? eval::ContactScore(CellBlack, contactWhite_ + delta, contactBlack_)
                            : eval::ContactScore(CellWhite, contactWhite_, contactBlack_ + delta)));
        } else {
            pos_.MakeMove(m);
            pos_.SetTurn(TurnToggle);
            ownSum += delta;
            TMove childBest = NullMove;
            v = NegateScore(Contact(depth - 1, childBest, nullptr));
            ownSum -= delta;
            pos_.MovePiece(m.To, m.From);
            pos_.SetTurn(TurnToggle);
        }
        if (v > bestScore) {
            bestScore = v;
            best = m;
        }
        Report(progress, done, total);
        if (PumpAndTestStop()) return bestScore;
    }
    return bestScore;
}

std::int32_t TSearcher::Race(std::int32_t depth, TMove& best, const TProgressProc* progress) {
    ++nodes_;
    // The win test comes before the depth test: a won leaf scores 100000.
    if (SideHasWon()) {
        best = NullMove;
        return depth + RaceWinScore;
    }
    if (depth <= 0) return noise_.Draw() + raceScore_;

    TMoveList list;
    pos_.GenerateMoves(list);
    const std::int32_t total = list.size();
    std::int32_t done = 0;
    std::int32_t bestScore = LowestScore;

    for (const TMove m : list) {
        const std::int32_t delta = WeightDelta(m, raceShare_);
        pos_.MakeMove(m);
        std::int32_t v;
        if (depth == 1) {
            // The child is a leaf: won, or scored by the race evaluation.
            ++nodes_;
            v = SideHasWon() ? RaceWinScore : noise_.Draw() + raceScore_ + delta;
        } else {
            raceScore_ += delta;
            TMove childBest = NullMove;
            v = Race(depth - 1, childBest, nullptr);
            raceScore_ -= delta;
        }
        pos_.MovePiece(m.To, m.From);
        if (v > bestScore) {
            bestScore = v;
            best = m;
        }
        Report(progress, done, total);
        if (PumpAndTestStop()) return bestScore;
    }
    return bestScore;
}

}  // namespace

TSearchResult TEngine::Search(const TPosition& pos, std::int32_t depth,
                              const TSearchOptions& options) {
    std::atomic<bool>& stop = Stop();
    stop.store(false, std::memory_order_relaxed);
    depth = std::min(depth, MaxSearchDepth);

    // Plain distances of both sides, the white piece count (both sides always have as many),
    // and the target squares each side has still to fill.
    std::int32_t whiteDistance = 0, blackDistance = 0;
    for (Bitboard b = pos.Pieces(CellWhite); b; b &= b - 1)
        whiteDistance += 16 - FileOf(LowestSquare(b)) - RankOf(LowestSquare(b));
    for (Bitboard b = pos.Pieces(CellBlack); b; b &= b - 1)
        blackDistance += FileOf(LowestSquare(b)) + RankOf(LowestSquare(b));
    const std::int32_t pieceCount = PopCount(pos.Pieces(CellWhite));
    const std::int32_t whiteLeft = PopCount(pos.StartArea(CellBlack) & ~pos.Pieces(CellWhite));
    const std::int32_t blackLeft = PopCount(pos.StartArea(CellWhite) & ~pos.Pieces(CellBlack));

    TRandom off = TRandom::Off();
    TRandom& noise = options.Noise != nullptr ? *options.Noise : off;
    TSearcher searcher(pos, options, noise, stop);
    TSearchResult result;
    const TProgressProc* progress = &options.Progress;
    std::uint64_t prunedNodes = 0;  // the normal mode's searches count their own
    auto take = [&](const TPrunedOutcome& pruned) {
        result.Move = pruned.Move;
        result.Score = pruned.Score;
        prunedNodes = pruned.Nodes;
    };

    if ((pos.GetTurn() == CellWhite && 5 * pieceCount < whiteDistance) ||
        (pos.GetTurn() == CellBlack && 5 * pieceCount < blackDistance)) {
        result.Kind = TSearchKind::Contact;
        result.Depth = depth;
        if (options.Exhaustive || depth < 1)
            result.Score = searcher.Contact(depth, result.Move, progress);
        else
            take(SearchContact(*this, pos, depth, noise, options));
    } else {
        if ((pos.GetTurn() == CellWhite && whiteLeft <= 3) ||
            (pos.GetTurn() == CellBlack && blackLeft <= 3))
            depth = depth > 4 ? depth : 4;
        result.Kind = TSearchKind::Race;
        result.Depth = depth;
        if (options.Exhaustive)
            result.Score = searcher.Race(depth, result.Move, progress);
        else
            take(RaceSearch(*this, pos, depth, noise, options));
    }
    result.Nodes = searcher.Nodes() + prunedNodes;
    if (stop.load(std::memory_order_relaxed)) {
        result.Move = NullMove;
        result.Stopped = true;
    }
    return result;
}

TMove TEngine::FindBestMove(const TPosition& pos, std::int32_t depth, const TProgressProc& progress,
                            TPump pump, TRandom* noise) {
    TSearchOptions options;
    options.Noise = noise;
    options.Progress = progress;
    options.Pump = pump;
    return Search(pos, depth, options).Move;
}

}  // namespace pinarki
