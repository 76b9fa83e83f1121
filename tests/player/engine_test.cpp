// The engine object.
//
//  - Table sizes: an engine's tables of any size (the smallest it allows, a few megabytes, the
//    default, twice the default) give the exhaustive search's move and score on contact and race
//    positions, at one thread and at two; the tables take at most the bytes asked for (beyond the
//    smallest table) and a power of two of buckets each.
//  - Several engines at once: engines searching on two threads at the same moment each answer as
//    a lone search does (no table, generation or request is shared between them), and one
//    engine's stop request stops that engine only.
//  - The race table kept across the depths of one move: a race deepened one depth after another,
//    each going on from the last, answers at every depth as a fresh search does, with fewer
//    nodes in all; one that claims to go on from the last search when that was of another race
//    (another still side) answers as a fresh search too: nothing learnt there is read.
//  - The helper threads: started once for a number of threads and kept, parked, across searches.
#include "engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "case_name.h"
#include "notation.h"
#include "position.h"
#include "search.h"
#include "threadpool.h"

namespace pinarki {
namespace {

struct TCase {
    const char* Name;
    const char* Position;
    std::int32_t Depth;
    TSearchKind Kind;
};

// Middlegames at depths where the exhaustive search is quick, and races deep enough for the
// race table to fill and its buckets to overflow in the smallest table.
const TCase Cases[] = {
    {"RectangleMiddlegame",
     "...bb.b./...b..b./....bbbb/...bb.../.bw..w../wwww.ww./.w..w.../.w.w.... w rect", 4,
     TSearchKind::Contact},
    {"TriangleMiddlegame",
     "....b.bw/...b.bb./..b...b./.....wwb/wb..w.../..w...../.wb...../.www.... w tri", 4,
     TSearchKind::Contact},
    {"WhiteRace", "......ww/.....www/......bw/...bb.ww/.bw...../..wbb.w./bbbb..w./.bb..... w rect",
     5, TSearchKind::Race},
    {"BlackRace", "......ww/.....www/......bw/..b...ww/.bww..w./.b.bb.w./bbbb..../.bb..... b rect",
     5, TSearchKind::Race},
};

TPosition Parse(const char* text) {
    const TParsedPosition parsed = ParsePosition(text);
    EXPECT_TRUE(parsed.Position.has_value()) << parsed.Error;
    return *parsed.Position;
}

TSearchResult SearchOn(TEngine& engine, const TPosition& pos, std::int32_t depth, bool exhaustive,
                       std::int32_t threads = 1) {
    TSearchOptions options;
    options.Exhaustive = exhaustive;
    options.Threads = threads;
    return engine.Search(pos, depth, options);
}

struct TSize {
    const char* Name;
    std::size_t Bytes;
};
const TSize Sizes[] = {
    {"Smallest", 0},
    {"ThreeMegabytes", std::size_t{3} << 20},
    {"Default", TEngine::DefaultTableBytes},
    {"TwiceTheDefault", 2 * TEngine::DefaultTableBytes},
};

class TableSize : public testing::TestWithParam<TSize> {};

TEST_P(TableSize, AnswersAsTheExhaustiveSearchWithTablesOfThatSizeOnOneAndTwoThreads) {
    TEngine engine(GetParam().Bytes);
    // Below a megabyte the smallest tables the engine allows are larger than asked for.
    if (GetParam().Bytes >= (std::size_t{1} << 20)) {
        EXPECT_LE(engine.TableBytes(), GetParam().Bytes);
    }
    EXPECT_GT(engine.TableBytes(), 0u);
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        const TPosition pos = Parse(c.Position);
        const TSearchResult exhaustive = SearchOn(engine, pos, c.Depth, true);
        ASSERT_EQ(exhaustive.Kind, c.Kind);
        for (const std::int32_t threads : {1, 2}) {
            const TSearchResult normal = SearchOn(engine, pos, c.Depth, false, threads);
            EXPECT_EQ(normal.Move, exhaustive.Move) << threads << " threads";
            EXPECT_EQ(normal.Score, exhaustive.Score) << threads << " threads";
        }
    }
}

TEST_P(TableSize, ASetSizeGivesTheSameAnswersAndNodesAsAnEngineMadeAtIt) {
    TEngine made(GetParam().Bytes);
    TEngine resized;
    resized.SetTableBytes(GetParam().Bytes);
    EXPECT_EQ(resized.TableBytes(), made.TableBytes());
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        const TPosition pos = Parse(c.Position);
        const TSearchResult a = SearchOn(made, pos, c.Depth, false);
        const TSearchResult b = SearchOn(resized, pos, c.Depth, false);
        EXPECT_EQ(a.Move, b.Move);
        EXPECT_EQ(a.Score, b.Score);
        EXPECT_EQ(a.Nodes, b.Nodes);
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, TableSize, testing::ValuesIn(Sizes), test::TCaseName());

// The strong table within the budget: the greatest power of two of buckets, made on the first
// strong search and made again at the new size after a new budget.
struct TStrongSize {
    const char* Name;
    std::size_t Budget;
    std::size_t Made;
};
const TStrongSize StrongSizes[] = {
    {"OneMegabyte", std::size_t{1} << 20, std::size_t{1} << 20},
    {"ThreeMegabytes", std::size_t{3} << 20, std::size_t{2} << 20},
    {"Default", TEngine::DefaultTableBytes, std::size_t{32} << 20},
    {"HundredMegabytes", std::size_t{100} << 20, std::size_t{64} << 20},
};

class StrongTableSize : public testing::TestWithParam<TStrongSize> {};

TSearchResult StrongOn(TEngine& engine, const char* position) {
    TSearchOptions options;
    options.Threads = 1;
    return engine.StrongSearch(Parse(position), 5, options);
}

constexpr const char* StrongMiddlegame =
    "...bb.b./...b..b./....bbbb/...bb.../.bw..w../wwww.ww./.w..w.../.w.w.... w rect";

TEST_P(StrongTableSize, IsTheGreatestPowerOfTwoWithinTheBudgetMadeAgainForANewOne) {
    TEngine engine;
    EXPECT_EQ(engine.StrongTableMade(), 0u);
    StrongOn(engine, StrongMiddlegame);
    EXPECT_EQ(engine.StrongTableMade(), std::size_t{32} << 20);
    engine.SetTableBytes(GetParam().Budget);
    EXPECT_EQ(engine.StrongTableMade(), 0u);  // the old table is gone at once
    const TSearchResult resized = StrongOn(engine, StrongMiddlegame);
    EXPECT_EQ(engine.StrongTableMade(), GetParam().Made);
    // As an engine made at that budget searches: the same move, score and nodes.
    TEngine made(GetParam().Budget);
    const TSearchResult fresh = StrongOn(made, StrongMiddlegame);
    EXPECT_EQ(resized.Move, fresh.Move);
    EXPECT_EQ(resized.Score, fresh.Score);
    EXPECT_EQ(resized.Nodes, fresh.Nodes);
}

INSTANTIATE_TEST_SUITE_P(Engine, StrongTableSize, testing::ValuesIn(StrongSizes),
                         test::TCaseName());

TEST(EngineTables, ARefusedSizeLeavesTablesOfTheOldSizeThatSearchAsBefore) {
    // No machine maps an exabyte: the memory is refused, and the engine must still search, on
    // tables of the size it had, exactly as an engine made at that size.
    const std::size_t old = std::size_t{4} << 20;
    TEngine engine(old);
    const std::size_t before = engine.TableBytes();
    EXPECT_THROW(engine.SetTableBytes(std::size_t{1} << 60), std::bad_alloc);
    EXPECT_EQ(engine.TableBytes(), before);
    TEngine fresh(old);
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        const TPosition pos = Parse(c.Position);
        const TSearchResult a = SearchOn(engine, pos, c.Depth, false);
        const TSearchResult b = SearchOn(fresh, pos, c.Depth, false);
        EXPECT_EQ(a.Move, b.Move);
        EXPECT_EQ(a.Score, b.Score);
        EXPECT_EQ(a.Nodes, b.Nodes);
    }
}

