// The program's engine against the literal one, position by position: the same lists in the same
// order, the same winner, the same scores, the same searches node for node.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "convert.h"
#include "corpus.h"
#include "evaluate.h"
#include "helpers.h"
#include "movegen.h"
#include "notation.h"
#include "random.h"
#include "search.h"

namespace pinarki::test {
namespace {

// Stops a comparison after a handful of reported differences; one is usually enough to see.
class TMismatches {
  public:
    bool Report(const TPosition& pos, const std::string& what) {
        ADD_FAILURE() << what << "\n  at " << FormatPosition(pos);
        return ++count_ < 8;
    }

  private:
    int count_ = 0;
};

TEST(Differential, CorpusCoversBothLayoutsBothSidesAndEveryPhase) {
    int played = 0, tri = 0, black = 0, race = 0, contact = 0, won = 0, stuck = 0, raceEnd = 0;
    for (const auto& [pos, source] : Corpus()) {
        played += source == TSource::Played;
        tri += pos.GetStartCell(0, 4) == CellWhite;
        black += pos.GetTurn() == CellBlack;
        const TRaceFigures figures = RaceFigures(pos);
        (figures.Race() ? race : contact) += 1;
        raceEnd += figures.Race() && figures.TargetLeft <= 3;
        won += pos.Winner() != NoWinner;
        stuck += CountMoves(pos) == 0;
    }
    const int total = int(Corpus().size());
    EXPECT_GE(played, ScaledCount(10000));
    EXPECT_GE(tri, total / 3);
    EXPECT_GE(black, total / 3);
    EXPECT_GE(race, ScaledCount(2000));
    EXPECT_GE(contact, ScaledCount(5000));
    EXPECT_GE(raceEnd, ScaledCount(500));
    EXPECT_GE(won, ScaledCount(100));
    EXPECT_GE(stuck, ScaledCount(50));
}

TEST(Differential, MoveListsWinnerAndEvaluationsAgreeEverywhere) {
    TMismatches mismatches;
    std::uint64_t seed = 1;
    for (const auto& [pos, source] : Corpus()) {
        const auto literal = oracle::ToLiteral(pos);
        const auto before = oracle::ToPosition(*literal);

        const std::vector<TMove> fast = Moves(pos.GenerateMoves());
        oracle::TMoveNode* list = literal->GenerateMoves();
        const std::vector<TMove> slow = Moves(list);
        oracle::LiteralPosition::FreeMoves(list);
        if (fast != slow &&
            !mismatches.Report(pos, "moves " + Text(fast) + "\n  literal " + Text(slow)))
            return;
        if (CountMoves(pos) != int(slow.size()) &&
            !mismatches.Report(pos, "CountMoves " + std::to_string(CountMoves(pos))))
            return;
        if (oracle::ToPosition(*literal) != before &&
            !mismatches.Report(pos, "the literal generator changed the board"))
            return;

        if (pos.Winner() != literal->Winner() &&
            !mismatches.Report(pos, "winner " + std::to_string(pos.Winner()) + " literal " +
                                        std::to_string(literal->Winner())))
            return;

        // With the random term off, and with it on from equal seeds.
        for (const bool noisy : {false, true}) {
            TRandom fastNoise = noisy ? TRandom(seed) : TRandom::Off();
            TRandom slowNoise = noisy ? TRandom(seed) : TRandom::Off();
            const oracle::TDrawProc draw = [&slowNoise] { return slowNoise.Draw(); };
            const std::int32_t contact = ContactEvaluate(pos, fastNoise),
                               race = RaceEvaluate(pos, fastNoise);
            const std::int32_t literalContact = literal->ContactEvaluate(draw);
            const std::int32_t literalRace = literal->RaceEvaluate(draw);
            if ((contact != literalContact || race != literalRace) &&
                !mismatches.Report(pos, "eval contact " + std::to_string(contact) + " race " +
                                            std::to_string(race) + ", literal " +
                                            std::to_string(literalContact) + " " +
                                            std::to_string(literalRace)))
                return;
            ++seed;
        }
    }
    EXPECT_EQ(oracle::LiveCounts().MoveNodes, 0);
    EXPECT_EQ(oracle::LiveCounts().JumpNodes, 0);
}

// Every listed move is legal, the null move never is, nor is any move of the other side; random
// moves get the same answer from both engines.
TEST(Differential, IsLegalMoveAgreesOnSamples) {
    TMismatches mismatches;
    std::mt19937 rng(77);
    const auto& corpus = Corpus();
    for (std::size_t i = 0; i < corpus.size(); i += 7) {
        const TPosition& pos = corpus[i].Position;
        const auto literal = oracle::ToLiteral(pos);
        TPosition other = pos;
        other.SetTurn(TurnToggle);
        std::vector<std::pair<TMove, int>> probes;  // the move and the answer due (-1: either)
        for (const TMove m : pos.GenerateMoves()) probes.emplace_back(m, 1);
        for (const TMove m : other.GenerateMoves()) probes.emplace_back(m, 0);
        probes.emplace_back(NullMove, 0);
        for (int k = 0; k < 12; ++k)
            probes.emplace_back(TMove{SquareOf(int(rng() % 64)), SquareOf(int(rng() % 64))}, -1);

        for (const auto& [m, due] : probes) {
            const bool fast = pos.IsLegalMove(m), slow = literal->IsLegalMove(m);
            if ((fast != slow || (due >= 0 && fast != bool(due))) &&
                !mismatches.Report(pos, "IsLegalMove " + FormatMove(m) + " " +
                                            std::to_string(fast) + " literal " +
                                            std::to_string(slow)))
                return;
        }
    }
}

TEST(Differential, PerftAgreesToDepthThreeOnASample) {
    TMismatches mismatches;
    const auto& corpus = Corpus();
    int sampled = 0;
    for (std::size_t i = 0; i < corpus.size() && sampled < ScaledCount(120); i += 97) {
        const TPosition& pos = corpus[i].Position;
        if (Perft(pos, 3) > 200000) continue;  // keep the literal walk short
        ++sampled;
        const auto literal = oracle::ToLiteral(pos);
        for (int depth = 1; depth <= 3; ++depth) {
            const std::uint64_t fast = Perft(pos, depth),
                                slow = oracle::LiteralPerft(*literal, depth);
            if (fast != slow && !mismatches.Report(pos, "perft " + std::to_string(depth) + ": " +
                                                            std::to_string(fast) + " literal " +
                                                            std::to_string(slow)))
                return;
        }
    }
    EXPECT_GE(sampled, ScaledCount(100));
    EXPECT_EQ(oracle::LiveCounts().ScratchPositions, 0);
}

std::string Describe(const TOutcome& o) {
    return FormatMove(o.Move) + " score " + std::to_string(o.Score) +
           (o.Race ? " race" : " contact") + " depth " + std::to_string(o.Depth) + " nodes " +
           std::to_string(o.Nodes) + " pumps " + std::to_string(o.Pumps) + " reports " +
           std::to_string(o.Reports.size()) + (o.Stopped ? " stopped" : "");
}

bool SameExactly(const TOutcome& a, const TOutcome& b) {
    return a.Move == b.Move && a.Score == b.Score && a.Race == b.Race && a.Depth == b.Depth &&
           a.Nodes == b.Nodes && a.Pumps == b.Pumps && a.Reports == b.Reports &&
           a.Stopped == b.Stopped;
}

// The normal search visits other nodes than the plain one (and so pumps other times), but with the
// noise off it must give the same answer.
bool SameAnswer(const TOutcome& fast, const TOutcome& literal) {
    return fast.Move == literal.Move && fast.Score == literal.Score && fast.Race == literal.Race &&
           fast.Depth == literal.Depth && fast.Stopped == literal.Stopped;
}

struct TSearchSample {
    std::size_t Index;
    std::int32_t Depth;
};

// Positions for the search comparison, in a fixed shuffled order, each with its depth, leaving
// out those whose plain search visits more than `maxNodes` nodes (a search stopped at that pump
// tells, cheaply) and those that `keep` turns down.
template <class Keep>
std::vector<TSearchSample> SearchSample(int count, const std::vector<std::int32_t>& depths,
                                        std::uint64_t maxNodes, std::uint64_t seed,
                                        const Keep& keep) {
    const auto& corpus = Corpus();
    std::vector<std::size_t> order(corpus.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937_64(seed));
    std::vector<TSearchSample> out;
    for (std::size_t k = 0; k < order.size() && int(out.size()) < count; ++k) {
        const TPosition& pos = corpus[order[k]].Position;
        const std::int32_t depth = depths[out.size() % depths.size()];
        if (!keep(pos)) continue;
        // A rough first guess from the root's branching spares most of the trial searches.
        const TRaceFigures figures = RaceFigures(pos);
        const int plies = figures.Race() && figures.TargetLeft <= 3 ? std::max(depth, 4) : depth;
        double guess = 1;
        for (int i = 0; i < plies; ++i) guess *= CountMoves(pos);
        if (guess > 30.0 * double(maxNodes)) continue;
        if (!RunSearch(TEngine::FastExhaustive, pos, depth, maxNodes).Stopped)
            out.push_back({order[k], depth});
    }
    return out;
}

std::vector<TSearchSample> SearchSample(int count, const std::vector<std::int32_t>& depths,
                                        std::uint64_t maxNodes, std::uint64_t seed) {
    return SearchSample(count, depths, maxNodes, seed, [](const TPosition&) { return true; });
}

struct TSearchCoverage {
    int Race = 0, Contact = 0, Boundary = 0, Lifted = 0, WonAtRoot = 0, WinAhead = 0, NoMove = 0,
        OpponentNoMove = 0, Deep = 0;
};

// Runs the literal search, the program's exhaustive one and its normal one on every sample.
void CompareSearches(const std::vector<TSearchSample>& sample, TSearchCoverage& coverage) {
    TMismatches mismatches;
    for (const auto& [index, depth] : sample) {
        const TPosition& pos = Corpus()[index].Position;
        const TOutcome literal = RunSearch(TEngine::Literal, pos, depth);
        const TOutcome exhaustive = RunSearch(TEngine::FastExhaustive, pos, depth);
        const TOutcome fast = RunSearch(TEngine::Fast, pos, depth);
        const std::string at = "depth " + std::to_string(depth) + ", literal " + Describe(literal);
        if (!SameExactly(exhaustive, literal) &&
            !mismatches.Report(pos, "exhaustive " + Describe(exhaustive) + "\n  " + at))
            return;
        if (!SameAnswer(fast, literal) &&
            !mismatches.Report(pos, "normal " + Describe(fast) + "\n  " + at))
            return;

        const TRaceFigures figures = RaceFigures(pos);
        (literal.Race ? coverage.Race : coverage.Contact) += 1;
        coverage.Boundary += figures.Distance == 5 * figures.PieceCount;
        coverage.Lifted += literal.Depth > depth;
        // A win at a leaf of depth 0 scores exactly the win score.
        coverage.WonAtRoot += literal.Race && literal.Score >= RaceWinScore && literal.Nodes == 1;
        coverage.WinAhead += literal.Race && literal.Score >= RaceWinScore && literal.Nodes > 1;
        coverage.NoMove += literal.Nodes == 1 && literal.Score == LowestScore;
        TPosition other = pos;
        other.SetTurn(TurnToggle);
        coverage.OpponentNoMove += CountMoves(other) == 0;
        coverage.Deep += literal.Depth >= 3;
    }
    EXPECT_EQ(oracle::LiveCounts().ScratchPositions, 0);
}

TEST(Differential, SearchesAgreeNodeForNodeWithTheNoiseOff) {
    const auto sample = SearchSample(ScaledCount(2100), {1, 2, 3}, 30000, 11);
    ASSERT_GE(int(sample.size()), ScaledCount(2000));
    TSearchCoverage coverage;
    CompareSearches(sample, coverage);
    EXPECT_GE(coverage.Contact, ScaledCount(800));
    EXPECT_GE(coverage.Race, ScaledCount(400));
    EXPECT_GE(coverage.Boundary, ScaledCount(15));
    EXPECT_GE(coverage.NoMove, ScaledCount(10));
    EXPECT_GE(coverage.OpponentNoMove, ScaledCount(10));
    EXPECT_GE(coverage.Deep, ScaledCount(300));
    EXPECT_GE(coverage.WonAtRoot, ScaledCount(10));
}

// Three or fewer target squares left and not yet filled: the race search runs at depth 4 at
// least and finds wins below the root. These searches are the costly ones for the literal engine.
TEST(Differential, SearchesAgreeInRaceEndings) {
    const auto sample =
        SearchSample(ScaledCount(40), {1, 2, 3}, 300000, 15, [](const TPosition& pos) {
            const TRaceFigures figures = RaceFigures(pos);
            return figures.Race() && figures.TargetLeft <= 3 && pos.Winner() != pos.GetTurn();
        });
    ASSERT_GE(int(sample.size()), ScaledCount(40));
    TSearchCoverage coverage;
    CompareSearches(sample, coverage);
    EXPECT_GE(coverage.Lifted, ScaledCount(35));
    EXPECT_GE(coverage.WinAhead, ScaledCount(10));
}

TEST(Differential, SearchesAgreeAtDepthFourOnASample) {
    const auto sample = SearchSample(ScaledCount(30), {4}, 60000, 12);
    ASSERT_GE(int(sample.size()), ScaledCount(30));
    TSearchCoverage coverage;
    CompareSearches(sample, coverage);
    EXPECT_GE(coverage.Contact, ScaledCount(10));
}

// With the random term on, the plain searches draw once per leaf in the same order, so equal
// seeds give equal searches.
TEST(Differential, ExhaustiveSearchesAgreeWithTheNoiseOn) {
    TMismatches mismatches;
    const auto sample = SearchSample(ScaledCount(300), {1, 2, 3}, 20000, 13);
    for (const auto& [index, depth] : sample) {
        const TPosition& pos = Corpus()[index].Position;
        const TOutcome literal = RunSearch(TEngine::Literal, pos, depth, 0, std::int64_t(index));
        const TOutcome exhaustive =
            RunSearch(TEngine::FastExhaustive, pos, depth, 0, std::int64_t(index));
        if (!SameExactly(exhaustive, literal) &&
            !mismatches.Report(
                pos, "exhaustive " + Describe(exhaustive) + "\n  literal " + Describe(literal)))
            return;
    }
}

// A stop from inside a pump picked at random: both plain searches unwind through the same nodes
// and pumps, report the same root moves and answer NullMove; the literal one releases all. The
// normal search, stopped at a pump of its own, answers NullMove too.
TEST(Differential, StoppedSearchesUnwindAlike) {
    TMismatches mismatches;
    std::mt19937_64 rng(14);
    const auto sample = SearchSample(ScaledCount(300), {2, 3}, 20000, 14);
    for (const auto& [index, depth] : sample) {
        const TPosition& pos = Corpus()[index].Position;
        const std::uint64_t pumps = RunSearch(TEngine::FastExhaustive, pos, depth).Pumps;
        if (pumps == 0) continue;
        const std::uint64_t at = 1 + rng() % pumps;
        const TOutcome literal = RunSearch(TEngine::Literal, pos, depth, at);
        const TOutcome exhaustive = RunSearch(TEngine::FastExhaustive, pos, depth, at);
        const std::uint64_t normalPumps = RunSearch(TEngine::Fast, pos, depth).Pumps;
        const TOutcome fast =
            RunSearch(TEngine::Fast, pos, depth, normalPumps == 0 ? 0 : 1 + rng() % normalPumps);
        const bool ok = SameExactly(exhaustive, literal) && literal.Stopped &&
                        literal.Move == NullMove && fast.Stopped == (normalPumps > 0) &&
                        (fast.Move == NullMove) == (normalPumps > 0);
        if (!ok && !mismatches.Report(pos, "stop at pump " + std::to_string(at) + ": exhaustive " +
                                               Describe(exhaustive) + "\n  literal " +
                                               Describe(literal) + "\n  normal " + Describe(fast)))
            return;
    }
    EXPECT_EQ(oracle::LiveCounts().ScratchPositions, 0);
    EXPECT_EQ(oracle::LiveCounts().MoveNodes, 0);
    EXPECT_EQ(oracle::LiveCounts().JumpNodes, 0);
}

}  // namespace
}  // namespace pinarki::test
