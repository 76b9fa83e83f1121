// Every picture the game window shows, drawn in one place: the ten cell pictures of the board,
// the three button pictures and the program icon (drawn by the launcher icon's own code).
//
// Each picture is a function of a point in its own logical square. At a device pixel ratio of 1
// a pixel takes the colour at its centre, which gives exactly the pixel pictures of the design;
// at a higher ratio (a high-DPI screen) or a larger size (a scaled window) every device pixel
// averages a few samples of the same shapes, so discs and rings are drawn sharp at the screen's
// resolution instead of blowing up 27-pixel bitmaps.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <map>
#include <utility>

namespace pinarki {

// The ten cell pictures: index 0..9 as the board view chooses them (blue/yellow square, empty,
// white or black piece, with or without the red frame of the picked piece).
class TDeskImages {
  public:
    static constexpr int Count = 10;
    static constexpr int Size = 27;

    // The picture `index` at the given device pixel ratio for a cell of `cellSize` logical
    // pixels; made once per ratio and size and kept.
    const QPixmap& Picture(int index, qreal devicePixelRatio, int cellSize = Size);
    // Draws a picture afresh, as an image of cellSize * ratio device pixels with that ratio set:
    // the designed 27-pixel picture's shapes stretched over the cell.
    static QImage Draw(int index, qreal devicePixelRatio = 1.0, int cellSize = Size);

  private:
    std::map<std::pair<qreal, int>, std::array<QPixmap, Count>> made_;
};

// The cell picture for a board cell: `blue` square, its content (CellEmpty, CellWhite, CellBlack)
// and whether the piece on it is the picked one. An empty square is never framed.
int CellPictureIndex(bool blue, std::uint8_t cell, bool highlighted);

// The pictures of the three picture buttons, 19 x 19 logical pixels as designed.
enum class TButtonPicture { Start1, Start2, Rotate };
inline constexpr int ButtonPictureSize = 19;
// The picture as designed: a one-pixel aqua frame around a black square with a yellow figure.
QImage ButtonImage(TButtonPicture which, qreal devicePixelRatio = 1.0);
// What the button shows: the same picture with its frame colour (that of the lower-left pixel)
// made transparent, so the button face shows through; `size` logical pixels square.
QPixmap ButtonPixmap(TButtonPicture which, qreal devicePixelRatio = 1.0,
                     int size = ButtonPictureSize);
// The button's icon of `size` logical pixels, with its pictures for the usual screen ratios.
QIcon ButtonIcon(TButtonPicture which, int size = ButtonPictureSize);

// The program icon, 16 to 256 pixels: a square outline with two solid triangles in its
// upper-right and lower-left parts.
QIcon ProgramIcon();

}  // namespace pinarki
