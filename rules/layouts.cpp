/*
 * Tells a position's layout by comparing its start cells with the triangle table, where one
 * mismatch means rectangle.
 */
#include "layouts.h"

namespace pinarki {

TLayoutKind LayoutOf(const TPosition& position) {
    for (int sq = 0; sq < 64; ++sq)
        if (position.GetStartCell(FileOf(sq), RankOf(sq)) != TriangleLayout[std::size_t(sq)])
            return TLayoutKind::Rectangle;
    return TLayoutKind::Triangle;
}

// For a composed start, LayoutOf followed by this gives the rectangle, not that start.
const TLayout& LayoutTable(TLayoutKind kind) {
    return kind == TLayoutKind::Triangle ? TriangleLayout : RectangleLayout;
}

}  // namespace pinarki
