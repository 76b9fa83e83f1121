// The console's `replay`: a game record from a file or from standard input, answered with the
// position its moves reach, or refused with one error line naming the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "case_name.h"
#include "engine_run.h"
#include "notation.h"
#include "position.h"
#include "record.h"

namespace pinarki::test {
namespace {

// Only h5-h4 is a single step; the other four moves jump over one piece. The record stops after
// white's third move, so black is left to move.
const std::string Game =
    "pinarki 1\n"
    "# a short game\n"
    "start ....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect\n"
    "01: d2-d4 h7-h5\n"
    "02: c3-e3 h5-h4\n"
    "03: d3-f3\n";
// Three white and two black half-moves give 'b' and 'moves 5'. Ranks are written from 8 down, so
// the pieces on d4 and h4 show in the fifth group.
const std::string GameReached =
    "....bbbb/....bbb./....bbbb/......../...w...b/ww..ww../www...../wwww.... b rect moves 5\n";

class ReplayTest : public testing::Test {
  protected:
    void SetUp() override {
        // A parameterised test's name holds a slash, as in 'OneErrorLineNamingFileAndLine/empty',
        // so the path can be two new levels deep; create_directories makes both.
        dir_ = std::filesystem::path(testing::TempDir()) /
               ("replay_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = dir_ / name;
        // Binary mode keeps NULs and newlines unchanged. The temporary stream closes at the end of
        // this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path dir_;
};

TEST_F(ReplayTest, AnswersThePositionReachedFromAFileAndFromStandardInput) {
    const std::string file = Write("game.txt", Game);
    // The text on standard input is not a record, so a replay that read it instead of the file
    // could not give GameReached.
    const TEngineRun fromFile = RunCli({"replay", file}, "standard input must not be read\n");
    EXPECT_EQ(fromFile.Status, 0) << fromFile.Err;
    EXPECT_EQ(fromFile.Out, GameReached);
    EXPECT_EQ(fromFile.Err, "");

    const TEngineRun fromInput = RunCli({"replay", "-"}, Game);
    EXPECT_EQ(fromInput.Status, 0) << fromInput.Err;
    EXPECT_EQ(fromInput.Out, GameReached);

    // No moves: the start position itself; black to move from a triangle start.
    const TEngineRun noMoves =
        RunCli({"replay", "-"}, "pinarki 1\nstart " + std::string(TriStartBlack));
    EXPECT_EQ(noMoves.Out, std::string(TriStartBlack) + " moves 0\n");
    // '...' fills white's place when black starts. Only h5-h4 and d1-d2 are counted, hence 'moves
    // 2' with black to move again.
    EXPECT_EQ(
        RunCli({"replay", "-"},
               "pinarki 1\nstart " + std::string(TriStartBlack) + "\n01: ... h5-h4\n02: d1-d2\n")
            .Out,
        "....bbbb/.....bbb/......bb/......../w......b/ww....../wwww..../www..... b tri moves 2\n");
}

// The window's own writer and the console's reader agree.
TEST_F(ReplayTest, ReadsWhatTheRecordWriterWrites) {
    TGameRecord game;
    game.Start = *ParsePosition(RectStartBlack).Position;
    TPosition pos = game.Start;
    for (int ply = 0; ply < 40; ++ply) {
        // The index cycles through 0, 1 and 2, for a varied game that needs no random numbers. A
        // position met at index 2 must offer at least three moves.
        const TMove m = pos.GenerateMoves()[ply % 3];
        game.Moves.push_back(m);
        pos.MakeMove(m);
        pos.SetTurn(TurnToggle);
    }
    const TEngineRun run = RunCli({"replay", Write("written.txt", FormatRecord(game))});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, FormatPosition(pos) + " moves 40\n");
}

struct TRefusedCase {
    const char* Name;
    // A std::string, because the binary case holds NUL bytes that would cut a C string short.
    std::string Text;
    std::string Error;  // after "error: <file>:"
};

class ReplayRefusedTest : public ReplayTest, public testing::WithParamInterface<TRefusedCase> {};

// From a file and from standard input alike: one error line, nothing on the output, status 2.
TEST_P(ReplayRefusedTest, OneErrorLineNamingFileAndLine) {
    const std::string file = Write("bad.txt", GetParam().Text);
    for (const std::string& source : {file, std::string("-")}) {
        // The bad text is on standard input in both rounds; only the source argument, and with it
        // the name in the error, changes.
        const TEngineRun run = RunCli({"replay", source}, GetParam().Text);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        const std::string shown = source == "-" ? "<stdin>" : file;
        EXPECT_EQ(run.Err, "error: " + shown + ":" + GetParam().Error + "\n");
    }
}

const std::string Head =
    "pinarki 1\n"
    "start ....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect\n";

// The missing_start text has two lines and is reported at 3, just past its end. The binary text
// needs its explicit length 10 to keep the NULs; seven bytes before the first one give column 8,
// and the literal is split because \x7f would otherwise take in the E as a hex digit. Excess size
// belongs to no line, hence 0.
INSTANTIATE_TEST_SUITE_P(
    Records, ReplayRefusedTest,
    testing::Values(TRefusedCase{"empty", "", "1: empty record, expected 'pinarki 1'"},
                    TRefusedCase{"a_position_not_a_record", std::string(RectStart) + "\n",
                                 "1: not a game record: the first line is '" +
                                     std::string(RectStart) + "', expected 'pinarki 1'"},
                    TRefusedCase{"missing_start", "pinarki 1\n\n",
                                 "3: the record ends before its 'start <position>' line"},
                    TRefusedCase{"illegal_move", Head + "01: d2-d4 h7-h5\n02: c3-e3 h5-h3\n",
                                 "4: illegal move 'h5-h3' for black"},
                    TRefusedCase{"binary",
                                 std::string("\x7f"
                                             "ELF\x02\x01\x01\0\0\0",
                                             10),
                                 "1: NUL byte at column 8: this is not a text file"},
                    TRefusedCase{"too_large", Head + std::string(MaxRecordBytes + 100, '\n'),
                                 "0: more than 1048576 bytes: too large for a game record"}),
    TCaseName());

TEST_F(ReplayTest, AFileThatCannotBeReadIsLine0) {
    const std::string missing = (dir_ / "missing.txt").string();
    const TEngineRun run = RunCli({"replay", missing});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err,
              "error: " + missing + ":0: cannot open the file: No such file or directory\n");

