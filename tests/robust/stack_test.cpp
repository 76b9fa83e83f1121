// The engine's memory at its deepest search. A search holds one move list per level on the stack
// and nothing on the heap, so its memory is the stack below the root: measured here as the
// distance from the caller's frame to the deepest frame that calls the pump (the nodes of depth
// 1 and more; leaves are scored in place), and per level as the difference between two depths of
// the same search divided by the difference of the depths. The figures go to the test's output
// and into its XML properties; the bound is "a few kilobytes" a level.
//
// Under AddressSanitizer the frames carry red zones and the move lists live on its fake stack,
// so there the figures are printed but not held to the bound.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "notation.h"
#include "position.h"
#include "search.h"

#if defined(__SANITIZE_ADDRESS__)
#define PINARKI_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PINARKI_ASAN 1
#endif
#endif

// Heap allocations counted while gCounting is set (alloc_count.cpp).
extern std::atomic<bool> gCounting;
extern std::atomic<std::int64_t> gAllocations;

namespace pinarki {
namespace {

TPosition Parse(const char* text) {
    const TParsedPosition parsed = ParsePosition(text);
    EXPECT_TRUE(parsed.Position.has_value()) << parsed.Error;
    return parsed.Position.value_or(TPosition{});
}

struct TStackProbe {
    std::uintptr_t Lowest = UINTPTR_MAX;
    std::uint64_t Calls = 0;
};

struct TMeasure {
    std::int64_t StackBytes = 0;  // from the caller's frame to the deepest pump
    std::int64_t HeapAllocations = 0;
    TSearchResult Result;
};

[[gnu::noinline]] TMeasure Measure(const TPosition& pos, int depth) {
    TStackProbe probe;
    TSearchOptions options;
    options.Pump = TPump(
        [](void* context) {
            auto* p = static_cast<TStackProbe*>(context);
            ++p->Calls;
            const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
            if (here < p->Lowest) p->Lowest = here;
        },
        &probe);
    const auto base = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    gAllocations = 0;
    gCounting = true;
    TMeasure m;
    m.Result = Search(pos, depth, options);
    gCounting = false;
    m.HeapAllocations = gAllocations.load();
    m.StackBytes = std::int64_t(base - probe.Lowest);
    return m;
}

void Report(const char* key, std::int64_t value) {
    testing::Test::RecordProperty(key, std::to_string(value));
    std::printf("[ figure   ] %s = %lld\n", key, static_cast<long long>(value));
}

constexpr std::int64_t kBoundPerLevel = 8 * 1024;

// A lone white piece boxed in on file h, with a single move at every level: the race search goes
// as deep as it is asked in a handful of nodes.
constexpr const char* kCorridor =
    ".....bb./.....bb./.....bbb/.....bbb/.....bbw/.....bb./.....bbb/.....bbb w rect";
constexpr const char* kRectangleStart =
    "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect";

TEST(SearchMemory, TheRaceSearchNeedsAFewKilobytesOfStackPerLevelAndNoHeap) {
    const TPosition pos = Parse(kCorridor);
    const TMeasure shallow = Measure(pos, 8);
    const TMeasure deep = Measure(pos, 64);  // the console's deepest search
    ASSERT_EQ(deep.Result.Kind, TSearchKind::Race);
    ASSERT_EQ(deep.Result.Depth, 64);
    ASSERT_FALSE(deep.Result.Move.IsNull());

    const std::int64_t perLevel = (deep.StackBytes - shallow.StackBytes) / (64 - 8);
    Report("race_stack_bytes_per_level", perLevel);
    Report("race_stack_bytes_depth_64", deep.StackBytes);
    Report("race_heap_allocations_depth_64", deep.HeapAllocations);
    EXPECT_EQ(deep.HeapAllocations, 0);
#ifndef PINARKI_ASAN
    EXPECT_GT(perLevel, 0);
    EXPECT_LE(perLevel, kBoundPerLevel);
    EXPECT_LE(deep.StackBytes, 64 * kBoundPerLevel);
#endif
}

TEST(SearchMemory, TheContactSearchNeedsAFewKilobytesOfStackPerLevelAndNoHeap) {
    const TPosition pos = Parse(kRectangleStart);
    const TMeasure shallow = Measure(pos, 2);
    const TMeasure deep = Measure(pos, 4);
    ASSERT_EQ(deep.Result.Kind, TSearchKind::Contact);

    const std::int64_t perLevel = (deep.StackBytes - shallow.StackBytes) / (4 - 2);
    Report("contact_stack_bytes_per_level", perLevel);
    Report("contact_heap_allocations_depth_4", deep.HeapAllocations);
    EXPECT_EQ(deep.HeapAllocations, 0);
#ifndef PINARKI_ASAN
    EXPECT_GT(perLevel, 0);
    EXPECT_LE(perLevel, kBoundPerLevel);
#endif
}

}  // namespace
}  // namespace pinarki
