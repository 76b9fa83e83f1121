// The strong search's table and keys: what is stored comes back exactly (negative scores, won
// games, moves from every corner), only within its search's generation; and the key after a move,
// changed by three exclusive ors, is the key computed afresh, along games of both layouts.
#include <gtest/gtest.h>

#include <cstdint>

#include "case_name.h"
#include "helpers.h"
#include "position.h"
#include "random.h"
#include "strongkeys.h"
#include "strongsearcher.h"
#include "strongtable.h"

namespace pinarki {
namespace {

struct TEntryCase {
    const char* Name;
    TMove Move;
    std::int32_t Score, Depth;
    TStrongBound Bound;
};

const TEntryCase EntryCases[] = {
    {"Plain", {{2, 3}, {2, 4}}, 125, 6, TStrongBound::Exact},
    {"Negative", {{7, 8}, {5, 8}}, -19999, 1, TStrongBound::Upper},
    {"Won", {{0, 1}, {7, 8}}, StrongWinScore - 3, 60, TStrongBound::Lower},
    {"Lost", {{7, 1}, {0, 8}}, -(StrongWinScore - 2), 0, TStrongBound::Exact},
    {"NoMove", NullMove, 0, 9, TStrongBound::Upper},
};

class StrongTableEntry : public testing::TestWithParam<TEntryCase> {};

TEST_P(StrongTableEntry, ComesBackWithinItsSearchOnly) {
    const TEntryCase& c = GetParam();
    TStrongTable table(1 << 20);
    table.NewSearch(false);
    const std::uint64_t key = 0x0123456789ABCDEFull;
    table.Store(key, c.Move, c.Score, c.Depth, c.Bound);
    TStrongHit hit;
    ASSERT_TRUE(table.Probe(key, hit));
    EXPECT_EQ(hit.Move, c.Move);
    EXPECT_EQ(hit.Score, c.Score);
    EXPECT_EQ(hit.Depth, c.Depth);
    EXPECT_EQ(hit.Bound, c.Bound);
    // Another position of the same bucket is not it.
    EXPECT_FALSE(table.Probe(key ^ (std::uint64_t{1} << 63), hit));
    // Going on from the search keeps it; a new search does not see it.
    table.NewSearch(true);
    EXPECT_TRUE(table.Probe(key, hit));
    table.NewSearch(false);
    EXPECT_FALSE(table.Probe(key, hit));
}

INSTANTIATE_TEST_SUITE_P(StrongTable, StrongTableEntry, testing::ValuesIn(EntryCases),
                         test::TCaseName());

TEST(StrongTable, ABoundWithoutAMoveKeepsTheMoveItHad) {
    TStrongTable table(1 << 20);
    table.NewSearch(false);
    const TMove move{{3, 3}, {3, 4}};
    table.Store(42, move, 10, 3, TStrongBound::Lower);
    table.Store(42, NullMove, -5, 4, TStrongBound::Upper);
    TStrongHit hit;
    ASSERT_TRUE(table.Probe(42, hit));
    EXPECT_EQ(hit.Move, move);
    EXPECT_EQ(hit.Score, -5);
    EXPECT_EQ(hit.Depth, 4);
}

TEST(StrongTable, ManySearchesLater) {
    // Past the last generation the table starts afresh rather than mistake an old entry.
    TStrongTable table(1 << 20);
    table.NewSearch(false);
    table.Store(7, NullMove, 1, 1, TStrongBound::Exact);
    TStrongHit hit;
    for (int i = 0; i < 600; ++i) {
        table.NewSearch(false);
        EXPECT_FALSE(table.Probe(7, hit)) << i;
    }
}

TEST(StrongKeys, TheKeyAfterAMoveIsTheKeyAfresh) {
    for (const char* start : {test::RectWhite, test::TriBlack}) {
        TRandom random(11);
        for (int game = 0; game < 20; ++game) {
            TPosition pos = test::Pos(start);
            std::uint64_t key = strong::KeyOf(pos);
            for (int ply = 0; ply < 80 && pos.Winner() == NoWinner; ++ply) {
                const TMoveList moves = pos.GenerateMoves();
                if (moves.empty()) break;
                int pick = 0;
                for (int d = 0; d < 3; ++d) pick = pick * 10 + random.Draw();
                const TMove m = moves[pick % moves.size()];
                key = strong::KeyAfter(key, pos.GetTurn(), IndexOf(m.From), IndexOf(m.To));
                pos.MakeMove(m);
                pos.SetTurn(TurnToggle);
                ASSERT_EQ(key, strong::KeyOf(pos)) << start << " game " << game << " ply " << ply;
            }
        }
    }
    // The side to move, the layout and the home rule each change the key.
    TPosition pos = test::Pos(test::RectWhite);
    const std::uint64_t key = strong::KeyOf(pos);
    EXPECT_NE(key, strong::KeyOf(test::Pos(test::RectBlack)));
    pos.SetHomeRule(true);
    EXPECT_NE(key, strong::KeyOf(pos));
    TPosition other = test::Pos(test::RectWhite);
    other.LoadStartLayout(TriangleLayout);
    EXPECT_NE(key, strong::KeyOf(other));
}

}  // namespace
}  // namespace pinarki
