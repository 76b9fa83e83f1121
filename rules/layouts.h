// Which of the two starting layouts a position's game began from: the restart after a game ends
// sets up the same one, and the notation names it.
#pragma once

#include <cstdint>

#include "position.h"
#include "types.h"

namespace pinarki {

enum class TLayoutKind : std::uint8_t { Rectangle, Triangle };

// The triangle layout when the position's start boards are exactly the triangles; the rectangle
// layout for every other start (a composed one among them).
TLayoutKind LayoutOf(const TPosition& position);
const TLayout& LayoutTable(TLayoutKind kind);

}  // namespace pinarki