TEST(Engines, TwoEnginesSearchingAtOnceOnTwoThreadsAnswerAsLoneSearches) {
    // The answers and node counts of lone searches, each on a fresh engine.
    std::vector<TSearchResult> alone;
    for (const TCase& c : Cases) {
        TEngine engine;
        alone.push_back(SearchOn(engine, Parse(c.Position), c.Depth + 1, false));
    }
    // Each engine runs every case, the two in opposite orders, several times over, on two threads
    // at once: any state shared between them shows as another answer or another count.
    TEngine first, second;
    const auto play = [&](TEngine& engine, bool reversed, std::vector<TSearchResult>& out) {
        for (int round = 0; round < 3; ++round)
            for (std::size_t k = 0; k < std::size(Cases); ++k) {
                const std::size_t i = reversed ? std::size(Cases) - 1 - k : k;
                out[i] = SearchOn(engine, Parse(Cases[i].Position), Cases[i].Depth + 1, false);
            }
    };
    std::vector<TSearchResult> a(std::size(Cases)), b(std::size(Cases));
    std::thread other([&] { play(second, true, b); });
    play(first, false, a);
    other.join();
    for (std::size_t i = 0; i < std::size(Cases); ++i) {
        SCOPED_TRACE(Cases[i].Name);
        for (const TSearchResult* r : {&a[i], &b[i]}) {
            EXPECT_FALSE(r->Stopped);
            EXPECT_EQ(r->Move, alone[i].Move);
            EXPECT_EQ(r->Score, alone[i].Score);
            EXPECT_EQ(r->Nodes, alone[i].Nodes);
        }
    }
}

