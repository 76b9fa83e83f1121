// The console's play with its per-side settings (player, threads, thinking time), the move lines
// and the colours swapped between pairs of games.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "engine_run.h"
#include "movegen.h"
#include "notation.h"
#include "position.h"

namespace pinarki::test {
namespace {

constexpr const char* GameLine =
    "game # layout rect|tri winner white|black|none moves # max-ms # max-depth # longest-move # "
    "contact-depth # race-depth #";
constexpr const char* MoveLinePattern =
    "move # game # side white|black bestmove * score -# search contact|race depth # nodes # "
    "threads # end * us # over-us -# gap-us #";

struct TMoveLine {
    int Number = 0;
    int Game = 0;
    std::string Side;
    std::string Move;
    int Depth = 0;
    int Threads = 0;
    std::string End;
    long long BudgetUs = 0;  // us - over-us: the side's thinking time
};

std::optional<TMoveLine> ReadMoveLine(const std::string& line) {
    const auto m = MatchLine(line, MoveLinePattern);
    if (!m) return std::nullopt;
    TMoveLine move;
    move.Number = std::stoi((*m)[0]);
    move.Game = std::stoi((*m)[1]);
    move.Side = (*m)[2];
    move.Move = (*m)[3];
    move.Depth = std::stoi((*m)[6]);
    move.Threads = std::stoi((*m)[8]);
    move.End = (*m)[9];
    move.BudgetUs = std::stoll((*m)[10]) - std::stoll((*m)[11]);
    return move;
}

// One game of a run with --moves: its move lines and the game line after them.
struct TPlayedGame {
    std::vector<TMoveLine> Moves;
    std::string Line;
};

// Splits the output of play --moves into its games; fails the test on a line of another shape.
std::vector<TPlayedGame> Games(const TEngineRun& run) {
    std::vector<TPlayedGame> games(1);
    for (const std::string& line : run.OutLines()) {
        if (line.starts_with("play: ")) break;
        if (const auto move = ReadMoveLine(line)) {
            games.back().Moves.push_back(*move);
        } else {
            EXPECT_TRUE(line.starts_with("game ")) << line;
            games.back().Line = line;
            games.emplace_back();
        }
    }
    games.pop_back();
    return games;
}

// The words of a game line but its clock figures (max-ms and longest-move).
std::vector<std::string> Untimed(const std::string& gameLine) {
    std::vector<std::string> words = SplitAt(gameLine, ' ');
    if (words.size() >= 14) words.erase(words.begin() + 12, words.begin() + 14);  // longest-move
    if (words.size() >= 10) words.erase(words.begin() + 8, words.begin() + 10);   // max-ms
    return words;
}

// The move lines of game `index` (from 1) are numbered from 1, alternate from white, play legal
// moves, as many as the game line counts, and reach the winner that it names.
void ExpectMovesReachTheGameLine(const TPlayedGame& game, int index) {
    const auto fields = MatchLine(game.Line, GameLine);
    ASSERT_TRUE(fields) << game.Line;
    TPosition pos;
    pos.LoadStartLayout((*fields)[1] == "rect" ? RectangleLayout : TriangleLayout);
    pos.ResetToStart();
    pos.SetTurn(CellWhite);
    ASSERT_EQ(game.Moves.size(), std::stoul((*fields)[3])) << game.Line;
    for (std::size_t i = 0; i < game.Moves.size(); ++i) {
        const TMoveLine& line = game.Moves[i];
        EXPECT_EQ(line.Game, index);
        EXPECT_EQ(line.Number, int(i) + 1);
        EXPECT_EQ(line.Side, i % 2 == 0 ? "white" : "black");
        ASSERT_EQ(pos.Winner(), NoWinner) << "a move after the game was won";
        const std::optional<TMove> move = ParseMove(line.Move);
        ASSERT_TRUE(move) << line.Move;
        bool legal = false;
        for (const TMove m : pos.GenerateMoves()) legal = legal || m == *move;
        ASSERT_TRUE(legal) << line.Move << " in game " << index;
        pos.MakeMove(*move);
        pos.SetTurn(TurnToggle);
    }
    const std::uint8_t winner = pos.Winner();
    EXPECT_EQ((*fields)[2], winner == CellWhite ? "white" : winner == CellBlack ? "black" : "none");
}

TEST(PlayMoves, EveryHalfMoveHasALineAndTheGamesStayTheSame) {
    // At a budget of 0 ms a normal side plays the first depth: on one thread with a seed the games
    // are fixed, so the move lines must leave them as they are.
    const std::vector<std::string> args = {"play",         "--games", "2",         "--seed", "11",
                                           "--time-scale", "100000",  "--threads", "1"};
    std::vector<std::string> withMoves = args;
    withMoves.push_back("--moves");
    const TEngineRun plain = RunCli(args);
    const TEngineRun moves = RunCli(withMoves);
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    ASSERT_EQ(moves.Status, 0) << moves.Err;

    const std::vector<TPlayedGame> games = Games(moves);
    const std::vector<std::string> plainLines = plain.OutLines();
    ASSERT_EQ(games.size(), 2u) << moves.Out;
    ASSERT_EQ(plainLines.size(), 3u) << plain.Out;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("game " + std::to_string(i + 1));
        EXPECT_EQ(Untimed(games[i].Line), Untimed(plainLines[i]));
        ExpectMovesReachTheGameLine(games[i], i + 1);
    }
    EXPECT_TRUE(moves.OutLines().back().starts_with("play: games 2 ")) << moves.Out;
}

// --- the settings each side plays with -------------------------------------------------------

struct TSideSettings {
    bool Exhaustive = false;
    int Threads = 1;         // as the move lines report it: 1 for an exhaustive side
    long long BudgetUs = 0;  // the thinking time, or the exhaustive side's depth rule budget
};

struct TSidesCase {
    const char* Name;
    std::vector<std::string> Args;  // after play's common ones
    TSideSettings White, Black;     // the settings given for each colour
    bool Swapped = false;           // games 3 and 4 swap them
};

// Test names show the case's name rather than its bytes.
void PrintTo(const TSidesCase& c, std::ostream* os) {
    *os << c.Name;
}

class PlaySidesTest : public testing::TestWithParam<TSidesCase> {};

TEST_P(PlaySidesTest, EachSidePlaysWithItsOwnSettings) {
    const TSidesCase& c = GetParam();
    // A scale this large leaves 0 ms of thinking time to a side without a time of its own.
    std::vector<std::string> args = {"play", "--games",      "4",           "--seed",
                                     "21",   "--time-scale", "100000",      "--threads",
                                     "1",    "--moves",      "--max-moves", "4"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TEngineRun run = RunCli(args);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");

    const std::vector<TPlayedGame> games = Games(run);
    ASSERT_EQ(games.size(), 4u) << run.Out;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("game " + std::to_string(i + 1));
        const bool swapped = c.Swapped && i >= 2;
        std::string line = games[i].Line;
        if (c.Swapped) {
            const std::string field = swapped ? " colours swapped" : " colours given";
            ASSERT_TRUE(line.ends_with(field)) << line;
            line.erase(line.size() - field.size());
        }
        ExpectMovesReachTheGameLine(TPlayedGame{games[i].Moves, line}, i + 1);
        for (const TMoveLine& move : games[i].Moves) {
            const bool white = move.Side == "white";
            const TSideSettings& side = white != swapped ? c.White : c.Black;
            SCOPED_TRACE("move " + std::to_string(move.Number));
            EXPECT_EQ(move.End == "auto-depth", side.Exhaustive) << move.End;
            EXPECT_EQ(move.Threads, side.Threads);
            EXPECT_EQ(move.BudgetUs, side.BudgetUs);
        }
    }
    const std::string summary = run.OutLines().back();
    EXPECT_TRUE(MatchLine(summary, c.Swapped ? "play: games 4 white # black # none # max-ms # "
                                               "max-depth # given-white # given-black #"
                                             : "play: games 4 white # black # none # max-ms # "
                                               "max-depth #"))
        << summary;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaySidesTest,
    testing::Values(
        TSidesCase{"defaults", {}, {false, 1, 0}, {false, 1, 0}},
        TSidesCase{"threads_for_both", {"--threads", "3"}, {false, 3, 0}, {false, 3, 0}},
        TSidesCase{"white_threads_over_threads",
                   {"--white-threads", "2", "--threads", "3"},
                   {false, 2, 0},
                   {false, 3, 0}},
        TSidesCase{"black_threads", {"--black-threads", "2"}, {false, 1, 0}, {false, 2, 0}},
        TSidesCase{"white_ms", {"--white-ms", "5"}, {false, 1, 5000}, {false, 1, 0}},
        TSidesCase{"black_ms_last_counts",
                   {"--black-ms", "9", "--black-ms", "3"},
                   {false, 1, 0},
                   {false, 1, 3000}},
        TSidesCase{"exhaustive_side_keeps_one_thread_and_takes_its_ms",
                   {"--black", "exhaustive", "--black-threads", "2", "--black-ms", "7"},
                   {false, 1, 0},
                   {true, 1, 7000}},
        TSidesCase{
            "swap_colours",
            {"--swap-colours", "--white", "exhaustive", "--black-threads", "2", "--black-ms", "3"},
            {true, 1, 0},
            {false, 2, 3000},
            true}),
    TCaseName());

TEST(PlaySides, ASideThinksForItsOwnTime) {
    // White thinks for 300 ms and gets past the first depth; black, at 0 ms, does not.
    const TEngineRun run =
        RunCli({"play", "--games", "1", "--seed", "4", "--time-scale", "100000", "--threads", "1",
                "--max-moves", "4", "--white-ms", "300", "--moves"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<TPlayedGame> games = Games(run);
    ASSERT_EQ(games.size(), 1u) << run.Out;
    ASSERT_EQ(games[0].Moves.size(), 4u) << run.Out;
    for (const TMoveLine& move : games[0].Moves) {
        if (move.Side == "white")
            EXPECT_GE(move.Depth, 3) << move.Number;
        else
            EXPECT_EQ(move.Depth, 1) << move.Number;
    }
}

TEST(PlaySides, AnExhaustiveSidesDepthRuleWeighsItsOwnTime) {
    // Budgets of a day let the automatic depth grow after each of white's moves (4, then 5);
    // black's budget of 0 ms only lets it sink.
    const TEngineRun run = RunCli({"play", "--games", "1", "--seed", "4", "--time-scale", "100000",
                                   "--threads", "1", "--max-moves", "4", "--white", "exhaustive",
                                   "--black", "exhaustive", "--white-ms", "86400000", "--moves"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<TPlayedGame> games = Games(run);
    ASSERT_EQ(games.size(), 1u) << run.Out;
    ASSERT_EQ(games[0].Moves.size(), 4u) << run.Out;
    const std::vector<TMoveLine>& moves = games[0].Moves;
    EXPECT_EQ(moves[0].Depth, 4);
    EXPECT_EQ(moves[2].Depth, 5);
    EXPECT_EQ(moves[1].Depth, 4);
    EXPECT_LE(moves[3].Depth, 4);
}

// A scale just above the smallest gives almost a day a move (86393089 ms), which the match holds:
// sides on fixed depths play through it, an exhaustive side weighs its depth rule with it.
TEST(PlaySides, ASmallTimeScaleGivesADayAMove) {
    const TEngineRun run =
        RunCli({"play", "--games", "1", "--seed", "4", "--time-scale", "0.0002315", "--threads",
                "1", "--max-moves", "4", "--white-depth", "1", "--black", "exhaustive", "--moves"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<TPlayedGame> games = Games(run);
    ASSERT_EQ(games.size(), 1u) << run.Out;
    ASSERT_EQ(games[0].Moves.size(), 4u) << run.Out;
    // Black's automatic depth grows as with --black-ms 86400000 (4, then 5).
    EXPECT_EQ(games[0].Moves[1].Depth, 4);
    EXPECT_EQ(games[0].Moves[3].Depth, 5);
}

TEST(PlaySwapColours, TheSummaryCountsTheWinsOfEachColoursSettings) {
    // Played to the end at 0 ms: most games have a winner.
    const TEngineRun run = RunCli({"play", "--games", "4", "--seed", "5", "--time-scale", "100000",
                                   "--threads", "1", "--white", "exhaustive", "--swap-colours"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = run.OutLines();
    ASSERT_EQ(lines.size(), 5u) << run.Out;
    int wins[2] = {0, 0};   // white, black
    int given[2] = {0, 0};  // the settings given for white, for black
    for (int i = 0; i < 4; ++i) {
        const bool swapped = i >= 2;
        const auto m = MatchLine(lines[i], std::string(GameLine) + " colours given|swapped");
        ASSERT_TRUE(m) << lines[i];
        EXPECT_EQ((*m)[9], swapped ? "swapped" : "given");
        if ((*m)[2] == "none") continue;
        const bool white = (*m)[2] == "white";
        ++wins[white ? 0 : 1];
        ++given[white != swapped ? 0 : 1];
    }
    EXPECT_EQ(lines[4].rfind("play: games 4 white " + std::to_string(wins[0]) + " black " +
                                 std::to_string(wins[1]) + " ",
                             0),
              0u)
        << lines[4];
    EXPECT_TRUE(lines[4].ends_with(" given-white " + std::to_string(given[0]) + " given-black " +
                                   std::to_string(given[1])))
        << lines[4];
}

TEST(PlayMoves, AFailingOutputEndsTheMatch) {
    // Nobody reads the lines: a failed write ends the match at once, not a thousand games later.
    std::ostream out(nullptr);
    std::ostringstream err;
    std::istringstream in;
    EXPECT_EQ(RunEngine({"play", "--games", "1000", "--time-scale", "100000", "--threads", "1",
                         "--moves"},
                        in, out, err),
              1);
    EXPECT_EQ(err.str(), "error: cannot write the output\n");
}

}  // namespace
}  // namespace pinarki::test
