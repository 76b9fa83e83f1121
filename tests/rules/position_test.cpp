// The position and its primitive operations.
#include <gtest/gtest.h>

#include "case_name.h"
#include "helpers.h"
#include "notation.h"
#include "search.h"

namespace pinarki::test {
namespace {

int CountCells(const TPosition& pos, TCell cell) {
    int n = 0;
    for (int f = 0; f <= 7; ++f)
        for (int r = 1; r <= 8; ++r) n += pos.GetCell(f, r) == cell;
    return n;
}

// The other position is built before the stop is requested, so only the construction of pos can
// have cleared the flag. The zero cells are not an empty board: 0 is the value of a black piece,
// and an empty square holds 2.
TEST(Position, NewPositionHasWhiteToMoveZeroCellsAndClearsAPendingStop) {
    TPosition earlier;
    StopThinking();
    ASSERT_TRUE(StopRequested.load());
    const TPosition pos;
    EXPECT_FALSE(StopRequested.load());
    EXPECT_EQ(pos.GetTurn(), 1);
    for (int f = 0; f <= 7; ++f) {
        for (int r = 1; r <= 8; ++r) {
            EXPECT_EQ(pos.GetCell(f, r), 0) << FormatSquare({std::uint8_t(f), std::uint8_t(r)});
            EXPECT_EQ(pos.GetStartCell(f, r), 0);
        }
    }
}

struct TTurnCase {
    std::uint8_t Before, Value, After;
};

class SetTurn : public testing::TestWithParam<TTurnCase> {};

TEST_P(SetTurn, TogglesOrStores) {
    TPosition pos;
    pos.SetTurn(GetParam().Before);
    pos.SetTurn(GetParam().Value);
    EXPECT_EQ(pos.GetTurn(), GetParam().After);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetTurn,
                         testing::Values(TTurnCase{1, TurnToggle, 0}, TTurnCase{0, TurnToggle, 1},
                                         TTurnCase{1, 0, 0}, TTurnCase{0, 1, 1}, TTurnCase{1, 1, 1},
                                         TTurnCase{0, 0, 0}),
                         [](const testing::TestParamInfo<TTurnCase>& row) {
                             auto side = [](int s) { return s == 1 ? "White" : "Black"; };
                             const TTurnCase& c = row.param;
                             // Names each row by its state and call: {1, TurnToggle, 0} becomes
                             // WhiteToggled and {0, 1, 1} becomes BlackSetWhite.
                             return std::string(side(c.Before)) +
                                    (c.Value == TurnToggle ? "Toggled"
                                                           : std::string("Set") + side(c.Value));
                         });

TEST(Position, TwoTogglesRestoreTheSideToMove) {
    for (std::uint8_t side : {0, 1}) {
        TPosition pos;
        pos.SetTurn(side);
        pos.SetTurn(TurnToggle);
        pos.SetTurn(TurnToggle);
        EXPECT_EQ(pos.GetTurn(), side);
    }
}

struct TCellExpectation {
    int File, Rank;
    TCell Cell;
};

struct TLayoutCase {
    const char* Name;
    const TLayout* Layout;
    int White, Black, Empty;
    std::vector<TCellExpectation> Cells;
};

class Layout : public testing::TestWithParam<TLayoutCase> {};

// LoadStartLayout only stores the layout; the board changes at ResetToStart, which fills the cells
// from it and leaves the turn. The test begins with a white piece on d5, a black one on e4 and
// black to move, so a stray write to the board or the turn would show.
TEST_P(Layout, LoadAloneChangesNoCellAndResetShowsTheLayout) {
    const TLayoutCase& c = GetParam();
    TPosition pos =
        Pos("......../......../......../...w..../....b.../......../......../........ b rect");
    const TPosition before = pos;
    pos.LoadStartLayout(*c.Layout);
    for (int f = 0; f <= 7; ++f)
        for (int r = 1; r <= 8; ++r) ASSERT_EQ(pos.GetCell(f, r), before.GetCell(f, r));

    pos.ResetToStart();
    EXPECT_EQ(pos.GetTurn(), 0);  // the side to move stays
    for (const auto& cell : c.Cells)
        EXPECT_EQ(pos.GetCell(cell.File, cell.Rank), cell.Cell)
            << FormatSquare({std::uint8_t(cell.File), std::uint8_t(cell.Rank)});
    EXPECT_EQ(CountCells(pos, CellWhite), c.White);
    EXPECT_EQ(CountCells(pos, CellBlack), c.Black);
    EXPECT_EQ(CountCells(pos, CellEmpty), c.Empty);
    for (int f = 0; f <= 7; ++f) {
        for (int r = 1; r <= 8; ++r) {
            // The layout table runs file by file, eight ranks each: a1 is entry 0, d3 is 3 * 8 + 3
            // - 1 = 26 and h8 is 63.
            EXPECT_EQ(pos.GetCell(f, r), (*c.Layout)[f * 8 + r - 1]);
            // White's area mirrors black's through the centre.
            EXPECT_EQ(pos.GetCell(f, r) == CellWhite, pos.GetCell(7 - f, 9 - r) == CellBlack);
        }
    }
}

// The listed cells probe the edges of the areas. In the rectangle d3 (3, 3) is white and its
// mirror e6 (4, 6) black; in the triangle a4 is the last white square on its rank and b4 beside it
// is already empty.
INSTANTIATE_TEST_SUITE_P(
    Both, Layout,
    testing::Values(
        TLayoutCase{"Rectangle",
                    &RectangleLayout,
                    12,
                    12,
                    40,
                    {{0, 1, 1}, {3, 3, 1}, {4, 6, 0}, {7, 8, 0}, {4, 4, 2}}},
        TLayoutCase{
            "Triangle", &TriangleLayout, 10, 10, 44, {{0, 4, 1}, {1, 4, 2}, {7, 5, 0}, {6, 5, 2}}}),
    TCaseName());

TEST(Position, ResetToStartMidGameRestoresTheLayoutOfTheGameInProgress) {
    for (const char* start : {RectWhite, TriWhite}) {
        TPosition pos = Pos(start);
        const TPosition initial = pos;
        pos.MakeMove(pos.GenerateMoves()[0]);
        pos.SetTurn(TurnToggle);
        pos.MakeMove(pos.GenerateMoves()[0]);
        ASSERT_NE(pos, initial);
        // ResetToStart keeps the turn, so this second toggle, after one ply by each side, hands
        // the move back to white as in the start.
        pos.SetTurn(TurnToggle);
        pos.ResetToStart();
        EXPECT_EQ(pos, initial) << start;
    }
}

// The jump passes over white's own d1, which must stay where it is: nothing is captured. The turn
// stays too, so a caller that plays on has to toggle it.
TEST(Position, MakeMoveCarriesThePieceAndKeepsTheTurn) {
    TPosition pos = Pos(RectWhite);
    pos.MakeMove(*ParseMove("c1-e1"));
    EXPECT_EQ(pos.GetCell(2, 1), CellEmpty);
    EXPECT_EQ(pos.GetCell(4, 1), CellWhite);
    EXPECT_EQ(pos.GetCell(3, 1), CellWhite);
    EXPECT_EQ(pos.GetTurn(), 1);
}

// Every move of a few positions, made in each of the three forms and taken back by moving the
// piece home, gives back the same position.
TEST(Position, MoveAndUndoRestoreTheBoardInAllThreeForms) {
    for (const char* text :
         {RectWhite, RectBlack, TriBlack,
          "b.b.w.../.wbw.b../..b.w.../w.b..bw./.bwb.w../..w.b.../bw.w.b../.b.w..wb b tri"}) {
        const TPosition pos = Pos(text);
        for (const TMove m : pos.GenerateMoves()) {
            TPosition a = pos, b = pos, c = pos;
            a.MakeMove(m);
            b.MovePiece(m.From, m.To);
            c.MovePiece(m.From.File, m.From.Rank, m.To.File, m.To.Rank);
            EXPECT_EQ(a, b);
            EXPECT_EQ(a, c);
            EXPECT_EQ(a.GetCell(m.From.File, m.From.Rank), CellEmpty);
            EXPECT_EQ(a.GetCell(m.To.File, m.To.Rank), pos.GetTurn());
            // From and to are enough for the undo even after a chain of jumps, because the pieces
            // jumped over were never touched and the turn was not changed.
            a.MovePiece(m.To, m.From);
            EXPECT_EQ(a, pos) << text << " " << FormatMove(m);
        }
    }
}

TEST(Position, AssignCopiesTheBoardTheStartingLayoutAndTheTurn) {
    TPosition game = Pos(TriBlack);
    game.MakeMove(*ParseMove("h5-h4"));
    TPosition copy = Pos(RectWhite);
    copy.Assign(game);
    EXPECT_EQ(copy, game);
    EXPECT_EQ(copy.GetTurn(), 0);
    EXPECT_EQ(copy.GetStartCell(0, 4), CellWhite);  // a4: the triangle's area
    EXPECT_EQ(copy.GetStartCell(2, 3), CellEmpty);  // c3: the rectangle's only
    // The move h5-h4 emptied h5 and the rectangle has no piece there, so a black piece on h5 after
    // the reset can only come from the copied triangle layout.
    copy.ResetToStart();
    EXPECT_EQ(copy.GetCell(7, 5), CellBlack);
}

struct TPackCase {
    const char* Move;
    std::uint32_t Packed;
};

class MovePacking : public testing::TestWithParam<TPackCase> {};

// The bytes from lowest to highest are from file, from rank, to file, to rank, with files counted
// from 0. For b3-g7 they are 1, 3, 6, 7, which makes 0x07060301.
TEST_P(MovePacking, LowestByteIsTheFromFileHighestTheToRank) {
    const TMove m = *ParseMove(GetParam().Move);
    EXPECT_EQ(m.Pack(), GetParam().Packed);
    EXPECT_EQ(TMove::Unpack(GetParam().Packed), m);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovePacking,
    testing::Values(TPackCase{"a1-a1", 0x01000100u}, TPackCase{"c1-e1", 0x01040102u},
                    TPackCase{"h8-a1", 0x01000807u}, TPackCase{"b3-g7", 0x07060301u}),
    [](const testing::TestParamInfo<TPackCase>& row) { return MoveName(row.param.Move); });

// Ranks start at 1, so the null move packs to 0x01000100 and not to zero. IsNull looks for equal
// squares, not for a1: e4-e4 is null as well, and ParseMove accepts it without judging legality.
TEST(MovePacking, NullMoveIsA1A1AndOnlyFromEqualsToIsNull) {
    EXPECT_EQ(NullMove, *ParseMove("a1-a1"));
    EXPECT_TRUE(NullMove.IsNull());
    EXPECT_TRUE(ParseMove("e4-e4")->IsNull());
    EXPECT_FALSE(ParseMove("a1-a2")->IsNull());
    static_assert(sizeof(TMove) == 4 && sizeof(TSquare) == 2);
}

}  // namespace
}  // namespace pinarki::test
