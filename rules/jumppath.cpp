#include "jumppath.h"

#include "movegen.h"

namespace pinarki {

TJumpPath JumpPath(const TPosition& pos, TMove move) {
    TJumpPath path;
    const int from = IndexOf(move.From), to = IndexOf(move.To);
    if (from == to || !(pos.Occupied() & SquareBB(from)) || (pos.Occupied() & SquareBB(to)))
        return path;
    // The jump graph is the one the moves are generated from; the moving piece's own square
    // never matters to it (see TMoveMasks).
    const TMoveMasks m(pos.Occupied());
    const Bitboard b = SquareBB(from);
    const int df = FileOf(to) - FileOf(from), dr = RankOf(to) - RankOf(from);
    const bool step = (df == 1 && dr == 0 && (m.StepUpFile & b)) ||
                      (df == -1 && dr == 0 && (m.StepDownFile & b)) ||
                      (df == 0 && dr == 1 && (m.StepUpRank & b)) ||
                      (df == 0 && dr == -1 && (m.StepDownRank & b));
    if (step) {
        path.Squares[0] = std::uint8_t(to);
        path.Length = 1;
        return path;
    }
    // Breadth first from the origin, so the first time the destination is met is by a
    // shortest chain; each square remembers the one it was jumped to from.
    std::array<std::int8_t, 64> previous;
    previous.fill(-1);
    std::array<std::uint8_t, 64> queue{};
    int head = 0, tail = 0;
    queue[tail++] = std::uint8_t(from);
    previous[std::size_t(from)] = std::int8_t(from);
    while (head < tail && previous[std::size_t(to)] < 0) {
        const int sq = queue[head++];
        const Bitboard s = SquareBB(sq);
        const std::pair<Bitboard, int> jumps[] = {
            {m.JumpUpFile, 16}, {m.JumpUpRank, 2}, {m.JumpDownFile, -16}, {m.JumpDownRank, -2}};
        for (const auto& [mask, delta] : jumps) {
            if (!(mask & s) || previous[std::size_t(sq + delta)] >= 0) continue;
            previous[std::size_t(sq + delta)] = std::int8_t(sq);
            queue[tail++] = std::uint8_t(sq + delta);
        }
    }
    if (previous[std::size_t(to)] < 0) return path;
    int length = 0;
    for (int sq = to; sq != from; sq = previous[std::size_t(sq)]) ++length;
    path.Length = length;
    for (int sq = to, i = length - 1; sq != from; sq = previous[std::size_t(sq)], --i)
        path.Squares[std::size_t(i)] = std::uint8_t(sq);
    return path;
}

}  // namespace pinarki
