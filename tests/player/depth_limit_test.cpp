// The search's depth limit: every level keeps a move list on the stack, so a position in which
// each node has a single move must not be searched to a depth that the stack cannot hold.
#include <gtest/gtest.h>

#include "helpers.h"
#include "notation.h"
#include "search.h"

namespace pinarki::test {
namespace {

// White's one piece on h7 can only step to h8 and back (black fills the rest of the board), and
// white's distance is 2, so the race search runs; every node has exactly one move.
constexpr const char* Corridor =
    "bbbbbbb./bbbbbbbw/bbbbbbbb/bbbbbbbb/bbbbbbbb/bbbbbbbb/bbbbbbbb/bbbbbbbb w rect";

TEST(DepthLimit, ASingleMoveCorridorIsSearchedToTheLimitAndNoDeeper) {
    const TPosition pos = Pos(Corridor);
    ASSERT_EQ(pos.GenerateMoves().size(), 1);
    for (const bool exhaustive : {true, false}) {
        TSearchOptions options;
        options.Exhaustive = exhaustive;
        for (std::int32_t asked : {MaxSearchDepth, MaxSearchDepth + 1, 100000, INT32_MAX}) {
            const TSearchResult r = Search(pos, asked, options);
            EXPECT_EQ(r.Kind, TSearchKind::Race);
            EXPECT_EQ(r.Depth, MaxSearchDepth) << asked;
            EXPECT_EQ(FormatMove(r.Move), "h7-h8");
            // One node a level, and the leaf; the normal search asks its root moves twice (for
            // the best placement first), so it may visit each level twice, never one more.
            if (exhaustive)
                EXPECT_EQ(r.Nodes, std::uint64_t(MaxSearchDepth) + 1) << asked;
            else
                EXPECT_LE(r.Nodes, 2 * (std::uint64_t(MaxSearchDepth) + 1)) << asked;
        }
    }
}

}  // namespace
}  // namespace pinarki::test
