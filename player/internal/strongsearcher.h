// One thread's share of the strong search: a principal-variation alpha-beta over the shared
// table, with its own move-ordering memory (killers and history) and node count.
//
// Scores are the side to move's: the evaluation's (well inside +-RaceWinScore) or a won game,
// StrongWinScore less the plies to the win, so that the quicker win scores more and no
// evaluation is ever taken for one. A node whose side to move has no move scores 0: the game
// stands still there, which is no win for either side. A node whose armies have separated is a
// leaf scored by both sides' counts of the moves they need (raceestimate.h).
#pragma once

#include <atomic>
#include <cstdint>

#include "position.h"
#include "raceestimate.h"
#include "search.h"
#include "strongtable.h"

namespace pinarki {

// The deepest ply the search reaches; deeper nodes are scored as leaves. Each ply keeps a move
// list and its ordering keys on the stack (about 7 KB), so this also bounds the stack it uses.
inline constexpr std::int32_t StrongMaxPly = 128;
inline constexpr std::int32_t StrongWinScore = RaceWinScore + StrongMaxPly;
inline constexpr std::int32_t StrongInfinity = StrongWinScore + 1;

constexpr bool IsWinScore(std::int32_t score) {
    return score >= RaceWinScore || score <= -RaceWinScore;
}

// A move at the root, with its noise bonus and the score of the last iteration that proved one.
struct TStrongRootMove {
    TMove Move = NullMove;
    std::int32_t Bonus = 0;
    std::int32_t Score = -StrongInfinity;
};

// Called after each finished root move (done of total) on the caller's thread.
struct TStrongRootReport {
    const TProgressProc* Progress = nullptr;
    std::int32_t Reported = 0;  // the reports only go forward, over re-searches too
};

class TStrongSearcher {
  public:
    // `done`: a second stop for the helper threads (the caller's thread has decided).
    TStrongSearcher(TStrongTable& table, const std::atomic<bool>& stop,
                    const std::atomic<bool>* done);

    // Forgets the killers and the history (a new search); the node count starts again.
    void NewSearch();
    void SetPump(TPump* pump) { pump_ = pump; }
    std::uint64_t Nodes() const { return nodes_; }
    bool Stopped() const { return stopped_; }
    // The best root move that Root has proven since the last ForgetProven (its search finished
    // and beat alpha), with its score; NullMove when none has.
    TMove Proven() const { return proven_; }
    std::int32_t ProvenScore() const { return provenScore_; }
    void ForgetProven() { proven_ = NullMove; }

    // One iteration at the root, over moves[0, count) in order, within (alpha, beta); fail-soft.
    // The best move found goes to the front, the others keep their order; a stopped iteration
    // leaves the order as it was.
    std::int32_t Root(const TPosition& pos, TStrongRootMove* moves, int count, std::int32_t depth,
                      std::int32_t alpha, std::int32_t beta, TStrongRootReport* report);

  private:
    std::int32_t Node(const TPosition& pos, std::uint64_t key, std::int32_t depth,
                      std::int32_t alpha, std::int32_t beta, int ply, bool pv);
    // The score of `pos` after `move` by the side to move of `pos` when the move ends the game.
    bool Decided(const TPosition& child, std::uint8_t mover, int ply, std::int32_t& score) const;
    // Tried moves so far: the pump and the stop test after each one.
    bool Tick();
    void Reward(std::uint8_t side, TMove good, const TMove* tried, int triedCount,
                std::int32_t depth, int ply);

    TStrongTable& table_;
    const std::atomic<bool>& stop_;
    const std::atomic<bool>* done_;
    TPump* pump_ = nullptr;
    std::uint64_t nodes_ = 0;
    bool stopped_ = false;
    TMove proven_ = NullMove;
    std::int32_t provenScore_ = 0;
    TRaceEstimates races_;
    TMove killers_[StrongMaxPly + 1][2];
    std::int32_t history_[2][64][64];
};

}  // namespace pinarki
