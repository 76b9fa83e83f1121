#include "strongeval.h"

#include "movegen.h"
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
constexpr Bitboard RanksTo6 = ~RanksFrom(7);

// Files plus ranks still to go to h8.
constexpr int CornerDistance(int sq) {
    return 14 - FileOf(sq) - (RankOf(sq) - 1);
}

// The least number of single steps that bring the pieces onto the target's squares, counted
// along files and along ranks apart: the sum, over each line between two files (two ranks), of
// how many more pieces than target squares lie behind it (or fewer), since every surplus piece
// must cross that line. Each count is exact for its own coordinate, so the sum is the cost of
// the best assignment of pieces to squares if a piece's two coordinates could be assigned apart,
// and a lower bound on the real assignment's cost. Unlike a distance to the far corner it does
// not pay for driving a piece deeper than the squares left to fill.
int Transport(Bitboard own, Bitboard target) {
    int steps = 0;
    for (int k = 0; k < 7; ++k) {
        const Bitboard files = (Bitboard(1) << (8 * (k + 1))) - 1;       // files a..(k + 1)
        const Bitboard ranks = 0x0101010101010101ull * ((2u << k) - 1);  // ranks 1..(k + 1)
        const int f = PopCount(own & files) - PopCount(target & files);
        const int r = PopCount(own & ranks) - PopCount(target & ranks);
        steps += (f < 0 ? -f : f) + (r < 0 ? -r : r);
    }
    return steps;
}

struct TSideFigures {
    Bitboard Own = 0;  // on the side's own board
    std::int32_t Straggler = 0;
    std::int32_t AtHome = 0;
    std::int32_t Blockers = 0;
    std::int32_t InTarget = 0;
    std::int32_t ForwardJumps = 0;
    std::int32_t Transport = 0;
};

// One side's figures on its own board (travelling towards h8).
TSideFigures Side(Bitboard own, Bitboard enemy, Bitboard target, Bitboard start) {
    TSideFigures s;
    const Bitboard occupied = own | enemy;
    s.Own = own;
    for (Bitboard b = own; b; b &= b - 1) {
        const int d = CornerDistance(LowestSquare(b));
        if (d > s.Straggler) s.Straggler = d;
    }
    s.AtHome = PopCount(own & start);
    s.Blockers = PopCount(enemy & target);
    s.InTarget = PopCount(own & target);
    s.Transport = Transport(own, target);
    const Bitboard empty = ~occupied;
    s.ForwardJumps = PopCount(
        own & (((occupied >> 8) & (empty >> 16)) | ((occupied >> 1) & (empty >> 2) & RanksTo6)));

    return s;
}

// Both sides' figures, the side to move's first.
struct TFigures {
    TSideFigures Us, Them;
    int Squares;   // the first feature of the layout's table of squares
    int Stalling;  // the side to move's stalling flag less the other's
    bool HomeRule;
    bool Race;
};

TFigures Figures(const TPosition& pos) {
    const Bitboard white = pos.Pieces(CellWhite), black = pos.Pieces(CellBlack);
    const TSideFigures w = Side(white, black, pos.Target(CellWhite), pos.StartArea(CellWhite));
    const TSideFigures b = Side(HalfTurn(black), HalfTurn(white), HalfTurn(pos.Target(CellBlack)),
                                HalfTurn(pos.StartArea(CellBlack)));
    const bool whiteToMove = pos.GetTurn() == CellWhite;
    TFigures f{whiteToMove ? w : b, whiteToMove ? b : w, 0, 0, pos.HomeRuleInForce(), false};
    // Under the standard rules a side whose pieces fill the last squares of the enemy's target
    // holds the game: the enemy cannot win and it cannot either, for want of those pieces.
    if (!f.HomeRule) {
        const Bitboard whiteFull = pos.Target(CellWhite) & ~pos.Occupied();
        const Bitboard blackFull = pos.Target(CellBlack) & ~pos.Occupied();
        const int whiteStalls = blackFull == 0 && (pos.Target(CellBlack) & white) != 0;
        const int blackStalls = whiteFull == 0 && (pos.Target(CellWhite) & black) != 0;
        f.Stalling = whiteToMove ? whiteStalls - blackStalls : blackStalls - whiteStalls;
    }
    // The rectangle's areas hold twelve squares, the triangle's ten.
    f.Squares = PopCount(pos.StartArea(CellWhite) | pos.StartArea(CellBlack)) >= 24
                    ? FeatureSquareRectangle
                    : FeatureSquareTriangle;
    // The armies have passed each other when every white piece is further along the diagonal
    // than every black one: the two stragglers together lie within the board's diagonal span.
    f.Race = f.Us.Straggler + f.Them.Straggler < 14;
    return f;
}

