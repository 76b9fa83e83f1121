// How the window's computer finds its move for the side to move. A fixed entry of the depth
// selector ("0.5" to "3.0") searches to exactly that depth, however long it takes; "Auto" thinks
// for the thinking time: the normal search deepens depth after depth and the deepest depth
// that finished within the time is played (thinking.h). Nothing is kept from one move to the
// next, so a take back, a replay or a new position always starts the next move afresh. With the
// strong player chosen, the same two ways run its search instead.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>

#include "engine.h"
#include "search.h"
#include "thinking.h"

namespace pinarki {

class TPosition;
class TRandom;

class TComputerThinker {
  public:
    // The search of a fixed depth; by default Search on the thinker's threads (the tests put
    // their own in place).
    using TDepthSearch =
        std::function<TMove(const TPosition& position, std::int32_t depth,
                            const TProgressProc& progress, TPump pump, TRandom* noise)>;

    // The thinking times the window offers, in seconds, and the one it starts with.
    static constexpr std::int32_t Choices[] = {1, 2, 5, 10, 20, 30, 60};
    static constexpr std::int32_t DefaultSeconds = 20;

    TComputerThinker();
    TComputerThinker(const TComputerThinker&) = delete;  // its fixed-depth search refers to it
    TComputerThinker& operator=(const TComputerThinker&) = delete;

    // The move for the side to move of `position`: `depth` plies, or with depth 0 the thinking
    // time. NullMove when stopped by StopThinking (or when there is no move). The progress gets
    // the root's report (done, total) at a fixed depth; on the thinking time it gets
    // (per cent of the time used, 100), only ever growing, and (100, 100) when a move is found.
    // The pump, if any, is the search's (the window's search runs on a thread of its own and
    // needs none). `earlier` are the game's positions before `position`, the start first
    // (TSearchOptions::Earlier).
    TMove Think(const TPosition& position, std::int32_t depth, const TProgressProc& progress,
                TPump pump, TRandom* noise, std::span<const TPosition> earlier = {});

    // Plays the deepest finished depth's move at once; only while thinking on the time.
    void MoveNow();
    bool ThinkingOnTime() const { return onTime_.load(); }

    void SetSeconds(std::int32_t seconds) { seconds_ = seconds; }
    std::int32_t Seconds() const { return seconds_; }
    // Below the seconds' grain, for the tests: a budget in any unit (zero: the seconds count).
    void SetBudget(std::chrono::steady_clock::duration budget) { budget_ = budget; }
    void SetClock(TThinkingClock clock) { clock_ = std::move(clock); }
    void SetDepthSearch(TDepthSearch search) { depthSearch_ = std::move(search); }
    // Whether the strong player finds the moves; the normal one by default.
    void SetStrong(bool on) { strong_ = on; }
    bool Strong() const { return strong_; }
    // The searches' threads: every core by default.
    void SetThreads(std::int32_t threads) { threads_ = std::max(threads, 1); }
    std::int32_t Threads() const { return threads_; }

    // What the last thinking on the time did (its depth, its end, its time).
    const TThinkingResult& LastThinking() const { return last_; }

  private:
    TDepthSearch depthSearch_;
    TThinkingClock clock_;
    std::int32_t seconds_ = DefaultSeconds;
    std::int32_t threads_ = DefaultThreads();
    std::chrono::steady_clock::duration budget_{};
    // Set by the search's thread, read by the window's ("move now").
    std::atomic<bool> onTime_ = false;
    bool strong_ = false;
    std::span<const TPosition> earlier_;  // the current think's
    TThinkingResult last_;
};

}  // namespace pinarki
