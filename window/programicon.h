// The program's icon for the desktop: a square outline with two solid triangles in its
// upper-right and lower-left parts, the two starting corners of the triangle layout.
#pragma once

#include <QColor>
#include <QImage>

namespace pinarki {

// The icon's colours: the board's own blue and yellow, so the launcher matches the window.
inline const QColor IconOutline{0, 0, 0};
inline const QColor IconField{255, 255, 132};
inline const QColor IconTriangle{0, 132, 255};

// Where the parts of the icon lie at a given size, in whole pixels, so that every size keeps
// crisp edges instead of being a scaled copy of one picture.
struct TIconGeometry {
    int Margin;  // transparent border around the outline
    int Border;  // width of the outline
    int Inset;   // first pixel of the triangles' area (outline plus a gap of the field colour)
    int Leg;     // length of the triangles' two equal sides
};

TIconGeometry IconGeometry(int size);

// Draws the icon at size x size pixels on a transparent background (ARGB32, premultiplied).
QImage DrawProgramIcon(int size);

}  // namespace pinarki
