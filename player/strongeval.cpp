#include "strongeval.h"

#include "position.h"

namespace pinarki {

namespace {

// The sum of the distances of a side's pieces to the far corner of its target.
std::int32_t Distance(const TPosition& pos, std::uint8_t side) {
    std::int32_t sum = 0;
    for (Bitboard b = pos.Pieces(side); b != 0; b &= b - 1) {
        const int sq = LowestSquare(b);
        const int f = FileOf(sq), r = RankOf(sq);
        sum += side == CellWhite ? (7 - f) + (8 - r) : f + (r - 1);
    }
    return sum;
}

constexpr TStrongWeights FittedWeights = {-10, 5};

}  // namespace

TStrongFeatures StrongFeatures(const TPosition& pos) {
    const std::uint8_t us = pos.GetTurn(), them = std::uint8_t(us ^ 1);
    return {Distance(pos, us) - Distance(pos, them), 1};
}

std::int32_t StrongEvaluate(const TPosition& pos, const TStrongWeights& weights) {
    const TStrongFeatures f = StrongFeatures(pos);
    std::int32_t score = 0;
    for (int i = 0; i < StrongFeatureCount; ++i) score += f[i] * weights[i];
    return score;
}

std::int32_t StrongEvaluate(const TPosition& pos) {
    return StrongEvaluate(pos, FittedWeights);
}

}  // namespace pinarki
