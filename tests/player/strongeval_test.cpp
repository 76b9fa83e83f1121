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

#include "bitcount.h"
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

// The distance to its target's corner (files plus ranks) of a side's last piece, walked piece by
// piece on the side's own board.
int StragglerByWalk(Bitboard pieces, std::uint8_t side) {
    int most = 0;
    for (Bitboard b = pieces; b; b &= b - 1) {
        const int sq = LowestSquare(b), file = FileOf(sq), rank = RankOf(sq);
        most = std::max(most, side == CellWhite ? 14 - file - (rank - 1) : file + rank - 1);
    }
    return most;
}

TEST(StrongEvaluation, StragglerAgreesWithAWalkOverThePiecesOnPlayedPositions) {
    for (const TPosition& pos : PlayedPositions(ScaledCount(8), 100)) {
        const std::uint8_t us = pos.GetTurn(), them = us ^ 1;
        ASSERT_EQ(StrongFeatures(pos)[FeatureStraggler],
                  StragglerByWalk(pos.Pieces(us), us) - StragglerByWalk(pos.Pieces(them), them))
            << FormatPosition(pos);
    }
}

// The figures counted with the processor's popcnt and with the portable count, which a machine
// without the instruction uses: the same features and scores.
TEST(StrongEvaluation, BothBitCountsGiveTheSameFiguresOnPlayedPositions) {
    const bool before = StrongEvaluationUsesPopcnt();
    const TStrongWeights weights = DistinctWeights();
    for (const TPosition& pos : PlayedPositions(ScaledCount(8), 100)) {
        UseStrongEvaluationPopcnt(false);
        EXPECT_FALSE(StrongEvaluationUsesPopcnt());
        const TStrongFeatures portable = StrongFeatures(pos);
        const std::int32_t portableScore = StrongEvaluate(pos, weights);
        UseStrongEvaluationPopcnt(true);
        ASSERT_EQ(StrongFeatures(pos), portable) << FormatPosition(pos);
        ASSERT_EQ(StrongEvaluate(pos, weights), portableScore) << FormatPosition(pos);
    }
    UseStrongEvaluationPopcnt(before);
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

// Whether some piece of `side` in its own starting area can reach a square outside it by a
// search of that piece's moves alone, the move generator's, every other piece standing still.
bool CanLeaveHomeByMoves(const TPosition& pos, std::uint8_t side) {
    const TCell cell = side == CellWhite ? CellWhite : CellBlack;
    for (Bitboard b = pos.Pieces(side) & pos.StartArea(side); b; b &= b - 1) {
        const int from = LowestSquare(b);
        TPosition without = pos;
        without.SetCell(FileOf(from), RankOf(from), CellEmpty);
        std::vector<int> queue{from};
        Bitboard seen = SquareBB(from);
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const int at = queue[i];
            if (!(pos.StartArea(side) & SquareBB(at))) return true;
            TPosition p = without;
            p.SetCell(FileOf(at), RankOf(at), cell);
            p.SetTurn(side);
            for (TMove m : p.GenerateMoves()) {
                const int to = IndexOf(m.To);
                if (IndexOf(m.From) != at || (seen & SquareBB(to))) continue;
                seen |= SquareBB(to);
                queue.push_back(to);
            }
        }
    }
    return false;
}

// Boards crowded at random, seven squares in ten taken, under both layouts' starting areas:
// played games seldom shut a piece in, crowded boards often do.
std::vector<TPosition> CrowdedPositions(int count) {
    std::vector<TPosition> out;
    std::mt19937_64 rng(20270103);
    for (int i = 0; i < count; ++i) {
        TPosition pos;
        pos.LoadStartLayout(i % 2 == 0 ? RectangleLayout : TriangleLayout);
        for (int sq = 0; sq < 64; ++sq) {
            const std::uint64_t r = rng() % 20;
            pos.SetCell(FileOf(sq), RankOf(sq), r < 7 ? CellWhite : r < 14 ? CellBlack : CellEmpty);
        }
        out.push_back(pos);
    }
    return out;
}

TEST(StrongEvaluation, ShutInAgreesWithASearchOfThePiecesMoves) {
    int shutIn = 0;
    std::vector<TPosition> positions = PlayedPositions(ScaledCount(8), 100);
    for (const TPosition& pos : CrowdedPositions(ScaledCount(2000))) positions.push_back(pos);
    for (const TPosition& pos : positions)
        for (std::uint8_t side : {CellWhite, CellBlack}) {
            const bool home = (pos.Pieces(side) & pos.StartArea(side)) != 0;
            ASSERT_EQ(ShutInAtHome(pos, side), home && !CanLeaveHomeByMoves(pos, side))
                << FormatPosition(pos) << " side " << int(side);
            shutIn += ShutInAtHome(pos, side);
        }
    EXPECT_GT(shutIn, 0);  // the crowded boards do shut some in
}

struct TShutInCase {
    const char* Name;
    const char* Position;
    bool HomeRule;
    bool BlackShutIn;
    int Score;  // 0: held at 0 (white, to move, is far ahead); 1: above 0; -1: not looked at
};

// From played games: black's last piece at home, on h8, and white's pieces about it.
const TShutInCase ShutInCases[] = {
    // White on g8, f8, h7 and h6: no step, no jump.
    {"Walled", "....wwwb/.....w.w/...wwwww/..b...ww/..b...../b.b...../bbbb..../bb.b.... w rect",
     false, true, 0},
    // The g8 piece moved to g7: the piece can step to g8, and no further.
    {"Pocket", "....ww.b/.....www/...wwwww/..b...ww/..b...../b.b...../bbbb..../bb.b.... w rect",
     false, true, 0},
    // The g6 piece moved to d5 as well: from g8 it jumps over g7 to g6, over g5 to g4, out.
    {"WayOut", "....ww.b/.....www/...www.w/..bw..ww/..b...../b.b...../bbbb..../bb.b.... w rect",
     false, false, 1},
    // Under the home rule the piece on h8 counts as one of white's: nothing is held.
    {"HomeRule", "....wwwb/.....w.w/...wwwww/..b...ww/..b...../b.b...../bbbb..../bb.b.... w rect",
     true, true, 1},
    // The starting position: the corner piece is boxed in, but by its own side's pieces.
    {"Start", "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect",
     false, false, -1},
};

class StrongEvaluationShutIn : public testing::TestWithParam<TShutInCase> {};

TEST_P(StrongEvaluationShutIn, HoldsTheScoreOfTheSideThatShutTheEnemyIn) {
    TPosition pos = Pos(GetParam().Position);
    pos.SetHomeRule(GetParam().HomeRule);
    EXPECT_EQ(ShutInAtHome(pos, CellBlack), GetParam().BlackShutIn);
    EXPECT_FALSE(ShutInAtHome(pos, CellWhite));
    const std::int32_t score = StrongEvaluate(pos);
    if (GetParam().Score == 0) {
        EXPECT_EQ(score, 0);
    } else if (GetParam().Score == 1) {
        EXPECT_GT(score, 0);
    }
    EXPECT_EQ(StrongEvaluate(Mirror(pos)), score);
}

INSTANTIATE_TEST_SUITE_P(Positions, StrongEvaluationShutIn, testing::ValuesIn(ShutInCases),
                         TCaseName{});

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
