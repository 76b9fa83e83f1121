/*
 * Judges a game's positions on one background thread and shares the results under a mutex. Run
 * takes the lock to pick and copy a position, releases it for the search, then takes it again to
 * record. Stop sets a flag under that lock and interrupts the engine until the thread clears
 * running_.
 */
#include "analysisrunner.h"

#include <chrono>
#include <utility>
#include <vector>

#include "engine.h"

namespace pinarki {

TAnalysisRunner::TAnalysisRunner() : engine_(std::make_unique<TEngine>(TableBytes)) {}

TAnalysisRunner::~TAnalysisRunner() {
    Stop();
}

void TAnalysisRunner::Start(const TGame& game, const TJudgeSettings& settings, TProgress progress) {
    Stop();
    {
        std::lock_guard lock(mutex_);
        analysis_.Follow(game);
        stopping_ = false;
        // Set before the thread exists, so a Stop right after Start already sees a run to
        // interrupt.
        running_ = true;
    }
    thread_ = std::thread(&TAnalysisRunner::Run, this, settings, std::move(progress));
}

void TAnalysisRunner::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Each search clears the engine's stop request as it starts, so one raised just before a
    // search begins would be lost: it is raised again until the thread has seen the flag.
    while (Running()) {
        engine_->StopThinking();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Needed after a run that ended by itself too: assigning over a joinable std::thread
    // terminates the program.
    if (thread_.joinable()) thread_.join();
}

bool TAnalysisRunner::Running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

TGameAnalysis TAnalysisRunner::Analysis() const {
    std::lock_guard lock(mutex_);
    return analysis_;
}

void TAnalysisRunner::Run(TJudgeSettings settings, TProgress progress) {
    const TJudge judge = StrongJudge(*engine_, settings);
    for (;;) {
        std::size_t ply = 0;
        TPosition pos;
        std::vector<TPosition> earlier;
        {
            std::lock_guard lock(mutex_);
            const std::optional<std::size_t> next = analysis_.NextToJudge();
            if (stopping_ || !next) break;
            ply = *next;
            pos = analysis_.PositionAt(ply);
            const std::span<const TPosition> before = analysis_.EarlierThan(ply);
            // Copied because the search reads these positions after the lock is released.
            earlier.assign(before.begin(), before.end());
        }
        const std::optional<TJudgement> judgement = judge(pos, earlier);
        std::size_t judged = 0, toJudge = 0;
        {
            std::lock_guard lock(mutex_);
            // A stop raised during the search discards even a finished judgement.
            if (stopping_ || !judgement) break;
            analysis_.Record(ply, *judgement);
            judged = analysis_.Judged();
            toJudge = analysis_.ToJudge();
        }
        // Called unlocked, so the callback may call Analysis, but not Start or Stop, which would
        // wait for this very thread.
        if (progress) progress(judged, toJudge);
    }
    std::lock_guard lock(mutex_);
    running_ = false;
}

}  // namespace pinarki
