// The console's commands on good input: what each prints for known positions.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench.h"
#include "case_name.h"
#include "engine_run.h"
#include "notation.h"
#include "random.h"
#include "search.h"

namespace pinarki::test {
namespace {

// A white piece on h8 hemmed in so that its only move is h8-h7 and, from h7, back again: one
// move per ply, so the race search goes as deep as it is told without growing wide.
constexpr const char* BoxedPiece =
    ".....bbw/.....bb./.......b/.......b/......../......../......../........ w rect";
// Black to move has filled white's starting area; white is one square short of its own.
constexpr const char* BlackHasWon =
    "......ww/.....www/....w.ww/.....w.w/.....w.w/bbbb..../bbbb..../bbbb.... b rect";
// White has filled its target, and black is to move: the defined search still picks a move.
constexpr const char* WhiteHasWonBlackToMove =
    "....wwww/....wwww/....wwww/......../bbbb..../bbbb..../bbbb..../........ b rect";
// Black to move with one square (c3) of its target left.
constexpr const char* BlackOneSquareLeft =
    "......ww/.....www/....w.ww/.....w.w/..b..w.w/bb.b..../bbbb..../bbbb.... b rect";
constexpr const char* LoneWhitePiece =
    "w......./......../......../......../......../......../......../........ w rect";
constexpr const char* EmptyBoard =
    "......../......../......../......../......../......../......../........ w rect";

// --- moves -----------------------------------------------------------------------------------

struct TMovesCase {
    const char* Name;
    const char* Position;
    const char* Moves;
};

class MovesTest : public testing::TestWithParam<TMovesCase> {};

TEST_P(MovesTest, ListsTheMovesHeadFirst) {
    EXPECT_EQ(Answer({"moves", GetParam().Position}), GetParam().Moves);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, MovesTest,
    testing::Values(
        TMovesCase{"RectWhite", RectStart,
                   "d3-d4 d3-e3 d2-d4 d2-e2 d1-e1 c3-c4 c3-e3 c2-c4 c2-e2 c1-e1 b3-b4 b2-b4 a3-a4 "
                   "a2-a4"},
        TMovesCase{"RectBlack", RectStartBlack,
                   "h7-h5 h6-h5 g7-g5 g6-g5 f8-d8 f7-f5 f7-d7 f6-f5 f6-d6 e8-d8 e7-e5 e7-d7 e6-e5 "
                   "e6-d6"},
        TMovesCase{"TriWhite", TriStart,
                   "d1-d2 d1-e1 c2-c3 c2-d2 c1-c3 c1-e1 b3-b4 b3-c3 b2-b4 b2-d2 a4-a5 a4-b4 a3-a5 "
                   "a3-c3"},
        TMovesCase{"BoxedPiece", BoxedPiece, "h8-h7"},
        // No piece of the side to move: an empty line, not an error.
        TMovesCase{"EmptyBoard", EmptyBoard, ""}),
    TCaseName());

// --- winner ----------------------------------------------------------------------------------

struct TWinnerCase {
    const char* Name;
    const char* Position;
    const char* Winner;
};

class WinnerTest : public testing::TestWithParam<TWinnerCase> {};

TEST_P(WinnerTest, NamesTheSideThatFilledItsTarget) {
    EXPECT_EQ(Answer({"winner", GetParam().Position}), GetParam().Winner);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, WinnerTest,
    testing::Values(
        TWinnerCase{"RectStart", RectStart, "none"}, TWinnerCase{"TriStart", TriStart, "none"},
        TWinnerCase{
            "WhiteFilled",
            "....wwww/....wwww/....wwww/......../......../......../......../........ b rect",
            "white"},
        TWinnerCase{"BlackHasWon", BlackHasWon, "black"},
        // Both filled: white takes precedence.
        TWinnerCase{
            "BothFilled",
            "....wwww/....wwww/....wwww/......../......../bbbb..../bbbb..../bbbb.... b rect",
            "white"},
        // A black piece still on one of white's target squares.
        TWinnerCase{
            "BlackPieceOnWhitesTarget",
            "....wwwb/....wwww/....wwww/......../......../......../......../........ w rect",
            "none"},
        // The triangle target is ten squares; the same pieces fall short of the rectangle's.
        TWinnerCase{"WhiteFilledTriangle",
                    "....wwww/.....www/......ww/.......w/......../......../......../........ w tri",
                    "white"},
        TWinnerCase{
            "TriangleShapeOnRectangle",
            "....wwww/.....www/......ww/.......w/......../......../......../........ w rect",
            "none"}),
    TCaseName());

// --- eval ------------------------------------------------------------------------------------

struct TEvalCase {
    const char* Name;
    const char* Position;
    const char* Eval;
};

class EvalTest : public testing::TestWithParam<TEvalCase> {};

TEST_P(EvalTest, WithoutNoise) {
    EXPECT_EQ(Answer({"eval", GetParam().Position, "--no-noise"}), GetParam().Eval);
    // --no-noise wins over a seed, wherever it stands.
    EXPECT_EQ(Answer({"eval", GetParam().Position, "--seed", "5", "--no-noise"}), GetParam().Eval);
    EXPECT_EQ(Answer({"eval", GetParam().Position, "--no-noise", "--seed", "5"}), GetParam().Eval);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, EvalTest,
    testing::Values(TEvalCase{"RectWhite", RectStart, "contact 0 race -7500"},
                    TEvalCase{"RectBlack", RectStartBlack, "contact 0 race -6660"},
                    TEvalCase{"TriWhite", TriStart, "contact 0 race -6500"},
                    TEvalCase{"TriBlack", TriStartBlack, "contact 0 race -6500"}),
    TCaseName());

TEST(Eval, SeededNoiseDrawsForContactFirstThenRace) {
    for (const std::uint64_t seed : {0ull, 1ull, 12345ull, 18446744073709551615ull}) {
        TRandom noise(seed);
        const int contact = noise.Draw();
        const int race = -7500 + noise.Draw();
        const std::string expected =
            "contact " + std::to_string(contact) + " race " + std::to_string(race);
        EXPECT_EQ(Answer({"eval", RectStart, "--seed", std::to_string(seed)}), expected) << seed;
    }
    // A repeated option takes its last value.
    EXPECT_EQ(Answer({"eval", RectStart, "--seed", "99", "--seed", "12345"}),
              Answer({"eval", RectStart, "--seed", "12345"}));
}

TEST(Eval, ClockNoiseStaysWithinTheRandomTerm) {
    // 0 to 9 added to 0 and to -7500.
    for (int i = 0; i < 20; ++i) {
        const std::string line = Answer({"eval", RectStart});
        const auto values = MatchLine(line, "contact # race -#");
        ASSERT_TRUE(values) << line;
        EXPECT_LE(std::stoi((*values)[0]), 9) << line;
        EXPECT_GE(std::stoi((*values)[1]), -7500) << line;
        EXPECT_LE(std::stoi((*values)[1]), -7491) << line;
    }
}

// --- perft -----------------------------------------------------------------------------------

struct TPerftCase {
    const char* Name;
    const char* Position;
    int Depth;
    const char* Leaves;
};

class PerftTest : public testing::TestWithParam<TPerftCase> {};

TEST_P(PerftTest, CountsMoveSequences) {
    EXPECT_EQ(Answer({"perft", GetParam().Position, "--depth", std::to_string(GetParam().Depth)}),
              std::string("leaves ") + GetParam().Leaves);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, PerftTest,
    testing::Values(TPerftCase{"RectStart", RectStart, 1, "14"},
                    TPerftCase{"RectStart", RectStart, 2, "196"},
                    TPerftCase{"RectStart", RectStart, 3, "4412"},
                    TPerftCase{"RectStart", RectStart, 4, "99597"},
                    // White's two moves, then black has none: nothing reaches depth 2.
                    TPerftCase{"LoneWhitePiece", LoneWhitePiece, 1, "2"},
                    TPerftCase{"LoneWhitePiece", LoneWhitePiece, 2, "0"},
                    TPerftCase{"EmptyBoard", EmptyBoard, 1, "0"},
                    TPerftCase{"EmptyBoard", EmptyBoard, 3, "0"}),
    [](const testing::TestParamInfo<TPerftCase>& row) {
        return std::string(row.param.Name) + "_Depth" + std::to_string(row.param.Depth);
    });

// --- search ----------------------------------------------------------------------------------

constexpr const char* SearchLine = "bestmove * score -# search contact|race depth # nodes # ms #";

// The search line without its time, which is the one figure that varies from run to run.
std::string Untimed(const std::string& line) {
    const auto values = MatchLine(line, SearchLine);
    if (!values || !ParseMove((*values)[0])) return "<not a search line: " + line + ">";
    return line.substr(0, line.rfind(" ms "));
}

struct TSearchCase {
    const char* Name;
    const char* Position;
    const char* Depth;
    const char* Untimed;  // the line up to " ms"
    bool Exhaustive = false;
};

class SearchTest : public testing::TestWithParam<TSearchCase> {};

TEST_P(SearchTest, PrintsTheSearchFigures) {
    const TSearchCase& c = GetParam();
    // One thread: the node counts are those of the one search on the caller's thread.
    std::vector<std::string> args = {"search",     c.Position,  "--depth", c.Depth,
                                     "--no-noise", "--threads", "1"};
    if (c.Exhaustive) args.push_back("--exhaustive");
    EXPECT_EQ(Untimed(Answer(args)), c.Untimed);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SearchTest,
    testing::Values(
        // The root and its 14 leaves; the first of the two-square jumps gains the most.
        TSearchCase{"RectStart_Depth1", RectStart, "1",
                    "bestmove d2-d4 score 20 search contact depth 1 nodes 15"},
        // The normal search visits a small part of the plain one's tree for the same answer.
        TSearchCase{"RectStart_Depth4", RectStart, "4",
                    "bestmove c2-c4 score 0 search contact depth 4 nodes 3159"},
        TSearchCase{"RectStart_Depth4_Exhaustive", RectStart, "4",
                    "bestmove c2-c4 score 0 search contact depth 4 nodes 104220", true},
        // The side to move has won: the race search answers at the root, after the floor of 4.
        TSearchCase{"BlackHasWon_Depth1", BlackHasWon, "1",
                    "bestmove a1-a1 score 100004 search race depth 4 nodes 1"},
        // One square left: depth 2 is raised to 4, and the quickest win is taken (the normal
        // search looks for it first: the root and the moves tried until one wins at once).
        TSearchCase{"BlackOneSquareLeft_Depth2", BlackOneSquareLeft, "2",
                    "bestmove c4-c3 score 100003 search race depth 4 nodes 9"},
        // No move at all: nothing chosen, the lowest score printed as it is.
        TSearchCase{"EmptyBoard_Depth1", EmptyBoard, "1",
                    "bestmove a1-a1 score -2147483648 search race depth 1 nodes 1"},
        // One move per ply down to the deepest depth taken: a node per ply and the leaf.
        TSearchCase{"BoxedPiece_Depth64", BoxedPiece, "64",
                    "bestmove h8-h7 score 40 search race depth 64 nodes 65"}),
    TCaseName());

TEST(Search, ExhaustiveAndNormalAgreeWithoutNoise) {
    const std::vector<std::string> positions = {RectStart, TriStartBlack, BlackOneSquareLeft,
                                                BenchPositions()[4].Position,
                                                BenchPositions()[10].Position};
    for (const std::string& position : positions) {
        const std::string normal = Answer({"search", position, "--depth", "3", "--no-noise"});
        const std::string exhaustive =
            Answer({"search", position, "--depth", "3", "--no-noise", "--exhaustive"});
        const auto a = MatchLine(normal, SearchLine);
        const auto b = MatchLine(exhaustive, SearchLine);
        ASSERT_TRUE(a) << normal;
        ASSERT_TRUE(b) << exhaustive;
        // The move, the score, the kind of search and the depth; not the nodes nor the time.
        for (int i = 0; i < 4; ++i) EXPECT_EQ((*a)[i], (*b)[i]) << position;
    }
}

// Thinking for a time answers exactly what the search answers at the depth it reports; where
// there is nothing to choose, what the first depth answers.
TEST(Search, TimeAnswersTheSearchAtItsDepth) {
    const std::vector<std::string> positions = {RectStart,
                                                TriStartBlack,
                                                BlackOneSquareLeft,
                                                BenchPositions()[4].Position,
                                                BenchPositions()[10].Position,
                                                BlackHasWon,
                                                WhiteHasWonBlackToMove,
                                                EmptyBoard};
    for (const std::string& position : positions) {
        const std::string timed = Answer({"search", position, "--time", "200", "--no-noise"});
        const auto a = MatchLine(timed, SearchLine);
        ASSERT_TRUE(a) << timed;
        const std::string plain = Answer({"search", position, "--depth", (*a)[3], "--no-noise"});
        const auto b = MatchLine(plain, SearchLine);
        ASSERT_TRUE(b) << plain;
        for (int i = 0; i < 4; ++i) EXPECT_EQ((*a)[i], (*b)[i]) << position;
    }
}

TEST(Search, SameSeedSameAnswer) {
    const std::string first = Answer({"search", TriStart, "--depth", "3", "--seed", "77"});
    EXPECT_EQ(Untimed(first),
              Untimed(Answer({"search", TriStart, "--depth", "3", "--seed", "77"})));
    // The noise does reach the search: a seeded score is no longer the noiseless one's.
    EXPECT_NE(Untimed(first), Untimed(Answer({"search", TriStart, "--depth", "3", "--no-noise"})));
}

TEST(Search, RepeatedDepthTakesTheLast) {
    EXPECT_EQ(Untimed(Answer({"search", RectStart, "--depth", "6", "--no-noise", "--depth", "1"})),
              "bestmove d2-d4 score 20 search contact depth 1 nodes 15");
}

// --- play ------------------------------------------------------------------------------------

constexpr const char* GameLine =
    "game # layout rect|tri winner white|black|none moves # max-ms # max-depth # longest-move # "
    "contact-depth # race-depth #";

TEST(Play, OneLinePerGameAlternatingLayoutsThenTheSummary) {
    // A scale this large leaves the automatic depth a budget of 0 ms, so it never grows past 4.
    const TEngineRun run = RunCli({"play", "--games", "3", "--seed", "5", "--max-moves", "6",
                                   "--time-scale", "100000", "--white", "exhaustive"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const std::vector<std::string> lines = run.OutLines();
    ASSERT_EQ(lines.size(), 4u) << run.Out;

    long long maxMs = 0;
    int maxDepth = 0;
    for (int i = 0; i < 3; ++i) {
        const auto m = MatchLine(lines[i], GameLine);
        ASSERT_TRUE(m) << lines[i];
        EXPECT_EQ((*m)[0], std::to_string(i + 1));
        EXPECT_EQ((*m)[1], i % 2 == 0 ? "rect" : "tri");
        // Six half-moves do not finish a game from the start.
        EXPECT_EQ((*m)[2], "none");
        EXPECT_EQ((*m)[3], "6");
        EXPECT_GE(std::stoi((*m)[5]), 1);
        EXPECT_LE(std::stoi((*m)[5]), 4);
        maxMs = std::max(maxMs, std::stoll((*m)[4]));
        maxDepth = std::max(maxDepth, std::stoi((*m)[5]));
    }
    EXPECT_EQ(lines[3], "play: games 3 white 0 black 0 none 3 max-ms " + std::to_string(maxMs) +
                            " max-depth " + std::to_string(maxDepth));
}

TEST(Play, TheSummaryCountsTheGames) {
    // Played to the end: at a budget of 0 ms the depth only sinks, and such games end in about
    // a hundred half-moves, most with a winner.
    const TEngineRun run = RunCli({"play", "--games", "2", "--time-scale", "100000"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = run.OutLines();
    ASSERT_EQ(lines.size(), 3u) << run.Out;
    int wins[3] = {0, 0, 0};  // white, black, none
    for (int i = 0; i < 2; ++i) {
        const auto m = MatchLine(lines[i], GameLine);
        ASSERT_TRUE(m) << lines[i];
        ++wins[(*m)[2] == "white" ? 0 : (*m)[2] == "black" ? 1 : 2];
        EXPECT_LE(std::stoi((*m)[3]), 400);
    }
    EXPECT_EQ(lines[2].rfind("play: games 2 white " + std::to_string(wins[0]) + " black " +
                                 std::to_string(wins[1]) + " none " + std::to_string(wins[2]) +
                                 " max-ms ",
                             0),
              0u)
        << lines[2];
}

// --- bench -----------------------------------------------------------------------------------

// The node totals of the quick suite with the noise off. They change exactly when the search
// visits other positions than before: any change of the normal search's behaviour must update
// the first knowingly. The exhaustive mode's total is fixed by the plain search itself and must
// never move. The full suite (`pinarki-engine bench --exhaustive`, too slow for the tests)
// totals 2046331192; the normal search visits 147785 positions of it.
struct TBenchSignature {
    const char* Name;
    std::vector<std::string> Args;
    std::uint64_t Nodes;
};

const TBenchSignature kSignatures[] = {
    {"Normal", {"bench", "--quick", "--threads", "1"}, 51332},
    {"Exhaustive", {"bench", "--quick", "--exhaustive", "--threads", "1"}, 56572358},
    // The exhaustive search runs on one thread whatever it is given.
    {"ExhaustiveGivenThreads", {"bench", "--quick", "--exhaustive", "--threads", "3"}, 56572358},
};

class Bench : public testing::TestWithParam<TBenchSignature> {};

TEST_P(Bench, QuickSuiteNodeTotalIsTheSearchSignature) {
    const TEngineRun run = RunCli(GetParam().Args);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = run.OutLines();
    ASSERT_EQ(lines.size(), BenchPositions().size() + 1) << run.Out;

    std::uint64_t sum = 0;
    std::set<std::string> kinds;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // Fixed-width columns: the same length on every row, the figures padded with blanks.
        EXPECT_EQ(lines[i].size(), lines.front().size()) << lines[i];
        std::istringstream row(lines[i]);
        std::size_t index = 0;
        std::string kind, depthLabel, nodesLabel, msLabel;
        int depth = 0;
        std::uint64_t nodes = 0;
        long long ms = 0;
        row >> index >> kind >> depthLabel >> depth >> nodesLabel >> nodes >> msLabel >> ms;
        ASSERT_TRUE(row && row.eof()) << lines[i];
        EXPECT_EQ(index, i + 1);
        EXPECT_TRUE(kind == "contact" || kind == "race") << lines[i];
        EXPECT_EQ(depthLabel + nodesLabel + msLabel, "depthnodesms") << lines[i];
        kinds.insert(kind);
        sum += nodes;
    }
    EXPECT_EQ(kinds.size(), 2u);

    const auto summary = MatchLine(lines.back(), "bench: nodes # ms # nps #");
    ASSERT_TRUE(summary) << lines.back();
    EXPECT_EQ(std::stoull((*summary)[0]), sum);
    EXPECT_EQ(std::stoull((*summary)[0]), GetParam().Nodes);
}

INSTANTIATE_TEST_SUITE_P(BothModes, Bench, testing::ValuesIn(kSignatures), TCaseName());

TEST(BenchSuite, EveryPositionOfTheSuiteParses) {
    // The bench skips an entry that does not parse; that must not happen silently.
    for (const TBenchPosition& entry : BenchPositions()) {
        const TParsedPosition parsed = ParsePosition(entry.Position);
        EXPECT_TRUE(parsed.Position) << entry.Position << ": " << parsed.Error;
    }
}

}  // namespace
}  // namespace pinarki::test
