// The computer's side of a front end: it finds a move for a position and hands it back to the
// controller (TGameController::TakeAnswer), at once or later, from wherever it thought (the
// window's thread, the page's worker). The controller never waits for it.
#pragma once

#include <cstdint>
#include <vector>

#include "computerplayer.h"
#include "position.h"

namespace pinarki {

enum class TThinkPurpose : std::uint8_t {
    Move,  // the computer's move, played when it comes
    Hint,  // the move it would play, marked on the board
};

struct TThinkRequest {
    std::uint64_t Id = 0;  // handed back with the answer
    TThinkPurpose Purpose = TThinkPurpose::Move;
    TPosition Position;
    std::vector<TPosition> Earlier;  // the game's positions before it, the start first
    TComputerPlayer Player;
};

class TThinker {
  public:
    virtual ~TThinker() = default;
    // Starts thinking about `request`; exactly one answer comes back for it.
    virtual void Start(const TThinkRequest& request) = 0;
    // Asks the think in progress to end: its answer is then the null move.
    virtual void Stop() = 0;
    // On a thinking time, the deepest finished depth's move is answered at once.
    virtual void MoveNow() = 0;
};

}  // namespace pinarki
