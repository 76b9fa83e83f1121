// The computer's move found on a thread of its own, the way the window thinks: the thinker starts
// the search on its thread and the answer comes back to the controller on the caller's, through
// a queue; "X" raises the stop request from the caller's thread while the search runs. Run under
// ThreadSanitizer too (label `threads`).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "gamecontroller.h"
#include "helpers.h"
#include "search.h"

namespace pinarki::test {
namespace {

// A long search: a middlegame with many root moves.
constexpr const char* Middlegame =
    "....bbbb/.....b../....bb../..bw..b./.w.w..../w.w..wwb/w.w.bb../.w..ww.. w rect";

class TThreadThinker : public TThinker {
  public:
    explicit TThreadThinker(std::int32_t depth) : depth_(depth) {}
    ~TThreadThinker() override {
        if (thread_.joinable()) thread_.join();
    }

    void Start(const TThinkRequest& request) override {
        if (thread_.joinable()) thread_.join();
        thread_ = std::thread([this, request] {
            TSearchOptions options;
            options.Earlier = request.Earlier;
            const TMove move = Search(request.Position, depth_, options).Move;
            const std::lock_guard lock(mutex_);
            answer_ = {request.Id, move};
            arrived_.notify_one();
        });
    }
    void Stop() override { StopThinking(); }
    void MoveNow() override {}

    // On the caller's thread: the answer, once it has come.
    std::pair<std::uint64_t, TMove> Wait() {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [this] { return answer_.has_value(); });
        const auto answer = *answer_;
        answer_.reset();
        return answer;
    }

  private:
    std::int32_t depth_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::optional<std::pair<std::uint64_t, TMove>> answer_;
};

TEST(ThreadedThink, TheMoveComesBackAndIsPlayed) {
    TGameController controller;
    TThreadThinker thinker(3);
    controller.SetThinker(&thinker);
    ASSERT_TRUE(controller.NewGame(Pos(Middlegame)));
    ASSERT_TRUE(controller.RequestMove());
    EXPECT_TRUE(controller.Thinking());
    const auto [id, move] = thinker.Wait();
    EXPECT_TRUE(Pos(Middlegame).IsLegalMove(move));
    controller.TakeAnswer(id, move);
    EXPECT_FALSE(controller.Thinking());
    EXPECT_EQ(controller.Game().LastMove(), move);
}

TEST(ThreadedThink, StoppedFromTheCallersThreadItPlaysNothing) {
    TGameController controller;
    TThreadThinker thinker(40);
    controller.SetThinker(&thinker);
    ASSERT_TRUE(controller.NewGame(Pos(Middlegame)));
    ASSERT_TRUE(controller.RequestMove());
    // The search clears the stop request as it starts: it is raised until the answer comes.
    std::atomic<bool> answered = false;
    std::thread stopper([&] {
        while (!answered) {
            controller.Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const auto [id, move] = thinker.Wait();
    answered = true;
    stopper.join();
    controller.TakeAnswer(id, move);
    EXPECT_FALSE(controller.Thinking());
    EXPECT_EQ(controller.Game().PlayedCount(), 0u);
}

}  // namespace
}  // namespace pinarki::test
