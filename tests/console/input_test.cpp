// The console's handling of its input: bad arguments and positions, '-' mode, help, the limits
// and a failing output.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "engine_run.h"

namespace pinarki::test {
namespace {

// --- bad input: one error line naming the problem, nothing on the output, status 2 ----------

struct TBadInputCase {
    // INSTANTIATE_TEST_SUITE_P takes a name generator as its last argument, here TCaseName. gtest
    // wants each generated name to be unique within the suite and made of letters, digits and
    // underscores, so a new case's name has to keep to that.
    const char* Name;
    // The command line without the program's name: the command comes first, then its position or
    // file, then the options.
    std::vector<std::string> Args;
    std::string Error;  // the whole error line, without "error: " and the newline
};

// The fixture has no state of its own. It only ties the parameter type to the suite, so a new case
// is one more entry in the table below and needs no new test body.
class BadInputTest : public testing::TestWithParam<TBadInputCase> {};

// Both streams are compared whole, so a second error line, a usage text after the error or a
// partial answer on the output fails the case just as a wrong message does.
TEST_P(BadInputTest, OneErrorLineAndStatus2) {
    // The input matters for cases that pass '-', such as hash_beyond_64_bits. If the engine read
    // the line before checking its options, the line would be answered on the output, and the
    // empty-output check would catch it.
    const TEngineRun run = RunCli(GetParam().Args, "line that must not be read\n");
    // Status 2 means that the command line itself was refused. A bad line in '-' mode gives status
    // 1 instead, as the Batch tests below show.
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "error: " + GetParam().Error + "\n");
}

// A std::string, because the cases cut it and join text to it. They count from its end, which has
// to stay " w rect": dropping 4 characters removes the layout, 5 the layout and the space before
// it, 7 the side as well.
const std::string R = RectStart;
// One white rank is left out, which makes seven. Every remaining rank has eight valid characters
// and the side and layout are good, so the rank count is the only thing to complain about. The '-'
// mode test feeds the same string as an input line.
const std::string RankMissing =
    "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww.... w rect";

// Many cases sit one step past a limit: depth 65 of 64, hash 65537 of 65536, black-ms 86400001 of
// 86400000, and a seed of 2^64, one more than 64 bits hold. Numbers far beyond 64 bits must still
// be called too large or too small, not wrap round into the range. For the time scale the bound is
// 20000 / 86400000, about 0.00023148; 0.0002314 lies just below it and would give about 86430424
// ms. Keep these numbers in step when a limit changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    testing::Values(
        // Positions.
        TBadInputCase{
            "wrong_number_of_ranks",
            {"moves", RankMissing},
            "board '....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww....' has 7 "
            "rank(s), expected 8"},
        TBadInputCase{
            "rank_too_long",
            {"moves",
             "....bbbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect"},
            "rank 8 '....bbbbb' has 9 character(s), expected 8"},
        TBadInputCase{
            "rank_too_short",
            {"moves",
             "....bbbb/....bbbb/....bbbb/......../......./wwww..../wwww..../wwww.... w rect"},
            "rank 4 '.......' has 7 character(s), expected 8"},
        TBadInputCase{
            "bad_character",
            {"winner",
             "....bbbb/....bbbb/....bbbb/......../...x..../wwww..../wwww..../wwww.... w rect"},
            "bad character 'x' in rank 4 '...x....', expected 'w', 'b' or '.'"},
        TBadInputCase{
            "control_character_escaped",
            {"winner",
             "....bbbb/....bbbb/....bbbb/......../...\x01..../wwww..../wwww..../wwww.... w rect"},
            "bad character '\\x01' in rank 4 '...\\x01....', expected 'w', 'b' or '.'"},
        TBadInputCase{"bad_side",
                      {"moves", R.substr(0, R.size() - 7) + " white rect"},
                      "bad side 'white', expected 'w' or 'b'"},
        TBadInputCase{"bad_layout",
                      {"moves", R.substr(0, R.size() - 4) + "square"},
                      "bad layout 'square', expected 'rect' or 'tri'"},
        TBadInputCase{
            "missing_field",
            {"eval", R.substr(0, R.size() - 5), "--no-noise"},
            "position '....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w' "
            "has 2 field(s), expected 3: board, side, layout"},
        TBadInputCase{"extra_field", {"moves", R + " 12"}, "extra field '12' after the layout"},
        TBadInputCase{
            "double_space",
            {"moves", R.substr(0, R.size() - 5) + "  rect"},
            "position '....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... "
            "w  rect': fields must be separated by single spaces"},
        TBadInputCase{"empty_position", {"moves", ""}, "empty position"},
        TBadInputCase{
            "missing_position", {"perft"}, "perft: missing position (a position string or '-')"},
        TBadInputCase{"options_before_position",
                      {"search", "--depth", "3", R},
                      "search: expected the position before the options, got '--depth'"},
        // Depths.
        TBadInputCase{"depth_zero", {"search", R, "--depth", "0"}, "depth '0' must be at least 1"},
        TBadInputCase{
            "depth_negative", {"perft", R, "--depth", "-2"}, "depth '-2' must be at least 1"},
        TBadInputCase{"depth_not_a_number",
                      {"perft", R, "--depth", "three"},
                      "depth 'three' is not a number"},
        TBadInputCase{
            "depth_trailing_junk", {"search", R, "--depth", "4x"}, "depth '4x' is not a number"},
        TBadInputCase{
            "depth_plus_sign", {"search", R, "--depth", "+4"}, "depth '+4' is not a number"},
        TBadInputCase{"depth_above_the_limit",
                      {"search", R, "--depth", "65"},
                      "depth '65' is too large (at most 64)"},
        TBadInputCase{"depth_beyond_64_bits",
                      {"search", R, "--depth", "99999999999999999999999"},
                      "depth '99999999999999999999999' is too large (at most 64)"},
        TBadInputCase{"depth_far_negative",
                      {"search", R, "--depth", "-99999999999999999999999"},
                      "depth '-99999999999999999999999' must be at least 1"},
        // An earlier bad occurrence is not excused by a later good one.
        TBadInputCase{"bad_depth_then_good",
                      {"search", R, "--depth", "0", "--depth", "2"},
                      "depth '0' must be at least 1"},
        TBadInputCase{"missing_depth_perft", {"perft", R}, "perft needs --depth D"},
        TBadInputCase{"missing_depth_search",
                      {"search", R, "--no-noise"},
                      "search needs exactly one of --depth D and --time MS"},
        TBadInputCase{"depth_and_time",
                      {"search", R, "--depth", "2", "--time", "100"},
                      "search needs exactly one of --depth D and --time MS"},
        TBadInputCase{"time_exhaustive",
                      {"search", R, "--time", "100", "--exhaustive"},
                      "--time thinks with the normal search only; --exhaustive needs --depth D"},
        TBadInputCase{"time_zero", {"search", R, "--time", "0"}, "time '0' must be at least 1"},
        TBadInputCase{
            "time_not_a_number", {"search", R, "--time", "1s"}, "time '1s' is not a number"},
        TBadInputCase{
            "time_for_perft", {"perft", R, "--time", "1"}, "unknown option '--time' for perft"},
        TBadInputCase{
            "missing_depth_value", {"search", R, "--depth"}, "option '--depth' needs a value"},
        TBadInputCase{"option_taken_for_value",
                      {"search", R, "--depth", "--no-noise"},
                      "option '--depth' needs a value"},
        // Threads: a whole number from 1, for the three commands that search.
        TBadInputCase{"threads_zero",
                      {"search", R, "--depth", "3", "--threads", "0"},
                      "threads '0' must be at least 1"},
        TBadInputCase{"threads_negative",
                      {"bench", "--quick", "--threads", "-1"},
                      "threads '-1' must be at least 1"},
        TBadInputCase{"threads_not_a_number",
                      {"play", "--games", "1", "--threads", "x"},
                      "threads 'x' is not a number"},
        TBadInputCase{"threads_fraction",
                      {"search", R, "--time", "10", "--threads", "1.5"},
                      "threads '1.5' is not a number"},
        TBadInputCase{"threads_too_many",
                      {"search", R, "--depth", "3", "--threads", "99999999999"},
                      "threads '99999999999' is too large (at most 1024)"},
        TBadInputCase{"missing_threads_value",
                      {"search", R, "--depth", "3", "--threads"},
                      "option '--threads' needs a value"},
        TBadInputCase{"threads_for_perft",
                      {"perft", R, "--depth", "1", "--threads", "2"},
                      "unknown option '--threads' for perft"},
        TBadInputCase{"hash_zero",
                      {"search", R, "--depth", "3", "--hash", "0"},
                      "hash '0' must be at least 1"},
        TBadInputCase{"hash_negative",
                      {"bench", "--quick", "--hash", "-16"},
                      "hash '-16' must be at least 1"},
        TBadInputCase{"hash_not_a_number",
                      {"play", "--games", "1", "--hash", "16MB"},
                      "hash '16MB' is not a number"},
        TBadInputCase{"hash_fraction",
                      {"search", R, "--time", "10", "--hash", "0.5"},
                      "hash '0.5' is not a number"},
        TBadInputCase{"hash_too_large",
                      {"search", R, "--depth", "3", "--hash", "65537"},
                      "hash '65537' is too large (at most 65536)"},
        TBadInputCase{"hash_beyond_64_bits",
                      {"search", "-", "--depth", "3", "--hash", "99999999999999999999"},
                      "hash '99999999999999999999' is too large (at most 65536)"},
        TBadInputCase{"missing_hash_value",
                      {"search", R, "--depth", "3", "--hash"},
                      "option '--hash' needs a value"},
        TBadInputCase{"hash_followed_by_an_option",
                      {"bench", "--hash", "--quick"},
                      "option '--hash' needs a value"},
        TBadInputCase{
            "hash_for_eval", {"eval", R, "--hash", "16"}, "unknown option '--hash' for eval"},
        TBadInputCase{"hash_for_perft",
                      {"perft", R, "--depth", "1", "--hash", "16"},
                      "unknown option '--hash' for perft"},
        // Seeds.
        TBadInputCase{"missing_seed_value", {"eval", R, "--seed"}, "option '--seed' needs a value"},
        TBadInputCase{"negative_seed",
                      {"eval", R, "--seed", "-1"},
                      "seed '-1' is not a decimal number from 0 to 18446744073709551615"},
        TBadInputCase{"hex_seed",
                      {"eval", R, "--seed", "0x10"},
                      "seed '0x10' is not a decimal number from 0 to 18446744073709551615"},
        TBadInputCase{
            "seed_beyond_64_bits",
            {"eval", R, "--seed", "18446744073709551616"},
            "seed '18446744073709551616' is not a decimal number from 0 to 18446744073709551615"},
        TBadInputCase{"empty_seed",
                      {"search", R, "--depth", "1", "--seed", ""},
                      "seed '' is not a decimal number from 0 to 18446744073709551615"},
        // Commands, options and arguments.
        TBadInputCase{"unknown_command", {"solve", R}, "unknown command 'solve' (try 'help')"},
        TBadInputCase{
            "unknown_option", {"moves", R, "--fast"}, "unknown option '--fast' for moves"},
        TBadInputCase{"option_of_another_command",
                      {"eval", R, "--depth", "2"},
                      "unknown option '--depth' for eval"},
        TBadInputCase{
            "single_dash_option", {"search", R, "-d", "2"}, "unknown option '-d' for search"},
        TBadInputCase{
            "unexpected_argument", {"winner", R, R}, "unexpected argument '" + R + "' for winner"},
        TBadInputCase{
            "help_with_argument", {"help", "moves"}, "unexpected argument 'moves' for help"},
        TBadInputCase{
            "bench_with_position", {"bench", R}, "unexpected argument '" + R + "' for bench"},
        TBadInputCase{"long_token_cut_short",
                      {"moves", std::string(150, 'w')},
                      "position '" + std::string(100, 'w') +
                          "...' has 1 field(s), expected 3: board, side, layout"},
        // play.
        TBadInputCase{"play_without_games", {"play", "--seed", "1"}, "play needs --games N"},
        TBadInputCase{"play_zero_games", {"play", "--games", "0"}, "games '0' must be at least 1"},
        TBadInputCase{"play_bad_player",
                      {"play", "--games", "1", "--white", "fast"},
                      "--white 'fast' is not 'normal', 'exhaustive' or 'strong'"},
        TBadInputCase{"play_zero_depth_for_a_side",
                      {"play", "--games", "1", "--white-depth", "0"},
                      "white-depth '0' must be at least 1"},
        TBadInputCase{"play_side_depth_not_a_number",
                      {"play", "--games", "1", "--black-depth", "deep"},
                      "black-depth 'deep' is not a number"},
        TBadInputCase{"play_level_zero",
                      {"play", "--games", "1", "--white-level", "0"},
                      "white-level '0' must be at least 1"},
        TBadInputCase{"play_level_above_the_highest",
                      {"play", "--games", "1", "--black-level", "6"},
                      "black-level '6' is too large (at most 5)"},
        TBadInputCase{"play_level_not_a_number",
                      {"play", "--games", "1", "--white-level", "top"},
                      "white-level 'top' is not a number"},
        TBadInputCase{"strong_and_exhaustive",
                      {"search", R, "--depth", "2", "--strong", "--exhaustive"},
                      "--strong and --exhaustive exclude each other"},
        TBadInputCase{"strong_bench_exhaustive",
                      {"bench", "--exhaustive", "--strong"},
                      "--strong and --exhaustive exclude each other"},
        TBadInputCase{"strong_search_without_depth",
                      {"search", R, "--strong"},
                      "search needs exactly one of --depth D and --time MS"},
        TBadInputCase{"strong_on_perft",
                      {"perft", R, "--depth", "1", "--strong"},
                      "unknown option '--strong' for perft"},
        TBadInputCase{"play_zero_max_moves",
                      {"play", "--games", "1", "--max-moves", "0"},
                      "max-moves '0' must be at least 1"},
        TBadInputCase{"play_zero_time_scale",
                      {"play", "--games", "1", "--time-scale", "0"},
                      "time scale '0' is not a positive number"},
        TBadInputCase{"play_negative_time_scale",
                      {"play", "--games", "1", "--time-scale", "-2"},
                      "time scale '-2' is not a positive number"},
        TBadInputCase{"play_infinite_time_scale",
                      {"play", "--games", "1", "--time-scale", "inf"},
                      "time scale 'inf' is not a positive number"},
        TBadInputCase{"play_nan_time_scale",
                      {"play", "--games", "1", "--time-scale", "nan"},
                      "time scale 'nan' is not a positive number"},
        // A scale whose thinking time (20000 ms / F) is more than --white-ms may give.
        TBadInputCase{"play_time_scale_too_small",
                      {"play", "--games", "1", "--time-scale", "9e-6"},
                      "time scale '9e-6' is too small (20000 ms / F must be at most 86400000 ms)"},
        TBadInputCase{"play_time_scale_just_too_small",
                      {"play", "--games", "1", "--time-scale", "0.0002314"},
                      "time scale '0.0002314' is too small (20000 ms / F must be at most 86400000 "
                      "ms)"},
        TBadInputCase{"play_position",
                      {"play", R, "--games", "1"},
                      "unexpected argument '" + R + "' for play"},
        // play's settings for one side.
        TBadInputCase{"play_white_threads_zero",
                      {"play", "--games", "1", "--white-threads", "0"},
                      "white-threads '0' must be at least 1"},
        TBadInputCase{"play_black_threads_too_many",
                      {"play", "--games", "1", "--black-threads", "1025"},
                      "black-threads '1025' is too large (at most 1024)"},
        TBadInputCase{"play_white_ms_not_a_number",
                      {"play", "--games", "1", "--white-ms", "5s"},
                      "white-ms '5s' is not a number"},
        TBadInputCase{"play_black_ms_zero",
                      {"play", "--games", "1", "--black-ms", "0"},
                      "black-ms '0' must be at least 1"},
        TBadInputCase{"play_black_ms_beyond_a_day",
                      {"play", "--games", "1", "--black-ms", "86400001"},
                      "black-ms '86400001' is too large (at most 86400000)"},
        TBadInputCase{"play_missing_white_ms_value",
                      {"play", "--games", "1", "--white-ms", "--moves"},
                      "option '--white-ms' needs a value"},
        TBadInputCase{"play_moves_takes_no_value",
                      {"play", "--games", "1", "--moves", "3"},
                      "unexpected argument '3' for play"},
        TBadInputCase{"side_threads_for_search",
                      {"search", R, "--depth", "1", "--white-threads", "1"},
                      "unknown option '--white-threads' for search"},
        TBadInputCase{"moves_for_search",
                      {"search", R, "--depth", "1", "--moves"},
                      "unknown option '--moves' for search"},
        TBadInputCase{"swap_colours_for_bench",
                      {"bench", "--swap-colours"},
                      "unknown option '--swap-colours' for bench"},
        // replay.
        TBadInputCase{
            "replay_without_file", {"replay"}, "replay: missing file (a game record file or '-')"},
        TBadInputCase{"replay_option_for_file",
                      {"replay", "--depth"},
                      "replay: expected a file name or '-', got '--depth'"},
        TBadInputCase{
            "replay_two_files", {"replay", "-", "-"}, "unexpected argument '-' for replay"},
        TBadInputCase{"replay_empty_file_name", {"replay", ""}, "replay: empty file name"}),
    TCaseName());

