#include "boardmarks.h"

#include <QImage>
#include <cmath>

#include "palette.h"

namespace pinarki {

namespace {

using palette::Blue;
using palette::Dot;
using palette::HintViolet;
using palette::LastMoveOnBlue;
using palette::LastMoveOnYellow;
using palette::Yellow;
// The sizes below are in pixels of the designed 27-pixel cell; a larger cell scales them.
constexpr double DesignedCell = 27.0;
// The hint's ring: this many pixels in from each edge of the cell.
constexpr double HintWidth = 3.0;
// The dot is 7 pixels across, centred where a piece is centred (pixel 12, 13).
constexpr double DotRadius = 3.5;
constexpr double CentreX = 12.5, CentreY = 13.5;
// The dot's edge is smoothed by the share of these many sub-pixels per device pixel, each way,
// that fall inside it; none of a pixel whose every sub-pixel is outside the circle changes.
constexpr int DotSamples = 4;

QRgb Blend(QRgb under, QRgb over, int share, int of) {
    const auto mix = [&](int a, int b) { return (a * (of - share) + b * share + of / 2) / of; };
    return qRgb(mix(qRed(under), qRed(over)), mix(qGreen(under), qGreen(over)),
                mix(qBlue(under), qBlue(over)));
}

// How many of the pixel's sub-pixels lie in the dot; `unit` is device pixels per designed pixel.
int DotShare(int x, int y, double unit) {
    int inside = 0;
    for (int sy = 0; sy < DotSamples; ++sy)
        for (int sx = 0; sx < DotSamples; ++sx) {
            const double dx = (x + (sx + 0.5) / DotSamples) / unit - CentreX;
            const double dy = (y + (sy + 0.5) / DotSamples) / unit - CentreY;
            inside += dx * dx + dy * dy <= DotRadius * DotRadius;
        }
    return inside;
}

}  // namespace

QRgb LastMoveColour(bool blue) {
    return blue ? LastMoveOnBlue : LastMoveOnYellow;
}

QRgb ReachableColour() {
    return Dot;
}

QRgb HintColour() {
    return HintViolet;
}

QPixmap MarkedPicture(const QPixmap& picture, bool blue, TCellMarks marks, int cellSize) {
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal ratio = picture.devicePixelRatio();
    // Device pixels per pixel of the designed cell.
    const double unit = ratio * cellSize / DesignedCell;
    const QRgb square = blue ? Blue : Yellow;
    const double width = image.width() / unit, height = image.height() / unit;
    const int samples = DotSamples * DotSamples;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const bool plain = line[x] == square;
            if (marks.LastMove && plain) line[x] = LastMoveColour(blue);
            if (marks.Hint && plain) {
                const double u = (x + 0.5) / unit, v = (y + 0.5) / unit;
                if (u < HintWidth || v < HintWidth || u > width - HintWidth ||
                    v > height - HintWidth)
                    line[x] = HintViolet;
            }
            if (marks.Reachable) {
                const int share = DotShare(x, y, unit);
                if (share > 0) line[x] = Blend(line[x], Dot, share, samples);
            }
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace pinarki
