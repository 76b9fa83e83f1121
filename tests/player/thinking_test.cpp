// Thinking for a time, against a fed clock: which depths the driver starts, where it abandons
// one, what it plays, and that every answer is exactly the search at the depth it reports.
#include "thinking.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "case_name.h"
#include "corpus.h"
#include "helpers.h"
#include "movegen.h"
#include "search.h"
#include "stop.h"

namespace pinarki::test {
namespace {

using namespace std::chrono_literals;
using TTime = std::chrono::steady_clock::time_point;

// The fed clock: it stands still unless somebody moves it.
struct TFedClock {
    TTime Now = TTime{} + 1000h;
    TThinkingClock Clock() {
        return [this] { return Now; };
    }
};

// A scripted search: depth d takes Costs[d - 1] of the fed clock, a microsecond per pump call,
// and answers the position's (d - 1)-th legal move (cycling). It notes every depth it starts.
struct TScriptedSearch {
    TFedClock* Time = nullptr;
    std::vector<std::chrono::microseconds> Costs;
    std::vector<std::int32_t> Started;
    std::int32_t StopInDepth = 0;     // StopThinking from a pump of this depth
    std::int32_t MoveNowInDepth = 0;  // MoveNow from a pump of this depth
    std::int32_t NothingInDepth = 0;  // this depth finishes without choosing a move
    // A stopped depth reports this move as the best it had proven (NullMove: none).
    TMove Partial = NullMove;

    TDepthSearch Fn() {
        return [this](const TPosition& pos, std::int32_t depth, const TSearchOptions& options) {
            StopRequested.store(false);
            Started.push_back(depth);
            TSearchResult result;
            result.Depth = depth;
            TPump pump = options.Pump;
            const auto cost = Costs[std::size_t(depth - 1) % Costs.size()];
            for (std::chrono::microseconds spent{0}; spent < cost; spent += 1us) {
                Time->Now += 1us;
                if (depth == StopInDepth && spent == cost / 2) StopThinking();
                if (depth == MoveNowInDepth && spent == cost / 2) MoveNow();
                pump();
                if (StopRequested.load()) {
                    result.Stopped = true;
                    result.Partial = Partial;
                    result.PartialScore = -depth;
                    return result;
                }
            }
            const TMoveList moves = pos.GenerateMoves();
            if (depth != NothingInDepth) result.Move = moves[(depth - 1) % moves.size()];
            result.Score = depth;
            return result;
        };
    }
};

class ThinkingScripted : public ::testing::Test {
  protected:
    TFedClock time;
    TScriptedSearch search;

    ThinkingScripted() { search.Time = &time; }
    TPosition pos = Pos(RectWhite);
    TMoveList moves = pos.GenerateMoves();

