// The moves of a node (the root, or a node on the first line of a search) shared out among
// threads.
//
// A search on several threads gives each root move to one thread, which searches it whole on
// its own board with its own generator; the tables are shared. Why the choice stays exactly the
// one-thread choice is set out where the searches use it (contactroot.cpp, raceroot.cpp).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "search.h"

namespace pinarki {

class TEngine;

// Whether root move `i` (its index in the root's list) with `score` takes over from the best so
// far. The plain search keeps, in list order, the first move of the highest score; a root that
// takes its moves in another order, or whose threads finish them in any order, keeps that same
// move by this rule.
constexpr bool TakesOver(std::int32_t score, int i, std::int32_t bestScore, int bestIndex) {
    return score > bestScore || (score == bestScore && i < bestIndex);
}

// Below this remaining depth a root is searched on the caller's thread alone: waking the helper
// threads and waiting for them costs tens of microseconds, more than such a root takes.
inline constexpr std::int32_t SplitDepth = 7;

// Runs task(thread, k) once for every k of 0 .. count - 1 on `threads` threads, thread 0 being
// the caller's and the others `engine`'s helper threads. On one thread (threads 1, every task
// alone) it is the plain root's loop: each task reported and pumped after, the one cut short by
// a stop included. The first `alone` tasks run one after
// another on the caller's thread before any other starts (their results bound the rest); the others
// are taken in order of k by whichever thread is free. `finished(done)` is called on the caller's
// thread for done = 1, 2, ... as the tasks finish (in the order they finish, not of k). The
// caller's thread calls `pump` after each of its own tasks and about once a millisecond while it
// waits for the others; once the engine's stop request is set, or `cut` (may be null), no task is
// started, and SplitRoot returns when every thread has ended its task.
void SplitRoot(TEngine& engine, std::int32_t threads, std::int32_t count, std::int32_t alone,
               const std::function<void(std::int32_t thread, std::int32_t k)>& task, TPump& pump,
               const std::function<void(std::int32_t done)>& finished,
               const std::atomic<bool>* cut);

}  // namespace pinarki
