// The contact search of the normal mode: alpha-beta with a table of positions, which returns the
// plain contact search's move and score while visiting a small part of its tree.
#pragma once

#include <cstdint>

#include "search.h"
#include "types.h"

namespace pinarki {

class TEngine;
class TPosition;
class TRandom;

// Searches `root` (depth >= 1) as the plain contact search would, with the same report, pump and
// stop contracts, on `engine`'s contact table (shared by its threads; each search ignores the
// entries of the searches before it, unless it goes on from the last), threads and stop request.
// A stopped search returns whatever it held; the caller answers NullMove. The node count covers
// all iterations.
TPrunedOutcome SearchContact(TEngine& engine, const TPosition& root, std::int32_t depth,
                             TRandom& noise, const TSearchOptions& options);

}  // namespace pinarki
