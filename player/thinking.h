// Thinking for a time: the normal mode's answer within a budget of wall time.
//
// The driver deepens the normal search one depth after another (1, 2, 3, ...) and answers with
// the move of the deepest depth that finished. Each finished depth is exactly Search at that
// depth (with the noise on, each depth draws afresh from the same source), so only which depth
// is played depends on the clock. See thinking.cpp for how the time is kept.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

#include "search.h"

namespace pinarki {

class TPosition;
class TRandom;

// The monotonic clock the driver reads; tests feed their own.
using TThinkingClock = std::function<std::chrono::steady_clock::time_point()>;
// One depth of the search; by default Search itself (tests put a scripted search in its place).
using TDepthSearch =
    std::function<TSearchResult(const TPosition& pos, std::int32_t depth, const TSearchOptions&)>;

// The thinking time that the window's "Auto" and the console's play give a move by default.
inline constexpr std::chrono::milliseconds DefaultThinkingTime{20000};

struct TThinkingOptions {
    std::chrono::steady_clock::duration Budget = DefaultThinkingTime;
    TRandom* Noise = nullptr;  // the evaluations' random term; none: R = 0
    TPump Pump;                // the caller's pump (the window's events); may be uninstalled
    // The share of the budget used, reported as (elapsed ms, budget ms) whenever another
    // hundredth of the budget has passed. May be empty.
    TProgressProc Progress;
    TThinkingClock Clock;      // empty: the steady clock
    TDepthSearch SearchDepth;  // empty: Search
    // No depth beyond this one is started (the console's limit for --depth).
    std::int32_t MaxDepth = 64;
    std::int32_t Threads = 1;  // the searches' threads (TSearchOptions::Threads)
    // The strong player's way: each depth starts while time is left, whatever it is expected to
    // take, and a depth cut by the budget or MoveNow plays the move it had proven best
    // (TSearchResult::Partial), if any.
    bool WholeBudget = false;
    std::span<const TPosition> Earlier;  // TSearchOptions::Earlier
};

// Why the deepening ended.
enum class TThinkingEnd : std::uint8_t {
    NoMove,      // nothing to deepen (no move, or the game is won): the first depth's answer
    SingleMove,  // one legal move: the first depth settles it
    ProvenWin,   // the race search found the quickest win: no deeper depth can change the choice
    Prediction,  // the next depth was not expected to finish in the time left
    Budget,      // the budget ran out during a depth, which was abandoned
    MoveNow,     // MoveNow was asked for during a depth, which was abandoned
    DepthLimit,  // MaxDepth finished
    Stopped,     // StopThinking: the answer is NullMove
};

struct TThinkingResult {
    // The deepest finished depth's result: its move, score, kind and depth (after the race
    // search's floor), as Search at that depth returns them. Nodes counts every depth searched,
    // the abandoned one included. Move is NullMove only when stopped or without a legal move
    // (or, on a board already won, when the first depth chose none).
    TSearchResult Best;
    TThinkingEnd End = TThinkingEnd::NoMove;
    std::int32_t DepthsFinished = 0;
    std::chrono::steady_clock::duration Elapsed{};  // the whole time, by the driver's clock
};

// Thinks for the side to move of `pos` for at most options.Budget, plus the time the search
// takes to notice the stop (a fraction of a millisecond). The first depth always finishes (it
// takes milliseconds), so a move is always there to play. Clears a pending MoveNow request.
TThinkingResult Think(const TPosition& pos, const TThinkingOptions& options);

// Asks a running Think (from its pump, or from any thread) to end the running depth at once and
// answer with the deepest finished depth's move.
void MoveNow();

}  // namespace pinarki
