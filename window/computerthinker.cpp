/*
 * Finds a move by one of two routes: a nonzero depth goes through the replaceable depthSearch_,
 * while zero runs a timed think whose result stays in last_. The default depthSearch_ and the
 * timed route both let strong_ choose the engine. Only the timed route raises onTime_, which
 * MoveNow checks before passing the request on.
 */
#include "computerthinker.h"

#include <algorithm>

#include "position.h"

namespace pinarki {

TComputerThinker::TComputerThinker()
    : depthSearch_([this](const TPosition& position, std::int32_t depth,
                          const TProgressProc& progress, TPump pump, TRandom* noise) {
          // Members are read at each call, so settings changed after construction still count.
          TSearchOptions options;
          options.Noise = noise;
          options.Progress = progress;
          options.Pump = pump;
          options.Threads = threads_;
          options.Earlier = earlier_;
          return (strong_ ? DefaultEngine().StrongSearch(position, depth, options)
                          : Search(position, depth, options))
              .Move;
      }) {}

TMove TComputerThinker::Think(const TPosition& position, std::int32_t depth,
                              const TProgressProc& progress, TPump pump, TRandom* noise,
                              std::span<const TPosition> earlier) {
    // TDepthSearch has no parameter for the earlier positions, so they reach the default search
    // through this member; the span owns nothing and is cleared before returning.
    earlier_ = earlier;
    if (depth != 0) {
        const TMove move = depthSearch_(position, depth, progress, pump, noise);
        earlier_ = {};
        return move;
    }

    TThinkingOptions options;
    options.Budget = budget_ != std::chrono::steady_clock::duration{}
                         ? budget_
                         : std::chrono::steady_clock::duration(std::chrono::seconds(seconds_));
    options.Noise = noise;
    options.Pump = pump;
    options.Clock = clock_;
    options.Threads = threads_;
    options.Earlier = earlier;
    // The share of the time used, forward only.
    std::int32_t shown = 0;
    options.Progress = [&](std::int32_t elapsedMs, std::int32_t budgetMs) {
        // 4100 of 20000 ms gives 20; the floor of 1 avoids dividing by zero when the budget is 0
        // ms.
        const std::int32_t share =
            std::int32_t(std::int64_t(elapsedMs) * 100 / std::max<std::int32_t>(budgetMs, 1));
        if (share <= shown || !progress) return;
        shown = share;
        progress(shown, 100);
    };
    onTime_ = true;
    last_ = strong_ ? DefaultEngine().StrongThink(position, options)
                    : pinarki::Think(position, options);
    onTime_ = false;
    earlier_ = {};
    if (!last_.Best.Move.IsNull() && shown < 100 && progress) progress(100, 100);
    return last_.Best.Move;
}

void TComputerThinker::MoveNow() {
    if (onTime_) pinarki::MoveNow();
}

}  // namespace pinarki
