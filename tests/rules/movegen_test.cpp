// The legal moves: the lists and their order, the chains of jumps, legality. Each case is checked
// on the program's generator and on the literal one.
#include "movegen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "case_name.h"
#include "convert.h"
#include "helpers.h"
#include "notation.h"

namespace pinarki::test {
namespace {

struct TListCase {
    const char* Name;
    const char* Position;
    const char* List;  // head to tail
};

class MoveList : public testing::TestWithParam<TListCase> {};

TEST_P(MoveList, BothGeneratorsGiveTheListInOrder) {
    const TPosition pos = Pos(GetParam().Position);
    const std::vector<TMove> expected = Moves(GetParam().List);
    EXPECT_EQ(Text(Moves(pos.GenerateMoves())), Text(expected));
    EXPECT_EQ(Text(LiteralMoves(pos)), Text(expected));
    EXPECT_EQ(CountMoves(pos), int(expected.size()));
    EXPECT_EQ(oracle::LiveCounts().MoveNodes, 0);
    EXPECT_EQ(oracle::LiveCounts().JumpNodes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveList,
    testing::Values(
        TListCase{
            "RectangleWhite", RectWhite,
            "d3-d4 d3-e3 d2-d4 d2-e2 d1-e1 c3-c4 c3-e3 c2-c4 c2-e2 c1-e1 b3-b4 b2-b4 a3-a4 a2-a4"},
        TListCase{
            "RectangleBlack", RectBlack,
            "h7-h5 h6-h5 g7-g5 g6-g5 f8-d8 f7-f5 f7-d7 f6-f5 f6-d6 e8-d8 e7-e5 e7-d7 e6-e5 e6-d6"},
        TListCase{
            "TriangleWhite", TriWhite,
            "d1-d2 d1-e1 c2-c3 c2-d2 c1-c3 c1-e1 b3-b4 b3-c3 b2-b4 b2-d2 a4-a5 a4-b4 a3-a5 a3-c3"},
        TListCase{
            "TriangleBlack", TriBlack,
            "h6-h4 h6-f6 h5-h4 h5-g5 g7-g5 g7-e7 g6-g5 g6-f6 f8-f6 f8-d8 f7-f6 f7-e7 e8-e7 e8-d8"},
        // One destination by two chains (a1-c1-c3-a3 and a1-a3-c3-c1): each move once, all placed
        // by the chain that the walk meets first.
        TListCase{"TwoChains",
                  "......../......../......../......../......../.b....../b.b...../wb...... w rect",
                  "a1-a3 a1-c3 a1-c1"},
        TListCase{"NoMove",
                  "......../......../......../......../......../b......./b......./wbb..... w rect",
                  ""},
        // A jump needs a piece between: alone on a1, the piece only steps.
        TListCase{"JumpNeedsAPiece",
                  "......../......../......../......../......../......../......../w......b w rect",
                  "a1-a2 a1-b1"},
        TListCase{"JumpOverEitherColour",
                  "......../......../......../......../......../......../w......./wb...... w rect",
                  "a2-a3 a2-b2 a1-a3 a1-c1"},
        // A chain may turn and may stop after any jump: the step comes first, then each jump with
        // the whole subtree behind it, in the order higher files, higher ranks, lower files,
        // lower ranks.
        TListCase{"ChainsTurn",
                  "......../......../......../......../...b.b../....b.../...b..../...w.... w tri",
                  "d1-c1 d1-d5 d1-f5 d1-f3 d1-d3 d1-e1"}),
    TCaseName());

TEST(MoveList, RectangleMovesOfA2AndTheJumpsOverOwnPieces) {
    const std::vector<TMove> list = Moves(Pos(RectWhite).GenerateMoves());
    auto from = [&](const char* square) {
        std::vector<TMove> out;
        for (const TMove m : list)
            if (FormatSquare(m.From) == square) out.push_back(m);
        return Text(out);
    };
    // a2's neighbours are all taken, b2 and c2 block the jump along rank 2, and from a4 the jump
    // back over a3 would land on the origin.
    EXPECT_EQ(from("a2"), "a2-a4");
    EXPECT_EQ(from("c1"), "c1-e1");  // over white's own d1
    EXPECT_EQ(from("c2"), "c2-c4 c2-e2");
}

TEST(IsLegalMove, NoMoveAtAllMakesEveryMoveIllegal) {
    const TPosition pos =
        Pos("......../......../......../......../......../b......./b......./wbb..... w rect");
    const auto literal = oracle::ToLiteral(pos);
    for (int from = 0; from < 64; ++from) {
        for (int to = 0; to < 64; ++to) {
            const TMove m{SquareOf(from), SquareOf(to)};
            ASSERT_FALSE(pos.IsLegalMove(m)) << FormatMove(m);
            ASSERT_FALSE(literal->IsLegalMove(m)) << FormatMove(m);
        }
    }
}

// A fixture by the name of its start, any other as SetUp.
std::string StartName(std::string_view position) {
    for (const auto& [name, text] :
         {std::pair{"RectWhite", RectWhite}, std::pair{"RectBlack", RectBlack},
          std::pair{"TriWhite", TriWhite}, std::pair{"TriBlack", TriBlack}})
        if (position == text) return name;
    return "SetUp";
}

struct TLegalCase {
    const char* Position;
    const char* Move;
    bool Legal;
};

class IsLegalMove : public testing::TestWithParam<TLegalCase> {};

TEST_P(IsLegalMove, AllThreeFormsOfBothEnginesAgree) {
    const TPosition pos = Pos(GetParam().Position);
    const TMove m = *ParseMove(GetParam().Move);
    const auto literal = oracle::ToLiteral(pos);
    EXPECT_EQ(pos.IsLegalMove(m), GetParam().Legal);
    EXPECT_EQ(pos.IsLegalMove(m.From, m.To), GetParam().Legal);
    EXPECT_EQ(pos.IsLegalMove(m.From.File, m.From.Rank, m.To.File, m.To.Rank), GetParam().Legal);
    EXPECT_EQ(literal->IsLegalMove(m), GetParam().Legal);
    EXPECT_EQ(literal->IsLegalMove(m.From.File, m.From.Rank, m.To.File, m.To.Rank),
              GetParam().Legal);
    EXPECT_EQ(oracle::LiveCounts().MoveNodes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsLegalMove,
    testing::Values(
        TLegalCase{RectWhite, "d3-d4", true}, TLegalCase{RectWhite, "a2-a4", true},
        TLegalCase{RectWhite, "a1-a1", false},  // the null move
        TLegalCase{RectBlack, "a1-a1", false}, TLegalCase{TriWhite, "a1-a1", false},
        TLegalCase{RectWhite, "h7-h5", false},  // black's move, white to move
        TLegalCase{RectBlack, "h7-h5", true}, TLegalCase{RectBlack, "d3-d4", false},
        TLegalCase{RectWhite, "e4-e5", false},  // from an empty square
        TLegalCase{RectWhite, "a3-a5", false},  // a jump over nothing
        TLegalCase{RectWhite, "d3-d5", false},  // two squares, nothing between
        TLegalCase{RectWhite, "d3-e4", false},  // diagonal
        TLegalCase{RectWhite, "d3-d3", false},
        TLegalCase{"......../......../......../......../......../......../......../w......b w rect",
                   "a1-a3", false},
        TLegalCase{"......../......../......../......../......../.b....../b.b...../wb...... w rect",
                   "a1-c3", true}),
    [](const testing::TestParamInfo<TLegalCase>& row) {
        return StartName(row.param.Position) + "_" + MoveName(row.param.Move);
    });

}  // namespace
}  // namespace pinarki::test