// --- accepted spellings ----------------------------------------------------------------------

TEST(Input, SurroundingBlanksAndATrailingCarriageReturnAreIgnored) {
    // The plain spelling is answered first and serves as the reference for the decorated ones.
    const std::string expected = Answer({"perft", R, "--depth", "2"});
    // Pinning the number keeps the loop below honest: without it, two runs that failed in the same
    // way would compare equal and the test would pass.
    EXPECT_EQ(expected, "leaves 196");
    // Each element is already a std::string, so the braces form an initializer list of strings
    // that lives as long as the loop. The spellings cover leading spaces, a tab, a trailing
    // carriage return alone or after a space, and a full CRLF ending.
    for (const std::string& spelled : {"  " + R, R + "\r", "\t" + R + " \r", R + "\r\n"})
        EXPECT_EQ(Answer({"perft", spelled, "--depth", "2"}), expected);
}

// Leading zeros must not switch the parser to octal. Read as octal, 0042 would be 34 and the
// evaluation would be seeded with another number than 42.
TEST(Input, NumbersWithLeadingZerosAndOptionsInAnyOrder) {
    EXPECT_EQ(Answer({"perft", R, "--depth", "002"}), "leaves 196");
    // The seed is fixed in both runs, so the two answers can be compared as text.
    const std::string a = Answer({"eval", R, "--seed", "0042"});
    EXPECT_EQ(a, Answer({"eval", R, "--seed", "42"}));
}

