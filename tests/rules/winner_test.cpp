// The test for a winner, on both engines, with either side to move.
#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "convert.h"
#include "helpers.h"

namespace pinarki::test {
namespace {

// Checks who has won on fixed boards, asking both the position itself and its counterpart from
// oracle::ToLiteral. Each row gives a board and a layout without the side to move. The test adds
// each side in turn, so every board is checked four times against one expected answer, and a
// winner that depended on the turn would fail.
struct TWinnerCase {
    const char* Name;
    const char* Board;  // the board field only
    const char* Layout;
    // CellWhite, CellBlack or NoWinner.
    std::uint8_t Winner;
};

class Winner : public testing::TestWithParam<TWinnerCase> {};

TEST_P(Winner, IsTheSameWhicheverSideIsToMove) {
    for (const char* side : {"w", "b"}) {
        // Puts the three fields together in the order the notation wants: board, side, layout.
        const TPosition pos =
            Pos(std::string(GetParam().Board) + " " + side + " " + GetParam().Layout);
        // The side is added to the failure message, since both passes of the loop share one test
        // name.
        EXPECT_EQ(pos.Winner(), GetParam().Winner) << side;
        EXPECT_EQ(oracle::ToLiteral(pos)->Winner(), GetParam().Winner) << side;
    }
}

// White wins by filling the upper right area with white pieces, black by filling the lower left:
// 12 squares each on the rectangle, 10 on the triangle. One black piece on e6 among 11 white ones
// denies white the win, and black then wins only if its own area is full. With both areas full the
// answer is white, whoever is to move.
INSTANTIATE_TEST_SUITE_P(
    Cases, Winner,
    testing::Values(
        TWinnerCase{"RectangleStart",
                    "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww....",
                    "rect", NoWinner},
        TWinnerCase{"TriangleStart",
                    "....bbbb/.....bbb/......bb/.......b/w......./ww....../www...../wwww....",
                    "tri", NoWinner},
        TWinnerCase{"WhiteFilledRectangle",
                    "....wwww/....wwww/....wwww/......../......../......../......../bbbb....",
                    "rect", CellWhite},
        TWinnerCase{"BlackFilledRectangle",
                    "....w.../......../......../......../......../bbbb..../bbbb..../bbbb....",
                    "rect", CellBlack},
        TWinnerCase{"BothFilledWhiteFirst",
                    "....wwww/....wwww/....wwww/......../......../bbbb..../bbbb..../bbbb....",
                    "rect", CellWhite},
        TWinnerCase{"BlackPieceInWhitesTarget",
                    "....wwww/....wwww/....bwww/......../......../......../......../........",
                    "rect", NoWinner},
        TWinnerCase{"BlackPieceInWhitesTargetBlackFilled",
                    "....wwww/....wwww/....bwww/......../......../bbbb..../bbbb..../bbbb....",
                    "rect", CellBlack},
        TWinnerCase{"EmptySquareInTarget",
                    "....wwww/....wwww/.....www/....w.../......../......../......../........",
                    "rect", NoWinner},
        TWinnerCase{"WhiteFilledTriangle",
                    "....wwww/.....www/......ww/.......w/......../......../......../b.......",
                    "tri", CellWhite},
        // The same ten white pieces leave e6, e7 and f6 of the rectangle's area unfilled.
        TWinnerCase{"TriangleShapeOnRectangle",
                    "....wwww/.....www/......ww/.......w/......../......../......../b.......",
                    "rect", NoWinner},
        TWinnerCase{"BlackFilledTriangle",
                    "......../......../......../......../b......./bb....../bbb...../bbbb...w",
                    "tri", CellBlack},
        TWinnerCase{"WhitePieceInBlacksTriangle",
                    "......../......../......../......../b......./bb....../bbb...../bbbw....",
                    "tri", NoWinner}),
    TCaseName());

}  // namespace
}  // namespace pinarki::test
