// search --earlier FILE: the game's earlier positions reach the strong player's waiting rule
// from a file or from standard input, and a bad file is refused with the line that is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "engine_run.h"

namespace pinarki::test {
namespace {

// Black's target is full but for d3, where white's last piece at home stands.
const std::string HeldUpBoard =
    "....wwww/....wwww/......ww/....w.../....b.../bbbw..../bbbb..../bbbb....";
const std::string HeldUp = HeldUpBoard + " w rect";

// Twelve turns of white's at the held-up position, black's turns between: the history after
// which the strong player gives in.
std::string Waited(int turns) {
    std::string text;
    for (int i = 0; i < turns; ++i) text += HeldUp + "\n" + HeldUpBoard + " b rect\n";
    return text;
}

std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string MoveOf(const std::string& line) {
    const auto fields = MatchLine(line, "bestmove * score -# search strong depth # nodes # ms #");
    return fields ? (*fields)[0] : "<" + line + ">";
}

std::vector<std::string> StrongSearch(std::vector<std::string> extra) {
    std::vector<std::string> args = {"search",   HeldUp,       "--depth",   "4",
                                     "--strong", "--no-noise", "--threads", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

TEST(EarlierOption, TheHistoryMakesTheStrongPlayerGiveIn) {
    const std::string leaving = "d3-d4 d3-e3";
    const std::string alone = MoveOf(Answer(StrongSearch({})));
    EXPECT_EQ(leaving.find(alone), std::string::npos) << alone;
    // A file with a comment and blank lines between the positions, and CRLF line ends.
    std::string text = "# the game so far\n\n";
    for (char c : Waited(12)) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string path = WriteFile("earlier-waited.txt", text);
    const std::string given = MoveOf(Answer(StrongSearch({"--earlier", path})));
    EXPECT_NE(leaving.find(given), std::string::npos) << given;
    // One turn short of the rule: the history changes nothing.
    const std::string shortPath = WriteFile("earlier-short.txt", Waited(11));
    EXPECT_EQ(MoveOf(Answer(StrongSearch({"--earlier", shortPath}))), alone);
    // From standard input, as from the file.
    const TEngineRun run = RunCli(StrongSearch({"--earlier", "-"}), Waited(12));
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(MoveOf(run.OutLines().at(0)), given);
}

TEST(EarlierOption, AnEmptyFileIsAGameWithoutHistory) {
    const std::string path = WriteFile("earlier-empty.txt", "");
    EXPECT_EQ(MoveOf(Answer(StrongSearch({"--earlier", path}))), MoveOf(Answer(StrongSearch({}))));
}

struct TEarlierErrorCase {
    const char* Name;
    std::string Text;   // the file's text; empty: no file is written
    std::string Error;  // after "error: <file>"; the file's path stands for "FILE"
};

class EarlierErrors : public testing::TestWithParam<TEarlierErrorCase> {};

TEST_P(EarlierErrors, OneErrorLineNamingTheLineAndStatus2) {
    const TEarlierErrorCase& c = GetParam();
    const std::string path = testing::TempDir() + "earlier-" + c.Name + ".txt";
    if (!c.Text.empty()) WriteFile(std::string("earlier-") + c.Name + ".txt", c.Text);
    const TEngineRun run = RunCli(StrongSearch({"--earlier", path}));
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "error: " + path + c.Error + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EarlierErrors,
    testing::Values(
        TEarlierErrorCase{"missing", "", ":0: cannot open the file: No such file or directory"},
        // The lines are counted with the blank and comment lines among them.
        TEarlierErrorCase{"bad_third_line", HeldUp + "\n\n# note\nw rect\n",
                          ":4: position 'w rect' has 2 field(s), expected 3: board, side, layout"},
        TEarlierErrorCase{"bad_character",
                          HeldUp + "\n....wwww/....wwww/......ww/....w.../....x.../bbbw..../"
                                   "bbbb..../bbbb.... b rect\n",
                          ":2: bad character 'x' in rank 4 '....x...', expected 'w', 'b' or '.'"}),
    TCaseName{});

TEST(EarlierOption, RefusedWhereItCannotBeRead) {
    const TEngineRun both =
        RunCli({"search", "-", "--depth", "2", "--strong", "--earlier", "-"}, HeldUp + "\n");
    EXPECT_EQ(both.Status, 2);
    EXPECT_EQ(both.Err, "error: --earlier - and the position - cannot both read standard input\n");
    TEngineLimits limits;
    limits.AllowFiles = false;
    const TEngineRun noFiles = RunCli(StrongSearch({"--earlier", "/tmp/x"}), "", limits);
    EXPECT_EQ(noFiles.Status, 2);
    EXPECT_EQ(noFiles.Err, "error: reading files is not available here\n");
    EXPECT_EQ(RunCli({"play", "--games", "2", "--earlier", "/tmp/x"}).Err,
              "error: unknown option '--earlier' for play\n");
}

}  // namespace
}  // namespace pinarki::test
