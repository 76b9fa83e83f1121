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

#include "engine.h"
#include "notation.h"
#include "output.h"
#include "position.h"
#include "random.h"
#include "search.h"

namespace pinarki {

namespace {

// The suite in running order: a row's printed index is the entry's place here, counted from 1, so
// inserting an entry renumbers those after it, and changing a position or a depth can change the
// node totals. The two numbers are the full depth and then the quick depth, both plain integers,
// so swapping them by mistake would still compile.
constexpr TBenchPosition kPositions[] = {
    // The two starts.
    {"....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect", 6, 5,
     "rectangle start"},
    {"....bbbb/.....bbb/......bb/.......b/w......./ww....../www...../wwww.... w tri", 6, 5,
     "triangle start"},
    // Middlegames of both layouts with either side to move: the contact search at its widest.
    {"...bb.b./...b..b./....bbbb/...bb.../.bw..w../wwww.ww./.w..w.../.w.w.... w rect", 5, 4,
     "rectangle, move 7, armies meeting"},
    {"...bb.b./...b..b./....bbbb/...bb.../.bww.w../www..ww./.w..w.../.w.w.... b rect", 5, 4,
     "rectangle, move 7, black to move"},
    {"......w./..bw..bw/..b..b.b/...b.ww./.bw.bw../.w..w.w./.b.bww../.bb..... b rect", 5, 4,
     "rectangle, move 21, armies interlocked"},
    {"....b.bw/...b.bb./..b...b./.....wwb/wb..w.../..w...../.wb...../.www.... w tri", 5, 4,
     "triangle, move 11"},
    {"....b.bw/...b.bb./..b...b./.....wwb/wb..w.../..ww..../.wb...../..ww.... b tri", 5, 4,
     "triangle, move 11, black to move"},
    {"....b..w/...b.bw./...b..ww/..b.ww.b/wbb.b.../...w..../b.w...../...w.... w tri", 5, 4,
     "triangle, move 18"},
    // Races: only the side to move moves.
    {"......ww/.....www/......bw/...bb.ww/.bw...../..wbb.w./bbbb..w./.bb..... w rect", 5, 4,
     "rectangle, white's race begins"},
    {"......ww/.....www/......bw/..b...ww/.bww..w./.b.bb.w./bbbb..../.bb..... b rect", 5, 4,
     "rectangle, black's race"},
    {".....www/......ww/....w..w/...b..ww/.b....../bb....../bbb...../bwbb.... w tri", 6, 5,
     "triangle, white's race ending, a white piece left behind"},
    {".....www/......ww/....w..w/......ww/.b....../bb....../bbbb..../bwbb.... b tri", 6, 5,
     "triangle, black's race ending, blocked by that piece"},
    // One target square left: the race search looks at least four moves ahead.
    {".....www/.....ww./......ww/....ww.w/..b...../bb....../bbb...../bbbb.... b tri", 6, 5,
     "triangle, black one square from winning"},
    {"......ww/.....www/....w.ww/.....w.w/..b..w.w/bb.b..../bbbb..../bbbb.... b rect", 5, 2,
     "rectangle, black one square from winning (quick: depth 2 raised to 4)"},
    // Black has already won: the race search answers at the root.
    {"......ww/.....www/....w.ww/.....w.w/.....w.w/bbbb..../bbbb..../bbbb.... b rect", 6, 1,
     "rectangle, black to move has filled its target"},
};

}  // namespace

// The span points at the static array itself, so it stays valid for the whole run, and its element
// i is the row printed with index i + 1.
std::span<const TBenchPosition> BenchPositions() {
    return kPositions;
}

std::uint64_t RunBench(TBenchSuite suite, std::ostream& out, bool exhaustive,
                       std::int32_t threads) {
    std::uint64_t totalNodes = 0;
    std::int64_t totalUs = 0;
    int index = 0;
    for (const TBenchPosition& entry : kPositions) {
        // Counted before the parse check, so a skipped entry would leave a gap in the numbering
        // and the later rows would keep their index.
        ++index;
        const TParsedPosition parsed = ParsePosition(entry.Position);
        if (!parsed.Position) continue;  // the suite is fixed; the console tests parse every entry
        // The options hold only a pointer to this source, so it has to outlive the search. Being
        // made anew for each entry, it carries nothing from one search to the next.
        TRandom noise = TRandom::Off();
        TSearchOptions options;
        options.Noise = &noise;
        options.Exhaustive = exhaustive;
        options.Threads = threads;
        const std::int32_t depth = suite == TBenchSuite::Quick ? entry.QuickDepth : entry.FullDepth;
        // The clock starts after parsing and setup and is read again before anything is printed,
        // so neither counts as search time.
        const auto start = std::chrono::steady_clock::now();
        const TSearchResult result = Search(*parsed.Position, depth, options);
        const std::int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - start)
                                    .count();
        totalNodes += result.Nodes;
        // Microseconds are summed and divided only at the end. Three searches of 600 us each show
        // 0 ms in their rows, yet add up to 1800 us and so to 1 ms in the summary.
        totalUs += us;

        char row[128];
        // The depth printed is the one the search reports, which can differ from the depth asked
        // for, as with the quick depth of 2 in the table above that is raised to 4. A usual row
        // has 54 characters, and snprintf would cut a longer one at the buffer's end.
        std::snprintf(row, sizeof row, "%3d  %-7s  depth %2d  nodes %12" PRIu64 "  ms %7" PRId64,
                      index, KindName(result.Kind), int(result.Depth), result.Nodes, us / 1000);
        out << row << '\n';
        out.flush();
    }
    // The product is formed in double because nodes times a million could pass 64 bits in a long
    // run. 537824 nodes in 12000 us give 44818666 a second, the fraction dropped. A total of 0 us
    // cannot be divided by, so it counts as 1 us.
    const std::uint64_t nps = totalUs > 0
                                  ? std::uint64_t(double(totalNodes) * 1e6 / double(totalUs))
                                  : totalNodes * 1000000;
    out << "bench: nodes " << totalNodes << " ms " << totalUs / 1000 << " nps " << nps << '\n';
    out.flush();
    return totalNodes;
}

