// The strong player's evaluation: features of the position that describe this game, weighed by
// weights fitted to the results of games (strongweights.h, written by the fitting tool).
#pragma once

#include <array>
#include <cstdint>

namespace pinarki {

class TPosition;

// How many features the evaluation weighs.
inline constexpr int StrongFeatureCount = 2;
using TStrongFeatures = std::array<std::int32_t, StrongFeatureCount>;
using TStrongWeights = std::array<std::int32_t, StrongFeatureCount>;

// The features of `pos` for its side to move (each the side to move's figure less the other's,
// or a figure of the side to move alone). The same for a position and its half-turned mirror
// with the colours swapped.
TStrongFeatures StrongFeatures(const TPosition& pos);

// The score of `pos` for its side to move under `weights` (by default the fitted ones): the sum
// of the features times their weights.
std::int32_t StrongEvaluate(const TPosition& pos);
std::int32_t StrongEvaluate(const TPosition& pos, const TStrongWeights& weights);

}  // namespace pinarki