// --- '-' mode --------------------------------------------------------------------------------

TEST(Batch, AnswersEveryLineInOrderAndGoesOnAfterBadOnes) {
    // Good and bad lines alternate, so that a bad one has to be survived more than once. The last
    // line has no newline and must be answered all the same; the CRLF line leaves a carriage
    // return behind after splitting at the newline, which has to be dropped with the blanks.
    const std::string input = R + "\n" +                   // good
                              "   \n" +                    // blank
                              RankMissing + "\n" +         // bad board
                              "\n" +                       // empty
                              "  " + TriStart + " \r\n" +  // good, with blanks and CRLF
                              R;                           // good, no final newline
    const TEngineRun run = RunCli({"moves", "-"}, input);
    // One bad line is enough for status 1, even though the good lines were answered and the last
    // line was good.
    EXPECT_EQ(run.Status, 1);
    // In '-' mode the complaint about a line takes the place of its answer on the output, and the
    // error stream stays empty. A caller can therefore pair the n-th output line with the n-th
    // input line.
    EXPECT_EQ(run.Err, "");
    // The same answer is expected for the first and the last line, which also shows that the bad
    // lines between them left nothing behind that changes a later answer.
    const std::string rectMoves = Answer({"moves", R});
    // Blank lines are answered too, not skipped: six input lines give six output lines. Skipping
    // them would shift every later answer against its question.
    const std::vector<std::string> expected = {
        rectMoves,
        "error: empty line",
        "error: board '....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww....' has 7 "
        "rank(s), expected 8",
        "error: empty line",
        Answer({"moves", TriStart}),
        rectMoves,
    };
    // Comparing the whole list checks the order and the number of lines along with their text.
    EXPECT_EQ(run.OutLines(), expected);
}

