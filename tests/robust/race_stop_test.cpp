// Stopping the pruned race search at random moments of deep searches: it answers NullMove, every
// open level returns after one more pump at most, the root's reports stop at the move it was on,
// nothing is allocated on the heap, and the next search finds what an undisturbed one finds.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "notation.h"
#include "position.h"
#include "random.h"
#include "search.h"

// Heap allocations counted while gCounting is set (alloc_count.cpp).
extern std::atomic<bool> gCounting;
extern std::atomic<std::int64_t> gAllocations;

namespace pinarki {
namespace {

struct TStopState {
    std::uint64_t Calls = 0;
    std::uint64_t StopAt = 0;  // 0: never
};

struct TStoppedRun {
    TSearchResult Result;
    std::uint64_t Pumps = 0;
    std::vector<std::int32_t> Done;
    std::int32_t Total = 0;
    std::int64_t Allocations = 0;
};

TStoppedRun SearchStoppedAt(const TPosition& pos, int depth, std::uint64_t stopAt,
                            std::uint64_t seed) {
    TStoppedRun run;
    run.Done.reserve(1024);
    TStopState state{0, stopAt};
    TRandom noise(seed);
    TSearchOptions options;
    options.Noise = &noise;
    options.Progress = [&run](std::int32_t done, std::int32_t total) {
        run.Done.push_back(done);
        run.Total = total;
    };
    options.Pump = TPump(
        [](void* context) {
            auto* s = static_cast<TStopState*>(context);
            if (++s->Calls == s->StopAt) StopRequested.store(true);
        },
        &state);
    gAllocations = 0;
    gCounting = true;
    run.Result = Search(pos, depth, options);
    gCounting = false;
    run.Allocations = gAllocations.load();
    run.Pumps = state.Calls;
    return run;
}

struct TCase {
    const char* Name;
    const char* Position;
    int Depth;
};

void PrintTo(const TCase& c, std::ostream* os) {
    *os << c.Position;
}

class RaceStop : public testing::TestWithParam<TCase> {};

TEST_P(RaceStop, RandomStopsAnswerNullMoveAllocateNothingAndLeaveNothingBehind) {
    const TCase& c = GetParam();
    const TParsedPosition parsed = ParsePosition(c.Position);
    ASSERT_TRUE(parsed.Position.has_value()) << parsed.Error;
    const TPosition pos = *parsed.Position;
    constexpr std::uint64_t kSeed = 77;

    const TStoppedRun full = SearchStoppedAt(pos, c.Depth, 0, kSeed);
    ASSERT_EQ(full.Result.Kind, TSearchKind::Race);
    ASSERT_FALSE(full.Result.Stopped);
    ASSERT_FALSE(full.Result.Move.IsNull());
    EXPECT_EQ(full.Allocations, 0);
    ASSERT_GT(full.Pumps, 20u);

    std::mt19937_64 random(5);
    for (int i = 0; i < 16; ++i) {
        const std::uint64_t k = i == 0 ? full.Pumps : i == 1 ? 1 : 1 + random() % full.Pumps;
        SCOPED_TRACE("stop at pump " + std::to_string(k) + " of " + std::to_string(full.Pumps));
        const TStoppedRun stopped = SearchStoppedAt(pos, c.Depth, k, kSeed);
        EXPECT_TRUE(stopped.Result.Stopped);
        EXPECT_EQ(stopped.Result.Move, NullMove);
        EXPECT_EQ(stopped.Allocations, 0);
        EXPECT_GE(stopped.Pumps, k);
        EXPECT_LT(stopped.Pumps, k + std::uint64_t(stopped.Result.Depth));
        // The reports so far: 1, 2, ... in order, each with the root's total, none after the
        // root's move in progress.
        for (std::size_t j = 0; j < stopped.Done.size(); ++j)
            EXPECT_EQ(stopped.Done[j], int(j) + 1);
        EXPECT_LE(stopped.Done.size(), full.Done.size());
        if (!stopped.Done.empty()) {
            EXPECT_EQ(stopped.Total, full.Total);
        }
    }

    const TStoppedRun again = SearchStoppedAt(pos, c.Depth, 0, kSeed);
    EXPECT_EQ(again.Result.Move, full.Result.Move);
    EXPECT_EQ(again.Result.Score, full.Result.Score);
    EXPECT_EQ(again.Result.Nodes, full.Result.Nodes);
    EXPECT_EQ(again.Pumps, full.Pumps);
    EXPECT_EQ(again.Done, full.Done);
}

INSTANTIATE_TEST_SUITE_P(
    Races, RaceStop,
    testing::Values(
        TCase{"WhiteRaceDepth6",
              "......ww/.....www/......bw/...bb.ww/.bw...../..wbb.w./bbbb..w./.bb..... w rect", 6},
        TCase{"BlackRaceDepth6",
              "......ww/.....www/......bw/..b...ww/.bww..w./.b.bb.w./bbbb..../.bb..... b rect", 6},
        // Three squares left: the quickest win is looked for first, and found.
        TCase{"WinAhead",
              ".....www/.....ww./......ww/....ww.w/..b...../bb....../bbb...../bbbb.... b tri", 7},
        TCase{"TriangleEndingDepth7",
              ".....www/......ww/....w..w/......ww/.b....../bb....../bbbb..../bwbb.... b tri", 7}),
    test::TCaseName());

}  // namespace
}  // namespace pinarki
