// The console's `analyse`: a record judged half-move by half-move, in the lines outside scripts
// read, and refused as `replay` refuses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "engine_run.h"

namespace pinarki::test {
namespace {

// A separated race that white, to move, wins: both sides need two moves. White wastes its tempo
// with e4-f4 and black wins.
const std::string RaceGivenAway =
    "pinarki 1\n"
    "start ....wwww/....wwww/.....www/.b....../....w.../b.bb..../bbbb..../bbbb.... w rect\n"
    "01: e4-f4 b5-b4\n"
    "02: f4-f5 b4-b3\n";

// White needs e4-e5 and e5-e6, black b5-b4 and b4-b3, so white, on the move, gets home one
// half-move earlier. Each line gives the mover's own chance, first with the best move and then
// with the move played: e4-f4 takes white from 1.000 to 0.000. At ply 3 white has already lost, so
// f4-f5 costs nothing and earns no mark. One full loss in two moves leaves white with accuracy 50.
TEST(AnalyseCommand, JudgesEveryHalfMoveThenSumsUpEachSide) {
    const TEngineRun run =
        RunCli({"analyse", "-", "--depth", "2", "--threads", "1"}, RaceGivenAway);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const std::vector<std::string> lines = run.OutLines();
    // Must stop the test on failure: the loop below indexes the six patterns by line number.
    ASSERT_EQ(lines.size(), 6u) << run.Out;
    const char* const patterns[] = {
        "ply 1 side white played e4-f4 best e4-e5 chance 1.000 0.000 loss 1.000 mark ??",
        "ply 2 side black played b5-b4 best * chance 1.000 1.000 loss 0.000 mark -",
        "ply 3 side white played f4-f5 best * chance 0.000 0.000 loss 0.000 mark -",
        "ply 4 side black played b4-b3 best * chance 1.000 1.000 loss 0.000 mark -",
        "analysis side white moves 2 inaccuracies 0 mistakes 0 blunders 1 accuracy 50",
        "analysis side black moves 2 inaccuracies 0 mistakes 0 blunders 0 accuracy 100",
    };
    // A `*` in a pattern takes any word, so the best move is pinned only at ply 1, where it
    // differs from the one played.
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(MatchLine(lines[i], patterns[i]).has_value()) << lines[i];
}

// With no half-move to judge, the sums run over nothing and accuracy is 100 for both sides. No
// figure depends on the clock, so the whole output can be compared even under --time.
TEST(AnalyseCommand, AGameWithoutMovesHasOnlyTheSummaries) {
    const TEngineRun run = RunCli({"analyse", "-", "--time", "50"},
                                  "pinarki 1\nstart " + std::string(RectStart) + "\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out,
              "analysis side white moves 0 inaccuracies 0 mistakes 0 blunders 0 accuracy 100\n"
              "analysis side black moves 0 inaccuracies 0 mistakes 0 blunders 0 accuracy 100\n");
}

struct TRefusedCase {
    const char* Name;
    std::string Record;
};

// Each record fails at a different point: a move that d2 does not have (it reaches only d4 and
// e2), the version, an unknown rule, and no header at all.
const TRefusedCase RefusedRecords[] = {
    {"IllegalMove", "pinarki 1\nstart " + std::string(RectStart) + "\n01: d2-d5\n"},
    {"BadHeader", "pinarki 2\nstart " + std::string(RectStart) + "\n"},
    {"UnknownRule", "pinarki 1\nstart " + std::string(RectStart) + "\nrules tea-break\n"},
    {"Empty", ""},
};

class AnalyseRefused : public testing::TestWithParam<TRefusedCase> {};

// The wording is compared with what `replay` prints rather than spelled out here, so both commands
// must report a bad record identically.
TEST_P(AnalyseRefused, AsReplayRefusesIt) {
    const TEngineRun replay = RunCli({"replay", "-"}, GetParam().Record);
    const TEngineRun analyse = RunCli({"analyse", "-", "--time", "10"}, GetParam().Record);
    EXPECT_EQ(replay.Status, 2);
    EXPECT_EQ(analyse.Status, 2);
    EXPECT_EQ(analyse.Err, replay.Err);
    // Without this, two silent refusals would also count as equal.
    EXPECT_NE(analyse.Err, "");
    EXPECT_EQ(analyse.Out, "");
}

// gtest needs the generated names to be unique, so no two rows of a table may share a Name.
INSTANTIATE_TEST_SUITE_P(AnalyseCommand, AnalyseRefused, testing::ValuesIn(RefusedRecords),
                         TCaseName());

TEST(AnalyseCommand, AFileThatCannotBeReadIsRefusedAtLineZero) {
    const std::string missing =
        (std::filesystem::path(testing::TempDir()) / "no-such-record.pinarki").string();
    const TEngineRun run = RunCli({"analyse", missing});
    EXPECT_EQ(run.Status, 2);
    // Only the prefix is checked; the reason after it is left open.
    EXPECT_TRUE(run.Err.starts_with("error: " + missing + ":0: ")) << run.Err;
}

struct TBadLineCase {
    const char* Name;
    std::vector<std::string> Args;
    const char* Error;
};

// The errors are compared whole, final newline included.
const TBadLineCase BadLines[] = {
    {"DepthAndTime",
     {"analyse", "-", "--depth", "2", "--time", "100"},
     "error: analyse takes at most one of --depth D and --time MS\n"},
    {"NoFile", {"analyse"}, "error: analyse: missing file (a game record file or '-')\n"},
    {"NoNoiseIsNotItsOption",
     {"analyse", "-", "--no-noise"},
     "error: unknown option '--no-noise' for analyse\n"},
    {"TimeZero", {"analyse", "-", "--time", "0"}, "error: time '0' must be at least 1\n"},
};

class AnalyseBadLine : public testing::TestWithParam<TBadLineCase> {};

TEST_P(AnalyseBadLine, IsRefusedWithOneErrorLine) {
    // The record itself is good, so only the arguments can cause the refusal.
    const TEngineRun run = RunCli(GetParam().Args, RaceGivenAway);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, GetParam().Error);
    EXPECT_EQ(run.Out, "");
}

INSTANTIATE_TEST_SUITE_P(AnalyseCommand, AnalyseBadLine, testing::ValuesIn(BadLines), TCaseName());

// The same record is accepted under the default limits, so the refusal comes from AllowAnalyse
// alone.
TEST(AnalyseCommand, IsNotAvailableWhereTheLimitsForbidIt) {
    TEngineLimits limits;
    limits.AllowAnalyse = false;
    const TEngineRun run = RunCli({"analyse", "-"}, RaceGivenAway, limits);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, "error: analyse is not available here\n");
}

}  // namespace
}  // namespace pinarki::test
