// The normal search on several threads.
//
//  - Noise off: with 2, 3 and 4 threads the same move, score, search kind, depth and root
//    reports as the reference, on contact and race positions of the corpus at depths from
//    SplitDepth on (7 and 8 for contact positions, 7 to 10 for races), where the root and the
//    first line are shared out among the threads. The reference is the exhaustive search wherever
//    its tree is small enough to walk; on the larger trees it is the normal search on one thread,
//    which the contact and race search tests prove equal to the exhaustive search
//    (contact_search_test.cpp, race_search_test.cpp), and which this file's own comparisons with
//    the exhaustive search confirm at these depths.
//  - Every one of those searches reports (1, n) .. (n, n) once each, in order, and both the
//    report and the pump run on the caller's thread only.
//  - Noise on: on positions where several root moves tie, each (move, score) is chosen with the
//    exhaustive search's probability on 2 and 4 threads (two-sample chi-square tests).
//
// Stops and allocations on several threads are tested in tests/robust/threads_stop_test.cpp.
// With one thread the node counts are the serial search's: the pinned node counts of the console
// tests (search lines, the bench signature) run with --threads 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "case_name.h"
#include "corpus.h"
#include "helpers.h"
#include "movegen.h"
#include "notation.h"
#include "position.h"
#include "random.h"
#include "rootsplit.h"
#include "search.h"

