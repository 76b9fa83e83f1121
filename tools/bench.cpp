// Output of RunBench, one row per position, fixed width:
//
//   <index:3>  <kind:-7>  depth <d:2>  nodes <n:12>  ms <ms:7>
//     1  contact  depth  5  nodes       537824  ms      12
//
// and last the summary line `bench: nodes <total> ms <total> nps <nodes per second>`, where ms is
// the summed time of the searches alone (measured in microseconds, shown in milliseconds).
#include "bench.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <ostream>

#include "notation.h"
#include "position.h"
#include "random.h"
#include "search.h"

namespace pinarki {

namespace {

constexpr TBenchPosition kPositions[] = {
    {"....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect", 5, 4,
     "rectangle start"},
    {"....bbbb/.....bbb/......bb/.......b/w......./ww....../www...../wwww.... w tri", 5, 4,
     "triangle start"},
};

}  // namespace

std::span<const TBenchPosition> BenchPositions() { return kPositions; }

std::uint64_t RunBench(TBenchSuite suite, std::ostream& out) {
    std::uint64_t totalNodes = 0;
    std::int64_t totalUs = 0;
    int index = 0;
    for (const TBenchPosition& entry : kPositions) {
        ++index;
        const TParsedPosition parsed = ParsePosition(entry.Position);
        if (!parsed.Position) continue;  // the suite is fixed; the console tests parse every entry
        TRandom noise = TRandom::Off();
        TSearchOptions options;
        options.Noise = &noise;
        const std::int32_t depth = suite == TBenchSuite::Quick ? entry.QuickDepth : entry.FullDepth;
        const auto start = std::chrono::steady_clock::now();
        const TSearchResult result = parsed.Position->Search(depth, options);
        const std::int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - start)
                                    .count();
        totalNodes += result.Nodes;
        totalUs += us;

        char row[128];
        std::snprintf(row, sizeof row, "%3d  %-7s  depth %2d  nodes %12" PRIu64 "  ms %7" PRId64,
                      index, result.Kind == TSearchKind::Race ? "race" : "contact", int(result.Depth),
                      result.Nodes, us / 1000);
        out << row << '\n';
        out.flush();
    }
    const std::uint64_t nps =
        totalUs > 0 ? std::uint64_t(double(totalNodes) * 1e6 / double(totalUs)) : totalNodes * 1000000;
    out << "bench: nodes " << totalNodes << " ms " << totalUs / 1000 << " nps " << nps << '\n';
    out.flush();
    return totalNodes;
}

}  // namespace pinarki
