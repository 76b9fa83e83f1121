// The pruned race search of the normal mode against the exhaustive one.
//
//  - Noise off: the same move, score, kind, depth and root reports on thousands of race positions
//    of the corpus (played races, composed race endings, crowded boards), at depths 1 to 5 and
//    race endings lifted to the floor of 4 and asked up to 6; and on composed fixtures for the
//    rules that decide a race: a root already won, black's win only while white has not filled
//    its target, a target square held by the other side, no move at all.
//  - Noise on: the largest of n draws drawn at once has the law of n single draws, and on
//    positions with several equally good root moves each move is chosen as often as by the
//    exhaustive search (chi-square tests with fixed seeds, so they are deterministic).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "case_name.h"
#include "corpus.h"
#include "evaluate.h"
#include "helpers.h"
#include "movegen.h"
#include "notation.h"
#include "position.h"
#include "random.h"
#include "search.h"

namespace pinarki::test {
namespace {

// One search with the noise from `noise`.
TSearchResult NoisySearch(const TPosition& pos, int depth, bool exhaustive, TRandom& noise) {
    TSearchOptions options;
    options.Noise = &noise;
    options.Exhaustive = exhaustive;
    return Search(pos, depth, options);
}

struct TAnswer {
    TSearchResult Result;
    std::vector<std::int32_t> Reports;
};

// The search of one mode with the noise off, stopped after `maxPumps` pumps (0: never).
TAnswer Answer(const TPosition& pos, int depth, bool exhaustive, std::uint64_t maxPumps = 0) {
    struct TCap {
        std::uint64_t Calls, Max;
    } cap{0, maxPumps};
    TAnswer answer;
    TSearchOptions options;
    options.Exhaustive = exhaustive;
    options.Progress = [&answer](std::int32_t done, std::int32_t total) {
        answer.Reports.push_back(done);
        answer.Reports.push_back(total);
    };
    options.Pump = TPump(
        [](void* context) {
            auto* c = static_cast<TCap*>(context);
            if (++c->Calls == c->Max) StopRequested.store(true);
        },
        &cap);
    answer.Result = Search(pos, depth, options);
    return answer;
}

// Compares the normal mode with the exhaustive answer; false (and a failure) on a difference.
bool Agree(const TPosition& pos, int depth, const TAnswer& plain) {
    const TAnswer normal = Answer(pos, depth, false);
    const TSearchResult& a = normal.Result;
    const TSearchResult& b = plain.Result;
    const bool same = a.Move == b.Move && a.Score == b.Score && a.Kind == b.Kind &&
                      a.Depth == b.Depth && !a.Stopped && !b.Stopped &&
                      normal.Reports == plain.Reports;
    if (!same)
        ADD_FAILURE() << "depth " << depth << " at " << FormatPosition(pos) << "\n  normal "
                      << FormatMove(a.Move) << " score " << a.Score << " depth " << a.Depth
                      << "\n  exhaustive " << FormatMove(b.Move) << " score " << b.Score
                      << " depth " << b.Depth;
    return same;
}

struct TCoverage {
    int Compared = 0, Floor = 0, WinAhead = 0, WonAtRoot = 0, NoMove = 0, BlackBlocked = 0,
        Deep = 0;