    TThinkingResult Run(std::chrono::milliseconds budget, bool wholeBudget = false) {
        TThinkingOptions options;
        options.Budget = budget;
        options.WholeBudget = wholeBudget;
        options.Clock = time.Clock();
        options.SearchDepth = search.Fn();
        return Think(pos, options);
    }
    TMove MoveOfDepth(std::int32_t depth) const { return moves[(depth - 1) % moves.size()]; }
};

// The growth of the finished depths decides whether the next one starts.
struct TPlan {
    const char* Name;
    std::vector<std::chrono::microseconds> Costs;
    std::chrono::milliseconds Budget;
    std::vector<std::int32_t> Started;
    std::int32_t Played;
    TThinkingEnd End;
};

class ThinkingPlans : public ThinkingScripted, public ::testing::WithParamInterface<TPlan> {};

TEST_P(ThinkingPlans, StartsOnlyWhatCanFinishAndAbandonsAtTheBudget) {
    const TPlan& plan = GetParam();
    search.Costs = plan.Costs;
    const TTime start = time.Now;
    const TThinkingResult result = Run(plan.Budget);
    EXPECT_EQ(search.Started, plan.Started);
    EXPECT_EQ(result.Best.Move, MoveOfDepth(plan.Played));
    EXPECT_EQ(result.Best.Depth, plan.Played);
    EXPECT_EQ(result.End, plan.End);
    EXPECT_FALSE(result.Best.Stopped);
    EXPECT_FALSE(StopRequested.load());
    EXPECT_EQ(result.Elapsed, time.Now - start);
    // An abandoned depth ends within one clock reading of the pump (256 us here); the first
    // depth always finishes.
    if (plan.End == TThinkingEnd::Budget && plan.Played > 1) {
        EXPECT_LE(result.Elapsed, plan.Budget + 257us);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Driver, ThinkingPlans,
    ::testing::Values(
        // 1 + 10 + 100 ms spent; growth 10 says the fourth would take 1000 ms of the 889 left.
        TPlan{"growth_says_no",
              {1ms, 10ms, 100ms, 1000ms},
              1000ms,
              {1, 2, 3},
              3,
              TThinkingEnd::Prediction},
        // With 2000 ms the fourth fits and finishes; the fifth (10 s) does not fit.
        TPlan{"growth_says_yes",
              {1ms, 10ms, 100ms, 1000ms, 10000ms},
              2000ms,
              {1, 2, 3, 4},
              4,
              TThinkingEnd::Prediction},
        // The steeper of the last two growths counts: 1, 20, 40 ms grow 20x, then 2x.
        TPlan{"steeper_growth",
              {1ms, 20ms, 40ms, 80ms},
              800ms,
              {1, 2, 3},
              3,
              TThinkingEnd::Prediction},
        // The second depth held up for 50 ms (a growth of 500 over the first): too early in the
        // budget to judge by it, so the depths go on, and the growth of 4 after it is heeded.
        TPlan{"held_up_early",
              {100us, 50ms, 500us, 2ms, 8ms, 32ms, 128ms, 512ms, 2048ms},
              1000ms,
              {1, 2, 3, 4, 5, 6, 7, 8},
              8,
              TThinkingEnd::Prediction},
        // The fourth looks cheap (4x) but takes 5 s: abandoned at 1 s, the third is played.
        TPlan{"abandoned", {1ms, 4ms, 16ms, 5000ms}, 1000ms, {1, 2, 3, 4}, 3, TThinkingEnd::Budget},
        // The first depth always finishes, even past the budget.
        TPlan{"first_depth_past_budget", {50ms}, 10ms, {1}, 1, TThinkingEnd::Budget},
        // Depths of no measurable time run up to the limit.
        TPlan{"depth_limit",
              {1us},
              1000ms,
              [] {
                  std::vector<std::int32_t> all;
                  for (std::int32_t d = 1; d <= 64; ++d) all.push_back(d);
                  return all;
              }(),
              64,
              TThinkingEnd::DepthLimit}),
    TCaseName());

// The strong player's way: every depth starts while time is left, and the depth the budget or
// MoveNow cuts plays the move it had proven, if any. The normal way ignores what it proved.
struct TWholeBudgetCase {
    const char* Name;
    bool WholeBudget;
    std::vector<std::chrono::microseconds> Costs;
    bool Proved;                  // the cut depth proved a move
    std::int32_t MoveNowInDepth;  // 0: the budget cuts
    std::vector<std::int32_t> Started;
    std::int32_t Played;  // the depth whose move is played; 0: the proven move
};

class ThinkingWholeBudget : public ThinkingScripted,
                            public ::testing::WithParamInterface<TWholeBudgetCase> {};

TEST_P(ThinkingWholeBudget, PlaysWhatTheCutDepthProved) {
    const TWholeBudgetCase& c = GetParam();
    search.Costs = c.Costs;
    search.MoveNowInDepth = c.MoveNowInDepth;
    const TMove proven = moves[moves.size() - 1];
    if (c.Proved) search.Partial = proven;
    const TTime start = time.Now;
    const TThinkingResult result = Run(1000ms, c.WholeBudget);
    EXPECT_EQ(search.Started, c.Started);
    EXPECT_EQ(result.Best.Move, c.Played == 0 ? proven : MoveOfDepth(c.Played));
    EXPECT_EQ(result.Best.Score, c.Played == 0 ? -c.Started.back() : c.Played);
    // The depth reported stays the deepest finished one.
    EXPECT_EQ(result.Best.Depth, c.Started.back() - 1);
    EXPECT_FALSE(result.Best.Stopped);
    EXPECT_FALSE(StopRequested.load());
    if (c.MoveNowInDepth == 0) {
        EXPECT_EQ(result.End, TThinkingEnd::Budget);
        EXPECT_LE(result.Elapsed, 1000ms + 257us);
        EXPECT_GE(result.Elapsed, 1000ms);
    } else {
        EXPECT_EQ(result.End, TThinkingEnd::MoveNow);
    }
    EXPECT_EQ(result.Elapsed, time.Now - start);
}

INSTANTIATE_TEST_SUITE_P(
    Driver, ThinkingWholeBudget,
    ::testing::Values(
        // Growth 10 says the fourth depth cannot finish: the whole budget starts it anyway.
        TWholeBudgetCase{"starts_what_growth_says_no_to",
                         true,
                         {1ms, 10ms, 100ms, 1000ms},
                         true,
                         0,
                         {1, 2, 3, 4},
                         0},
        TWholeBudgetCase{
            "nothing_proven", true, {1ms, 10ms, 100ms, 1000ms}, false, 0, {1, 2, 3, 4}, 3},
        TWholeBudgetCase{"move_now", true, {1ms, 10ms, 100ms, 1000ms}, true, 4, {1, 2, 3, 4}, 0},
        // The normal way: the fourth looks cheap but is abandoned, and what it proved is not
        // played.
        TWholeBudgetCase{
            "normal_way_ignores_it", false, {1ms, 4ms, 16ms, 5000ms}, true, 0, {1, 2, 3, 4}, 3}),
    TCaseName());

TEST_F(ThinkingScripted, StopThinkingPlaysNothing) {
    search.Costs = {1ms, 10ms, 100ms};
    search.StopInDepth = 2;
    const TThinkingResult result = Run(1000ms);
    EXPECT_EQ(result.Best.Move, NullMove);
    EXPECT_TRUE(result.Best.Stopped);
    EXPECT_EQ(result.End, TThinkingEnd::Stopped);
    EXPECT_EQ(search.Started, std::vector<std::int32_t>({1, 2}));
    // Not even what the stopped depth had proven, the whole budget given.
    search.Started.clear();
    search.Partial = moves[0];
    const TThinkingResult whole = Run(1000ms, true);
    EXPECT_EQ(whole.Best.Move, NullMove);
    EXPECT_EQ(whole.End, TThinkingEnd::Stopped);
}

TEST_F(ThinkingScripted, StopThinkingInTheFirstDepthPlaysNothing) {
    search.Costs = {10ms};
    search.StopInDepth = 1;
    EXPECT_EQ(Run(1000ms).Best.Move, NullMove);
}

TEST_F(ThinkingScripted, MoveNowPlaysTheDeepestFinishedDepth) {
    search.Costs = {1ms, 10ms, 100ms, 1000ms};
    search.MoveNowInDepth = 3;
    const TThinkingResult result = Run(20000ms);
    EXPECT_EQ(result.Best.Move, MoveOfDepth(2));
    EXPECT_EQ(result.End, TThinkingEnd::MoveNow);
    EXPECT_EQ(search.Started, std::vector<std::int32_t>({1, 2, 3}));
    EXPECT_FALSE(StopRequested.load());
    // Asked for during the first depth, it waits for that depth.
    search.Started.clear();
    search.MoveNowInDepth = 1;
    const TThinkingResult first = Run(20000ms);
    EXPECT_EQ(first.Best.Move, MoveOfDepth(1));
    EXPECT_EQ(first.End, TThinkingEnd::MoveNow);
    EXPECT_EQ(search.Started, std::vector<std::int32_t>({1}));
    // A request left over from before is forgotten when the next thinking begins.
    MoveNow();
    search.Started.clear();
    search.MoveNowInDepth = 0;
    search.Costs = {1ms, 2ms, 4ms};
    EXPECT_EQ(Run(1000ms).DepthsFinished, 64);
}

TEST_F(ThinkingScripted, ADepthThatChoosesNothingLeavesTheEarlierMove) {
    search.Costs = {1ms, 10ms, 100ms, 1000ms};
    search.NothingInDepth = 3;
    const TThinkingResult result = Run(1000ms);
    EXPECT_EQ(result.Best.Move, MoveOfDepth(2));
    EXPECT_EQ(result.Best.Depth, 2);
}

TEST_F(ThinkingScripted, ProgressGoesForwardToTheWholeBudget) {
    search.Costs = {1ms, 4ms, 16ms, 5000ms};
    std::vector<std::pair<std::int32_t, std::int32_t>> reports;
    TThinkingOptions options;
    options.Budget = 1000ms;
    options.Clock = time.Clock();
    options.SearchDepth = search.Fn();
    options.Progress = [&](std::int32_t done, std::int32_t total) {
        reports.emplace_back(done, total);
    };
    Think(pos, options);
    ASSERT_GE(reports.size(), std::size_t(90));
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GT(reports[i].first, reports[i - 1].first);
        EXPECT_EQ(reports[i].second, 1000);
    }
    // The first second of a 20 s budget already shows; the end shows full.
    EXPECT_LE(reports.front().first, 20);
    EXPECT_EQ(reports.back(), std::make_pair(1000, 1000));
}

// --- The real search -----------------------------------------------------------------------------

// A fed clock that moves on by `step` at every reading: the depths reached then depend on the
// search's own work only, never on the machine.
TThinkingOptions SteppingClock(TTime& now, std::chrono::microseconds step,
                               std::chrono::milliseconds budget) {
    TThinkingOptions options;
    options.Budget = budget;
    options.Clock = [&now, step] { return now += step; };
    return options;
}

TEST(Thinking, EndsEarlyOnOneMoveAProvenWinAndNoMove) {
    TTime now{};
    struct TCase {
        const char* Position;
        TThinkingEnd End;
    };
    const TCase cases[] = {
        // White fills black's corner with e5-e6 (a race with a win at once).
        {"....wwww/....wwww/.....www/bbbbw.../bbbb..../bbbb..../......../........ w rect",
         TThinkingEnd::ProvenWin},
        // A race two moves from the win.
        {"....wwww/....wwww/......ww/bbbb.w../bbbbw.../bbbb..../......../........ w rect",
         TThinkingEnd::ProvenWin},
        // White's one piece is walled in: no move.
        {"......../......../......../......../......../b......./b......./wbb..... w rect",
         TThinkingEnd::NoMove},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Position);
        const TPosition pos = Pos(c.Position);
        const TThinkingResult result = Think(pos, SteppingClock(now, 10us, 20000ms));
        EXPECT_EQ(result.End, c.End);
        if (c.End == TThinkingEnd::NoMove) {
            EXPECT_EQ(result.Best.Move, NullMove);
            continue;
        }
        const TSearchResult plain = Search(pos, result.Best.Depth, {});
        EXPECT_EQ(result.Best.Move, plain.Move);
        EXPECT_EQ(result.Best.Score, plain.Score);
        EXPECT_GE(result.Best.Score, RaceWinScore);
    }
    // One legal move: settled by the first depth.
    const TPosition single =
        Pos("......../......../......../......../......../......../b......./wbb..... w rect");
    ASSERT_EQ(single.GenerateMoves().size(), 1);
    const TThinkingResult result = Think(single, SteppingClock(now, 10us, 20000ms));
    EXPECT_EQ(result.End, TThinkingEnd::SingleMove);
    EXPECT_EQ(result.DepthsFinished, 1);
    EXPECT_EQ(result.Best.Move, single.GenerateMoves()[0]);
}

// With the noise off the answer is the search's at the depth reported, on positions of both
// kinds, and never NullMove; the budget is cut into depths that finish and one abandoned.
TEST(Thinking, AnswersExactlyTheSearchAtItsDepth) {
    const auto& corpus = Corpus();
    const std::size_t step = std::max<std::size_t>(1, corpus.size() / 300);
    int contact = 0, race = 0, abandoned = 0, deep = 0;
    TTime now{};
    for (std::size_t i = 0; i < corpus.size(); i += step) {
        const TPosition& pos = corpus[i].Position;
        if (pos.Winner() != NoWinner || pos.GenerateMoves().size() == 0) continue;
        SCOPED_TRACE(testing::Message() << i);
        const TThinkingResult result = Think(pos, SteppingClock(now, 100us, 100ms));
        ASSERT_FALSE(result.Best.Move.IsNull());
        ASSERT_GE(result.DepthsFinished, 1);
        const TSearchResult plain = Search(pos, result.Best.Depth, {});
        EXPECT_EQ(result.Best.Move, plain.Move);
        EXPECT_EQ(result.Best.Score, plain.Score);
        EXPECT_EQ(result.Best.Kind, plain.Kind);
        (result.Best.Kind == TSearchKind::Race ? race : contact) += 1;
        abandoned += result.End == TThinkingEnd::Budget;
        deep += result.Best.Depth >= 6;
    }
    EXPECT_GE(contact, 100);
    EXPECT_GE(race, 30);
    EXPECT_GE(abandoned, 5);
    EXPECT_GE(deep, 100);
}

}  // namespace
}  // namespace pinarki::test
