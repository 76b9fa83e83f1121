// The path of a move: checked on every move of a few hundred positions against a brute-force
// search of all chains of jumps on the board itself.
#include "jumppath.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "case_name.h"
#include "corpus.h"
#include "helpers.h"
#include "notation.h"

namespace pinarki::test {
namespace {

// Whether a piece on (f, r) can jump in direction (df, dr) on `pos` with its origin emptied.
bool CanJump(const TPosition& pos, TSquare origin, int f, int r, int df, int dr) {
    const int of = f + df, orank = r + dr, lf = f + 2 * df, lr = r + 2 * dr;
    if (lf < 0 || lf > 7 || lr < 1 || lr > 8) return false;
    const auto occupied = [&](int file, int rank) {
        if (file == origin.File && rank == origin.Rank) return false;
        return pos.GetCell(file, rank) != CellEmpty;
    };
    return occupied(of, orank) && !occupied(lf, lr);
}

constexpr std::array<std::pair<int, int>, 4> Directions = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

// The fewest jumps of any chain from `origin` to each square, by trying every chain.
void AllChains(const TPosition& pos, TSquare origin, int f, int r, int length,
               std::array<bool, 64>& onPath, std::array<int, 64>& fewest) {
    for (const auto& [df, dr] : Directions) {
        if (!CanJump(pos, origin, f, r, df, dr)) continue;
        const int lf = f + 2 * df, lr = r + 2 * dr, sq = SquareIndex(lf, lr);
        if (onPath[std::size_t(sq)]) continue;
        fewest[std::size_t(sq)] = std::min(fewest[std::size_t(sq)], length + 1);
        onPath[std::size_t(sq)] = true;
        AllChains(pos, origin, lf, lr, length + 1, onPath, fewest);
        onPath[std::size_t(sq)] = false;
    }
}

TEST(JumpPath, EveryMoveOfManyPositionsFollowsTheRulesByAShortestChain) {
    int chains = 0, longChains = 0;
    const std::vector<TCorpusEntry>& corpus = Corpus();
    for (std::size_t i = 0; i < corpus.size() && i < 400; ++i) {
        const TPosition& pos = corpus[i].Position;
        for (const TMove move : Moves(pos.GenerateMoves())) {
            SCOPED_TRACE(FormatPosition(pos) + " " + FormatMove(move));
            const TJumpPath path = JumpPath(pos, move);
            ASSERT_GE(path.Length, 1);
            ASSERT_EQ(path.Squares[std::size_t(path.Length - 1)], IndexOf(move.To));
            const int df = move.To.File - move.From.File, dr = move.To.Rank - move.From.Rank;
            if (std::abs(df) + std::abs(dr) == 1) {
                EXPECT_EQ(path.Length, 1);
                continue;
            }
            // Each landing follows from the one before by one jump, and none comes twice.
            std::array<bool, 64> seen{};
            seen[std::size_t(IndexOf(move.From))] = true;
            TSquare at = move.From;
            for (int j = 0; j < path.Length; ++j) {
                const TSquare next = SquareOf(path.Squares[std::size_t(j)]);
                const int jf = next.File - at.File, jr = next.Rank - at.Rank;
                ASSERT_TRUE((std::abs(jf) == 2 && jr == 0) || (jf == 0 && std::abs(jr) == 2));
                ASSERT_TRUE(CanJump(pos, move.From, at.File, at.Rank, jf / 2, jr / 2));
                ASSERT_FALSE(seen[path.Squares[std::size_t(j)]]);
                seen[path.Squares[std::size_t(j)]] = true;
                at = next;
            }
            std::array<bool, 64> onPath{};
            onPath[std::size_t(IndexOf(move.From))] = true;
            std::array<int, 64> fewest;
            fewest.fill(INT_MAX);
            AllChains(pos, move.From, move.From.File, move.From.Rank, 0, onPath, fewest);
            EXPECT_EQ(path.Length, fewest[std::size_t(IndexOf(move.To))]);
            ++chains;
            longChains += path.Length >= 3;
        }
    }
    // The positions hold chains of every kind, long ones among them.
    EXPECT_GT(chains, 300);
    EXPECT_GT(longChains, 20);
}

struct TPathCase {
    const char* Name;
    const char* Position;
    const char* Move;
    const char* Path;  // the squares landed on; empty for no move
};

class Path : public testing::TestWithParam<TPathCase> {};

TEST_P(Path, IsTheSquaresLandedOnInOrder) {
    const TPosition pos = Pos(GetParam().Position);
    const TJumpPath path = JumpPath(pos, *ParseMove(GetParam().Move));
    std::string text;
    for (int i = 0; i < path.Length; ++i) {
        const TSquare s = SquareOf(path.Squares[std::size_t(i)]);
        text += std::string(text.empty() ? "" : " ") + char('a' + s.File) + char('0' + s.Rank);
    }
    EXPECT_EQ(text, GetParam().Path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Path,
    testing::Values(
        TPathCase{"Step",
                  "......../......../......../......../......../......../......../w....... w rect",
                  "a1-a2", "a2"},
        TPathCase{"ChainRoundACorner",
                  "......../......../......../......../......../......../....b.../wb.b.... w rect",
                  "a1-e3", "c1 e1 e3"},
        TPathCase{"NotAMove",
                  "......../......../......../......../......../......../......../w....... w rect",
                  "a1-a5", ""},
        TPathCase{"NoPieceOnTheOrigin",
                  "......../......../......../......../......../......../......../w....... w rect",
                  "b1-b2", ""}),
    TCaseName());

}  // namespace
}  // namespace pinarki::test
