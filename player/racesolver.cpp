// The race solver.
//
// 1. The puzzle. One side moves alone; the other side's pieces stand where they are, as stones
//    to jump over and squares to keep off. The side has solved it when every square of its goal
//    holds one of its pieces: the whole target under the normal rules (none solves it while the
//    other side holds a target square), the target squares the other side does not hold under the
//    home rule (the other side's pieces there count for the side, and since they stand still the
//    side fills the rest, which puts one of its own pieces in the target as the rule asks). The
//    answer is the least number of moves that does it; a state is the side's bitboard alone.
//
// 2. The bound. Take any solution and, for every goal square, the piece that ends on it. Each
//    move moves one piece, so the moves add up over the pieces. A piece that ends on a goal
//    square it did not start on moves at least once; and a jump keeps the parity of its file and
//    of its rank while a step changes exactly one of them, so a piece whose square and goal square
//    differ in both parities steps at least twice. Hence the solution has at least as many moves
//    as the cheapest assignment of pieces to goal squares, at cost 0 for a piece on its own
//    square, 2 between opposite parity classes and 1 otherwise. A piece already on a goal square
//    may keep it (swapping it for any other assignment never costs less, as the parity distance
//    obeys the triangle inequality), so the cheapest assignment sends the pieces off the goal to
//    the open goal squares: one move per open square, plus one for every square no piece of a
//    non-opposite class can take. By Hall's condition on the four classes (any two classes
//    together are reachable from all four) that surplus is the largest, over the classes c, of
//    open(c) - (pieces off the goal outside the class opposite c). So the bound never exceeds the
//    moves left: it is admissible.
//
// 3. The search. Iterative-deepening A*: depth-first, pruning every position whose moves made
//    plus bound exceed the threshold, the threshold raised each round to the least sum pruned.
//    With an admissible bound the first solution found is a shortest one (every shorter line was
//    searched in an earlier round and found nothing), and a round that ends without one proves
//    the least sum pruned to be a lower bound of the answer. A table keyed on the side's bitboard
//    remembers, for a position whose whole subtree failed, the least sum pruned there less its
//    depth: every solution from it is at least that long (each one is either searched or cut at a
//    position whose sum is at most its length), so this bound is admissible too and is taken as
//    the larger of the two whenever the position comes again, by transposition or in a later
//    round. The children are tried by their bound, then by how far the move goes towards the
//    goal, so the first line searched is usually a solution.
//
// 4. Exact or not. A beam search runs first (a few dozen positions a layer, each layer kept by an
//    estimate of the moves left that counts steps to the nearest open square) and hands over a
//    solution, its length an upper bound. IDA* then raises its threshold until it finds a shorter
//    solution or reaches that length; either way the answer is exact. When the node budget runs
//    out first, or the caller stops, the answer is the beam's solution, not exact, and Lower is
//    the last threshold reached (proven). Moves is -1 when no solution is known: the puzzle has
//    none (Lower -1 then) or the beam did not finish.
//
// 5. Separated armies. ArmiesSeparated holds when every white piece stands on a diagonal (file +
//    rank) at least two beyond every black piece's, and no piece of either side is left in the
//    other's target. Two pieces on diagonals two apart are never adjacent, so no piece can jump
//    over one of the other side (a jump goes over an adjacent piece), and a square one side could
//    step or jump to lies on its own side of the gap and is never held by the other. So, as long
//    as each side keeps its pieces on diagonals no nearer the other than its rearmost piece now
//    (white never below its lowest diagonal, black never above its highest), which every move
//    towards one's target keeps, neither side can touch, block or help the other, the condition
//    stays true, and each side's task is exactly the puzzle above with the other side's pieces
//    irrelevant to it. Then the side to move, needing a moves, against the other side needing b
//    wins the race if and only if a <= b: it completes on its a-th move, the other side on its
//    b-th, which comes after the side to move's b-th. What it does not cover: a side that turns
//    back across the gap to obstruct (that costs it moves, but the solver does not price it).
//    With full armies no piece can be in the other's target while the diagonals are apart, so
//    the home rule, which counts such pieces, changes nothing in separated races.
#include "racesolver.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "position.h"
#include "racepuzzle.h"

namespace pinarki {

bool ArmiesSeparated(const TPosition& pos) {
    const Bitboard white = pos.Pieces(CellWhite), black = pos.Pieces(CellBlack);
    if ((white & pos.Target(CellBlack)) || (black & pos.Target(CellWhite))) return false;
    int lowestWhite = 15, highestBlack = -1;
    for (Bitboard b = white; b; b &= b - 1)
        lowestWhite = std::min(lowestWhite, Diagonal(LowestSquare(b)));
    for (Bitboard b = black; b; b &= b - 1)
        highestBlack = std::max(highestBlack, Diagonal(LowestSquare(b)));
    return lowestWhite >= highestBlack + 2;
}

namespace {

constexpr int Found = -1, Aborted = -2, Unreachable = INT_MAX;
constexpr int Never = 1 << 20;  // the table's bound for a position no line solves
constexpr int MaxLine = 512;    // no threshold goes beyond: a longer race is not searched

// What the search learnt of positions: at least Bound moves are left from Key. One entry per
// slot, the newest kept; entries of an earlier solve (another puzzle) are not read.
class TSolveTable {
  public:
    static constexpr int Bits = 18;

