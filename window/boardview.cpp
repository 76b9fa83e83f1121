// The board view: what each cell shows (the piece, the picked piece, the marks) and which
// square a cell is in the current view.
#include <QPainter>

#include "jumppath.h"
#include "mframe.h"
#include "pictures.h"

namespace pinarki {

namespace {

// The square is the move's origin or one it lands on.
bool OnPath(const TPosition& position, TMove move, TSquare square) {
    if (move.From == square || move.To == square) return true;
    const TJumpPath path = JumpPath(position, move);
    for (int i = 0; i < path.Length; ++i)
        if (path.Squares[std::size_t(i)] == IndexOf(square)) return true;
    return false;
}

}  // namespace

void TForm1::DrawGridDrawCell(QPainter* painter, int col, int row, const QRect& rect) {
    const TSquare square = SquareOfCell(col, row);
    const TCell cell = ShownPosition().GetCell(square.File, square.Rank);
    const bool highlighted = PieceSelected && UserMove.From == square;
    const bool blue = (col + row) % 2 == 1;
    const int index = CellPictureIndex(blue, cell, highlighted);
    // Drawn for the cell's size (the window's scale) at the screen's resolution, into the cell's
    // rectangle: at a fractional ratio the picture's whole device pixels may overshoot the cell
    // by a fraction of a pixel.
    const int size = rect.width();
    const QPixmap& picture =
        DeskImages.Picture(index, painter->device()->devicePixelRatioF(), size);
    const TCellMarks marks = MarksOf(square);
    painter->drawPixmap(rect, marks.Any() ? MarkedPicture(picture, blue, marks, size) : picture);
}

TSquare TForm1::SquareOfCell(int col, int row) const {
    // Normal view: a1 at the lower left. Rotated: the board turned by a half turn.
    return Rotated ? TSquare{std::uint8_t(7 - col), std::uint8_t(row + 1)}
                   : TSquare{std::uint8_t(col), std::uint8_t(8 - row)};
}

void TForm1::SetMarks(bool reachable, bool lastMove) {
    showReachable_ = reachable;
    showLastMove_ = lastMove;
    DrawGrid->repaint();
}

TCellMarks TForm1::MarksOf(TSquare square) {
    TCellMarks marks;
    if (showLastMove_) {
        // The whole path of the half-move that led to the position shown: a chain's every
        // landing square, not only its two ends.
        const std::size_t ply = ShownPly();
        const TGame& game = controller_.Game();
        if (ply > 0)
            marks.LastMove = OnPath(game.PositionAt(ply - 1), game.Played()[ply - 1], square);
    }
    if (const std::optional<TMove> hint = ShownHint())
        marks.Hint = OnPath(controller_.Position(), *hint, square);
    if (showReachable_ && PieceSelected) {
        if (!(reachPosition_ == GamePosition) || !(reachFrom_ == UserMove.From)) {
            reachPosition_ = GamePosition;
            reachFrom_ = UserMove.From;
            reach_ = ReachableSquares(GamePosition, UserMove.From);
        }
        marks.Reachable = (reach_ & SquareBB(IndexOf(square))) != 0;
    }
    return marks;
}

}  // namespace pinarki
