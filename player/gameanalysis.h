// The analysis of a game: the strong player judges every half-move.
//
// Each position of the game is judged once: the strong player's best move there and its score,
// which chance.h turns into the side to move's chance of winning. A half-move's chance before is
// that of the position it was played in. Its chance after is the mover's in the position it
// reached: one less the other side's chance there, or certain when the move ended the game; the
// best move itself keeps the chance before, since that chance is the one of best play. The loss
// is before less after, never below 0, and gives the mark. Chances are kept in thousandths, the
// figures a player is shown, so that a mark always agrees with the figures beside it.
//
// The analysis keeps what it has judged: it is judged one position at a time (a front end runs
// it in the background and can stop between positions or within one), and a longer game that
// begins with the same moves keeps the judgements of the positions both share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game.h"
#include "position.h"
#include "types.h"

namespace pinarki {

class TEngine;

enum class TMoveMark : std::uint8_t { None, Inaccuracy, Mistake, Blunder };

// "-", "?!", "?" and "??".
std::string_view MoveMarkText(TMoveMark mark);

// The least losses of chance (thousandths) that make an inaccuracy, a mistake and a blunder.
inline constexpr std::int32_t InaccuracyLoss = 100;
inline constexpr std::int32_t MistakeLoss = 200;
inline constexpr std::int32_t BlunderLoss = 300;

// The mark of a loss of `loss` thousandths.
TMoveMark MarkOfLoss(std::int32_t loss);

// The strong player's view of one position: its best move (NullMove without a legal move) and
// the score for the side to move.
struct TJudgement {
    TMove Best = NullMove;
    std::int32_t Score = 0;
};

// Judges `pos`, the game's earlier positions given (oldest first); nullopt when it was stopped.
using TJudge = std::function<std::optional<TJudgement>(const TPosition& pos,
                                                       std::span<const TPosition> earlier)>;

// How long the strong player thinks about each position: for a time (as `search --time`) or to
// a fixed depth (reproducible with one thread), on so many threads, with the noise off.
struct TJudgeSettings {
    std::int32_t TimeMs = 1000;
    std::int32_t Depth = 0;  // more than 0: this depth instead of the time
    std::int32_t Threads = 1;
};

// The strong player on `engine` as a judge; stopped by the engine's stop request.
TJudge StrongJudge(TEngine& engine, const TJudgeSettings& settings);

struct THalfMoveVerdict {
    std::int32_t Ply = 0;  // the half-move's number in the game, from 1
    std::uint8_t Side = CellWhite;
    TMove Played = NullMove, Best = NullMove;
    std::int32_t Before = 0, After = 0, Loss = 0;  // the mover's chances, in thousandths
    TMoveMark Mark = TMoveMark::None;
};

struct TSideVerdict {
    std::int32_t Moves = 0, Inaccuracies = 0, Mistakes = 0, Blunders = 0;
    std::int32_t Accuracy = 100;  // the share of the side's half-moves without a mark, percent
};

class TGameAnalysis {
  public:
    TGameAnalysis() = default;
    // The game's half-moves played up to now.
    explicit TGameAnalysis(const TGame& game);
    // The game as it stands now: the judgements of the positions before the first half-move that
    // differs are kept, the rest are judged anew.
    void Follow(const TGame& game);

    std::size_t HalfMoves() const { return moves_.size(); }
    // The positions that need judging, and how many of them are judged: the progress.
    std::size_t ToJudge() const { return needed_; }
    std::size_t Judged() const;
    bool Done() const { return Judged() == needed_; }

    // Judges the next position that needs it. False when there is none or the judge was
    // stopped; a stopped judgement keeps nothing.
    bool JudgeNext(const TJudge& judge);

    // The verdict on half-move `index` (0-based), once what it needs is judged.
    std::optional<THalfMoveVerdict> Verdict(std::size_t index) const;
    // The counts over the side's verdicts made so far.
    TSideVerdict Summary(std::uint8_t side) const;
    // White's chance (thousandths) in the position after `ply` half-moves, once it is known.
    std::optional<std::int32_t> WhiteChance(std::size_t ply) const;
    // The best move in the position after `ply` half-moves, once judged.
    std::optional<TMove> BestMove(std::size_t ply) const;

  private:
    // The side to move's chance in the position after `ply` half-moves: certain once the game
    // is over there, else its judgement's.
    std::optional<std::int32_t> ChanceAt(std::size_t ply) const;

    std::vector<TPosition> positions_;  // the start, then after each half-move
    std::vector<TMove> moves_;
    TGameOutcome end_;  // the outcome after the last half-move
    std::vector<std::optional<TJudgement>> judged_;
    std::size_t needed_ = 0;  // positions_[0, needed_) are judged
};

}  // namespace pinarki
