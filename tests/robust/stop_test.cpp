// Stopping the computer player at any moment. The window's stop button and the closing of the
// window both raise the stop request from inside the message pump, which the search calls after
// every move it tries at every level; so a stop can land after any tried move of any node. These
// tests sweep the stop over many such moments (the first, a middle and the last root move, the
// very last pump, and seeded random moments deep in the tree) in both searches:
//
//   - the search answers NullMove and reports itself stopped;
//   - it unwinds at once: after the stopping pump each level still open finishes the move it was
//     on (and pumps once more) and returns; the exhaustive mode exactly as the literal engine
//     does, the normal mode (which visits other nodes) within the same bound;
//   - nothing is allocated, stopped or not;
//   - the position searched is unchanged, and the next search, unstopped, finds exactly what an
//     undisturbed search finds (nothing of the stopped one lingers).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "case_name.h"
#include "convert.h"
#include "literal.h"
#include "notation.h"
#include "position.h"
#include "random.h"
#include "search.h"

// Heap allocations counted while gCounting is set (alloc_count.cpp).
extern std::atomic<bool> gCounting;
extern std::atomic<std::int64_t> gAllocations;

namespace pinarki {
namespace {

TPosition Parse(const std::string& text) {
    const TParsedPosition parsed = ParsePosition(text);
    EXPECT_TRUE(parsed.Position.has_value()) << parsed.Error;
    return parsed.Position.value_or(TPosition{});
}

// Where the stop is raised: from the k-th pump, or from the root's j-th progress report.
struct TStopAt {
    int Pump = 0;
    int Report = 0;
};

struct TRun {
    TSearchResult Result;
    int Pumps = 0;
    int Reports = 0;
    std::vector<int> PumpAtReport;  // pump calls made before each root report
    std::int64_t Allocations = 0;   // made by the search itself
};

struct TPumpState {
    int Calls = 0;
    int StopAt = 0;
};

TRun RunFast(const TPosition& pos, int depth, TStopAt stop, std::uint64_t seed, bool exhaustive) {
    TRun run;
    TPumpState pump{0, stop.Pump};
    TRandom noise(seed);
    TSearchOptions options;
    options.Noise = &noise;
    options.Progress = [&](std::int32_t done, std::int32_t) {
        // The record of the reports allocates; the search does not.
        const bool counting = gCounting.exchange(false);
        ++run.Reports;
        run.PumpAtReport.push_back(pump.Calls);
        if (done == stop.Report) StopThinking();
        gCounting = counting;
    };
    options.Pump = TPump(
        [](void* context) {
            auto* state = static_cast<TPumpState*>(context);
            if (++state->Calls == state->StopAt) StopRequested.store(true);
        },
        &pump);
    options.Exhaustive = exhaustive;
    gAllocations = 0;
    gCounting = true;
    run.Result = Search(pos, depth, options);
    gCounting = false;
    run.Allocations = gAllocations.load();
    run.Pumps = pump.Calls;
    return run;
}

struct TLiteralRun {
    oracle::TLiteralSearch Result;
    int Reports = 0;
};

TLiteralRun RunLiteral(const TPosition& pos, int depth, TStopAt stop, std::uint64_t seed) {
    const auto literal = oracle::ToLiteral(pos);
    TLiteralRun run;
    int pumps = 0;
    TRandom noise(seed);
    run.Result = literal->Search(
        depth,
        [&](std::int32_t done, std::int32_t) {
            ++run.Reports;
            if (done == stop.Report) oracle::LiteralPosition::StopThinking();
        },
        [&] {
            if (++pumps == stop.Pump) oracle::LiteralPosition::StopThinking();
        },
        [&] { return noise.Draw(); });
    return run;
}

struct TStopCase {
    const char* Name;
    const char* Position;
    int Depth;
    TSearchKind Kind;
};

void PrintTo(const TStopCase& c, std::ostream* os) {
    *os << c.Name;
}

const TStopCase kCases[] = {
    {"RectangleStart",
     "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect", 3,
     TSearchKind::Contact},
    {"TriangleStartBlack",
     "....bbbb/.....bbb/......bb/w......b/w......./ww....../www...../wwww.... b tri", 3,
     TSearchKind::Contact},
    {"Middlegame", "....bbbb/....b.bb/...b.b.b/..w.b.../...ww.b./ww.w..../w.ww..../ww.w.... b rect",
     3, TSearchKind::Contact},
    {"Race", "....wwww/.....www/......w./.....w../....w.../......../bbbb..../bbbb.... w rect", 3,
     TSearchKind::Race},
    // Three target squares left: depth 1 is lifted to 4.
    {"RaceNearHome",
     "....wwww/....wwww/......w./......../......../..b...../bbbb..../bbb..... w rect", 1,
     TSearchKind::Race},
};

// A case, and whether the exhaustive mode runs.
class StopSweep : public testing::TestWithParam<std::tuple<TStopCase, bool>> {};

// The literal engine stops at the same moment after the same pumps and reports; the program's
// exhaustive search must too, at every stop point we try. The normal search visits other nodes,
// but stops as promptly and answers NullMove alike.
TEST_P(StopSweep, EveryStopPointAnswersNullMoveAndUnwindsAtOnce) {
    const auto& [c, exhaustive] = GetParam();
    const TPosition pos = Parse(c.Position);
    const TPosition before = pos;
    constexpr std::uint64_t kSeed = 20240601;

    const TRun full = RunFast(pos, c.Depth, {}, kSeed, exhaustive);
    EXPECT_EQ(full.Allocations, 0);
    ASSERT_FALSE(full.Result.Stopped);
    ASSERT_EQ(full.Result.Kind, c.Kind);
    ASSERT_FALSE(full.Result.Move.IsNull());
    ASSERT_GE(full.Reports, 3);
    const int total = full.Pumps;

    // The root's moves: the pump right after the first, a middle and the last root report,
    // the first pump of all, one inside the first root move's subtree and the very last one.
    std::set<int> points = {1, 2, total - 1, total};
    for (int j : {0, full.Reports / 2, full.Reports - 1}) {
        points.insert(full.PumpAtReport[j] + 1);  // the root's own pump after move j + 1
        points.insert(full.PumpAtReport[j]);      // the last pump inside that move's subtree
    }
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> pick(1, total);
    while (points.size() < 30) points.insert(pick(random));

    for (const int k : points) {
        SCOPED_TRACE("stop at pump " + std::to_string(k) + " of " + std::to_string(total));
        const TRun stopped = RunFast(pos, c.Depth, {k, 0}, kSeed, exhaustive);
        EXPECT_TRUE(stopped.Result.Stopped);
        EXPECT_EQ(stopped.Result.Move, NullMove);
        // Each open level finishes its move with one more pump: never more than the depth.
        EXPECT_GE(stopped.Pumps, k);
        EXPECT_LT(stopped.Pumps, k + stopped.Result.Depth);
        EXPECT_EQ(stopped.Allocations, 0);
        EXPECT_EQ(pos, before);
        if (!exhaustive) continue;

        // The normal race search prunes, so its k-th pump is another moment of the literal
        // search's walk: the two are compared in the contact search only.
        if (c.Kind == TSearchKind::Race) continue;
        const TLiteralRun literal = RunLiteral(pos, c.Depth, {k, 0}, kSeed);
        EXPECT_TRUE(literal.Result.Stopped);
        EXPECT_EQ(stopped.Pumps, int(literal.Result.Pumps));
        EXPECT_EQ(stopped.Reports, literal.Reports);
        EXPECT_EQ(oracle::LiveCounts().ScratchPositions, 0);
        EXPECT_EQ(oracle::LiveCounts().MoveNodes, 0);
    }

    // A stop raised from the root's progress report is seen at the pump right after it.
    for (const int j : {1, full.Reports / 2, full.Reports}) {
        SCOPED_TRACE("stop at report " + std::to_string(j));
        const TRun stopped = RunFast(pos, c.Depth, {0, j}, kSeed, exhaustive);
        EXPECT_TRUE(stopped.Result.Stopped);
        EXPECT_EQ(stopped.Result.Move, NullMove);
        EXPECT_EQ(stopped.Reports, j);
        EXPECT_EQ(stopped.Pumps, full.PumpAtReport[j - 1] + 1);
    }

    // Nothing of the stopped searches lingers: the same search, undisturbed, finds the same.
    const TRun again = RunFast(pos, c.Depth, {}, kSeed, exhaustive);
    EXPECT_FALSE(again.Result.Stopped);
    EXPECT_EQ(again.Result.Move, full.Result.Move);
    EXPECT_EQ(again.Result.Score, full.Result.Score);
    EXPECT_EQ(again.Pumps, full.Pumps);
}

INSTANTIATE_TEST_SUITE_P(BothSearches, StopSweep,
                         testing::Combine(testing::ValuesIn(kCases), testing::Bool()),
                         [](const auto& row) {
                             return std::string(std::get<0>(row.param).Name) +
                                    (std::get<1>(row.param) ? "Exhaustive" : "Normal");
                         });

// Deep searches, too long for the literal engine: stops at seeded random moments anywhere in
// the tree, most of them at its deepest levels, where most pumps happen.
struct TDeepCase {
    const char* Name;
    const char* Position;
    int Depth;
    bool Exhaustive;
};

void PrintTo(const TDeepCase& c, std::ostream* os) {
    *os << c.Name;
}

class DeepStop : public testing::TestWithParam<TDeepCase> {};

TEST_P(DeepStop, RandomStopsAnswerNullMoveAndLeaveNothingBehind) {
    const TDeepCase& c = GetParam();
    const TPosition pos = Parse(c.Position);
    const TPosition before = pos;
    const TRun full = RunFast(pos, c.Depth, {}, 7, c.Exhaustive);
    ASSERT_FALSE(full.Result.Stopped);
    EXPECT_EQ(full.Allocations, 0);

    std::mt19937 random(99);
    std::uniform_int_distribution<int> pick(1, full.Pumps);
    for (int i = 0; i < 12; ++i) {
        const int k = i == 0 ? full.Pumps : pick(random);
        SCOPED_TRACE("stop at pump " + std::to_string(k) + " of " + std::to_string(full.Pumps));
        const TRun stopped = RunFast(pos, c.Depth, {k, 0}, 7, c.Exhaustive);
        EXPECT_TRUE(stopped.Result.Stopped);
        EXPECT_EQ(stopped.Result.Move, NullMove);
        EXPECT_GE(stopped.Pumps, k);
        EXPECT_LT(stopped.Pumps, k + stopped.Result.Depth);
        EXPECT_EQ(stopped.Allocations, 0);
        EXPECT_EQ(pos, before);
    }
    const TRun again = RunFast(pos, c.Depth, {}, 7, c.Exhaustive);
    EXPECT_EQ(again.Result.Move, full.Result.Move);
    EXPECT_EQ(again.Result.Score, full.Result.Score);
    EXPECT_EQ(again.Result.Nodes, full.Result.Nodes);
}

const TDeepCase kDeepCases[] = {
    {"ContactDepth5",
     "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect", 5, true},
    // The normal contact search goes deeper in the same time, through its table and its
    // iterations; a stop anywhere in either.
    {"ContactNormalDepth7",
     "...bb.b./...b..b./....bbbb/...bb.../.bw..w../wwww.ww./.w..w.../.w.w.... w rect", 7, false},
    {"RaceDepth5", "......ww/.......w/......w./......../....w.../......../bbbb..../bbbb.... w rect",
     5, false},
};

INSTANTIATE_TEST_SUITE_P(BothSearches, DeepStop, testing::ValuesIn(kDeepCases), test::TCaseName());

// The game's own entry point, with a pump that does its real work only every few calls (as the
// window's does): a stop from any of those calls still gives NullMove.
TEST(StopThroughFindBestMove, APumpWithAPeriodStopsAtEachOfItsCalls) {
    const TPosition pos = Parse(kCases[0].Position);
    struct TState {
        int Calls = 0;
        int StopAt = 0;
        const TPosition* Pos = nullptr;
    };
    TState count;
    const TMove unstopped = FindBestMove(
        pos, 3, {}, TPump([](void* c) { ++static_cast<TState*>(c)->Calls; }, &count, 16));
    ASSERT_FALSE(unstopped.IsNull());
    ASSERT_GT(count.Calls, 10);
    for (const int k : {1, 2, count.Calls / 3, count.Calls / 2, count.Calls - 1, count.Calls}) {
        TState state{0, k, &pos};
        const TMove m = FindBestMove(pos, 3, {},
                                     TPump(
                                         [](void* c) {
                                             auto* s = static_cast<TState*>(c);
                                             if (++s->Calls == s->StopAt) StopThinking();
                                         },
                                         &state, 16));
        EXPECT_EQ(m, NullMove) << "stop at call " << k;
    }
}

}  // namespace
}  // namespace pinarki
