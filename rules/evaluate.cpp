#include "evaluate.h"

#include "position.h"

namespace pinarki {

// The side to move gains 10 for every unit by which the opponent's distance exceeds its own.
std::int32_t TPosition::ContactEvaluate(TRandom& noise) const {
    const std::int32_t w = eval::Sum(eval::ContactWhite, white_);
    const std::int32_t b = eval::Sum(eval::ContactBlack, black_);
    return noise.Draw() + eval::ContactScore(turn_, w, b);
}

// Only the side to move is scored: 50 for each piece on its target, -10 per unit of distance.
std::int32_t TPosition::RaceEvaluate(TRandom& noise) const {
    std::int32_t score;
    if (turn_ == CellBlack)
        score = eval::RaceScore(eval::Sum(eval::RaceBlack, black_), PopCount(black_ & startWhite_));
    else
        score = eval::RaceScore(eval::Sum(eval::RaceWhite, white_), PopCount(white_ & startBlack_));
    return noise.Draw() + score;
}

}  // namespace pinarki
