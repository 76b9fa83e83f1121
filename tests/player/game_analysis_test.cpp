// The analysis of a game.
//
//  - The chance: the strong score read on the same logistic curve the fitting tool fits the
//    weights with (its log-loss of one won position is -ln of the chance), proven scores certain.
//  - The figures and marks: a scripted judge gives each position a score; the chance after a
//    move is one less the other side's chance in the position reached; the best move keeps the
//    chance before; losses at the marks' thresholds, a proven win given away.
//  - Races whose least move counts a plain breadth-first search proves, judged by the strong
//    player itself: a wasted tempo that turns a won race into a lost one is a blunder whose best
//    move keeps the win; a game of only best moves (by the search's counts, not the judge's
//    choice) has no mark.
//  - What it keeps: a longer game keeps the judgements of the positions both share; a stopped
//    judgement keeps nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "case_name.h"
#include "chance.h"
#include "engine.h"
#include "fit.h"
#include "gameanalysis.h"
#include "helpers.h"
#include "leastmoves.h"
#include "notation.h"
#include "strongeval.h"
#include "strongweights.h"
#include "tune.h"

namespace pinarki::test {
namespace {

TEST(GameAnalysis, TheChanceIsTheFittingToolsOwnCurve) {
    const double unitsPerLogit = tune::TTuneSettings{}.UnitsPerLogit;
    const tune::TBeta beta = tune::ToBeta(FittedWeights, unitsPerLogit);
    for (const char* text :
         {RectWhite, TriBlack,
          "....bbbb/....b.bb/..w.bbbb/...b..../..w...../wwww..../w.ww..../wwww.... b rect",
          ".....bbb/..w..bbb/......bb/...b...b/w...w.../ww....../w.w...../wwww.... w tri"}) {
        const TPosition pos = Pos(text);
        tune::TSample sample{};
        const TStrongFeatures features = StrongFeatures(pos);
        for (int i = 0; i < StrongFeatureCount; ++i)
            sample.Features[std::size_t(i)] = std::int16_t(features[std::size_t(i)]);
        sample.Result = 1;
        const double fitted = std::exp(-tune::LogLoss({sample}, beta));
        EXPECT_NEAR(ChanceOfScore(StrongEvaluate(pos)), fitted, 1e-9) << text;
    }
    EXPECT_EQ(ChanceOfScore(0), 0.5);
    EXPECT_EQ(ChanceOfScore(RaceWinScore), 1.0);
    EXPECT_EQ(ChanceOfScore(-RaceWinScore - 7), 0.0);
    EXPECT_LT(ChanceOfScore(StrongScoreBound), 1.0);
}

// A judge that answers from a table of positions (by their text), counting its calls.
struct TScriptedJudge {
    std::map<std::string, TJudgement> Answers;
    int Calls = 0;
    bool Stop = false;

