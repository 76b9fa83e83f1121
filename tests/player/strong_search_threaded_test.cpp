// The strong search on several threads: a legal move of the same kind as on one thread, the
// same win where there is one, a stop that ends every thread, and the pump and the progress on
// the caller's thread alone.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine.h"
#include "helpers.h"
#include "position.h"
#include "random.h"
#include "search.h"
#include "strongsearcher.h"

namespace pinarki {
namespace {

using namespace std::chrono_literals;
using test::Pos;

constexpr const char* Positions[] = {
    "...bb.b./...b..b./....bbbb/...bb.../.bw..w../wwww.ww./.w..w.../.w.w.... w rect",
    "....b.bw/...b.bb./..b...b./.....wwb/wb..w.../..ww..../.wb...../..ww.... b tri",
};

TEST(StrongSearchThreaded, ALegalMoveOfTheSameKind) {
    pinarki::TEngine engine;
    for (const char* text : Positions) {
        const TPosition pos = Pos(text);
        TSearchOptions options;
        options.Threads = 3;
        const TSearchResult many = engine.StrongSearch(pos, 5, options);
        const TSearchResult one = engine.StrongSearch(pos, 5, {});
        EXPECT_TRUE(pos.IsLegalMove(many.Move)) << text;
        EXPECT_EQ(many.Kind, one.Kind) << text;
        EXPECT_FALSE(many.Stopped);
    }
}

TEST(StrongSearchThreaded, TheQuickestWin) {
    pinarki::TEngine engine;
    const TPosition pos =
        Pos("....wwww/....wwww/...w..ww/.....w../..b...../bb..b.../bbbb..../bbbb.... w rect");
    TSearchOptions options;
    options.Threads = 2;
    const TSearchResult r = engine.StrongSearch(pos, 4, options);
    EXPECT_EQ(r.Score, StrongWinScore - 3);
}

TEST(StrongSearchThreaded, PumpAndProgressOnTheCallersThreadAndAStopEndsEveryThread) {
    pinarki::TEngine engine;
    const TPosition pos = Pos(Positions[0]);
    struct TSeen {
        std::thread::id Caller = std::this_thread::get_id();
        std::atomic<int> Elsewhere{0};
        std::atomic<int> Calls{0};
    } seen;
    TSearchOptions options;
    options.Threads = 2;
    options.Pump = TPump(
        [](void* s) {
            auto& noted = *static_cast<TSeen*>(s);
            if (std::this_thread::get_id() != noted.Caller) ++noted.Elsewhere;
            ++noted.Calls;
        },
        &seen, 64);
    options.Progress = [&](std::int32_t, std::int32_t) {
        if (std::this_thread::get_id() != seen.Caller) ++seen.Elsewhere;
    };
    const TSearchResult r = engine.StrongSearch(pos, 6, options);
    EXPECT_TRUE(pos.IsLegalMove(r.Move));
    EXPECT_GT(seen.Calls.load(), 0);

    // The stop comes once the search runs (a stop before it starts is cleared by it).
    seen.Calls = 0;
    std::thread stopper([&] {
        while (seen.Calls.load() < 1000) std::this_thread::yield();
        engine.StopThinking();
    });
    const TSearchResult stopped = engine.StrongSearch(pos, 60, options);
    stopper.join();
    EXPECT_TRUE(stopped.Stopped);
    EXPECT_TRUE(stopped.Move.IsNull());
    EXPECT_EQ(seen.Elsewhere.load(), 0);
    // After the stop every helper has ended: the engine searches again at once.
    EXPECT_TRUE(pos.IsLegalMove(engine.StrongSearch(pos, 4, options).Move));
}

TEST(StrongSearchThreaded, ThinkingWithinTheBudget) {
    pinarki::TEngine engine;
    const TPosition pos = Pos(Positions[1]);
    TThinkingOptions options;
    options.Threads = 2;
    options.Budget = 300ms;
    // The engine makes its strong table on its first strong search: made before the clock
    // starts, as a program's first move would find it after the window's start-up.
    TRandom off = TRandom::Off();
    TSearchOptions warm;
    warm.Noise = &off;
    ASSERT_FALSE(engine.StrongSearch(pos, 1, warm).Move.IsNull());
    const auto began = std::chrono::steady_clock::now();
    const TThinkingResult r = engine.StrongThink(pos, options);
    EXPECT_LE(std::chrono::steady_clock::now() - began, options.Budget + 250ms);
    EXPECT_TRUE(pos.IsLegalMove(r.Best.Move));
}

}  // namespace
}  // namespace pinarki
