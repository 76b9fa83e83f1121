#include "boardmarks.h"

#include <QImage>
#include <cmath>

#include "movelist.h"

namespace pinarki {

namespace {

constexpr QRgb Blue = qRgb(0, 132, 255);
constexpr QRgb Yellow = qRgb(255, 255, 132);
// Greens that stand apart from the red frame and from both pieces.
constexpr QRgb LastMoveOnBlue = qRgb(64, 176, 96);
constexpr QRgb LastMoveOnYellow = qRgb(176, 224, 80);
constexpr QRgb Dot = qRgb(255, 0, 0);
// A violet that stands apart from both squares, the green of the last move and the red frame.
constexpr QRgb HintViolet = qRgb(176, 0, 224);
// The hint's ring: this many pixels in from each edge of the cell.
constexpr double HintWidth = 3.0;
// The dot is 7 pixels across, centred where a piece is centred (pixel 12, 13).
constexpr double DotRadius = 3.5;
constexpr double CentreX = 12.5, CentreY = 13.5;

}  // namespace

Bitboard ReachableSquares(const TPosition& position, TSquare from) {
    Bitboard reach = 0;
    if (position.GetCell(from.File, from.Rank) != position.GetTurn()) return reach;
    for (const TMove move : position.GenerateMoves())
        if (move.From == from) reach |= SquareBB(IndexOf(move.To));
    return reach;
}

QRgb LastMoveColour(bool blue) {
    return blue ? LastMoveOnBlue : LastMoveOnYellow;
}

QRgb ReachableColour() {
    return Dot;
}

QRgb HintColour() {
    return HintViolet;
}

QPixmap MarkedPicture(const QPixmap& picture, bool blue, TCellMarks marks) {
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal ratio = picture.devicePixelRatio();
    const QRgb square = blue ? Blue : Yellow;
    const double width = image.width() / ratio, height = image.height() / ratio;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const bool plain = line[x] == square;
            if (marks.LastMove && plain) line[x] = LastMoveColour(blue);
            if (marks.Hint && plain) {
                const double u = (x + 0.5) / ratio, v = (y + 0.5) / ratio;
                if (u < HintWidth || v < HintWidth || u > width - HintWidth ||
                    v > height - HintWidth)
                    line[x] = HintViolet;
            }
            if (marks.Reachable) {
                const double dx = (x + 0.5) / ratio - CentreX, dy = (y + 0.5) / ratio - CentreY;
                if (dx * dx + dy * dy <= DotRadius * DotRadius) line[x] = Dot;
            }
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace pinarki
