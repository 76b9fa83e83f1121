#include "evaluate.h"

#include "position.h"

namespace pinarki {

// The side to move gains 10 for every unit by which the opponent's distance exceeds its own.
std::int32_t ContactEvaluate(const TPosition& pos, TRandom& noise) {
    const std::int32_t w = eval::Sum(eval::ContactWhite, pos.Pieces(CellWhite));
    const std::int32_t b = eval::Sum(eval::ContactBlack, pos.Pieces(CellBlack));
    return noise.Draw() + eval::ContactScore(pos.GetTurn(), w, b);
}

// Only the side to move is scored: 50 for each piece on its target, -10 per unit of distance.
std::int32_t RaceEvaluate(const TPosition& pos, TRandom& noise) {
    std::int32_t score;
    if (pos.GetTurn() == CellBlack)
        score = eval::RaceScore(eval::Sum(eval::RaceBlack, pos.Pieces(CellBlack)),
                                PopCount(pos.Pieces(CellBlack) & pos.StartArea(CellWhite)));
    else
        score = eval::RaceScore(eval::Sum(eval::RaceWhite, pos.Pieces(CellWhite)),
                                PopCount(pos.Pieces(CellWhite) & pos.StartArea(CellBlack)));
    return noise.Draw() + score;
}

}  // namespace pinarki
