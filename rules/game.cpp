#include "game.h"

namespace pinarki {

TGame::TGame() : TGame(RectangleLayout) {}

TGame::TGame(const TPosition& start, const THouseRules& rules) : rules_(rules) {
    Reset(start);
}

TGame::TGame(const TLayout& layout, const THouseRules& rules) : rules_(rules) {
    Reset(layout);
}

void TGame::Reset(const TPosition& start) {
    moves_.clear();
    cursor_ = 0;
    positions_.assign(1, start);
    positions_.front().SetHomeRule(rules_.HomeRule);
    countsOpening_ = start.AtStart();
    positions_.front().SetInOpening(InOpeningAt(0));
    seen_.Clear();
    counts_.assign(1, seen_.Add(Start()));
}

void TGame::Reset(const TLayout& layout) {
    // Built on a copy rather than a new position: creating one would clear a pending stop
    // request, and a new game must not swallow the stop of a search still unwinding.
    TPosition start = positions_.empty() ? TPosition() : Start();
    start.LoadStartLayout(layout);
    start.ResetToStart();
    start.SetTurn(CellWhite);
    Reset(start);
}

void TGame::SetRules(const THouseRules& rules) {
    rules_ = rules;
    // The repetition table compares boards without the rule: its entries stay as they are.
    for (TPosition& pos : positions_) pos.SetHomeRule(rules.HomeRule);
}

bool TGame::Play(TMove move) {
    if (Outcome().Over() || !Position().IsLegalMove(move)) return false;
    // With five moves made and two taken back, cursor_ is 3: the resize cuts the list to three,
    // the new move lands at index 3, and Advance reads it there.
    moves_.resize(cursor_);
    moves_.push_back(move);
    Advance();
    return true;
}

void TGame::Advance() {
    TPosition next = Position();
    next.MakeMove(moves_[cursor_]);
    next.SetTurn(TurnToggle);
    ++cursor_;
    next.SetInOpening(InOpeningAt(cursor_));
    positions_.push_back(next);
    counts_.push_back(seen_.Add(next));
}

bool TGame::TakeBack() {
    if (!CanTakeBack()) return false;
    // Must come before the pops, since Position() is the last entry of positions_.
    seen_.Remove(Position());
    positions_.pop_back();
    counts_.pop_back();
    --cursor_;
    return true;
}

bool TGame::Replay() {
    if (!CanReplay()) return false;
    Advance();
    return true;
}

std::optional<TMove> TGame::LastMove() const {
    if (cursor_ == 0) return std::nullopt;
    return moves_[cursor_ - 1];
}

TGameOutcome TGame::Outcome() const {
    const TPosition& pos = Position();
    if (const std::uint8_t winner = pos.Winner(); winner != NoWinner) {
        // The winner test runs again on a copy with the home rule off; the same winner there means
        // the win did not need that rule.
        TPosition standard = pos;
        standard.SetHomeRule(false);
        return {winner, standard.Winner() == winner ? TGameEnd::TargetFilled : TGameEnd::HomeRule};
    }
    if (rules_.DrawByRepetition && Repetitions() >= RepetitionsForDraw)
        return {NoWinner, TGameEnd::Repetition};
    return {};
}

std::size_t TGame::HistoryLineCount() const {
    return CountHistoryLines(cursor_, BlackFirst());
}

std::string TGame::HistoryLine(std::size_t index) const {
    return FormatHistoryLineOf(Played(), BlackFirst(), index);
}

std::vector<std::string> TGame::HistoryLines() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < HistoryLineCount(); ++i) lines.push_back(HistoryLine(i));
    return lines;
}

TGameRecord TGame::Record() const {
    const std::span<const TMove> played = Played();
    // The record's start is a lone position, as the record reader makes it.
    TPosition start = Start();
    start.SetInOpening(false);
    return {start, std::vector<TMove>(played.begin(), played.end()), rules_};
}

}  // namespace pinarki
