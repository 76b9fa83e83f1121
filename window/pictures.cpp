#include "pictures.h"

#include <cmath>
#include <numbers>

#include "palette.h"
#include "programicon.h"
#include "types.h"

namespace pinarki {

namespace {

// A picture as a colour function of a point in its logical square (x to the right, y down, both
// in logical pixels from the top-left corner; the centre of pixel (i, j) is (i + 0.5, j + 0.5)).
// `samples` x `samples` points per device pixel are averaged. `ratio` is device pixels per
// designed pixel; the image's own device pixel ratio is left to the caller.
template <typename Shade>
QImage Rasterize(int logicalSize, qreal ratio, int samples, Shade shade) {
    const int deviceSize = int(std::ceil(logicalSize * ratio - 1e-6));
    QImage image(deviceSize, deviceSize, QImage::Format_ARGB32_Premultiplied);
    for (int py = 0; py < deviceSize; ++py) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int px = 0; px < deviceSize; ++px) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double x = (px + (sx + 0.5) / samples) / ratio;
                    const double y = (py + (sy + 0.5) / samples) / ratio;
                    const QRgb c = shade(x, y);
                    const int alpha = qAlpha(c);
                    a += alpha;
                    r += qRed(c) * alpha / 255;
                    g += qGreen(c) * alpha / 255;
                    b += qBlue(c) * alpha / 255;
                }
            }
            const int n = samples * samples;
            line[px] = qRgba((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n, (a + n / 2) / n);
        }
    }
    return image;
}

// --- The cell pictures ---------------------------------------------------------------------------

using palette::BlackDisc;
using palette::BlackMarks;
using palette::Blue;
using palette::FrameRed;
using palette::WhiteDisc;
using palette::WhiteMarks;
using palette::Yellow;

struct TCellLook {
    bool Blue;
    TCell Piece;
    bool Framed;
};

constexpr std::array<TCellLook, TDeskImages::Count> CellLooks = {{
    {true, CellEmpty, false},   // 0
    {false, CellEmpty, false},  // 1
    {true, CellWhite, false},   // 2
    {true, CellBlack, false},   // 3
    {true, CellWhite, true},    // 4
    {true, CellBlack, true},    // 5
    {false, CellWhite, false},  // 6
    {false, CellBlack, false},  // 7
    {false, CellWhite, true},   // 8
    {false, CellBlack, true},   // 9
}};

bool InPixel(double x, double y, int i, int j) {
    return x >= i && x < i + 1 && y >= j && y < j + 1;
}

QRgb CellShade(int index, double x, double y) {
    const TCellLook look = CellLooks[index];
    if (look.Framed) {
        // Two pixels wide at the top, bottom and left, three at the right (two in picture 8),
        // and one more pixel inside each of the four inner angles.
        const int right = index == 8 ? 25 : 24;  // first column of the right edge
        if (x < 2 || y < 2 || y >= 25 || x >= right) return FrameRed;
        if (InPixel(x, y, 2, 2) || InPixel(x, y, right - 1, 2) || InPixel(x, y, 2, 24) ||
            InPixel(x, y, right - 1, 24))
            return FrameRed;
    }
    if (look.Piece != CellEmpty) {
        // The disc is 21 pixels across, centred on pixel (12, 13); the ring 15 across and 2
        // wide, the dot 5 across, all around the same centre.
        const double dx = x - 12.5, dy = y - 13.5;
        const double d2 = dx * dx + dy * dy;
        const bool white = look.Piece == CellWhite;
        if (d2 <= 2.5 * 2.5) return white ? WhiteMarks : BlackMarks;
        if (d2 > 5.5 * 5.5 && d2 <= 7.5 * 7.5) return white ? WhiteMarks : BlackMarks;
        if (d2 <= 10.5 * 10.5) return white ? WhiteDisc : BlackDisc;
    }
    return look.Blue ? Blue : Yellow;
}

// --- The button pictures -------------------------------------------------------------------------

using palette::Aqua;
using palette::Black;
using palette::FigureYellow;

bool InBox(double u, double v, double left, double top, double right, double bottom) {
    return u >= left && u < right && v >= top && v < bottom;
}