namespace pinarki::test {
namespace {

// One search and everything it showed its caller. The pump and the report may (wrongly) run on
// another thread: what they record is then guarded, so that the test itself stays free of races.
struct TRun {
    TSearchResult Result;
    std::vector<std::pair<std::int32_t, std::int32_t>> Reports;
    std::uint64_t Pumps = 0;
    bool ForeignPump = false;    // a pump call on another thread than the caller's
    bool ForeignReport = false;  // a report on another thread than the caller's
};

struct TPumpState {
    std::thread::id Caller;
    std::atomic<std::uint64_t> Calls{0};
    std::uint64_t StopAt = 0;  // 0: never
    std::atomic<bool> Foreign{false};
};

void Pump(void* context) {
    auto* state = static_cast<TPumpState*>(context);
    if (std::this_thread::get_id() != state->Caller) state->Foreign = true;
    if (state->Calls.fetch_add(1) + 1 == state->StopAt) StopThinking();
}

// The search of `pos` at `depth` on `threads` threads (the exhaustive one when `exhaustive`),
// stopped at its `budget`-th pump (0: never), noise off or seeded with `seed` >= 0.
TRun SearchOn(const TPosition& pos, int depth, int threads, bool exhaustive,
              std::uint64_t budget = 0, std::int64_t seed = -1) {
    TRun run;
    TPumpState pump;
    pump.Caller = std::this_thread::get_id();
    pump.StopAt = budget;
    std::mutex reports;
    TRandom noise = seed >= 0 ? TRandom(std::uint64_t(seed)) : TRandom::Off();
    TSearchOptions options;
    options.Noise = &noise;
    options.Exhaustive = exhaustive;
    options.Threads = threads;
    options.Pump = TPump(&Pump, &pump);
    options.Progress = [&](std::int32_t done, std::int32_t total) {
        const std::lock_guard lock(reports);
        if (std::this_thread::get_id() != pump.Caller) run.ForeignReport = true;
        run.Reports.emplace_back(done, total);
    };
    run.Result = Search(pos, depth, options);
    run.Pumps = pump.Calls;
    run.ForeignPump = pump.Foreign;
    return run;
}

std::string Describe(const TRun& r) {
    return FormatMove(r.Result.Move) + " score " + std::to_string(r.Result.Score) +
           (r.Result.Kind == TSearchKind::Race ? " race" : " contact") + " depth " +
           std::to_string(r.Result.Depth) + " nodes " + std::to_string(r.Result.Nodes) +
           " reports " + std::to_string(r.Reports.size()) + (r.Result.Stopped ? " stopped" : "");
}

// The reports of a search whose root has n moves: (1, n) .. (n, n), or none without a move.
bool ReportsInOrder(const TRun& r) {
    for (std::size_t i = 0; i < r.Reports.size(); ++i)
        if (r.Reports[i] != std::pair<std::int32_t, std::int32_t>(std::int32_t(i + 1),
                                                                  std::int32_t(r.Reports.size())))
            return false;
    return true;
}

// Checks the threaded run against the reference; false (and a failure) on a difference.
bool Agree(const TPosition& pos, int depth, int threads, const TRun& threaded,
           const TRun& reference, const char* referenceName) {
    const TSearchResult& a = threaded.Result;
    const TSearchResult& b = reference.Result;
    const bool same = a.Move == b.Move && a.Score == b.Score && a.Kind == b.Kind &&
                      a.Depth == b.Depth && !a.Stopped && threaded.Reports == reference.Reports;
    EXPECT_TRUE(same) << threads << " threads at depth " << depth << "\n  threads    "
                      << Describe(threaded) << "\n  " << referenceName << " " << Describe(reference)
                      << "\n  at " << FormatPosition(pos);
    EXPECT_TRUE(ReportsInOrder(threaded))
        << threads << " threads at depth " << depth << " at " << FormatPosition(pos);
    EXPECT_FALSE(threaded.ForeignPump)
        << "the pump ran on a helper thread at " << FormatPosition(pos);
    EXPECT_FALSE(threaded.ForeignReport)
        << "a report came from a helper thread at " << FormatPosition(pos);
    return same && ReportsInOrder(threaded) && !threaded.ForeignPump && !threaded.ForeignReport;
}

struct TTally {
    int Compared = 0, AgainstExhaustive = 0, Split = 0, Failures = 0;
    int ByThreads[5] = {};
    std::uint64_t ReferenceNodes = 0, ThreadedNodes = 0;
};

// Compares `threads` threads with the exhaustive search where that search takes at most
// `exhaustiveBudget` pumps, else with one thread where that takes at most `budget` pumps.
// Returns whether it compared.
bool Compare(const TPosition& pos, int depth, int threads, std::uint64_t exhaustiveBudget,
             std::uint64_t budget, TTally& tally) {
    if (exhaustiveBudget == 0 && budget == 0) return false;
    // A first guess from the branching spares most of the stopped exhaustive searches, and a
    // search two plies shallower most of the stopped searches on one thread.
    TPosition other = pos;
    other.SetTurn(TurnToggle);
    const bool race = RaceFigures(pos).Race();
    double guess = 1;
    for (int i = 0; i < depth && guess < 1e12; ++i)
        guess *= std::max(1, race || i % 2 == 0 ? CountMoves(pos) : CountMoves(other));
    TRun reference;
    bool exhaustive = false;
    if (exhaustiveBudget > 0 && guess <= 4.0 * double(exhaustiveBudget)) {
        reference = SearchOn(pos, depth, 1, true, exhaustiveBudget);
        exhaustive = !reference.Result.Stopped;
    }
    if (!exhaustive) {
        if (budget == 0) return false;
        const TRun probe = SearchOn(pos, depth - 2, 1, false, budget / 8);
        if (probe.Result.Stopped || 8 * probe.Pumps > budget) return false;
        reference = SearchOn(pos, depth, 1, false, budget);
        if (reference.Result.Stopped) return false;
    }
    const TRun threaded = SearchOn(pos, depth, threads, false);
    tally.Failures +=
        !Agree(pos, depth, threads, threaded, reference, exhaustive ? "exhaustive" : "one thread");
    ++tally.Compared;
    tally.AgainstExhaustive += exhaustive;
    // The root is shared out only with two moves or more and a depth from SplitDepth on.
    tally.Split += threaded.Result.Depth >= SplitDepth && threaded.Reports.size() >= 2;
    ++tally.ByThreads[threads];
    if (!exhaustive) tally.ReferenceNodes += reference.Result.Nodes;
    if (!exhaustive) tally.ThreadedNodes += threaded.Result.Nodes;
    return true;
}

void PrintTally(const char* what, const TTally& t) {
    std::printf(
        "[ figure   ] %s: %d compared (%d against the exhaustive search), %d shared out; "
        "threads 2/3/4: %d/%d/%d; nodes against one thread: one %llu, several %llu\n",
        what, t.Compared, t.AgainstExhaustive, t.Split, t.ByThreads[2], t.ByThreads[3],
        t.ByThreads[4], static_cast<unsigned long long>(t.ReferenceNodes),
        static_cast<unsigned long long>(t.ThreadedNodes));
}

// The corpus positions of one kind with a move to make, in a fixed shuffled order; each race
// followed by two positions one to three of its own moves further on (chosen at random), which
// keep the race going.
std::vector<TPosition> Positions(bool race, std::uint64_t seed) {
    std::vector<TPosition> out;
    std::mt19937_64 rng(seed);
    for (const auto& entry : Corpus()) {
        const TPosition& pos = entry.Position;
        if (RaceFigures(pos).Race() != race || CountMoves(pos) == 0) continue;
        out.push_back(pos);
        for (int k = 0; race && k < 2; ++k) {
            TPosition next = pos;
            for (int plies = 1 + int(rng() % 3); plies > 0; --plies) {
                const TMoveList list = next.GenerateMoves();
                if (list.empty() || next.Winner() == next.GetTurn()) break;
                next.MakeMove(list[int(rng() % std::uint64_t(list.size()))]);
            }
            if (RaceFigures(next).Race() && CountMoves(next) > 0) out.push_back(next);
        }
    }
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

// A board with one to three pieces a side, placed at random: the contact search's trees are
// small enough there for the exhaustive search at depths 7 and 8.
TPosition SparseBoard(std::mt19937_64& rng) {
    TPosition pos;
    pos.LoadStartLayout(rng() % 2 ? TriangleLayout : RectangleLayout);
    for (int sq = 0; sq < 64; ++sq) pos.SetCell(FileOf(sq), RankOf(sq), CellEmpty);
    pos.SetTurn(std::uint8_t(rng() % 2));
    for (const TCell cell : {CellWhite, CellBlack})
        for (int placed = 0, count = 1 + int(rng() % 3); placed < count;) {
            const int sq = int(rng() % 64);
            if (pos.GetCell(FileOf(sq), RankOf(sq)) != CellEmpty) continue;
            pos.SetCell(FileOf(sq), RankOf(sq), cell);
            ++placed;
        }
    return pos;
}

// Contact positions at depths 7 and 8, the threads taking turns at 2, 3 and 4: a share against
// the exhaustive search (the boards with few moves), the rest against one thread.
TEST(ThreadedContact, SameAnswerAsTheExhaustiveSearchWithTheNoiseOff) {
    const std::vector<TPosition> positions = Positions(false, 71);
    TTally tally;
    const int exhaustiveWanted = ScaledCount(400), wanted = exhaustiveWanted + ScaledCount(500);
    for (std::size_t i = 0; i < positions.size() && tally.Compared < wanted; ++i) {
        const int depth = 7 + int(i % 2);
        const int threads = 2 + tally.Compared % 3;
        const bool againstOne =
            tally.Compared - tally.AgainstExhaustive < wanted - exhaustiveWanted;
        Compare(positions[i], depth, threads,
                tally.AgainstExhaustive < exhaustiveWanted ? 1000000 : 0, againstOne ? 100000 : 0,
                tally);
        if (tally.Failures >= 8) break;
    }
    // The corpus has fewer such small trees than wanted: sparse boards make up the rest.
    std::mt19937_64 rng(74);
    for (int i = 0; i < 50 * exhaustiveWanted && tally.AgainstExhaustive < exhaustiveWanted &&
                    tally.Failures < 8;
         ++i) {
        const TPosition pos = SparseBoard(rng);
        if (RaceFigures(pos).Race() || CountMoves(pos) < 2) continue;
        Compare(pos, 7 + i % 2, 2 + tally.Compared % 3, 1000000, 0, tally);
    }
    EXPECT_GE(tally.Compared, wanted);
    EXPECT_GE(tally.AgainstExhaustive, exhaustiveWanted);
    EXPECT_GE(tally.Split, wanted / 2);
    PrintTally("contact", tally);
}

// Races at depths 7 to 10, the threads taking turns at 2, 3 and 4; the race endings of the
// corpus are given the deeper depths, where their trees stay small.
TEST(ThreadedRace, SameAnswerAsTheExhaustiveSearchWithTheNoiseOff) {
    const std::vector<TPosition> positions = Positions(true, 72);
    TTally tally;
    const int wanted = ScaledCount(1500);
    for (std::size_t i = 0; i < positions.size() && tally.Compared < wanted; ++i) {
        const int depth = 7 + int(i % 4);
        const int threads = 2 + tally.Compared % 3;
        Compare(positions[i], depth, threads, 400000, 100000, tally);
        if (tally.Failures >= 8) break;
    }
    EXPECT_GE(tally.Compared, wanted);
    EXPECT_GE(tally.AgainstExhaustive, 1);
    EXPECT_GE(tally.Split, wanted / 2);
    PrintTally("race", tally);
}

// --- The noise ------------------------------------------------------------------------------

// The upper 0.01% point of the chi-square law with `df` degrees of freedom (Wilson-Hilferty).
// The threads' timing decides which generator draws for which leaf, so these tests are not
// repeatable draw for draw: the stricter point keeps a sound search from failing by chance.
double ChiSquareLimit(int df) {
    const double k = 2.0 / (9.0 * df), z = 3.72;
    return df * std::pow(1.0 - k + z * std::sqrt(k), 3.0);
}

// Samples the exhaustive search and the threaded one `searches` times each and tests that the
// (move, score) outcomes have the same law.
void ExpectSameLaw(const TPosition& pos, int depth, int threads, int searches,
                   std::int64_t seedBase) {
    SCOPED_TRACE(std::to_string(threads) + " threads at depth " + std::to_string(depth) + " at " +
                 FormatPosition(pos));
    std::map<std::pair<std::uint32_t, std::int32_t>, std::array<int, 2>> counts;
    for (int i = 0; i < searches; ++i)
        for (int mode = 0; mode < 2; ++mode) {
            const TRun r = SearchOn(pos, depth, mode == 0 ? 1 : threads, mode == 0, 0,
                                    seedBase + 2 * i + mode);
            ASSERT_FALSE(r.Result.Stopped);
            ++counts[{r.Result.Move.Pack(), r.Result.Score}][std::size_t(mode)];
        }
    // Outcomes rarer than 10 in both samples together are pooled.
    std::vector<std::array<int, 2>> cells;
    std::array<int, 2> rare{0, 0};
    int moves = 0;
    std::map<std::uint32_t, int> byMove;
    for (const auto& [outcome, c] : counts) {
        byMove[outcome.first] += c[1];
        if (c[0] + c[1] < 10)
            rare = {rare[0] + c[0], rare[1] + c[1]};
        else
            cells.push_back(c);
    }
    for (const auto& [move, n] : byMove) moves += n >= searches / 20;
    if (rare[0] + rare[1] > 0) cells.push_back(rare);
    ASSERT_GE(moves, 2) << "the position needs several moves chosen often";
    ASSERT_GE(cells.size(), 2u) << "too few outcomes to compare";
    double chi = 0;
    for (const auto& c : cells) {
        const double expected = (c[0] + c[1]) / 2.0;
        chi += (c[0] - expected) * (c[0] - expected) / expected +
               (c[1] - expected) * (c[1] - expected) / expected;
    }
    const int df = int(cells.size()) - 1;
    EXPECT_LT(chi, ChiSquareLimit(df)) << cells.size() << " outcomes";
    std::printf("[ figure   ] %d threads, depth %d: chi-square %.1f with %d degrees of freedom\n",
                threads, depth, chi, df);
}

// Positions at which, with the noise on, the exhaustive search at depth 7 chooses several moves
// often, and whose trees are small enough to sample it a few thousand times (found among the
// corpus's positions by sampling).
struct TNoiseCase {
    const char* Name;
    const char* Position;
    TSearchKind Kind;
};

void PrintTo(const TNoiseCase& c, std::ostream* os) {
    *os << c.Position;
}

class ThreadedNoise : public testing::TestWithParam<std::tuple<TNoiseCase, int>> {};

TEST_P(ThreadedNoise, ChoosesEachMoveWithTheExhaustiveSearchsProbability) {
    const auto& [c, threads] = GetParam();
    const TPosition pos = Pos(c.Position);
    constexpr int kDepth = 7;
    const TRun whole = SearchOn(pos, kDepth, 1, true);
    ASSERT_EQ(whole.Result.Kind, c.Kind);
    ASSERT_GE(whole.Reports.size(), 2u);
    const int searches = ScaledCount(1200);
    ExpectSameLaw(pos, kDepth, threads, searches,
                  1000000 * threads + std::int64_t(c.Kind) * 100000);
}

const TNoiseCase kNoiseCases[] = {
    // Two lone pieces far apart.
    {"ContactSparse",
     "......../......../......../......../......../...b..../......../.w...... w tri",
     TSearchKind::Contact},
    // Two pieces against one: a larger tree, whose root moves keep the helpers busy.
    {"ContactTwoAgainstOne",
     "......../......../......w./......../......../......../....b.../...b.... b tri",
     TSearchKind::Contact},
    // A full board with one empty square: few moves, many of them jumps.
    {"ContactPacked",
     "wbwwbbbw/wbwbwwbw/bbww.wbw/wwwbbwbw/wwwwbwww/wwbwbwbb/bwwwwwwb/bbbbwbbw b tri",
     TSearchKind::Contact},
    // Black's lone piece among white ones: many ways to the same best square.
    {"RaceAmongOthers",
     "w......./......../..w...../......../......../......b./w.w..w../......w. b rect",
     TSearchKind::Race},
    {"RaceLonePiece",
     "......../..w....b/..w...../.w.w...w/......../......../......../........ b rect",
     TSearchKind::Race},
};

INSTANTIATE_TEST_SUITE_P(TwoAndFourThreads, ThreadedNoise,
                         testing::Combine(testing::ValuesIn(kNoiseCases), testing::Values(2, 4)),
                         TCaseNameAndThreads());

}  // namespace
}  // namespace pinarki::test
