// The game from its start: the position it began from and every half-move played since, with a
// cursor that take back and replay move along. A new move after taking back drops the moves
// that could still have been replayed.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "position.h"

namespace pinarki {

class TGameHistory {
  public:
    // A new game at `start`, with no moves.
    void Reset(const TPosition& start);
    // A move played now: it replaces whatever could still have been replayed.
    void Play(TMove move);

    const TPosition& Start() const { return start_; }
    // The half-moves played up to now, in order (without those taken back).
    std::vector<TMove> Played() const;
    std::size_t PlayedCount() const { return played_; }
    // The half-moves taken back that could be replayed, next first.
    std::size_t ReplayableCount() const { return moves_.size() - played_; }

    bool CanTakeBack() const { return played_ > 0; }
    bool CanReplay() const { return played_ < moves_.size(); }
    // Moves the cursor one half-move back or forward; the caller rebuilds the game from Start().
    void TakeBack();
    void Replay();

    // The half-move played last, if any.
    std::optional<TMove> LastMove() const;

  private:
    TPosition start_;
    std::vector<TMove> moves_;
    std::size_t played_ = 0;
};

}  // namespace pinarki
