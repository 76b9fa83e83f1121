// --threads N on the console: any number of threads gives the one-thread answer with the noise
// off (the move, the score, the search and the depth; the nodes count every thread's work and may
// differ), the exhaustive search ignores the number, and play and bench take it. The bad values
// are in input_test.cpp's table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "engine_run.h"
#include "search.h"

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

std::string Untimed(const std::string& line) {
    return line.substr(0, line.rfind(" ms "));
}

struct TThreadsCase {
    const char* Name;
    const char* Position;
    const char* Depth;  // deep enough that the root is shared out among the threads
};

void PrintTo(const TThreadsCase& c, std::ostream* os) {
    *os << c.Position;
}

const TThreadsCase kThreadsCases[] = {
    {"ContactMiddlegame",
     "...bb.b./...b..b./....bbbb/...bb.../.bw..w../wwww.ww./.w..w.../.w.w.... w rect", "8"},
    {"ContactTriangleBlack",
     "....b.bw/...b.bb./..b...b./.....wwb/wb..w.../..ww..../.wb...../..ww.... b tri", "8"},
    {"Race", "......ww/.....www/......bw/...bb.ww/.bw...../..wbb.w./bbbb..w./.bb..... w rect", "7"},
};

class ThreadsOption : public testing::TestWithParam<TThreadsCase> {};

TEST_P(ThreadsOption, EveryNumberOfThreadsGivesTheOneThreadAnswer) {
    const TThreadsCase& c = GetParam();
    const std::vector<std::string> base = {"search", c.Position, "--depth", c.Depth, "--no-noise"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = base;
        args.insert(args.end(), extra.begin(), extra.end());
        return Answer(args);
    };
    const std::string one = with({"--threads", "1"});
    ASSERT_TRUE(MatchLine(one, SearchLine)) << one;
    for (const char* n : {"2", "3", "4", "04", "17"})
        EXPECT_EQ(Choice(with({"--threads", n})), Choice(one)) << "--threads " << n;
    // Without the option: every core.
    EXPECT_EQ(Choice(with({})), Choice(one));
    // The last occurrence counts: the one-thread search visits exactly the same nodes again.
    EXPECT_EQ(Untimed(with({"--threads", "4", "--threads", "1"})), Untimed(one));
}

INSTANTIATE_TEST_SUITE_P(Positions, ThreadsOption, testing::ValuesIn(kThreadsCases), TCaseName());

// The exhaustive search always runs on one thread: its node count, fixed by the search itself,
// is the same whatever --threads says.
TEST(ThreadsOption, TheExhaustiveSearchIgnoresTheNumber) {
    for (const char* n : {"1", "2", "4"})
        EXPECT_EQ(Untimed(Answer({"search", RectStart, "--depth", "4", "--no-noise", "--exhaustive",
                                  "--threads", n})),
                  "bestmove c2-c4 score 0 search contact depth 4 nodes 104220")
            << "--threads " << n;
}

// Thinking for a time on several threads answers what the one-thread search answers at the depth
// it reports.
TEST(ThreadsOption, ThinkingForATimeOnTwoThreads) {
    const std::string timed = Answer(
        {"search", kThreadsCases[0].Position, "--time", "300", "--no-noise", "--threads", "2"});
    const auto a = MatchLine(timed, SearchLine);
    ASSERT_TRUE(a) << timed;
    EXPECT_EQ(Choice(timed), Choice(Answer({"search", kThreadsCases[0].Position, "--depth", (*a)[3],
                                            "--no-noise", "--threads", "1"})));
}

TEST(ThreadsOption, PlayAndBenchTakeIt) {
    const TEngineRun play = RunCli({"play", "--games", "1", "--seed", "3", "--max-moves", "4",
                                    "--time-scale", "200", "--threads", "2"});
    EXPECT_EQ(play.Status, 0) << play.Err;
    EXPECT_EQ(play.OutLines().size(), 2u) << play.Out;

    // The same rows (kind and depth) on two threads as on one.
    auto rows = [](const char* threads) {
        const TEngineRun run = RunCli({"bench", "--quick", "--threads", threads});
        EXPECT_EQ(run.Status, 0) << run.Err;
        std::vector<std::string> out;
        for (const std::string& line : run.OutLines()) out.push_back(line.substr(0, 22));
        out.pop_back();  // the summary
        return out;
    };
    EXPECT_EQ(rows("2"), rows("1"));
}

}  // namespace
}  // namespace pinarki::test
