// The two static evaluations. Both score the position for the side to move and add one draw of
// the random term; the weights per square are constant tables, indexed by bit square.
#pragma once

#include <array>
#include <cstdint>

#include "random.h"
#include "types.h"

namespace pinarki {

class TPosition;

// Each scores `pos` for its side to move and takes exactly one draw from `noise`.
std::int32_t ContactEvaluate(const TPosition& pos, TRandom& noise);
std::int32_t RaceEvaluate(const TPosition& pos, TRandom& noise);

using TWeights = std::array<std::int32_t, 64>;

namespace eval {

// How far a piece still has to travel, as the contact evaluation counts it. The two tables are
// not mirror images of each other: white's file term is capped at 7, black's held at 2.
constexpr TWeights MakeContactWhite() {
    TWeights w{};
    for (int sq = 0; sq < 64; ++sq) {
        const int f = FileOf(sq), r = RankOf(sq);
        w[sq] = 16 - (f < 7 ? f : 7) - (r < 7 ? r : 7);
    }
    return w;
}
constexpr TWeights MakeContactBlack() {
    TWeights w{};
    for (int sq = 0; sq < 64; ++sq) {
        const int f = FileOf(sq), r = RankOf(sq);
        w[sq] = (f > 2 ? f : 2) + (r > 2 ? r : 2);
    }
    return w;
}
// The race evaluation's distance, five times as dear inside each side's zone (white: files a-d
// or ranks 1-2; black: files g-h or ranks 7-8; again not mirror images).
constexpr TWeights MakeRaceWhite() {
    TWeights w{};
    for (int sq = 0; sq < 64; ++sq) {
        const int f = FileOf(sq), r = RankOf(sq), d = 16 - f - r;
        w[sq] = (f < 4 || r < 3) ? 5 * d : d;
    }
    return w;
}
constexpr TWeights MakeRaceBlack() {
    TWeights w{};
    for (int sq = 0; sq < 64; ++sq) {
        const int f = FileOf(sq), r = RankOf(sq), d = f + r;
        w[sq] = (f > 5 || r > 6) ? 5 * d : d;
    }
    return w;
}

inline constexpr TWeights ContactWhite = MakeContactWhite();
inline constexpr TWeights ContactBlack = MakeContactBlack();
inline constexpr TWeights RaceWhite = MakeRaceWhite();
inline constexpr TWeights RaceBlack = MakeRaceBlack();

inline constexpr std::int32_t ContactScale = 10;
inline constexpr std::int32_t RaceHomeBonus = 50;
inline constexpr std::int32_t RaceScale = 10;

inline std::int32_t Sum(const TWeights& w, Bitboard pieces) {
    std::int32_t s = 0;
    for (; pieces; pieces &= pieces - 1) s += w[LowestSquare(pieces)];
    return s;
}

// The contact score without the random term, from the sums of both sides.
constexpr std::int32_t ContactScore(std::uint8_t turn, std::int32_t white, std::int32_t black) {
    return turn == CellBlack ? ContactScale * (white - black) : ContactScale * (black - white);
}
// The race score without the random term, from the side to move's own sum and home count.
constexpr std::int32_t RaceScore(std::int32_t sum, std::int32_t home) {
    return RaceHomeBonus * home - RaceScale * sum;
}

}  // namespace eval
}  // namespace pinarki
