/*
 * Hands one task at a time to parked threads: Run publishes it as a new round under the mutex,
 * each wanted Loop thread runs it once and counts itself out, and Wait sleeps until that count is
 * zero.
 */
#include "threadpool.h"

#include <cassert>

namespace pinarki {

TThreadPool::~TThreadPool() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    // Joined with the mutex released, since a waking thread must retake it to see quit_.
    for (std::thread& t : threads_) t.join();
}

void TThreadPool::Run(std::int32_t helpers, TTask task, void* context) {
    if (helpers <= 0) return;
    {
        const std::lock_guard lock(mutex_);
        assert(busy_ == 0);
        while (std::int32_t(threads_.size()) < helpers) {
            const std::int32_t thread = std::int32_t(threads_.size()) + 1;
            // The new thread blocks on the mutex until this block ends, so it reads round_ already
            // raised: in round 1 its seen starts at 0.
            threads_.emplace_back([this, thread] { Loop(thread); });
        }
        task_ = task;
        context_ = context;
        wanted_ = helpers;
        busy_ = helpers;
        ++round_;
    }
    wake_.notify_all();
}

void TThreadPool::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return busy_ == 0; });
}

std::int32_t TThreadPool::Started() {
    const std::lock_guard lock(mutex_);
    return std::int32_t(threads_.size());
}

std::int32_t TThreadPool::Busy() {
    const std::lock_guard lock(mutex_);
    return busy_;
}

void TThreadPool::Loop(std::int32_t thread) {
    std::unique_lock lock(mutex_);
    // A thread is started by the round that first wants it, and takes part in it: that round
    // cannot end (busy_) before this thread has run its task.
    std::uint64_t seen = round_ - 1;
    for (;;) {
        // With wanted_ at 2, thread 3 sleeps on; seen stops a fast thread from running one round
        // twice.
        wake_.wait(lock, [&] { return quit_ || (round_ != seen && thread <= wanted_); });
        if (quit_) return;
        seen = round_;
        const TTask task = task_;
        void* const context = context_;
        lock.unlock();
        task(context, thread);
        lock.lock();
        if (--busy_ == 0) idle_.notify_all();
    }
}

}  // namespace pinarki
