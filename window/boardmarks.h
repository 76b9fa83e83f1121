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
    bool Hint = false;       // the hint's move leaves or reaches this square (a violet ring)

    bool Any() const { return Reachable || LastMove || Hint; }
};

// The squares that the piece on `from` can reach with one legal move of the side to move, steps
// and whole chains of jumps alike, as a bitboard; empty when no such piece stands there.
Bitboard ReachableSquares(const TPosition& position, TSquare from);

// A cell picture of the board (its square `blue` or yellow) with the given marks. The last move
// recolours the square's own colour only, so the piece and the red frame keep their pixels; the
// dot of a reachable square sits on an empty square. The hint draws a ring just inside the
// square's edge, where neither the other marks nor the piece draw.
QPixmap MarkedPicture(const QPixmap& picture, bool blue, TCellMarks marks);

// The colours of the marks, for the tests.
QRgb LastMoveColour(bool blue);
QRgb ReachableColour();
QRgb HintColour();

}  // namespace pinarki
