// Holding the game up at home. Under the standard rules a side that is behind need never lose:
// while one of its pieces stays on a square of its own starting area, which is the enemy's
// target, the enemy cannot fill that target, and it will not wall the piece in either, as a
// piece shut in at home leaves a game neither side can win. Waiting there is often good play:
// the enemy may go wrong, or the side's other pieces may finish first and the last one leave
// by a long jump at the end (against the normal player, of eight games where the strong side
// waited so, it won all eight, and would have lost seven of them had it left at once). Against
// an enemy that waits as well the game never ends: between two strong players eleven of fifty
// games ran to the move limit that way.
//
// So the strong player's root waits a while, and then gives in. Once the enemy has lacked at
// most HoldUpReach squares of its target at each of the mover's last HoldUpPatience turns, the
// root searches only the moves that leave the mover the fewest pieces at home: it takes one out
// when it can, and never brings one back. Every other choice stays the search's, and the
// searches below the root are untouched, so their scores and tables mean what they always do.
// Without the game's earlier positions nothing has been waited for. Once the home rule decides
// the game a piece at home holds nothing up (the enemy's pieces around it fill the target), and
// the rule is off; in the home rule's opening it is on, as under the standard rules.
#pragma once

#include <span>

#include "movelist.h"
#include "position.h"

namespace pinarki {

// The squares of its target the enemy may lack at most, the mover's pieces there and the open
// ones together, for the mover's turn to count as waiting.
inline constexpr int HoldUpReach = 4;
// The mover's turns it waits, this one not counted, before it gives in.
inline constexpr int HoldUpPatience = 12;

// The moves of `list` (the mover's legal moves in `pos`) that its root searches; `earlier` are
// the game's positions before `pos`, oldest first.
TMoveList RootMovesWithoutHoldUp(const TPosition& pos, const TMoveList& list,
                                 std::span<const TPosition> earlier);

}  // namespace pinarki
