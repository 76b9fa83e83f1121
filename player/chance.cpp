/*
 * Maps scores to winning chances, logistic strictly between the two proven bounds.
 */
#include "chance.h"

#include <cmath>

#include "search.h"

namespace pinarki {

bool IsProvenScore(std::int32_t score) {
    return score >= RaceWinScore || score <= -RaceWinScore;
}

double ChanceOfScore(std::int32_t score) {
    if (score >= RaceWinScore) return 1.0;
    if (score <= -RaceWinScore) return 0.0;
    // Score 0 gives 0.5, 1000 about 0.73.
    return 1.0 / (1.0 + std::exp(-double(score) / StrongUnitsPerLogit));
}

}  // namespace pinarki
