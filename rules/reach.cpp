/*
 * Lists the side to move's legal moves and gathers the destinations of those that leave one
 * square.
 */
#include "reach.h"

namespace pinarki {

Bitboard ReachableSquares(const TPosition& position, TSquare from) {
    Bitboard reach = 0;
    if (position.GetCell(from.File, from.Rank) != position.GetTurn()) return reach;
    for (const TMove move : position.GenerateMoves())
        if (move.From == from) reach |= SquareBB(IndexOf(move.To));
    return reach;
}

}  // namespace pinarki
