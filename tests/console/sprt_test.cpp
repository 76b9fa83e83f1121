// The sequential test of play --sprt: its arithmetic against values worked out by hand, the
// pairing of a match's games, and the console's lines and errors around it.
#include "sprt.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "case_name.h"
#include "engine_run.h"
#include "notation.h"
#include "outsideengine.h"

namespace pinarki::test {
namespace {

TEST(SprtElo, ScoresAndDifferencesAreTheLogisticCurveBothWays) {
    EXPECT_DOUBLE_EQ(EloScore(0), 0.5);
    EXPECT_NEAR(EloScore(400), 10.0 / 11.0, 1e-12);
    EXPECT_NEAR(EloScore(-400), 1.0 / 11.0, 1e-12);
    EXPECT_NEAR(ScoreElo(0.75), 190.849, 1e-3);
    for (const double elo : {-250.0, -30.0, 5.0, 120.0})
        EXPECT_NEAR(ScoreElo(EloScore(elo)), elo, 1e-9);
}

// Pentanomial counts (pairs scoring 0, 1/2, 1, 3/2 and 2 of 2 points), the hypotheses and the
// ratio, Elo and error bar worked out by hand: each class with half a pair more, mean m and
// variance v of the pair's score per game, llr = n (s1 - s0) (2m - s0 - s1) / (2v).
struct TSprtCase {
    const char* Name;
    // The index is the pair's points in half steps: class 3 is 3/2 points, a score of 3/4 per
    // game.
    std::array<int, 5> Pairs;
    double Elo0, Elo1;
    // The n of the ratio counts the pairs really added; the extra half pairs enter m and v only.
    // For "even", v = 7.8125 / 102.5 = 0.07622 and s1 - s0 = 0.014387, so llr = -100 * 0.014387^2
    // / (2 * 0.07622) = -0.1358; an n of 102.5 would give -0.1392 and fail. Error is half the
    // width in Elo of the interval 1.96 standard errors to each side of m.
    double Llr, Elo, Error;
    // None while Llr lies between about -2.944 and 2.944: 1.334 and -2.0853 leave the test open,
    // 9.3947 accepts H1.
    TSprtVerdict Verdict;
};

class SprtArithmetic : public testing::TestWithParam<TSprtCase> {};

TEST_P(SprtArithmetic, MatchesTheHandWorkedValues) {
    const TSprtCase& c = GetParam();
    TSprt test(c.Elo0, c.Elo1);
    for (int k = 0; k < 5; ++k)
        for (int i = 0; i < c.Pairs[std::size_t(k)]; ++i) test.AddPair(k);
    EXPECT_NEAR(test.Llr(), c.Llr, 5e-4);
    EXPECT_NEAR(test.Elo(), c.Elo, 5e-3);
    EXPECT_NEAR(test.EloError(), c.Error, 5e-3);
    EXPECT_EQ(test.Verdict(), c.Verdict);
}

// The first and last cases are the edges. Without pairs there is no standard error to compute, and
// all three figures must be 0. With 50 pairs won m = 51.25 / 52.5 = 0.976, and 1.96 standard
// errors more pass a score of 1, where the Elo curve ends; the finite error needs that end clipped
// just below 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SprtArithmetic,
    testing::Values(
        TSprtCase{"no_pairs", {0, 0, 0, 0, 0}, 0, 30, 0, 0, 0, TSprtVerdict::None},
        // Even: the mean is 1/2 exactly, so the ratio leans to H0 by (s1 - s0)^2 alone.
        TSprtCase{"even", {10, 20, 40, 20, 10}, 0, 10, -0.1358, 0, 37.748, TSprtVerdict::None},
        TSprtCase{
            "ahead_not_yet", {5, 20, 40, 30, 15}, 0, 10, 1.334, 46.602, 35.243, TSprtVerdict::None},
        TSprtCase{"clearly_stronger",
                  {2, 10, 30, 40, 18},
                  0,
                  30,
                  9.3947,
                  108.47,
                  36.724,
                  TSprtVerdict::H1},
        TSprtCase{"weaker_tested_narrowly",
                  {20, 40, 30, 8, 2},
                  0,
                  5,
                  -2.0853,
                  -119.777,
                  37.191,
                  TSprtVerdict::None},
        // The first pairs alike do not decide the test: the prior keeps a spread.
        TSprtCase{
            "two_split_pairs", {0, 0, 2, 0, 0}, 0, 30, -0.0267, 0, 322.997, TSprtVerdict::None},
        TSprtCase{"every_pair_won",
                  {0, 0, 0, 0, 50},
                  0,
                  30,
                  56.6229,
                  645.114,
                  961.399,
                  TSprtVerdict::H1}),
    TCaseName{});

// With both error rates at 0.05 the bounds are ln(0.05 / 0.95) and ln(0.95 / 0.05), or -ln 19 and
// ln 19.
TEST(SprtBounds, FivePercentErrorsGiveTheUsualBounds) {
    const TSprt test(0, 10);
    EXPECT_NEAR(test.LowerBound(), -2.944439, 1e-6);
    EXPECT_NEAR(test.UpperBound(), 2.944439, 1e-6);
}

// AddGame takes the game's number, from 1, and the half points of the settings given for white: 2
// for a win, 1 for an unfinished game, 0 for a loss. It returns true on the game that completes a
// block of four.
TEST(SprtPairs, GamesOfALayoutWithTheColoursSwappedMakeAPair) {
    TSprt test(0, 10);
    // Block one: the rectangle's games (1 and 3) are won by the given-white settings both times,
    // the triangle's (2 and 4) split.
    EXPECT_FALSE(test.AddGame(1, 2));
    EXPECT_FALSE(test.AddGame(2, 0));
    EXPECT_FALSE(test.AddGame(3, 2));
    EXPECT_TRUE(test.AddGame(4, 2));
    // Block two: an unfinished game beside a loss, and two unfinished games.
    EXPECT_FALSE(test.AddGame(5, 1));
    EXPECT_FALSE(test.AddGame(6, 1));
    EXPECT_FALSE(test.AddGame(7, 0));
    EXPECT_TRUE(test.AddGame(8, 1));
    // Block one adds 2 + 2 = 4 and 0 + 2 = 2, block two 1 + 0 = 1 and 1 + 1 = 2, so class 2 holds
    // two pairs.
    EXPECT_EQ(test.Pairs(), (std::array<std::int64_t, 5>{0, 1, 2, 0, 1}));
}

TEST(SprtLines, NameEveryFigure) {
    TSprt test(0, 10);
    // One pair in each class but 0 gives m = 3.75 / 6.5 = 0.5769, which is 53.9 Elo; penta lists
    // the counts from class 0 up, not in the order added.
    for (const int k : {2, 3, 4, 1}) test.AddPair(k);
    EXPECT_EQ(SprtLine(test),
              "sprt pairs 4 llr 0.04 lower -2.94 upper 2.94 elo 53.9 error 266.2 penta 0,1,1,1,1");
    EXPECT_EQ(SprtVerdictLine(test), "sprt: verdict none pairs 4 llr 0.04 elo 53.9 error 266.2");
}

// --- the console -------------------------------------------------------------------------

struct TSprtErrorCase {
    const char* Name;
    std::vector<std::string> Args;
    std::string Error;
};

class SprtOptionErrors : public testing::TestWithParam<TSprtErrorCase> {};

// The empty Out shows that a bad option is refused before any game line is written.
TEST_P(SprtOptionErrors, OneErrorLineAndStatus2) {
    const TEngineRun run = RunCli(GetParam().Args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "error: " + GetParam().Error + "\n");
}

// A leading dash alone does not make an option: --moves leaves --sprt short of a value, while
// -2000 is read as a number and fails on its range. The bounds are compared as numbers, so 5 and
// 5.0 are equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, SprtOptionErrors,
    testing::Values(TSprtErrorCase{"one_value",
                                   {"play", "--games", "4", "--sprt", "0"},
                                   "option '--sprt' needs two values"},
                    TSprtErrorCase{"option_for_a_value",
                                   {"play", "--games", "4", "--sprt", "0", "--moves"},
                                   "option '--sprt' needs two values"},
                    TSprtErrorCase{"not_a_number",
                                   {"play", "--games", "4", "--sprt", "0", "ten"},
                                   "elo 'ten' is not a number from -1000 to 1000"},
                    TSprtErrorCase{"out_of_range",
                                   {"play", "--games", "4", "--sprt", "-2000", "0"},
                                   "elo '-2000' is not a number from -1000 to 1000"},
                    TSprtErrorCase{"bounds_reversed",
                                   {"play", "--games", "4", "--sprt", "10", "0"},
                                   "--sprt needs ELO0 below ELO1"},
                    TSprtErrorCase{"bounds_equal",
                                   {"play", "--games", "4", "--sprt", "5", "5.0"},
                                   "--sprt needs ELO0 below ELO1"},
                    TSprtErrorCase{"engine_missing",
                                   {"play", "--games", "4", "--white-engine", "/no/such/engine"},
                                   "program '/no/such/engine' cannot be run"},
                    TSprtErrorCase{"engine_exhaustive",
                                   {"play", "--games", "4", "--black-engine", "/bin/true",
                                    "--black", "exhaustive"},
                                   "an outside engine plays a normal or a strong side"}),
    TCaseName{});

