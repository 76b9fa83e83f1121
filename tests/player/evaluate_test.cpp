// The two evaluations, on both engines.
#include "evaluate.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "case_name.h"
#include "convert.h"
#include "helpers.h"
#include "notation.h"
#include "random.h"

namespace pinarki::test {
namespace {

// The weights per square as the rules print them: rank 8 in the first row, files a..h.
using TPrinted = std::array<std::array<int, 8>, 8>;

// Each entry is 16 - f - min(r, 7), with f counting files from 0, so the weights shrink towards
// h8. For a6 that is 16 - 0 - 6 = 10; h8 and h7 both give 16 - 7 - 7 = 2, which is why the first
// two rows are equal.
constexpr TPrinted ContactWhiteWeights = {{
    {9, 8, 7, 6, 5, 4, 3, 2},
    {9, 8, 7, 6, 5, 4, 3, 2},
    {10, 9, 8, 7, 6, 5, 4, 3},
    {11, 10, 9, 8, 7, 6, 5, 4},
    {12, 11, 10, 9, 8, 7, 6, 5},
    {13, 12, 11, 10, 9, 8, 7, 6},
    {14, 13, 12, 11, 10, 9, 8, 7},
    {15, 14, 13, 12, 11, 10, 9, 8},
}};
// Each entry is max(f, 2) + max(r, 2), shrinking towards a1: d8 gives 3 + 8 = 11, and the whole
// block a1 to c2 gives 4.
constexpr TPrinted ContactBlackWeights = {{
    {10, 10, 10, 11, 12, 13, 14, 15},
    {9, 9, 9, 10, 11, 12, 13, 14},
    {8, 8, 8, 9, 10, 11, 12, 13},
    {7, 7, 7, 8, 9, 10, 11, 12},
    {6, 6, 6, 7, 8, 9, 10, 11},
    {5, 5, 5, 6, 7, 8, 9, 10},
    {4, 4, 4, 5, 6, 7, 8, 9},
    {4, 4, 4, 5, 6, 7, 8, 9},
}};
// The base is 16 - f - r, with no cap on the rank, and it counts fivefold on files a to d and on
// ranks 1 and 2. Hence the jump between neighbours: d8 is 5 x 5 = 25 while e8 is just 4.
constexpr TPrinted RaceWhiteWeights = {{
    {40, 35, 30, 25, 4, 3, 2, 1},
    {45, 40, 35, 30, 5, 4, 3, 2},
    {50, 45, 40, 35, 6, 5, 4, 3},
    {55, 50, 45, 40, 7, 6, 5, 4},
    {60, 55, 50, 45, 8, 7, 6, 5},
    {65, 60, 55, 50, 9, 8, 7, 6},
    {70, 65, 60, 55, 50, 45, 40, 35},
    {75, 70, 65, 60, 55, 50, 45, 40},
}};
// The base is f + r, counted fivefold on files g and h and on ranks 7 and 8: f6 is 5 + 6 = 11, but
// g6 is 5 x 12 = 60.
constexpr TPrinted RaceBlackWeights = {{
    {40, 45, 50, 55, 60, 65, 70, 75},
    {35, 40, 45, 50, 55, 60, 65, 70},
    {6, 7, 8, 9, 10, 11, 60, 65},
    {5, 6, 7, 8, 9, 10, 55, 60},
    {4, 5, 6, 7, 8, 9, 50, 55},
    {3, 4, 5, 6, 7, 8, 45, 50},
    {2, 3, 4, 5, 6, 7, 40, 45},
    {1, 2, 3, 4, 5, 6, 35, 40},
}};

// Takes f from 0 to 7 and r from 1 to 8. The rows run from rank 8 down, so a7 is read from
// table[1][0].
int Printed(const TPrinted& table, int f, int r) {
    return table[8 - r][f];
}

struct TScores {
    std::int32_t Contact, Race;
};

// Both engines' scores with the random term off; they must agree.
TScores Evaluate(const TPosition& pos) {
    // With the noise off the scores are exact, so the tests can compare them for equality and
    // subtract one from another.
    TRandom off = TRandom::Off();
    const TScores fast{ContactEvaluate(pos, off), RaceEvaluate(pos, off)};
    // A disagreement between the engines is recorded with the position but does not end the test;
    // the caller still gets the fast engine's scores. Every test that calls this therefore checks
    // the second engine too.
    const auto literal = oracle::ToLiteral(pos);
    EXPECT_EQ(literal->ContactEvaluate({}), fast.Contact) << FormatPosition(pos);
    EXPECT_EQ(literal->RaceEvaluate({}), fast.Race) << FormatPosition(pos);
    return fast;
}

// The side to move is a parameter because both scores are taken from its point of view: the lone
// piece must belong to that side to show up as its own weight.
TPosition Lone(TCell cell, int f, int r, TCell side) {
    TPosition pos = Pos(
        std::string("......../......../......../......../......../......../......../........ ") +
        (side == CellWhite ? "w" : "b") + " rect");
    pos.SetCell(f, r, cell);
    return pos;
}

// A lone piece shows its own weight: the contact score is -10 x weight for its side, the race
// score 50 on a target square less 10 x weight.
TEST(Evaluate, WeightsOfEverySquareAreThePrintedOnes) {
    for (int f = 0; f <= 7; ++f) {
        for (int r = 1; r <= 8; ++r) {
            SCOPED_TRACE(FormatSquare({std::uint8_t(f), std::uint8_t(r)}));
            const TScores white = Evaluate(Lone(CellWhite, f, r, CellWhite));
            const TScores black = Evaluate(Lone(CellBlack, f, r, CellBlack));
            // A side's target is the set of squares the other side starts on, so white's is read
            // from the black cells. As 0 or 1 the flag switches the bonus of 50: a race weight of
            // 1 scores 50 - 10 = 40 on a target square and -10 elsewhere.
            const int whiteHome = RectangleLayout[SquareIndex(f, r)] == CellBlack;
            const int blackHome = RectangleLayout[SquareIndex(f, r)] == CellWhite;
            EXPECT_EQ(white.Contact, -10 * Printed(ContactWhiteWeights, f, r));
            EXPECT_EQ(black.Contact, -10 * Printed(ContactBlackWeights, f, r));
            EXPECT_EQ(white.Race, 50 * whiteHome - 10 * Printed(RaceWhiteWeights, f, r));
            EXPECT_EQ(black.Race, 50 * blackHome - 10 * Printed(RaceBlackWeights, f, r));
            // The engine's own tables, which the search sums incrementally.
            const int sq = SquareIndex(f, r);
            EXPECT_EQ(eval::ContactWhite[sq], Printed(ContactWhiteWeights, f, r));
            EXPECT_EQ(eval::ContactBlack[sq], Printed(ContactBlackWeights, f, r));
            EXPECT_EQ(eval::RaceWhite[sq], Printed(RaceWhiteWeights, f, r));
            EXPECT_EQ(eval::RaceBlack[sq], Printed(RaceBlackWeights, f, r));
        }
    }
}

struct TStartCase {
    const char* Name;
    const char* Position;
    std::int32_t Contact, Race;
};

class StartValues : public testing::TestWithParam<TStartCase> {};

TEST_P(StartValues, AreTheRandomTermOnTopOfTheFixedScore) {
    const TPosition pos = Pos(GetParam().Position);
    const TScores plain = Evaluate(pos);
    EXPECT_EQ(plain.Contact, GetParam().Contact);
    EXPECT_EQ(plain.Race, GetParam().Race);
    TRandom noise(99);
    for (int i = 0; i < 50; ++i) {
        // Subtracting the fixed score leaves just the random term, which has to be a single digit
        // from 0 to 9.
        const int contact = ContactEvaluate(pos, noise) - GetParam().Contact;
        const int race = RaceEvaluate(pos, noise) - GetParam().Race;
        EXPECT_TRUE(contact >= 0 && contact <= 9) << contact;
        EXPECT_TRUE(race >= 0 && race <= 9) << race;
    }
}

// Contact is 0 at the start because the two armies' weights cancel out. The race score counts the
// mover's army alone, so -7500 stands for weights adding up to 750 and -6660 for 666.
INSTANTIATE_TEST_SUITE_P(Cases, StartValues,
                         testing::Values(TStartCase{"RectWhite", RectWhite, 0, -7500},
                                         TStartCase{"RectBlack", RectBlack, 0, -6660},
                                         TStartCase{"TriWhite", TriWhite, 0, -6500},
                                         TStartCase{"TriBlack", TriBlack, 0, -6500}),
                         TCaseName());

struct TStepCase {
    const char* Position;
    const char* Move;
    std::int32_t Change;  // of the contact score, same side to move
};

class ContactStep : public testing::TestWithParam<TStepCase> {};

// Rank 8 counts as 7 for white; files a, b and ranks 1, 2 count as 2 for black.
TEST_P(ContactStep, ChangesTheScoreByTheWeightDifference) {
    const TPosition pos = Pos(GetParam().Position);
    TPosition after = pos;
    // The move is made for whichever colour stands on the square, and the turn stays as it was, so
    // both scores are seen from the same side and their difference is the weight change alone.
    after.MakeMove(*ParseMove(GetParam().Move));
    EXPECT_EQ(Evaluate(after).Contact - Evaluate(pos).Contact, GetParam().Change);
}

// Pieces stand beside the edges where the contact weights go flat, as well as one black piece on
// d5 away from them, so steps with and without a change can be tried from one board.
constexpr const char* Spread =
    "......w./w......w/......../...b..../......../......../.b...b../..b..... w rect";

// White is to move in all rows, so a black step that lowers black's weight lowers the score as
// well: d5 to d4 goes from 8 to 7, hence -10. Along the flat edges nothing changes: f2 and f1 both
// weigh 7. The moves also name the cases, so no move may appear twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContactStep,
    testing::Values(TStepCase{Spread, "g8-f8", -10},  // white g8 to f8: W + 1
                    TStepCase{Spread, "a7-a8", 0}, TStepCase{Spread, "h7-h8", 0},
                    TStepCase{Spread, "a7-a6", -10}, TStepCase{Spread, "b2-a2", 0},  // black b to a
                    TStepCase{Spread, "c1-b1", 0}, TStepCase{Spread, "f2-f1", 0},
                    TStepCase{Spread, "d5-d4", -10}),  // black d5 to d4: B - 1
    [](const testing::TestParamInfo<TStepCase>& row) { return MoveName(row.param.Move); });

// The race score looks at the side to move only: wherever the opponent's pieces go, it stays.
TEST(Evaluate, RaceScoreIgnoresTheOpponent) {
    for (const char* text :
         {RectWhite, RectBlack, TriWhite,
          "....bwww/....w.ww/...bwbww/.....b../b.w...../..b...../bbb..w../bb.b.... b rect"}) {
        const TPosition pos = Pos(text);
        const std::int32_t race = Evaluate(pos).Race;
        const TCell opponent = pos.GetTurn() == CellWhite ? CellBlack : CellWhite;
        for (int from = 0; from < 64; ++from) {
            if (pos.GetCell(FileOf(from), RankOf(from)) != opponent) continue;
            for (int to = 0; to < 64; ++to) {
                if (pos.GetCell(FileOf(to), RankOf(to)) != CellEmpty) continue;
                TPosition moved = pos;
                // This is a relocation to any empty square, not a legal move, so it also covers
                // opponent pieces standing on the mover's own target squares.
                moved.MovePiece(SquareOf(from), SquareOf(to));
                ASSERT_EQ(Evaluate(moved).Race, race)
                    << text << " " << FormatMove({SquareOf(from), SquareOf(to)});
            }
        }
    }
}

// One draw per call, 0..9, and all ten values turn up.
TEST(Evaluate, EachCallDrawsTheRandomTermExactlyOnce) {
    const TPosition pos =
        Pos("......../..b.w.../......../...bw.../......../.w....b./......../........ b tri");
    const TScores plain = Evaluate(pos);
    // The shadow generator has the same seed and is drawn from once per evaluation. An evaluation
    // that drew twice, or not at all, would put the two sequences out of step and the later
    // comparisons would fail.
    TRandom noise(2024), shadow(2024);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const bool contact = i % 2 == 0;
        const int value = contact ? ContactEvaluate(pos, noise) : RaceEvaluate(pos, noise);
        const int draw = shadow.Draw();
        EXPECT_EQ(value, (contact ? plain.Contact : plain.Race) + draw);
        seen.insert(draw);
    }
    EXPECT_EQ(seen.size(), 10u);

    const auto literal = oracle::ToLiteral(pos);
    int calls = 0;
    // The counter doubles as the drawn value: the first evaluation must add 1 and the second 2,
    // and a final count of 2 shows that neither drew more than once.
    const oracle::TDrawProc counting = [&calls] { return ++calls % 10; };
    EXPECT_EQ(literal->ContactEvaluate(counting), plain.Contact + 1);
    EXPECT_EQ(literal->RaceEvaluate(counting), plain.Race + 2);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace pinarki::test
