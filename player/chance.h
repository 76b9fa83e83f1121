// A strong score as the side to move's chance of winning.
//
// The strong evaluation's weights are fitted by logistic regression on the results of games
// (pinarki-tune): the chance that the side to move wins is sigmoid(score / StrongUnitsPerLogit).
// A score that a search has proven (a won or lost race, a forced win) is certain.
#pragma once

#include <cstdint>

namespace pinarki {

// Score units per unit of the fitted logit: the scale pinarki-tune writes the weights in.
inline constexpr double StrongUnitsPerLogit = 1000;

// The side to move's chance of winning, 0 to 1, for a strong score from its point of view;
// exactly 1 or 0 for a proven win or loss (RaceWinScore and beyond).
double ChanceOfScore(std::int32_t score);

// Whether a score is a proven win or loss rather than an evaluation.
bool IsProvenScore(std::int32_t score);

}  // namespace pinarki
