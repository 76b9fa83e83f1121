// The window's colours, each named once: the squares, the pieces, the picked piece's frame, the
// board's marks and the buttons' figures. The pictures and the marks are drawn in them.
#pragma once

#include <QRgb>

namespace pinarki::palette {

// The squares.
inline constexpr QRgb Blue = qRgb(0, 132, 255);
inline constexpr QRgb Yellow = qRgb(255, 255, 132);
// The pieces and the picked piece's frame.
inline constexpr QRgb WhiteDisc = qRgb(197, 197, 197);
inline constexpr QRgb WhiteMarks = qRgb(0, 0, 0);
inline constexpr QRgb BlackDisc = qRgb(0, 66, 66);
inline constexpr QRgb BlackMarks = qRgb(132, 132, 132);
inline constexpr QRgb FrameRed = qRgb(255, 0, 0);
// The marks: greens that stand apart from the red frame and from both pieces, the reachable
// square's red dot, and a violet that stands apart from both squares, the green of the last move
// and the red frame.
inline constexpr QRgb LastMoveOnBlue = qRgb(64, 176, 96);
inline constexpr QRgb LastMoveOnYellow = qRgb(176, 224, 80);
inline constexpr QRgb Dot = qRgb(255, 0, 0);
inline constexpr QRgb HintViolet = qRgb(176, 0, 224);
// The buttons' figures.
inline constexpr QRgb Aqua = qRgb(0, 255, 255);
inline constexpr QRgb Black = qRgb(0, 0, 0);
inline constexpr QRgb FigureYellow = qRgb(255, 255, 0);

}  // namespace pinarki::palette