    void Count(const TPosition& pos, int depth, const TSearchResult& r) {
        ++Compared;
        Floor += r.Depth > depth;
        WinAhead += r.Score >= RaceWinScore && r.Nodes > 1;
        WonAtRoot += r.Score >= RaceWinScore && r.Nodes == 1;
        NoMove += r.Score == LowestScore;
        Deep += r.Depth >= 4;
        const bool whiteDone =
            (pos.Pieces(CellWhite) & pos.Target(CellWhite)) == pos.Target(CellWhite);
        BlackBlocked += pos.GetTurn() == CellBlack && whiteDone;
    }
};

// The race positions of the corpus, and after each a few positions one to three of its own
// moves further on (chosen at random), which keep the race going.
std::vector<TPosition> RacePositions() {
    std::vector<TPosition> out;
    std::mt19937_64 rng(43);
    for (const auto& [pos, source] : Corpus()) {
        if (!RaceFigures(pos).Race()) continue;
        out.push_back(pos);
        for (int k = 0; k < 2; ++k) {
            TPosition next = pos;
            for (int plies = 1 + int(rng() % 3); plies > 0; --plies) {
                const TMoveList list = next.GenerateMoves();
                if (list.empty() || next.Winner() == next.GetTurn()) break;
                next.MakeMove(list[int(rng() % std::uint64_t(list.size()))]);
            }
            if (RaceFigures(next).Race()) out.push_back(next);
        }
    }
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

// Race positions at depths 1 to 5 in turn, those with three or fewer target squares left also at
// depths 1 to 6 (lifted to 4 where asked less), wherever the exhaustive search stays within a
// budget of pumps.
TEST(RaceSearch, AgreesWithTheExhaustiveSearchOnManyRacesWithTheNoiseOff) {
    TCoverage coverage;
    int failures = 0, turn = 0, endings = 0;
    for (const TPosition& pos : RacePositions()) {
        const int depth = 1 + turn % 5;
        const TAnswer plain = Answer(pos, depth, true, 40000);
        if (!plain.Result.Stopped) {
            ++turn;
            coverage.Count(pos, depth, plain.Result);
            failures += !Agree(pos, depth, plain);
        }
        if (RaceFigures(pos).TargetLeft <= 3 && endings < ScaledCount(400)) {
            const int asked = 1 + endings % 6;
            const TAnswer ending = Answer(pos, asked, true, 200000);
            if (!ending.Result.Stopped) {
                ++endings;
                coverage.Count(pos, asked, ending.Result);
                failures += !Agree(pos, asked, ending);
            }
        }
        if (failures >= 8 || coverage.Compared >= ScaledCount(2600)) break;
    }
    EXPECT_GE(coverage.Compared, ScaledCount(2000));
    EXPECT_GE(coverage.Floor, ScaledCount(150));
    EXPECT_GE(coverage.WinAhead, ScaledCount(60));
    EXPECT_GE(coverage.WonAtRoot, ScaledCount(10));
    EXPECT_GE(coverage.NoMove, ScaledCount(5));
    EXPECT_GE(coverage.BlackBlocked, ScaledCount(5));
    EXPECT_GE(coverage.Deep, ScaledCount(500));
    std::printf(
        "[ figure   ] compared %d: floor %d, win ahead %d, won at root %d, no move %d, "
        "black blocked %d, depth 4 or more %d\n",
        coverage.Compared, coverage.Floor, coverage.WinAhead, coverage.WonAtRoot, coverage.NoMove,
        coverage.BlackBlocked, coverage.Deep);
}

struct TFixture {
    const char* Name;
    const char* Position;
    int Depth;
    std::int32_t Score;  // the exhaustive search's, as a check that the fixture shows its case
};

void PrintTo(const TFixture& f, std::ostream* os) {
    *os << f.Position;
}

class RaceFixture : public testing::TestWithParam<TFixture> {};

TEST_P(RaceFixture, AgreesWithTheExhaustiveSearch) {
    const TFixture& f = GetParam();
    const TPosition pos = Pos(f.Position);
    const TAnswer plain = Answer(pos, f.Depth, true);
    ASSERT_EQ(plain.Result.Kind, TSearchKind::Race);
    EXPECT_EQ(plain.Result.Score, f.Score);
    Agree(pos, f.Depth, plain);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaceFixture,
    testing::Values(
        // Black to move, one square left, but white has filled its own target first: no
        // position is won for black, and the best plain line is taken (depth 3 lifted to 4).
        TFixture{"BlackBehindAFilledWhiteTarget",
                 "....wwww/....wwww/....wwww/......../..b...../bbbb..../bbbb..../bbb..... b rect",
                 3, 180},
        // The same board with one white square open: black wins in three moves.
        TFixture{"BlackWinsWhileWhiteIsShort",
                 "....wwww/....wwww/....www./.......w/..b...../bbbb..../bbbb..../bbb..... b rect",
                 3, RaceWinScore + 1},
        // White's target holds a black piece: never won, whatever the depth.
        TFixture{"TargetSquareHeldByTheOtherSide",
                 "....wwww/....wwww/....wwwb/......w./......../......../bbbb..../bbb..... w rect",
                 4, 120},
        // Won at the root: no move, the depth + 100000.
        TFixture{"WonAtTheRoot",
                 "....wwww/....wwww/....wwww/......../......../......../bbbb..../bbbb.... w rect",
                 5, RaceWinScore + 5},
        // A lone white piece walled into its corner: no move at all.
        TFixture{"NoMove",
                 ".....bbw/.......b/.......b/......../......../......../......../........ w rect",
                 3, LowestScore},
        // Two squares left: depth 2 lifted to 4, the win two moves away.
        TFixture{"WinInTwoUnderTheFloor",
                 "....wwww/....wwww/.....www/......../....w.../......../bbbb.w../bbbb.... w rect",
                 2, RaceWinScore + 2},
        // Three squares left lift depth 2 to 4; no win within four moves.
        TFixture{"FloorWithoutAWin",
                 "....wwww/.....www/......ww/......../......../w...w.../bbbb.w../bbbb.... w rect",
                 2, -430},
        // One square left and several ways to fill it soon: the first of the quickest.
        TFixture{"OneMoveFromAWin",
                 "....wwww/....wwww/....w.ww/.....w../......../......../bbbb..../bbbb.... w rect",
                 4, RaceWinScore + 3},
        // Sparse boards where the best line needs a stone that another piece must first step
        // onto: a bound that allows only the stones standing now rules that line out.
        TFixture{"StoneToStepOntoFirst",
                 "...b...w/..b...../....w.wb/.....b../......../......../......../...b.... w rect",
                 4, 100},
        TFixture{"StoneToStepOntoFirstDeeper",
                 "......../.b...w../......ww/b..b..../....b.../......b./..b....b/b....... w rect",
                 5, 100},
        TFixture{"StoneToStepOntoFirstTriangle",
                 "....w.ww/...b..w./......../b.....w./.......w/.b....../.....b../........ w tri", 5,
                 160},
        // Pieces whose every neighbour is the still side's, but which can still jump out: only a
        // piece that can neither step nor jump is walled in for good.
        TFixture{"HemmedInButFreeToJump",
                 "b......./.....w.w/b.....w./......../......../......../......bb/..b...bw w rect",
                 3, 20},
        TFixture{"HemmedInButFreeToJumpBlack",
                 "bww...../w......./......../......ww/.......w/..b...../b......./.www.... b rect",
                 5, 70},
        // One move a ply for 64 plies.
        TFixture{"BoxedPieceDeep",
                 ".....bb./.....bb./.....bbb/.....bbb/.....bbw/.....bb./.....bbb/.....bbb w rect",
                 64, -50}),
    TCaseName());

// --- Deep races ---------------------------------------------------------------------------------

// The plain race search's value of a position with `depth` moves left, noise off, by walking every
// line with a table of the values met (the side standing still never moves, so the mover's
// pieces and the depth are the whole key): no bound and no pruning, only the walk's own answer.
class TRaceWalk {
  public:
    explicit TRaceWalk(const TPosition& root) : side_(root.GetTurn()) {}

    std::int32_t Value(const TPosition& pos, int depth) {
        if (pos.Winner() == side_) return depth + RaceWinScore;
        if (depth == 0) {
            TRandom off = TRandom::Off();
            return RaceEvaluate(pos, off);
        }
        auto& known = memo_[std::size_t(depth)];
        if (const auto it = known.find(pos.Pieces(side_)); it != known.end()) return it->second;
        std::int32_t best = LowestScore;
        for (const TMove m : pos.GenerateMoves()) {
            TPosition child = pos;
            child.MakeMove(m);
            best = std::max(best, Value(child, depth - 1));
        }
        known.emplace(pos.Pieces(side_), best);
        return best;
    }

  private:
    std::uint8_t side_;
    std::array<std::unordered_map<Bitboard, std::int32_t>, 16> memo_;
};

// A named position and the depth to search it at: the cases of the deep and the noise tables.
struct TPositionAtDepth {
    const char* Name;
    const char* Position;
    int Depth;
};

void PrintTo(const TPositionAtDepth& f, std::ostream* os) {
    *os << f.Position;
}

class DeepRace : public testing::TestWithParam<TPositionAtDepth> {};

// Deep enough that the bounds which prune the normal search (the relaxed moves, the best squares
// still to take, the moves that fill nothing) decide most of its tree.
TEST_P(DeepRace, ChoosesAsTheWalkOfEveryLine) {
    const TPositionAtDepth& f = GetParam();
    const TPosition pos = Pos(f.Position);
    const TAnswer normal = Answer(pos, f.Depth, false);
    ASSERT_EQ(normal.Result.Kind, TSearchKind::Race);
    ASSERT_EQ(normal.Result.Depth, f.Depth);
    TRaceWalk walk(pos);
    TMove best = NullMove;
    std::int32_t bestScore = LowestScore;
    for (const TMove m : pos.GenerateMoves()) {
        TPosition child = pos;
        child.MakeMove(m);
        const std::int32_t v = walk.Value(child, f.Depth - 1);
        if (v > bestScore) bestScore = v, best = m;
    }
    EXPECT_EQ(FormatMove(normal.Result.Move), FormatMove(best));
    EXPECT_EQ(normal.Result.Score, bestScore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeepRace,
    testing::Values(
        // White's target holds a black piece; two white pieces far behind in the five-fold zone.
        TPositionAtDepth{
            "BlockedWithStragglers",
            "......ww/.....www/......bw/...bb.ww/.bw...../..wbb.w./bbbb..w./.bb..... w rect", 7},
        // Black's target holds a white piece: the best squares short of a win.
        TPositionAtDepth{
            "BlackBlocked",
            "......ww/.....wwb/...w..ww/.w....ww/..bb...w/b.b...../bbbb..../.bwbb... b rect", 6},
        // A black piece far behind: a win ten moves away, none within the depth.
        TPositionAtDepth{
            "WinOutOfReach",
            ".....www/.....wwb/...w..w./.w....ww/..bb...w/b.b.w.../bbbb..../.b.bb... b rect", 6},
        // Triangle races from played games.
        TPositionAtDepth{
            "TriangleWhite",
            ".......w/...w..ww/.......w/..b...ww/...wbbw./bb.b..../.bb..w../..bb.... w tri", 6},
        TPositionAtDepth{
            "TriangleWhiteBlocked",
            "...w.www/.....w../......../b.wbb.w./..bb.ww./..b..w../bbb...../.b...... w tri", 6},
        // Wins a few moves away, with pieces still to bring home.
        TPositionAtDepth{
            "WinWithinReach",
            ".....www/.....ww./......ww/....ww.w/..b...../bb....../bbb...../bbbb.... b tri", 7},
        TPositionAtDepth{
            "WinAfterTheStraggler",
            "......ww/.....www/....w.ww/.....w.w/..b..w.w/bb.b..../bbbb..../bbbb.... b rect", 6}),
    TCaseName());

// --- The random term ---------------------------------------------------------------------------

// The chi-square statistic of observed counts against expected ones, after merging the cells
// expected below 5 into one; `cells` receives the number of cells kept.
double ChiSquare(const std::vector<double>& observed, const std::vector<double>& expected,
                 int& cells) {
    double stat = 0, restObserved = 0, restExpected = 0;
    cells = 0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        if (expected[i] < 5) {
            restObserved += observed[i];
            restExpected += expected[i];
            continue;
        }
        stat += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
        ++cells;
    }
    if (restExpected >= 5) {
        stat += (restObserved - restExpected) * (restObserved - restExpected) / restExpected;
        ++cells;
    }
    return stat;
}

// The chi-square value that a true hypothesis exceeds with probability 0.001, by degrees of
// freedom.
double Critical(int freedom) {
    static constexpr std::array<double, 11> table = {0,     10.83, 13.82, 16.27, 18.47, 20.52,
                                                     22.46, 24.32, 26.12, 27.88, 29.59};
    return table.at(std::size_t(freedom));
}

// Seeds far apart in the generator's sequence, so that the searches' draws are independent.
std::uint64_t Mixed(std::uint64_t i) {
    std::uint64_t z = i * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

TEST(RaceNoise, TheLargestOfNDrawsHasTheLawOfNSingleDraws) {
    constexpr int kDraws = 20000;
    for (const std::uint64_t n : {1ull, 2ull, 3ull, 7ull, 40ull}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        TRandom noise(Mixed(n));
        std::vector<double> observed(10, 0), expected(10, 0);
        for (int i = 0; i < kDraws; ++i) {
            const int x = noise.DrawMax(n);
            ASSERT_GE(x, 0);
            ASSERT_LE(x, 9);
            observed[std::size_t(x)] += 1;
        }
        for (int x = 0; x < 10; ++x)
            expected[std::size_t(x)] =
                kDraws * (std::pow((x + 1) / 10.0, double(n)) - std::pow(x / 10.0, double(n)));
        int cells = 0;
        const double stat = ChiSquare(observed, expected, cells);
        EXPECT_LT(stat, Critical(cells - 1));
    }
    // Past any count that double precision tells apart from infinity: always 9.
    TRandom noise(5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(noise.DrawMax(std::uint64_t{1} << 40), 9);
    TRandom off = TRandom::Off();
    EXPECT_EQ(off.DrawMax(1000), 0);
}

class RaceNoiseFixture : public testing::TestWithParam<TPositionAtDepth> {};

// The two modes' choices over a few thousand seeded searches each: a two-sample chi-square test
// of their frequencies. At least two moves must share the choices, or the test shows nothing.
TEST_P(RaceNoiseFixture, ChoosesEachMoveAsOftenAsTheExhaustiveSearch) {
    const TPositionAtDepth& f = GetParam();
    const TPosition pos = Pos(f.Position);
    constexpr int kSearches = 3000;
    std::map<std::uint32_t, std::array<double, 2>> counts;
    std::map<std::int32_t, std::array<double, 2>> scores;
    for (int mode = 0; mode < 2; ++mode) {
        for (int i = 0; i < kSearches; ++i) {
            TRandom noise(Mixed(std::uint64_t(i) + (mode ? 1000000 : 0)));
            const TSearchResult r = NoisySearch(pos, f.Depth, mode == 1, noise);
            ASSERT_EQ(r.Kind, TSearchKind::Race);
            counts[r.Move.Pack()][std::size_t(mode)] += 1;
            scores[r.Score][std::size_t(mode)] += 1;
        }
    }
    int chosen = 0;
    for (const auto& [move, c] : counts) chosen += c[1] >= kSearches / 20;
    ASSERT_GE(chosen, 2) << "the fixture needs several equally good root moves";

    // Equal sample sizes: the pooled frequency is the expectation of each sample, and twice the
    // normal mode's statistic against it is the two-sample statistic.
    auto expectSameLaw = [](const auto& table, const char* what) {
        std::vector<double> observed, expected;
        for (const auto& [key, c] : table) {
            observed.push_back(c[0]);
            expected.push_back((c[0] + c[1]) / 2);
        }
        int cells = 0;
        const double stat = 2 * ChiSquare(observed, expected, cells);
        EXPECT_LT(stat, Critical(std::max(1, cells - 1))) << what;
    };
    expectSameLaw(counts, "chosen moves");
    expectSameLaw(scores, "root scores");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaceNoiseFixture,
    testing::Values(
        // A lone piece in the open: many ways to the same best square, by lines of unequal
        // number.
        TPositionAtDepth{
            "LonePiece",
            "......../......../.....w../......../......../......../bbbb..../bbbb.... w rect", 2},
        TPositionAtDepth{
            "LonePieceDepthThree",
            "......../......../.....w../......../......../......../bbbb..../bbbb.... w rect", 3},
        // Two pieces whose moves commute: transposed lines count twice.
        TPositionAtDepth{
            "TwoPieces",
            "......../......../......w./.....w../......../......../bbbb..../bbbb.... w rect", 2},
        // Black's race in the triangle layout.
        TPositionAtDepth{
            "BlackTriangle",
            "....wwww/.....www/......ww/.......w/......../..b..b../......../........ b tri", 2}),
    TCaseName());

}  // namespace
}  // namespace pinarki::test