    const TEngineRun directory = RunCli({"replay", dir_.string()});
    EXPECT_EQ(directory.Status, 2);
    // rfind at position 0 is a starts-with test; the reason after 'cannot ' is left open.
    EXPECT_EQ(directory.Err.rfind("error: " + dir_.string() + ":0: cannot ", 0), 0u)
        << directory.Err;

    // An endless source is read only as far as a record may reach.
    const TEngineRun endless = RunCli({"replay", "/dev/zero"});
    EXPECT_EQ(endless.Status, 2);
    // The source gives nothing but NUL bytes, yet the size refusal is expected, not the one for a
    // NUL.
    EXPECT_EQ(endless.Err,
              "error: /dev/zero:0: more than 1048576 bytes: too large for a game record\n");
}

TEST_F(ReplayTest, ControlBytesInTheFileNameStayOnOneLine) {
    const TEngineRun run = RunCli({"replay", "no\nsuch\tfile"});
    EXPECT_EQ(run.Status, 2);
    // The newline must appear as \x0a and the tab as \x09; a raw newline would split the error
    // into two lines.
    EXPECT_EQ(run.Err,
              "error: no\\x0asuch\\x09file:0: cannot open the file: No such file or directory\n");
}

}  // namespace
}  // namespace pinarki::test