TEST(SprtPlay, StopsWhenAHypothesisIsAcceptedAndAddsItsLines) {
    // Four plies against one: the test accepts H1 long before 400 games.
    const TEngineRun run = RunCli({"play", "--games", "400", "--sprt", "0", "50", "--white-depth",
                                   "4", "--black-depth", "1", "--seed", "7", "--threads", "1"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = run.OutLines();
    // The summary is read from the line before the last, so a shorter output must stop the test
    // here.
    ASSERT_GE(lines.size(), 3u);
    const auto summary = MatchLine(lines[lines.size() - 2],
                                   "play: games # white # black # none # max-ms # max-depth # "
                                   "given-white # given-black #");
    ASSERT_TRUE(summary) << lines[lines.size() - 2];
    const int games = std::stoi((*summary)[0]);
    EXPECT_LT(games, 400);
    // The match may stop only after a whole block of four games, when both layouts have been
    // played with the colours both ways.
    EXPECT_EQ(games % 4, 0);
    // Two games make a pair; the space after the number keeps 1 from matching 12.
    EXPECT_EQ(lines.back().rfind("sprt: verdict H1 pairs " + std::to_string(games / 2) + " ", 0),
              0u)
        << lines.back();
    int sprtLines = 0, gameLines = 0;
    for (const std::string& line : lines) {
        // Each comparison adds 0 or 1. The closing "sprt: verdict" line has another prefix and is
        // not counted, which leaves one line per block.
        sprtLines += line.rfind("sprt pairs ", 0) == 0;
        gameLines += line.rfind("game ", 0) == 0;
    }
    EXPECT_EQ(gameLines, games);
    EXPECT_EQ(sprtLines, games / 4);
}

TEST(SprtPlay, WithoutTheTestTheLinesAreAsBefore) {
    const TEngineRun run = RunCli({"play", "--games", "2", "--white-depth", "1", "--black-depth",
                                   "1", "--seed", "7", "--threads", "1"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    for (const std::string& line : run.OutLines()) EXPECT_EQ(line.find("sprt"), std::string::npos);
}

TEST(OutsideEngine, ReadsTheFieldsOfASearchLine) {
    const TSearchResult r =
        ReadSearchLine("bestmove c1-e1 score -12 search solved depth 9 nodes 800 ms 7 left 14");
    EXPECT_EQ(FormatMove(r.Move), "c1-e1");
    EXPECT_EQ(r.Score, -12);
    EXPECT_EQ(r.Kind, TSearchKind::Solved);
    EXPECT_EQ(r.Depth, 9);
    EXPECT_EQ(r.Nodes, 800u);
    EXPECT_EQ(r.Left, 14);
    // The last two have a move that cannot be parsed and fields in the wrong order; a null move is
    // how the caller learns that a line is no answer.
    for (const char* bad : {"", "error: position 'x' has 1 field(s)", "bestmove zz score 1",
                            "score 1 bestmove c1-e1"})
        EXPECT_TRUE(ReadSearchLine(bad).Move.IsNull()) << bad;
}

}  // namespace
}  // namespace pinarki::test
