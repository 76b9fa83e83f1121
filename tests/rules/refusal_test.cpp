// Refused positions and records: the kind of error with its line, rank and token, for the window
// to tell in its own words, and the English message the console prints, word for word.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "case_name.h"
#include "helpers.h"
#include "notation.h"
#include "record.h"

namespace pinarki {

// Runs inputs that must be refused through the two parsers and compares the whole error with a
// table row. Each row of the first table goes to ParsePosition, each row of the second to
// ParseRecord, and one parameterized test per table does the comparing. The tables meet at a bad
// start line: the record error then carries the position's kind and rank, and its message is the
// position's own behind "bad start position: ". Two plain tests check the other side, that
// accepted input reports the kind None. Messages are compared whole, so rewording one in a parser
// means changing its row here.
static void PrintTo(TPositionErrorKind kind, std::ostream* out) {
    *out << "position error kind " << int(kind);
}
// Stands in pinarki, outside the test namespace, because googletest finds PrintTo through the
// namespace of the argument's type. A failed comparison then shows the enumerator's number.
static void PrintTo(TRecordErrorKind kind, std::ostream* out) {
    *out << "record error kind " << int(kind);
}

namespace test {
namespace {

// The rectangle start, ranks 8 down to 1. A macro rather than a constant, so that it joins with
// the neighbouring string literals, both in inputs and in expected messages.
#define PINARKI_BOARD "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww...."

// --- Positions ----------------------------------------------------------------------------------

struct TRefusedPosition {
    const char* Name;
    // May hold raw bytes outside ASCII, as the row with \xd0 does.
    std::string Text;
    TPositionErrorKind Kind;
    // Counted as on the board, from 8 at the top of the text down to 1: the third group is rank 6.
    // It is 0 when the error belongs to no single rank, as with a wrong number of ranks.
    std::int32_t Rank;
    // The offending piece of the input as raw bytes, while the message shows unprintable ones
    // escaped: the one byte \xd0 here is the four characters '\xd0' there.
    std::string Token;
    std::string Error;
};

// Without this googletest would print the struct as a dump of its bytes.
void PrintTo(const TRefusedPosition& c, std::ostream* out) {
    *out << c.Name;
}

class RefusedPositionTest : public testing::TestWithParam<TRefusedPosition> {};

// One row per run: the text is parsed once and each field of the result is held against the row.
TEST_P(RefusedPositionTest, CarriesItsKindAndItsMessage) {
    const TRefusedPosition& c = GetParam();
    const TParsedPosition parsed = ParsePosition(c.Text);
    // Ends the row here if the text was accepted, as there is no error to compare then. The checks
    // below are EXPECTs, so one run shows every field that differs.
    ASSERT_FALSE(parsed.Position.has_value());
    EXPECT_EQ(parsed.Kind, c.Kind);
    EXPECT_EQ(parsed.Rank, c.Rank);
    EXPECT_EQ(parsed.Token, c.Token);
    EXPECT_EQ(parsed.Error, c.Error);
}

using K = TPositionErrorKind;

// Several rows fix which error is reported when more than one could be. A tab does not separate
// fields, so the board, the tab and "w" count as one field and the text has 2 instead of 3. "a  b"
// is refused for its double blank, not for its number of fields. In "BadCharacter" the x is in the
// seventh group, which is rank 2. Text of nothing but blanks, tabs and line ends counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Positions, RefusedPositionTest,
    testing::Values(
        TRefusedPosition{"Empty", " \t\r\n", K::Empty, 0, "", "empty position"},
        TRefusedPosition{"TwoFields", "w rect", K::FieldCount, 0, "w rect",
                         "position 'w rect' has 2 field(s), expected 3: board, side, layout"},
        TRefusedPosition{"TabForBlank", PINARKI_BOARD "\tw rect", K::FieldCount, 0,
                         PINARKI_BOARD "\tw rect",
                         "position '" PINARKI_BOARD "\\x09w rect' has 2 field(s), expected 3: "
                         "board, side, layout"},
        TRefusedPosition{"DoubleBlank", "a  b", K::FieldSpacing, 0, "a  b",
                         "position 'a  b': fields must be separated by single spaces"},
        TRefusedPosition{"DoubleBlankBeforeLayout", PINARKI_BOARD " w  rect", K::FieldSpacing, 0,
                         PINARKI_BOARD " w  rect",
                         "position '" PINARKI_BOARD
                         " w  rect': fields must be separated by single spaces"},
        TRefusedPosition{"ExtraField", PINARKI_BOARD " w rect x", K::ExtraField, 0, "x",
                         "extra field 'x' after the layout"},
        TRefusedPosition{"TwoRanks", "....bbbb/....bbbb w rect", K::RankCount, 0,
                         "....bbbb/....bbbb",
                         "board '....bbbb/....bbbb' has 2 rank(s), expected 8"},
        TRefusedPosition{"ShortRank",
                         "....bbbb/....bbbb/...bbbb/......../......../wwww..../wwww..../wwww.... "
                         "w rect",
                         K::RankLength, 6, "...bbbb",
                         "rank 6 '...bbbb' has 7 character(s), expected 8"},
        TRefusedPosition{"BadCharacter",
                         "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwwx..../wwww.... "
                         "w rect",
                         K::BadCharacter, 2, "x",
                         "bad character 'x' in rank 2 'wwwx....', expected 'w', 'b' or '.'"},
        TRefusedPosition{"NonAsciiCharacter",
                         "....bbb\xd0/....bbbb/....bbbb/......../......../wwww..../wwww..../"
                         "wwww.... w rect",
                         K::BadCharacter, 8, "\xd0",
                         "bad character '\\xd0' in rank 8 '....bbb\\xd0', expected 'w', 'b' or "
                         "'.'"},
        TRefusedPosition{"BadSide", PINARKI_BOARD " x rect", K::BadSide, 0, "x",
                         "bad side 'x', expected 'w' or 'b'"},
        TRefusedPosition{"BadLayout", PINARKI_BOARD " w square", K::BadLayout, 0, "square",
                         "bad layout 'square', expected 'rect' or 'tri'"}),
    TCaseName());

// A plain TEST under the fixture's name. The table's tests run under the prefix "Positions/", so
// the two suites stay apart.
TEST(RefusedPositionTest, AnAcceptedPositionCarriesNoError) {
    const TParsedPosition parsed = ParsePosition(RectWhite);
    ASSERT_TRUE(parsed.Position.has_value());
    // The kind must be None and the message empty, so that either tells an accepted position from
    // a refused one.
    EXPECT_EQ(parsed.Kind, TPositionErrorKind::None);
    EXPECT_EQ(parsed.Error, "");
}

// --- Records ------------------------------------------------------------------------------------

struct TRefusedRecord {
    const char* Name;
    // A std::string because one row has a NUL byte inside, where a C string would end.
    std::string Text;
    // Counted from 1, with 0 for a record refused as too large, which is no one line's fault. Text
    // that ends too early is reported on the line after its last line end: "pinarki 1\n" gives 2.
    std::int32_t Line;
    TRecordErrorKind Kind;
    std::string Token;
    std::string What;
    // The default lets rows with other kinds leave out these last two fields, and the test still
    // checks that nothing was set in them.
    TPositionErrorKind Position = TPositionErrorKind::None;  // the start's, for BadStart
    // Follows the position rules: 0 for a wrong number of ranks, 2 for the bad character in rank
    // 2.
    std::int32_t Rank = 0;
};

void PrintTo(const TRefusedRecord& c, std::ostream* out) {
    *out << c.Name;
}

class RefusedRecordTest : public testing::TestWithParam<TRefusedRecord> {};

// The record's counterpart of the position test. ParseRecord answers with a bool and fills in the
// error it is handed, so a fresh one is made for each row.
TEST_P(RefusedRecordTest, CarriesItsKindAndItsMessage) {
    const TRefusedRecord& c = GetParam();
    TGameRecord game;
    TRecordError error;
    // A record that is read by mistake stops the row, since the error would then say nothing of
    // use.
    ASSERT_FALSE(ParseRecord(c.Text, game, error));
    EXPECT_EQ(error.Line, c.Line);
    EXPECT_EQ(error.Kind, c.Kind);
    EXPECT_EQ(error.Token, c.Token);
    EXPECT_EQ(error.What, c.What);
    EXPECT_EQ(error.Position, c.Position);
    EXPECT_EQ(error.Rank, c.Rank);
}

using R = TRecordErrorKind;

const std::string Head = "pinarki 1\nstart " PINARKI_BOARD " w rect\n";
// With black to move first, the first move line has to begin "01: ..." to stand for white's
// missing move.
const std::string BlackHead = "pinarki 1\nstart " PINARKI_BOARD " b rect\n";
// Black to move, one square (c3) short of its target: c4-c3 wins.
const std::string BlackWinsHead =
    "pinarki 1\nstart ......ww/.....www/....w.ww/.....w.w/..b..w.w/bb.b..../bbbb..../bbbb.... b "
    "rect\n";
// Back and forth until the start stands for the third time, under the draw by repetition.
const std::string Drawn = Head +
                          "rules draw-by-repetition\n01: d1-e1 e8-d8\n02: e1-d1 d8-e8\n"
                          "03: d1-e1 e8-d8\n04: e1-d1 d8-e8\n";

INSTANTIATE_TEST_SUITE_P(
    Records, RefusedRecordTest,
    testing::Values(
        TRefusedRecord{"TooLarge", Head + std::string(MaxRecordBytes, '#'), 0, R::TooLarge, "",
                       "more than 1048576 bytes: too large for a game record"},
        TRefusedRecord{"NulByte", Head + std::string("01: d2-d4\0 h7-h5\n", 17), 3, R::NulByte,
                       std::string(1, '\0'), "NUL byte at column 10: this is not a text file"},
        TRefusedRecord{"NotUtf8", "pinarki 1\n# \xCF\xE0\n", 2, R::NotUtf8, "\xCF",
                       "byte '\\xcf' at column 3 is not UTF-8 text"},
        TRefusedRecord{"Empty", "", 1, R::Empty, "", "empty record, expected 'pinarki 1'"},
        TRefusedRecord{"OnlyComments", "# nothing\n\n", 3, R::NoHeader, "",
                       "no game record here: the text holds no 'pinarki 1' line"},
        TRefusedRecord{"BadFirstLine", "chess 1\n", 1, R::BadHeader, "chess 1",
                       "not a game record: the first line is 'chess 1', expected 'pinarki 1'"},
        TRefusedRecord{"OtherVersion", "pinarki 2\n", 1, R::BadVersion, "2",
                       "record version '2' is not supported, expected 'pinarki 1'"},
        TRefusedRecord{"StartWithoutPosition", "pinarki 1\nstart\n", 2, R::StartWithoutPosition,
                       "start", "'start' without a position"},
        TRefusedRecord{"MovesInPlaceOfStart", "pinarki 1\n01: d2-d4\n", 2, R::StartMissing,
                       "01: d2-d4",
                       "expected 'start <position>' after the first line, got '01: d2-d4'"},
        TRefusedRecord{"StartWithTwoRanks", "pinarki 1\nstart ....bbbb/x w rect\n", 2, R::BadStart,
                       "....bbbb/x",
                       "bad start position: board '....bbbb/x' has 2 rank(s), expected 8",
                       TPositionErrorKind::RankCount, 0},
        TRefusedRecord{"StartWithABadCharacter",
                       "pinarki 1\nstart "
                       "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwwx..../wwww.... w "
                       "rect\n",
                       2, R::BadStart, "x",
                       "bad start position: bad character 'x' in rank 2 'wwwx....', expected "
                       "'w', 'b' or '.'",
                       TPositionErrorKind::BadCharacter, 2},
        TRefusedRecord{"EndsBeforeStart", "pinarki 1\n", 2, R::EndsBeforeStart, "",
                       "the record ends before its 'start <position>' line"},
        TRefusedRecord{"RulesWithoutName", Head + "rules\n", 3, R::RulesWithoutName, "rules",
                       "'rules' without a rule name"},
        TRefusedRecord{"RulesDoubleBlank", Head + "rules  home-rule\n", 3, R::RulesSpacing,
                       "rules  home-rule",
                       "rules line 'rules  home-rule': its names must be separated by single "
                       "spaces"},
        TRefusedRecord{"UnknownRule", Head + "rules home-rule castling\n", 3, R::UnknownRule,
                       "castling",
                       "unknown rule 'castling', expected 'home-rule' or 'draw-by-repetition'"},
        TRefusedRecord{"WhiteAloneInTheMiddle", Head + "01: d2-d4\n02: c3-e3 h7-h5\n", 3,
                       R::WhiteAloneNotLast, "01: d2-d4",
                       "move 01 holds white's move alone, but more moves follow"},
        TRefusedRecord{"MoveLineDoubleBlank", Head + "01: d2-d4  h7-h5\n", 3, R::MoveLineSpacing,
                       "01: d2-d4  h7-h5",
                       "move line '01: d2-d4  h7-h5': its parts must be separated by single "
                       "spaces"},
        TRefusedRecord{"NoNumber", Head + "d2-d4 h7-h5\n", 3, R::MalformedMoveLine, "d2-d4 h7-h5",
                       "malformed move line 'd2-d4 h7-h5', expected '<number>: <white's move> "
                       "<black's move>'"},
        TRefusedRecord{"NumberWithoutZero", Head + "1: d2-d4\n", 3, R::OutOfOrder, "1",
                       "move number '1' out of order, expected 01"},
        TRefusedRecord{"NumberAlone", Head + "01:\n", 3, R::NoMove,
                       "01:", "move line '01:' holds no move"},
        TRefusedRecord{"PlaceholderAlone", BlackHead + "01: ...\n", 3, R::NoMove, "01: ...",
                       "move line '01: ...' holds no move"},
        TRefusedRecord{"ExtraMove", Head + "01: d2-d4 h7-h5 c3-e3\n", 3, R::ExtraText, "c3-e3",
                       "extra text 'c3-e3' after black's move in '01: d2-d4 h7-h5 c3-e3'"},
        TRefusedRecord{"PlaceholderForWhiteToMove", Head + "01: ... h7-h5\n", 3,
                       R::PlaceholderWhiteFirst, "...",
                       "'...' in place of white's move, but white moves first from the start "
                       "position"},
        TRefusedRecord{"PlaceholderLater", BlackHead + "01: ... h7-h5\n02: ... h5-h3\n", 4,
                       R::PlaceholderLater, "...",
                       "'...' in place of white's move outside the first line"},
        TRefusedRecord{"PlaceholderMissing", BlackHead + "01: h7-h5 d2-d4\n", 3,
                       R::PlaceholderMissing, "01: h7-h5 d2-d4",
                       "black moves first from the start position: the first line must begin "
                       "'01: ...', got '01: h7-h5 d2-d4'"},
        TRefusedRecord{"BadMoveText", Head + "01: d2-d9\n", 3, R::BadMove, "d2-d9",
                       "bad move 'd2-d9', expected a move like 'd2-d4'"},
        TRefusedRecord{"MoveAfterTheWin", BlackWinsHead + "01: ... c4-c3\n02: g8-f8\n", 4,
                       R::MoveAfterWin, "g8-f8", "move 'g8-f8' after black has won the game"},
        TRefusedRecord{"MoveAfterTheDraw", Drawn + "05: d1-e1\n", 8, R::MoveAfterDraw, "d1-e1",
                       "move 'd1-e1' after the game was drawn by repetition"},
        TRefusedRecord{"IllegalMove", Head + "01: h7-h5\n", 3, R::IllegalMove, "h7-h5",
                       "illegal move 'h7-h5' for white"}),
    TCaseName());

// The counterpart of "MoveAfterTheDraw": the same text without move 05 must be read, which shows
// that the extra move, not the draw itself, causes that refusal.
TEST(RefusedRecordTest, TheDrawnGameItselfIsRead) {
    TGameRecord game;
    TRecordError error;
    // Adds the parser's message to the failure, which would otherwise say only that the result was
    // false.
    EXPECT_TRUE(ParseRecord(Drawn, game, error)) << error.What;
    EXPECT_EQ(error.Kind, TRecordErrorKind::None);
}

}  // namespace
}  // namespace test
}  // namespace pinarki
