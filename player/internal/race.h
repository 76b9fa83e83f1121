// The race search of the normal mode: the exhaustive race search's exact choice without walking
// its whole tree.
//
// The exhaustive race search (search.cpp) walks every line of exactly `depth` moves of the root's
// side to move, the other side standing still. A line ends early at a position the mover has won
// (it scores the remaining depth + 100000, drawing nothing), at a position without moves (it
// scores the lowest score, which no maximum ever takes), or after `depth` moves at a leaf scored
// R + S, where S is the race score without the random term and R a fresh draw of 0..9. Every node
// keeps the first move whose score is strictly higher than all before it. This search returns
// the same move and score with the noise off, and each move with the same probability with it
// on, by the facts 1 to 7, each set out beside the code it justifies:
//
//  - 1, 2: the scores and the wins (racewin.cpp);
//  - 3: B* and n* at the root (raceroot.cpp);
//  - 4: the table (racetable.h);
//  - 5: the bounds (racebound.cpp);
//  - 6: the nodes near the leaves (racesolve.cpp);
//  - 7: several threads (raceroot.cpp).
//
// The house terms, in the usual words of game-tree search:
//   B*          the node's exact value without the random term: the best race score reachable
//               in exactly the remaining moves
//   n*          how many lines (not positions) reach B*: the draws the node's score takes the
//               largest of
//   threshold   what the caller can use: below it a node may fail low and answer an upper bound
//               (a fail-soft search with a null window at the threshold)
//   ceiling     the best score of any placement of the mover's pieces: a static upper bound
//   relaxed     moves freed of their blockers, which give an admissible (optimistic) bound
//   first line  the principal variation: its nodes share out their moves after the first
//               (young brothers wait)
//   still side  the side that does not move in the race
//   the table   the transposition table; a generation is its age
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
