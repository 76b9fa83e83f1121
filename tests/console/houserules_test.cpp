// The console's house rules: --home-rule on winner, search and replay, the record's rules line,
// and play's game lines under the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "engine_run.h"

namespace pinarki::test {
namespace {

// White holds 11 of its 12 target squares; e6 holds a black piece that never leaves.
const std::string EnemyAtHomeWon =
    "....wwww/....wwww/....bwww/.....w../......../bb.b..../bbbb..../bbbb.... w rect";
// f6 still free: f5-f6 wins under the home rule.
const std::string EnemyAtHomeOneShort =
    "....wwww/....wwww/....b.ww/.....ww./......../bb.b..../bbbb..../bbbb.... w rect";

struct THomeRuleCase {
    const char* Name;
    std::vector<std::string> Args;
    std::string Out;  // the whole standard output; words of "ms <n>" are compared apart
};

class HomeRuleOption : public testing::TestWithParam<THomeRuleCase> {};

TEST_P(HomeRuleOption, ChangesOnlyWhatTheRuleDecides) {
    const TEngineRun run = RunCli(GetParam().Args);
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::string out = run.Out;
    if (const auto at = out.find(" ms "); at != std::string::npos) out = out.substr(0, at) + "\n";
    EXPECT_EQ(out, GetParam().Out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HomeRuleOption,
    testing::Values(
        THomeRuleCase{"WinnerDefined", {"winner", EnemyAtHomeWon}, "none\n"},
        THomeRuleCase{"WinnerHomeRule", {"winner", EnemyAtHomeWon, "--home-rule"}, "white\n"},
        THomeRuleCase{"WinnerStartUnderTheRule", {"winner", RectStart, "--home-rule"}, "none\n"},
        THomeRuleCase{"SearchHomeRule",
                      {"search", EnemyAtHomeOneShort, "--depth", "2", "--no-noise", "--home-rule"},
                      "bestmove f5-f6 score 100003 search race depth 4 nodes 20\n"},
        THomeRuleCase{"SearchHomeRuleExhaustive",
                      {"search", EnemyAtHomeOneShort, "--depth", "2", "--no-noise", "--home-rule",
                       "--exhaustive"},
                      "bestmove f5-f6 score 100003 search race depth 4 nodes 546113\n"},
        THomeRuleCase{"SearchDefinedExhaustive",
                      {"search", EnemyAtHomeOneShort, "--depth", "2", "--no-noise", "--exhaustive"},
                      "bestmove h7-h5 score 150 search race depth 4 nodes 557385\n"}),
    TCaseName());

TEST(HomeRuleReplay, FollowsTheRecordsRulesLineOrTheOption) {
    const std::string start = "pinarki 1\nstart " + EnemyAtHomeOneShort + "\n";
    const std::string moves = "01: f5-f6 a3-a4\n";
    const std::string reached =
        "....wwww/....wwww/....bwww/......w./b......./.b.b..../bbbb..../bbbb.... w rect moves 2\n";
    // Under the standard rules the game goes on after f5-f6.
    EXPECT_EQ(RunCli({"replay", "-"}, start + moves).Out, reached);
    EXPECT_EQ(RunCli({"replay", "-", "--home-rule"}, start + moves).Err,
              "error: <stdin>:3: move 'a3-a4' after white has won the game\n");
    const TEngineRun underRecord = RunCli({"replay", "-"}, start + "rules home-rule\n" + moves);
    EXPECT_EQ(underRecord.Status, 2);
    EXPECT_EQ(underRecord.Err, "error: <stdin>:4: move 'a3-a4' after white has won the game\n");
    const TEngineRun unknown = RunCli({"replay", "-"}, start + "rules home\n");
    EXPECT_EQ(unknown.Status, 2);
    EXPECT_EQ(unknown.Err,
              "error: <stdin>:3: unknown rule 'home', expected 'home-rule' or "
              "'draw-by-repetition'\n");
}

TEST(HouseRulesPlay, GameLinesSayWhyAGameWithoutAWinnerEnded) {
    const TEngineRun run =
        RunCli({"play", "--games", "2", "--seed", "5", "--max-moves", "6", "--time-scale", "100000",
                "--home-rule", "--draw-by-repetition"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = run.OutLines();
    ASSERT_EQ(lines.size(), 3u) << run.Out;
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(MatchLine(lines[i],
                              "game # layout rect|tri winner none moves 6 max-ms # max-depth # "
                              "longest-move # contact-depth # race-depth # reason max-moves"))
            << lines[i];
    EXPECT_EQ(lines[2].rfind("play: games 2 white 0 black 0 none 2 max-ms ", 0), 0u) << lines[2];
}

TEST(HouseRulesPlay, GamesEndWonOrDrawn) {
    // At a budget of 0 ms the thinking time plays the first depth and the depth rule only sinks;
    // under both rules every game ends with a winner or a repetition well before the cut.
    const TEngineRun run = RunCli({"play", "--games", "2", "--seed", "7", "--time-scale", "100000",
                                   "--home-rule", "--draw-by-repetition"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = run.OutLines();
    ASSERT_EQ(lines.size(), 3u) << run.Out;
    const std::string base =
        "game # layout rect|tri winner white|black|none moves # max-ms # max-depth # longest-move "
        "# "
        "contact-depth # race-depth #";
    for (int i = 0; i < 2; ++i) {
        const bool plain = MatchLine(lines[i], base).has_value();
        const bool byRule = MatchLine(lines[i], base + " by home-rule").has_value();
        const bool drawn = MatchLine(lines[i], base + " reason repetition").has_value();
        EXPECT_TRUE(plain || byRule || drawn) << lines[i];
    }
}

}  // namespace
}  // namespace pinarki::test
