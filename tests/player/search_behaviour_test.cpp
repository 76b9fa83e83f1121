// The computer player seen from outside: which search runs and how deep, what the moves score
// and which one is picked, the progress report, the stop request inside the message pump, and
// the random term. Positions are written as `<rank 8>/.../<rank 1> <side> <layout>`.
//
// A few fixtures are composed boards that no game reaches (more pieces on one side than on the
// other, a board filled all but one square): they are the only way to see some rules at work,
// such as which side's piece count the contact test uses.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "evaluate.h"
#include "notation.h"
#include "position.h"
#include "random.h"
#include "search.h"

namespace pinarki {

// Failure messages show moves as c1-e1.
static void PrintTo(const TMove& m, std::ostream* os) {
    *os << FormatMove(m);
}

namespace {

TPosition Parse(const std::string& text) {
    TParsedPosition parsed = ParsePosition(text);
    if (!parsed.Position) {
        ADD_FAILURE() << "bad fixture '" << text << "': " << parsed.Error;
        return TPosition();
    }
    return *parsed.Position;
}

TMove Move(const char* text) {
    const std::optional<TMove> m = ParseMove(text);
    if (!m) ADD_FAILURE() << "bad move '" << text << "'";
    return m.value_or(NullMove);
}

std::string KindName(TSearchKind kind) {
    return kind == TSearchKind::Race ? "race" : "contact";
}

// --- Fixtures -------------------------------------------------------------------------------

const std::string RectStartWhite =
    "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect";
const std::string RectStartBlack =
    "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... b rect";
const std::string TriStartWhite =
    "....bbbb/.....bbb/......bb/.......b/w......./ww....../www...../wwww.... w tri";
const std::string TriStartBlack =
    "....bbbb/.....bbb/......bb/.......b/w......./ww....../www...../wwww.... b tri";

// The armies in contact in mid-board, far from home on both sides (contact search either way).
const std::string MidgameWhite =
    ".....b../...bb.bb/..wb.bb./...wbb.b/.ww.w.b./w.ww.w../.w..w.../...w.... w rect";
const std::string MidgameBlack =
    ".....b../...bb.bb/..wb.bb./...wbb.b/.ww.w.b./w.ww.w../.w..w.../...w.... b rect";

// Races with four target squares left (no depth floor): white nearly home, and its mirror image
// with black to move.
const std::string RaceWhite =
    ".....www/.....www/..w...ww/...w..../bbb.ww../bbb...../bbb...../bbb..... w rect";
const std::string RaceBlack =
    ".....www/.....www/.....www/..bb.www/....b.../bb...b../bbb...../bbb..... b rect";

// White's last piece must travel e4-e5-e6: a race won after two own moves.
const std::string WinInTwo =
    "....wwww/....wwww/.....www/......../bbb.w.../bbb...../bbb...../bbb..... w rect";

// A lone piece with exactly one move (a jump), for each search.
const std::string OneMoveContact =
    "......../......../......../......../......../......../b......./wbb..... w rect";
const std::string OneMoveRace =
    "......../......../......../.......b/.....bbw/.......b/.......b/........ w rect";
// A lone piece that cannot move at all, for each search.
const std::string NoMoveContact =
    "......../......../......../......../......../b......./b......./wbb..... w rect";
const std::string NoMoveRace =
    "......../......../.......b/.......b/.....bbw/.......b/.......b/........ w rect";

// The board full but for a1: white's only moves bring a piece from b1, c1, a2 or a3 into a1, and
// after each of them no black piece stands next to the square left empty or one beyond it, so
// black cannot reply.
const std::string BlackStuckAfterAnyMove =
    "bbbbbbbb/bbbbbbbb/bbbbbbbb/wbbbbbbb/wbbbbbbb/wwwbbbbb/wwwbbbbb/.wwwwbbb w rect";
// The same with a black piece on a4: after a2-a1 and a3-a1 black can still reply from a4.
const std::string BlackStuckAfterSomeMoves =
    "bbbbbbbb/bbbbbbbb/bbbbbbbb/wbbbbbbb/bbbbbbbb/wwwbbbbb/wwwbbbbb/.wwwwbbb w rect";

// --- Helpers --------------------------------------------------------------------------------

// The score of every root move at depth 1, worked out from the evaluations themselves: in the
// contact search the negated contact score of the position after the move with the opponent to
// move, in the race search a win for the mover or its race score. The draws of `noise` are taken
// in list order, as the search takes them.
std::vector<std::pair<TMove, std::int32_t>> DepthOneScores(const TPosition& pos, TSearchKind kind,
                                                           TRandom& noise) {
    std::vector<std::pair<TMove, std::int32_t>> scores;
    for (const TMove m : pos.GenerateMoves()) {
        TPosition child = pos;
        child.MakeMove(m);
        std::int32_t v;
        if (kind == TSearchKind::Contact) {
            child.SetTurn(TurnToggle);
            v = NegateScore(ContactEvaluate(child, noise));
        } else {
            v = child.Winner() == pos.GetTurn() ? RaceWinScore : RaceEvaluate(child, noise);
        }
        scores.emplace_back(m, v);
    }
    return scores;
}

// The first move with the highest score, how many moves share that score and the last of them.
struct TBest {
    TMove Move = NullMove;
    std::int32_t Score = LowestScore;
    int Ties = 0;
    TMove LastTied = NullMove;
};

TBest FirstBest(const std::vector<std::pair<TMove, std::int32_t>>& scores) {
    TBest best;
    for (const auto& [m, v] : scores) {
        if (best.Ties == 0 || v > best.Score) {
            best = {m, v, 1, m};
        } else if (v == best.Score) {
            ++best.Ties;
            best.LastTied = m;
        }
    }
    return best;
}

// The shape of a search tree, walked with the public move generator: the level (the root is 0)
// of every pump call in the order the search makes them, the number of search calls and of
// leaves that are evaluated (won race positions are not: they neither draw nor pump).
struct TTreeShape {
    std::vector<int> PumpLevels;
    std::uint64_t Nodes = 0;
    std::uint64_t EvaluatedLeaves = 0;
};

void Walk(TPosition& pos, int depth, TSearchKind kind, std::uint8_t mover, int level,
          TTreeShape& shape) {
    ++shape.Nodes;
    if (kind == TSearchKind::Race && pos.Winner() == mover) return;
    if (depth == 0) {
        ++shape.EvaluatedLeaves;
        return;
    }
    for (const TMove m : pos.GenerateMoves()) {
        pos.MakeMove(m);
        if (kind == TSearchKind::Contact) pos.SetTurn(TurnToggle);
        Walk(pos, depth - 1, kind, mover, level + 1, shape);
        pos.MovePiece(m.To, m.From);
        if (kind == TSearchKind::Contact) pos.SetTurn(TurnToggle);
        shape.PumpLevels.push_back(level);
    }
}

TTreeShape ShapeOf(const TPosition& root, int depth, TSearchKind kind) {
    TTreeShape shape;
    TPosition pos = root;
    Walk(pos, depth, kind, root.GetTurn(), 0, shape);
    return shape;
}

// A pump that counts its calls and, at one chosen call, asks `Stopper` to stop thinking.
struct TPumpProbe {
    const TPosition* Stopper = nullptr;
    int StopAt = 0;  // 0: never
    int Calls = 0;

