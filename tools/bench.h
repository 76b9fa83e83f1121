// The benchmark suite of the engine console: a fixed list of positions searched with the noise
// off, in the normal mode or the exhaustive one. Its node totals are a signature of the search;
// the console tests pin them, so any change in what the search visits shows up there. The
// exhaustive mode's totals are fixed by the plain search itself.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>

namespace pinarki {

enum class TBenchSuite { Quick, Full };

struct TBenchPosition {
    const char* Position;     // in the console's notation
    std::int32_t FullDepth;   // depth in the full suite
    std::int32_t QuickDepth;  // depth in the quick suite
    const char* What;         // why it is in the suite
};

std::span<const TBenchPosition> BenchPositions();

// Searches every position of the suite and writes one row per position and the summary line; the
// normal mode's searches run on `threads` threads (the exhaustive mode always on one). Returns
// the total number of nodes.
std::uint64_t RunBench(TBenchSuite suite, std::ostream& out, bool exhaustive = false,
                       std::int32_t threads = 1);

// The strong player's search on the same suite, each position a few depths deeper than the normal
// search's (it prunes far more), beside the normal search at its own depth: each row and the
// summary give both, so the two speeds are read side by side from one run. Returns the strong
// search's total number of nodes.
std::uint64_t RunStrongBench(TBenchSuite suite, std::ostream& out, std::int32_t threads = 1);

}  // namespace pinarki
