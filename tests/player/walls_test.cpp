// The strong search and walls: under the standard rules a side whose last pieces at home are shut
// in cannot lose while they stay so, so the side ahead that shut them in must let them out to win.
//
//  - Shut-in positions, made by hand (the side to move ahead and the other's pieces at home
//    walled in by its pieces on their own target's squares): the strong search lets a piece out
//    within three of its moves, the other side answering with the same search.
//  - Where no piece is shut in, seeing walls in the search's nodes costs nothing: the node counts
//    are those of the search that saw them at its leaves alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "engine.h"
#include "helpers.h"
#include "notation.h"
#include "position.h"
#include "search.h"
#include "strongeval.h"

namespace pinarki {
namespace {

using test::Pos;

struct TWallCase {
    const char* Name;
    const char* Position;  // the side to move has walled the other's pieces in at home
    std::int32_t Depth;
};

class StrongWalls : public testing::TestWithParam<TWallCase> {};

TEST_P(StrongWalls, TheSideAheadLetsThePiecesOutWithinThreeMoves) {
    const TWallCase& c = GetParam();
    TPosition pos = Pos(c.Position);
    const std::uint8_t walled = pos.GetTurn() ^ 1;
    ASSERT_TRUE(ShutInAtHome(pos, walled));
    TEngine engine;
    std::vector<std::string> played;
    bool opened = false;
    for (int turn = 0; turn < 3 && !opened; ++turn) {
        const TSearchResult ours = engine.StrongSearch(pos, c.Depth, {});
        if (turn == 0) {
            EXPECT_GT(ours.Score, 0) << "the side to move is ahead";
        }
        ASSERT_TRUE(pos.IsLegalMove(ours.Move));
        played.push_back(FormatMove(ours.Move));
        pos.MakeMove(ours.Move);
        pos.SetTurn(TurnToggle);
        opened = !ShutInAtHome(pos, walled);
        if (opened || pos.Winner() != NoWinner) break;
        const TSearchResult theirs = engine.StrongSearch(pos, c.Depth, {});
        ASSERT_TRUE(pos.IsLegalMove(theirs.Move));
        played.push_back(FormatMove(theirs.Move));
        pos.MakeMove(theirs.Move);
        pos.SetTurn(TurnToggle);
    }
    std::string line;
    for (const std::string& m : played) line += m + ' ';
    EXPECT_TRUE(opened) << "played " << line << "to " << FormatPosition(pos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrongWalls,
    testing::Values(
        // From an unfinished game: black on white's target all round a2 and a3; thirteen moves
        // open a way out, and at two seconds a move the search used to play e1-f1, which keeps
        // them in.
        TWallCase{"TwoPiecesInTheRectangle",
                  "....ww.w/....wwww/.....www/b..b..../bb....../wbb...../wbbb..../b..bb... b rect",
                  8},
        TWallCase{"TwoPiecesInTheRectangleColoursSwapped",
                  "...ww..w/....wwwb/.....wwb/......ww/....w..w/bbb...../bbbb..../b.bb.... w rect",
                  8},
        // a1 alone, every other square of white's triangle black: the wall itself cannot move, so
        // black opens it from its edge, two moves at least.
        TWallCase{"OnePieceInTheTriangle",
                  ".....www/......ww/.......w/....ww../b...b.w./bb....../bbb...../wbbb.... b tri",
                  8},
        TWallCase{"OnePieceInTheTriangleColoursSwapped",
                  "....wwwb/.....www/......ww/.b.w...w/..bb..../b......./bb....../bbb..... w tri",
                  8}),
    test::TCaseName());

// Where no piece is shut in the walls change nothing in the search, so its node counts stay
// those of the search that saw walls at its leaves only (measured before the nodes saw them).
struct TNodeCountCase {
    const char* Name;
    const char* Position;
    std::int32_t Depth;
    std::uint64_t Nodes;
};

class StrongWallsCost : public testing::TestWithParam<TNodeCountCase> {};

TEST_P(StrongWallsCost, NothingWhereNoPieceIsShutIn) {
    const TNodeCountCase& c = GetParam();
    TEngine engine;
    EXPECT_EQ(engine.StrongSearch(Pos(c.Position), c.Depth, {}).Nodes, c.Nodes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrongWallsCost,
    testing::Values(
        TNodeCountCase{"RectangleStart",
                       "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w "
                       "rect",
                       8, 138052},
        TNodeCountCase{"TriangleStart",
                       "....bbbb/.....bbb/......bb/.......b/w......./ww....../www...../wwww.... w "
                       "tri",
                       8, 79646},
        TNodeCountCase{"RectangleMiddlegame",
                       "...bb.b./...b..b./....bbbb/...bb.../.bw..w../wwww.ww./.w..w.../.w.w.... w "
                       "rect",
                       8, 378972},
        TNodeCountCase{"RectangleMiddlegameBlack",
                       "......w./..bw..bw/..b..b.b/...b.ww./.bw.bw../.w..w.w./.b.bww../.bb..... b "
                       "rect",
                       8, 248124},
        TNodeCountCase{"TriangleMiddlegame",
                       "....b.bw/...b.bb./..b...b./.....wwb/wb..w.../..w...../.wb...../.www.... w "
                       "tri",
                       8, 162149},
        TNodeCountCase{"TriangleMiddlegameBlack",
                       "....b.bw/...b.bb./..b...b./.....wwb/wb..w.../..ww..../.wb...../..ww.... b "
                       "tri",
                       8, 108074}),
    test::TCaseName());

}  // namespace
}  // namespace pinarki
