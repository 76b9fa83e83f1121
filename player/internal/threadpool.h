// The helper threads of a search on several threads, started once and parked between the
// searches' shared-out nodes.
//
// A search shares out a node's moves a few times per iteration; starting and joining threads
// there cost tens of microseconds each time. The pool's threads wait on a condition variable
// instead and are woken for each shared-out node.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace pinarki {

class TThreadPool {
  public:
    // What a helper runs: task(context, thread), thread 1 .. helpers.
    using TTask = void (*)(void* context, std::int32_t thread);

    TThreadPool() = default;
    ~TThreadPool();
    TThreadPool(const TThreadPool&) = delete;
    TThreadPool& operator=(const TThreadPool&) = delete;

    // Wakes `helpers` threads (started on first need, kept afterwards), helper t running
    // task(context, t). Called from one thread at a time, and only after Wait.
    void Run(std::int32_t helpers, TTask task, void* context);
    // Returns once every helper woken by the last Run has ended its task.
    void Wait();
    // The helpers started so far, and how many of them are running a task now.
    std::int32_t Started();
    std::int32_t Busy();

  private:
    void Loop(std::int32_t thread);

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<std::thread> threads_;
    // The task of the current round, and the helpers it wants; guarded by mutex_.
    TTask task_ = nullptr;
    void* context_ = nullptr;
    std::int32_t wanted_ = 0;
    std::uint64_t round_ = 0;
    std::int32_t busy_ = 0;
    bool quit_ = false;
};

}  // namespace pinarki
