// The least number of moves a side needs to fill its target moving alone, by a plain
// breadth-first search: the oracle of the race solver and of the analysis of races.
#pragma once

#include <cstddef>
#include <cstdint>

#include "position.h"

namespace pinarki::test {

// Whether `side` has filled its target, the rule written out on its own.
bool Filled(const TPosition& pos, std::uint8_t side);

// The least number of moves `side` needs, moving alone: breadth-first over the positions its
// moves reach, with the rules' own move list. -1 when none within `maxPositions` positions.
int LeastMoves(TPosition pos, std::uint8_t side, std::size_t maxPositions = 3'000'000);

}  // namespace pinarki::test
