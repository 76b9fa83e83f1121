// The root's moves shared out among threads: one shared counter hands out the tasks in order, the
// caller's thread takes its share like the others and in between does what only it may do (the
// progress report and the pump, which may run the window's events).
#include "rootsplit.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine.h"
#include "threadpool.h"

namespace pinarki {

namespace {

// How often (in pump calls) the caller's thread reports the others' finished moves.
constexpr std::uint32_t ReportPeriod = 256;

}  // namespace

void SplitRoot(TEngine& engine, std::int32_t threads, std::int32_t count, std::int32_t alone,
               const std::function<void(std::int32_t thread, std::int32_t k)>& task, TPump& pump,
               const std::function<void(std::int32_t done)>& finished,
               const std::atomic<bool>* cut) {
    const std::atomic<bool>& stop = engine.Stop();
    const auto stopped = [&stop, cut] {
        return stop.load(std::memory_order_relaxed) ||
               (cut != nullptr && cut->load(std::memory_order_relaxed));
    };
    std::int32_t reported = 0;
    std::int32_t k = 0;
    // On one thread the tasks are the plain search's root moves: a move ended by the stop is
    // reported and pumped after as that search does. On several, it has not finished.
    const bool serial = threads <= 1;
    for (; k < std::min(alone, count); ++k) {
        task(0, k);
        if (stopped() && !serial) return;
        finished(++reported);
        pump();
        if (stopped()) return;
    }
    if (k >= count) return;

    std::atomic<std::int32_t> next{k};
    std::mutex mutex;
    std::condition_variable changed;
    std::int32_t done = k;     // guarded by mutex
    std::int32_t running = 0;  // helper threads not yet ended; guarded by mutex
    const auto work = [&](std::int32_t thread) {
        for (;;) {
            if (stopped()) break;
            const std::int32_t mine = next.fetch_add(1, std::memory_order_relaxed);
            if (mine >= count) break;
            task(thread, mine);
            if (stopped()) break;  // ended by the stop: not finished
            const std::lock_guard lock(mutex);
            ++done;
            changed.notify_one();
        }
    };
    const std::int32_t helpers = std::clamp(threads - 1, 0, count - k - 1);
    running = helpers;
    auto helper = [&](std::int32_t t) {
        work(t);
        const std::lock_guard lock(mutex);
        --running;
        changed.notify_one();
    };
    using THelper = decltype(helper);
    TThreadPool& pool = engine.Pool();
    pool.Run(
        helpers, [](void* context, std::int32_t t) { (*static_cast<THelper*>(context))(t); },
        &helper);

    const auto report = [&] {
        std::int32_t now;
        {
            const std::lock_guard lock(mutex);
            now = done;
        }
        while (reported < now && !stopped()) finished(++reported);
    };
    // While the caller's thread searches a move of its own, the others' finished moves are
    // reported from its pump, every few hundred calls, so that the reports keep pace.
    struct TReportingPump {
        TPump Inner;
        const decltype(report)* Report;
        const std::atomic<bool>* Stop;
        static void Tick(void* self) {
            auto& p = *static_cast<TReportingPump*>(self);
            p.Inner.Many(ReportPeriod, [&p] { return p.Stop->load(std::memory_order_relaxed); });
            (*p.Report)();
        }
    };
    TReportingPump reporting{pump, &report, &stop};
    pump = TPump(&TReportingPump::Tick, &reporting, ReportPeriod);
    // The caller's own share.
    for (;;) {
        if (stopped()) break;
        const std::int32_t mine = next.fetch_add(1, std::memory_order_relaxed);
        if (mine >= count) break;
        task(0, mine);
        if (stopped()) break;
        {
            const std::lock_guard lock(mutex);
            ++done;
        }
        report();
        reporting.Inner();
    }
    pump = reporting.Inner;
    // The others' last tasks: the pump keeps running (the window stays alive, the thinking
    // driver keeps its clock), and a stop it raises reaches the helpers through the engine's stop
    // request.
    for (;;) {
        report();
        {
            std::unique_lock lock(mutex);
            if (running == 0) break;
            changed.wait_for(lock, std::chrono::milliseconds(1));
            if (running == 0 && done == reported) break;
        }
        pump.Now();
    }
    // The helpers have ended their tasks; they go back to their wait before the next round.
    pool.Wait();
    report();
}

}  // namespace pinarki
