// The normal contact search against the exhaustive one: with the noise off the same move, score,
// search kind, depth and root reports on thousands of positions; with the noise on the same law
// of the chosen move and its score.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>

#include "corpus.h"
#include "helpers.h"
#include "movegen.h"
#include "notation.h"
#include "search.h"

namespace pinarki::test {
namespace {

using TRng = std::mt19937_64;

int Below(TRng& rng, int n) {
    return int(rng() % std::uint64_t(n));
}

TPosition EmptyBoard(TRng& rng, std::uint8_t turn) {
    TPosition pos;
    pos.LoadStartLayout(Below(rng, 2) ? TriangleLayout : RectangleLayout);
    for (int sq = 0; sq < 64; ++sq) pos.SetCell(FileOf(sq), RankOf(sq), CellEmpty);
    pos.SetTurn(turn);
    return pos;
}

// Puts `count` pieces on empty squares that `where` accepts.
template <class Where>
void Place(TRng& rng, TPosition& pos, TCell cell, int count, const Where& where) {
    for (int placed = 0, tries = 0; placed < count && tries < 5000; ++tries) {
        const int f = Below(rng, 8), r = 1 + Below(rng, 8);
        if (pos.GetCell(f, r) != CellEmpty || !where(f, r)) continue;
        pos.SetCell(f, r, cell);
        ++placed;
    }
}

// The side not to move has filled all of its target but one square, next to which one of its
// pieces stands; the side to move is still far from home, so the contact search runs.
TPosition OneMoveFromAWin(TRng& rng) {
    const std::uint8_t mover = std::uint8_t(Below(rng, 2));
    const TCell other = mover == CellWhite ? CellBlack : CellWhite;
    TPosition pos = EmptyBoard(rng, mover);
    std::vector<int> target;
    for (int sq = 0; sq < 64; ++sq)
        if (pos.GetStartCell(FileOf(sq), RankOf(sq)) == mover) target.push_back(sq);
    const int open = target[Below(rng, int(target.size()))];
    for (const int sq : target)
        if (sq != open) pos.SetCell(FileOf(sq), RankOf(sq), other);
    const int df[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
    for (int k = Below(rng, 4), tries = 0; tries < 4; ++tries, k = (k + 1) % 4) {
        const int f = FileOf(open) + df[k], r = RankOf(open) + dr[k];
        if (f < 0 || f > 7 || r < 1 || r > 8 || pos.GetCell(f, r) != CellEmpty) continue;
        pos.SetCell(f, r, other);
        break;
    }
    // As many pieces for the side to move, near its own start.
    const int pieces = PopCount(pos.Pieces(other));
    Place(rng, pos, mover, pieces, [&](int f, int r) {
        return mover == CellWhite ? f + r <= 6 + Below(rng, 3) : f + r >= 10 - Below(rng, 3);
    });
    return pos;
}

// Both armies crowd into the corner the side to move starts from: the side to move has far to
// go and the other side is nearly home, so the scores run to many hundreds.
TPosition LargeScores(TRng& rng) {
    const std::uint8_t mover = std::uint8_t(Below(rng, 2));
    TPosition pos = EmptyBoard(rng, mover);
    const int pieces = 12 + Below(rng, 9);
    const auto corner = [&](int f, int r) { return mover == CellWhite ? f + r <= 8 : f + r >= 9; };
    Place(rng, pos, CellWhite, pieces, corner);
    Place(rng, pos, CellBlack, pieces, corner);
    return pos;
}

// A board with a few empty squares: many nodes without moves, at the root and below it.
TPosition Packed(TRng& rng) {
    TPosition pos = EmptyBoard(rng, std::uint8_t(Below(rng, 2)));
    const int empty = 2 + Below(rng, 6);
    for (int sq = 0; sq < 64; ++sq) pos.SetCell(FileOf(sq), RankOf(sq), TCell(sq % 2));
    std::vector<int> squares(64);
    for (int i = 0; i < 64; ++i) squares[i] = i;
    std::shuffle(squares.begin(), squares.end(), rng);
    for (int i = 0; i < 64; ++i)
        if (Below(rng, 2)) {
            const int a = squares[i], b = squares[(i + 7) % 64];
            const TCell ca = pos.GetCell(FileOf(a), RankOf(a));
            pos.SetCell(FileOf(a), RankOf(a), pos.GetCell(FileOf(b), RankOf(b)));
            pos.SetCell(FileOf(b), RankOf(b), ca);
        }
    for (int i = 0; i < empty; ++i) pos.SetCell(FileOf(squares[i]), RankOf(squares[i]), CellEmpty);
    return pos;
}

bool Contact(const TPosition& pos) {
    return !RaceFigures(pos).Race();
}

std::string Describe(const TOutcome& o) {
    return FormatMove(o.Move) + " score " + std::to_string(o.Score) +
           (o.Race ? " race" : " contact") + " depth " + std::to_string(o.Depth) + " nodes " +
           std::to_string(o.Nodes) + " reports " + std::to_string(o.Reports.size());
}

struct TCoverage {
    int Compared = 0, Deep = 0, RootStuck = 0, AllMovesStuck = 0, OpponentStuck = 0, Large = 0;
    std::uint64_t ExhaustiveNodes = 0, NormalNodes = 0;
};

// Compares the two modes on `pos` at `depth` with the noise off, unless the exhaustive search
// needs more than `budget` pumps (it is stopped there, cheaply). Returns whether it compared.
bool Compare(const TPosition& pos, int depth, std::uint64_t budget, TCoverage& coverage) {
    // A first guess from the branching spares most of the stopped searches.
    TPosition other = pos;
    other.SetTurn(TurnToggle);
    double guess = 1;
    for (int i = 0; i < depth; ++i) guess *= i % 2 ? CountMoves(other) : CountMoves(pos);
    if (guess > 4.0 * double(budget)) return false;
    const TOutcome exhaustive = RunSearch(TEngine::FastExhaustive, pos, depth, budget);
    if (exhaustive.Stopped) return false;
    const TOutcome normal = RunSearch(TEngine::Fast, pos, depth);
    EXPECT_TRUE(normal.Move == exhaustive.Move && normal.Score == exhaustive.Score &&
                normal.Race == exhaustive.Race && normal.Depth == exhaustive.Depth &&
                normal.Reports == exhaustive.Reports && !normal.Stopped)
        << "depth " << depth << "\n  normal     " << Describe(normal) << "\n  exhaustive "
        << Describe(exhaustive) << "\n  at " << FormatPosition(pos);
    ++coverage.Compared;
    coverage.Deep += depth >= 4;
    coverage.RootStuck += exhaustive.Reports.empty();
    coverage.AllMovesStuck += !exhaustive.Reports.empty() && exhaustive.Score == LowestScore;
    coverage.OpponentStuck += CountMoves(other) == 0;
    coverage.Large += exhaustive.Score != LowestScore && std::abs(exhaustive.Score) >= 500;
    coverage.ExhaustiveNodes += exhaustive.Nodes;
    coverage.NormalNodes += normal.Nodes;
    return true;
}

// Noise off, over the contact positions of the corpus at depths 1 to 5 (most of them shallow,
// where the exhaustive search is cheap) and over composed boards: positions one move from the
// other side's win, boards with large scores, and packed boards on which sides run
// out of moves.
TEST(ContactSearch, SameAnswerAsTheExhaustiveSearchWithTheNoiseOff) {
    std::vector<const TPosition*> positions;
    for (const auto& entry : Corpus())
        if (Contact(entry.Position)) positions.push_back(&entry.Position);
    std::shuffle(positions.begin(), positions.end(), TRng(31));

    TCoverage coverage;
    struct TGroup {
        int Count, FirstDepth, LastDepth;
        std::uint64_t Budget;
    };
    std::size_t next = 0;
    for (const TGroup group :
         {TGroup{ScaledCount(3000), 1, 3, 30000}, TGroup{ScaledCount(900), 4, 4, 100000},
          TGroup{ScaledCount(300), 5, 5, 300000}}) {
        int done = 0;
        for (std::size_t tried = 0; done < group.Count && tried < positions.size(); ++tried) {
            const int depth = group.FirstDepth + done % (group.LastDepth - group.FirstDepth + 1);
            done += Compare(*positions[next++ % positions.size()], depth, group.Budget, coverage);
        }
        EXPECT_EQ(done, group.Count) << "depths " << group.FirstDepth << ".." << group.LastDepth;
    }

    // Composed boards, each kind at depths 1 to 3.
    TRng rng(32);
    const int composed = ScaledCount(300);
    for (int kind = 0; kind < 3; ++kind) {
        int done = 0;
        for (int tries = 0; done < composed && tries < 20 * composed; ++tries) {
            const TPosition pos = kind == 0   ? OneMoveFromAWin(rng)
                                  : kind == 1 ? LargeScores(rng)
                                              : Packed(rng);
            if (!Contact(pos)) continue;
            done += Compare(pos, 1 + done % 3, 100000, coverage);
        }
        EXPECT_EQ(done, composed) << "composed boards of kind " << kind;
    }

    EXPECT_GE(coverage.Compared, ScaledCount(5000));
    EXPECT_GE(coverage.Deep, ScaledCount(1200));
    EXPECT_GE(coverage.RootStuck, ScaledCount(20));
    EXPECT_GE(coverage.AllMovesStuck, ScaledCount(20));
    EXPECT_GE(coverage.OpponentStuck, ScaledCount(20));
    EXPECT_GE(coverage.Large, ScaledCount(100));
    std::printf("[ figure   ] %d positions; nodes: exhaustive %llu, normal %llu\n",
                coverage.Compared, static_cast<unsigned long long>(coverage.ExhaustiveNodes),
                static_cast<unsigned long long>(coverage.NormalNodes));
}

// --- The noise ------------------------------------------------------------------------------

// The upper 0.1% point of the chi-square law with `df` degrees of freedom (Wilson-Hilferty).
double ChiSquareLimit(int df) {
    const double k = 2.0 / (9.0 * df), z = 3.09;
    return df * std::pow(1.0 - k + z * std::sqrt(k), 3.0);
}

// Positions of the corpus at which, without the noise, at least three root moves share the best
// score at `depth`, and whose exhaustive search is small.
std::vector<TPosition> TiedPositions(int depth, int count) {
    std::vector<TPosition> out;
    for (const auto& entry : Corpus()) {
        if (int(out.size()) == count) break;
        const TPosition& pos = entry.Position;
        if (!Contact(pos) || CountMoves(pos) < 3) continue;
        if (RunSearch(TEngine::FastExhaustive, pos, depth, 4000).Stopped) continue;
        std::vector<std::int32_t> scores;
        for (const TMove m : pos.GenerateMoves()) {
            TPosition child = pos;
            child.MakeMove(m);
            child.SetTurn(TurnToggle);
            scores.push_back(
                NegateScore(RunSearch(TEngine::FastExhaustive, child, depth - 1).Score));
        }
        const std::int32_t best = *std::max_element(scores.begin(), scores.end());
        if (best != LowestScore && std::count(scores.begin(), scores.end(), best) >= 3)
            out.push_back(pos);
    }
    return out;
}

// The thinking-time driver's way to a depth: the depth before, then this one going on from it
// (only its last iteration, on the table the first left), both drawing from one generator.
TSearchResult SearchContinued(const TPosition& pos, std::int32_t depth, TRandom* noise,
                              std::int32_t threads = 1) {
    TSearchOptions options;
    options.Noise = noise;
    options.Threads = threads;
    const TSearchResult before = Search(pos, depth - 1, options);
    const TSearchOptions::TContinued continued{before.Move, before.Nodes};
    options.Continued = &continued;
    return Search(pos, depth, options);
}

// With the noise on, the normal search chooses each move, with each score, as often as the
// exhaustive one does, whether it runs every iteration itself or goes on from the depth before:
// a chi-square test of the samples' counts, over independent seeds (no two searches share one),
// at depths where the table and the pruning are at work.
TEST(ContactSearch, ChoosesEachMoveWithTheExhaustiveSearchsProbability) {
    const int searches = ScaledCount(1500);
    for (const int depth : {3, 4}) {
        const std::vector<TPosition> positions = TiedPositions(depth, 2);
        ASSERT_EQ(positions.size(), 2u);
        for (const TPosition& pos : positions) {
            SCOPED_TRACE("depth " + std::to_string(depth) + " at " + FormatPosition(pos));
            // Counts per (move, score) for the exhaustive [0], the normal [1] and the continued
            // normal [2] search.
            std::map<std::pair<std::uint32_t, std::int32_t>, std::array<int, 3>> counts;
            for (int i = 0; i < searches; ++i) {
                for (int mode = 0; mode < 2; ++mode) {
                    const TOutcome o =
                        RunSearch(mode == 0 ? TEngine::FastExhaustive : TEngine::Fast, pos, depth,
                                  0, std::int64_t(2 * i + mode + 1000 * depth));
                    ++counts[{o.Move.Pack(), o.Score}][std::size_t(mode)];
                }
                TRandom noise(std::uint64_t(1000000 + i + 1000 * depth));
                const TSearchResult r = SearchContinued(pos, depth, &noise);
                ++counts[{r.Move.Pack(), r.Score}][2];
            }
            for (const std::size_t mode : {1u, 2u}) {
                // Outcomes rarer than 5 expected in a sample are pooled.
                std::vector<std::array<int, 2>> cells;
                std::array<int, 2> rare{0, 0};
                for (const auto& [outcome, all] : counts) {
                    const std::array<int, 2> c{all[0], all[mode]};
                    if (c[0] + c[1] < 10)
                        rare = {rare[0] + c[0], rare[1] + c[1]};
                    else
                        cells.push_back(c);
                }
                if (rare[0] + rare[1] > 0) cells.push_back(rare);
                double chi = 0;
                for (const auto& c : cells) {
                    const double expected = (c[0] + c[1]) / 2.0;
                    chi += (c[0] - expected) * (c[0] - expected) / expected +
                           (c[1] - expected) * (c[1] - expected) / expected;
                }
                ASSERT_GE(cells.size(), 3u) << "too few outcomes to compare";
                const int df = int(cells.size()) - 1;
                EXPECT_LT(chi, ChiSquareLimit(df))
                    << cells.size() << " outcomes, " << (mode == 1 ? "whole" : "continued");
                std::printf(
                    "[ figure   ] depth %d, %s: chi-square %.1f with %d degrees of freedom\n",
                    depth, mode == 1 ? "whole" : "continued", chi, df);
            }
        }
    }
}

// Going on from the depth before answers exactly what the whole search answers, with the noise
// off, on one and two threads (the threads share out the deeper iterations), and also after a
// search of another position (the table then holds that one's entries and its choice is not a
// move here).
TEST(ContactSearch, GoingOnFromTheDepthBeforeAnswersAsTheWholeSearch) {
    std::vector<const TPosition*> positions;
    for (const auto& entry : Corpus())
        if (Contact(entry.Position) && entry.Position.Winner() == NoWinner)
            positions.push_back(&entry.Position);
    std::shuffle(positions.begin(), positions.end(), TRng(41));
    const int count = std::min<int>(ScaledCount(150), int(positions.size()));
    int compared = 0;
    for (int k = 0; k < count; ++k) {
        const TPosition& pos = *positions[std::size_t(k)];
        const std::int32_t depth = 2 + k % 7;  // 2..8
        const std::int32_t threads = k % 2 == 0 ? 1 : 2;
        SCOPED_TRACE(FormatPosition(pos) + " depth " + std::to_string(depth) + " threads " +
                     std::to_string(threads));
        const TSearchResult whole = Search(pos, depth, {});
        const TSearchResult continued = SearchContinued(pos, depth, nullptr, threads);
        EXPECT_EQ(continued.Move, whole.Move);
        EXPECT_EQ(continued.Score, whole.Score);
        EXPECT_EQ(continued.Kind, whole.Kind);
        EXPECT_EQ(continued.Depth, whole.Depth);
        EXPECT_FALSE(continued.Stopped);

        // After another position's search, its move handed on as the choice.
        const TPosition& other = *positions[std::size_t(k + 1) % positions.size()];
        const TSearchResult before = Search(other, depth - 1, {});
        TSearchOptions options;
        options.Threads = threads;
        const TSearchOptions::TContinued stranger{before.Move, before.Nodes};
        options.Continued = &stranger;
        const TSearchResult after = Search(pos, depth, options);
        EXPECT_EQ(after.Move, whole.Move);
        EXPECT_EQ(after.Score, whole.Score);
        ++compared;
    }
    EXPECT_GE(compared, ScaledCount(150));
}

}  // namespace
}  // namespace pinarki::test
