// The literal engine's own machinery: the reach tree, the heap lists and their release, the
// stop request, the conversions. What it answers about the game is checked, side by side with
// the program's engine, in the rules tests.
#include "literal.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "convert.h"
#include "notation.h"
#include "search.h"

namespace pinarki::oracle {
namespace {

std::unique_ptr<LiteralPosition> Literal(const char* text) {
    const TParsedPosition parsed = ParsePosition(text);
    EXPECT_TRUE(parsed.Position.has_value()) << parsed.Error;
    return ToLiteral(parsed.Position.value_or(TPosition{}));
}

std::string Text(const TMoveNode* list) {
    std::string out;
    for (; list != nullptr; list = list->Next) {
        if (!out.empty()) out += ' ';
        out += FormatMove(list->Move);
    }
    return out;
}

// The chains of a reach tree, each written from the root to a leaf, in walk order.
void Chains(const TJumpNode* node, std::string path, std::vector<std::string>& out) {
    path += (path.empty() ? "" : "-") + FormatSquare({node->File, node->Rank});
    bool leaf = true;
    for (int i = 0; i <= 3; ++i) {
        for (int slot : {i, i + 4}) {
            if (node->Children[slot] == nullptr) continue;
            EXPECT_EQ(node->Children[slot]->Parent, node);
            leaf = false;
            Chains(node->Children[slot], path, out);
        }
    }
    if (leaf) out.push_back(path);
}

void ExpectNothingLive() {
    EXPECT_EQ(LiveCounts().JumpNodes, 0);
    EXPECT_EQ(LiveCounts().MoveNodes, 0);
    EXPECT_EQ(LiveCounts().ScratchPositions, 0);
}

// One destination reached by two chains: white a1, black b1, a2, c2, b3.
constexpr const char* TwoChains =
    "......../......../......../......../......../.b....../b.b...../wb...... w rect";

TEST(LiteralReach, TwoChainsToOneSquareKeepBothPathsInTheTreeAndTheFirstInTheList) {
    auto pos = Literal(TwoChains);
    TJumpNode* root = nullptr;
    pos->BuildReach(&root, nullptr, 0, 1, true);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent, nullptr);
    EXPECT_EQ(LiveCounts().JumpNodes, 7);

    std::vector<std::string> chains;
    Chains(root, "", chains);
    EXPECT_EQ(chains, (std::vector<std::string>{"a1-c1-c3-a3", "a1-a3-c3-c1"}));

    TMoveNode* list = nullptr;
    LiteralPosition::CollectMoves(root, root, list);
    EXPECT_EQ(Text(list), "a1-a3 a1-c3 a1-c1");
    LiteralPosition::FreeReach(root);
    LiteralPosition::FreeMoves(list);
    ExpectNothingLive();
}

TEST(LiteralReach, NotOnPathComparesTheAncestorsButNotTheNodeItself) {
    TJumpNode* root = nullptr;
    TJumpNode* a = LiteralPosition::NewJumpNode(&root, nullptr, 0, 1);
    TJumpNode* b = LiteralPosition::NewJumpNode(&a->Children[4], a, 2, 1);
    TJumpNode* c = LiteralPosition::NewJumpNode(&b->Children[5], b, 2, 3);
    EXPECT_FALSE(LiteralPosition::NotOnPath(c, 0, 1));
    EXPECT_FALSE(LiteralPosition::NotOnPath(c, 2, 1));
    EXPECT_TRUE(LiteralPosition::NotOnPath(c, 2, 3));
    EXPECT_TRUE(LiteralPosition::NotOnPath(c, 4, 3));
    LiteralPosition::FreeReach(root);
    ExpectNothingLive();
}

// Every other square occupied, so the piece on a1 can chain through all sixteen squares of its
// parity class: the tree holds every path without repeats from the corner of a 4 x 4 grid.
TEST(LiteralReach, LargestTreeFromACorner) {
    auto pos =
        Literal("bbbbbbbb/.b.b.b.b/bbbbbbbb/.b.b.b.b/bbbbbbbb/.b.b.b.b/bbbbbbbb/wb.b.b.b w rect");
    ResetPeakCounts();
    TMoveNode* list = pos->GenerateMoves();
    EXPECT_EQ(ListSize(list), 15);
    EXPECT_EQ(LiveCounts().JumpNodes, 0);
    // 2,111 nodes, the root included: the most that any tree can hold.
    EXPECT_EQ(LiveCounts().PeakJumpNodes, 2111);
    LiteralPosition::FreeMoves(list);
    ExpectNothingLive();
}

TEST(LiteralList, LinksRunBothWaysAndFreeMovesReleasesEveryElement) {
    auto pos =
        Literal("....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect");
    TMoveNode* list = pos->GenerateMoves();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Prev, nullptr);
    EXPECT_EQ(LiveCounts().MoveNodes, 14);
    EXPECT_EQ(LiveCounts().JumpNodes, 0);  // each tree is gone before the next origin

