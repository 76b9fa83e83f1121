// The race search of the normal mode.
//
// The exhaustive race search (search.cpp) walks every line of exactly `depth` moves of the root's
// side to move, the other side standing still. A line ends early at a position the mover has won
// (it scores the remaining depth + 100000, drawing nothing), at a position without moves (it
// scores the lowest score, which no maximum ever takes), or after `depth` moves at a leaf scored
// R + S, where S is the race score without the random term and R a fresh draw of 0..9. Every node
// keeps the first move whose score is strictly higher than all before it. This search returns
// the same move and score with the noise off, and each move with the same probability with it
// on, by the following facts.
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
// 4. B* and n* of a position depend on the mover's pieces and the remaining depth only (the other
//    side never moves, and the search's side, targets and weights are fixed), so the table keys
//    on the mover's bitboard and the depth. It holds B* with n*, or an upper bound of B*; never a
//    drawn value. n* adds up the children's n* over the children reaching B*, so lines are
//    counted through transpositions; it is counted up to 512 only (racetable.h says why every
//    larger count draws alike), and a node whose count has reached 512 asks its further children
//    for a higher B* only. An entry carries the number of the search that wrote it: no search
//    reads another's, so nothing learnt under one winner test is read under the other.
// 5. Pruning. A node is asked only for B* >= a threshold (the best the caller already has, or one
//    more with the noise off): below it the node may answer an upper bound instead. A child's
//    threshold is the node's, or its best so far (one more with the noise off: a tie adds lines
//    only). A child whose upper bound is below it is not tried. The bound relaxes the moves: a
//    piece on square s can reach, in one move, a neighbour or any square of its own file and rank
//    parity (a chain of jumps keeps both, and any square might hold a piece to jump over), never
//    a square of the side standing still. A line of r moves moves at most r pieces, each at most
//    r times, so S after r moves is at most S now plus the r largest of the pieces' best gains
//    within r relaxed moves (all gains are >= 0: staying put is within reach). A second bound
//    counts squares: let Q be the n best squares that the mover's n pieces may stand on (the
//    still side's excluded; a piece walled in by the still side, with no square to step to and
//    none to land on, stays where it is and keeps its square in Q) and C their sum of shares; a
//    placement with k pieces off Q scores at most C less the k smallest shares of Q plus the k
//    largest outside it, and a move takes at most one more square of Q, so after r moves at least
//    (pieces off Q now) - r are still off (CountBound). The same count turned around says how many
//    squares of Q a threshold needs; when taking them is out of reach by the count of moves that
//    take nothing (see 2), the node answers an upper bound below the threshold without trying a
//    move. A node whose every child is bounded below the threshold answers the largest of those
//    bounds at once. Children are tried by their gain, best first, so a good line is found early
//    and prunes the rest.
// 6. Nodes of one move left score their moves in place, as in the exhaustive search's normal
//    mode: they count their moves as visited leaves and pump once per move. A node of two moves
//    left scores each child's leaves that way without listing the child's moves anew: a move
//    from a to b changes the moves of another piece only if that piece's chain of jumps (or its
//    square) lies next to a or b or two squares from them along a file or rank, where a jump
//    over, onto or from a changed square could differ (the chain's other jumps are the same on
//    both boards); so the child recomputes those pieces and the moved one, and takes the rest
//    from the node. A child is bounded by those pieces' exact best gains and the others'
//    relaxed ones before it is scored.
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
#include "race.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine.h"
#include "evaluate.h"
#include "movegen.h"
#include "position.h"
#include "racetable.h"
#include "random.h"
#include "rootsplit.h"

namespace pinarki {

namespace {

constexpr Bitboard NotRank1 = 0xFEFEFEFEFEFEFEFEull;
constexpr Bitboard NotRank8 = 0x7F7F7F7F7F7F7F7Full;
constexpr Bitboard NotRank12 = 0xFCFCFCFCFCFCFCFCull;
constexpr Bitboard NotRank78 = 0x3F3F3F3F3F3F3F3Full;

Bitboard Steps(Bitboard b) {
    return (b << 8) | (b >> 8) | ((b & NotRank8) << 1) | ((b & NotRank1) >> 1);
}
Bitboard Hops(Bitboard b) {
    return (b << 16) | (b >> 16) | ((b & NotRank78) << 2) | ((b & NotRank12) >> 2);
}

struct TValue {
    std::int32_t Value;   // B*, or an upper bound of it when not Exact; LowestScore: no leaf
    std::uint32_t Count;  // n* when Exact
    bool Exact;
};

// One move of a node: its gain in the high half (biased to sort as unsigned), then its squares.
using TRaceMove = std::uint32_t;
constexpr TRaceMove PackMove(std::int32_t gain, int from, int to) {
    return std::uint32_t(gain + 32768) << 16 | std::uint32_t(from) << 8 | std::uint32_t(to);
}
constexpr std::int32_t GainOf(TRaceMove m) {
    return std::int32_t(m >> 16) - 32768;
}
constexpr int FromOf(TRaceMove m) {
    return int((m >> 8) & 0xFF);
}
constexpr int ToOf(TRaceMove m) {
    return int(m & 0xFF);
}

// The squares next to s and two squares away along its file and rank: a change there can change
// the moves of a piece whose chain of jumps passes s (a jump over it, a jump onto it, a step).
struct TZones {
    std::array<Bitboard, 64> Of{};
    TZones() {
        for (int s = 0; s < 64; ++s) Of[s] = Steps(SquareBB(s)) | Hops(SquareBB(s));
    }
};
const TZones Zones;

// The leaves of one node of depth 1: how many, the best gain and how many moves reach it.
struct TLeaves {
    std::int32_t Moves = 0;
    std::int32_t Best = INT32_MIN;
    std::uint32_t AtBest = 0;

