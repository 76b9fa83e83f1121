// The strong player's evaluation: the same for a position and its half-turned mirror with the
// colours swapped, its transport against the sorted coordinates of pieces and squares, and what
// it must prefer.
#include "strongeval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "helpers.h"
#include "notation.h"
#include "position.h"

namespace pinarki::test {
namespace {

// The board turned half a turn, white and black swapped, the other side to move.
TPosition Mirror(const TPosition& pos) {
    const auto swap = [](TCell c) {
        return c == CellWhite ? CellBlack : c == CellBlack ? CellWhite : CellEmpty;
    };
    TLayout layout{};
    for (int sq = 0; sq < 64; ++sq)
        layout[63 - sq] = swap(pos.GetStartCell(FileOf(sq), RankOf(sq)));
    TPosition m;
    m.LoadStartLayout(layout);
    for (int sq = 0; sq < 64; ++sq) {
        const int to = 63 - sq;
        m.SetCell(FileOf(to), RankOf(to), swap(pos.GetCell(FileOf(sq), RankOf(sq))));
    }
    m.SetTurn(pos.GetTurn() == CellWhite ? CellBlack : CellWhite);
    m.SetHomeRule(pos.HomeRule());
    return m;
}

// Positions of seeded random games from both layouts, either side starting, every fourth game
// under the home rule; random play scatters the pieces far more than real games do.
std::vector<TPosition> PlayedPositions(int games, int plies) {
    std::vector<TPosition> out;
    std::mt19937_64 rng(20261218);
    for (int g = 0; g < games; ++g) {
        TPosition pos;
        pos.LoadStartLayout(g % 2 == 0 ? RectangleLayout : TriangleLayout);
        pos.ResetToStart();
        pos.SetTurn(g / 2 % 2 == 0 ? CellWhite : CellBlack);
        pos.SetHomeRule(g % 4 == 3);
        for (int ply = 0; ply < plies && pos.Winner() == NoWinner; ++ply) {
            const TMoveList moves = pos.GenerateMoves();
            if (moves.empty()) break;
            pos.MakeMove(moves[int(rng() % std::uint64_t(moves.size()))]);
            pos.SetTurn(TurnToggle);
            out.push_back(pos);
        }
    }
    return out;
}

// Weights that give every feature its own weight, so that no feature hides behind a zero.
TStrongWeights DistinctWeights() {
    TStrongWeights w{};
    for (int i = 0; i < StrongFeatureCount; ++i) w[i] = 7 * i - 61 + (i % 3) * 13;
    return w;
}

TEST(StrongEvaluation, MirrorWithColoursSwappedScoresTheSameOnPlayedPositions) {
    const int games = ScaledCount(40);
    const std::vector<TPosition> positions = PlayedPositions(games, 120);
    // Random games seldom end early: most of them give all their plies.
    ASSERT_GT(positions.size(), std::size_t(games) * 60);
    const TStrongWeights weights = DistinctWeights();
    for (const TPosition& pos : positions) {
        const TPosition mirror = Mirror(pos);
        ASSERT_EQ(StrongFeatures(pos), StrongFeatures(mirror)) << FormatPosition(pos);
        ASSERT_EQ(StrongEvaluate(pos), StrongEvaluate(mirror)) << FormatPosition(pos);
        ASSERT_EQ(StrongEvaluate(pos, weights), StrongEvaluate(mirror, weights))
            << FormatPosition(pos);
    }
}

struct TSetUpCase {
    const char* Name;
    const char* Position;
    bool HomeRule;
};

const TSetUpCase SetUpCases[] = {
    {"RectangleStart", RectWhite, false},
    {"TriangleStartHomeRule", TriBlack, true},
    {"BlockerAtHome",
     "...wwwbw/....wwbw/.....www/......ww/......../bbbb..../bbb...../.bbb.... b rect", false},
    {"RaceWithHoles",
     "....wwww/.....ww./....w..w/.....w.w/....w.../bbbb.w../bbbb..../bbbb.... w rect", false},
    {"EnemiesInBothTargets",
     "..w..wbw/....wwwb/....w.ww/.......w/b......./.b....../bbb...../.bbb.... w tri", true},
    {"LoneWhitePiece",
     "......../......../......../......../......../......../......../w....... b rect", false},
};

class StrongEvaluationSetUp : public testing::TestWithParam<TSetUpCase> {};

TEST_P(StrongEvaluationSetUp, MirrorWithColoursSwappedScoresTheSame) {
    TPosition pos = Pos(GetParam().Position);
    pos.SetHomeRule(GetParam().HomeRule);
    const TPosition mirror = Mirror(pos);
    EXPECT_EQ(StrongFeatures(pos), StrongFeatures(mirror));
    EXPECT_EQ(StrongEvaluate(pos, DistinctWeights()), StrongEvaluate(mirror, DistinctWeights()));
}

INSTANTIATE_TEST_SUITE_P(Positions, StrongEvaluationSetUp, testing::ValuesIn(SetUpCases),
                         TCaseName{});

// The least steps along files and along ranks that carry a side's pieces onto its target, each
// coordinate on its own: the k-th smallest file of the pieces goes to the k-th smallest file of
// the target's squares, likewise the ranks.
int TransportBySorting(Bitboard pieces, Bitboard target) {
    std::vector<int> pf, pr, tf, tr;
    for (Bitboard b = pieces; b; b &= b - 1) {
        pf.push_back(FileOf(LowestSquare(b)));
        pr.push_back(RankOf(LowestSquare(b)));
    }
    for (Bitboard b = target; b; b &= b - 1) {
        tf.push_back(FileOf(LowestSquare(b)));
        tr.push_back(RankOf(LowestSquare(b)));
    }
    for (auto* v : {&pf, &pr, &tf, &tr}) std::sort(v->begin(), v->end());
    int steps = 0;
    for (std::size_t i = 0; i < pf.size(); ++i)
        steps += std::abs(pf[i] - tf[i]) + std::abs(pr[i] - tr[i]);
    return steps;
}

TEST(StrongEvaluation, TransportAgreesWithSortedCoordinatesOnPlayedPositions) {
    const std::vector<TPosition> positions = PlayedPositions(ScaledCount(8), 100);
    for (const TPosition& pos : positions) {
        const std::uint8_t us = pos.GetTurn(), them = us ^ 1;
        ASSERT_EQ(PopCount(pos.Pieces(us)), PopCount(pos.Target(us)));
        ASSERT_EQ(StrongFeatures(pos)[FeatureTransport],
                  TransportBySorting(pos.Pieces(us), pos.Target(us)) -
                      TransportBySorting(pos.Pieces(them), pos.Target(them)))
            << FormatPosition(pos);
    }
}

TEST(StrongEvaluation, TransportCountsTheStepsToTheSquaresStillFree) {
    // Black stands on its target, white's target lacks e6 alone: the piece on d6 is a step from
    // it, the piece on h5 four (three files and a rank), though h5 is nearer the far corner.
    const TPosition beside =
        Pos("....wwww/....wwww/...w.www/......../......../bbbb..../bbbb..../bbbb.... w rect");
    const TPosition below =
        Pos("....wwww/....wwww/.....www/.......w/......../bbbb..../bbbb..../bbbb.... w rect");
    EXPECT_EQ(StrongFeatures(beside)[FeatureTransport], 1);
    EXPECT_EQ(StrongFeatures(below)[FeatureTransport], 4);
}

struct TStallCase {
    const char* Name;
    const char* Position;
    bool HomeRule;
    int Stalling;  // the side to move's flag less the other's
};

// White's piece on a4 is the last square of black's full target: black cannot win, nor white
// without it. Under the home rule black has simply won.
const TStallCase StallCases[] = {
    {"WhiteHoldsA4",
     "....wwww/.....www/......ww/......../w.b...../bb....../bbb...../bbbb.... b tri", false, -1},
    {"WhiteHoldsA4WhiteToMove",
     "....wwww/.....www/......ww/......../w.b...../bb....../bbb...../bbbb.... w tri", false, 1},
    {"HomeRule", "....wwww/.....www/......ww/......../w.b...../bb....../bbb...../bbbb.... b tri",
     true, 0},
    {"A4LeftEmpty", "....wwww/.....www/......ww/w......./..b...../bb....../bbb...../bbbb.... b tri",
     false, 0},
    {"TargetNotFull",
     "....wwww/.....www/......ww/.......w/..b...../bb....../bbb...../bbbb.... b tri", false, 0},
};

class StrongEvaluationStalling : public testing::TestWithParam<TStallCase> {};

TEST_P(StrongEvaluationStalling, FlagsASideHoldingTheLastSquaresOfTheEnemysTarget) {
    TPosition pos = Pos(GetParam().Position);
    pos.SetHomeRule(GetParam().HomeRule);
    EXPECT_EQ(StrongFeatures(pos)[FeatureStalling], GetParam().Stalling);
}

INSTANTIATE_TEST_SUITE_P(Positions, StrongEvaluationStalling, testing::ValuesIn(StallCases),
                         TCaseName{});

struct TPreferCase {
    const char* Name;
    const char* Better;  // the same side to move in both
    const char* Worse;
};

// Pairs of positions of which the fitted evaluation must prefer the first.
const TPreferCase PreferCases[] = {
    // A piece on its way against the same piece still at home, the other side alike.
    {"OnTheWay", "....bbbb/....bbbb/....bbbb/......../....w.../www...../wwww..../wwww.... w rect",
     "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect"},
    // The same race, a piece left on a1 against the same piece arrived.
    {"NoPieceLeftAtHome",
     "...wwwww/....wwww/.....www/......../bbbb..../bbbb..../bbbb..../........ w rect",
     "...wwww./....wwww/.....www/......../bbbb..../bbbb..../bbbb..../w....... w rect"},
    // The armies passed each other; white some four moves from its goal, black some nine: good
    // for white to move, bad for black to move.
    {"AheadInTheRace",
     "....wwww/....wwww/......ww/......ww/bbb...../bbb...../bbb...../bbb..... w rect",
     "....wwww/....wwww/......ww/......ww/bbb...../bbb...../bbb...../bbb..... b rect"},
};

class StrongEvaluationPrefers : public testing::TestWithParam<TPreferCase> {};

TEST_P(StrongEvaluationPrefers, TheFirstPosition) {
    EXPECT_GT(StrongEvaluate(Pos(GetParam().Better)), StrongEvaluate(Pos(GetParam().Worse)));
}

INSTANTIATE_TEST_SUITE_P(Pairs, StrongEvaluationPrefers, testing::ValuesIn(PreferCases),
                         TCaseName{});

TEST(StrongEvaluation, TheSideToMoveHasAMoveInHandInTheStartingPositions) {
    for (const char* start : {RectWhite, RectBlack, TriWhite, TriBlack})
        EXPECT_GT(StrongEvaluate(Pos(start)), 0) << start;
}

TEST(StrongEvaluation, ScoresStayWithinTheBound) {
    TStrongWeights huge{};
    huge.fill(100000);
    for (const TPosition& pos : PlayedPositions(2, 60)) {
        const std::int32_t score = StrongEvaluate(pos, huge);
        EXPECT_LE(score, StrongScoreBound);
        EXPECT_GE(score, -StrongScoreBound);
    }
}

}  // namespace
}  // namespace pinarki::test
