// Where a picked piece can go: the board marks these squares, and the page asks for them.
#pragma once

#include "position.h"
#include "types.h"

namespace pinarki {

// The squares that the piece on `from` can reach with one legal move of the side to move, steps
// and whole chains of jumps alike, as a bitboard; empty when no piece of the side to move stands
// there.
Bitboard ReachableSquares(const TPosition& position, TSquare from);

}  // namespace pinarki
