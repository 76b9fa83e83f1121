// Keeps the window alive while the computer thinks.
//
// The search calls its pump after every move it tries, millions of times a second (TPump gives
// the figures), so the pump must be nearly free: TPump counts the calls down inline and only every
// Period-th call reaches Tick, which reads a monotonic clock and processes the pending window
// events only when Interval has passed since it last did. The window thus repaints, moves the
// progress bar and hears the stop button and the close box within a few milliseconds, while the
// search loses well under one per cent of its speed.
#pragma once

#include <chrono>
#include <cstdint>

#include "search.h"

namespace pinarki {

class TEventPump {
  public:
    static constexpr std::uint32_t Period = 2048;
    static constexpr std::chrono::milliseconds Interval{5};

    // The pump for the next search. Its first tick processes events at once.
    TPump Start();

    // How many times events were processed since Start (for the benchmarks).
    std::uint64_t Rounds() const { return rounds_; }

  private:
    static void Tick(void* self);

    std::chrono::steady_clock::time_point last_{};
    std::uint64_t rounds_ = 0;
};

}  // namespace pinarki
