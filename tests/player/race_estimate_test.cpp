// How the strong search scores positions whose armies have separated.
//
//  - The counts against the exact solver on separated races from played games, both layouts,
//    either side to move, ties among them: never fewer moves than the least, and the score's
//    sign names the side that finishes first (the side to move at a tie). In each of these
//    games the evaluation named the wrong side.
//  - The table of counts keeps each side's count to its own target: the same pieces facing
//    another layout's target are counted again.
//  - In the search, a separated position below the root is scored by the counts: at depth 1 the
//    root's score is the best of its children's scores, the counts for the separated ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "case_name.h"
#include "engine.h"
#include "helpers.h"
#include "notation.h"
#include "position.h"
#include "raceestimate.h"
#include "racesolver.h"
#include "search.h"
#include "strongeval.h"

namespace pinarki::test {
namespace {

struct TRaceCase {
    const char* Name;
    const char* Position;
};

const TRaceCase SeparatedRaces[] = {
    {"RectangleWhiteOneShort",
     "....w.ww/...ww.ww/...ww.../.bb..www/bb....../..bb..../b.bb..../.bbb.... w rect"},
    {"RectangleBlackOneShort",
     "....ww.w/.....www/...w...w/..b..w../bb....ww/.b....w./bb.bb.../bbb..b.. b rect"},
    {"RectangleTieBlackToMove",
     "....wwww/....wwww/....w.w./...b.w.w/......../bbb...../bbbb..../bbbb.... b rect"},
    {"TriangleWhiteOneAhead",
     ".....w.w/....w.ww/...ww.w./...w...w/bb....../bb.b..../b...b.../b.bb.... w tri"},
    {"TriangleTieBlackToMove",
     ".....www/......ww/...wwww./......../......../bbb.b..w/b.bbb.../.b.b.... b tri"},
};

class SeparatedRace : public testing::TestWithParam<TRaceCase> {};

TEST_P(SeparatedRace, TheScoreNamesTheSideThatFinishesFirst) {
    const TPosition pos = Pos(GetParam().Position);
    ASSERT_TRUE(ArmiesSeparated(pos));
    const std::uint8_t us = pos.GetTurn(), them = us ^ 1;
    const TRaceSolveBudget budget;
    const TRaceSolution a = SolveRace(pos, us, budget), b = SolveRace(pos, them, budget);
    ASSERT_TRUE(a.Exact && b.Exact);

    TRaceEstimates estimates;
    EXPECT_GE(estimates.Moves(pos, us), a.Moves);
    EXPECT_GE(estimates.Moves(pos, them), b.Moves);
    std::int32_t score = 0;
    ASSERT_TRUE(estimates.Score(pos, score));
    if (a.Moves <= b.Moves) {
        EXPECT_GE(score, TRaceEstimates::WonScore);
    } else {
        EXPECT_LE(score, -TRaceEstimates::WonScore);
    }
    EXPECT_LE(std::abs(score), StrongScoreBound);
}

INSTANTIATE_TEST_SUITE_P(RaceEstimates, SeparatedRace, testing::ValuesIn(SeparatedRaces),
                         TCaseName());

TEST(RaceEstimates, TheSamePiecesFacingAnotherTargetAreCountedAgain) {
    // White's pieces stand alike on both boards; the rectangle's target holds twelve squares,
    // the triangle's ten.
    const TPosition rect =
        Pos("....w.ww/....wwww/....wwww/......../......../bbbb..../bbbb..../bbbb.... w rect");
    const TPosition tri =
        Pos("....w.ww/....wwww/....wwww/......../......../bbb...../bbb...../bbbb.... w tri");
    ASSERT_TRUE(ArmiesSeparated(rect) && ArmiesSeparated(tri));
    TRaceEstimates fresh;
    const std::int32_t onTriangle = fresh.Moves(tri, CellWhite);
    TRaceEstimates reused;
    EXPECT_NE(reused.Moves(rect, CellWhite), onTriangle);
    EXPECT_EQ(reused.Moves(tri, CellWhite), onTriangle);
}

// Positions one move before the armies separate, from played games: some moves separate them.
const TRaceCase BeforeSeparation[] = {
    {"Rectangle", "..w..www/.....w.w/..b.www./..b.ww.w/......../bbbbb.../bb.b..../..bb.... b rect"},
    {"Triangle", "....w.ww/...w..ww/..bw..ww/..b....w/b......./bbb...../.b....../.b.bb... w tri"},
};

class RaceBelowTheRoot : public testing::TestWithParam<TRaceCase> {};

TEST_P(RaceBelowTheRoot, IsScoredByTheCounts) {
    const TPosition pos = Pos(GetParam().Position);
    ASSERT_FALSE(ArmiesSeparated(pos));
    TRaceEstimates estimates;
    std::int32_t best = -StrongScoreBound - 1;
    int separated = 0;
    for (const TMove m : pos.GenerateMoves()) {
        TPosition child = pos;
        child.MakeMove(m);
        child.SetTurn(TurnToggle);
        ASSERT_EQ(child.Winner(), NoWinner);
        std::int32_t score = 0;
        if (ArmiesSeparated(child) && estimates.Score(child, score)) {
            ++separated;
        } else {
            score = StrongEvaluate(child);
        }
        best = std::max(best, -score);
    }
    ASSERT_GT(separated, 0);
    pinarki::TEngine engine;
    EXPECT_EQ(engine.StrongSearch(pos, 1, {}).Score, best);
}

INSTANTIATE_TEST_SUITE_P(RaceEstimates, RaceBelowTheRoot, testing::ValuesIn(BeforeSeparation),
                         TCaseName());

}  // namespace
}  // namespace pinarki::test