    static void Call(void* context) {
        auto* probe = static_cast<TPumpProbe*>(context);
        if (++probe->Calls == probe->StopAt) StopThinking();
    }
    TPump Pump(std::uint32_t period = 1) { return TPump(&TPumpProbe::Call, this, period); }
};

using TReports = std::vector<std::pair<std::int32_t, std::int32_t>>;

struct TProgressLog {
    TReports Calls;
    TProgressProc Proc() {
        return [this](std::int32_t done, std::int32_t total) { Calls.emplace_back(done, total); };
    }
};

TReports ReportsUpTo(int done, int total) {
    TReports calls;
    for (int i = 1; i <= done; ++i) calls.emplace_back(i, total);
    return calls;
}

TSearchResult RunSearch(const TPosition& pos, int depth, TRandom* noise = nullptr,
                        TProgressProc progress = {}, TPump pump = {}, bool exhaustive = false) {
    TSearchOptions options;
    options.Noise = noise;
    options.Progress = std::move(progress);
    options.Pump = pump;
    options.Exhaustive = exhaustive;
    return Search(pos, depth, options);
}

// The exhaustive mode, which walks the whole tree, must give the normal one's answer (the normal
// mode visits fewer nodes).
void ExpectExhaustiveAgrees(const TPosition& pos, int depth, const TSearchResult& normal) {
    const TSearchResult plain = RunSearch(pos, depth, nullptr, {}, {}, true);
    EXPECT_EQ(plain.Move, normal.Move) << "exhaustive mode";
    EXPECT_EQ(plain.Score, normal.Score) << "exhaustive mode";
    EXPECT_EQ(plain.Depth, normal.Depth) << "exhaustive mode";
    EXPECT_EQ(KindName(plain.Kind), KindName(normal.Kind)) << "exhaustive mode";
    EXPECT_FALSE(plain.Stopped) << "exhaustive mode";
}

template <typename TCase>
std::string CaseName(const testing::TestParamInfo<TCase>& info) {
    return info.param.Name;
}

// Every table row prints as its position.
template <typename TCase>
requires requires(const TCase& c) {
    c.Fen;
}
void PrintTo(const TCase& c, std::ostream* os) {
    *os << '"' << c.Fen << '"';
}

// --- Which search runs ------------------------------------------------------------------------

struct TKindCase {
    const char* Name;
    std::string Fen;
    TSearchKind Kind;
};

class PlayerSearchKind : public testing::TestWithParam<TKindCase> {};

// The contact search runs while 5 x (white's piece count) is below the plain distance of the
// side to move; at equality the race search runs. Each row puts the other side's distance (or
// piece count) on the other side of the line, so that looking at the wrong one shows. The
// depth-1 result must also be the one of the chosen search, not just its label.
TEST_P(PlayerSearchKind, ChoosesBySideToMoveDistanceAndWhitePieceCount) {
    const TKindCase& c = GetParam();
    const TPosition pos = Parse(c.Fen);
    const TSearchResult result = RunSearch(pos, 1);
    EXPECT_EQ(KindName(result.Kind), KindName(c.Kind));
    EXPECT_EQ(result.Depth, 1);

    TRandom off = TRandom::Off();
    const TBest best = FirstBest(DepthOneScores(pos, c.Kind, off));
    EXPECT_EQ(result.Move, best.Move);
    EXPECT_EQ(result.Score, best.Score);
    ExpectExhaustiveAgrees(pos, 1, result);
}

INSTANTIATE_TEST_SUITE_P(
    Boundary, PlayerSearchKind,
    testing::Values(
        // Twelve a side: white's distance 60 = 5 x 12 (black's 90 would mean contact).
        TKindCase{"WhiteAt60",
                  "......ww/w....www/.w...www/..w...../...w..../....bbbb/....bbbb/....bbbb w rect",
                  TSearchKind::Race},
        // White's distance 61 (black's 42 would mean race).
        TKindCase{"WhiteAt61",
                  "......ww/.....www/ww...www/..w...../bbbw..../bbb...../bbb...../bbb..... w rect",
                  TSearchKind::Contact},
        // The mirror images with black to move: black's distance 60, then 61.
        TKindCase{"BlackAt60",
                  "wwww..../wwww..../wwww..../....b.../.....b../bbb...b./bbb....b/bb...... b rect",
                  TSearchKind::Race},
        TKindCase{"BlackAt61",
                  ".....www/.....www/.....www/....bwww/.....b../bbb...bb/bbb...../bb...... b rect",
                  TSearchKind::Contact},
        // Unequal armies: the white piece count sets the line for either side to move.
        // White: 2 pieces at distance 11 > 10 (black's 4 pieces would give 20).
        TKindCase{"WhiteTwoPiecesAt11",
                  "......../......../......../....w..w/......../......../bb....../bb...... w rect",
                  TSearchKind::Contact},
        // White: 4 pieces at distance 20 (black's 2 pieces would give 10).
        TKindCase{"WhiteFourPiecesAt20",
                  "......../....w.../.....w../.......w/......w./......../......../bb...... w rect",
                  TSearchKind::Race},
        // Black: 4 pieces at distance 11 > 5 x 2 white pieces.
        TKindCase{"BlackAt11WhiteTwo",
                  "......ww/......../......../......../......../...b..../b......./bb...... b rect",
                  TSearchKind::Contact},
        // Black: 2 pieces at distance 20 = 5 x 4 white pieces.
        TKindCase{"BlackAt20WhiteFour",
                  "......ww/......ww/......../.....b../......../.......b/......../........ b rect",
                  TSearchKind::Race},
        TKindCase{"RectStartWhite", RectStartWhite, TSearchKind::Contact},
        TKindCase{"TriStartBlack", TriStartBlack, TSearchKind::Contact}),
    CaseName<TKindCase>);

// --- The race search's depth floor -----------------------------------------------------------

struct TFloorCase {
    const char* Name;
    std::string Fen;
    int Depth;
    int DepthUsed;
    TSearchKind Kind;
};

class PlayerDepthFloor : public testing::TestWithParam<TFloorCase> {};

TEST_P(PlayerDepthFloor, RaceLooksFourAheadWithThreeTargetSquaresLeft) {
    const TFloorCase& c = GetParam();
    const TPosition pos = Parse(c.Fen);
    const TSearchResult result = RunSearch(pos, c.Depth);
    EXPECT_EQ(KindName(result.Kind), KindName(c.Kind));
    EXPECT_EQ(result.Depth, c.DepthUsed);
    EXPECT_FALSE(result.Move.IsNull());
    ExpectExhaustiveAgrees(pos, c.Depth, result);
}

const std::string WhiteThreeLeft =
    "....wwww/.....www/..w...ww/...w..../bbb.w.../bbb...../bbb...../bbb..... w rect";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDepthFloor,
    testing::Values(
        // White home but for e6, e7 and f6.
        TFloorCase{"WhiteThreeLeft", WhiteThreeLeft, 2, 4, TSearchKind::Race},
        TFloorCase{"WhiteThreeLeftDepthOne", WhiteThreeLeft, 1, 4, TSearchKind::Race},
        // The floor never lowers a deeper search.
        TFloorCase{"WhiteThreeLeftDepthFive", WhiteThreeLeft, 5, 5, TSearchKind::Race},
        // Home but for e6, e7, f6 and g6.
        TFloorCase{"WhiteFourLeft",
                   "....wwww/.....www/..w....w/...w.w../bbb.w.../bbb...../bbb...../bbb..... w rect",
                   2, 2, TSearchKind::Race},
        // Four left, one of them held by a black piece on g6: a square is left until white holds
        // it.
        TFloorCase{"WhiteFourLeftOneHeldByBlack",
                   "....wwww/.....www/..w...bw/...w.w../bb..w.../bbb...../bbb...../bbb..... w rect",
                   2, 2, TSearchKind::Race},
        // The mirror images with black to move.
        TFloorCase{"BlackThreeLeft",
                   ".....www/.....www/.....www/...b.www/....b.../bb...b../bbb...../bbbb.... b rect",
                   2, 4, TSearchKind::Race},
        TFloorCase{"BlackFourLeft",
                   ".....www/.....www/.....www/...b.www/..b.b.../b....b../bbb...../bbbb.... b rect",
                   2, 2, TSearchKind::Race},
        // Three left but three pieces still at home: the contact search runs, with no floor.
        TFloorCase{"ThreeLeftButContact",
                   "....wwww/.....www/......ww/......../......../....bbbb/w...bbbb/ww..bbbb w rect",
                   2, 2, TSearchKind::Contact}),
    CaseName<TFloorCase>);

// --- The quickest race win -------------------------------------------------------------------

struct TRaceWinCase {
    const char* Name;
    std::string Fen;
    int Depth;
    int DepthUsed;
    const char* Move;
    std::int32_t Score;
};

class PlayerRaceWin : public testing::TestWithParam<TRaceWinCase> {};

TEST_P(PlayerRaceWin, TakesTheQuickestWinFirstInListOrder) {
    const TRaceWinCase& c = GetParam();
    const TPosition pos = Parse(c.Fen);
    const TSearchResult result = RunSearch(pos, c.Depth);
    EXPECT_EQ(KindName(result.Kind), "race");
    EXPECT_EQ(result.Depth, c.DepthUsed);
    EXPECT_EQ(result.Move, Move(c.Move));
    EXPECT_EQ(result.Score, c.Score);
    EXPECT_FALSE(result.Stopped);
    EXPECT_EQ(FindBestMove(pos, c.Depth), Move(c.Move));
    ExpectExhaustiveAgrees(pos, c.Depth, result);
}

const std::string TwoWinningMoves =
    "....wwww/....wwww/...w.www/....w.../bbb...../bbb...../bbb...../bbb..... w rect";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerRaceWin,
    testing::Values(
        // An extra white piece so that two moves fill e6: e5-e6 comes before d6-e6 in the list.
        // Both score 100000 + 4 - 1.
        TRaceWinCase{"TwoWinningMoves", TwoWinningMoves, 1, 4, "e5-e6", RaceWinScore + 3},
        TRaceWinCase{"TwoWinningMovesDepthFive", TwoWinningMoves, 5, 5, "e5-e6", RaceWinScore + 4},
        // e4-e5 (a win in two) comes before d6-e6 (a win at once) in the list; the quicker wins.
        TRaceWinCase{
            "WinAtOnceBeatsEarlierWinInTwo",
            "....wwww/....wwww/...w.www/......../bbb.w.../bbb...../bbb...../bbb..... w rect", 2, 4,
            "d6-e6", RaceWinScore + 3},
        TRaceWinCase{"WinAfterTwoOwnMoves", WinInTwo, 1, 4, "e4-e5", RaceWinScore + 2},
        // e2 needs four steps to e6: the win is found at the leaves and scores 100000.
        TRaceWinCase{
            "WinAtTheLeaves",
            "....wwww/....wwww/.....www/......../bbb...../bbb...../bbb.w.../bbb..... w rect", 4, 4,
            "e2-e3", RaceWinScore},
        // Black has filled its own target already; that is no win for white, whose d5 piece
        // wins in two by d6 or e5: d5-d6 comes first in the list.
        TRaceWinCase{
            "OpponentsFilledTargetIsNoWin",
            "....wwww/....wwww/.....www/...w..../......../bbbb..../bbbb..../bbbb.... w rect", 1, 4,
            "d5-d6", RaceWinScore + 2},
        // Black with an extra piece again: e3-d3 comes before d4-d3 in the list.
        TRaceWinCase{
            "BlackTwoWinningMoves",
            ".....www/.....www/.....www/.....www/...b..../bbb.b.../bbbb..../bbbb.... b rect", 3, 4,
            "e3-d3", RaceWinScore + 3}),
    CaseName<TRaceWinCase>);

