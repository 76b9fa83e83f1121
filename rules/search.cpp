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
// same move and score. That is what this one does, only cheaply:
//
//  - one board for the whole search, moves made and taken back on it (nothing is captured, so
//    moving the piece back restores the board exactly), and move lists on the stack;
//  - both evaluations kept as running sums that a move changes by two table lookups;
//  - the nodes of depth 1 score their children in place: a child of depth 0 is a leaf whose
//    score follows from the parent's sums and the one move, so it is counted as a node and
//    scored without being set up;
//  - below the root, a node of depth 1 does not even list its moves (the normal mode; the
//    exhaustive mode walks the list as written). Such a node's move choice is never read, only
//    its score, the largest of its leaves' scores. Every leaf score is a multiple of 10 plus the
//    random term R (0..9), so the largest is reached among the leaves with the best multiple of
//    10: the score is that multiple plus the best of their draws. So the node finds, origin by
//    origin from the set of squares each piece can reach, the best change of its running sum
//    and how many moves reach it, counts all its moves as nodes, draws once per leaf that the
//    race evaluation or the contact evaluation would score, and calls the pump once per move.
//    With the noise off this is the very score of the walk; with it on, the score has the same
//    distribution (which draw lands on which leaf differs, and no draw order is prescribed).
//
// The race search of the normal mode is another walk altogether: it prunes the tree and keeps
// a table of positions, and returns the same choice (race.cpp, which sets out why). The
// exhaustive mode runs the plain race search below.
//
// After every tried move at every node of depth 1 or more the search calls the caller's pump,
// and right after it tests StopRequested; when the flag is set every node returns at once and
// FindBestMove answers NullMove. The root reports (done, total) after each of its moves.
#include "search.h"

#include <algorithm>

#include "evaluate.h"
#include "movegen.h"
#include "position.h"
#include "race.h"

