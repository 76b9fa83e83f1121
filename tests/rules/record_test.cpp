// Game records: writing a game and reading it back, the lenient parts of reading, and every kind
// of record that a reader must refuse, with the line it names.
#include "record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "case_name.h"
#include "helpers.h"
#include "notation.h"

namespace pinarki {

// Failures show a game as its record.
static void PrintTo(const TGameRecord& game, std::ostream* os) {
    *os << "\n" << FormatRecord(game);
}

namespace test {
namespace {

// Black to move, one square (c3) short of its target: c4-c3 wins.
constexpr const char* BlackOneSquareLeft =
    "......ww/.....www/....w.ww/.....w.w/..b..w.w/bb.b..../bbbb..../bbbb.... b rect";

// A game of seeded play from `start`, mostly greedy so that it runs into the race and usually to
// its end; stops at a win, when the side to move has no move, or after `maxPlies`.
TGameRecord PlayedGame(const TPosition& start, std::uint64_t seed, int maxPlies) {
    // The standard fixes the output of mt19937_64, and taking the draws modulo the list size keeps
    // a seed's game the same with every standard library, which the standard distributions do not
    // promise.
    std::mt19937_64 rng(seed);
    TGameRecord game{start, {}};
    TPosition pos = start;
    for (int ply = 0; ply < maxPlies && pos.Winner() == NoWinner; ++ply) {
        const TMoveList list = pos.GenerateMoves();
        // Also keeps the modulo below from dividing by zero.
        if (list.empty()) break;
        TMove chosen = list[int(rng() % list.size())];
        // On average one ply in eight keeps the random move; the others take the greedy one.
        if (rng() % 8 != 0) {
            // The move that carries a piece furthest towards its target corner.
            int best = -100;
            // Progress cannot fall below -14, the loss from corner to corner, so the first move
            // beats -100; with the strict comparison the earliest of equal moves in list order
            // wins.
            for (const TMove m : list) {
                // File plus rank grows towards h8, white's target, and falls towards a1, black's,
                // hence the sign: h7-h5 gives 12 - 14 = -2, which is progress 2 for black.
                const int gain = (m.To.File + m.To.Rank) - (m.From.File + m.From.Rank);
                const int progress = pos.GetTurn() == CellWhite ? gain : -gain;
                if (progress > best) best = progress, chosen = m;
            }
        }
        game.Moves.push_back(chosen);
        pos.MakeMove(chosen);
        // MakeMove leaves the turn alone; without the toggle the same side would move again.
        pos.SetTurn(TurnToggle);
    }
    return game;
}

// A failed parse is reported with its line but does not stop the caller, which then compares
// whatever the returned game holds.
TGameRecord Parsed(const std::string& text) {
    TGameRecord game;
    TRecordError error;
    EXPECT_TRUE(ParseRecord(text, game, error)) << "line " << error.Line << ": " << error.What;
    return game;
}

// --- One history line ------------------------------------------------------------------------

TEST(HistoryLineTest, WritesTheNumberAndTheMovesOfOneFullMove) {
    // A missing black move ends the line without a trailing blank, a missing white move is written
    // as '...', and the number is padded to two digits but grows to three at 100.
    const TMove d3e3 = Moves("d3-e3")[0], e6d6 = Moves("e6-d6")[0];
    EXPECT_EQ(FormatHistoryLine(1, d3e3, e6d6), "01: d3-e3 e6-d6");
    EXPECT_EQ(FormatHistoryLine(3, d3e3, std::nullopt), "03: d3-e3");
    EXPECT_EQ(FormatHistoryLine(1, std::nullopt, e6d6), "01: ... e6-d6");
    EXPECT_EQ(FormatHistoryLine(99, d3e3, e6d6), "99: d3-e3 e6-d6");
    EXPECT_EQ(FormatHistoryLine(100, d3e3, e6d6), "100: d3-e3 e6-d6");
}

// --- Writing and reading back ----------------------------------------------------------------

TEST(RecordTest, WritesTheFormatOfTheConsoleContract) {
    const TGameRecord game{Pos(RectWhite), Moves("d2-d4 h7-h5 c3-e3 h5-h4 d3-f3")};
    EXPECT_EQ(FormatRecord(game),
              "pinarki 1\n"
              "start ....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w "
              "rect\n"
              "01: d2-d4 h7-h5\n"
              "02: c3-e3 h5-h4\n"
              "03: d3-f3\n");
    EXPECT_EQ(Parsed(FormatRecord(game)), game);

    // With black to move first, the opening ply shares its line with the placeholder, so three
    // plies fill 01 with one move and 02 with two.
    const TGameRecord blackFirst{Pos(RectBlack), Moves("h7-h5 d2-d4 h5-h4")};
    EXPECT_EQ(FormatRecord(blackFirst),
              "pinarki 1\n"
              "start ....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... b "
              "rect\n"
              "01: ... h7-h5\n"
              "02: d2-d4 h5-h4\n");
    EXPECT_EQ(Parsed(FormatRecord(blackFirst)), blackFirst);
}

struct TRoundTripCase {
    const char* Name;
    const char* Start;
    std::uint64_t Seed;
};

class RecordRoundTripTest : public testing::TestWithParam<TRoundTripCase> {};

// Whole games, from the first move to the win (or to their last ply), read back as they were
// written; the position reached agrees with the game's own.
TEST_P(RecordRoundTripTest, ReadsBackTheGameItWrote) {
    const TPosition start = Pos(GetParam().Start);
    // Each row plays six consecutive seeds; the rows' first seeds lie ten apart, so no seed is
    // used twice.
    for (std::uint64_t seed = GetParam().Seed; seed < GetParam().Seed + 6; ++seed) {
        const TGameRecord game = PlayedGame(start, seed, 400);
        ASSERT_FALSE(game.Moves.empty());
        const std::string text = FormatRecord(game);
        TGameRecord back;
        TRecordError error;
        ASSERT_TRUE(ParseRecord(text, back, error))
            << "seed " << seed << " line " << error.Line << ": " << error.What << "\n"
            << text;
        EXPECT_EQ(back, game) << text;
        EXPECT_EQ(FormatRecord(back), text);

        TPosition played = start;
        // Replays the moves without ReplayRecord, as an independent check of the position it
        // reaches.
        for (const TMove m : game.Moves) played.MakeMove(m), played.SetTurn(TurnToggle);
        EXPECT_EQ(FormatPosition(ReplayRecord(back)), FormatPosition(played));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, RecordRoundTripTest,
    testing::Values(TRoundTripCase{"RectWhite", RectWhite, 1},
                    TRoundTripCase{"TriWhite", TriWhite, 11},
                    TRoundTripCase{"RectBlack", RectBlack, 21},
                    TRoundTripCase{"TriBlack", TriBlack, 31},
                    // A position set up by hand, black to move, nearly home.
                    TRoundTripCase{"SetUpBlackNearlyHome",
                                   "......ww/.....www/....w.ww/.....w.w/..b..w.w/bb.b..../"
                                   "bbbb..../bbbb.... b rect",
                                   41}),
    TCaseName());

// Long games reach three-digit move numbers; the win ends the record.
TEST(RecordTest, NumbersLinesPastNinetyNineAndStopsAtTheWin) {
    TGameRecord game{Pos(RectWhite), {}};
    // Random play: long, mostly in contact.
    std::mt19937_64 rng(7);
    TPosition pos = game.Start;
    while (game.Moves.size() < 230) {
        const TMoveList list = pos.GenerateMoves();
        const TMove m = list[int(rng() % list.size())];
        game.Moves.push_back(m);
        pos.MakeMove(m);
        pos.SetTurn(TurnToggle);
        // A win before the last ply would make the record unreadable, since ParseRecord refuses a
        // move after it. The fixed seed makes the course of the game the same on each run.
        ASSERT_EQ(pos.Winner(), NoWinner);
    }
    const std::string text = FormatRecord(game);
    EXPECT_NE(text.find("\n99: "), std::string::npos);
    EXPECT_NE(text.find("\n100: "), std::string::npos);
    EXPECT_NE(text.find("\n115: "), std::string::npos);
    EXPECT_EQ(Parsed(text), game);

    const TGameRecord won{Pos(BlackOneSquareLeft), Moves("c4-c3")};
    EXPECT_EQ(ReplayRecord(Parsed(FormatRecord(won))).Winner(), CellBlack);
}

// --- What a reader lets pass -----------------------------------------------------------------

struct TLenientCase {
    const char* Name;
    const char* Text;
};

class RecordLenientTest : public testing::TestWithParam<TLenientCase> {};

// Every variant must give the same record as the plain text, so comments, blank lines, line
// endings and the byte order mark leave no trace in the game.
TEST_P(RecordLenientTest, ReadsTheSameGame) {
    const TGameRecord expected{Pos(RectWhite), Moves("d2-d4 h7-h5 c3-e3")};
    EXPECT_EQ(Parsed(GetParam().Text), expected);
}

// A macro, because only adjacent string literals are joined at compile time; a named constant
// could not stand between them. It has no final newline, so each case chooses its own line ending.
#define PINARKI_START \
    "start ....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect"

// A hex escape runs on as long as hex digits follow. The byte order mark can stand directly before
// 'pinarki' because p is not one.
INSTANTIATE_TEST_SUITE_P(
    Variants, RecordLenientTest,
    testing::Values(
        TLenientCase{"Plain", "pinarki 1\n" PINARKI_START "\n01: d2-d4 h7-h5\n02: c3-e3\n"},
        TLenientCase{"NoFinalNewline", "pinarki 1\n" PINARKI_START "\n01: d2-d4 h7-h5\n02: c3-e3"},
        TLenientCase{"CrLf", "pinarki 1\r\n" PINARKI_START "\r\n01: d2-d4 h7-h5\r\n02: c3-e3\r\n"},
        TLenientCase{"CommentsAndBlankLines",
                     "# saved by hand\n\npinarki 1\n  # the start\n" PINARKI_START
                     "\n\n01: d2-d4 h7-h5\n\t\n# a remark\n02: c3-e3\n\n"},
        // The blank that the window's history leaves after white's move, and blanks around.
        TLenientCase{"BlanksAroundLines",
                     "  pinarki 1 \n" PINARKI_START " \n 01: d2-d4 h7-h5\t\n02: c3-e3 \n"},
        TLenientCase{"ByteOrderMark",
                     "\xEF\xBB\xBFpinarki 1\n" PINARKI_START "\n01: d2-d4 h7-h5\n02: c3-e3\n"},
        TLenientCase{"RussianComment",
                     "pinarki 1\n# \xD0\xBF\xD0\xB0\xD1\x80\xD1\x82\xD0\xB8\xD1\x8F\n" PINARKI_START
                     "\n01: d2-d4 h7-h5\n02: c3-e3\n"}),
    TCaseName());

// The two header lines are a complete record, and writing the game again adds no move lines.
TEST(RecordTest, ReadsAGameWithoutMoves) {
    const TGameRecord game = Parsed("pinarki 1\nstart " + std::string(TriBlack) + "\n");
    EXPECT_EQ(game.Start, Pos(TriBlack));
    EXPECT_TRUE(game.Moves.empty());
    EXPECT_EQ(FormatRecord(game), "pinarki 1\nstart " + std::string(TriBlack) + "\n");
}

// --- What a reader refuses -------------------------------------------------------------------

struct TBadCase {
    const char* Name;
    // A std::string and not a const char*, because two cases contain NUL bytes, at which a C
    // string would end.
    std::string Text;
    // Counted from 1 with comments and blank lines included; 0 where the refusal belongs to no
    // line, as for a record that is too large.
    std::int32_t Line;
    const char* Fragment;  // a part of the message, with the bad token where there is one
};

class RecordRefusedTest : public testing::TestWithParam<TBadCase> {};

TEST_P(RecordRefusedTest, NamesTheLineAndTheProblem) {
    const TBadCase& bad = GetParam();
    // Starts with a game that no case describes, so that a reader which writes into it before the
    // refusal is caught by the comparison at the end.
    TGameRecord game{Pos(TriWhite), Moves("d1-e1")};
    const TGameRecord before = game;
    TRecordError error;
    EXPECT_FALSE(ParseRecord(bad.Text, game, error));
    EXPECT_EQ(error.Line, bad.Line) << error.What;
    EXPECT_NE(error.What.find(bad.Fragment), std::string::npos) << error.What;
    EXPECT_EQ(error.What.find('\n'), std::string::npos) << error.What;
    EXPECT_EQ(game, before) << "a refused record changed the game";
}

const std::string Head = "pinarki 1\n" PINARKI_START "\n";
const std::string BlackHead = "pinarki 1\nstart " + std::string(RectBlack) + "\n";

// A record that ends too early is reported on the line where the next text was due: '# nothing'
// and a blank line give 3. The explicit lengths keep the embedded NULs: 9 characters, the NUL, 6
// more and the newline make 17. Invalid UTF-8 is refused even inside a comment; 0xCF opens a
// two-byte sequence that 0xE0 cannot continue. The filler of the last case is all '#', which would
// pass as a comment, so only the size can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordRefusedTest,
    testing::Values(
        TBadCase{"Empty", "", 1, "empty record"},
        TBadCase{"OnlyComments", "# nothing\n\n", 3, "no 'pinarki 1' line"},
        TBadCase{"BadFirstLine", "pinarky 1\n" PINARKI_START "\n", 1, "'pinarky 1'"},
        TBadCase{"OtherVersion", "pinarki 2\n" PINARKI_START "\n", 1, "version '2'"},
        TBadCase{"PositionFirst", PINARKI_START "\n", 1, "expected 'pinarki 1'"},
        TBadCase{"MissingStart", "pinarki 1\n", 2, "ends before its 'start"},
        TBadCase{"MovesInPlaceOfStart", "pinarki 1\n01: d2-d4 h7-h5\n", 2, "'01: d2-d4 h7-h5'"},
        TBadCase{"StartWithoutPosition", "pinarki 1\nstart\n", 2, "'start' without a position"},
        TBadCase{"BadStartPosition", "pinarki 1\n\nstart ....bbbb/....bbbb w rect\n", 3,
                 "bad start position: board '....bbbb/....bbbb' has 2 rank(s)"},
        TBadCase{"BadStartLayout",
                 "pinarki 1\nstart ....bbbb/....bbbb/....bbbb/......../......../wwww..../"
                 "wwww..../wwww.... w square\n",
                 2, "'square'"},
        TBadCase{"BadMoveText", Head + "01: d2-d4 h7h5\n", 3, "bad move 'h7h5'"},
        TBadCase{"SquareOffTheBoard", Head + "01: d2-d9 h7-h5\n", 3, "bad move 'd2-d9'"},
        TBadCase{"NoNumber", Head + "d2-d4 h7-h5\n", 3, "malformed move line 'd2-d4 h7-h5'"},
        TBadCase{"NumberWithoutZero", Head + "1: d2-d4 h7-h5\n", 3,
                 "move number '1' out of order, expected 01"},
        TBadCase{"NumberSkipped", Head + "01: d2-d4 h7-h5\n03: c3-e3\n", 4,
                 "move number '03' out of order, expected 02"},
        TBadCase{"NumberRepeated", Head + "01: d2-d4 h7-h5\n01: c3-e3\n", 4, "'01' out of order"},
        TBadCase{"DoubleBlank", Head + "01: d2-d4  h7-h5\n", 3, "single spaces"},
        TBadCase{"ExtraMove", Head + "01: d2-d4 h7-h5 c3-e3\n", 3, "extra text 'c3-e3'"},
        TBadCase{"NumberAlone", Head + "01:\n", 3, "holds no move"},
        TBadCase{"SingleMoveInTheMiddle", Head + "01: d2-d4\n02: c3-e3 h7-h5\n", 3,
                 "move 01 holds white's move alone"},
        TBadCase{"IllegalMove", Head + "01: d2-d4 h7-h5\n02: c3-e3 h5-h2\n", 4,
                 "illegal move 'h5-h2' for black"},
        TBadCase{"BlackPieceMovedByWhite", Head + "01: h7-h5\n", 3,
                 "illegal move 'h7-h5' for white"},
        TBadCase{"NullMove", Head + "01: a1-a1\n", 3, "illegal move 'a1-a1'"},
        TBadCase{"PlaceholderForWhiteToMove", Head + "01: ... h7-h5\n", 3, "'...'"},
        TBadCase{"PlaceholderLater", BlackHead + "01: ... h7-h5\n02: ... h5-h3\n", 4, "'...'"},
        TBadCase{"PlaceholderMissing", BlackHead + "01: h7-h5 d2-d4\n", 3, "must begin '01: ...'"},
        TBadCase{"PlaceholderAlone", BlackHead + "01: ...\n", 3, "holds no move"},
        TBadCase{
            "MoveAfterTheWin",
            "pinarki 1\nstart " + std::string(BlackOneSquareLeft) + "\n01: ... c4-c3\n02: g8-f8\n",
            4, "move 'g8-f8' after black has won"},
        TBadCase{"NulByte", Head + std::string("01: d2-d4\0 h7-h5\n", 17), 3, "NUL byte"},
        TBadCase{"NotUtf8", "pinarki 1\n# \xCF\xE0\xF0\xF2\xE8\xFF\n" PINARKI_START "\n", 2,
                 "byte '\\xcf'"},
        TBadCase{"BinaryJunk", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 1, "not UTF-8"},
        TBadCase{"TooLarge", Head + std::string(MaxRecordBytes, '#'), 0, "too large"}),
    TCaseName());

}  // namespace
}  // namespace test
}  // namespace pinarki
