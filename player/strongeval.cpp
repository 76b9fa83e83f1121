#include "strongeval.h"

#include "position.h"
#include "strongweights.h"

namespace pinarki {

namespace {

// A board turned half a turn: square (f, r) goes to (7 - f, 9 - r), which is bit 63 - i for bit
// i, so the turn is the reversal of the 64 bits.
Bitboard HalfTurn(Bitboard b) {
    b = __builtin_bswap64(b);
    b = ((b >> 1) & 0x5555555555555555ull) | ((b & 0x5555555555555555ull) << 1);
    b = ((b >> 2) & 0x3333333333333333ull) | ((b & 0x3333333333333333ull) << 2);
    return ((b >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((b & 0x0F0F0F0F0F0F0F0Full) << 4);
}

constexpr Bitboard RanksFrom(int lowest) {  // ranks lowest..8 of every file
    Bitboard b = 0;
    for (int sq = 0; sq < 64; ++sq)
        if (RankOf(sq) >= lowest) b |= SquareBB(sq);
    return b;
}
constexpr Bitboard NotRank8 = ~RanksFrom(8), NotRank1 = RanksFrom(2);
constexpr Bitboard RanksTo6 = ~RanksFrom(7), RanksFrom3 = RanksFrom(3);

// Files plus ranks still to go to h8.
constexpr int CornerDistance(int sq) {
    return 14 - FileOf(sq) - (RankOf(sq) - 1);
}

// The squares from which a jump over an occupied square lands in `x`.
inline Bitboard JumpsInto(Bitboard x, Bitboard occupied) {
    return ((x >> 16) & (occupied >> 8)) | ((x << 16) & (occupied << 8)) |
           ((x >> 2) & (occupied >> 1) & RanksTo6) | ((x << 2) & (occupied << 1) & RanksFrom3);
}
// The squares next to `x` along a file or a rank.
inline Bitboard Neighbours(Bitboard x) {
    return (x << 8) | (x >> 8) | ((x & NotRank8) << 1) | ((x & NotRank1) >> 1);
}

// The pieces' moves to their target are counted up to this many; a piece walled in counts so.
constexpr int MovesCap = 12;

struct TSideFigures {
    std::int32_t AtDistance[15] = {};
    std::int32_t Straggler = 0;
    std::int32_t Moves = 0;
    std::int32_t MovesStraggler = 0;
    std::int32_t AtHome = 0;
    std::int32_t Blockers = 0;
    std::int32_t InTarget = 0;
    std::int32_t ForwardJumps = 0;
};

// One side's figures on its own board (travelling towards h8). The enemy pieces in the target
// count as gone for the moves still needed: they leave it in the end, or under the home rule
// they fill their squares, which the pieces then need not reach.
TSideFigures Side(Bitboard own, Bitboard enemy, Bitboard target, Bitboard start) {
    TSideFigures s;
    const Bitboard occupied = own | enemy, enemyGoing = enemy & target;
    for (Bitboard b = own; b; b &= b - 1) {
        const int d = CornerDistance(LowestSquare(b));
        ++s.AtDistance[d];
        if (d > s.Straggler) s.Straggler = d;
    }
    s.AtHome = PopCount(own & start);
    s.Blockers = PopCount(enemy & target);
    s.InTarget = PopCount(own & target);
    const Bitboard empty = ~occupied;
    s.ForwardJumps = PopCount(
        own & (((occupied >> 8) & (empty >> 16)) | ((occupied >> 1) & (empty >> 2) & RanksTo6)));

    // The moves a piece needs alone, the others standing still: reach[k] holds every square from
    // which the target is k moves away or fewer. A move into it ends with a step onto a free
    // square of it, or with a jump chain whose landings are all free.
    const Bitboard free = empty | enemyGoing;
    Bitboard reach = target;
    for (int k = 0; k < MovesCap; ++k) {
        const Bitboard behind = own & ~reach;
        if (behind == 0) break;
        s.Moves += PopCount(behind);
        s.MovesStraggler = k + 1;
        Bitboard chain = reach & free;
        for (;;) {
            const Bitboard more = chain | (JumpsInto(chain, occupied & ~enemyGoing) & free);
            if (more == chain) break;
            chain = more;
        }
        reach |= Neighbours(reach & free) | JumpsInto(chain, occupied & ~enemyGoing) | chain;
    }
    return s;
}

}  // namespace

TStrongFeatures StrongFeatures(const TPosition& pos) {
    const bool homeRule = pos.HomeRule();
    const Bitboard white = pos.Pieces(CellWhite), black = pos.Pieces(CellBlack);
    const TSideFigures w = Side(white, black, pos.Target(CellWhite), pos.StartArea(CellWhite));
    const TSideFigures b = Side(HalfTurn(black), HalfTurn(white), HalfTurn(pos.Target(CellBlack)),
                                HalfTurn(pos.StartArea(CellBlack)));
    const bool whiteToMove = pos.GetTurn() == CellWhite;
    const TSideFigures& us = whiteToMove ? w : b;
    const TSideFigures& them = whiteToMove ? b : w;

    TStrongFeatures f{};
    for (int d = 0; d < 15; ++d) f[FeatureAtDistance0 + d] = us.AtDistance[d] - them.AtDistance[d];
    f[FeatureStraggler] = us.Straggler - them.Straggler;
    f[FeatureMoves] = us.Moves - them.Moves;
    f[FeatureMovesStraggler] = us.MovesStraggler - them.MovesStraggler;
    f[FeatureAtHome] = us.AtHome - them.AtHome;
    // Under the standard rules an enemy piece in one's target is measured by its own side's
    // figures (a piece that never left home); no figure rewards keeping one's own there, which
    // would pay a side for walling the other out and stall the game.
    f[FeatureHomeRuleBlockers] = homeRule ? us.Blockers - them.Blockers : 0;
    f[FeatureForwardJumps] = us.ForwardJumps - them.ForwardJumps;
    f[FeatureTempo] = 1;
    // The armies have passed each other when every white piece is further along the diagonal
    // than every black one: the two stragglers together lie within the board's diagonal span.
    const bool race = us.Straggler + them.Straggler < 14;
    f[FeatureRaceTempo] = race ? 1 : 0;
    f[FeatureRaceMoves] = race ? f[FeatureMoves] : 0;
    // A piece still at home while the enemy arrives there walls itself in, and a side that keeps
    // one at home can never fill its own target: its games end lost or never.
    f[FeatureLateHome] = us.AtHome * them.InTarget - them.AtHome * us.InTarget;
    return f;
}

std::int32_t StrongEvaluate(const TPosition& pos, const TStrongWeights& weights) {
    const TStrongFeatures f = StrongFeatures(pos);
    std::int32_t score = 0;
    for (int i = 0; i < StrongFeatureCount; ++i) score += f[i] * weights[i];
    return score > StrongScoreBound    ? StrongScoreBound
           : score < -StrongScoreBound ? -StrongScoreBound
                                       : score;
}

std::int32_t StrongEvaluate(const TPosition& pos) {
    return StrongEvaluate(pos, FittedWeights);
}

}  // namespace pinarki
