// The fitting tool of the strong evaluation on a few games: it runs, the same seed fits the same
// weights, and the fitted weights predict held-out results better than a flat start; its command
// line refuses bad values.
#include "tune.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arguments.h"
#include "case_name.h"

namespace pinarki::tune {
namespace {

TTuneSettings Tiny(std::uint64_t seed) {
    // Fields not set here keep their defaults. Two rounds of 32 games make 64, of which roughly 21
    // are held out.
    TTuneSettings s;
    s.Seed = seed;
    s.Rounds = 2;          // the normal search's games, then the fitted weights' against it
    s.GamesPerRound = 32;  // enough that a third of them held out is a fair judge
    s.HeldOutEvery = 3;
    return s;
}

TEST(Tune, TheSameSeedFitsTheSameWeightsAndAnotherSeedOtherOnes) {
    // Three full runs with the same small settings, so the seed is the one thing that differs
    // between them.
    const TTuneResult first = Tune(Tiny(7), nullptr);
    const TTuneResult again = Tune(Tiny(7), nullptr);
    const TTuneResult other = Tune(Tiny(8), nullptr);
    EXPECT_EQ(first.Weights, again.Weights);
    // Compared exactly, not within a tolerance: even a changed order of floating-point sums
    // between two runs would fail here.
    EXPECT_EQ(first.FittedLoss, again.FittedLoss);
    // Both headers get the same command text, so a difference could come only from the results.
    EXPECT_EQ(WeightsHeader(first, "x"), WeightsHeader(again, "x"));
    // Without this check a tool that ignored its seed would pass everything above.
    EXPECT_NE(first.Weights, other.Weights);
}

TEST(Tune, FittedWeightsPredictHeldOutGamesBetterThanAFlatStart) {
    const TTuneResult r = Tune(Tiny(7), nullptr);
    // These two stop the test early, since losses over no games or a handful of positions would
    // prove nothing.
    ASSERT_GT(r.Finished, 0);
    ASSERT_GT(r.HeldOutPositions, 100u);
    // A flat start gives every position a chance of 1/2, which costs -ln(1/2) = ln 2, about 0.693,
    // whatever the result was.
    EXPECT_NEAR(r.FlatLoss, std::log(2.0), 1e-12);
    EXPECT_LT(r.FittedLoss, r.FlatLoss);
    EXPECT_NE(r.Weights, r.Start);
}

TEST(Tune, TheWeightsFileNamesItsCommandAndEveryWeight) {
    TTuneResult r;
    // Each weight gets a value of its own, so a number found in the text also tells which index it
    // was written for.
    for (int i = 0; i < StrongFeatureCount; ++i) r.Weights[i] = 1000 + i;
    const std::string text = WeightsHeader(r, "pinarki-tune --seed 3");
    EXPECT_NE(text.find("`pinarki-tune --seed 3`"), std::string::npos);
    EXPECT_NE(text.find("inline constexpr TStrongWeights FittedWeights = {"), std::string::npos);
    for (int i = 0; i < StrongFeatureCount; ++i)
        EXPECT_NE(text.find(" " + std::to_string(1000 + i) + ","), std::string::npos) << i;
    // The value minus 1000 is the index, so these three lines tie labels to indices 134, 7 and
    // 127. Inserting or reordering features shifts them, and the numbers here must follow.
    EXPECT_NE(text.find(" 1134,  // late at home\n"), std::string::npos);
    EXPECT_NE(text.find(" 1007,  // rectangle a1-8\n"), std::string::npos);
    EXPECT_NE(text.find(" 1127,  // triangle h1-8\n"), std::string::npos);
}

// The fit on positions whose results follow a known logistic law finds the law again.
TEST(Tune, FitFindsTheLawBehindTheResults) {
    std::vector<TSample> samples;
    TRng rng(5);
    for (int i = 0; i < 20000; ++i) {
        TSample s{};
        // The cast comes before the subtraction so that the result can go negative; the range is
        // -10 to 10.
        s.Features[FeatureTransport] = int(rng.Below(21)) - 10;
        // The same in every sample, so its coefficient acts as the constant term, 0.2 in the law
        // below.
        s.Features[FeatureTempo] = 1;
        // At transport 10, x is -2.8 and p about 0.06; at 0, x is 0.2 and p about 0.55; at -10, x
        // is 3.2 and p about 0.96.
        const double x = -0.3 * s.Features[FeatureTransport] + 0.2;
        const double p = 1 / (1 + std::exp(-x));
        // The draw is scaled to a fraction from 0 up to but not including 1, which falls below p
        // with probability p.
        s.Result = std::int8_t(double(rng.Below(1u << 30)) / double(1u << 30) < p ? 1 : 0);
        samples.push_back(s);
    }
    TFitSettings settings;
    // A ridge penalty pulls coefficients towards zero, so a large one would bias the answer. It
    // stays above zero because the other features are 0 in every sample, and the data alone cannot
    // settle their coefficients.
    settings.Ridge = 1e-6;
    const TBeta beta = Fit(samples, settings);
    EXPECT_NEAR(beta[FeatureTransport], -0.3, 0.03);
    EXPECT_NEAR(beta[FeatureTempo], 0.2, 0.05);
    EXPECT_LT(LogLoss(samples, beta), LogLoss(samples, TBeta{}));
}

}  // namespace
}  // namespace pinarki::tune

