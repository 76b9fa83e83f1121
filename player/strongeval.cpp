#include "strongeval.h"

#include <array>
#include <bit>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "bitcount.h"
#include "movegen.h"
#include "position.h"
#include "strongweights.h"

namespace pinarki {

namespace {

// A board turned half a turn: square (f, r) goes to (7 - f, 9 - r), which is bit 63 - i for bit
// i, so the turn is the reversal of the 64 bits.
constexpr Bitboard HalfTurn(Bitboard b) {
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

// Bit counts. The x86-64 baseline the packages are built for has no popcnt instruction, so the
// figures below are compiled twice, once with it, and the processor's own choice is taken at run
// time (Figures); elsewhere PopCount is the target's own count already.
template <bool Hardware>
[[gnu::always_inline]] inline int Count(Bitboard b) {
    if constexpr (Hardware)
        return __builtin_popcountll(b);
    else
        return PopCount(b);
}

// The pieces behind each line between two files (files a..k + 1) and two ranks (ranks 1..k + 1).
struct TLineCounts {
    std::array<std::int8_t, 7> Files{}, Ranks{};
};

// The lines' masks: files a..(k + 1) and ranks 1..(k + 1), k from 0 to 6.
constexpr std::array<Bitboard, 7> FileMasks = [] {
    std::array<Bitboard, 7> m{};
    for (int k = 0; k < 7; ++k) m[std::size_t(k)] = (Bitboard(1) << (8 * (k + 1))) - 1;
    return m;
}();
constexpr std::array<Bitboard, 7> RankMasks = [] {
    std::array<Bitboard, 7> m{};
    for (int k = 0; k < 7; ++k) m[std::size_t(k)] = 0x0101010101010101ull * ((2u << k) - 1);
    return m;
}();
constexpr Bitboard FilesTo(int k) {
    return FileMasks[std::size_t(k)];
}
constexpr Bitboard RanksTo(int k) {
    return RankMasks[std::size_t(k)];
}

// The squares whose distance to h8 (files plus ranks) is at least d, d from 0 to 14.
constexpr std::array<Bitboard, 15> AtLeastFromCorner = [] {
    std::array<Bitboard, 15> m{};
    for (int d = 0; d < 15; ++d)
        for (int sq = 0; sq < 64; ++sq)
            if (CornerDistance(sq) >= d) m[std::size_t(d)] |= SquareBB(sq);
    return m;
}();

// The greatest distance to h8 of a piece of `own` (0 without one), by halving the range of
// distances rather than walking the pieces.
[[gnu::always_inline]] inline int Straggler(Bitboard own) {
    int low = 0, high = 14;  // the answer lies in [low, high]
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (own & AtLeastFromCorner[std::size_t(mid)])
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

template <bool Hardware>
[[gnu::always_inline]] inline TLineCounts LineCounts(Bitboard b) {
    TLineCounts c;
    for (int k = 0; k < 7; ++k) {
        c.Files[std::size_t(k)] = std::int8_t(Count<Hardware>(b & FilesTo(k)));
        c.Ranks[std::size_t(k)] = std::int8_t(Count<Hardware>(b & RanksTo(k)));
    }
    return c;
}

// A side's target on its own board in the two layouts, and its line counts made once.
constexpr Bitboard OwnTarget(const TLayout& layout) {
    Bitboard b = 0;
    for (int sq = 0; sq < 64; ++sq)
        if (layout[std::size_t(sq)] == CellBlack) b |= SquareBB(sq);
    return b;
}
constexpr TLineCounts ConstantLineCounts(Bitboard b) {
    TLineCounts c;
    for (int k = 0; k < 7; ++k) {
        c.Files[std::size_t(k)] = std::int8_t(std::popcount(b & FilesTo(k)));
        c.Ranks[std::size_t(k)] = std::int8_t(std::popcount(b & RanksTo(k)));
    }
    return c;
}
constexpr Bitboard RectangleTarget = OwnTarget(RectangleLayout);
constexpr Bitboard TriangleTarget = OwnTarget(TriangleLayout);
constexpr TLineCounts RectangleTargetLines = ConstantLineCounts(RectangleTarget);
constexpr TLineCounts TriangleTargetLines = ConstantLineCounts(TriangleTarget);

// Black's areas of the two layouts turned half a turn, as constants: its target is white's start
// area, its start area white's target.
constexpr Bitboard OwnStart(const TLayout& layout) {
    Bitboard b = 0;
    for (int sq = 0; sq < 64; ++sq)
        if (layout[std::size_t(sq)] == CellWhite) b |= SquareBB(sq);
    return b;
}
constexpr Bitboard RectangleStart = OwnStart(RectangleLayout);
constexpr Bitboard TriangleStart = OwnStart(TriangleLayout);
constexpr Bitboard TurnedRectangleStart = HalfTurn(RectangleStart);
constexpr Bitboard TurnedTriangleStart = HalfTurn(TriangleStart);
constexpr Bitboard TurnedRectangleTarget = HalfTurn(RectangleTarget);
constexpr Bitboard TurnedTriangleTarget = HalfTurn(TriangleTarget);

[[gnu::always_inline]] inline Bitboard TurnedArea(Bitboard area) {
    if (area == RectangleStart) return TurnedRectangleStart;
    if (area == RectangleTarget) return TurnedRectangleTarget;
    if (area == TriangleStart) return TurnedTriangleStart;
    if (area == TriangleTarget) return TurnedTriangleTarget;
    return HalfTurn(area);
}

template <bool Hardware>
[[gnu::always_inline]] inline TLineCounts TargetLineCounts(Bitboard target) {
    if (target == RectangleTarget) return RectangleTargetLines;
    if (target == TriangleTarget) return TriangleTargetLines;
    return LineCounts<Hardware>(target);
}

// The least number of single steps that bring the pieces onto the target's squares, counted
// along files and along ranks apart: the sum, over each line between two files (two ranks), of
// how many more pieces than target squares lie behind it (or fewer), since every surplus piece
// must cross that line. Each count is exact for its own coordinate, so the sum is the cost of
// the best assignment of pieces to squares if a piece's two coordinates could be assigned apart,
// and a lower bound on the real assignment's cost. Unlike a distance to the far corner it does
// not pay for driving a piece deeper than the squares left to fill.
template <bool Hardware>
[[gnu::always_inline]] inline int Transport(Bitboard own, Bitboard target) {
    const TLineCounts t = TargetLineCounts<Hardware>(target);
    int steps = 0;
    for (int k = 0; k < 7; ++k) {
        const int f = Count<Hardware>(own & FilesTo(k)) - t.Files[std::size_t(k)];
        const int r = Count<Hardware>(own & RanksTo(k)) - t.Ranks[std::size_t(k)];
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
template <bool Hardware>
[[gnu::always_inline]] inline TSideFigures Side(Bitboard own, Bitboard enemy, Bitboard target,
                                                Bitboard start) {
    TSideFigures s;
    const Bitboard occupied = own | enemy;
    s.Own = own;
    s.Straggler = Straggler(own);
    s.AtHome = Count<Hardware>(own & start);
    s.Blockers = Count<Hardware>(enemy & target);
    s.InTarget = Count<Hardware>(own & target);
    s.Transport = Transport<Hardware>(own, target);
    const Bitboard empty = ~occupied;
    s.ForwardJumps = Count<Hardware>(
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

template <bool Hardware>
[[gnu::always_inline]] inline TFigures FiguresOf(const TPosition& pos) {
    const Bitboard white = pos.Pieces(CellWhite), black = pos.Pieces(CellBlack);
    const TSideFigures w =
        Side<Hardware>(white, black, pos.Target(CellWhite), pos.StartArea(CellWhite));
    const TSideFigures b =
        Side<Hardware>(HalfTurn(black), HalfTurn(white), TurnedArea(pos.Target(CellBlack)),
                       TurnedArea(pos.StartArea(CellBlack)));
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
    f.Squares = Count<Hardware>(pos.StartArea(CellWhite) | pos.StartArea(CellBlack)) >= 24
                    ? FeatureSquareRectangle
                    : FeatureSquareTriangle;
    // The armies have passed each other when every white piece is further along the diagonal
    // than every black one: the two stragglers together lie within the board's diagonal span.
    f.Race = f.Us.Straggler + f.Them.Straggler < 14;
    return f;
}

#if defined(__x86_64__) && !defined(__POPCNT__)
[[gnu::target("popcnt")]] TFigures FiguresWithPopcnt(const TPosition& pos) {
    return FiguresOf<true>(pos);
}

const bool ProcessorHasPopcnt = [] {
    __builtin_cpu_init();  // before any other constructor has made sure of it
    return __builtin_cpu_supports("popcnt") != 0;
}();
bool UsePopcnt = ProcessorHasPopcnt;

TFigures Figures(const TPosition& pos) {
    return UsePopcnt ? FiguresWithPopcnt(pos) : FiguresOf<false>(pos);
}
#else
constexpr bool UsePopcnt = false;

TFigures Figures(const TPosition& pos) {
    return FiguresOf<false>(pos);
}
#endif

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

bool StrongEvaluationUsesPopcnt() {
    return UsePopcnt;
}

void UseStrongEvaluationPopcnt([[maybe_unused]] bool on) {
#if defined(__x86_64__) && !defined(__POPCNT__)
    UsePopcnt = on && ProcessorHasPopcnt;
#endif
}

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

namespace {

// The names of the features after the squares', each beside its own: a feature added to the
// enumeration without its name here, or out of its order, does not compile.
struct TFeatureName {
    TStrongFeature Feature;
    std::string_view Name;
};
constexpr TFeatureName FeatureNames[] = {
    {FeatureStraggler, "straggler"},
    {FeatureAtHome, "at home"},
    {FeatureHomeRuleBlockers, "home-rule blockers"},
    {FeatureForwardJumps, "forward jumps"},
    {FeatureTempo, "tempo"},
    {FeatureRaceTempo, "race tempo"},
    {FeatureLateHome, "late at home"},
    {FeatureStalling, "stalling"},
    {FeatureTransport, "transport"},
};
static_assert(std::size(FeatureNames) == std::size_t(FeatureEnd - FeatureStraggler));
static_assert([] {
    for (std::size_t i = 0; i < std::size(FeatureNames); ++i)
        if (FeatureNames[i].Feature != FeatureStraggler + int(i)) return false;
    return true;
}());
static_assert(FeatureSquareTriangle - FeatureSquareRectangle == 64 &&
              FeatureStraggler - FeatureSquareTriangle == 64);

}  // namespace

std::string StrongFeatureName(int feature) {
    if (feature < FeatureStraggler) {
        const int sq = feature % 64;
        return std::string(feature < FeatureSquareTriangle ? "rectangle " : "triangle ") +
               char('a' + FileOf(sq)) + char('0' + RankOf(sq));
    }
    return std::string(FeatureNames[std::size_t(feature - FeatureStraggler)].Name);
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
