// The automatic search depth: after each computer move played at the "Auto" depth, the depth
// adapts to how long the search took.
#pragma once

#include <cstdint>

namespace pinarki {

inline constexpr std::int32_t InitialAutoDepth = 4;
inline constexpr std::int32_t InitialRootMoveCount = 15;
inline constexpr std::int64_t AutoDepthBudgetMs = 20000;

// More than 20 s lowers the depth (never below 1). Otherwise, when the time taken times the
// number of root moves stays under 20 s, the next search can afford one more ply: each root
// move of the last search roughly becomes a whole search of that length. The product is taken
// in 64 bits, so no elapsed time can overflow it.
constexpr std::int32_t AdaptAutoDepth(std::int32_t autoDepth, std::int64_t elapsedMs,
                                      std::int32_t rootMoveCount,
                                      std::int64_t budgetMs = AutoDepthBudgetMs) {
    if (elapsedMs > budgetMs) return autoDepth != 1 ? autoDepth - 1 : autoDepth;
    if (elapsedMs * rootMoveCount < budgetMs) return autoDepth + 1;
    return autoDepth;
}

}  // namespace pinarki