    void Reserve() {
        if (entries_.empty()) entries_.resize(std::size_t{1} << Bits);
    }
    void NewSolve() {
        Reserve();
        if (++generation_ == 0) {
            std::fill(entries_.begin(), entries_.end(), TEntry{});
            generation_ = 1;
        }
    }
    int Probe(Bitboard key) const {
        const TEntry& e = entries_[Slot(key)];
        return e.Key == key && e.Generation == generation_ ? e.Bound : 0;
    }
    void Store(Bitboard key, int bound) {
        entries_[Slot(key)] = {key, generation_, std::int32_t(std::min(bound, Never))};
    }

  private:
    struct TEntry {
        Bitboard Key = 0;
        std::uint32_t Generation = 0;
        std::int32_t Bound = 0;
    };
    static std::size_t Slot(Bitboard key) {
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - Bits));
    }

    std::vector<TEntry> entries_;
    std::uint32_t generation_ = 0;
};

// The table and the stack of children outlive a solve, so that solving again allocates nothing.
struct TSolveMemory {
    TSolveTable Table;
    std::vector<TRaceChild> Children;
};

TSolveMemory& Memory() {
    thread_local std::unique_ptr<TSolveMemory> memory = std::make_unique<TSolveMemory>();
    return *memory;
}

}  // namespace

void PrepareRaceSolver() {
    Memory().Table.Reserve();
}

namespace {

class TIda {
  public:
    TIda(const TRacePuzzle& puzzle, TSolveControl& control, TSolveMemory& memory,
         std::uint64_t maxNodes)
        : puzzle_(puzzle),
          control_(control),
          table_(memory.Table),
          stack_(memory.Children),
          maxNodes_(maxNodes) {}

    // Found (the line is in Line()), Aborted, or the least sum pruned.
    int Round(Bitboard own, int threshold) { return Search(own, 0, threshold); }
    TMove First() const { return line_[0]; }
    int Length() const { return length_; }

  private:
    int Search(Bitboard own, int depth, int threshold) {
        if (!control_.Tick() || control_.Nodes > maxNodes_) return Aborted;
        if (puzzle_.Solved(own)) {
            length_ = depth;
            return Found;
        }
        if (depth >= MaxLine) return Aborted;
        const std::size_t base = stack_.size();
        AddRaceChildren(puzzle_, own, stack_);
        // A child whose own bound already passes the threshold is cut without a look at the
        // table; what the table knows of the others sharpens their bound, and their order.
        int least = Unreachable;
        std::size_t kept = base;
        for (std::size_t i = base; i < stack_.size(); ++i) {
            TRaceChild c = stack_[i];
            int bound = c.Key >> 6;
            if (depth + 1 + bound <= threshold) {
                bound = std::max(bound, table_.Probe(c.Own));
                c.Key = bound * 64 + (c.Key & 63);
            }
            if (depth + 1 + bound > threshold)
                least = std::min(least, depth + 1 + bound);
            else
                stack_[kept++] = c;
        }
        stack_.resize(kept);
        std::sort(stack_.begin() + std::ptrdiff_t(base), stack_.end(),
                  [](const TRaceChild& a, const TRaceChild& b) { return a.Key < b.Key; });
        for (std::size_t i = base; i < stack_.size(); ++i) {
            const TRaceChild c = stack_[i];
            line_[std::size_t(depth)] = c.Move;
            const int r = Search(c.Own, depth + 1, threshold);
            if (r == Found || r == Aborted) {
                stack_.resize(base);
                return r;
            }
            least = std::min(least, r);
        }
        stack_.resize(base);
        if (least != Unreachable)
            table_.Store(own, least - depth);
        else
            table_.Store(own, Never);
        return least;
    }

    const TRacePuzzle& puzzle_;
    TSolveControl& control_;
    TSolveTable& table_;
    std::vector<TRaceChild>& stack_;
    std::uint64_t maxNodes_;
    std::array<TMove, MaxLine> line_{};
    int length_ = -1;
};

}  // namespace

TRaceSolution SolveRace(const TPosition& pos, std::uint8_t side, const TRaceSolveBudget& budget) {
    const TRacePuzzle puzzle(pos, side);
    const Bitboard own = pos.Pieces(side);
    TRaceSolution solution;
    if (!puzzle.Solvable) {
        solution.Lower = -1;
        return solution;
    }
    if (puzzle.Solved(own)) {
        solution.Moves = 0;
        solution.Exact = true;
        return solution;
    }
    TSolveControl control{budget.Pump, budget.Stop};
    const TBeamResult beam = BeamSearch(puzzle, own, 32, 200, control);
    solution.First = beam.First;
    solution.Moves = beam.Moves;
    solution.Lower = puzzle.Bound(own);

    TSolveMemory& memory = Memory();
    memory.Table.NewSolve();
    memory.Children.reserve(std::size_t{64} * 1024);
    TIda ida(puzzle, control, memory, budget.MaxNodes);
    for (int threshold = solution.Lower; !control.Stopped;) {
        if (beam.Moves >= 0 && threshold >= beam.Moves) {
            solution.Exact = true;  // nothing shorter than the beam's solution exists
            solution.Lower = beam.Moves;
            break;
        }
        const int r = ida.Round(own, threshold);
        if (r == Found) {
            solution.First = ida.First();
            solution.Moves = ida.Length();
            solution.Lower = ida.Length();
            solution.Exact = true;
            break;
        }
        if (r == Aborted) break;
        if (r >= Never) {
            // Every line ends or is cut by the table's "never" before the threshold: no solution.
            solution = {};
            solution.Lower = -1;
            break;
        }
        threshold = r;
        solution.Lower = std::max(solution.Lower, threshold);
    }
    solution.Nodes = control.Nodes;
    return solution;
}

}  // namespace pinarki