namespace {

// How much deeper the strong search looks than the normal search on the same position.
constexpr std::int32_t StrongExtraDepth = 2;

struct TTimedSearch {
    TSearchResult Result;
    std::int64_t Us = 0;
};

// `run` is called exactly once, inside the initializer of t, so the two clock readings enclose the
// search and little else.
template <class Run>
TTimedSearch Timed(Run run) {
    const auto start = std::chrono::steady_clock::now();
    TTimedSearch t{run(), 0};
    t.Us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start)
               .count();
    return t;
}

std::uint64_t PerSecond(std::uint64_t nodes, std::int64_t us) {
    return us > 0 ? std::uint64_t(double(nodes) * 1e6 / double(us)) : nodes * 1000000;
}

}  // namespace

std::uint64_t RunStrongBench(TBenchSuite suite, std::ostream& out, std::int32_t threads) {
    std::uint64_t nodes[2] = {0, 0};  // strong, normal
    std::int64_t us[2] = {0, 0};
    int index = 0;
    for (const TBenchPosition& entry : kPositions) {
        ++index;
        const TParsedPosition parsed = ParsePosition(entry.Position);
        if (!parsed.Position) continue;
        const std::int32_t depth = suite == TBenchSuite::Quick ? entry.QuickDepth : entry.FullDepth;
        TRandom noise = TRandom::Off();
        TSearchOptions options;
        options.Noise = &noise;
        options.Threads = threads;
        // Both searches get the same position and options and run one after the other, so
        // neither's time includes the other's. The lambdas capture by reference, which holds
        // because Timed calls them before it returns.
        const TTimedSearch normal = Timed([&] { return Search(*parsed.Position, depth, options); });
        const TTimedSearch strong = Timed([&] {
            // A table depth of 5 becomes 7 here and 6 becomes 8, while the normal search keeps the
            // depth of the table.
            return DefaultEngine().StrongSearch(*parsed.Position, depth + StrongExtraDepth,
                                                options);
        });
        nodes[0] += strong.Result.Nodes;
        us[0] += strong.Us;
        nodes[1] += normal.Result.Nodes;
        us[1] += normal.Us;

        char row[160];
        std::snprintf(row, sizeof row,
                      "%3d  %-7s  depth %2d  nodes %12" PRIu64 "  ms %7" PRId64
                      "  normal depth %2d  nodes %12" PRIu64 "  ms %7" PRId64,
                      index, KindName(strong.Result.Kind), int(strong.Result.Depth),
                      strong.Result.Nodes, strong.Us / 1000, int(normal.Result.Depth),
                      normal.Result.Nodes, normal.Us / 1000);
        out << row << '\n';
        out.flush();
    }
    // The strong search's figures come first, under the same names as in RunBench's summary, and
    // the normal search's follow with a normal- prefix. Each rate uses only its own nodes and
    // time.
    out << "bench: nodes " << nodes[0] << " ms " << us[0] / 1000 << " nps "
        << PerSecond(nodes[0], us[0]) << " normal-nodes " << nodes[1] << " normal-ms "
        << us[1] / 1000 << " normal-nps " << PerSecond(nodes[1], us[1]) << '\n';
    out.flush();
    return nodes[0];
}

}  // namespace pinarki
