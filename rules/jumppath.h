// The squares a move lands on, in order: one for a step, every square of the chain for jumps.
// The window draws a chain's path and moves the piece along it.
#pragma once

#include <array>
#include <cstdint>

#include "position.h"

namespace pinarki {

struct TJumpPath {
    // A chain keeps the parity of both coordinates, so it lands on at most 16 squares.
    std::array<std::uint8_t, 16> Squares{};  // square indices, the destination last
    int Length = 0;                          // 0: the move is no move of the piece on its origin
};

// The path of `move` in `pos`: a step is its destination; a chain of jumps is the shortest one
// the rules allow from the origin to the destination (of several as short, the first found
// trying +file, +rank, -file, -rank at each square).
TJumpPath JumpPath(const TPosition& pos, TMove move);

}  // namespace pinarki