// Status 0 needs every line to be good. The options stand once on the command line, and the depth
// of 3 has to hold for the second line as well as the first.
TEST(Batch, AllGoodLinesGiveStatus0AndOptionsApplyToEveryLine) {
    const TEngineRun run = RunCli({"perft", "-", "--depth", "3"}, R + "\n" + R + "\n");
    EXPECT_EQ(run.Status, 0);
    // Equal lines must give equal counts, so nothing the first line did may leak into the second.
    EXPECT_EQ(run.Out, "leaves 4412\nleaves 4412\n");
    EXPECT_EQ(run.Err, "");

    // A seed makes each line's answer what the same command gives for that line alone.
    const TEngineRun seeded = RunCli({"eval", "-", "--seed", "9"}, R + "\n" + R + "\n");
    // The reference comes from a separate run with one position. If the random numbers ran on from
    // line to line instead of starting again at the seed, the second answer in the batch could
    // differ from it.
    const std::string alone = Answer({"eval", R, "--seed", "9"});
    EXPECT_EQ(seeded.Out, alone + "\n" + alone + "\n");
}

// Input that ends at once holds no lines at all, which is a success with no output. It differs
// from an input of one empty line, which is answered with an error and gives status 1.
TEST(Batch, NoInputNoOutput) {
    const TEngineRun run = RunCli({"winner", "-"}, "");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "");
}

