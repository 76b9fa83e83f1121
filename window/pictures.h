// Every picture the game window shows, drawn in one place: the ten cell pictures of the board,
// the three button pictures and the program icon (drawn by the launcher icon's own code).
//
// Each picture is a function of a point in its own logical square. At a device pixel ratio of 1
// a pixel takes the colour at its centre, which gives exactly the pixel pictures of the design;
// at a higher ratio (a high-DPI screen) every device pixel averages a few samples of the same
// shapes, so discs and rings are drawn sharp at the screen's resolution instead of blowing up
// 27-pixel bitmaps.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <map>

namespace pinarki {

// The ten cell pictures: index 0..9 as the board view chooses them (blue/yellow square, empty,
// white or black piece, with or without the red frame of the picked piece).
class TDeskImages {
  public:
    static constexpr int Count = 10;
    static constexpr int Size = 27;

    // The picture `index` at the given device pixel ratio; made once per ratio and kept.
    const QPixmap& Picture(int index, qreal devicePixelRatio);
    // Draws a picture afresh, as an image of Size * ratio device pixels with that ratio set.
    static QImage Draw(int index, qreal devicePixelRatio = 1.0);

  private:
    std::map<qreal, std::array<QPixmap, Count>> made_;
};

// The cell picture for a board cell: `blue` square, its content (CellEmpty, CellWhite, CellBlack)
// and whether the piece on it is the picked one. An empty square is never framed.
int CellPictureIndex(bool blue, std::uint8_t cell, bool highlighted);

// The pictures of the three picture buttons, 19 x 19 logical pixels.
enum class TButtonPicture { Start1, Start2, Rotate };
inline constexpr int ButtonPictureSize = 19;
// The picture as designed: a one-pixel aqua frame around a black square with a yellow figure.
QImage ButtonImage(TButtonPicture which, qreal devicePixelRatio = 1.0);
// What the button shows: the same picture with its frame colour (that of the lower-left pixel)
// made transparent, so the button face shows through.
QPixmap ButtonPixmap(TButtonPicture which, qreal devicePixelRatio = 1.0);
QIcon ButtonIcon(TButtonPicture which);

// The program icon, 16 to 256 pixels: a square outline with two solid triangles in its
// upper-right and lower-left parts.
QIcon ProgramIcon();

}  // namespace pinarki
