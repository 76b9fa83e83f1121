// The analysis in the background: the same verdicts as judging the game in order on one thread,
// told after every position; a stop within a run ends it at once, and a new start goes on from what
// was kept; a longer game judges only its new positions.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "analysisrunner.h"
#include "engine.h"
#include "helpers.h"
#include "notation.h"

namespace pinarki::test {
namespace {

TGame Opening(std::string_view moves) {
    TGame game(Pos(RectWhite));
    for (const TMove m : Moves(moves)) EXPECT_TRUE(game.Play(m));
    return game;
}

void WaitUntilDone(const TAnalysisRunner& runner) {
    for (int i = 0; i < 60000 && runner.Running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(runner.Running());
}

constexpr TJudgeSettings Depth3{.Depth = 3, .Threads = 1};

TEST(AnalysisRunnerThreaded, JudgesInTheBackgroundAsJudgingInOrderWould) {
    const TGame game = Opening("d3-d4 h6-h5 c3-c4 g6-g5");
    TAnalysisRunner runner;
    std::atomic<std::size_t> told{0}, last{0};
    runner.Start(game, Depth3, [&](std::size_t judged, std::size_t toJudge) {
        ++told;
        last = judged;
        EXPECT_EQ(toJudge, 5u);
    });
    WaitUntilDone(runner);
    EXPECT_EQ(told.load(), 5u);
    EXPECT_EQ(last.load(), 5u);

    pinarki::TEngine engine(TAnalysisRunner::TableBytes);
    TGameAnalysis inOrder(game);
    while (inOrder.JudgeNext(StrongJudge(engine, Depth3))) {
    }
    const TGameAnalysis background = runner.Analysis();
    ASSERT_TRUE(background.Done());
    for (std::size_t i = 0; i < game.PlayedCount(); ++i) {
        const auto a = background.Verdict(i), b = inOrder.Verdict(i);
        ASSERT_TRUE(a && b) << i;
        EXPECT_EQ(FormatMove(a->Best), FormatMove(b->Best)) << i;
        EXPECT_EQ(a->Before, b->Before) << i;
        EXPECT_EQ(a->After, b->After) << i;
        EXPECT_EQ(a->Mark, b->Mark) << i;
    }
}

TEST(AnalysisRunnerThreaded, AStopEndsARunAtOnceAndAStartGoesOnFromWhatWasKept) {
    const TGame game = Opening("d3-d4 h6-h5 c3-c4 g6-g5 b3-b4 f6-f5");
    TAnalysisRunner runner;
    std::atomic<std::size_t> told{0};
    // A minute a position: only a stop ends a judgement.
    runner.Start(game, {.TimeMs = 60000, .Threads = 1}, [&](std::size_t, std::size_t) { ++told; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto asked = std::chrono::steady_clock::now();
    runner.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
    EXPECT_FALSE(runner.Running());
    EXPECT_EQ(told.load(), 0u);
    EXPECT_EQ(runner.Analysis().Judged(), 0u) << "a stopped judgement keeps nothing";

    runner.Start(game, Depth3);
    WaitUntilDone(runner);
    EXPECT_TRUE(runner.Analysis().Done());

    // Two more half-moves: only the new positions are judged.
    TGame longer = game;
    for (const TMove m : Moves("a3-a4 e6-e5")) ASSERT_TRUE(longer.Play(m));
    told = 0;
    runner.Start(longer, Depth3, [&](std::size_t, std::size_t) { ++told; });
    WaitUntilDone(runner);
    EXPECT_EQ(told.load(), 2u);
    EXPECT_TRUE(runner.Analysis().Done());
    EXPECT_EQ(runner.Analysis().HalfMoves(), 8u);
}

}  // namespace
}  // namespace pinarki::test
