// The board's optional marks: the squares that the picked piece can reach, and the two squares
// of the last half-move. Both are off unless the player turns them on; a cell without marks is
// drawn with its plain picture, pixel for pixel.
#pragma once

#include <QPixmap>

#include "position.h"
#include "reach.h"

namespace pinarki {

struct TCellMarks {
    bool Reachable = false;  // the picked piece can move here (a red dot on the empty square)
    bool LastMove = false;   // the last half-move left or reached this square (a green square)
    bool Hint = false;       // the hint's move leaves or reaches this square (a violet ring)

    bool Any() const { return Reachable || LastMove || Hint; }
};

// A cell picture of the board (its square `blue` or yellow, `cellSize` logical pixels square)
// with the given marks, each as large against the cell at every size. The last move recolours
// the square's own colour only, so the piece and the red frame keep their pixels; the dot of a
// reachable square, a quarter of the cell across and smoothed at its edge, sits on an empty
// square. The hint draws a ring just inside the square's edge, where neither the other marks
// nor the piece draw.
QPixmap MarkedPicture(const QPixmap& picture, bool blue, TCellMarks marks, int cellSize = 27);

// The colours of the marks, for the tests.
QRgb LastMoveColour(bool blue);
QRgb ReachableColour();
QRgb HintColour();

}  // namespace pinarki