    void Add(std::int32_t moves, std::int32_t best, std::uint32_t atBest) {
        Moves += moves;
        if (best > Best) Best = best, AtBest = 0;
        if (best == Best) AtBest += atBest;
    }
    // The moves of the piece on `from` to `dests`, scored by `share`.
    static TLeaves Of(int from, Bitboard dests, const TWeights& share) {
        TLeaves t;
        for (; dests; dests &= dests - 1) {
            const std::int32_t gain = share[LowestSquare(dests)] - share[from];
            ++t.Moves;
            if (gain > t.Best) t.Best = gain, t.AtBest = 0;
            t.AtBest += gain == t.Best;
        }
        return t;
    }
};

// The relaxed gains of a node's pieces, largest first, with their squares.
struct TTopGains {
    int Count = 0;
    std::int32_t Gain[64];
    int Square[64];

    void Insert(std::int32_t gain, int square) {
        int i = Count++;
        for (; i > 0 && Gain[i - 1] < gain; --i) Gain[i] = Gain[i - 1], Square[i] = Square[i - 1];
        Gain[i] = gain, Square[i] = square;
    }
    // The sum of the `k` largest gains once the piece on `from` has moved and gains `added`.
    std::int32_t SumWith(int k, int from, std::int32_t added) const {
        std::int32_t sum = 0;
        int taken = 0;
        bool placed = false;
        for (int i = 0; i < Count && taken < k; ++i) {
            if (Square[i] == from) continue;
            if (!placed && added >= Gain[i]) {
                sum += added, placed = true;
                if (++taken == k) break;
            }
            sum += Gain[i], ++taken;
        }
        if (!placed && taken < k) sum += added;
        return sum;
    }
};

class TRacer {
  public:
    TRacer(TEngine& engine, const TPosition& root, const TSearchOptions& options, TRandom& noise,
           std::int32_t depth)
        : engine_(engine),
          table_(engine.RaceTable()),
          stop_(engine.Stop()),
          noise_(noise),
          pump_(options.Pump),
          countTies_(noise.Enabled()) {
        side_ = root.GetTurn() == CellBlack ? CellBlack : CellWhite;
        const std::uint8_t other = side_ == CellWhite ? CellBlack : CellWhite;
        own_ = root.Pieces(side_);
        still_ = root.Pieces(other);
        target_ = root.Target(side_);
        const Bitboard whiteTarget = root.Target(CellWhite);
        if (!root.HomeRule()) {
            goal_ = target_;
            const bool whiteDone = (root.Pieces(CellWhite) & whiteTarget) == whiteTarget;
            canWin_ = (target_ & still_) == 0 && (side_ == CellWhite || !whiteDone);
        } else {
            // The still side's pieces in the target count as filled and never leave: the mover
            // has to take the rest (one square at least, or none of its pieces could be there).
            goal_ = target_ & ~still_;
            canWin_ = goal_ != 0;
            // White wins first once black's pieces fill the squares of white's target that
            // white does not hold, provided white has one piece there: black's own moves may
            // hand white the game (see 2).
            if (side_ == CellBlack && (still_ & whiteTarget) != 0) {
                whiteGap_ = whiteTarget & ~still_;
                canWin_ = canWin_ && whiteGap_ != 0;
                whiteMayWin_ = true;
            }
        }
        const TWeights& distance = side_ == CellWhite ? eval::RaceWhite : eval::RaceBlack;
        const Bitboard home = root.StartArea(other);
        for (int sq = 0; sq < 64; ++sq)
            share_[sq] = eval::RaceScore(distance[sq], int((home >> sq) & 1));
        score_ = eval::Sum(share_, own_);
        // No line ends above the mover's pieces on the best squares that they may stand on, and
        // a placement with k pieces off those squares loses at least the k smallest of their
        // shares less the k largest of the others'. A piece walled in by the still side (no
        // neighbour to step to, no jump that lands off its squares, whatever the mover's own
        // pieces do) never moves, so its square is one of those squares for good.
        Bitboard frozen = 0;
        for (Bitboard b = own_; b; b &= b - 1) {
            const Bitboard sq = SquareBB(LowestSquare(b));
            if (((Steps(sq) | Hops(sq)) & ~still_) == 0) frozen |= sq;
        }
        // Only squares that some piece can reach at all, stepping or jumping over anything, are
        // open to the mover's pieces.
        Bitboard reachable = own_ & ~frozen;
        for (Bitboard last = 0; last != reachable;) {
            last = reachable;
            reachable |= (Steps(reachable) | Hops(reachable)) & ~still_;
        }
        std::array<int, 64> open{};
        int squares = 0;
        for (int sq = 0; sq < 64; ++sq)
            if (reachable & ~frozen & SquareBB(sq)) open[squares++] = sq;
        std::sort(open.begin(), open.begin() + squares, [&](int a, int b) {
            return share_[a] != share_[b] ? share_[a] > share_[b] : a < b;
        });
        pieces_ = PopCount(own_);
        const int mobile = std::min(pieces_ - PopCount(frozen), squares);
        ceiling_ = eval::Sum(share_, frozen);
        best_ = frozen;
        for (int i = 0; i < mobile; ++i) ceiling_ += share_[open[i]], best_ |= SquareBB(open[i]);
        for (int k = 1; k <= mobile; ++k)
            loss_[k] = mobile + k - 1 < squares
                           ? loss_[k - 1] + share_[open[mobile - k]] - share_[open[mobile + k - 1]]
                           : loss_[k - 1] + (1 << 24);  // no such placement
        for (int k = mobile + 1; k <= 64; ++k) loss_[k] = loss_[k - 1] + (1 << 24);
        table_.NewSearch(options.Threads > 1 && depth >= SplitDepth);
        PrepareBound(depth);
    }
    TRacer(const TRacer&) = default;

