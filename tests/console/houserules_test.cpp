// The console's house rules: --home-rule on winner, search and replay, the record's rules line,
// and play's game lines under the rules; the home rule after the opening: --ply on a lone
// position, and play and replay counting the game's half-moves.
#include "houserules.h"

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

// 1. c3-e3 f6-f5 2. e3-e4: black's chain g7-c3 lands on the square white left, and black's target
// then holds eleven white pieces and one black.
const std::string BeforeHoleJump =
    "....bbbb/....bbbb/....b.bb/.....b../....w.../ww.w..../wwww..../wwww.... b rect";
const std::string AfterHoleJump =
    "....bbbb/....bb.b/....b.bb/.....b../....w.../wwbw..../wwww..../wwww.... w rect";
const std::string HoleJumpRecord = std::string("pinarki 1\nstart ") + RectStart +
                                   "\nrules home-rule\n01: c3-e3 f6-f5\n02: e3-e4 g7-c3\n";
const std::string Threshold = std::to_string(HomeRuleFromPly);
const std::string LastOfTheOpening = std::to_string(HomeRuleFromPly - 1);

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
                      "bestmove h7-h5 score 150 search race depth 4 nodes 557385\n"},
        // A lone position is past the opening unless --ply counts the half-moves before it.
        THomeRuleCase{"WinnerLonePosition", {"winner", AfterHoleJump, "--home-rule"}, "black\n"},
        THomeRuleCase{
            "WinnerInTheOpening", {"winner", AfterHoleJump, "--home-rule", "--ply", "4"}, "none\n"},
        THomeRuleCase{"WinnerLastHalfMoveOfTheOpening",
                      {"winner", AfterHoleJump, "--home-rule", "--ply", LastOfTheOpening},
                      "none\n"},
        THomeRuleCase{"WinnerAtTheThreshold",
                      {"winner", AfterHoleJump, "--home-rule", "--ply", Threshold},
                      "black\n"},
        THomeRuleCase{
            "WinnerPlyWithoutTheRule", {"winner", AfterHoleJump, "--ply", Threshold}, "none\n"},
        THomeRuleCase{"SearchHoleJumpWins",
                      {"search", BeforeHoleJump, "--strong", "--depth", "2", "--no-noise",
                       "--threads", "1", "--home-rule", "--ply", Threshold},
                      "bestmove g7-c3 score 100127 search strong depth 2 nodes 66\n"},
        THomeRuleCase{"SearchHoleJumpInTheOpening",
                      {"search", BeforeHoleJump, "--strong", "--depth", "2", "--no-noise",
                       "--threads", "1", "--home-rule", "--ply", "3"},
                      "bestmove g7-c3 score 64 search strong depth 2 nodes 116\n"},
        // In the opening the strong evaluation weighs the position as under the standard rules.
        THomeRuleCase{"EvalInTheOpening",
                      {"eval", BeforeHoleJump, "--strong", "--ply", "3"},
                      Answer({"eval", BeforeHoleJump, "--strong"}) + "\n"}),
    TCaseName());

TEST(HomeRulePly, IsAHalfMoveCountOnTheLonePositionCommands) {
    EXPECT_EQ(RunCli({"winner", AfterHoleJump, "--ply", "-1"}).Err,
              "error: ply '-1' must be at least 0\n");
    EXPECT_EQ(RunCli({"winner", AfterHoleJump, "--ply", "x"}).Err,
              "error: ply 'x' is not a number\n");
    EXPECT_EQ(RunCli({"moves", AfterHoleJump, "--ply", "4"}).Err,
              "error: unknown option '--ply' for moves\n");
    // The help names the threshold the rules count to.
    EXPECT_NE(RunCli({"help"}).Out.find("from its half-move " + Threshold + " on"),
              std::string::npos);
    // In '-' mode it counts for every line.
    EXPECT_EQ(RunCli({"winner", "-", "--home-rule", "--ply", "4"},
                     AfterHoleJump + "\n" + AfterHoleJump + "\n")
                  .Out,
              "none\nnone\n");
}

TEST(HomeRuleReplay, ARecordTheRuleUsedToEndInTheOpeningReplaysToItsLastMove) {
    const TEngineRun run = RunCli({"replay", "-"}, HoleJumpRecord);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, AfterHoleJump + " moves 4\n");
    // And the game went on: a move after the jump is read too.
    EXPECT_EQ(RunCli({"replay", "-"}, HoleJumpRecord + "03: a3-a4\n").Out,
              "....bbbb/....bb.b/....b.bb/.....b../w...w.../.wbw..../wwww..../wwww.... b rect "
              "moves 5\n");
}

// The analysis counts the game's half-moves too: stepping out in the opening loses nothing.
TEST(HomeRuleAnalyse, TheOpeningIsJudgedUnderTheStandardRules) {
    const TEngineRun run =
        RunCli({"analyse", "-", "--depth", "2", "--threads", "1"}, HoleJumpRecord);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = run.OutLines();
    ASSERT_EQ(lines.size(), 6u) << run.Out;
    EXPECT_EQ(lines[2],
              "ply 3 side white played e3-e4 best c1-e1 chance 0.498 0.484 loss 0.014 mark -");
    EXPECT_EQ(lines[3],
              "ply 4 side black played g7-c3 best g7-c3 chance 0.516 0.516 loss 0.000 mark -");
}

// Until the opening is over a game under the home rule is played exactly as one without it: the
// searches see the standard rules, the winner test too.
TEST(HomeRulePlay, TheOpeningIsPlayedAsUnderTheStandardRules) {
    const auto moves = [](bool rule) {
        std::vector<std::string> args = {
            "play",   "--games",   "2",      "--seed",        "11",          "--white",
            "strong", "--black",   "strong", "--white-depth", "2",           "--black-depth",
            "2",      "--threads", "1",      "--moves",       "--max-moves", Threshold};
        if (rule) args.push_back("--home-rule");
        const TEngineRun run = RunCli(args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        std::vector<std::string> played;
        for (const std::string& line : run.OutLines()) {
            if (line.rfind("move ", 0) != 0) continue;
            // "move <n> game <i> side <colour> bestmove <move> score <n> ...": up to the score.
            const std::vector<std::string> words = SplitAt(line, ' ');
            played.push_back(words[7] + ' ' + words[9]);
        }
        return played;
    };
    const std::vector<std::string> under = moves(true);
    EXPECT_GT(under.size(), 100u);  // two whole games, or cut at the threshold
    EXPECT_EQ(under, moves(false));
}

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