// The options are shared by all lines, so a bad one is reported once, on the error stream and with
// status 2, before any input is taken. Checking it per line would repeat the error on the output
// and give status 1.
TEST(Batch, BadCommandLineStopsBeforeReading) {
    const TEngineRun run = RunCli({"search", "-", "--depth", "0"}, R + "\n");
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "error: depth '0' must be at least 1\n");
}

// No byte other than the newline may end a line or break the one-answer-per-line rule, whether it
// is a NUL, a carriage return in the middle or a byte above 127.
TEST(Batch, ArbitraryBytesGiveOneLineEach) {
    std::string input;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never reach 256.
    // The newline is left out, since it would split the input; the other 255 values form a single
    // line.
    for (int c = 0; c < 256; ++c)
        if (c != '\n') input += char(c);
    // The length is given because the constructor from a plain C string would stop at the first
    // NUL and yield an empty string. The second line thus really holds three NUL bytes.
    input += "\n" + std::string("\0\0\0", 3) + "\n";
    const TEngineRun run = RunCli({"moves", "-"}, input);
    EXPECT_EQ(run.Status, 1);
    const std::vector<std::string> lines = run.OutLines();
    // Two input lines, two output lines. This would fail if an error message quoted a raw line
    // break from the input instead of escaping it.
    ASSERT_EQ(lines.size(), 2u) << run.Out;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("error: ", 0), 0u) << line;
}

