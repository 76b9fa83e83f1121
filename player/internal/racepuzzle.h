// One side's race as a puzzle for one player: its pieces move, the other side's stand still, and
// the puzzle is solved when every square of the goal holds one of its pieces. The lower bound on
// the moves left and the beam search that finds a good solution fast live here; the exact search
// and the account of why its answer is exact open racesolver.cpp.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "search.h"
#include "types.h"

namespace pinarki {

class TPosition;

// The squares of one colour class: a chain of jumps keeps the parity of both the file and the
// rank, a step changes exactly one of them. Class c = file parity * 2 + rank parity, so c ^ 3 is
// the opposite class, two steps away.
inline constexpr std::array<Bitboard, 4> ParityClass = [] {
    std::array<Bitboard, 4> c{};
    for (int sq = 0; sq < 64; ++sq) c[(FileOf(sq) & 1) * 2 + (sq & 1)] |= SquareBB(sq);
    return c;
}();

// How far a square is along the way from white's corner to black's: file + rank - 1, 0 on a1,
// 14 on h8. White's target lies at the high end, black's at the low end.
constexpr int Diagonal(int sq) {
    return FileOf(sq) + RankOf(sq) - 1;
}

struct TRacePuzzle {
    Bitboard Still = 0;  // the other side's pieces
    Bitboard Goal = 0;   // the squares the side's pieces must all hold
    std::uint8_t Side = CellWhite;
    bool Solvable = false;  // false: no sequence of moves fills the goal

    TRacePuzzle(const TPosition& pos, std::uint8_t side);

    bool Solved(Bitboard own) const { return (own & Goal) == Goal; }

    // What the lower bound counts, by parity class: the open goal squares and the pieces off
    // the goal.
    struct TCounts {
        std::array<int, 4> Need{}, Have{};
        int NeedAll = 0, HaveAll = 0;

        // A lower bound on the moves left (see racesolver.cpp, "The bound").
        int Bound() const {
            int twice = 0;
            for (int c = 0; c < 4; ++c) twice = std::max(twice, Need[c] - (HaveAll - Have[c ^ 3]));
            return NeedAll + twice;
        }
        // The counts after the piece on `from` moved to `to`.
        TCounts After(const TRacePuzzle& p, int from, int to) const {
            TCounts n = *this;
            const int cf = Class(from), ct = Class(to);
            if (p.Goal & SquareBB(from)) {
                ++n.Need[cf], ++n.NeedAll;
            } else {
                --n.Have[cf], --n.HaveAll;
            }
            if (p.Goal & SquareBB(to)) {
                --n.Need[ct], --n.NeedAll;
            } else {
                ++n.Have[ct], ++n.HaveAll;
            }
            return n;
        }
    };
    static int Class(int sq) { return (FileOf(sq) & 1) * 2 + (sq & 1); }

    TCounts Count(Bitboard own) const {
        const Bitboard open = Goal & ~own, free = own & ~Goal;
        TCounts n;
        for (int c = 0; c < 4; ++c) {
            n.Need[c] = PopCount(open & ParityClass[c]);
            n.Have[c] = PopCount(free & ParityClass[c]);
            n.NeedAll += n.Need[c];
            n.HaveAll += n.Have[c];
        }
        return n;
    }
    int Bound(Bitboard own) const { return Count(own).Bound(); }

    // How far a square is along the side's way to its goal (higher: nearer).
    int Progress(int sq) const { return Side == CellWhite ? Diagonal(sq) : 14 - Diagonal(sq); }

    // The beam search's estimate of the moves left: not a bound, a guide. Every piece off the
    // goal counts its distance in steps to the nearest open goal square.
    int Estimate(Bitboard own) const;
};

// The solver's dealings with its caller: the node count, the pump and the stop.
struct TSolveControl {
    TPump* Pump = nullptr;
    const std::atomic<bool>* Stop = nullptr;
    std::uint64_t Nodes = 0;
    bool Stopped = false;

    // One more position; false once the caller wants the solver to stop.
    bool Tick() {
        ++Nodes;
        if (Pump != nullptr) (*Pump)();
        if (Stop != nullptr && Stop->load(std::memory_order_relaxed)) Stopped = true;
        return !Stopped;
    }
};

struct TBeamResult {
    TMove First = NullMove;
    std::int32_t Moves = -1;  // -1: no solution within the layers searched
};

// Every position reached by one move of the side whose pieces are `own`, with that move.
struct TRaceChild {
    Bitboard Own;
    TMove Move;
    std::int32_t Key;  // the order of trial: lower first
};

// A position of one of the beam's layers, with the first move of the line that reached it.
struct TBeamNode {
    Bitboard Own;
    TMove First;
    std::int32_t Score;
};

// The beam search's working lists; kept by a caller that searches often, so that once they
// have grown to their largest a search allocates nothing.
struct TBeamBuffers {
    std::vector<TBeamNode> Layer, Next;
    std::vector<TRaceChild> Children;
};

// Breadth-first by layers, keeping the `width` positions with the best estimate in each layer:
// the first layer that holds a solved position gives a solution and its first move. Gives up
// after `maxLayers` layers or when the control says stop.
TBeamResult BeamSearch(const TRacePuzzle& puzzle, Bitboard own, int width, int maxLayers,
                       TSolveControl& control);
TBeamResult BeamSearch(const TRacePuzzle& puzzle, Bitboard own, int width, int maxLayers,
                       TSolveControl& control, TBeamBuffers& buffers);

// Appends the children of `own` to `out` (no allocation once `out` has grown to its largest).
void AddRaceChildren(const TRacePuzzle& puzzle, Bitboard own, std::vector<TRaceChild>& out);

}  // namespace pinarki
