// The contact search of the normal mode: alpha-beta with a table of positions, which returns the
// plain contact search's move and score while visiting a small part of its tree.
//
// The plain contact search (search.cpp, the exhaustive mode) walks every line to the full depth.
// This one returns the same move and score, and with the random term on chooses every move with
// the same probability, while it visits a small part of that tree. Why that holds, by the facts 1
// to 7, each set out beside the code it justifies:
//
//  - 1, 2, 3, 6: the scores, fail-soft alpha-beta, the noise (contactnode.cpp);
//  - 4, 7: the root's choice, several threads (contactroot.cpp);
//  - 5: the noise-free bounds of the table (contacttable.h).
//
// The house terms, in the usual words of game-tree search:
//   noise-free  the value with every leaf's random draw taken as 0
//   slack       the largest draw (9 with the noise on): what a noise-free bound widens by
//   first line  the principal variation: its nodes share out their moves after the first
//               (young brothers wait)
//   witness     a reply that stays legal after a move: a refutation that bounds the move
//               without searching it (a form of futility pruning that is exact)
//   the table   the transposition table; a generation is its age
//   the pump    the caller's poll (the window's events, the thinking driver's clock)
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