namespace pinarki::tune {
namespace {

// --- the command line ------------------------------------------------------------------------

TEST(TuneArguments, EveryOptionReachesItsSettingAndTheCommandRecordsThemButTheOutput) {
    TTuneRequest r;
    std::string error;
    // The seed is 2^64 - 1, the largest 64-bit value, which a detour through a signed integer or a
    // double would spoil.
    ASSERT_TRUE(ParseTuneArguments(
        {"--seed", "18446744073709551615", "--rounds", "3", "--games", "20", "--depth", "3",
         "--ridge", "2.5e4", "--first-normal", "0", "--later-normal", "2", "--out", "w.h"},
        r, error))
        << error;
    EXPECT_EQ(r.Settings.Seed, 18446744073709551615ull);
    EXPECT_EQ(r.Settings.Rounds, 3);
    EXPECT_EQ(r.Settings.GamesPerRound, 20);
    EXPECT_EQ(r.Settings.Play.Depth, 3);
    EXPECT_DOUBLE_EQ(r.Settings.FitSettings.Ridge, 25000.0);
    EXPECT_EQ(r.Settings.FirstNormalSides, 0);
    EXPECT_EQ(r.Settings.LaterNormalSides, 2);
    EXPECT_EQ(r.Out, "w.h");
    // The ridge stays spelled as typed, 2.5e4 and not 25000.
    EXPECT_EQ(r.Command,
              "pinarki-tune --seed 18446744073709551615 --rounds 3 --games 20 --depth 3 --ridge "
              "2.5e4 --first-normal 0 --later-normal 2");
    // Nothing given: the defaults the committed weights were made with.
    TTuneRequest defaults;
    ASSERT_TRUE(ParseTuneArguments({}, defaults, error));
    EXPECT_EQ(defaults.Command, "pinarki-tune");
    // Compared with a fresh settings object, so a changed default needs no change here.
    EXPECT_EQ(defaults.Settings.Rounds, TTuneSettings{}.Rounds);
}

struct TBadTuneArguments {
    const char* Name;
    std::vector<std::string> Args;
    std::string Error;
};

class TuneArgumentErrors : public testing::TestWithParam<TBadTuneArguments> {};

TEST_P(TuneArgumentErrors, AreRefusedWithTheConsolesWords) {
    TTuneRequest r;
    std::string error;
    EXPECT_FALSE(ParseTuneArguments(GetParam().Args, r, error));
    // The whole message must match, so rewording one in the parser means editing its case below.
    EXPECT_EQ(error, GetParam().Error);
}

// The limits are tried one step outside: 65 for a depth of at most 64, 3 for at most 2 sides. A
// word such as --games is not taken as the value of --out, while -1 is taken as a value and then
// refused for its range or form.
INSTANTIATE_TEST_SUITE_P(
    Cases, TuneArgumentErrors,
    testing::Values(
        TBadTuneArguments{
            "ridge_not_a_number", {"--ridge", "abc"}, "ridge 'abc' is not a number of 0 or more"},
        TBadTuneArguments{
            "ridge_negative", {"--ridge", "-1"}, "ridge '-1' is not a number of 0 or more"},
        TBadTuneArguments{
            "ridge_trailing", {"--ridge", "30000x"}, "ridge '30000x' is not a number of 0 or more"},
        TBadTuneArguments{"games_zero", {"--games", "0"}, "games '0' must be at least 1"},
        TBadTuneArguments{
            "rounds_not_a_number", {"--rounds", "four"}, "rounds 'four' is not a number"},
        TBadTuneArguments{
            "depth_too_deep", {"--depth", "65"}, "depth '65' is too large (at most 64)"},
        TBadTuneArguments{"normal_sides_three",
                          {"--first-normal", "3"},
                          "first-normal '3' is too large (at most 2)"},
        TBadTuneArguments{"seed_signed",
                          {"--seed", "-1"},
                          "seed '-1' is not a decimal number from 0 to 18446744073709551615"},
        TBadTuneArguments{"missing_value", {"--games"}, "option '--games' needs a value"},
        TBadTuneArguments{
            "option_for_a_value", {"--out", "--games", "3"}, "option '--out' needs a value"},
        TBadTuneArguments{"unknown_option", {"--threads", "2"}, "unknown option '--threads'"},
        TBadTuneArguments{"stray_word", {"games"}, "unexpected argument 'games'"}),
    test::TCaseName{});

}  // namespace
}  // namespace pinarki::tune