TEST(Engines, AStopReachesOnlyItsOwnEngine) {
    const TPosition pos = Parse(Cases[0].Position);
    TEngine engine;
    // The engine stops itself from its pump; the program's request stays clear, and another
    // engine's search runs to its end.
    struct TStopper {
        TEngine* Engine;
        int Calls = 0;
        static void Tick(void* self) {
            auto& s = *static_cast<TStopper*>(self);
            if (++s.Calls == 50) s.Engine->StopThinking();
        }
    } stopper{&engine};
    TSearchOptions options;
    options.Pump = TPump(&TStopper::Tick, &stopper);
    const TSearchResult stopped = engine.Search(pos, Cases[0].Depth + 1, options);
    EXPECT_TRUE(stopped.Stopped);
    EXPECT_EQ(stopped.Move, NullMove);
    EXPECT_FALSE(StopRequested.load());

    // The program's request, raised from inside another engine's pump, leaves that engine alone.
    TEngine other;
    struct TProgramStopper {
        int Calls = 0;
        static void Tick(void* self) {
            if (++static_cast<TProgramStopper*>(self)->Calls == 50) StopThinking();
        }
    } programStopper;
    TSearchOptions programOptions;
    programOptions.Pump = TPump(&TProgramStopper::Tick, &programStopper);
    const TSearchResult full = other.Search(pos, Cases[0].Depth + 1, programOptions);
    EXPECT_FALSE(full.Stopped);
    EXPECT_FALSE(full.Move.IsNull());
    StopRequested.store(false);
    // A new search clears the engine's own request.
    EXPECT_FALSE(engine.Search(pos, Cases[0].Depth, {}).Stopped);
}

TSearchResult Continue(TEngine& engine, const TPosition& pos, std::int32_t depth,
                       const TSearchOptions::TContinued& continued) {
    TSearchOptions options;
    options.Continued = &continued;
    return engine.Search(pos, depth, options);
}

TEST(Engines, ARaceDeepenedOnItsKeptTableAnswersAsFreshSearches) {
    for (const TCase& c : {Cases[2], Cases[3]}) {
        SCOPED_TRACE(c.Name);
        const TPosition pos = Parse(c.Position);
        TEngine deepening, fresh;
        TSearchOptions::TContinued continued;
        std::uint64_t keptNodes = 0, freshNodes = 0;
        for (std::int32_t depth = 1; depth <= 8; ++depth) {
            const TSearchResult kept = depth == 1 ? deepening.Search(pos, depth, {})
                                                  : Continue(deepening, pos, depth, continued);
            const TSearchResult alone = fresh.Search(pos, depth, {});
            ASSERT_EQ(kept.Kind, TSearchKind::Race);
            EXPECT_EQ(kept.Move, alone.Move) << "depth " << depth;
            EXPECT_EQ(kept.Score, alone.Score) << "depth " << depth;
            continued.First = kept.Move;
            continued.Nodes += kept.Nodes;
            keptNodes += kept.Nodes;
            freshNodes += alone.Nodes;
        }
        EXPECT_LT(keptNodes, freshNodes);
    }
}

TEST(Engines, AnotherRacesTableIsNotKept) {
    // The same mover's pieces; one piece of the still side moved, which changes what the mover's
    // placements are worth and where they can go.
    const TPosition first = Parse(Cases[2].Position);
    const TPosition second =
        Parse("......ww/.....www/......bw/...bb.ww/.bw...../..wbb.w./bbb...w./.bbb.... w rect");
    for (std::int32_t depth = 3; depth <= 7; ++depth) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        TEngine engine, fresh;
        const TSearchResult last = engine.Search(first, depth - 1, {});
        const TSearchOptions::TContinued continued{last.Move, last.Nodes};
        const TSearchResult claimed = Continue(engine, second, depth, continued);
        const TSearchResult alone = fresh.Search(second, depth, {});
        ASSERT_EQ(alone.Kind, TSearchKind::Race);
        EXPECT_EQ(claimed.Move, alone.Move);
        EXPECT_EQ(claimed.Score, alone.Score);
        EXPECT_EQ(claimed.Nodes, alone.Nodes);
    }
}

TEST(Engines, HelperThreadsAreStartedOnceAndParkedBetweenSearches) {
    // A race deep enough for its root's steps to be shared out.
    const TPosition pos = Parse(Cases[2].Position);
    TEngine engine;
    EXPECT_EQ(engine.Pool().Started(), 0);
    std::int32_t started = -1;
    for (int i = 0; i < 4; ++i) {
        const TSearchResult r = SearchOn(engine, pos, 8, false, 3);
        ASSERT_FALSE(r.Stopped);
        EXPECT_EQ(engine.Pool().Busy(), 0) << "search " << i;
        if (started < 0) started = engine.Pool().Started();
        EXPECT_EQ(engine.Pool().Started(), started) << "search " << i;
    }
    EXPECT_EQ(started, 2);
}

}  // namespace
}  // namespace pinarki