// A stream buffer that notes how much had been written at each flush.
class TFlushLog : public std::stringbuf {
  public:
    // Sizes are totals since the start, not the amount added since the last flush, and they stand
    // in the order of the flushes.
    std::vector<std::size_t> Flushes;

  protected:
    // std::ostream::flush reaches this through the buffer's pubsync. The return value 0 reports
    // success; -1 would make the stream set its bad bit, and later writes would then fail.
    int sync() override {
        Flushes.push_back(str().size());
        return 0;
    }
};

// The final text alone can't show when it was flushed, so the test records the size at every flush
// and compares it with the line ends afterwards.
TEST(Batch, FlushesAfterEveryLine) {
    // A script that writes a line and waits for its answer would otherwise wait for ever.
    TFlushLog log;
    // The stream only borrows the buffer, so the log has to be declared before it and outlive it.
    std::ostream out(&log);
    std::ostringstream err;
    std::istringstream in(R + "\n\n" + TriStart + "\n");
    // RunEngine is called directly here because the test has to supply its own output stream. The
    // status is 1 on account of the empty second line.
    EXPECT_EQ(RunEngine({"winner", "-"}, in, out, err), 1);
    const std::string text = log.str();
    // This must hold before the loop means anything: the positions checked there are taken from
    // this text, and an empty text would let the loop pass without a single check.
    ASSERT_EQ(text, "none\nerror: empty line\nnone\n");
    // The index of a newline plus one is the number of bytes written once that line is complete.
    // Here the sizes looked for are 5, 23 and 28. A single flush at the end would log only 28 and
    // fail at 5; extra flushes in between do no harm.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        EXPECT_NE(std::find(log.Flushes.begin(), log.Flushes.end(), at + 1), log.Flushes.end())
            << "no flush after the line ending at " << at;
}