// The features other than the squares'.
void Figured(const TFigures& f, TStrongFeatures& out) {
    const TSideFigures &us = f.Us, &them = f.Them;
    out[FeatureStraggler] = us.Straggler - them.Straggler;
    out[FeatureAtHome] = us.AtHome - them.AtHome;
    // Under the standard rules an enemy piece in one's target is measured by its own side's
    // figures (a piece that never left home); no figure rewards keeping one's own there, which
    // would pay a side for walling the other out and stall the game.
    out[FeatureHomeRuleBlockers] = f.HomeRule ? us.Blockers - them.Blockers : 0;
    out[FeatureForwardJumps] = us.ForwardJumps - them.ForwardJumps;
    out[FeatureTempo] = 1;
    out[FeatureRaceTempo] = f.Race ? 1 : 0;
    // A piece still at home while the enemy arrives there walls itself in, and a side that keeps
    // one at home can never fill its own target: its games end lost or never.
    out[FeatureLateHome] = us.AtHome * them.InTarget - them.AtHome * us.InTarget;
    out[FeatureStalling] = f.Stalling;
    out[FeatureTransport] = us.Transport - them.Transport;
}

}  // namespace

bool ShutInAtHome(const TPosition& pos, std::uint8_t side) {
    const Bitboard start = pos.StartArea(side), home = pos.Pieces(side) & start;
    if (home == 0) return false;
    // A flood from the pieces at home over the squares they could step or jump to.
    const TMoveMasks masks(pos.Occupied());
    for (Bitboard reach = home, frontier = home; frontier;) {
        const Bitboard next = StepOrJumpFrom(masks, frontier);
        if (next & ~start) return false;
        frontier = next & ~reach;
        reach |= frontier;
    }
    return true;
}

std::string StrongFeatureName(int feature) {
    if (feature < FeatureStraggler) {
        const int sq = feature % 64;
        return std::string(feature < FeatureSquareTriangle ? "rectangle " : "triangle ") +
               char('a' + FileOf(sq)) + char('0' + RankOf(sq));
    }
    constexpr const char* names[] = {"straggler",     "at home",  "home-rule blockers",
                                     "forward jumps", "tempo",    "race tempo",
                                     "late at home",  "stalling", "transport"};
    return names[feature - FeatureStraggler];
}

TStrongFeatures StrongFeatures(const TPosition& pos) {
    const TFigures fig = Figures(pos);
    TStrongFeatures f{};
    for (Bitboard b = fig.Us.Own; b; b &= b - 1) ++f[fig.Squares + LowestSquare(b)];
    for (Bitboard b = fig.Them.Own; b; b &= b - 1) --f[fig.Squares + LowestSquare(b)];
    Figured(fig, f);
    return f;
}

std::int32_t StrongEvaluate(const TPosition& pos, const TStrongWeights& weights) {
    const TFigures fig = Figures(pos);
    std::int32_t score = 0;
    const std::int32_t* squares = weights.data() + fig.Squares;
    for (Bitboard b = fig.Us.Own; b; b &= b - 1) score += squares[LowestSquare(b)];
    for (Bitboard b = fig.Them.Own; b; b &= b - 1) score -= squares[LowestSquare(b)];
    TStrongFeatures f;
    Figured(fig, f);
    for (int i = FeatureStraggler; i < StrongFeatureCount; ++i) score += f[i] * weights[i];
    // Under the standard rules a side whose last pieces at home the enemy has shut in cannot
    // lose while they stay so, nor the enemy win: neither can fill its target. The one that
    // shut them in sees no more than a draw in it, and so opens the way out again when ahead.
    // The flood runs only where its answer could change the score.
    if (!fig.HomeRule && score != 0 &&
        ShutInAtHome(pos, score > 0 ? pos.GetTurn() ^ 1 : pos.GetTurn()))
        score = 0;
    return score > StrongScoreBound    ? StrongScoreBound
           : score < -StrongScoreBound ? -StrongScoreBound
                                       : score;
}

std::int32_t StrongEvaluate(const TPosition& pos) {
    return StrongEvaluate(pos, FittedWeights);
}

}  // namespace pinarki
