// The race puzzle's goal, its children in the order of trial and the beam search.
#include "racepuzzle.h"

#include <algorithm>
#include <cstdlib>

#include "movegen.h"
#include "position.h"

namespace pinarki {

TRacePuzzle::TRacePuzzle(const TPosition& pos, std::uint8_t side) : Side(side) {
    const Bitboard own = pos.Pieces(side), target = pos.Target(side);
    Still = pos.Pieces(side == CellWhite ? CellBlack : CellWhite);
    if (pos.HomeRuleInForce()) {
        // The other side's pieces in the target count for the side and never move here, so the
        // side fills the rest; with none left to fill it could never hold a target square.
        Goal = target & ~Still;
        Solvable = Goal != 0;
    } else {
        Goal = target;
        Solvable = (Still & target) == 0;
    }
    Solvable = Solvable && PopCount(own) >= PopCount(Goal);
}

int TRacePuzzle::Estimate(Bitboard own) const {
    const Bitboard open = Goal & ~own;
    int sum = 0;
    for (Bitboard b = own & ~Goal; b; b &= b - 1) {
        const int sq = LowestSquare(b);
        int nearest = 64;
        for (Bitboard g = open; g; g &= g - 1) {
            const int t = LowestSquare(g);
            const int d = std::abs(FileOf(t) - FileOf(sq)) + std::abs(RankOf(t) - RankOf(sq));
            nearest = std::min(nearest, d);
        }
        sum += nearest;
    }
    return sum + 2 * Bound(own);
}

void AddRaceChildren(const TRacePuzzle& puzzle, Bitboard own, std::vector<TRaceChild>& out) {
    const TMoveMasks masks(own | puzzle.Still);
    const TRacePuzzle::TCounts counts = puzzle.Count(own);
    for (Bitboard b = own; b; b &= b - 1) {
        const int from = LowestSquare(b);
        for (Bitboard d = Destinations(masks, from); d; d &= d - 1) {
            const int to = LowestSquare(d);
            const Bitboard child = own ^ SquareBB(from) ^ SquareBB(to);
            // The bound first; among equal bounds the move that goes furthest towards the goal.
            const int gain = puzzle.Progress(to) - puzzle.Progress(from);
            out.push_back({child,
                           {SquareOf(from), SquareOf(to)},
                           counts.After(puzzle, from, to).Bound() * 64 + 32 - gain});
        }
    }
}

TBeamResult BeamSearch(const TRacePuzzle& puzzle, Bitboard own, int width, int maxLayers,
                       TSolveControl& control) {
    TBeamBuffers buffers;
    return BeamSearch(puzzle, own, width, maxLayers, control, buffers);
}

TBeamResult BeamSearch(const TRacePuzzle& puzzle, Bitboard own, int width, int maxLayers,
                       TSolveControl& control, TBeamBuffers& buffers) {
    if (!puzzle.Solvable) return {};
    if (puzzle.Solved(own)) return {NullMove, 0};
    std::vector<TBeamNode>&layer = buffers.Layer, &next = buffers.Next;
    std::vector<TRaceChild>& children = buffers.Children;
    layer.assign(1, {own, NullMove, 0});
    for (int depth = 1; depth <= maxLayers && !layer.empty(); ++depth) {
        next.clear();
        for (const TBeamNode& node : layer) {
            children.clear();
            AddRaceChildren(puzzle, node.Own, children);
            for (const TRaceChild& c : children) {
                if (!control.Tick()) return {};
                const TMove first = depth == 1 ? c.Move : node.First;
                if (puzzle.Solved(c.Own)) return {first, depth};
                next.push_back({c.Own, first, puzzle.Estimate(c.Own)});
            }
        }
        // One copy of each position (any of its first moves leads to a solution as long), then
        // the best `width` of them; ties go by the bitboard so that the search is the same on
        // every run.
        std::sort(next.begin(), next.end(),
                  [](const TBeamNode& a, const TBeamNode& b) { return a.Own < b.Own; });
        next.erase(
            std::unique(next.begin(), next.end(),
                        [](const TBeamNode& a, const TBeamNode& b) { return a.Own == b.Own; }),
            next.end());
        const auto better = [](const TBeamNode& a, const TBeamNode& b) {
            return a.Score != b.Score ? a.Score < b.Score : a.Own < b.Own;
        };
        if (next.size() > std::size_t(width)) {
            std::nth_element(next.begin(), next.begin() + width, next.end(), better);
            next.resize(std::size_t(width));
        }
        std::swap(layer, next);
    }
    return {};
}

}  // namespace pinarki