    TJudge Judge() {
        return
            [this](const TPosition& pos, std::span<const TPosition>) -> std::optional<TJudgement> {
                ++Calls;
                if (Stop) return std::nullopt;
                const auto found = Answers.find(FormatPosition(pos));
                return found != Answers.end() ? found->second : TJudgement{NullMove, 0};
            };
    }
};

// The score whose chance, rounded to thousandths, is `chance` thousandths.
std::int32_t ScoreOfChance(std::int32_t chance) {
    const double p = chance / 1000.0;
    return std::int32_t(std::lround(StrongUnitsPerLogit * std::log(p / (1 - p))));
}

struct TFigureCase {
    const char* Name;
    std::int32_t Before;  // the mover's chance before, thousandths (0 and 1000: proven)
    std::int32_t Reply;   // the other side's chance in the position reached
    bool PlaysBest;
    std::int32_t Loss;
    TMoveMark Mark;
};

const TFigureCase FigureCases[] = {
    {"KeepsTheChance", 600, 400, false, 0, TMoveMark::None},
    {"BetterThanFeared", 500, 400, false, 0, TMoveMark::None},
    {"JustBelowAnInaccuracy", 600, 499, false, 99, TMoveMark::None},
    {"Inaccuracy", 600, 500, false, 100, TMoveMark::Inaccuracy},
    {"Mistake", 700, 500, false, 200, TMoveMark::Mistake},
    {"JustBelowABlunder", 799, 500, false, 299, TMoveMark::Mistake},
    {"Blunder", 800, 500, false, 300, TMoveMark::Blunder},
    {"ProvenWinGivenAway", 1000, 1000, false, 1000, TMoveMark::Blunder},
    {"TheBestMoveKeepsItsChance", 700, 900, true, 0, TMoveMark::None},
};

class AnalysisFigures : public testing::TestWithParam<TFigureCase> {};

TEST_P(AnalysisFigures, LossAndMarkFollowFromTheChances) {
    const TFigureCase& c = GetParam();
    const TPosition start = Pos(RectWhite);
    const TMove played = Moves("d3-d4")[0], other = Moves("c3-e3")[0];
    TGame game(start);
    ASSERT_TRUE(game.Play(played));
    const auto score = [](std::int32_t chance) {
        return chance == 1000 ? RaceWinScore + 5
               : chance == 0  ? -RaceWinScore - 5
                              : ScoreOfChance(chance);
    };
    TScriptedJudge judge;
    judge.Answers[FormatPosition(start)] = {c.PlaysBest ? played : other, score(c.Before)};
    judge.Answers[FormatPosition(game.Position())] = {Moves("h6-h5")[0], score(c.Reply)};

    TGameAnalysis analysis(game);
    EXPECT_EQ(analysis.ToJudge(), 2u);
    while (analysis.JudgeNext(judge.Judge())) {
    }
    ASSERT_TRUE(analysis.Done());
    const std::optional<THalfMoveVerdict> v = analysis.Verdict(0);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->Ply, 1);
    EXPECT_EQ(v->Side, CellWhite);
    EXPECT_EQ(v->Before, c.Before);
    EXPECT_EQ(v->After, c.PlaysBest ? c.Before : 1000 - c.Reply);
    EXPECT_EQ(v->Loss, c.Loss);
    EXPECT_EQ(v->Mark, c.Mark);
    EXPECT_EQ(analysis.WhiteChance(0), c.Before);
    EXPECT_EQ(analysis.WhiteChance(1), 1000 - c.Reply);
    const TSideVerdict white = analysis.Summary(CellWhite);
    EXPECT_EQ(white.Moves, 1);
    EXPECT_EQ(white.Accuracy, c.Mark == TMoveMark::None ? 100 : 0);
    EXPECT_EQ(analysis.Summary(CellBlack).Moves, 0);
}

INSTANTIATE_TEST_SUITE_P(GameAnalysis, AnalysisFigures, testing::ValuesIn(FigureCases),
                         TCaseName());

// White needs two moves (e4-e5-e6) and so does black (b5-b4-b3); the armies have separated and
// white moves first, so white wins the race. e4-f4 wastes the tempo.
constexpr const char* EvenRace =
    "....wwww/....wwww/.....www/.b....../....w.../b.bb..../bbbb..../bbbb.... w rect";

TEST(GameAnalysis, AWastedTempoThatLosesAWonRaceIsABlunderAndTheBestMoveKeepsTheWin) {
    const TPosition pos = Pos(EvenRace);
    ASSERT_EQ(LeastMoves(pos, CellWhite), 2);
    ASSERT_EQ(LeastMoves(pos, CellBlack), 2);
    const TMove wasted = Moves("e4-f4")[0];
    TPosition after = pos;
    after.MakeMove(wasted);
    ASSERT_EQ(LeastMoves(after, CellWhite), 3);

    TGame game(pos);
    ASSERT_TRUE(game.Play(wasted));
    pinarki::TEngine engine;
    TGameAnalysis analysis(game);
    while (analysis.JudgeNext(StrongJudge(engine, {.Depth = 2, .Threads = 1}))) {
    }
    const std::optional<THalfMoveVerdict> v = analysis.Verdict(0);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->Before, 1000);
    EXPECT_EQ(v->After, 0);
    EXPECT_EQ(v->Mark, TMoveMark::Blunder);
    TPosition best = pos;
    best.MakeMove(v->Best);
    EXPECT_EQ(LeastMoves(best, CellWhite), 1) << FormatMove(v->Best);
}

