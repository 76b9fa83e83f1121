// The strong player on the console: its search line (by depth and by time), its evaluation line,
// a strong side in play beside a side on a fixed depth, and bench's strong figures beside the
// normal search's signature. The bad option combinations are in input_test.cpp's table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "engine_run.h"
#include "notation.h"
#include "position.h"

namespace pinarki::test {
namespace {

constexpr const char* StrongLine = "bestmove * score -# search strong|solved depth # nodes # ms #";

// A strong search line without its ms field (and what follows it).
std::string Untimed(const std::string& line) {
    return line.substr(0, line.find(" ms "));
}

struct TStrongSearchCase {
    const char* Name;
    const char* Position;
    std::vector<std::string> Limit;  // --depth D or --time MS
    const char* Must;                // the move it must play, or "" for any legal move
};

static void PrintTo(const TStrongSearchCase& c, std::ostream* os) {
    *os << c.Position;
}

const TStrongSearchCase kStrongSearchCases[] = {
    {"RectStartDepth3", RectStart, {"--depth", "3"}, ""},
    {"TriStartBlackDepth3", TriStartBlack, {"--depth", "3"}, ""},
    {"RectStartTime200", RectStart, {"--time", "200"}, ""},
    // Black fills its target with the one move that reaches d3.
    {"BlackWinsInOne",
     "......ww/.....www/....w.ww/.....w.w/..b..w.w/bb.b..../bbbb..../bbbb.... b rect",
     {"--depth", "2"},
     "c4-c3"},
};

class StrongSearch : public testing::TestWithParam<TStrongSearchCase> {};

TEST_P(StrongSearch, AnswersALegalMoveOnTheSearchLine) {
    const TStrongSearchCase& c = GetParam();
    std::vector<std::string> args = {"search",     c.Position,  "--strong",
                                     "--no-noise", "--threads", "1"};
    args.insert(args.end(), c.Limit.begin(), c.Limit.end());
    const std::string line = Answer(args);
    const auto values = MatchLine(line.substr(0, line.find(" left ")), StrongLine);
    ASSERT_TRUE(values) << line;
    const auto pos = ParsePosition(c.Position);
    ASSERT_TRUE(pos.Position);
    const auto move = ParseMove((*values)[0]);
    ASSERT_TRUE(move && pos.Position->IsLegalMove(*move)) << line;
    if (*c.Must != '\0') {
        EXPECT_EQ((*values)[0], c.Must) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StrongSearch, testing::ValuesIn(kStrongSearchCases), TCaseName{});

TEST(StrongSearchDepth, IsTheSameTwiceWithoutNoiseOnOneThread) {
    for (const char* position : {RectStart, TriStartBlack}) {
        const std::vector<std::string> args = {"search", position,     "--strong",  "--depth",
                                               "5",      "--no-noise", "--threads", "1"};
        const std::string first = Answer(args);
        ASSERT_TRUE(MatchLine(first, StrongLine)) << first;
        EXPECT_EQ(Untimed(Answer(args)), Untimed(first));
    }
}

// On a board already decided, for either side, a time and a depth of 1 answer alike.
TEST(StrongSearchDecided, TimeAndDepthAnswerAlike) {
    for (const char* position :
         {"....wwww/....wwww/....wwww/......../bbbb..../bbbb..../bbbb..../........ b rect",
          "....wwww/....wwww/....wwww/......../bbbb..../bbbb..../bbbb..../........ w rect"}) {
        const auto depth = MatchLine(
            Answer({"search", position, "--strong", "--depth", "1", "--no-noise"}), StrongLine);
        const auto timed = MatchLine(
            Answer({"search", position, "--strong", "--time", "200", "--no-noise"}), StrongLine);
        ASSERT_TRUE(depth && timed) << position;
        for (int i = 0; i < 4; ++i) EXPECT_EQ((*depth)[i], (*timed)[i]) << position;
    }
}

TEST(StrongEval, PrintsOneScoreForTheSideToMove) {
    for (const char* position : {RectStart, RectStartBlack, TriStart, TriStartBlack}) {
        const std::string line = Answer({"eval", position, "--strong", "--no-noise"});
        EXPECT_TRUE(MatchLine(line, "strong -#")) << line;
    }
    // Both starts are each other's half-turned mirror with the colours swapped.
    EXPECT_EQ(Answer({"eval", RectStart, "--strong"}),
              Answer({"eval", RectStartBlack, "--strong"}));
}

TEST(StrongInPlay, PlaysBesideAFixedDepthSide) {
    const TEngineRun run =
        RunCli({"play", "--games", "2", "--seed", "3", "--white", "strong", "--white-ms", "50",
                "--black-depth", "1", "--moves", "--max-moves", "60"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    int strongMoves = 0, fixedMoves = 0, games = 0;
    for (const std::string& line : run.OutLines()) {
        const std::vector<std::string> words = SplitAt(line, ' ');
        if (words[0] == "move") {
            ASSERT_GE(words.size(), 14u) << line;
            if (words[5] == "white") {
                EXPECT_TRUE(words[11] == "strong" || words[11] == "solved") << line;
                ++strongMoves;
            }
        }
        if (words[0] == "game") {
            ++games;
            EXPECT_NE(line.find(" strong-depth "), std::string::npos) << line;
            EXPECT_NE(line.find(" solved-depth "), std::string::npos) << line;
        }
        if (words[0] == "move" && words[5] == "black") {
            // The race search raises a depth below its floor to the floor.
            if (words[11] == "contact") {
                EXPECT_NE(line.find(" depth 1 "), std::string::npos) << line;
            }
            EXPECT_NE(line.find(" end fixed-depth "), std::string::npos) << line;
            ++fixedMoves;
        }
    }
    EXPECT_EQ(games, 2);
    EXPECT_GT(strongMoves, 0);
    EXPECT_GT(fixedMoves, 0);
}

TEST(Levels, ListedOneALineFromTheLowest) {
    const TEngineRun run = RunCli({"play", "--levels"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = run.OutLines();
    const std::vector<std::string> names = {"Новичок", "Любитель", "Опытный", "Мастер",
                                            "Гроссмейстер"};
    ASSERT_EQ(lines.size(), names.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto values =
            MatchLine(lines[i], "level # name * player normal|strong depth|time # noise on");
        ASSERT_TRUE(values) << lines[i];
        EXPECT_EQ((*values)[0], std::to_string(i + 1));
        EXPECT_EQ((*values)[1], names[i]);
    }
    // The highest thinks on a time, the lowest searches one ply.
    EXPECT_NE(lines.back().find(" time 1000 "), std::string::npos) << lines.back();
    EXPECT_NE(lines.front().find(" depth 1 "), std::string::npos) << lines.front();
}

// A level takes the place of the side's player and its depth or time: the lowest searches one
// ply, the highest thinks on its time (here the side's own, given after the level).
TEST(Levels, ASidePlaysAsItsLevel) {
    const TEngineRun run =
        RunCli({"play", "--games", "1", "--seed", "5", "--white-level", "1", "--black-level", "5",
                "--black-ms", "40", "--moves", "--max-moves", "30"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    int white = 0, black = 0;
    for (const std::string& line : run.OutLines()) {
        const std::vector<std::string> words = SplitAt(line, ' ');
        if (words[0] != "move") continue;
        if (words[5] == "white") {
            EXPECT_NE(line.find(" end fixed-depth "), std::string::npos) << line;
            ++white;
        } else {
            EXPECT_EQ(line.find(" end fixed-depth "), std::string::npos) << line;
            EXPECT_TRUE(words[11] == "contact" || words[11] == "race") << line;
            ++black;
        }
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
}

TEST(StrongBench, RowsCarryTheNormalSearchBesideAndItsSignatureStays) {
    const TEngineRun run = RunCli({"bench", "--quick", "--strong", "--threads", "1"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = run.OutLines();
    ASSERT_FALSE(lines.empty());
    const auto summary = MatchLine(
        lines.back(), "bench: nodes # ms # nps # normal-nodes # normal-ms # normal-nps #");
    ASSERT_TRUE(summary) << lines.back();
    // The normal search's nodes are the quick suite's signature, as bench --quick prints it.
    EXPECT_EQ((*summary)[3], "51332");
    EXPECT_EQ(lines.size(), 16u);
}

}  // namespace
}  // namespace pinarki::test
