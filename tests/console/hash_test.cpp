// --hash MB on the console: any table size gives the default size's move and score with the noise
// off, in `-` mode as on the command line; the tables go back to the default size for a run
// without the option, so that the bench's node totals stay what they were. The bad values are in
// input_test.cpp's table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "engine_run.h"

namespace pinarki::test {
namespace {

constexpr const char* SearchLine = "bestmove * score -# search contact|race depth # nodes # ms #";

// The move, the score, the search and the depth of a search line; the line itself when it has
// another shape.
std::string Choice(const std::string& line) {
    const auto values = MatchLine(line, SearchLine);
    if (!values) return "<not a search line: " + line + ">";
    return (*values)[0] + " " + (*values)[1] + " " + (*values)[2] + " " + (*values)[3];
}

struct THashCase {
    const char* Name;
    const char* Position;
    const char* Depth;
};

void PrintTo(const THashCase& c, std::ostream* os) {
    *os << c.Position;
}

// Searches deep enough that a table of one megabyte is full and its entries are replaced.
const THashCase kHashCases[] = {
    {"ContactMiddlegame",
     "...bb.b./...b..b./....bbbb/...bb.../.bw..w../wwww.ww./.w..w.../.w.w.... w rect", "6"},
    {"ContactTriangleBlack",
     "....b.bw/...b.bb./..b...b./.....wwb/wb..w.../..ww..../.wb...../..ww.... b tri", "6"},
    {"Race", "......ww/.....www/......bw/...bb.ww/.bw...../..wbb.w./bbbb..w./.bb..... w rect", "6"},
    {"RaceOneSquareFromWinning",
     ".....www/.....ww./......ww/....ww.w/..b...../bb....../bbb...../bbbb.... b tri", "6"},
};

// Sizes in megabytes: the least, powers of two and not, the default and more.
const char* const kSizes[] = {"1", "2", "3", "7", "48", "100", "0256"};

class HashOption : public testing::TestWithParam<THashCase> {};

TEST_P(HashOption, EverySizeGivesTheDefaultSizesAnswer) {
    const THashCase& c = GetParam();
    auto search = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"search",     c.Position,  "--depth", c.Depth,
                                         "--no-noise", "--threads", "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Answer(args);
    };
    const std::string base = search({});
    ASSERT_TRUE(MatchLine(base, SearchLine)) << base;
    for (const char* mb : kSizes)
        EXPECT_EQ(Choice(search({"--hash", mb})), Choice(base)) << "--hash " << mb;
    // The last occurrence counts.
    EXPECT_EQ(Choice(search({"--hash", "2", "--hash", "1"})), Choice(base));
}

// Every line of `-` mode searches on the one set of tables, each line answering as on its own.
TEST_P(HashOption, EveryLineOfTheInputOnTheSameTables) {
    const THashCase& c = GetParam();
    const std::string alone =
        Answer({"search", c.Position, "--depth", c.Depth, "--no-noise", "--threads", "1"});
    const TEngineRun run =
        RunCli({"search", "-", "--depth", c.Depth, "--no-noise", "--threads", "1", "--hash", "1"},
               std::string(c.Position) + "\n" + RectStart + "\n" + c.Position + "\n");
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = run.OutLines();
    ASSERT_EQ(lines.size(), 3u) << run.Out;
    EXPECT_EQ(Choice(lines[0]), Choice(alone));
    EXPECT_TRUE(MatchLine(lines[1], SearchLine)) << lines[1];
    EXPECT_EQ(Choice(lines[2]), Choice(alone));
}

INSTANTIATE_TEST_SUITE_P(Positions, HashOption, testing::ValuesIn(kHashCases), TCaseName());

// The exhaustive search does not use the tables at all: its node count, fixed by the search
// itself, is the same whatever the size.
TEST(HashOptionExhaustive, TheExhaustiveSearchIgnoresTheSize) {
    for (const char* mb : {"1", "3", "48"})
        EXPECT_EQ(Answer({"search", RectStart, "--depth", "4", "--no-noise", "--exhaustive",
                          "--hash", mb})
                      .substr(0, 58),
                  "bestmove c2-c4 score 0 search contact depth 4 nodes 104220")
            << "--hash " << mb;
}

// Thinking for a time takes the option and answers with a search line.
TEST(HashOptionThinking, ThinkingForATimeTakesIt) {
    const std::string line = Answer({"search", kHashCases[0].Position, "--time", "100",
                                     "--no-noise", "--threads", "1", "--hash", "2"});
    EXPECT_TRUE(MatchLine(line, SearchLine)) << line;
}

TEST(HashOptionPlay, BothSidesPlayOnTheTablesAsked) {
    const TEngineRun play = RunCli({"play", "--games", "1", "--seed", "3", "--max-moves", "4",
                                    "--time-scale", "200", "--threads", "1", "--hash", "4"});
    EXPECT_EQ(play.Status, 0) << play.Err;
    EXPECT_EQ(play.OutLines().size(), 2u) << play.Out;
}

// A run without the option searches on tables of the default size again, whatever the run
// before it in the same process asked for: the node count, which depends on the size, says so.
TEST(HashOptionDefault, ARunWithoutTheOptionHasTheDefaultTablesAgain) {
    auto untimed = [](std::vector<std::string> extra) {
        std::vector<std::string> args = {
            "search", kHashCases[0].Position, "--depth", "6", "--no-noise", "--threads", "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        const std::string line = Answer(args);
        return line.substr(0, line.rfind(" ms "));
    };
    const std::string before = untimed({});
    // The position fills a table of one megabyte: its count differs there.
    ASSERT_NE(untimed({"--hash", "1"}), before);
    EXPECT_EQ(untimed({}), before);
    EXPECT_EQ(untimed({"--hash", "48"}), before);
    EXPECT_NE(untimed({"--hash", "1"}), before);
    EXPECT_EQ(untimed({"--hash", "48"}), before);
}

// The bench's node total, a signature, is the same with the default size asked for and without
// the option, also after a run on other tables in the same process.
TEST(HashOptionBench, TheDefaultSizeKeepsTheNodeTotal) {
    auto total = [](std::vector<std::string> extra) {
        std::vector<std::string> args = {"bench", "--quick", "--threads", "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        const TEngineRun run = RunCli(args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        const std::vector<std::string> lines = run.OutLines();
        if (lines.empty()) return std::string("<no output>");
        const auto summary = MatchLine(lines.back(), "bench: nodes # ms # nps #");
        return summary ? (*summary)[0] : "<not a summary: " + lines.back() + ">";
    };
    const std::string before = total({});
    EXPECT_EQ(total({"--hash", "48"}), before);
    EXPECT_NE(total({"--hash", "1"}), "<no output>");
    EXPECT_EQ(total({"--hash", "48"}), before);
    EXPECT_NE(total({"--hash", "1"}), "<no output>");
    EXPECT_EQ(total({}), before);
}

}  // namespace
}  // namespace pinarki::test
