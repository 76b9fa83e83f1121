/*
 * Turns two beam-search counts into one race score: Score asks Moves for the mover's count, then
 * the opponent's, and Moves runs the beam only when its table slot holds another key.
 */
#include "raceestimate.h"

#include <algorithm>

#include "position.h"
#include "strongeval.h"
#include "strongkeys.h"

namespace pinarki {

TRaceEstimates::TRaceEstimates() : entries_(std::size_t{1} << Bits) {}

std::int32_t TRaceEstimates::Moves(const TPosition& pos, std::uint8_t side) {
    const Bitboard own = pos.Pieces(side), target = pos.Target(side);
    // The shift keeps the top 15 bits, an index from 0 to 32767.
    TEntry& e = entries_[std::size_t(strong::Mix(own ^ strong::Mix(target)) >> (64 - Bits))];
    if (e.Own == own && e.Target == target) return e.Moves;
    TSolveControl control;
    const TRacePuzzle puzzle(pos, side);
    // A failure is stored too, as -1; the control has no stop flag, so -1 never means an
    // interrupted search.
    e = {own, target, BeamSearch(puzzle, own, Width, MaxLayers, control, buffers_).Moves};
    return e.Moves;
}

bool TRaceEstimates::Score(const TPosition& pos, std::int32_t& score) {
    const std::uint8_t us = pos.GetTurn();
    const std::int32_t a = Moves(pos, us);
    if (a < 0) return false;
    const std::int32_t b = Moves(pos, us ^ 1);
    if (b < 0) return false;
    // The side to move completes on its a-th move, the other side on its b-th, after ours.
    const std::int32_t margin = b - a;
    // Equal counts favour the mover, hence the -1: a=5, b=5 gives 4000, a=6, b=5 gives -4000, a=7,
    // b=5 gives -5000.
    const std::int32_t s =
        margin >= 0 ? WonScore + MarginScore * margin : -(WonScore + MarginScore * (-margin - 1));
    score = std::clamp(s, -StrongScoreBound, StrongScoreBound);
    return true;
}

}  // namespace pinarki