    // A helper thread's racer: the same search, without the caller's pump, counting its own
    // nodes.
    std::unique_ptr<TRacer> Helper() const {
        auto helper = std::make_unique<TRacer>(*this);
        helper->pump_ = TPump{};
        helper->nodes_ = 0;
        return helper;
    }
    TPump& Pump() { return pump_; }
    TEngine& Engine() const { return engine_; }

    std::uint64_t Nodes() const { return nodes_; }
    Bitboard Own() const { return own_; }
    std::int32_t Score() const { return score_; }
    std::int32_t Share(int sq) const { return share_[sq]; }
    bool CanWin() const { return canWin_; }
    std::int32_t Ceiling() const { return ceiling_; }
    int Unfilled(Bitboard own) const { return PopCount(goal_ & ~own); }
    bool Won(Bitboard own) const {
        return canWin_ && (own & goal_) == goal_ &&
               !(whiteMayWin_ && (own & whiteGap_) == whiteGap_);
    }
    bool CountTies() const { return countTies_; }

    bool WinWithin(Bitboard own, std::int32_t moves);
    bool WinOutOfReach(Bitboard own, std::int32_t moves) const;
    int MovesToTarget(Bitboard own, int from, Bitboard goal, int freshJumps, int limit) const;
    bool EntriesOutOfReach(Bitboard own, Bitboard goal, int entries, int moves) const;
    // The best race score after `moves` moves counted from how many of the best squares can be
    // taken by then.
    std::int32_t CountBound(Bitboard own, std::int32_t moves) const {
        const int missed = pieces_ - PopCount(own & best_) - moves;
        return ceiling_ - loss_[std::max(missed, 0)];
    }
    // `pv`: reached by the first move tried at every node above it, from the root's first move
    // on a search of several threads; such a node shares out its moves after the first.
    TValue Solve(Bitboard own, std::int32_t score, std::int32_t depth, std::int32_t threshold,
                 bool pv = false);
    void SetHelpers(std::vector<std::unique_ptr<TRacer>>* helpers) { helpers_ = helpers; }
    // A flag that, once set, ends this racer's search as a stop would (nothing stored, the value
    // not used); none: only the stop request.
    void SetCut(const std::atomic<bool>* cut) { cut_ = cut; }

    bool PumpAndTestStop() {
        pump_();
        return Stopped();
    }
    bool Stopped() const {
        return stop_.load(std::memory_order_relaxed) ||
               (cut_ != nullptr && cut_->load(std::memory_order_relaxed));
    }
    void CountNode() { ++nodes_; }

