// The strong player's root gives in rather than hold the game up at home.
//
//  - Once the enemy has lacked only a few squares of its target for the mover's last turns, the
//    root keeps only the moves that leave the mover the fewest pieces there: one at home leaves,
//    by a step or a jump, and one already out does not come back. Further from the end, and
//    under the home rule, every move stays.
//  - It waits its turns first: one turn short, or with a turn further from the end among them,
//    or without the game's earlier positions, every move stays.
//  - The strong search plays a leaving move once it has waited, though the enemy then wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "case_name.h"
#include "engine.h"
#include "helpers.h"
#include "holdup.h"
#include "notation.h"
#include "position.h"

namespace pinarki::test {
namespace {

// Black's target is full but for d3, where white's last piece at home stands.
constexpr const char* HeldUp =
    "....wwww/....wwww/......ww/....w.../....b.../bbbw..../bbbb..../bbbb.... w rect";

struct THoldUpCase {
    const char* Name;
    const char* Position;
    bool HomeRule;
    const char* Kept;     // the moves the root keeps; empty: every legal move but Dropped
    const char* Dropped;  // with Kept empty, the legal moves it drops
};

const THoldUpCase HoldUpCases[] = {
    // Either step out; every other move leaves white's piece at home.
    {"TheLastPieceLeaves", HeldUp, false, "d3-d4 d3-e3", ""},
    // From a game between two strong players that ran to the move limit: black left b3 open and
    // white stayed on d3. The jump over c3 and b4 leaves; the one that stops on b3 stays home.
    {"LeavesWithASquareOpen",
     "....wwww/....wwww/.....ww./......w./.b....../b.bw..../bbbbb.../bbbb.... w rect", false,
     "d3-d4 d3-e3 d3-b5", ""},
    // Black lacks b3 and d3 and white has no piece at home: white may do anything but step in.
    {"NoPieceComesBack",
     "....wwww/....wwww/.....www/.....b../...w..b./b.b...../bbbb..../bbbb.... w rect", false, "",
     "d4-d3"},
    // Black lacks five squares: nothing is near its end yet.
    {"FiveSquaresShort",
     "....wwww/....wwww/.....www/.....b.b/...w..bb/b.b....b/bb....../bbb..... w rect", false, "",
     ""},
    // Under the home rule a piece at home holds nothing up: every move stays.
    {"NotUnderTheHomeRule",
     "....wwww/....wwww/.....ww./......w./.b....../b.bw..../bbbbb.../bbbb.... w rect", true, "",
     ""},
    {"Start", RectWhite, false, "", ""},
};

class RootHoldUp : public testing::TestWithParam<THoldUpCase> {};

// A game that has stood at `pos` for the mover's last `turns` turns, the other side's turns in
// between: the positions before `pos`, oldest first.
std::vector<TPosition> Waited(const TPosition& pos, int turns) {
    TPosition other = pos;
    other.SetTurn(TurnToggle);
    std::vector<TPosition> earlier;
    for (int i = 0; i < turns; ++i) {
        earlier.push_back(pos);
        earlier.push_back(other);
    }
    return earlier;
}

std::vector<std::string> Sorted(const std::vector<TMove>& moves) {
    std::vector<std::string> text;
    for (TMove m : moves) text.push_back(FormatMove(m));
    std::sort(text.begin(), text.end());
    return text;
}

TEST_P(RootHoldUp, KeepsTheMovesThatLeaveTheFewestAtHome) {
    const THoldUpCase& c = GetParam();
    TPosition pos = Pos(c.Position);
    pos.SetHomeRule(c.HomeRule);
    ASSERT_EQ(pos.Winner(), NoWinner);
    const TMoveList all = pos.GenerateMoves();
    const TMoveList kept = RootMovesWithoutHoldUp(pos, all, Waited(pos, HoldUpPatience));

    std::vector<TMove> expected;
    if (*c.Kept != '\0') {
        expected = Moves(c.Kept);
    } else {
        const std::vector<TMove> dropped = Moves(c.Dropped);
        for (TMove m : dropped) ASSERT_TRUE(all.contains(m)) << FormatMove(m);
        for (TMove m : all)
            if (std::find(dropped.begin(), dropped.end(), m) == dropped.end())
                expected.push_back(m);
    }
    EXPECT_EQ(Sorted(Moves(kept)), Sorted(expected));
    // The kept moves keep the generator's order, which the root's ordering starts from.
    std::vector<TMove> inOrder;
    for (TMove m : all)
        if (kept.contains(m)) inOrder.push_back(m);
    EXPECT_EQ(Text(Moves(kept)), Text(inOrder));
}

INSTANTIATE_TEST_SUITE_P(StrongSearch, RootHoldUp, testing::ValuesIn(HoldUpCases), TCaseName());

TEST(StrongSearch, TheRootWaitsItsTurnsBeforeItGivesIn) {
    const TPosition pos = Pos(HeldUp);
    const TMoveList all = pos.GenerateMoves();
    ASSERT_GT(all.size(), 2);
    const auto kept = [&](const std::vector<TPosition>& earlier) {
        return RootMovesWithoutHoldUp(pos, all, earlier).size();
    };
    EXPECT_EQ(kept({}), all.size());
    EXPECT_EQ(kept(Waited(pos, HoldUpPatience - 1)), all.size());
    EXPECT_EQ(kept(Waited(pos, HoldUpPatience)), 2);
    // The oldest of those turns stood further from black's end (here the start itself).
    std::vector<TPosition> broken = Waited(pos, HoldUpPatience);
    broken[0] = Pos(RectWhite);
    EXPECT_EQ(kept(broken), all.size());
}

// Black then fills d3 in a few moves; staying would hold the game up for ever. Without the
// game's earlier positions the search stays.
TEST(StrongSearch, PlaysALeavingMoveOnceItHasWaited) {
    const TPosition pos = Pos(HeldUp);
    const std::vector<TMove> leaving = Moves("d3-d4 d3-e3");
    const std::vector<TPosition> earlier = Waited(pos, HoldUpPatience);
    TSearchOptions options;
    pinarki::TEngine engine;
    const TMove waiting = engine.StrongSearch(pos, 4, options).Move;
    EXPECT_EQ(std::find(leaving.begin(), leaving.end(), waiting), leaving.end())
        << FormatMove(waiting);
    options.Earlier = earlier;
    const TMove given = engine.StrongSearch(pos, 4, options).Move;
    EXPECT_NE(std::find(leaving.begin(), leaving.end(), given), leaving.end()) << FormatMove(given);
}

}  // namespace
}  // namespace pinarki::test
