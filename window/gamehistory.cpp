/*
 * Stepping back or forward only shifts played_ within one move list; Play and Reset alone erase
 * moves.
 */
#include "gamehistory.h"

namespace pinarki {

void TGameHistory::Reset(const TPosition& start) {
    start_ = start;
    moves_.clear();
    played_ = 0;
}

void TGameHistory::Play(TMove move) {
    // With five moves and two taken back, this cuts to three, and the new one becomes the fourth.
    moves_.resize(played_);
    moves_.push_back(move);
    played_ = moves_.size();
}

std::vector<TMove> TGameHistory::Played() const {
    return {moves_.begin(), moves_.begin() + std::ptrdiff_t(played_)};
}

void TGameHistory::TakeBack() {
    // Without the check the unsigned count would wrap at zero.
    if (played_ > 0) --played_;
}

void TGameHistory::Replay() {
    if (played_ < moves_.size()) ++played_;
}

std::optional<TMove> TGameHistory::LastMove() const {
    if (played_ == 0) return std::nullopt;
    return moves_[played_ - 1];
}

}  // namespace pinarki