// --- A root whose side to move has already filled its target ---------------------------------

struct TWonRootCase {
    const char* Name;
    std::string Fen;
    int Depth;
    bool Won;
    std::int32_t Score;  // when won
};

class PlayerWonRoot : public testing::TestWithParam<TWonRootCase> {};

TEST_P(PlayerWonRoot, ChoosesNoMoveAndScoresTheWin) {
    const TWonRootCase& c = GetParam();
    const TPosition pos = Parse(c.Fen);
    TProgressLog progress;
    TPumpProbe probe;
    const TSearchResult result = RunSearch(pos, c.Depth, nullptr, progress.Proc(), probe.Pump());
    EXPECT_EQ(KindName(result.Kind), "race");
    EXPECT_FALSE(result.Stopped);
    if (c.Won) {
        EXPECT_EQ(result.Move, NullMove);
        EXPECT_EQ(result.Score, c.Score);
        EXPECT_EQ(result.Nodes, 1u);
        EXPECT_TRUE(progress.Calls.empty());
        EXPECT_EQ(probe.Calls, 0);
    } else {
        EXPECT_TRUE(pos.IsLegalMove(result.Move)) << FormatMove(result.Move);
        EXPECT_LT(result.Score, RaceWinScore);
        EXPECT_FALSE(progress.Calls.empty());
    }
    ExpectExhaustiveAgrees(pos, c.Depth, result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerWonRoot,
    testing::Values(
        // Depth 1 is lifted to 4: no target square is left.
        TWonRootCase{
            "WhiteRect",
            "....wwww/....wwww/....wwww/......../bbb...../bbb...../bbb...../bbb..... w rect", 1,
            true, RaceWinScore + 4},
        TWonRootCase{
            "WhiteRectDepthSix",
            "....wwww/....wwww/....wwww/......../bbb...../bbb...../bbb...../bbb..... w rect", 6,
            true, RaceWinScore + 6},
        TWonRootCase{
            "BlackRect",
            "....wwww/....wwww/......../....wwww/......../bbbb..../bbbb..../bbbb.... b rect", 2,
            true, RaceWinScore + 4},
        TWonRootCase{
            "WhiteTri",
            "....wwww/.....www/......ww/.......w/......../bb....../bbbb..../bbb.b... w tri", 5,
            true, RaceWinScore + 5},
        // Both targets filled: the winner is white, so black to move has not won and searches.
        TWonRootCase{
            "BothFilledBlackToMove",
            "....wwww/....wwww/....wwww/......../......../bbbb..../bbbb..../bbbb.... b rect", 1,
            false, 0}),
    CaseName<TWonRootCase>);

// --- Progress report ------------------------------------------------------------------------

struct TProgressCase {
    const char* Name;
    std::string Fen;
    int Depth;
    int RootMoves;
};

class PlayerProgress : public testing::TestWithParam<TProgressCase> {};

TEST_P(PlayerProgress, ReportsEachFinishedRootMove) {
    const TProgressCase& c = GetParam();
    const TPosition pos = Parse(c.Fen);
    const TReports expected = ReportsUpTo(c.RootMoves, c.RootMoves);

    TProgressLog viaSearch;
    const TSearchResult result = RunSearch(pos, c.Depth, nullptr, viaSearch.Proc());
    EXPECT_EQ(viaSearch.Calls, expected);

    TProgressLog viaFindBestMove;
    EXPECT_EQ(FindBestMove(pos, c.Depth, viaFindBestMove.Proc()), result.Move);
    EXPECT_EQ(viaFindBestMove.Calls, expected);

    if (c.RootMoves == 0) {
        EXPECT_EQ(result.Move, NullMove);
        EXPECT_EQ(result.Score, LowestScore);
        EXPECT_EQ(result.Nodes, 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerProgress,
                         testing::Values(TProgressCase{"RectWhite", RectStartWhite, 2, 14},
                                         TProgressCase{"RectBlack", RectStartBlack, 2, 14},
                                         TProgressCase{"TriWhite", TriStartWhite, 2, 14},
                                         TProgressCase{"TriBlack", TriStartBlack, 2, 14},
                                         TProgressCase{"OneMoveContact", OneMoveContact, 2, 1},
                                         TProgressCase{"OneMoveRace", OneMoveRace, 2, 1},
                                         TProgressCase{"NoMoveContact", NoMoveContact, 2, 0},
                                         TProgressCase{"NoMoveRace", NoMoveRace, 2, 0}),
                         CaseName<TProgressCase>);

// --- Depth 1 against the evaluations ---------------------------------------------------------

struct TDepthOneCase {
    const char* Name;
    std::string Fen;
    TSearchKind Kind;
    std::uint64_t Seed;  // 0: no random term
};

class PlayerDepthOne : public testing::TestWithParam<TDepthOneCase> {};

// Every root move scores what the evaluation says of the position after it, with one draw per
// move in list order; the result is the first move with the highest score.
TEST_P(PlayerDepthOne, ScoresEachMoveByTheEvaluationAfterIt) {
    const TDepthOneCase& c = GetParam();
    const TPosition pos = Parse(c.Fen);
    TRandom forReference = c.Seed ? TRandom(c.Seed) : TRandom::Off();
    TRandom forSearch = forReference;
    const TBest best = FirstBest(DepthOneScores(pos, c.Kind, forReference));

    const TSearchResult result = RunSearch(pos, 1, &forSearch);
    EXPECT_EQ(KindName(result.Kind), KindName(c.Kind));
    EXPECT_EQ(result.Move, best.Move);
    EXPECT_EQ(result.Score, best.Score);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDepthOne,
    testing::Values(TDepthOneCase{"RectWhite", RectStartWhite, TSearchKind::Contact, 0},
                    TDepthOneCase{"RectBlack", RectStartBlack, TSearchKind::Contact, 0},
                    TDepthOneCase{"TriWhite", TriStartWhite, TSearchKind::Contact, 0},
                    TDepthOneCase{"TriBlack", TriStartBlack, TSearchKind::Contact, 0},
                    TDepthOneCase{"MidgameWhite", MidgameWhite, TSearchKind::Contact, 0},
                    TDepthOneCase{"MidgameBlack", MidgameBlack, TSearchKind::Contact, 0},
                    TDepthOneCase{"RaceWhite", RaceWhite, TSearchKind::Race, 0},
                    TDepthOneCase{"RaceBlack", RaceBlack, TSearchKind::Race, 0},
                    TDepthOneCase{"RectWhiteNoise", RectStartWhite, TSearchKind::Contact, 11},
                    TDepthOneCase{"TriBlackNoise", TriStartBlack, TSearchKind::Contact, 12},
                    TDepthOneCase{"MidgameWhiteNoise", MidgameWhite, TSearchKind::Contact, 13},
                    TDepthOneCase{"MidgameBlackNoise", MidgameBlack, TSearchKind::Contact, 14},
                    TDepthOneCase{"RaceWhiteNoise", RaceWhite, TSearchKind::Race, 15},
                    TDepthOneCase{"RaceBlackNoise", RaceBlack, TSearchKind::Race, 16}),
    CaseName<TDepthOneCase>);

// --- Equal scores ---------------------------------------------------------------------------

struct TTieCase {
    const char* Name;
    std::string Fen;
    TSearchKind Kind;
    const char* Move;
};

class PlayerEqualScores : public testing::TestWithParam<TTieCase> {};

TEST_P(PlayerEqualScores, KeepTheFirstMoveInListOrder) {
    const TTieCase& c = GetParam();
    const TPosition pos = Parse(c.Fen);
    TRandom off = TRandom::Off();
    const TBest best = FirstBest(DepthOneScores(pos, c.Kind, off));
    // The fixture must really offer a choice between equals.
    ASSERT_GE(best.Ties, 2);
    ASSERT_EQ(best.Move, Move(c.Move));
    ASSERT_NE(best.LastTied, best.Move);

    EXPECT_EQ(RunSearch(pos, 1).Move, Move(c.Move));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerEqualScores,
    testing::Values(
        // Seven moves take white two units nearer; d2-d4 is the first of them in the list.
        TTieCase{"ContactRectStart", RectStartWhite, TSearchKind::Contact, "d2-d4"},
        // f4-f5 and f4-g4 gain the same; f4-f5 comes first.
        TTieCase{"Race",
                 "....wwww/.....www/.......w/......../.....w../......../b......./bb...... w rect",
                 TSearchKind::Race, "f4-f5"}),
    CaseName<TTieCase>);

// --- Looking further ahead ------------------------------------------------------------------

struct TLookaheadCase {
    const char* Name;
    std::string Fen;
    int Depth;
    const char* Move;
    std::int32_t Score;
};

class PlayerLookahead : public testing::TestWithParam<TLookaheadCase> {};

TEST_P(PlayerLookahead, ContactExpectsTheBestReplyRaceTheBestOwnLine) {
    const TLookaheadCase& c = GetParam();
    const TPosition pos = Parse(c.Fen);
    const TSearchResult result = RunSearch(pos, c.Depth);
    EXPECT_EQ(result.Depth, c.Depth);
    EXPECT_EQ(result.Move, Move(c.Move));
    EXPECT_EQ(result.Score, c.Score);
    ExpectExhaustiveAgrees(pos, c.Depth, result);
}

// White d4 against black d6: d4-d5 and d4-e4 both bring white one unit nearer (d4-d5 first in
// the list), but after d4-d5 black jumps d6-d4 and gains two units instead of one.
const std::string ContactTrapWhite =
    "......../......../...b..../......../...w..../......../......../........ w rect";
// The mirror image: black e5 against white e3; e5-e4 lets white jump e3-e5.
const std::string ContactTrapBlack =
    "......../......../......../....b.../......../....w.../......../........ b rect";
// A lone white piece on g5 in a race: g6 is a target square.
const std::string LoneRacer =
    "......../......../......../......w./......../......../......../........ w rect";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerLookahead,
    testing::Values(
        // 10 x (9 - 8): black's distance against white's after the move.
        TLookaheadCase{"ContactWhiteDepthOne", ContactTrapWhite, 1, "d4-d5", 10},
        // d4-e4 then d6-d5 or d6-c6: 10 x (8 - 8); d4-d5 then d6xd4: 10 x (7 - 8).
        TLookaheadCase{"ContactWhiteDepthTwo", ContactTrapWhite, 2, "d4-e4", 0},
        TLookaheadCase{"ContactBlackDepthOne", ContactTrapBlack, 1, "e5-e4", 10},
        TLookaheadCase{"ContactBlackDepthTwo", ContactTrapBlack, 2, "e5-d5", 0},
        // 50 for g6 - 10 x 4.
        TLookaheadCase{"RaceDepthOne", LoneRacer, 1, "g5-g6", 10},
        // g6 then h6 or g7: 50 - 10 x 3.
        TLookaheadCase{"RaceDepthTwo", LoneRacer, 2, "g5-g6", 20},
        // g6, g7, g8: 50 - 10 x 2.
        TLookaheadCase{"RaceDepthThree", LoneRacer, 3, "g5-g6", 30},
        // h4-h5 then h5-h6: the target is entered on the last ply, 50 - 10 x 3.
        TLookaheadCase{
            "RaceEntersTheTargetOnTheLastPly",
            "......../......../......../......../.......w/......../......../........ w rect", 2,
            "h4-h5", 20}),
    CaseName<TLookaheadCase>);

// --- The lowest score -----------------------------------------------------------------------

struct TLowestCase {
    const char* Name;
    std::string Fen;
    int Depth;
    const char* Move;  // a1-a1: no move chosen
    std::int32_t Score;
};

class PlayerLowestScore : public testing::TestWithParam<TLowestCase> {};

TEST_P(PlayerLowestScore, NoMovesScoreLowestAndAreNeverChosen) {
    const TLowestCase& c = GetParam();
    const TPosition pos = Parse(c.Fen);
    const TSearchResult result = RunSearch(pos, c.Depth);
    EXPECT_EQ(result.Move, Move(c.Move));
    EXPECT_EQ(result.Score, c.Score);
    EXPECT_FALSE(result.Stopped);
    EXPECT_EQ(FindBestMove(pos, c.Depth), Move(c.Move));
    ExpectExhaustiveAgrees(pos, c.Depth, result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerLowestScore,
    testing::Values(
        TLowestCase{"ContactRootWithoutMoves", NoMoveContact, 1, "a1-a1", LowestScore},
        TLowestCase{"ContactRootWithoutMovesDeeper", NoMoveContact, 3, "a1-a1", LowestScore},
        TLowestCase{"RaceRootWithoutMoves", NoMoveRace, 1, "a1-a1", LowestScore},
        TLowestCase{"RaceRootWithoutMovesDeeper", NoMoveRace, 3, "a1-a1", LowestScore},
        // At depth 1 black's plight is not seen: b1-a1, the first of two moves that bring a piece
        // one unit back, scores 10 x (481 - 149).
        TLowestCase{"EveryMoveLeavesBlackStuckDepthOne", BlackStuckAfterAnyMove, 1, "b1-a1", 3320},
        // At depth 2 and more every root move scores the lowest score: nothing is chosen.
        TLowestCase{"EveryMoveLeavesBlackStuckDepthTwo", BlackStuckAfterAnyMove, 2, "a1-a1",
                    LowestScore},
        TLowestCase{"EveryMoveLeavesBlackStuckDepthThree", BlackStuckAfterAnyMove, 3, "a1-a1",
                    LowestScore},
        // c1-a1 and b1-a1, first in the list, leave black without a reply and are passed over;
        // a3-a1 (then a4-a3) and a2-a1 (then a4-a2) both score 10 x (486 - 138), a3-a1 first.
        TLowestCase{"MovesLeavingBlackStuckAreNeverChosen", BlackStuckAfterSomeMoves, 2, "a3-a1",
                    3480}),
    CaseName<TLowestCase>);

// The window never asks for less than one ply; a root of depth 0 (race floor not applying) is a
// leaf: no move, the root's own evaluation.
TEST(PlayerDepthZero, ScoresTheRootAndChoosesNothing) {
    TRandom off = TRandom::Off();
    for (const std::string& fen : {MidgameWhite, MidgameBlack}) {
        const TPosition pos = Parse(fen);
        const TSearchResult result = RunSearch(pos, 0);
        EXPECT_EQ(result.Move, NullMove) << fen;
        EXPECT_EQ(result.Score, ContactEvaluate(pos, off)) << fen;
    }
    for (const std::string& fen : {RaceWhite, RaceBlack}) {
        const TPosition pos = Parse(fen);
        const TSearchResult result = RunSearch(pos, 0);
        EXPECT_EQ(result.Move, NullMove) << fen;
        EXPECT_EQ(result.Score, RaceEvaluate(pos, off)) << fen;
    }
}

// --- Stop request and message pump ----------------------------------------------------------

struct TStopCase {
    const char* Name;
    std::string Fen;
    int Depth;
};

class PlayerStop : public testing::TestWithParam<TStopCase> {};

// The pumps at which to stop: the first of all, the first, a middle and the last one at the
// root, one in the middle of the tree and the last one below the root.
std::vector<int> StopPoints(const TTreeShape& shape) {
    const int total = int(shape.PumpLevels.size());
    std::vector<int> rootPumps, innerPumps;
    for (int k = 1; k <= total; ++k)
        (shape.PumpLevels[k - 1] == 0 ? rootPumps : innerPumps).push_back(k);
    std::vector<int> points = {1, rootPumps.front(), rootPumps[rootPumps.size() / 2],
                               rootPumps.back()};
    if (!innerPumps.empty()) {
        points.push_back(innerPumps[innerPumps.size() / 2]);
        points.push_back(innerPumps.back());
    }
    return points;
}

// A stop requested during any pump makes the search unwind: the node returns at its stop test,
// each ancestor finishes the move it was on (with its report at the root, and its pump) and
// returns at its own test; the result is no move, even after the last root move. The exhaustive
// mode's pumps follow the whole tree; the normal mode's fewer pumps unwind alike.
TEST_P(PlayerStop, DuringAnyPumpUnwindsAndReturnsNoMove) {
    const TStopCase& c = GetParam();
    const TPosition pos = Parse(c.Fen);

    TPumpProbe unstopped{&pos};
    TProgressLog fullProgress;
    const TSearchResult full =
        RunSearch(pos, c.Depth, nullptr, fullProgress.Proc(), unstopped.Pump(), true);
    ASSERT_FALSE(full.Stopped);
    ASSERT_FALSE(full.Move.IsNull());
    const TTreeShape shape = ShapeOf(pos, full.Depth, full.Kind);
    // Once after every tried move at every node of depth 1 or more (the plain tree's, which the
    // normal race search prunes).
    if (full.Kind == TSearchKind::Contact) {
        ASSERT_EQ(unstopped.Calls, int(shape.PumpLevels.size()));
    }
    const int rootMoves = int(fullProgress.Calls.size());

    for (const int k : StopPoints(shape)) {
        SCOPED_TRACE("stop at pump " + std::to_string(k) + " of " +
                     std::to_string(shape.PumpLevels.size()));
        const int level = shape.PumpLevels[k - 1];
        int rootMovesDone = 0;
        for (int i = 0; i < k; ++i) rootMovesDone += shape.PumpLevels[i] == 0;
        if (level > 0) ++rootMovesDone;  // the root finishes the move it was on

        TPumpProbe probe{&pos, k};
        TProgressLog progress;
        const TSearchResult result =
            RunSearch(pos, c.Depth, nullptr, progress.Proc(), probe.Pump(), true);
        EXPECT_TRUE(result.Stopped);
        EXPECT_EQ(result.Move, NullMove);
        EXPECT_EQ(probe.Calls, k + level);
        EXPECT_EQ(progress.Calls, ReportsUpTo(rootMovesDone, rootMoves));
    }

    TPumpProbe normal{&pos};
    TProgressLog normalProgress;
    RunSearch(pos, c.Depth, nullptr, normalProgress.Proc(), normal.Pump());
    EXPECT_EQ(normalProgress.Calls, fullProgress.Calls);
    for (const int k : {1, (normal.Calls + 1) / 2, normal.Calls}) {
        SCOPED_TRACE("normal mode, stop at pump " + std::to_string(k) + " of " +
                     std::to_string(normal.Calls));
        TPumpProbe probe{&pos, k};
        const TSearchResult result = RunSearch(pos, c.Depth, nullptr, {}, probe.Pump());
        EXPECT_TRUE(result.Stopped);
        EXPECT_EQ(result.Move, NullMove);
        EXPECT_GE(probe.Calls, k);
        EXPECT_LT(probe.Calls, k + result.Depth);

        if (full.Kind == TSearchKind::Race) continue;
        TPumpProbe again{&pos, k};
        EXPECT_EQ(FindBestMove(pos, c.Depth, {}, again.Pump()), NullMove);
        EXPECT_EQ(again.Calls, probe.Calls);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerStop,
                         testing::Values(TStopCase{"ContactDepthOne", RectStartWhite, 1},
                                         TStopCase{"ContactDepthTwo", TriStartBlack, 2},
                                         TStopCase{"ContactDepthThree", RectStartWhite, 3},
                                         TStopCase{"ContactMidgame", MidgameBlack, 2},
                                         TStopCase{"RaceDepthOne", RaceWhite, 1},
                                         TStopCase{"RaceDepthTwo", RaceBlack, 2},
                                         TStopCase{"RaceDepthThree", RaceWhite, 3},
                                         // Lifted to depth 4, with won positions in the tree.
                                         TStopCase{"RaceWithWins", WinInTwo, 1},
                                         TStopCase{"OneRootMove", OneMoveContact, 2}),
                         CaseName<TStopCase>);

TEST(PlayerStopRequest, MadeBeforeTheSearchHasNoEffect) {
    for (const std::string& fen : {RectStartWhite, RaceWhite}) {
        SCOPED_TRACE(fen);
        const TPosition pos = Parse(fen);
        const TSearchResult expected = RunSearch(pos, 2);

        StopThinking();
        const TSearchResult result = RunSearch(pos, 2);
        EXPECT_FALSE(result.Stopped);
        EXPECT_EQ(result.Move, expected.Move);
        EXPECT_EQ(result.Score, expected.Score);

        StopThinking();
        EXPECT_EQ(FindBestMove(pos, 2), expected.Move);
    }
}

TEST(PlayerStopRequest, StopsTheSearchOfAnyPositionAndDoesNotOutliveIt) {
    const TPosition searched = Parse(RectStartWhite);
    const TPosition other = Parse(TriStartWhite);

    TPumpProbe probe{&other, 5};
    EXPECT_TRUE(RunSearch(searched, 2, nullptr, {}, probe.Pump()).Stopped);

    // The next search starts afresh.
    const TSearchResult next = RunSearch(searched, 2);
    EXPECT_FALSE(next.Stopped);
    EXPECT_FALSE(next.Move.IsNull());
}

TEST(PlayerPump, PeriodNCallsEveryNthTriedMove) {
    const TPosition pos = Parse(MidgameWhite);
    for (const bool exhaustive : {true, false}) {
        // The exhaustive mode tries every move of the tree; the normal mode fewer.
        TPumpProbe every{&pos};
        RunSearch(pos, 3, nullptr, {}, every.Pump(), exhaustive);
        const int tried = every.Calls;
        if (exhaustive) {
            EXPECT_EQ(tried, int(ShapeOf(pos, 3, TSearchKind::Contact).PumpLevels.size()));
        }
        for (const int period : {1, 2, 3, 7, tried - 1, tried, tried + 1}) {
            SCOPED_TRACE("period " + std::to_string(period) + (exhaustive ? ", exhaustive" : ""));
            TPumpProbe probe{&pos};
            RunSearch(pos, 3, nullptr, {}, probe.Pump(std::uint32_t(period)), exhaustive);
            EXPECT_EQ(probe.Calls, tried / period);
        }
    }
}

// --- The random term ------------------------------------------------------------------------

struct TNoiseCase {
    const char* Name;
    std::string Fen;
    int Depth;
};

class PlayerNoise : public testing::TestWithParam<TNoiseCase> {};

// The same seed gives the same search; in the exhaustive mode one draw per evaluated leaf (a won
// race position draws nothing) and every search call counted as a node.
TEST_P(PlayerNoise, SameSeedSameSearchOneDrawPerLeaf) {
    const TNoiseCase& c = GetParam();
    const TPosition pos = Parse(c.Fen);
    for (const auto& [seed, exhaustive] :
         {std::pair{1u, false}, std::pair{2u, false}, std::pair{20240601u, false},
          std::pair{1u, true}, std::pair{3u, true}}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + (exhaustive ? ", exhaustive mode" : ""));
        TRandom first(seed), second(seed);
        const TSearchResult a = RunSearch(pos, c.Depth, &first, {}, {}, exhaustive);
        const TSearchResult b = RunSearch(pos, c.Depth, &second, {}, {}, exhaustive);
        EXPECT_EQ(a.Move, b.Move);
        EXPECT_EQ(a.Score, b.Score);
        EXPECT_EQ(a.Nodes, b.Nodes);
        EXPECT_TRUE(pos.IsLegalMove(a.Move)) << FormatMove(a.Move);
        if (!exhaustive) continue;

        const TTreeShape shape = ShapeOf(pos, a.Depth, a.Kind);
        EXPECT_EQ(a.Nodes, shape.Nodes);
        TRandom expected(seed);
        for (std::uint64_t i = 0; i < shape.EvaluatedLeaves; ++i) expected.Draw();
        for (int i = 0; i < 8; ++i)
            ASSERT_EQ(first.Draw(), expected.Draw()) << "draw " << i << " after the search";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerNoise,
                         testing::Values(TNoiseCase{"ContactRect", RectStartWhite, 3},
                                         TNoiseCase{"ContactMidgame", MidgameBlack, 2},
                                         TNoiseCase{"Race", RaceWhite, 3},
                                         TNoiseCase{"RaceBlack", RaceBlack, 2},
                                         TNoiseCase{"RaceWithWins", WinInTwo, 1}),
                         CaseName<TNoiseCase>);

TEST(PlayerNoisyFindBestMove, StillReturnsALegalMove) {
    for (const std::string& fen :
         {RectStartWhite, RectStartBlack, TriStartWhite, TriStartBlack, MidgameWhite, MidgameBlack,
          RaceWhite, RaceBlack, WinInTwo, OneMoveRace}) {
        SCOPED_TRACE(fen);
        const TPosition pos = Parse(fen);
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            TRandom noise(seed);
            const TMove m = FindBestMove(pos, 2, {}, {}, &noise);
            EXPECT_TRUE(pos.IsLegalMove(m)) << FormatMove(m) << " with seed " << seed;
        }
        TRandom clock = TRandom::FromClock();
        const TMove m = FindBestMove(pos, 2, {}, {}, &clock);
        EXPECT_TRUE(pos.IsLegalMove(m)) << FormatMove(m) << " with a clock seed";
    }
}

}  // namespace
}  // namespace pinarki
