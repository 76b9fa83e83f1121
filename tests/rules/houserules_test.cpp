// The house rules: the winner test under the home rule (both engines), the searches under it
// (the normal mode against the exhaustive one, and the exhaustive one against the literal engine
// node for node), the count of repeated positions, and records that carry the rules.
#include "houserules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"
#include "convert.h"
#include "helpers.h"
#include "notation.h"
#include "record.h"
#include "repetition.h"
#include "search.h"

namespace pinarki::test {
namespace {

TPosition WithHomeRule(std::string_view text, bool on = true) {
    TPosition pos = Pos(text);
    pos.SetHomeRule(on);
    return pos;
}

// --- The winner test --------------------------------------------------------------------------

struct THomeWinnerCase {
    const char* Name;
    const char* Board;  // the board field only
    const char* Layout;
    std::uint8_t Defined;   // the winner under the standard test
    std::uint8_t HomeRule;  // the winner under the home rule
};

class HomeRuleWinner : public testing::TestWithParam<THomeWinnerCase> {};

TEST_P(HomeRuleWinner, OnBothEnginesWhicheverSideIsToMove) {
    const THomeWinnerCase& c = GetParam();
    for (const char* side : {"w", "b"}) {
        for (const bool on : {false, true}) {
            const TPosition pos =
                WithHomeRule(std::string(c.Board) + " " + side + " " + c.Layout, on);
            const std::uint8_t expected = on ? c.HomeRule : c.Defined;
            EXPECT_EQ(pos.Winner(), expected) << side << (on ? " home rule" : " defined");
            EXPECT_EQ(oracle::ToLiteral(pos)->Winner(), expected)
                << side << (on ? " home rule" : " defined") << " (literal)";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HomeRuleWinner,
    testing::Values(
        // White holds 11 of its 12 target squares, a black piece sits on e6 for good.
        THomeWinnerCase{"EnemyPieceLeftAtHome",
                        "....wwww/....wwww/....bwww/.....w../......../bb.b..../bbbb..../bbbb....",
                        "rect", NoWinner, CellWhite},
        THomeWinnerCase{"EnemyPieceAtHomeAndAFreeSquare",
                        "....wwww/....wwww/....b.ww/.....ww./......../bb.b..../bbbb..../bbbb....",
                        "rect", NoWinner, NoWinner},
        THomeWinnerCase{"TriangleEnemyPieceAtHome",
                        "....wwww/.....www/......wb/.......w/......../b......./bb....../bbbb....",
                        "tri", NoWinner, CellWhite},
        THomeWinnerCase{"BlackWithAWhitePieceAtHome",
                        "....w.../......../......../......../......../bbbb..../bbbb..../bwbb....",
                        "rect", NoWinner, CellBlack},
        // Every target square holds a piece, but none of them the heading side's.
        THomeWinnerCase{"RectangleStart",
                        "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww....",
                        "rect", NoWinner, NoWinner},
        THomeWinnerCase{"TriangleStart",
                        "....bbbb/.....bbb/......bb/.......b/w......./ww....../www...../wwww....",
                        "tri", NoWinner, NoWinner},
        // Both sides full under the home rule at once: white first.
        THomeWinnerCase{"BothAtOnce",
                        "....wwww/....wwww/....bwww/......../......../bbbw..../bbbb..../bbbb....",
                        "rect", NoWinner, CellWhite},
        THomeWinnerCase{"DefinedWinStands",
                        "....wwww/....wwww/....wwww/......../......../......../......../bbbb....",
                        "rect", CellWhite, CellWhite},
        THomeWinnerCase{"EmptySquareInTarget",
                        "....wwww/....wwww/.....www/....w.../......../......../......../........",
                        "rect", NoWinner, NoWinner}),
    TCaseName());

// --- The searches under the home rule -----------------------------------------------------------

// The squares of a side's starting area in a layout.
std::vector<int> Area(const TLayout& layout, TCell side) {
    std::vector<int> squares;
    for (int sq = 0; sq < 64; ++sq)
        if (layout[sq] == side) squares.push_back(sq);
    return squares;
}

// Ends of races in which pieces stay at home: each side has most of its pieces in its target, a
// few on their way close by, and up to two left in its own starting area (where, under the home
// rule, they count for the other side), so that the rule decides wins, blocks them or hands the
// game to white while black is moving.
std::vector<TPosition> HomeRuleEndings(int count) {
    std::vector<TPosition> out;
    std::mt19937_64 rng(2121);
    while (int(out.size()) < count) {
        const bool tri = rng() % 2 == 0;
        const TLayout& layout = tri ? TriangleLayout : RectangleLayout;
        TLayout board{};
        board.fill(CellEmpty);
        const int pieces = int(Area(layout, CellWhite).size());
        // One case in three: black to move with pieces at home that cover (or nearly) what white
        // has left of its target, so that white has won, or wins, while they stay; as many white
        // pieces stay at home, so that black needs the others only.
        const bool whiteCovered = rng() % 3 == 0;
        const int blackAtHome = 1 + int(rng() % 2);
        for (const TCell side : {CellWhite, CellBlack}) {
            const TCell other = side == CellWhite ? CellBlack : CellWhite;
            std::vector<int> home = Area(layout, side), target = Area(layout, other);
            std::shuffle(home.begin(), home.end(), rng);
            std::shuffle(target.begin(), target.end(), rng);
            int atHome = int(rng() % 3), onTheWay = 1 + int(rng() % 3);
            if (whiteCovered && side == CellWhite) atHome = blackAtHome, onTheWay = int(rng() % 2);
            if (whiteCovered && side == CellBlack) atHome = blackAtHome;
            int placed = 0;
            for (int i = 0; i < int(home.size()) && placed < atHome; ++i)
                if (board[home[i]] == CellEmpty) board[home[i]] = side, ++placed;
            for (int i = 0; i < int(target.size()) && placed < pieces - onTheWay; ++i)
                if (board[target[i]] == CellEmpty) board[target[i]] = side, ++placed;
            // The rest within three files and ranks of the target's corner, outside both areas.
            for (int tries = 0; placed < pieces && tries < 1000; ++tries) {
                const int f = int(rng() % 4), r = int(rng() % 4);
                const int sq =
                    side == CellWhite ? SquareIndex(7 - f, 8 - r) : SquareIndex(f, 1 + r);
                if (board[sq] == CellEmpty && layout[sq] == CellEmpty) board[sq] = side, ++placed;
            }
        }
        TPosition pos;
        pos.LoadStartLayout(layout);
        for (int sq = 0; sq < 64; ++sq) pos.SetCell(FileOf(sq), RankOf(sq), board[sq]);
        pos.SetTurn(whiteCovered || rng() % 2 == 0 ? CellBlack : CellWhite);
        pos.SetHomeRule(true);
        if (RaceFigures(pos).Race()) out.push_back(pos);
    }
    return out;
}

bool SameChoice(const TOutcome& a, const TOutcome& b) {
    return a.Move == b.Move && a.Score == b.Score && a.Race == b.Race && a.Depth == b.Depth &&
           a.Reports == b.Reports && !a.Stopped && !b.Stopped;
}

std::string Shown(const TOutcome& o) {
    return FormatMove(o.Move) + " score " + std::to_string(o.Score) + " depth " +
           std::to_string(o.Depth) + " nodes " + std::to_string(o.Nodes);
}

TEST(HomeRuleSearch, NormalModeChoosesAsTheExhaustiveSearchNearTheEndOfRaces) {
    const std::vector<TPosition> positions = HomeRuleEndings(ScaledCount(400));
    int compared = 0, wins = 0, homeWins = 0, blackBlocked = 0, whiteFirst = 0, failures = 0;
    for (std::size_t i = 0; i < positions.size() && failures < 8; ++i) {
        const TPosition& pos = positions[i];
        const int depth = 1 + int(i % 5);
        // Past this many pumps the exhaustive walk is too slow for a test; such cases are left.
        const TOutcome plain = RunSearch(TEngine::FastExhaustive, pos, depth, 3'000'000);
        if (plain.Stopped) continue;
        const TOutcome normal = RunSearch(TEngine::Fast, pos, depth);
        ++compared;
        if (!SameChoice(normal, plain)) {
            ++failures;
            ADD_FAILURE() << "depth " << depth << " at " << FormatPosition(pos) << "\n  normal "
                          << Shown(normal) << "\n  exhaustive " << Shown(plain);
        }
        if (plain.Score >= RaceWinScore) {
            ++wins;
            // A line that wins only because the enemy's pieces at home count.
            TPosition defined = pos;
            defined.SetHomeRule(false);
            homeWins += RunSearch(TEngine::FastExhaustive, defined, depth).Score < RaceWinScore;
        }
        const Bitboard whiteTarget = pos.Target(CellWhite);
        const bool whiteMayWin =
            pos.GetTurn() == CellBlack && (pos.Pieces(CellWhite) & whiteTarget) != 0;
        blackBlocked += whiteMayWin;
        // Black wins, but not by filling its target alone: white's would come first.
        whiteFirst += whiteMayWin && plain.Score >= RaceWinScore &&
                      PopCount(whiteTarget & ~pos.Occupied()) == 0;
    }
    EXPECT_GE(compared, ScaledCount(300));
    EXPECT_GE(wins, ScaledCount(50));
    EXPECT_GE(homeWins, ScaledCount(20));
    EXPECT_GE(blackBlocked, ScaledCount(50));
    EXPECT_GE(whiteFirst, ScaledCount(10));
}

TEST(HomeRuleSearch, ExhaustiveSearchAgreesWithTheLiteralEngineNodeForNode) {
    const std::vector<TPosition> positions = HomeRuleEndings(ScaledCount(60));
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const int depth = 1 + int(i % 3);
        const TOutcome fast = RunSearch(TEngine::FastExhaustive, positions[i], depth, 0, 7);
        const TOutcome literal = RunSearch(TEngine::Literal, positions[i], depth, 0, 7);
        EXPECT_TRUE(SameChoice(fast, literal) && fast.Nodes == literal.Nodes)
            << "depth " << depth << " at " << FormatPosition(positions[i]) << "\n  fast "
            << Shown(fast) << "\n  literal " << Shown(literal);
    }
}

TEST(HomeRuleSearch, PlaysTheWinThatOnlyTheHomeRuleGives) {
    // f5-f6 fills the last free square: e6 holds black's piece for good.
    const char* text =
        "....wwww/....wwww/....b.ww/.....ww./......../bb.b..../bbbb..../bbbb.... w rect";
    for (const TEngine engine : {TEngine::Fast, TEngine::FastExhaustive}) {
        const TOutcome on = RunSearch(engine, WithHomeRule(text), 2);
        EXPECT_EQ(FormatMove(on.Move), "f5-f6") << EngineName(engine);
        EXPECT_EQ(on.Score, RaceWinScore + on.Depth - 1) << EngineName(engine);
        EXPECT_LT(RunSearch(engine, WithHomeRule(text, false), 2).Score, RaceWinScore)
            << EngineName(engine);
    }
}

// --- Repetitions and records ---------------------------------------------------------------------

// Both sides shuffle one piece out and back: every four half-moves the start comes again.
constexpr const char* Shuffle = "a3-a4 h6-h5 a4-a3 h5-h6";

TEST(Repetitions, TheThirdOccurrenceWithTheSameSideToMoveCounts) {
    TPosition pos = Pos(RectWhite);
    TRepetitions seen;
    EXPECT_EQ(seen.Add(pos), 1);
    std::vector<int> counts;
    for (int round = 0; round < 2; ++round)
        for (const TMove m : Moves(Shuffle)) {
            pos.MakeMove(m);
            pos.SetTurn(TurnToggle);
            counts.push_back(seen.Add(pos));
        }
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 3}));
    // The same board with the other side to move is another position.
    EXPECT_EQ(seen.Count(Pos(RectBlack)), 0);
    seen.Clear();
    EXPECT_EQ(seen.Count(pos), 0);
}

