// The race solver against a plain breadth-first search of one side's moves.
//
//  - Least moves: on composed races and races from played games (both layouts, both sides, the
//    home rule, the other side's pieces in the way or as stones) and on seeded random small
//    races, the solver is exact and finds the least number of moves the breadth-first search
//    finds, and its lower bound never exceeds it; its first move is legal and really starts a
//    solution that long (after it, the solver and the search both find one less). The races from
//    played games are ones where the solver's quick first answer is a move too long.
//  - Already filled: 0 moves, exact, no move. No solution at all: none, and Lower says so.
//  - Budget: a node budget too small for an exact answer still gives a legal first move of a
//    solution at least as long as the least; a stop before or during the solve ends it at once;
//    the pump is called.
//  - ArmiesSeparated on composed positions of both layouts, apart and not.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "helpers.h"
#include "leastmoves.h"
#include "notation.h"
#include "position.h"
#include "racepuzzle.h"
#include "racesolver.h"
#include "search.h"

namespace pinarki::test {
namespace {

TPosition WithRules(std::string_view text, bool homeRule) {
    TPosition pos = Pos(text);
    pos.SetHomeRule(homeRule);
    return pos;
}

struct TRaceCase {
    const char* Name;
    const char* Position;
    std::uint8_t Side;
    bool HomeRule;
    std::int32_t Least;  // what the breadth-first search finds
};

// White's target on the rectangle is e6..h8, black's a1..d3; on the triangle the corners of ten.
const TRaceCase ComposedRaces[] = {
    {"OneStepIn", "....wwww/....wwww/.....www/....w.../......../......../......../b....... w rect",
     CellWhite, false, 1},
    {"TwoSteps", "....wwww/....wwww/.....www/......../....w.../....w.../......../b....... w rect",
     CellWhite, false, 2},
    {"ChainOverOwnPieces",
     ".....www/....wwww/.....www/....w.../....w.../......../......../b....... w rect", CellWhite,
     false, 2},
    {"ThreeOpen", "....wwww/....ww.w/......ww/....ww../......w./......../......../b....... w rect",
     CellWhite, false, 4},
    {"ThreeStepsAcross",
     "....wwww/....wwww/.....www/......../...w..../......../......../bb...... w rect", CellWhite,
     false, 3},
    {"OppositeParityClass",
     "....wwww/....wwww/.....www/...w..../......../......../......../bb...... w rect", CellWhite,
     false, 2},
    {"OverTheOtherSideThenStep",
     "....wwww/....wwww/.....www/......../....b.../....w.../......../b....... w rect", CellWhite,
     false, 2},
    {"OverTheOtherSideStraightIn",
     "....wwww/....wwww/.....www/....b.../....w.../......../......../........ w rect", CellWhite,
     false, 1},
    {"PieceInsideMustMove",
     "....wwww/....wwww/....w.ww/......../......w./......../......../b....... w rect", CellWhite,
     false, 3},
    {"BlackRectangle",
     "......w./......../......../......../.b....../bbbb..../bbb.b.../bbbb.... b rect", CellBlack,
     false, 1},
    {"BlackTwoBehind",
     "......w./......../......../...b..../......../bbbb..../b.bb..../bbb.b... b rect", CellBlack,
     false, 4},
    {"TriangleWhite",
     "....wwww/.....w.w/......ww/.......w/......w./......../......../b....... w tri", CellWhite,
     false, 2},
    {"TriangleBlack",
     ".......w/......../......../b......./.b....../b.b...../bbb...../bbbb.... b tri", CellBlack,
     false, 2},
    // From played games: the solver's first, quick answer is a move longer than the least.
    {"PlayedTriangleWhite",
     ".....www/.....www/.......w/.....ww./.b..w.../bb....../bbb...../bbbb.... w tri", CellWhite,
     false, 5},
    {"PlayedTriangleBlack",
     ".....w.w/..w..www/......w./....w.../bb....../b..bwb.w/bbb...../.bb..... b tri", CellBlack,
     false, 5},
    {"PlayedRectangleBlack",
     "....wwww/.....www/....w.ww/.....w../..b.w.../.bb...../bb.bb.../bbbb.b.. b rect", CellBlack,
     false, 5},
    {"HomeRuleBlackInTarget",
     "....bbww/....wwbw/....www./......w./......../......../......../b....... w rect", CellWhite,
     true, 2},
    {"HomeRuleTwoLeft",
     "....bbbb/....bbbb/....bb../......w./......../.....w../......../........ w rect", CellWhite,
     true, 5},
    {"HomeRuleTriangleBlack",
     "......w./......../......../b......./.b....../w..b..../ww..b.../www..... b tri", CellBlack,
     true, 5},
};

class ComposedRace : public testing::TestWithParam<TRaceCase> {};

// The solver's answer on `pos` agrees with the breadth-first search, exactly, and its first move
// starts a solution of that length.
void ExpectLeast(const TPosition& pos, std::uint8_t side, int least) {
    // The bound the exact search rests on never exceeds the least number of moves.
    EXPECT_LE(TRacePuzzle(pos, side).Bound(pos.Pieces(side)), least) << FormatPosition(pos);
    const TRaceSolution s = SolveRace(pos, side, {});
    ASSERT_TRUE(s.Exact) << FormatPosition(pos);
    EXPECT_EQ(s.Moves, least) << FormatPosition(pos);
    EXPECT_EQ(s.Lower, least);
    if (least <= 0) return;
    TPosition child = pos;
    child.SetTurn(side);
    ASSERT_TRUE(child.IsLegalMove(s.First)) << FormatMove(s.First) << " in " << FormatPosition(pos);
    child.MakeMove(s.First);
    const TRaceSolution after = SolveRace(child, side, {});
    EXPECT_TRUE(after.Exact);
    EXPECT_EQ(after.Moves, least - 1) << "after " << FormatMove(s.First);
    EXPECT_EQ(LeastMoves(child, side), least - 1) << "after " << FormatMove(s.First);
}

TEST_P(ComposedRace, TheSolverFindsTheLeastNumberOfMoves) {
    const TRaceCase& c = GetParam();
    const TPosition pos = WithRules(c.Position, c.HomeRule);
    const int least = LeastMoves(pos, c.Side);
    ASSERT_GT(least, 0) << "the breadth-first search found no solution";
    if (c.Least >= 0) {
        EXPECT_EQ(least, c.Least);
    }
    ExpectLeast(pos, c.Side, least);
}

INSTANTIATE_TEST_SUITE_P(RaceSolver, ComposedRace, testing::ValuesIn(ComposedRaces), TCaseName());

// --- Seeded random small races -----------------------------------------------------------------

struct TRandomRaces {
    const char* Name;
    bool Triangle;
    std::uint8_t Side;
    bool HomeRule;
};

const TRandomRaces RandomRaceKinds[] = {
    {"RectangleWhite", false, CellWhite, false},
    {"RectangleBlack", false, CellBlack, false},
    {"TriangleWhite", true, CellWhite, false},
    {"TriangleBlack", true, CellBlack, false},
    {"RectangleWhiteHomeRule", false, CellWhite, true},
    {"TriangleBlackHomeRule", true, CellBlack, true},
};

// The side's target filled but for one to three squares, as many pieces (sometimes one more)
// within a few steps of it, and a few of the other side's pieces about them; under the home
// rule some of the open target squares go to the other side.
TPosition MakeRandomRace(const TRandomRaces& kind, std::mt19937& rng) {
    TPosition pos;
    pos.LoadStartLayout(kind.Triangle ? TriangleLayout : RectangleLayout);
    pos.SetHomeRule(kind.HomeRule);
    pos.SetTurn(kind.Side);
    for (int f = 0; f < 8; ++f)
        for (int r = 1; r <= 8; ++r) pos.SetCell(f, r, CellEmpty);
    const Bitboard target = pos.Target(kind.Side);
    const TCell own = kind.Side, other = kind.Side == CellWhite ? CellBlack : CellWhite;
    std::vector<int> targetSquares, near;
    for (int sq = 0; sq < 64; ++sq) {
        if (target & SquareBB(sq)) {
            targetSquares.push_back(sq);
            continue;
        }
        for (Bitboard t = target; t; t &= t - 1) {
            const int u = LowestSquare(t);
            if (std::abs(FileOf(u) - FileOf(sq)) + std::abs(RankOf(u) - RankOf(sq)) <= 2) {
                near.push_back(sq);
                break;
            }
        }
    }
    std::shuffle(targetSquares.begin(), targetSquares.end(), rng);
    std::shuffle(near.begin(), near.end(), rng);
    const int open = int(rng() % 3) + 1;
    int given = 0;
    for (std::size_t i = 0; i < targetSquares.size(); ++i) {
        const int sq = targetSquares[i];
        const bool toOther = kind.HomeRule && int(i) < open - 1 && rng() % 2 == 0;
        pos.SetCell(FileOf(sq), RankOf(sq), int(i) < open ? (toOther ? other : CellEmpty) : own);
        given += toOther ? 1 : 0;
    }
    const int outside = open - given + int(rng() % 2);
    const int stones = int(rng() % 4);
    for (int i = 0; i < outside + stones && i < int(near.size()); ++i)
        pos.SetCell(FileOf(near[i]), RankOf(near[i]), i < outside ? own : other);
    return pos;
}

class RandomRace : public testing::TestWithParam<TRandomRaces> {};

TEST_P(RandomRace, TheSolverFindsTheLeastNumberOfMoves) {
    const TRandomRaces& kind = GetParam();
    std::mt19937 rng(20261218u + kind.Side * 7u + (kind.Triangle ? 13u : 0u) + kind.HomeRule);
    int compared = 0;
    for (int i = 0; i < ScaledCount(12); ++i) {
        const TPosition pos = MakeRandomRace(kind, rng);
        const int least = LeastMoves(pos, kind.Side, 300'000);
        if (least < 0) continue;  // no solution, or too many positions for the plain search
        ExpectLeast(pos, kind.Side, least);
        if (HasFailure()) return;
        ++compared;
    }
    EXPECT_GE(compared, ScaledCount(12) / 2);
}

INSTANTIATE_TEST_SUITE_P(RaceSolver, RandomRace, testing::ValuesIn(RandomRaceKinds), TCaseName());

// --- Filled, unsolvable, budget, stop ------------------------------------------------------------

struct TFixedAnswer {
    const char* Name;
    const char* Position;
    std::uint8_t Side;
    bool HomeRule;
    std::int32_t Moves;  // 0: filled; -1: no solution
};

const TFixedAnswer FixedAnswers[] = {
    {"RectangleWhiteFilled",
     "....wwww/....wwww/....wwww/......../b......./......../......../........ b rect", CellWhite,
     false, 0},
    {"RectangleBlackFilledWhiteToMove",
     "......w./......../......../......../......../bbbb..../bbbb..../bbbb.... w rect", CellBlack,
     false, 0},
    {"TriangleWhiteFilled",
     "....wwww/.....www/......ww/.......w/......../......../......../b....... w tri", CellWhite,
     false, 0},
    {"HomeRuleFilledWithTheOtherSide",
     "....bbbb/....bwww/....wwww/......../......../......../......../........ w rect", CellWhite,
     true, 0},
    {"OtherSideHoldsATargetSquare",
     "....wwwb/....wwww/....www./....w.../......../......../......../........ w rect", CellWhite,
     false, -1},
    {"TooFewPieces",
     "....wwww/....wwww/....ww../......../......../......../......../b....... w rect", CellWhite,
     false, -1},
    {"HomeRuleTargetAllTheOtherSide",
     "....bbbb/....bbbb/....bbbb/....w.../......../......../......../........ w rect", CellWhite,
     true, -1},
};

class FixedAnswer : public testing::TestWithParam<TFixedAnswer> {};

TEST_P(FixedAnswer, IsExactOrNone) {
    const TFixedAnswer& c = GetParam();
    const TPosition pos = WithRules(c.Position, c.HomeRule);
    const TRaceSolution s = SolveRace(pos, c.Side, {});
    EXPECT_EQ(s.Moves, c.Moves);
    EXPECT_EQ(s.Exact, c.Moves == 0);
    EXPECT_EQ(s.Lower, c.Moves);
    EXPECT_TRUE(s.First.IsNull());
}

INSTANTIATE_TEST_SUITE_P(RaceSolver, FixedAnswer, testing::ValuesIn(FixedAnswers), TCaseName());

// Long races, far from an exact answer on a tiny budget.
struct TLongRace {
    const char* Name;
    const char* Position;
    std::uint8_t Side;
};

const TLongRace LongRaces[] = {
    {"RectangleWhiteMidway",
     "w......./.w....../b.wwww../bb.ww.../bbb.w.../.....w../b...b.w./bb..bb.w w rect", CellWhite},
    {"RectangleBlackMidway",
     "w......./.w....../b.wwww../bb.ww.../bbb.w.../.....w../b...b.w./bb..bb.w b rect", CellBlack},
    {"TriangleWhiteMidway",
     ".......w/w......./.w....../b.ww..../.b.ww.../..b.w.../bb.b.w../bbb.b.w. w tri", CellWhite},
};

class LongRace : public testing::TestWithParam<TLongRace> {};

TEST_P(LongRace, ATinyBudgetStillGivesALegalFirstMoveOfASolution) {
    const TLongRace& c = GetParam();
    const TPosition pos = Pos(c.Position);
    TRaceSolveBudget budget;
    budget.MaxNodes = 2000;
    const TRaceSolution s = SolveRace(pos, c.Side, budget);
    EXPECT_FALSE(s.Exact);
    ASSERT_GT(s.Moves, 0);
    EXPECT_GE(s.Moves, s.Lower);
    TPosition play = pos;
    play.SetTurn(c.Side);
    EXPECT_TRUE(play.IsLegalMove(s.First)) << FormatMove(s.First);
    // The solution is real: the beam's answer from the child is at most one less.
    play.MakeMove(s.First);
    const TRaceSolution after = SolveRace(play, c.Side, budget);
    EXPECT_GE(after.Moves, 0);
    EXPECT_GE(after.Lower + 1, s.Lower);
}

TEST_P(LongRace, AStopBeforeTheSolveEndsItAtOnce) {
    const TLongRace& c = GetParam();
    std::atomic<bool> stop{true};
    TRaceSolveBudget budget;
    budget.Stop = &stop;
    const TRaceSolution s = SolveRace(Pos(c.Position), c.Side, budget);
    EXPECT_FALSE(s.Exact);
    EXPECT_LE(s.Nodes, 1u);
}

TEST_P(LongRace, AStopFromThePumpEndsItThereAndThePumpRuns) {
    const TLongRace& c = GetParam();
    struct TCount {
        std::uint64_t Calls = 0;
        std::atomic<bool> Stop{false};
    } count;
    TPump pump(
        [](void* context) {
            auto* counted = static_cast<TCount*>(context);
            if (++counted->Calls == 5000) counted->Stop.store(true);
        },
        &count);
    TRaceSolveBudget budget;
    budget.Pump = &pump;
    budget.Stop = &count.Stop;
    const TRaceSolution s = SolveRace(Pos(c.Position), c.Side, budget);
    EXPECT_FALSE(s.Exact);
    EXPECT_EQ(count.Calls, 5000u);
    EXPECT_EQ(s.Nodes, 5000u);
}

INSTANTIATE_TEST_SUITE_P(RaceSolver, LongRace, testing::ValuesIn(LongRaces), TCaseName());

// --- Separated armies ----------------------------------------------------------------------------

struct TSeparation {
    const char* Name;
    const char* Position;
    bool Separated;
};

const TSeparation Separations[] = {
    {"RectangleStart", RectWhite, false},
    {"TriangleStart", TriWhite, false},
    {"RectangleApart",
     "w......./.w....../b.wwww../bb.ww.../bbb.w.../.....w../b...b.w./bb..bb.w w rect", true},
    {"TriangleTwoDiagonalsApart",
     ".......w/w......./.w....../b.ww..../.b.ww.../..b.w.../bb.b.w../bbb.b.w. w tri", true},
    {"OneDiagonalApart",
     "w......./.w....../b.wwww../bb.ww.../bbb.w.../.....w../b...b.w./bb..bbw. w rect", false},
    {"OnePieceLeftBehind",
     "......ww/.....www/....wwww/...www../..bbbb../.bbbb.../bbbb..../.w...... w rect", false},
    {"StillFacingEachOther",
     "......../......../......../...bbbb./...wwww./......../......../........ w rect", false},
    {"TriangleApartBlackToMove",
     ".......w/w......./.w....../b.ww..../.b.ww.../..b.w.../bb.b.w../bbb.b.w. b tri", true},
    {"TriangleOneDiagonalApart",
     ".......w/w......./.w....../b.ww..../.b.ww.../..b.w.../bb.b.w../bbb.bw.. b tri", false},
    {"ApartButBlackStillAtHome",
     ".....www/.......w/....b.../......../......../......../......../........ w rect", false},
    {"ApartButWhiteLeftAtHome",
     "......../......../......../......../......../...w..../......../bb...... w rect", false},
    {"ApartWithoutThePieceAtHome",
     "......../......../......../......../......../....w.../......../bb...... w rect", true},
};

class Separation : public testing::TestWithParam<TSeparation> {};

TEST_P(Separation, AnswersWhetherTheArmiesCanStillMeet) {
    EXPECT_EQ(ArmiesSeparated(Pos(GetParam().Position)), GetParam().Separated);
}

INSTANTIATE_TEST_SUITE_P(RaceSolver, Separation, testing::ValuesIn(Separations), TCaseName());

}  // namespace
}  // namespace pinarki::test