// --- help ------------------------------------------------------------------------------------

TEST(Help, HelpPrintsTheUsageOnTheOutput) {
    // All three spellings must give the same text. Asking for help is a success, so the usage goes
    // to the output, where it can be piped.
    for (const char* spelling : {"help", "--help", "-h"}) {
        const TEngineRun run = RunCli({spelling});
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out, EngineUsage());
        EXPECT_EQ(run.Err, "");
    }
}

// The text is the same as for help, but here it counts as an error: it goes to the error stream
// with status 2, so a script that passes nothing by mistake doesn't take the usage for an answer.
TEST(Help, NoArgumentsPrintsTheUsageOnTheErrorStream) {
    const TEngineRun run = RunCli({});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, EngineUsage());
}

// --- limits and failures ---------------------------------------------------------------------

TEST(Limits, LowerLimitsRefuseLongerWork) {
    // One object serves the whole test and the limits pile up: each run is under every limit set
    // above it. A new check therefore has to stay within the earlier limits, or it will meet their
    // error instead of its own.
    TEngineLimits limits;
    limits.MaxDepth = 3;
    limits.MaxGames = 2;
    limits.MaxHalfMoves = 10;
    limits.AllowBench = false;
    // The limit itself is still allowed: depth 3 runs and depth 4 is refused.
    EXPECT_EQ(RunCli({"perft", R, "--depth", "3"}, "", limits).Out, "leaves 4412\n");
    EXPECT_EQ(RunCli({"perft", R, "--depth", "4"}, "", limits).Err,
              "error: depth '4' is too large (at most 3)\n");
    EXPECT_EQ(RunCli({"play", "--games", "3"}, "", limits).Err,
              "error: games '3' is too large (at most 2)\n");
    EXPECT_EQ(RunCli({"play", "--games", "1", "--max-moves", "11"}, "", limits).Err,
              "error: max-moves '11' is too large (at most 10)\n");
    // A side's own threads and thinking time have the limits of --threads and --time.
    limits.MaxThreads = 4;
    // The limit is in milliseconds, and 101 is the first value above it.
    limits.MaxTimeMs = 100;
    EXPECT_EQ(RunCli({"play", "--games", "1", "--white-threads", "5"}, "", limits).Err,
              "error: white-threads '5' is too large (at most 4)\n");
    EXPECT_EQ(RunCli({"play", "--games", "1", "--black-ms", "101"}, "", limits).Err,
              "error: black-ms '101' is too large (at most 100)\n");
    // The tables' size has a limit of its own; the size at the limit is taken.
    limits.MaxHashMb = 8;
    // Depth 3 is just within the lowered depth limit, so the table size is the only thing left to
    // refuse.
    EXPECT_EQ(RunCli({"search", R, "--depth", "3", "--hash", "9"}, "", limits).Err,
              "error: hash '9' is too large (at most 8)\n");
    // Only the status is checked, since the point is that a size of exactly 8 is accepted. Depth 1
    // keeps the search short.
    EXPECT_EQ(RunCli({"search", R, "--depth", "1", "--hash", "8"}, "", limits).Status, 0);
    // The command line is valid, so the refusal comes from AllowBench, which was switched off at
    // the start.
    EXPECT_EQ(RunCli({"bench", "--quick"}, "", limits).Err, "error: bench is not available here\n");
    // Switched off only now, because the checks above need play to be available to reach the
    // errors about its options.
    limits.AllowPlay = false;
    EXPECT_EQ(RunCli({"play", "--games", "1"}, "", limits).Err,
              "error: play is not available here\n");
    // On a Unix system /dev/null exists and can be opened, so the error can't come from a missing
    // file; it has to come from the switch.
    limits.AllowFiles = false;
    EXPECT_EQ(RunCli({"replay", "/dev/null"}, "", limits).Err,
              "error: reading files is not available here\n");
}

