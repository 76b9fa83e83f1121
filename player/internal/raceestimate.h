// How the strong search scores a position whose armies have separated, below the root: each
// side's least number of moves as a narrow beam search finds it, remembered by the side's
// pieces.
//
// Once the armies have separated the game is two puzzles, one a side (racesolver.cpp), and the
// side to move, needing a moves against the other's b, wins if and only if a <= b. The search
// would otherwise score such positions by the evaluation, which counts steps and knows little
// of jumps: on the separated positions of a few hundred played games its sign named the winner
// in nine cases of ten, the beam's counts in more than 49 of 50. So a separated position is a
// leaf, whatever depth is left, scored by the counts. The beam's counts are the lengths of
// solutions found, so no less than the least numbers; a count it overstates can name the wrong
// winner, which is why the score stays well inside a won game's and grows with the margin.
//
// A side's count depends only on its own pieces and its target: the other side's cannot touch
// it while the armies stay apart. So the counts are kept in a small table keyed by the two,
// and in a search, where most leaves differ from their siblings in one side's pieces only, the
// other side's count is nearly always found there.
#pragma once

#include <cstdint>
#include <vector>

#include "racepuzzle.h"
#include "types.h"

namespace pinarki {

class TPosition;

class TRaceEstimates {
  public:
    // The narrowest beam that named the winner nearly every time, and the longest line it looks
    // for (a separated race rarely needs thirty moves).
    static constexpr int Width = 4;
    static constexpr int MaxLayers = 60;
    // The score of a race won by a move or less, and what each move of margin adds.
    static constexpr std::int32_t WonScore = 4000;
    static constexpr std::int32_t MarginScore = 1000;

    TRaceEstimates();

    // The score of `pos` for its side to move, the armies separated: WonScore and more when its
    // count is no more than the other side's, the opposite otherwise. False when the beam finds
    // no solution for either side; the position is then left to the evaluation.
    bool Score(const TPosition& pos, std::int32_t& score);

    // The moves `side` needs by the beam's count (-1: none found).
    std::int32_t Moves(const TPosition& pos, std::uint8_t side);

  private:
    struct TEntry {
        Bitboard Own = 0, Target = 0;  // Target 0: an empty slot (no side's target is empty)
        std::int32_t Moves = 0;
    };
    static constexpr int Bits = 15;

    std::vector<TEntry> entries_;
    TBeamBuffers buffers_;
};

}  // namespace pinarki