  private:
    bool PumpMany(std::int32_t n) {
        return pump_.Many(std::uint32_t(n), [this] { return Stopped(); });
    }
    // Whether a tie with the best so far, reached by `count` lines, still adds to the count.
    bool TiesCount(std::uint32_t count) const { return countTies_ && count < RaceCountCap; }
    // Every move of the position with the mover on `own`, with its gain; returns their number.
    int GenerateMoves(Bitboard own, TRaceMove* moves) const {
        const TMoveMasks masks(own | still_);
        int n = 0;
        for (Bitboard b = own; b; b &= b - 1) {
            const int from = LowestSquare(b);
            for (Bitboard to = Destinations(masks, from); to; to &= to - 1) {
                const int sq = LowestSquare(to);
                moves[n++] = PackMove(share_[sq] - share_[from], from, sq);
            }
        }
        return n;
    }
    TValue SolveTwo(Bitboard own, std::int32_t score, std::int32_t threshold);
    void PrepareBound(std::int32_t depth);

    TEngine& engine_;
    TRaceTable& table_;
    const std::atomic<bool>& stop_;
    TRandom& noise_;
    TPump pump_;
    bool countTies_;
    std::uint8_t side_ = CellWhite;
    Bitboard own_ = 0, still_ = 0, target_ = 0;
    // The squares the mover must hold to have won: the target, less (under the home rule) the
    // still side's pieces in it.
    Bitboard goal_ = 0;
    bool canWin_ = false;
    // Under the home rule, with black moving and white holding a piece of its own target: white
    // has won (and black cannot) while black's pieces cover whiteGap_.
    bool whiteMayWin_ = false;
    Bitboard whiteGap_ = 0;
    TWeights share_{};
    std::int32_t score_ = 0;
    std::int32_t ceiling_ = 0;  // the best race score of any placement of the mover's pieces
    int pieces_ = 0;
    Bitboard best_ = 0;  // the squares of one such placement
    // loss_[k]: what a placement with k pieces off best_ loses at the least against ceiling_.
    std::array<std::int32_t, 65> loss_{};
    std::uint64_t nodes_ = 0;
    std::vector<std::unique_ptr<TRacer>>* helpers_ = nullptr;
    const std::atomic<bool>* cut_ = nullptr;
    // gain_[j][s]: the best gain of a piece on s within j relaxed moves; the same from
    // boundDepth_ on.
    static constexpr int BoundLevels = 16;
    std::array<std::array<std::int32_t, 64>, BoundLevels> gain_{};
    int boundDepth_ = 0;
};

void TRacer::PrepareBound(std::int32_t depth) {
    // One relaxed move from s: a neighbour, or a square of the same parity reached by hops over
    // anything, landing only on squares the side standing still does not hold.
    std::array<Bitboard, 64> reach{};
    for (int s = 0; s < 64; ++s) {
        Bitboard r = SquareBB(s);
        for (Bitboard last = 0; last != r;) {
            last = r;
            r |= Hops(r) & ~still_;
        }
        reach[s] = (r | Steps(SquareBB(s))) & ~still_ & ~SquareBB(s);
    }
    std::array<std::int32_t, 64> best = share_;
    for (int s = 0; s < 64; ++s) gain_[0][s] = 0;
    boundDepth_ = 0;
    for (int j = 1; j < BoundLevels && boundDepth_ == 0; ++j) {
        std::array<std::int32_t, 64> next = best;
        for (int s = 0; s < 64; ++s)
            for (Bitboard r = reach[s]; r; r &= r - 1)
                next[s] = std::max(next[s], best[LowestSquare(r)]);
        for (int s = 0; s < 64; ++s) gain_[j][s] = next[s] - share_[s];
        if (next == best || j == depth) boundDepth_ = j;
        best = next;
    }
    if (boundDepth_ == 0) boundDepth_ = BoundLevels - 1;
    // Past the last level computed, the best of all levels stands for every deeper one: the
    // relaxation reaches its fixed point within BoundLevels moves or the depth ends first.
    if (boundDepth_ == BoundLevels - 1)
        for (int s = 0; s < 64; ++s) {
            std::int32_t top = share_[s];
            for (int t = 0; t < 64; ++t)
                if (!(still_ & SquareBB(t))) top = std::max(top, share_[t]);
            gain_[boundDepth_][s] = top - share_[s];
        }
}

Bitboard HopOver(Bitboard from, Bitboard stones) {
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

}  // namespace

// The root of the race search on several threads: the same three steps as below (the quickest
// win, the ceiling, B* and n* of each move against the best so far), each step's root moves
// shared out among the threads (rootsplit.h), each thread with its own racer and generator and
// all of them with the one table. Why the choice stays the one-thread choice is in the account
// at the top of this file (7).
TPrunedOutcome SplitRace(TRacer& racer, const TMoveList& list, std::int32_t depth, TRandom& noise,
                         const TSearchOptions& options, const TProgressProc* progress) {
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
