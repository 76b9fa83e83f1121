// The race search of the normal mode: the exhaustive race search's exact choice without walking
// its whole tree (the account of why it is exact opens race.cpp).
#pragma once

#include <cstdint>

#include "search.h"
#include "types.h"

namespace pinarki {

class TEngine;
class TPosition;
class TRandom;

// Searches `depth` plies (the race floor already applied) with the mover of `root` alone moving,
// on `engine`'s race table, threads and stop request.
// The pump, the stop request and the progress report behave as in the exhaustive search; the
// result is Move and Score as that search would return them (with the noise on: with the same
// probabilities). A stopped search returns whatever it holds; the caller answers NullMove.
TPrunedOutcome RaceSearch(TEngine& engine, const TPosition& root, std::int32_t depth,
                          TRandom& noise, const TSearchOptions& options);

}  // namespace pinarki