TEST(GameAnalysis, AGameOfOnlyBestMovesHasNoMark) {
    // Each side plays the first move of its list that the breadth-first search proves shortens
    // its race, which need not be the judge's own choice.
    TGame game(Pos(EvenRace));
    while (!game.Outcome().Over()) {
        const TPosition& pos = game.Position();
        const std::uint8_t side = pos.GetTurn();
        const int least = LeastMoves(pos, side);
        bool played = false;
        for (const TMove m : pos.GenerateMoves()) {
            TPosition child = pos;
            child.MakeMove(m);
            if (LeastMoves(child, side) == least - 1) {
                ASSERT_TRUE(game.Play(m));
                played = true;
                break;
            }
        }
        ASSERT_TRUE(played);
    }
    ASSERT_EQ(game.PlayedCount(), 3u);
    pinarki::TEngine engine;
    TGameAnalysis analysis(game);
    EXPECT_EQ(analysis.ToJudge(), 3u) << "the won end needs no judging";
    while (analysis.JudgeNext(StrongJudge(engine, {.Depth = 1, .Threads = 1}))) {
    }
    for (std::size_t i = 0; i < game.PlayedCount(); ++i) {
        const std::optional<THalfMoveVerdict> v = analysis.Verdict(i);
        ASSERT_TRUE(v.has_value()) << i;
        EXPECT_EQ(v->Mark, TMoveMark::None) << i << " " << FormatMove(v->Played);
        EXPECT_EQ(v->Loss, 0) << i;
    }
    EXPECT_EQ(analysis.Summary(CellWhite).Accuracy, 100);
    EXPECT_EQ(analysis.Summary(CellBlack).Accuracy, 100);
    EXPECT_EQ(analysis.WhiteChance(3), 1000);
}

TEST(GameAnalysis, KeepsWhatItJudgedOfTheSharedBeginningOfALongerOrChangedGame) {
    TGame game(Pos(RectWhite));
    for (const TMove m : Moves("d3-d4 h6-h5")) ASSERT_TRUE(game.Play(m));
    TScriptedJudge judge;
    TGameAnalysis analysis(game);
    while (analysis.JudgeNext(judge.Judge())) {
    }
    EXPECT_EQ(judge.Calls, 3);

    ASSERT_TRUE(game.Play(Moves("c3-c4")[0]));
    analysis.Follow(game);
    EXPECT_EQ(analysis.Judged(), 3u);
    EXPECT_FALSE(analysis.Verdict(2).has_value());
    while (analysis.JudgeNext(judge.Judge())) {
    }
    EXPECT_EQ(judge.Calls, 4) << "only the new position is judged";

    // Take back two half-moves and play another: from the changed move on, judged anew.
    ASSERT_TRUE(game.TakeBack());
    ASSERT_TRUE(game.TakeBack());
    ASSERT_TRUE(game.Play(Moves("h7-h5")[0]));
    analysis.Follow(game);
    EXPECT_EQ(analysis.Judged(), 2u);
    while (analysis.JudgeNext(judge.Judge())) {
    }
    EXPECT_EQ(judge.Calls, 5);
}

TEST(GameAnalysis, AStoppedJudgementKeepsNothing) {
    TGame game(Pos(RectWhite));
    ASSERT_TRUE(game.Play(Moves("d3-d4")[0]));
    TScriptedJudge judge;
    judge.Stop = true;
    TGameAnalysis analysis(game);
    EXPECT_FALSE(analysis.JudgeNext(judge.Judge()));
    EXPECT_EQ(analysis.Judged(), 0u);
    EXPECT_FALSE(analysis.Verdict(0).has_value());
    EXPECT_EQ(analysis.Summary(CellWhite).Moves, 0);
    judge.Stop = false;
    EXPECT_TRUE(analysis.JudgeNext(judge.Judge()));
    EXPECT_EQ(analysis.Judged(), 1u);
}

}  // namespace
}  // namespace pinarki::test
