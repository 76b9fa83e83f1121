// The board's optional marks: the squares that the picked piece can reach, and the two squares
// of the last half-move. Both are off unless the player turns them on; a cell without marks is
// drawn with its plain picture, pixel for pixel.
#pragma once

#include <QPixmap>

#include "position.h"

namespace pinarki {

struct TCellMarks {
    bool Reachable = false;  // the picked piece can move here (a red dot on the empty square)
    bool LastMove = false;   // the last half-move left or reached this square (a green square)

    bool Any() const { return Reachable || LastMove; }
};

// The squares that the piece on `from` can reach with one legal move of the side to move, steps
// and whole chains of jumps alike, as a bitboard; empty when no such piece stands there.
Bitboard ReachableSquares(const TPosition& position, TSquare from);

// A cell picture of the board (its square `blue` or yellow) with the given marks. The last move
// recolours the square's own colour only, so the piece and the red frame keep their pixels; the
// dot of a reachable square sits on an empty square.
QPixmap MarkedPicture(const QPixmap& picture, bool blue, TCellMarks marks);

// The colours of the marks, for the tests.
QRgb LastMoveColour(bool blue);
QRgb ReachableColour();

}  // namespace pinarki