// An explicit --max-moves above the limit is an error, as the test above shows. When the option is
// absent, the default is lowered to the limit instead; otherwise a plain play command would be
// refused under low limits.
TEST(Limits, DefaultHalfMoveLimitIsCappedByALowerLimit) {
    TEngineLimits limits;
    limits.MaxHalfMoves = 2;
    // The thinking time is 20000 ms divided by the scale, so 100000 leaves 0.2 ms and the game is
    // over quickly.
    const TEngineRun run = RunCli({"play", "--games", "1", "--time-scale", "100000"}, "", limits);
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The spaces on both sides matter: without the last one, a game of 20 half-moves would match
    // as well.
    EXPECT_NE(run.Out.find(" moves 2 "), std::string::npos) << run.Out;
}

// A full disk or a closed pipe must not look like a success to the caller, so both ways of
// answering are tried: a single position and '-' mode.
TEST(Output, AFailingOutputIsReportedNotSuccess) {
    // A stream without a buffer has its bad bit set from the start, which makes every write fail
    // without needing a special device.
    std::ostream out(nullptr);  // every write fails
    std::ostringstream err;
    std::istringstream in(R + "\n" + R + "\n");
    // The command line is good and the failure comes while answering, hence status 1 and not 2.
    EXPECT_EQ(RunEngine({"moves", R}, in, out, err), 1);
    EXPECT_EQ(err.str(), "error: cannot write the output\n");

    // A fresh error stream, so that the message of the first run isn't counted in the second.
    std::ostringstream err2;
    EXPECT_EQ(RunEngine({"moves", "-"}, in, out, err2), 1);
    // The input has two lines, yet the message appears once: the failure is reported for the run
    // as a whole, not for each line.
    EXPECT_EQ(err2.str(), "error: cannot write the output\n");
}

}  // namespace
}  // namespace pinarki::test
