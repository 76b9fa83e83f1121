/*
 * Folds a wall-clock and a monotonic reading into one 64-bit seed.
 */
#include "random.h"

#include <chrono>

namespace pinarki {

TRandom TRandom::FromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    const auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
    // Without the shift, equal counts would cancel to 0.
    return TRandom(std::uint64_t(now) ^ (std::uint64_t(mono) << 17));
}

}  // namespace pinarki