// The figure on the black square; (u, v) count from the square's top-left corner, 0..17.
bool FigureAt(TButtonPicture which, double u, double v) {
    switch (which) {
        case TButtonPicture::Start1:
            // Two 6 x 9 blocks in opposite corners, joined by a bar 3 high across the middle:
            // the two starting rectangles.
            return InBox(u, v, 1, 1, 7, 10) || InBox(u, v, 10, 7, 16, 16) ||
                   InBox(u, v, 1, 7, 16, 10);
        case TButtonPicture::Start2:
            // A broad band along the falling diagonal; the black corners are the two
            // starting triangles.
            return std::abs(u - v) < 6.5;
        case TButtonPicture::Rotate: {
            const double du = u - 8.5, dv = v - 8.5;
            const double r = std::sqrt(du * du + dv * dv);
            if (r > 8.5) return false;
            // Two black arrows running clockwise round a circle of radius 4.5: each a body
            // of 135 degrees and a head that narrows to its point over 30 degrees.
            double angle = std::atan2(dv, du) * 180 / std::numbers::pi;
            if (angle < 0) angle += 360;
            const double a = std::fmod(angle, 180);  // both arrows look alike half a turn apart
            const double off = std::abs(r - 4.5);
            if (a >= 12 && a <= 147 && off <= 1.0) return false;
            if (a > 147 && a <= 177 && off <= 3.0 * (177 - a) / 30) return false;
            return true;
        }
    }
    return false;
}

QRgb ButtonShade(TButtonPicture which, double x, double y, bool transparentFrame) {
    const int n = ButtonPictureSize;
    if (x < 1 || y < 1 || x >= n - 1 || y >= n - 1)
        return transparentFrame ? qRgba(0, 0, 0, 0) : Aqua;
    return FigureAt(which, x - 1, y - 1) ? FigureYellow : Black;
}

// At the designed resolution one sample at the pixel's centre keeps the pixel pictures exact;
// above it a 4 x 4 grid of samples per device pixel smooths the edges.
qreal ValidRatio(qreal ratio) {
    return ratio > 0 ? ratio : 1.0;
}
// Device pixels per designed pixel of a picture designed `designed` pixels square, shown
// `size` logical pixels square at `ratio`.
qreal ShapeRatio(qreal ratio, int size, int designed) {
    return size > 0 && size != designed ? ratio * size / designed : ratio;
}
int SamplesFor(qreal ratio) {
    return ratio == 1 ? 1 : 4;
}

}  // namespace

const QPixmap& TDeskImages::Picture(int index, qreal devicePixelRatio, int cellSize) {
    auto [it, inserted] = made_.try_emplace({devicePixelRatio, cellSize});
    if (inserted)
        for (int i = 0; i < Count; ++i)
            it->second[i] = QPixmap::fromImage(Draw(i, devicePixelRatio, cellSize));
    return it->second[index];
}

QImage TDeskImages::Draw(int index, qreal devicePixelRatio, int cellSize) {
    const qreal ratio = ValidRatio(devicePixelRatio);
    const qreal shapes = ShapeRatio(ratio, cellSize, Size);
    QImage image = Rasterize(Size, shapes, SamplesFor(shapes),
                             [index](double x, double y) { return CellShade(index, x, y); });
    image.setDevicePixelRatio(ratio);
    return image.convertToFormat(QImage::Format_RGB32);  // the cell pictures are opaque
}

int CellPictureIndex(bool blue, std::uint8_t cell, bool highlighted) {
    if (cell == CellWhite) return blue ? (highlighted ? 4 : 2) : (highlighted ? 8 : 6);
    if (cell == CellBlack) return blue ? (highlighted ? 5 : 3) : (highlighted ? 9 : 7);
    return blue ? 0 : 1;
}

QImage ButtonImage(TButtonPicture which, qreal devicePixelRatio) {
    const qreal ratio = ValidRatio(devicePixelRatio);
    QImage image =
        Rasterize(ButtonPictureSize, ratio, SamplesFor(ratio),
                  [which](double x, double y) { return ButtonShade(which, x, y, false); });
    image.setDevicePixelRatio(ratio);
    return image;
}

QPixmap ButtonPixmap(TButtonPicture which, qreal devicePixelRatio, int size) {
    const qreal ratio = ValidRatio(devicePixelRatio);
    const qreal shapes = ShapeRatio(ratio, size, ButtonPictureSize);
    QImage image =
        Rasterize(ButtonPictureSize, shapes, SamplesFor(shapes),
                  [which](double x, double y) { return ButtonShade(which, x, y, true); });
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(image);
}

QIcon ButtonIcon(TButtonPicture which, int size) {
    QIcon icon;
    for (qreal ratio : {1.0, 1.5, 2.0, 3.0}) icon.addPixmap(ButtonPixmap(which, ratio, size));
    return icon;
}

QIcon ProgramIcon() {
    // The same drawing as the icons installed for the desktop launcher.
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(DrawProgramIcon(size)));
    return icon;
}

}  // namespace pinarki
