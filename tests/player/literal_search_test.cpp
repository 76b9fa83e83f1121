// The literal search on the cases that the computer player's rules spell out, so that the
// differential tests compare the program's search with a reference known to be right. (The
// program's search has its own behaviour tests; the differential ties the two together.)
#include <gtest/gtest.h>

#include "case_name.h"
#include "convert.h"
#include "evaluate.h"
#include "helpers.h"
#include "notation.h"
#include "random.h"
#include "search.h"

namespace pinarki::test {
namespace {

class LiteralSearch : public testing::Test {
  protected:
    TOutcome Run(const char* position, std::int32_t depth, std::uint64_t stopAtPump = 0) {
        return RunSearch(TEngine::Literal, Pos(position), depth, stopAtPump);
    }
};

std::vector<std::pair<std::int32_t, std::int32_t>> Reports(std::int32_t total) {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (std::int32_t i = 1; i <= total; ++i) out.emplace_back(i, total);
    return out;
}

TEST_F(LiteralSearch, StartPositionsRunTheContactSearchAndReportEveryRootMove) {
    for (const char* start : {RectWhite, TriWhite, RectBlack}) {
        const TOutcome out = Run(start, 2);
        EXPECT_FALSE(out.Race) << start;
        EXPECT_EQ(out.Depth, 2);
        EXPECT_EQ(out.Reports, Reports(14));
        EXPECT_TRUE(Pos(start).IsLegalMove(out.Move));
    }
}

// At depth 1 each root move scores the negated contact score of the position after it, and the
// first of equal scores in list order is kept.
TEST_F(LiteralSearch, DepthOneTakesTheFirstBestNegatedEvaluation) {
    for (const char* text :
         {RectWhite, TriBlack,
          "......../..b.w.../......../...bw.../......../.w....b./......../........ b tri"}) {
        const TPosition pos = Pos(text);
        std::int32_t best = LowestScore;
        TMove bestMove = NullMove;
        int ties = 0;
        TRandom off = TRandom::Off();
        for (const TMove m : pos.GenerateMoves()) {
            TPosition child = pos;
            child.MakeMove(m);
            child.SetTurn(TurnToggle);
            const std::int32_t v = -ContactEvaluate(child, off);
            ties += v == best;
            if (v > best) {
                best = v;
                bestMove = m;
                ties = 0;
            }
        }
        const TOutcome out = Run(text, 1);
        EXPECT_FALSE(out.Race);
        EXPECT_EQ(out.Score, best) << text;
        EXPECT_EQ(out.Move, bestMove) << text;
        EXPECT_EQ(out.Nodes, 1 + pos.GenerateMoves().size());
        if (text == RectWhite) {
            EXPECT_GT(ties, 0);  // the start has equal moves to choose from
        }
    }
}

struct TKindCase {
    const char* Name;
    const char* Position;
    bool Race;
};

// The contact search runs while 5 x white's piece count is below the distance of the side to
// move; white's count serves for black too.
class LiteralSearchKind : public testing::TestWithParam<TKindCase> {};

TEST_P(LiteralSearchKind, FollowsTheAverageDistance) {
    EXPECT_EQ(RunSearch(TEngine::Literal, Pos(GetParam().Position), 1).Race, GetParam().Race);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiteralSearchKind,
    testing::Values(
        // White e7: distance 5 = 5 x 1, the race; e6: 6, contact.
        TKindCase{"WhiteOnE7",
                  "......../....w.../......../......../......../......../......../.......b w rect",
                  true},
        TKindCase{"WhiteOnE6",
                  "......../......../....w.../......../......../......../......../.......b w rect",
                  false},
        // Black b4: distance 5; b5: 6.
        TKindCase{"BlackOnB4",
                  "......../......../......../......../.b....../......../......../.......w b rect",
                  true},
        TKindCase{"BlackOnB5",
                  "......../......../......../.b....../......../......../......../.......w b rect",
                  false},
        // Black a4 and b4: distance 9 against 5 x one white piece, though black has two.
        TKindCase{"BlackOnA4B4",
                  "......../......../......../......../bb....../......../......../.......w b rect",
                  false},
        // Two white pieces at distance 10 together: 10 = 5 x 2.
        TKindCase{"WhiteOnE7E6",
                  "......../....w.../....w.../......../......../......../......../b....... w tri",
                  false},
        TKindCase{"WhiteOnE7F6",
                  "......../....w.../.....w../......../......../......../......../b....... w tri",
                  true}),
    TCaseName());

// Three target squares left lift the race search to depth 4; four leave it at its depth.
TEST_F(LiteralSearch, RaceNearTheEndLooksAtLeastFourMovesAhead) {
    const TOutcome three =
        Run(".....www/......ww/.......w/.......w/......../......../......../b....... w tri", 2);
    EXPECT_TRUE(three.Race);
    EXPECT_EQ(three.Depth, 4);
    const TOutcome four =
        Run(".....www/......ww/.......w/......../......../......../......../b....... w tri", 2);
    EXPECT_TRUE(four.Race);
    EXPECT_EQ(four.Depth, 2);
    const TOutcome deeper =
        Run(".....www/......ww/.......w/.......w/......../......../......../b....... w tri", 5);
    EXPECT_EQ(deeper.Depth, 5);
}

// e5-e6 and d6-e6 both fill the target at once; e5's moves stand nearer the head of the list.
TEST_F(LiteralSearch, RaceTakesTheFirstMoveThatWinsAtOnce) {
    const TOutcome out =
        Run("....wwww/....wwww/...w.www/....w.../......../......../......../b....... w rect", 4);
    EXPECT_TRUE(out.Race);
    EXPECT_EQ(out.Depth, 4);
    EXPECT_EQ(Text({out.Move}), "e5-e6");
    EXPECT_EQ(out.Score, 100000 + 4 - 1);
}

TEST_F(LiteralSearch, RaceAtAWonPositionAnswersNullMove) {
    const TOutcome out =
        Run("....wwww/....wwww/....wwww/......../......../......../......../b....... w rect", 1);
    EXPECT_TRUE(out.Race);
    EXPECT_EQ(out.Move, NullMove);
    EXPECT_EQ(out.Score, 100000 + 4);
    EXPECT_EQ(out.Nodes, 1u);
    EXPECT_EQ(out.Pumps, 0u);
    EXPECT_TRUE(out.Reports.empty());
}

TEST_F(LiteralSearch, ASingleRootMoveReportsOneOfOne) {
    const TOutcome out =
        Run("......../......../......../......../......../b......./b......./wb...... w rect", 2);
    EXPECT_EQ(Text({out.Move}), "a1-c1");
    EXPECT_EQ(out.Reports, Reports(1));
}

// A side without a move scores the lowest score, in either search, and chooses nothing.
TEST_F(LiteralSearch, NoMoveAtTheRootScoresLowest) {
    const std::pair<const char*, bool> cases[] = {
        {"......../......../......../......../......../b......./b......./wbb..... w rect", false},
        {"....bbwb/......b./......b./......../......../......../......../........ w rect", true}};
    for (const auto& [text, race] : cases) {
        const TOutcome out = Run(text, 3);
        EXPECT_EQ(out.Race, race) << text;
        EXPECT_EQ(out.Move, NullMove);
        EXPECT_EQ(out.Score, LowestScore);
        EXPECT_EQ(out.Nodes, 1u);
        EXPECT_TRUE(out.Reports.empty());
    }
}

// b8-a8 is the better move one ply deep, but it leaves black without a move: that line scores
// the lowest score, which is never chosen.
TEST_F(LiteralSearch, AMoveThatLeavesTheOpponentNoMoveIsNeverChosen) {
    const char* text =
        ".wwwbbbb/bwbbwwbb/bwwwwbwb/bbwwwbwb/wbwwbwbb/bbwwbwbb/bwbwbbwb/bwbwbbbb w rect";
    EXPECT_EQ(Text(Moves(Pos(text).GenerateMoves())), "c8-a8 b8-a8");
    EXPECT_EQ(Text({Run(text, 1).Move}), "b8-a8");
    const TOutcome two = Run(text, 2);
    EXPECT_EQ(Text({two.Move}), "c8-a8");
    EXPECT_GT(two.Score, LowestScore);

    // Here both moves leave black stuck: the root chooses nothing.
    const TOutcome none =
        Run("wbbbwbb./wbbbwwww/wwbwbwww/wwwwbbbw/wbbbwbww/wwwwbwbw/wwwbbwbb/bbwwwbbb w rect", 2);
    EXPECT_FALSE(none.Race);
    EXPECT_EQ(none.Move, NullMove);
    EXPECT_EQ(none.Score, LowestScore);
    EXPECT_EQ(none.Reports, Reports(2));
}

// A stop raised in any pump ends the search with no move, even in the pump after the last root
// move; the nodes above the one that saw it finish the move they were on, pump included, so
// every node but the root is followed by one pump, stopped or not.
TEST_F(LiteralSearch, AStopInAnyPumpAnswersNullMove) {
    const TOutcome full = Run(RectWhite, 2);
    ASSERT_FALSE(full.Stopped);
    EXPECT_EQ(full.Pumps, full.Nodes - 1);
    for (std::uint64_t at : {std::uint64_t(1), std::uint64_t(14), std::uint64_t(100), full.Pumps}) {
        const TOutcome out = Run(RectWhite, 2, at);
        EXPECT_TRUE(out.Stopped) << at;
        EXPECT_EQ(out.Move, NullMove) << at;
        EXPECT_GE(out.Pumps, at);
        EXPECT_LE(out.Pumps, at + 1);
        EXPECT_EQ(out.Pumps, out.Nodes - 1);  // the plain search pumps once per node but the root
        // The first pump is inside the first root move, which the root then completes.
        if (at == 1) {
            EXPECT_EQ(out.Reports, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 14}}));
        }
        if (at == full.Pumps) {
            EXPECT_EQ(out.Reports, Reports(14));
        }
    }
    EXPECT_EQ(oracle::LiveCounts().ScratchPositions, 0);
    EXPECT_EQ(oracle::LiveCounts().MoveNodes, 0);
    EXPECT_EQ(oracle::LiveCounts().JumpNodes, 0);
}

}  // namespace
}  // namespace pinarki::test
