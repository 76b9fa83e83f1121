// TGame: one game from its start, the way every front end plays it. It owns the start position
// (a layout's, or any set-up position with either side to move), the house rules, the half-moves
// played, with a cursor that take back and replay move along, and the position reached. Play
// does the whole step of a move: it checks it, writes it down, makes it, passes the turn and
// counts the new position's occurrence; the outcome and the history lines are read off the game.
// No I/O: the window, the console and the record reader show or print what it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "houserules.h"
#include "position.h"
#include "record.h"
#include "repetition.h"
#include "types.h"

namespace pinarki {

// What ended a game.
enum class TGameEnd : std::uint8_t {
    None,          // the game goes on
    TargetFilled,  // the winner has filled its target with its own pieces
    HomeRule,      // the winner has won under the home rule only
    Repetition,    // drawn: the position occurred for the third time, under the draw
};

struct TGameOutcome {
    std::uint8_t Winner = NoWinner;  // CellWhite or CellBlack for a won game
    TGameEnd End = TGameEnd::None;

    bool Over() const { return End != TGameEnd::None; }
    bool Drawn() const { return End == TGameEnd::Repetition; }
    friend bool operator==(const TGameOutcome&, const TGameOutcome&) = default;
};

class TGame {
  public:
    // A new game in the rectangle layout, white to move, the standard rules only.
    TGame();
    // A new game from a set-up position (either side to move; its home rule flag is replaced by
    // the rules'). Only a game begun at its layout's start has an opening (HomeRuleFromPly): one
    // set up anywhere else is past it, as a lone position is.
    explicit TGame(const TPosition& start, const THouseRules& rules = {});
    // A new game in `layout`, white to move.
    explicit TGame(const TLayout& layout, const THouseRules& rules = {});

    // A new game from `start`, or from the start of `layout` with white to move; the rules stay.
    void Reset(const TPosition& start);
    void Reset(const TLayout& layout);

    // The house rules can change during a game (the window's menu): the home rule goes into
    // every position of the game, and the outcome is read again under the new rules. The moves
    // and the repetition counts stay.
    void SetRules(const THouseRules& rules);
    const THouseRules& Rules() const { return rules_; }

    // Plays `move` for the side to move: refused (false, nothing changes) when it is not legal or
    // the game is over. A move played after taking back drops the moves that could have been
    // replayed.
    bool Play(TMove move);

    // One half-move back, or the half-move taken back last played again: the game is then
    // exactly what playing it from its start to there gives, repetition counts included. Each
    // answers false and changes nothing when there is nothing to do.
    bool TakeBack();
    bool Replay();
    bool CanTakeBack() const { return cursor_ > 0; }
    // A taken-back move is there and the game is not over (a rule turned on may have ended it).
    bool CanReplay() const { return cursor_ < moves_.size() && !Outcome().Over(); }

    // The positions of the game carry the rules in force at them: the home rule, and whether
    // the game is still in its opening.
    const TPosition& Start() const { return positions_.front(); }
    const TPosition& Position() const { return positions_.back(); }
    // The position after the first `ply` half-moves, 0 <= ply <= PlayedCount().
    const TPosition& PositionAt(std::size_t ply) const { return positions_[ply]; }
    // The positions before the current one, the start first.
    std::span<const TPosition> EarlierPositions() const {
        return {positions_.data(), positions_.size() - 1};
    }

    // The half-moves played up to now, in order (those taken back not among them).
    std::span<const TMove> Played() const { return {moves_.data(), cursor_}; }
    std::size_t PlayedCount() const { return cursor_; }
    // The half-moves taken back that could be replayed.
    std::size_t ReplayableCount() const { return moves_.size() - cursor_; }
    std::optional<TMove> LastMove() const;

    // How often the current position has occurred in this game, this time included (with the
    // same side to move and layout).
    int Repetitions() const { return counts_.back(); }
    // Who has won and by which rule, or the draw, or that the game goes on. A won position
    // decides before a drawn one.
    TGameOutcome Outcome() const;

    // The move history, one line per full move as FormatHistoryLine writes it: "01: d2-d4 h7-h5";
    // a game that black began opens with "01: ... h7-h5", and the last line may hold white's
    // move alone.
    std::size_t HistoryLineCount() const;
    std::string HistoryLine(std::size_t index) const;
    std::vector<std::string> HistoryLines() const;

    // The game as a record: its start, the moves played and its rules.
    TGameRecord Record() const;

  private:
    // Makes moves_[cursor_] on the current position and counts the position it reaches.
    void Advance();
    bool BlackFirst() const { return Start().GetTurn() != CellWhite; }
    // Whether the position after `ply` half-moves is still in the game's opening.
    bool InOpeningAt(std::size_t ply) const { return countsOpening_ && ply < HomeRuleFromPly; }

    THouseRules rules_;
    std::vector<TMove> moves_;   // every half-move, the replayable ones after the cursor
    std::size_t cursor_ = 0;     // how many of moves_ are played
    bool countsOpening_ = true;  // the game began at its layout's start
    // The position after each played half-move (the start first) and its occurrence count at
    // that point of the game: take back drops the last entry, nothing is counted afresh.
    std::vector<TPosition> positions_;
    std::vector<int> counts_;
    TRepetitions seen_;
};

}  // namespace pinarki