std::string ShuffleRecord(const char* rules, int rounds, const char* extra = "") {
    std::string text = "pinarki 1\nstart " + std::string(RectWhite) + "\n" + rules;
    for (int i = 0; i < rounds; ++i)
        text += FormatHistoryLine(2 * i + 1, Moves("a3-a4")[0], Moves("h6-h5")[0]) + "\n" +
                FormatHistoryLine(2 * i + 2, Moves("a4-a3")[0], Moves("h5-h6")[0]) + "\n";
    return text + extra;
}

struct TRecordRulesCase {
    const char* Name;
    std::string Text;
    THouseRules Extra;
    bool Accepted;
    THouseRules Rules;      // when accepted
    std::int32_t Line = 0;  // when refused
    const char* What = "";
};

class RecordRules : public testing::TestWithParam<TRecordRulesCase> {};

TEST_P(RecordRules, AreReadAndHonoured) {
    const TRecordRulesCase& c = GetParam();
    TGameRecord game;
    TRecordError error;
    ASSERT_EQ(ParseRecord(c.Text, game, error, c.Extra), c.Accepted) << error.What;
    if (!c.Accepted) {
        EXPECT_EQ(error.Line, c.Line);
        EXPECT_EQ(error.What, c.What);
        return;
    }
    EXPECT_EQ(game.Rules, c.Rules);
    EXPECT_EQ(game.Start.HomeRule(), c.Rules.HomeRule);
    EXPECT_EQ(ReplayRecord(game).HomeRule(), c.Rules.HomeRule);
}

