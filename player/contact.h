// The contact search of the normal mode: alpha-beta with a table of positions, which returns the
// plain contact search's move and score while visiting a small part of its tree.
#pragma once

#include <cstddef>
#include <cstdint>

#include "search.h"
#include "types.h"

namespace pinarki {

class TPosition;
class TRandom;

// Searches `root` (depth >= 1) as the plain contact search would, with the same report, pump and
// stop contracts. A stopped search returns whatever it held; the caller answers NullMove.
// The node count covers all iterations.
TPrunedOutcome SearchContact(const TPosition& root, std::int32_t depth, TRandom& noise,
                             const TSearchOptions& options);

// The table of positions is one static array of this many bytes, shared by every search of the
// program (one search at a time, on one thread); each search ignores the entries of the others.
inline constexpr std::size_t ContactTableBytes = std::size_t{16} << 20;

}  // namespace pinarki
