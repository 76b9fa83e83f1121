// The race solver: once the armies can no longer meet, the least number of moves a side needs to
// fill its target, found exactly where the search can afford it.
#pragma once

#include <atomic>
#include <cstdint>

#include "search.h"
#include "types.h"

namespace pinarki {

class TPosition;

// Whether the two armies can no longer meet, so that each side's task is a puzzle of its own:
// every white piece stands at least two diagonals (file + rank) beyond every black piece, and
// neither side has a piece left in the other's target. racesolver.cpp says what that guarantees.
bool ArmiesSeparated(const TPosition& pos);

struct TRaceSolveBudget {
    // The solver gives up (not exact) beyond this many positions: some 0.13 s of one core (1.5
    // million positions a second), and time enough for nearly every separated race of a game.
    std::uint64_t MaxNodes = 200'000;
    TPump* Pump = nullptr;                    // called now and then; may be null
    const std::atomic<bool>* Stop = nullptr;  // seen: the solver gives up at once; may be null
};

struct TRaceSolution {
    TMove First = NullMove;   // the first move of the best solution found
    std::int32_t Moves = -1;  // its number of moves (-1: none found)
    bool Exact = false;       // Moves is the least number of moves there is
    std::uint64_t Nodes = 0;
    std::int32_t Lower = 0;  // the side needs at least this many moves (proven, even when not
                             // exact; -1 when no sequence of moves fills the target at all)
};

// The least number of moves `side` needs to fill its target, moving alone, the other side's
// pieces standing where they are (whoever is to move in `pos`). Exact within the budget where it
// can be; otherwise the best solution a beam search found, or none (Moves -1). 0 moves, no first
// move and exact when the target is filled already. Under the home rule when `pos` plays under it.
// Makes the calling thread's solver memory now (a few megabytes, kept for its later solves), so
// that its first solve does not.
void PrepareRaceSolver();

TRaceSolution SolveRace(const TPosition& pos, std::uint8_t side, const TRaceSolveBudget& budget);

}  // namespace pinarki
