// The game model: moves played and refused, the history lines, take back and replay against the
// same game played afresh, the repetition count kept move by move against a count from the
// start, the house rules changed during a game, the outcome, and games that black began.
#include "game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "case_name.h"
#include "helpers.h"
#include "notation.h"
#include "stop.h"

namespace pinarki {

static void PrintTo(const TGameOutcome& outcome, std::ostream* os) {
    static const char* const ends[] = {"none", "target filled", "home rule", "repetition"};
    *os << "{winner " << int(outcome.Winner) << ", " << ends[int(outcome.End)] << "}";
}

namespace test {
namespace {

// Black to move, one square (c3) short of its target: c4-c3 wins.
constexpr const char* BlackOneSquareLeft =
    "......ww/.....www/....w.ww/.....w.w/..b..w.w/bb.b..../bbbb..../bbbb.... b rect";
// White to move; f5-f6 fills white's target but for e6, where a black piece stands: a win under
// the home rule only.
constexpr const char* EnemyAtHome =
    "....wwww/....wwww/....b.ww/.....ww./......../bb.b..../bbbb..../bbbb.... w rect";
// Both sides shuffle one piece out and back: every four half-moves the start comes again.
constexpr const char* Shuffle = "a3-a4 h6-h5 a4-a3 h5-h6";

constexpr THouseRules NoRules{};
constexpr THouseRules HomeRule{true, false};
constexpr THouseRules Draw{false, true};

std::string Repeated(const char* moves, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += (text.empty() ? "" : " ") + std::string(moves);
    return text;
}

// The position `moves` reach from `start`, made one by one without the game model.
TPosition MadeByHand(TPosition pos, const std::vector<TMove>& moves) {
    for (const TMove m : moves) {
        pos.MakeMove(m);
        pos.SetTurn(TurnToggle);
    }
    return pos;
}

// A game with the first `count` of `moves` played afresh; each must be accepted.
TGame PlayedAfresh(const TPosition& start, const THouseRules& rules,
                   const std::vector<TMove>& moves, std::size_t count) {
    TGame game(start, rules);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_TRUE(game.Play(moves[i])) << "move " << i << " " << FormatMove(moves[i]);
    return game;
}

// Everything a game shows at its cursor, for comparing two games.
struct TSeen {
    explicit TSeen(const TGame& game)
        : Position(FormatPosition(game.Position())),
          HomeRule(game.Position().HomeRule()),
          Played(Text(std::vector<TMove>(game.Played().begin(), game.Played().end()))),
          Repetitions(game.Repetitions()),
          Outcome(game.Outcome()),
          Lines(game.HistoryLines()),
          Last(game.LastMove() ? FormatMove(*game.LastMove()) : "none"),
          CanTakeBack(game.CanTakeBack()) {
        for (std::size_t ply = 0; ply <= game.PlayedCount(); ++ply)
            Along.push_back(FormatPosition(game.PositionAt(ply)));
    }
    std::string Position;
    bool HomeRule;
    std::string Played;
    int Repetitions;
    TGameOutcome Outcome;
    std::vector<std::string> Lines;
    std::string Last;
    bool CanTakeBack;
    std::vector<std::string> Along;