const char* const EnemyAtHome =
    "....wwww/....wwww/....b.ww/.....ww./......../bb.b..../bbbb..../bbbb.... w rect";

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordRules,
    testing::Values(
        TRecordRulesCase{"OldRecordHasBothOff", ShuffleRecord("", 1), {}, true, {}},
        TRecordRulesCase{"BothRules",
                         ShuffleRecord("rules home-rule draw-by-repetition\n", 1),
                         {},
                         true,
                         {true, true}},
        TRecordRulesCase{
            "HomeRuleFromTheCaller", ShuffleRecord("", 0), {true, false}, true, {true, false}},
        TRecordRulesCase{"CommentBeforeTheRules",
                         ShuffleRecord("# rules\nrules draw-by-repetition\n", 1),
                         {},
                         true,
                         {false, true}},
        // Two repetitions do not draw; the third does, and nothing may follow it.
        TRecordRulesCase{"TwoRepetitionsGoOn",
                         ShuffleRecord("rules draw-by-repetition\n", 1, "03: a3-a4\n"),
                         {},
                         true,
                         {false, true}},
        TRecordRulesCase{"MoveAfterTheDraw",
                         ShuffleRecord("rules draw-by-repetition\n", 2, "05: a3-a4\n"),
                         {},
                         false,
                         {},
                         8,
                         "move 'a3-a4' after the game was drawn by repetition"},
        TRecordRulesCase{
            "RepetitionsWithoutTheRule", ShuffleRecord("", 2, "05: a3-a4\n"), {}, true, {}},
        TRecordRulesCase{
            "UnknownRule",
            ShuffleRecord("rules home-rule fifty-moves\n", 1),
            {},
            false,
            {},
            3,
            "unknown rule 'fifty-moves', expected 'home-rule' or 'draw-by-repetition'"},
        TRecordRulesCase{"RulesWithoutAName",
                         ShuffleRecord("rules\n", 1),
                         {},
                         false,
                         {},
                         3,
                         "'rules' without a rule name"},
        TRecordRulesCase{"RulesAfterTheMoves",
                         ShuffleRecord("", 1, "rules home-rule\n"),
                         {},
                         false,
                         {},
                         5,
                         "malformed move line 'rules home-rule', expected '<number>: <white's "
                         "move> <black's move>'"},
        // Under the home rule f5-f6 wins, and a reply after it is refused.
        TRecordRulesCase{
            "MoveAfterAHomeRuleWin",
            "pinarki 1\nstart " + std::string(EnemyAtHome) + "\nrules home-rule\n01: f5-f6 a3-a4\n",
            {},
            false,
            {},
            4,
            "move 'a3-a4' after white has won the game"},
        TRecordRulesCase{"SameGameWithoutTheRule",
                         "pinarki 1\nstart " + std::string(EnemyAtHome) + "\n01: f5-f6 a3-a4\n",
                         {},
                         true,
                         {}}),
    TCaseName());

TEST(RecordRules, AreWrittenAfterTheStartAndReadBack) {
    TPosition start = Pos(RectWhite);
    start.SetHomeRule(true);
    const TGameRecord game{start, Moves("a3-a4 h6-h5"), {true, true}};
    const std::string text = FormatRecord(game);
    EXPECT_EQ(text, "pinarki 1\nstart " + std::string(RectWhite) +
                        "\nrules home-rule draw-by-repetition\n01: a3-a4 h6-h5\n");
    TGameRecord back;
    TRecordError error;
    ASSERT_TRUE(ParseRecord(text, back, error)) << error.What;
    EXPECT_EQ(back, game);
    // Without a rule on, no rules line: old readers read it.
    EXPECT_EQ(FormatRecord(TGameRecord{Pos(RectWhite), {}}),
              "pinarki 1\nstart " + std::string(RectWhite) + "\n");
}

}  // namespace
}  // namespace pinarki::test
