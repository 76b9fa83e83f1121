// The home rule after the opening: until half-move HomeRuleFromPly of a game begun at its
// layout's start only the standard winner test decides; from it on the home rule too. A game set
// up anywhere else is past the opening at once, as a lone position is. Records that the rule
// used to end in the opening replay to their last move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "game.h"
#include "helpers.h"
#include "houserules.h"
#include "notation.h"
#include "record.h"

namespace pinarki::test {
namespace {

// 1. c3-e3 f6-f5 2. e3-e4 g7-c3: white steps a piece out of its starting area, and black's chain
// lands on the square it left; black's target then holds eleven white pieces and one black.
const std::vector<TMove> HoleJump = Moves("c3-e3 f6-f5 e3-e4 g7-c3");
// After it both sides step a piece back and forth, keeping every square of black's target held.
const std::vector<TMove> Wait = Moves("e4-e5 h7-g7 e5-e4 g7-h7");
const char* const AfterHoleJump =
    "....bbbb/....bb.b/....b.bb/.....b../....w.../wwbw..../wwww..../wwww.... w rect";

constexpr THouseRules HomeRule{true, false};

// The hole jump, then waiting until `plies` half-moves are played.
std::vector<TMove> StallTo(std::size_t plies) {
    std::vector<TMove> moves = HoleJump;
    while (moves.size() < plies) moves.push_back(Wait[(moves.size() - HoleJump.size()) % 4]);
    return moves;
}

TGame Played(const std::vector<TMove>& moves, const THouseRules& rules = HomeRule) {
    TGame game(RectangleLayout, rules);
    for (const TMove m : moves) EXPECT_TRUE(game.Play(m)) << FormatMove(m);
    return game;
}

// --- The game's count ---------------------------------------------------------------------------

struct TStallCase {
    const char* Name;
    std::size_t Plies;
    THouseRules Rules;
    TGameOutcome Outcome;
};

class HomeRuleStall : public testing::TestWithParam<TStallCase> {};

TEST_P(HomeRuleStall, IsDecidedFromTheFixedHalfMoveOn) {
    const TStallCase& c = GetParam();
    const TGame game = Played(StallTo(c.Plies), c.Rules);
    ASSERT_EQ(game.PlayedCount(), c.Plies);
    EXPECT_EQ(game.Outcome(), c.Outcome);
    EXPECT_EQ(game.Position().InOpening(), c.Plies < HomeRuleFromPly);
    EXPECT_EQ(game.Position().HomeRuleInForce(), c.Rules.HomeRule && c.Plies >= HomeRuleFromPly);
    // Every position of the game carries its own half-move's state.
    for (std::size_t ply = 0; ply <= c.Plies; ++ply)
        EXPECT_EQ(game.PositionAt(ply).InOpening(), ply < HomeRuleFromPly) << ply;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HomeRuleStall,
    testing::Values(
        // The opening that used to lose for white in four half-moves goes on.
        TStallCase{"HoleJumpGoesOn", HoleJump.size(), HomeRule, {}},
        TStallCase{"LastHalfMoveOfTheOpening", HomeRuleFromPly - 1, HomeRule, {}},
        // The same target, still held by white's pieces that never left, decides from there.
        TStallCase{"StallDecidedOnceTheOpeningIsOver",
                   HomeRuleFromPly,
                   HomeRule,
                   {CellBlack, TGameEnd::HomeRule}},
        TStallCase{"StallWithoutTheRule", HomeRuleFromPly + 2, {}, {}}),
    TCaseName());

TEST(HomeRuleOpening, TakeBackAndReplayCrossTheThreshold) {
    TGame game = Played(StallTo(HomeRuleFromPly));
    ASSERT_TRUE(game.Outcome().Over());
    ASSERT_TRUE(game.TakeBack());
    EXPECT_FALSE(game.Outcome().Over());
    EXPECT_TRUE(game.Position().InOpening());
    ASSERT_TRUE(game.CanReplay());
    ASSERT_TRUE(game.Replay());
    EXPECT_EQ(game.Outcome(), (TGameOutcome{CellBlack, TGameEnd::HomeRule}));
    // The rule turned on past the threshold decides at once; turned off, the game goes on.
    game.SetRules({});
    EXPECT_FALSE(game.Outcome().Over());
    game.SetRules(HomeRule);
    EXPECT_TRUE(game.Outcome().Over());
}

TEST(HomeRuleOpening, TheStandardWinDecidesInTheOpening) {
    TPosition filled =
        Pos("....wwww/....wwww/....wwww/......../......../bbbb..../bbbb..../bbbb.... "
            "w rect");
    filled.SetHomeRule(true);
    filled.SetInOpening(true);
    EXPECT_FALSE(filled.HomeRuleInForce());
    EXPECT_EQ(filled.Winner(), CellWhite);  // both targets full: white first, as ever
    TPosition held = Pos(AfterHoleJump);
    held.SetHomeRule(true);
    held.SetInOpening(true);
    EXPECT_EQ(held.Winner(), NoWinner);
    held.SetInOpening(false);
    EXPECT_EQ(held.Winner(), CellBlack);
}

struct TSetUpCase {
    const char* Name;
    const char* Start;
    bool Opening;  // the set-up game has an opening to count
};

class HomeRuleSetUp : public testing::TestWithParam<TSetUpCase> {};

TEST_P(HomeRuleSetUp, OnlyALayoutsStartHasAnOpening) {
    const TSetUpCase& c = GetParam();
    const TGame game(Pos(c.Start), HomeRule);
    EXPECT_EQ(game.Start().InOpening(), c.Opening);
    EXPECT_EQ(game.Position().HomeRuleInForce(), !c.Opening);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HomeRuleSetUp,
    testing::Values(TSetUpCase{"RectangleStart", RectWhite, true},
                    TSetUpCase{"RectangleStartBlackToMove", RectBlack, true},
                    TSetUpCase{"TriangleStart", TriWhite, true},
                    // A composed position is a lone one: the rule decides it at once.
                    TSetUpCase{"ComposedPosition", AfterHoleJump, false}),
    TCaseName());

TEST(HomeRuleOpening, ASetUpPositionIsDecidedAtOnce) {
    const TGame game(Pos(AfterHoleJump), HomeRule);
    EXPECT_EQ(game.Outcome(), (TGameOutcome{CellBlack, TGameEnd::HomeRule}));
}

// --- Records ------------------------------------------------------------------------------------

std::string RuleRecord(const std::vector<TMove>& moves) {
    return FormatRecord(TGameRecord(Pos(RectWhite), moves, HomeRule));
}

TEST(HomeRuleRecords, AnOldRecordEndedByTheOpeningReplaysToItsLastMove) {
    const std::string text = RuleRecord(HoleJump);
    ASSERT_EQ(text, std::string("pinarki 1\nstart ") + RectWhite +
                        "\nrules home-rule\n01: c3-e3 f6-f5\n02: e3-e4 g7-c3\n");
    TGameRecord game;
    TRecordError error;
    ASSERT_TRUE(ParseRecord(text, game, error)) << error.What;
    EXPECT_EQ(game.Moves, HoleJump);
    EXPECT_EQ(FormatPosition(ReplayRecord(game)), std::string(AfterHoleJump));
    TGame resumed(game.Start, game.Rules);
    for (const TMove m : game.Moves) ASSERT_TRUE(resumed.Play(m));
    EXPECT_FALSE(resumed.Outcome().Over());
    // The game's own record reads back the same.
    EXPECT_EQ(resumed.Record(), game);
}

TEST(HomeRuleRecords, NoMoveIsReadAfterTheRuleHasDecided) {
    std::vector<TMove> moves = StallTo(HomeRuleFromPly);
    TGameRecord game;
    TRecordError error;
    ASSERT_TRUE(ParseRecord(RuleRecord(moves), game, error)) << error.What;
    moves.push_back(Wait[(moves.size() - HoleJump.size()) % 4]);
    ASSERT_FALSE(ParseRecord(RuleRecord(moves), game, error));
    EXPECT_EQ(error.Kind, TRecordErrorKind::MoveAfterWin);
    // The header, the start and the rules come first; the move stands on the line of its number.
    EXPECT_EQ(error.Line, std::int32_t(3 + (HomeRuleFromPly + 2) / 2));
}

}  // namespace
}  // namespace pinarki::test