    friend bool operator==(const TSeen&, const TSeen&) = default;
};

void PrintTo(const TSeen& seen, std::ostream* os) {
    *os << seen.Position << " after [" << seen.Played << "], seen " << seen.Repetitions
        << " times, outcome ";
    PrintTo(seen.Outcome, os);
}

// --- Playing ---------------------------------------------------------------------------------

struct TPlayCase {
    const char* Name;
    const char* Start;
    THouseRules Rules;
    std::string Moves;
    int Refused;  // the index of the first move refused, -1 when all are played
    std::size_t LineCount;
    std::vector<std::string> LastLines;  // the last lines of the history
};

// Failures and test names show a case by its name.
template <typename TCase>
requires requires(TCase c) {
    c.Name;
}
void PrintTo(const TCase& c, std::ostream* os) {
    *os << c.Name;
}

class GamePlay : public testing::TestWithParam<TPlayCase> {};

TEST_P(GamePlay, PlaysLegalMovesAndRefusesTheRest) {
    const TPlayCase& c = GetParam();
    const std::vector<TMove> moves = Moves(c.Moves);
    TGame game(Pos(c.Start), c.Rules);
    std::vector<TMove> played;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const TSeen before(game);
        const bool expected = c.Refused < 0 || int(i) < c.Refused;
        ASSERT_EQ(game.Play(moves[i]), expected) << "move " << i << " " << FormatMove(moves[i]);
        if (!expected) {
            EXPECT_EQ(TSeen(game), before) << "a refused move changed the game";
            break;
        }
        played.push_back(moves[i]);
    }
    EXPECT_EQ(game.PlayedCount(), played.size());
    EXPECT_EQ(FormatPosition(game.Position()), FormatPosition(MadeByHand(Pos(c.Start), played)));
    EXPECT_EQ(game.Position().HomeRule(), c.Rules.HomeRule);
    const std::vector<std::string> lines = game.HistoryLines();
    EXPECT_EQ(lines.size(), c.LineCount);
    EXPECT_EQ(game.HistoryLineCount(), c.LineCount);
    ASSERT_GE(lines.size(), c.LastLines.size());
    EXPECT_EQ(
        std::vector<std::string>(lines.end() - std::ptrdiff_t(c.LastLines.size()), lines.end()),
        c.LastLines);
    // The lines are those of the game's record.
    std::string record = FormatRecord(game.Record());
    std::string fromLines = "pinarki 1\nstart " + FormatPosition(game.Start()) + "\n";
    if (c.Rules.Any()) fromLines += "rules " + FormatHouseRules(c.Rules) + "\n";
    for (const std::string& line : lines) fromLines += line + "\n";
    EXPECT_EQ(record, fromLines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GamePlay,
    testing::Values(
        TPlayCase{"WhiteBegins",
                  RectWhite,
                  NoRules,
                  "d3-e3 e6-d6 b3-d3",
                  -1,
                  2,
                  {"01: d3-e3 e6-d6", "02: b3-d3"}},
        TPlayCase{"BlackBeginsWithDots",
                  RectBlack,
                  NoRules,
                  "h6-h5 a3-a4 h5-h4",
                  -1,
                  2,
                  {"01: ... h6-h5", "02: a3-a4 h5-h4"}},
        TPlayCase{"BlackBeginsOneMove", TriBlack, NoRules, "h5-h4", -1, 1, {"01: ... h5-h4"}},
        TPlayCase{"NoMoveNoLine", TriBlack, NoRules, "", -1, 0, {}},
        TPlayCase{"JumpChainByItsEnds",
                  "......../......../......../......../......../......../..b...../wb...... w rect",
                  NoRules,
                  "a1-c3",
                  -1,
                  1,
                  {"01: a1-c3"}},
        TPlayCase{"HundredthLine",
                  RectWhite,
                  NoRules,
                  Repeated(Shuffle, 50),
                  -1,
                  100,
                  {"99: a3-a4 h6-h5", "100: a4-a3 h5-h6"}},
        TPlayCase{"PieceGoneRefused", RectWhite, NoRules, "d3-e3 d3-d4", 1, 1, {"01: d3-e3"}},
        TPlayCase{"OtherSidesPieceRefused", RectWhite, NoRules, "h6-h5", 0, 0, {}},
        TPlayCase{"NullMoveRefused", RectWhite, NoRules, "a1-a1", 0, 0, {}},
        TPlayCase{"MoveAfterAWinRefused",
                  BlackOneSquareLeft,
                  NoRules,
                  "c4-c3 g8-f8",
                  1,
                  1,
                  {"01: ... c4-c3"}},
        TPlayCase{"MoveAfterAHomeRuleWinRefused",
                  EnemyAtHome,
                  HomeRule,
                  "f5-f6 a3-a4",
                  1,
                  1,
                  {"01: f5-f6"}},
        TPlayCase{"HomeRuleOffPlayGoesOn",
                  EnemyAtHome,
                  NoRules,
                  "f5-f6 a3-a4",
                  -1,
                  1,
                  {"01: f5-f6 a3-a4"}},
        TPlayCase{"MoveAfterTheDrawRefused",
                  RectWhite,
                  Draw,
                  Repeated(Shuffle, 2) + " a3-a4",
                  8,
                  4,
                  {"04: a4-a3 h5-h6"}},
        TPlayCase{"NoDrawWithoutTheRule",
                  RectWhite,
                  NoRules,
                  Repeated(Shuffle, 2) + " a3-a4",
                  -1,
                  5,
                  {"05: a3-a4"}}),
    TCaseName());

// --- Take back and replay --------------------------------------------------------------------

struct TReplayCase {
    const char* Name;
    const char* Start;
    THouseRules Rules;
    std::string Moves;
};

class GameTakeBack : public testing::TestWithParam<TReplayCase> {};

// Taken back to every point and replayed to the end, the game is at each point what playing it
// afresh to there gives; a new move after taking back drops what could have been replayed.
TEST_P(GameTakeBack, GivesTheGamePlayedAfreshToThere) {
    const TReplayCase& c = GetParam();
    const TPosition start = Pos(c.Start);
    const std::vector<TMove> moves = Moves(c.Moves);
    TGame game = PlayedAfresh(start, c.Rules, moves, moves.size());
    for (std::size_t k = moves.size(); k-- > 0;) {
        ASSERT_TRUE(game.TakeBack());
        EXPECT_EQ(TSeen(game), TSeen(PlayedAfresh(start, c.Rules, moves, k))) << "back to " << k;
        EXPECT_EQ(game.ReplayableCount(), moves.size() - k);
    }
    EXPECT_FALSE(game.CanTakeBack());
    EXPECT_FALSE(game.TakeBack());
    for (std::size_t k = 1; k <= moves.size(); ++k) {
        ASSERT_TRUE(game.CanReplay());
        ASSERT_TRUE(game.Replay());
        EXPECT_EQ(TSeen(game), TSeen(PlayedAfresh(start, c.Rules, moves, k)))
            << "replayed to " << k;
    }
    EXPECT_FALSE(game.CanReplay());
    EXPECT_FALSE(game.Replay());

    // Back to the start, then another first move: nothing is left to replay.
    while (game.TakeBack()) {
    }
    const TMoveList list = start.GenerateMoves();
    ASSERT_GT(list.size(), 1);
    const TMove other = list[0] == moves[0] ? list[1] : list[0];
    ASSERT_TRUE(game.Play(other));
    EXPECT_EQ(game.ReplayableCount(), 0u);
    EXPECT_FALSE(game.Replay());
    EXPECT_EQ(TSeen(game), TSeen(PlayedAfresh(start, c.Rules, {other}, 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameTakeBack,
    testing::Values(
        TReplayCase{"ShufflesToADraw", RectWhite, Draw, Repeated(Shuffle, 2)},
        TReplayCase{"ShufflesWithoutTheDraw", RectWhite, NoRules, Repeated(Shuffle, 3)},
        TReplayCase{"BlackBegins", RectBlack, NoRules, "h6-h5 a3-a4 h5-h4 a4-a5 g6-g5"},
        TReplayCase{"ToAWin", BlackOneSquareLeft, NoRules, "c4-c5 g8-f8 c5-c4 f8-g8 c4-c3"},
        TReplayCase{"ToAHomeRuleWin", EnemyAtHome, HomeRule, "g5-g4 a3-a4 g4-g5 a4-a3 f5-f6"}),
    TCaseName());

// --- Repetitions -----------------------------------------------------------------------------

struct TRulesCase {
    const char* Name;
    THouseRules Rules;
};

class GameRepetitions : public testing::TestWithParam<TRulesCase> {};

// A long seeded walk of moves, take backs and replays, in which each side often steps back to
// where it came from: after every step the count kept move by move equals a count made afresh
// from the game's start, and under the draw the game ends exactly at a third occurrence.
TEST_P(GameRepetitions, KeptMoveByMoveEqualCountedFromTheStart) {
    const THouseRules rules = GetParam().Rules;
    const TPosition start =
        Pos("....bbbb/....bbbb/......../......../......../......../wwww..../wwww.... w rect");
    TGame game(start, rules);
    std::mt19937_64 rng(27);
    int mostSeen = 0;
    for (int step = 0; step < ScaledCount(600); ++step) {
        const unsigned roll = unsigned(rng() % 10);
        if (roll == 0) {
            game.TakeBack();
        } else if (roll == 1) {
            game.Replay();
        } else if (!game.Outcome().Over()) {
            const TMoveList list = game.Position().GenerateMoves();
            if (list.empty()) continue;
            TMove move = list[int(rng() % list.size())];
            // Most of the time the side takes its last move back by playing it the other way.
            const std::span<const TMove> played = game.Played();
            if (roll < 8 && played.size() >= 2) {
                const TMove back{played[played.size() - 2].To, played[played.size() - 2].From};
                if (game.Position().IsLegalMove(back)) move = back;
            }
            ASSERT_TRUE(game.Play(move));
        }
        TRepetitions counted;
        TPosition pos = game.Start();
        int count = counted.Add(pos);
        for (const TMove m : game.Played()) {
            pos.MakeMove(m);
            pos.SetTurn(TurnToggle);
            count = counted.Add(pos);
        }
        ASSERT_EQ(game.Repetitions(), count) << "step " << step;
        ASSERT_EQ(game.Outcome().Drawn(), rules.DrawByRepetition && count >= RepetitionsForDraw)
            << "step " << step;
        mostSeen = std::max(mostSeen, count);
    }
    EXPECT_GE(mostSeen, RepetitionsForDraw);  // the walk did reach third occurrences
}

INSTANTIATE_TEST_SUITE_P(Rules, GameRepetitions,
                         testing::Values(TRulesCase{"NoDraw", NoRules}, TRulesCase{"Draw", Draw}),
                         TCaseName());

// --- The outcome -----------------------------------------------------------------------------

struct TOutcomeCase {
    const char* Name;
    const char* Start;
    THouseRules Rules;
    std::string Moves;
    TGameOutcome Expected;
};

class GameOutcome : public testing::TestWithParam<TOutcomeCase> {};

TEST_P(GameOutcome, NamesTheWinnerAndTheRule) {
    const TOutcomeCase& c = GetParam();
    const std::vector<TMove> moves = Moves(c.Moves);
    const TGame game = PlayedAfresh(Pos(c.Start), c.Rules, moves, moves.size());
    EXPECT_EQ(game.Outcome(), c.Expected);
    EXPECT_EQ(game.Outcome().Over(), c.Expected.End != TGameEnd::None);
    // Nothing is played after the end, and the game stays as it was.
    const TMoveList list = game.Position().GenerateMoves();
    if (list.size() > 0) {
        TGame after = game;
        EXPECT_EQ(after.Play(list[0]), !c.Expected.Over());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameOutcome,
    testing::Values(
        TOutcomeCase{"GoesOn", RectWhite, NoRules, "", {}},
        TOutcomeCase{"TargetFilled",
                     BlackOneSquareLeft,
                     NoRules,
                     "c4-c3",
                     {CellBlack, TGameEnd::TargetFilled}},
        TOutcomeCase{"TargetFilledUnderTheHomeRule",
                     BlackOneSquareLeft,
                     HomeRule,
                     "c4-c3",
                     {CellBlack, TGameEnd::TargetFilled}},
        TOutcomeCase{
            "HomeRuleOnly", EnemyAtHome, HomeRule, "f5-f6", {CellWhite, TGameEnd::HomeRule}},
        TOutcomeCase{"HomeRuleOff", EnemyAtHome, NoRules, "f5-f6", {}},
        TOutcomeCase{"SecondOccurrenceGoesOn", RectWhite, Draw, Shuffle, {}},
        TOutcomeCase{"ThirdOccurrenceDraws",
                     RectWhite,
                     Draw,
                     Repeated(Shuffle, 2),
                     {NoWinner, TGameEnd::Repetition}},
        TOutcomeCase{
            "ThirdOccurrenceWithoutTheDraw", RectWhite, NoRules, Repeated(Shuffle, 2), {}}),
    TCaseName());

TEST(GameOutcome, AWonSetUpPositionIsOverBeforeAnyMove) {
    TGame won(Pos(BlackOneSquareLeft));
    ASSERT_TRUE(won.Play(Moves("c4-c3")[0]));
    const TGame setUp(won.Position());
    EXPECT_EQ(setUp.Outcome(), (TGameOutcome{CellBlack, TGameEnd::TargetFilled}));
    TGame copy = setUp;
    EXPECT_FALSE(copy.Play(copy.Position().GenerateMoves()[0]));
}

// --- The rules during a game -----------------------------------------------------------------

TEST(GameRules, TheHomeRuleTurnedOnDecidesAndOffAgainGoesOn) {
    TGame game(Pos(EnemyAtHome));
    ASSERT_TRUE(game.Play(Moves("f5-f6")[0]));
    EXPECT_FALSE(game.Outcome().Over());
    game.SetRules(HomeRule);
    EXPECT_EQ(game.Outcome(), (TGameOutcome{CellWhite, TGameEnd::HomeRule}));
    for (std::size_t ply = 0; ply <= game.PlayedCount(); ++ply)
        EXPECT_TRUE(game.PositionAt(ply).HomeRule()) << ply;
    EXPECT_FALSE(game.Play(Moves("a3-a4")[0]));
    // Taken back and replayed, the move wins again under the rule.
    ASSERT_TRUE(game.TakeBack());
    EXPECT_FALSE(game.Outcome().Over());
    ASSERT_TRUE(game.Replay());
    EXPECT_EQ(game.Outcome().End, TGameEnd::HomeRule);
    game.SetRules(NoRules);
    EXPECT_FALSE(game.Position().HomeRule());
    EXPECT_TRUE(game.Play(Moves("a3-a4")[0]));
}

TEST(GameRules, TheDrawTurnedOnEndsAThirdOccurrenceAndStopsTheReplay) {
    const std::vector<TMove> moves = Moves(Repeated(Shuffle, 2) + " a3-a4");
    TGame game = PlayedAfresh(Pos(RectWhite), NoRules, moves, moves.size());
    ASSERT_TRUE(game.TakeBack());  // back at the third occurrence of the start
    EXPECT_EQ(game.Repetitions(), 3);
    EXPECT_TRUE(game.CanReplay());
    game.SetRules(Draw);
    EXPECT_EQ(game.Outcome(), (TGameOutcome{NoWinner, TGameEnd::Repetition}));
    EXPECT_FALSE(game.CanReplay());
    EXPECT_FALSE(game.Replay());
    EXPECT_EQ(game.ReplayableCount(), 1u);
    ASSERT_TRUE(game.TakeBack());
    EXPECT_FALSE(game.Outcome().Over());
    EXPECT_EQ(game.Repetitions(), 2);
}

// --- New games and set-up positions ------------------------------------------------------------

TEST(GameStart, ALayoutStartsWithWhiteToMoveUnderTheRulesKept) {
    TGame game(Pos(BlackOneSquareLeft), HomeRule);
    ASSERT_TRUE(game.Play(Moves("c4-c5")[0]));
    // A search still unwinding must see its stop request after the new game.
    StopRequested.store(true);
    game.Reset(TriangleLayout);
    EXPECT_TRUE(StopRequested.load());
    StopRequested.store(false);
    TPosition expected = Pos(TriWhite);
    expected.SetHomeRule(true);
    EXPECT_TRUE(game.Start() == expected);
    EXPECT_TRUE(game.Position() == expected);
    EXPECT_EQ(game.PlayedCount(), 0u);
    EXPECT_EQ(game.ReplayableCount(), 0u);
    EXPECT_EQ(game.Repetitions(), 1);
    EXPECT_FALSE(game.LastMove().has_value());
    EXPECT_EQ(game.Rules(), HomeRule);
    EXPECT_TRUE(TGame().Start() == Pos(RectWhite));
}

// A set-up game with black to move: the sides alternate from black, and its record reads back
// to the same game and position.
TEST(GameStart, BlackToMoveRecordReadsBack) {
    const std::vector<TMove> moves = Moves("h6-h5 a3-a4 h5-h4");
    const TGame game = PlayedAfresh(Pos(RectBlack), Draw, moves, moves.size());
    for (std::size_t ply = 0; ply <= game.PlayedCount(); ++ply)
        EXPECT_EQ(game.PositionAt(ply).GetTurn(), ply % 2 == 0 ? CellBlack : CellWhite) << ply;
    const TGameRecord record = game.Record();
    EXPECT_EQ(record.Moves, moves);
    EXPECT_EQ(record.Rules, Draw);
    TGameRecord back;
    TRecordError error;
    ASSERT_TRUE(ParseRecord(FormatRecord(record), back, error)) << error.What;
    EXPECT_EQ(back, record);
    EXPECT_TRUE(ReplayRecord(back) == game.Position());
    EXPECT_EQ(game.LastMove(), std::optional<TMove>(moves.back()));
}

}  // namespace
}  // namespace test
}  // namespace pinarki