namespace pinarki {

namespace {

class TSearcher {
public:
    TSearcher(const TPosition& root, const TSearchOptions& options, TRandom& noise)
        : pos_(root), noise_(noise), pump_(options.Pump) {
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
    bool bulkLeaves = true;  // off in the exhaustive mode

private:
    std::int32_t ContactLeaves();
    std::int32_t RaceLeaves();

    // The pump after a tried move, and the stop test right after it.
    bool PumpAndTestStop() {
        pump_();
        return StopRequested.load(std::memory_order_relaxed);
    }
    // The pumps of `n` tried moves whose stop tests would have nothing left to cut short.
    void PumpMany(std::int32_t n) {
        pump_.Many(std::uint32_t(n), [] { return StopRequested.load(std::memory_order_relaxed); });
    }
    static void Report(const TProgressProc* progress, std::int32_t& done, std::int32_t total) {
        if (progress != nullptr && *progress) (*progress)(++done, total);
    }

    std::int32_t WeightDelta(TMove m, const TWeights& w) const { return w[IndexOf(m.To)] - w[IndexOf(m.From)]; }
    bool SideHasWon() const { return pos_.Winner() == side_; }

    TPosition pos_;
    TRandom& noise_;
    TPump pump_;
    std::uint64_t nodes_ = 0;
    std::int32_t contactWhite_ = 0, contactBlack_ = 0;
    std::uint8_t side_ = CellWhite;  // the race search's mover (the root's side to move)
    TWeights raceShare_{};        // what a piece of the race's mover adds to the race score there
    std::int32_t raceScore_ = 0;  // the race score of the position, without the random term
};

// The score of a node of depth 1 below the root in the contact search, from the moves' squares.
std::int32_t TSearcher::ContactLeaves() {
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
    for (Bitboard own = pos_.Pieces(pos_.GetTurn()); own; own &= own - 1) {
        const int from = LowestSquare(own);
        const Bitboard dests = Destinations(masks, from);
        std::int32_t nearest = INT32_MAX;
        for (Bitboard to = dests; to; to &= to - 1) {
            ++moves;
            nearest = std::min(nearest, w[LowestSquare(to)]);
        }
        const std::int32_t delta = nearest - w[from];
        if (dests == 0 || delta > bestDelta) continue;
        bestDelta = delta;
        if (noisy) candidates[candidateCount++] = {dests, nearest, delta};
    }
    std::int32_t atBest = 0;  // how many moves reach the best change
    for (int i = 0; i < candidateCount; ++i)
        if (candidates[i].Delta == bestDelta)
            for (Bitboard to = candidates[i].Dests; to; to &= to - 1) atBest += w[LowestSquare(to)] == candidates[i].Nearest;
    nodes_ += std::uint64_t(moves);
    if (moves == 0) return LowestScore;
    // A leaf scores R + 10 x (its mover's distance - the other's) for the other side, so the
    // mover keeps the smallest distance and the smallest of those leaves' draws. The first
    // draws go to those leaves; the source moves on past the others' draws.
    std::int32_t draw = 0;
    if (noisy) {
        draw = 9;
        for (std::int32_t i = 0; i < atBest; ++i) draw = std::min(draw, std::int32_t(noise_.Draw()));
        noise_.Skip(std::uint32_t(moves - atBest));
    }
    const std::int32_t leaf =
        draw + (whiteMoves ? eval::ContactScore(CellBlack, contactWhite_ + bestDelta, contactBlack_)
                           : eval::ContactScore(CellWhite, contactWhite_, contactBlack_ + bestDelta));
    PumpMany(moves);
    return NegateScore(leaf);
}

// The score of a node of depth 1 below the root in the race search.
std::int32_t TSearcher::RaceLeaves() {
    const TMoveMasks masks(pos_.Occupied());
    const Bitboard own = pos_.Pieces(side_), target = pos_.Target(side_);
    // A move wins when it fills the last empty square of the target from outside it (and, for
    // black, only while white has not filled its own: white takes precedence).
    const Bitboard missing = target & ~own;
    const bool canWin = PopCount(missing) == 1 &&
                        (side_ == CellWhite || (pos_.Pieces(CellWhite) & pos_.Target(CellWhite)) != pos_.Target(CellWhite));
    std::int32_t moves = 0, wins = 0, bestDelta = INT32_MIN, atBest = 0;
    for (Bitboard b = own; b; b &= b - 1) {
        const int from = LowestSquare(b);
        Bitboard to = Destinations(masks, from);
        if (canWin && (to & missing) && !(target & SquareBB(from))) {
            ++wins;
            ++moves;
            to &= ~missing;
        }
        for (; to; to &= to - 1) {
            ++moves;
            const std::int32_t delta = raceShare_[LowestSquare(to)] - raceShare_[from];
            if (delta > bestDelta) bestDelta = delta, atBest = 0;
            atBest += delta == bestDelta;
        }
    }
    nodes_ += std::uint64_t(moves);
    if (moves == 0) return LowestScore;
    // A won leaf scores 100000 and draws nothing; the others R + 50 x home - 10 x distance.
    std::int32_t draw = 0;
    if (noise_.Enabled() && wins == 0) {
        for (std::int32_t i = 0; i < atBest; ++i) draw = std::max(draw, std::int32_t(noise_.Draw()));
        noise_.Skip(std::uint32_t(moves - atBest));
    } else {
        noise_.Skip(std::uint32_t(moves - wins));
    }
    PumpMany(moves);
    if (wins > 0) return RaceWinScore;
    return draw + raceScore_ + bestDelta;
}

std::int32_t TSearcher::Contact(std::int32_t depth, TMove& best, const TProgressProc* progress) {
    ++nodes_;
    if (depth <= 0) return noise_.Draw() + eval::ContactScore(pos_.GetTurn(), contactWhite_, contactBlack_);
    if (depth == 1 && progress == nullptr && bulkLeaves) return ContactLeaves();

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
            v = NegateScore(noise_.Draw() + (whiteMoves ? eval::ContactScore(CellBlack, contactWhite_ + delta, contactBlack_)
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
    if (depth == 1 && progress == nullptr && bulkLeaves) return RaceLeaves();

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
            v = SideHasWon() ? RaceWinScore
                             : noise_.Draw() + raceScore_ + delta;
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

TSearchResult TPosition::Search(std::int32_t depth, const TSearchOptions& options) const {
    StopRequested.store(false, std::memory_order_relaxed);
    depth = std::min(depth, MaxSearchDepth);

    // Plain distances of both sides, the white piece count (both sides always have as many),
    // and the target squares each side has still to fill.
    std::int32_t whiteDistance = 0, blackDistance = 0;
    for (Bitboard b = white_; b; b &= b - 1) whiteDistance += 16 - FileOf(LowestSquare(b)) - RankOf(LowestSquare(b));
    for (Bitboard b = black_; b; b &= b - 1) blackDistance += FileOf(LowestSquare(b)) + RankOf(LowestSquare(b));
    const std::int32_t pieceCount = PopCount(white_);
    const std::int32_t whiteLeft = PopCount(startBlack_ & ~white_);
    const std::int32_t blackLeft = PopCount(startWhite_ & ~black_);

    TRandom off = TRandom::Off();
    TRandom& noise = options.Noise != nullptr ? *options.Noise : off;
    TSearcher searcher(*this, options, noise);
    searcher.bulkLeaves = !options.Exhaustive;
    TSearchResult result;
    const TProgressProc* progress = &options.Progress;

    if ((turn_ == CellWhite && 5 * pieceCount < whiteDistance) || (turn_ == CellBlack && 5 * pieceCount < blackDistance)) {
        result.Kind = TSearchKind::Contact;
        result.Depth = depth;
        result.Score = searcher.Contact(depth, result.Move, progress);
    } else {
        if ((turn_ == CellWhite && whiteLeft <= 3) || (turn_ == CellBlack && blackLeft <= 3))
            depth = depth > 4 ? depth : 4;
        result.Kind = TSearchKind::Race;
        result.Depth = depth;
        if (options.Exhaustive) {
            result.Score = searcher.Race(depth, result.Move, progress);
        } else {
            const TRaceResult race = RaceSearch(*this, depth, options, noise);
            result.Move = race.Move;
            result.Score = race.Score;
            result.Nodes = race.Nodes;
        }
    }
    if (result.Kind == TSearchKind::Contact || options.Exhaustive) result.Nodes = searcher.Nodes();
    if (StopRequested.load(std::memory_order_relaxed)) {
        result.Move = NullMove;
        result.Stopped = true;
    }
    return result;
}

TMove TPosition::FindBestMove(std::int32_t depth, const TProgressProc& progress, TPump pump, TRandom* noise) const {
    TSearchOptions options;
    options.Noise = noise;
    options.Progress = progress;
    options.Pump = pump;
    return Search(depth, options).Move;
}

}  // namespace pinarki
