// The race search of the normal mode: the exhaustive race search's exact choice without walking
// its whole tree (the account of why it is exact opens race.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "search.h"
#include "types.h"

namespace pinarki {

class TPosition;
class TRandom;

struct TRaceResult {
    TMove Move = NullMove;
    std::int32_t Score = LowestScore;
    std::uint64_t Nodes = 0;
};

// The table of race positions: 2^21 entries of 24 bytes (48 MB) in static storage, so the
// program holds it from its start and no search allocates anything. Entries carry the number of
// the search that wrote them, so each search starts from an empty table without clearing it.
inline constexpr int RaceTableBits = 21;
std::size_t RaceTableBytes();

// Searches `depth` plies (the race floor already applied) with the mover of `root` alone moving.
// The pump, the stop request and the progress report behave as in the exhaustive search; the
// result is Move and Score as that search would return them (with the noise on: with the same
// probabilities). A stopped search returns whatever it holds; the caller answers NullMove.
TRaceResult RaceSearch(const TPosition& root, std::int32_t depth, const TSearchOptions& options,
                       TRandom& noise);

}  // namespace pinarki
