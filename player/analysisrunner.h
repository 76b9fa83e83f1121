// The analysis of a game in the background: a thread of its own judges the game's positions one
// after another (gameanalysis.h) on an engine of its own, so that neither the game's own thinking
// nor its front end waits for it. The front end reads what is judged so far at any time, is told
// after each position (on the runner's thread: it passes the word on to its own), and can stop it
// between positions or within one; started again, it goes on from what it kept.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "game.h"
#include "gameanalysis.h"

namespace pinarki {

class TEngine;

class TAnalysisRunner {
  public:
    // Called on the runner's thread after each position judged, with the progress: how many of
    // the positions that need judging are judged.
    using TProgress = std::function<void(std::size_t judged, std::size_t toJudge)>;

    // The engine's tables: a search of a second or so needs no more than this.
    static constexpr std::size_t TableBytes = std::size_t{16} << 20;

    TAnalysisRunner();
    ~TAnalysisRunner();  // stops and joins
    TAnalysisRunner(const TAnalysisRunner&) = delete;
    TAnalysisRunner& operator=(const TAnalysisRunner&) = delete;

    // Judges `game` as it stands, keeping what was judged of the positions it shares with the
    // game judged before. A run in progress is stopped first.
    void Start(const TGame& game, const TJudgeSettings& settings, TProgress progress = {});
    // Ends the run at once (the position being judged is left unjudged) and waits for its thread.
    void Stop();
    bool Running() const;

    // What is judged so far.
    TGameAnalysis Analysis() const;

  private:
    void Run(TJudgeSettings settings, TProgress progress);

    std::unique_ptr<TEngine> engine_;
    mutable std::mutex mutex_;
    TGameAnalysis analysis_;
    bool stopping_ = false;
    bool running_ = false;
    std::thread thread_;
};

}  // namespace pinarki