    std::vector<TMove> forward, backward;
    const TMoveNode* tail = nullptr;
    for (const TMoveNode* e = list; e != nullptr; e = e->Next) {
        forward.push_back(e->Move);
        tail = e;
    }
    for (const TMoveNode* e = tail; e != nullptr; e = e->Prev)
        backward.insert(backward.begin(), e->Move);
    EXPECT_EQ(forward, backward);

    LiteralPosition::FreeMoves(list);
    LiteralPosition::FreeMoves(nullptr);
    ExpectNothingLive();
}

TEST(LiteralPosition, CreationClearsTheStopRequestAndAssignCopiesEverything) {
    LiteralPosition::StopThinking();
    ASSERT_TRUE(StopPending());
    LiteralPosition fresh;
    EXPECT_FALSE(StopPending());
    EXPECT_EQ(fresh.Turn, 1);
    for (int f = 0; f <= 7; ++f)
        for (int r = 1; r <= 8; ++r) EXPECT_EQ(fresh.Board[f][r] | fresh.StartBoard[f][r], 0);

    auto tri =
        Literal("......../......../......../......../......../......../w......./........ b tri");
    fresh.Assign(*tri);
    EXPECT_EQ(fresh.Turn, 0);
    EXPECT_EQ(fresh.GetCell(0, 2), CellWhite);
    EXPECT_EQ(fresh.StartBoard[0][4], CellWhite);  // a4 belongs to the triangle only
    EXPECT_EQ(fresh.StartBoard[4][8], CellBlack);
}

// The conversions keep the board, both starting areas and the side to move, whatever the board.
TEST(LiteralConvert, RoundTripsRandomBoards) {
    std::mt19937 rng(7);
    for (int i = 0; i < 200; ++i) {
        TPosition pos;
        pos.LoadStartLayout(i % 2 ? TriangleLayout : RectangleLayout);
        for (int f = 0; f <= 7; ++f)
            for (int r = 1; r <= 8; ++r) pos.SetCell(f, r, TCell(rng() % 3));
        pos.SetTurn(std::uint8_t(rng() % 2));
        auto literal = ToLiteral(pos);
        EXPECT_EQ(ToPosition(*literal), pos) << FormatPosition(pos);
        for (int f = 0; f <= 7; ++f)
            for (int r = 1; r <= 8; ++r) ASSERT_EQ(literal->GetCell(f, r), pos.GetCell(f, r));
    }
}

// A stop raised from inside the k-th pump is seen right after it, at whatever level of the
// search that pump was, and the unwinding releases every list and scratch position.
class LiteralStop : public testing::TestWithParam<int> {};

TEST_P(LiteralStop, ReleasesEverythingAndAnswersNullMove) {
    auto pos =
        Literal("....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect");
    const TLiteralSearch full = pos->Search(3);
    ASSERT_FALSE(full.Stopped);
    ASSERT_GT(full.Pumps, 3000u);
    // 0 stands for the very last pump, the one after the last root move.
    const int stopAt = GetParam() != 0 ? GetParam() : int(full.Pumps);

    int pumps = 0, reports = 0;
    ResetPeakCounts();
    const TLiteralSearch result = pos->Search(
        3, [&](std::int32_t, std::int32_t) { ++reports; },
        [&] {
            if (++pumps == stopAt) LiteralPosition::StopThinking();
        });
    EXPECT_EQ(result.Move, NullMove);
    EXPECT_TRUE(result.Stopped);
    // The nodes above the one that saw the request complete their move, pump included.
    EXPECT_GE(result.Pumps, std::uint64_t(stopAt));
    EXPECT_LE(result.Pumps, std::uint64_t(stopAt) + 2);
    if (stopAt == int(full.Pumps)) {
        EXPECT_EQ(result.Pumps, full.Pumps);
    }
    EXPECT_LT(result.Nodes, stopAt == int(full.Pumps) ? full.Nodes + 1 : full.Nodes);
    EXPECT_TRUE(StopPending());
    if (stopAt == int(full.Pumps)) {
        EXPECT_EQ(reports, 14);
    }
    EXPECT_EQ(LiveCounts().PeakScratchPositions, 3);  // one per level of depth >= 1
    ExpectNothingLive();
}

INSTANTIATE_TEST_SUITE_P(AtPump, LiteralStop, testing::Values(1, 2, 20, 200, 3000, 0),
                         [](const testing::TestParamInfo<int>& row) {
                             return row.param != 0 ? "Pump" + std::to_string(row.param)
                                                   : std::string("LastPump");
                         });

TEST(LiteralStop, ARequestBeforeTheSearchHasNoEffect) {
    auto pos =
        Literal("....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect");
    LiteralPosition::StopThinking();
    const TLiteralSearch result = pos->Search(2);
    EXPECT_FALSE(result.Stopped);
    EXPECT_FALSE(result.Move.IsNull());
    ExpectNothingLive();
}

}  // namespace
}  // namespace pinarki::oracle
