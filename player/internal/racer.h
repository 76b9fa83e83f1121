// The race searcher: one thread's search of the race's B* and n* and of its quickest win, on the
// engine's race table. Its parts: the bounds (racebound.cpp), the win search (racewin.cpp), B* and
// n* of a node (racesolve.cpp), the roots (raceroot.cpp); race.h says why the choice is exact.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine.h"
#include "evaluate.h"
#include "movegen.h"
#include "position.h"
#include "racetable.h"
#include "random.h"
#include "rootsplit.h"
#include "search.h"

namespace pinarki {

constexpr Bitboard NotRank1 = 0xFEFEFEFEFEFEFEFEull;
constexpr Bitboard NotRank8 = 0x7F7F7F7F7F7F7F7Full;
constexpr Bitboard NotRank12 = 0xFCFCFCFCFCFCFCFCull;
constexpr Bitboard NotRank78 = 0x3F3F3F3F3F3F3F3Full;

inline Bitboard Steps(Bitboard b) {
    return (b << 8) | (b >> 8) | ((b & NotRank8) << 1) | ((b & NotRank1) >> 1);
}
inline Bitboard Hops(Bitboard b) {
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
inline const TZones Zones;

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
          pump_(options.Pump),
          countTies_(noise.Enabled()) {
        side_ = root.GetTurn() == CellBlack ? CellBlack : CellWhite;
        const std::uint8_t other = side_ == CellWhite ? CellBlack : CellWhite;
        own_ = root.Pieces(side_);
        still_ = root.Pieces(other);
        target_ = root.Target(side_);
        const Bitboard whiteTarget = root.Target(CellWhite);
        if (!root.HomeRuleInForce()) {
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
        // Going on from the last search of this race: its entries stay true (racetable.h).
        table_.NewSearch(options.Threads > 1 && depth >= SplitDepth,
                         {still_, target_, home, side_, root.HomeRuleInForce()},
                         options.Continued != nullptr);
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

}  // namespace pinarki
