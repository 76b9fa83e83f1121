#include "programicon.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace pinarki {

TIconGeometry IconGeometry(int size) {
    TIconGeometry g{};
    // One sixteenth of the side for the margin, the outline and the gap: at 16 px that is one
    // pixel each, the look of a small 16-colour icon, and it grows evenly from there.
    const int unit = std::max(1, size / 16);
    g.Margin = unit;
    g.Border = unit;
    g.Inset = g.Margin + g.Border + unit;
    const int inner = size - 2 * g.Inset;
    // Legs of three fifths of the free side leave a broad band along the other diagonal.
    g.Leg = std::max(1, (inner * 3 + 2) / 5);
    return g;
}

QImage DrawProgramIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    const TIconGeometry g = IconGeometry(size);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);

    const int outer = size - 2 * g.Margin;
    painter.fillRect(g.Margin, g.Margin, outer, outer, IconOutline);
    painter.fillRect(g.Margin + g.Border, g.Margin + g.Border, outer - 2 * g.Border,
                     outer - 2 * g.Border, IconField);

    const int lo = g.Inset;
    const int hi = size - g.Inset;
    if (size < 48) {
        // Small sizes get a clean staircase, one row at a time: a blurred diagonal at 16 px
        // looks worse, and a polygon without smoothing leaves the pixels that its diagonal
        // cuts exactly in half to the fill rule, which makes the two triangles unequal.
        for (int row = 0; row < g.Leg; ++row) {
            const int width = g.Leg - row;
            painter.fillRect(hi - width, lo + row, width, 1, IconTriangle);
            painter.fillRect(lo, hi - 1 - row, width, 1, IconTriangle);
        }
    } else {
        // From 48 px on the smoothing is finer than a pixel and reads as sharp. The polygons
        // run along pixel edges: the right angle on the corner of the triangles' area.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(IconTriangle);
        painter.drawPolygon(
            QPolygon({QPoint(hi, lo), QPoint(hi - g.Leg, lo), QPoint(hi, lo + g.Leg)}));
        painter.drawPolygon(
            QPolygon({QPoint(lo, hi), QPoint(lo + g.Leg, hi), QPoint(lo, hi - g.Leg)}));
    }
    painter.end();
    return image;
}

}  // namespace pinarki
