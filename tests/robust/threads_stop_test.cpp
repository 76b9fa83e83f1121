// Stopping the normal search on several threads. The window raises the stop request from inside
// the pump, which runs on the caller's thread only; the other threads test the request as often
// as they would pump. These tests stop searches of depths from SplitDepth on (the root and the
// first line shared out among 2 and 4 threads) from the pump after a random number of calls,
// from the root's report, and from another thread at a random moment:
//
//   - the search answers NullMove and reports itself stopped, and returns;
//   - every helper thread has ended its task when it returns: the engine's helpers are all
//     parked, and the process has no thread beyond them (its threads are counted);
//   - its allocations do not grow with the work done: the helper threads' searchers are
//     allocated per search, the helper threads once per engine, never per node;
//   - the position searched is unchanged, and the next search, unstopped, finds what an
//     undisturbed search finds.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "case_name.h"
#include "engine.h"
#include "notation.h"
#include "position.h"
#include "random.h"
#include "rootsplit.h"
#include "search.h"
#include "threadpool.h"

// Heap allocations counted while gCounting is set (alloc_count.cpp).
extern std::atomic<bool> gCounting;
extern std::atomic<std::int64_t> gAllocations;

namespace pinarki {
namespace {

// The threads of this process, as the system lists them.
int ThreadCount() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// Whether every helper of the engine is parked, none in a task.
bool HelpersParked() {
    return DefaultEngine().Pool().Busy() == 0;
}

// Whether the process is back to `before` threads. A joined thread may stay listed for a moment
// after its join returns (the system releases it just after it wakes the joiner), so the count
// is given a second to settle.
bool ThreadsBackTo(int before) {
    for (int i = 0; i < 1000; ++i) {
        if (ThreadCount() <= before) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

struct TPumpState {
    std::thread::id Caller;
    std::uint64_t Calls = 0;
    std::uint64_t StopAt = 0;  // 0: never
    std::atomic<bool> Foreign{false};
};

// Where the stop comes from: the k-th pump, the root's j-th report, or another thread after
// `AfterUs` microseconds.
struct TStopAt {
    std::uint64_t Pump = 0;
    std::int32_t Report = 0;
    std::int64_t AfterUs = -1;
};

struct TRun {
    TSearchResult Result;
    std::uint64_t Pumps = 0;
    std::int32_t Reports = 0;
    std::int32_t ReportsAfterStop = 0;  // made while the stop request was already set
    std::int64_t Allocations = 0;       // made by the search itself
    bool Foreign = false;               // the pump or the report on another thread
};

TRun RunSearch(const TPosition& pos, int depth, int threads, TStopAt stop) {
    TRun run;
    TPumpState pump;
    pump.Caller = std::this_thread::get_id();
    pump.StopAt = stop.Pump;
    TRandom noise = TRandom::Off();
    TSearchOptions options;
    options.Noise = &noise;
    options.Threads = threads;
    std::atomic<std::int32_t> reports{0}, late{0};
    options.Progress = [&](std::int32_t done, std::int32_t) {
        if (std::this_thread::get_id() != pump.Caller) pump.Foreign = true;
        ++reports;
        if (StopRequested.load()) ++late;
        if (done == stop.Report) StopThinking();
    };
    options.Pump = TPump(
        [](void* context) {
            auto* state = static_cast<TPumpState*>(context);
            if (std::this_thread::get_id() != state->Caller) {
                state->Foreign = true;  // and nothing else: the count is the caller's alone
                return;
            }
            if (++state->Calls == state->StopAt) StopRequested.store(true);
        },
        &pump);
    // The stopping thread is started before the count begins; it waits for the search to start.
    std::atomic<bool> started{false};
    std::thread stopper;
    if (stop.AfterUs >= 0)
        stopper = std::thread([&] {
            while (!started.load()) std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::microseconds(stop.AfterUs));
            StopThinking();
        });
    gAllocations = 0;
    gCounting = true;
    started = true;
    run.Result = Search(pos, depth, options);
    gCounting = false;
    run.Allocations = gAllocations.load();
    if (stopper.joinable()) stopper.join();
    run.Pumps = pump.Calls;
    run.Reports = reports;
    run.ReportsAfterStop = late;
    run.Foreign = pump.Foreign;
    return run;
}

struct TCase {
    const char* Name;
    const char* Position;
    int Depth;
    TSearchKind Kind;
};

void PrintTo(const TCase& c, std::ostream* os) {
    *os << c.Position;
}

const TCase kCases[] = {
    {"ContactMiddlegame",
     "...bb.b./...b..b./....bbbb/...bb.../.bw..w../wwww.ww./.w..w.../.w.w.... w rect", 7,
     TSearchKind::Contact},
    {"ContactTriangleBlack",
     "....b.bw/...b.bb./..b...b./.....wwb/wb..w.../..ww..../.wb...../..ww.... b tri", 8,
     TSearchKind::Contact},
    {"Race", "......ww/.....www/......bw/...bb.ww/.bw...../..wbb.w./bbbb..w./.bb..... w rect", 7,
     TSearchKind::Race},
    // A small tree: the threads have barely started when the search is done.
    {"RaceEnding", ".....www/......ww/....w..w/......ww/.b....../bb....../bbbb..../bwbb.... b tri",
     9, TSearchKind::Race},
};

class ThreadedStop : public testing::TestWithParam<std::tuple<TCase, int>> {};

TEST_P(ThreadedStop, RandomStopsAnswerNullMoveEndEveryThreadAndAllocateNothingPerNode) {
    const auto& [c, threads] = GetParam();
    const TParsedPosition parsed = ParsePosition(c.Position);
    ASSERT_TRUE(parsed.Position.has_value()) << parsed.Error;
    const TPosition pos = *parsed.Position;
    // The first thread a process starts may start one of the runtime's own (ThreadSanitizer's):
    // the count is taken after one has come and gone, and given the moment it takes to settle.
    // The engine's helper threads, once started, stay parked between searches: they are started
    // before the count.
    std::thread([] {}).join();
    TThreadPool& pool = DefaultEngine().Pool();
    pool.Run(
        threads - 1, [](void*, std::int32_t) {}, nullptr);
    pool.Wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int threadsBefore = ThreadCount();

    const TRun full = RunSearch(pos, c.Depth, threads, {});
    ASSERT_FALSE(full.Result.Stopped);
    ASSERT_EQ(full.Result.Kind, c.Kind);
    ASSERT_FALSE(full.Result.Move.IsNull());
    ASSERT_GE(full.Result.Depth, SplitDepth);
    ASSERT_GE(full.Pumps, 5u);
    EXPECT_FALSE(full.Foreign);
    EXPECT_TRUE(HelpersParked());
    EXPECT_TRUE(ThreadsBackTo(threadsBefore));
    // A bound far below one allocation per node: the search visits hundreds of thousands.
    const std::int64_t allocationBound = 64 * threads * c.Depth;
    EXPECT_LE(full.Allocations, allocationBound) << "nodes " << full.Result.Nodes;
    std::printf("[ figure   ] %d threads: %lld allocations for %llu nodes\n", threads,
                static_cast<long long>(full.Allocations),
                static_cast<unsigned long long>(full.Result.Nodes));

    std::mt19937_64 random(std::uint64_t(threads) * 1000 + std::uint64_t(c.Depth));
    std::vector<TStopAt> stops = {{1, 0, -1}, {2, 0, -1}, {full.Pumps, 0, -1}};
    for (int i = 0; i < 12; ++i) stops.push_back({1 + random() % full.Pumps, 0, -1});
    for (const std::int32_t j : {1, full.Reports / 2, full.Reports}) stops.push_back({0, j, -1});
    for (const std::int64_t us : {0, 200, 2000, 10000}) stops.push_back({0, 0, us});

    for (const TStopAt& stop : stops) {
        SCOPED_TRACE("stop at pump " + std::to_string(stop.Pump) + " of about " +
                     std::to_string(full.Pumps) + ", report " + std::to_string(stop.Report) +
                     ", after " + std::to_string(stop.AfterUs) + " us");
        const TRun stopped = RunSearch(pos, c.Depth, threads, stop);
        EXPECT_TRUE(HelpersParked()) << "a helper of the search is still in its task";
        EXPECT_TRUE(ThreadsBackTo(threadsBefore)) << "a thread of the search is still running";
        EXPECT_FALSE(stopped.Foreign);
        EXPECT_LE(stopped.Allocations, allocationBound);
        EXPECT_EQ(pos, *parsed.Position);
        if (!stopped.Result.Stopped) {
            // The search was done before the stop came (the threads' share of the pumps varies
            // from run to run, and the other thread's clock is late): the undisturbed answer.
            EXPECT_TRUE(stop.AfterUs >= 0 || stopped.Pumps < stop.Pump ||
                        stop.Report == full.Reports)
                << "not stopped after " << stopped.Pumps << " pumps";
            EXPECT_EQ(stopped.Result.Move, full.Result.Move);
            EXPECT_EQ(stopped.Result.Score, full.Result.Score);
            continue;
        }
        EXPECT_EQ(stopped.Result.Move, NullMove);
        if (stop.Pump > 0) {
            EXPECT_GE(stopped.Pumps, stop.Pump);
        }
        // The report that raised the stop was made, and no move is reported as finished after
        // the stop, except on a root searched on one thread (a small tree), which reports the
        // move that the stop cut short, as the serial search does.
        if (stop.Report > 0) {
            EXPECT_GE(stopped.Reports, stop.Report);
            EXPECT_LE(stopped.Reports, stop.Report + 1);
        }
        EXPECT_LE(stopped.ReportsAfterStop, 1);
    }

    // Nothing of the stopped searches lingers: the same search, undisturbed, finds the same.
    const TRun again = RunSearch(pos, c.Depth, threads, {});
    EXPECT_FALSE(again.Result.Stopped);
    EXPECT_EQ(again.Result.Move, full.Result.Move);
    EXPECT_EQ(again.Result.Score, full.Result.Score);
    EXPECT_EQ(again.Reports, full.Reports);
}

INSTANTIATE_TEST_SUITE_P(TwoAndFourThreads, ThreadedStop,
                         testing::Combine(testing::ValuesIn(kCases), testing::Values(2, 4)),
                         test::TCaseNameAndThreads());

}  // namespace
}  // namespace pinarki
