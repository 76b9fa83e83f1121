// Basic value types shared by the whole rules library: cells, sides, squares, moves and the two
// starting layouts.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace pinarki {

// One cell of the board. The same 0 and 1 also name the sides (the side to move, the winner).
using TCell = std::uint8_t;
inline constexpr TCell CellBlack = 0;
inline constexpr TCell CellWhite = 1;
inline constexpr TCell CellEmpty = 2;

// SetTurn(TurnToggle) passes the turn; Winner() answers NoWinner while nobody has won.
inline constexpr std::uint8_t TurnToggle = 2;
inline constexpr std::uint8_t NoWinner = 2;

// A square: file 0..7 for a..h, rank 1..8.
// Deliberately without member initialisers: move lists on the stack stay uninitialised.
struct TSquare {
    std::uint8_t File;
    std::uint8_t Rank;

    friend constexpr bool operator==(TSquare, TSquare) = default;
};

// A move records its origin and its final square only; the squares a chain of jumps passes
// through are not part of it. It travels as one 32-bit value whose lowest byte is the
// from-file and whose highest byte is the to-rank.
struct TMove {
    TSquare From;
    TSquare To;

    // As one word: the four bytes compared one by one cost a branch each in the searches. (The
    // compilers' builtin: the standard library the page is compiled with lacks std::bit_cast.)
    friend constexpr bool operator==(TMove a, TMove b) {
        return __builtin_bit_cast(std::uint32_t, a) == __builtin_bit_cast(std::uint32_t, b);
    }

    constexpr std::uint32_t Pack() const {
        return std::uint32_t(From.File) | std::uint32_t(From.Rank) << 8 |
               std::uint32_t(To.File) << 16 | std::uint32_t(To.Rank) << 24;
    }
    static constexpr TMove Unpack(std::uint32_t v) {
        return {{std::uint8_t(v), std::uint8_t(v >> 8)},
                {std::uint8_t(v >> 16), std::uint8_t(v >> 24)}};
    }
    // A move whose from equals its to is never legal and never applied.
    constexpr bool IsNull() const { return From == To; }
};

static_assert(sizeof(TMove) == 4);

// "No move": a1-a1.
inline constexpr TMove NullMove{{0, 1}, {0, 1}};

// --- Bitboards -------------------------------------------------------------------------------
// Bit i stands for the square with file i / 8 and rank i % 8 + 1, so the bits run file by file
// from a1, a2, ... a8, b1 ... to h8: the order of the layout tables and of move generation.
using Bitboard = std::uint64_t;

constexpr int SquareIndex(int file, int rank) {
    return file * 8 + rank - 1;
}
constexpr int FileOf(int sq) {
    return sq >> 3;
}
constexpr int RankOf(int sq) {
    return (sq & 7) + 1;
}
constexpr TSquare SquareOf(int sq) {
    return {std::uint8_t(FileOf(sq)), std::uint8_t(RankOf(sq))};
}
constexpr int IndexOf(TSquare s) {
    return SquareIndex(s.File, s.Rank);
}
constexpr Bitboard SquareBB(int sq) {
    return Bitboard{1} << sq;
}

// Without a popcnt instruction in the target, std::popcount becomes a library call; the inline
// bit-twiddling count is several times cheaper than that. WebAssembly has its own instruction.
inline int PopCount(Bitboard b) {
#if defined(__POPCNT__) || defined(__wasm__)
    return std::popcount(b);
#else
    b = b - ((b >> 1) & 0x5555555555555555ull);
    b = (b & 0x3333333333333333ull) + ((b >> 2) & 0x3333333333333333ull);
    b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int((b * 0x0101010101010101ull) >> 56);
#endif
}
inline int LowestSquare(Bitboard b) {
    return std::countr_zero(b);
}

// --- Starting layouts ------------------------------------------------------------------------
// 64 cell bytes, file by file, each file from rank 1 to rank 8: index file * 8 + (rank - 1).
using TLayout = std::array<TCell, 64>;

// Twelve pieces a side: white on a1..d3, black on e6..h8.
inline constexpr TLayout RectangleLayout = {
    1, 1, 1, 2, 2, 2, 2, 2,  // a
    1, 1, 1, 2, 2, 2, 2, 2,  // b
    1, 1, 1, 2, 2, 2, 2, 2,  // c
    1, 1, 1, 2, 2, 2, 2, 2,  // d
    2, 2, 2, 2, 2, 0, 0, 0,  // e
    2, 2, 2, 2, 2, 0, 0, 0,  // f
    2, 2, 2, 2, 2, 0, 0, 0,  // g
    2, 2, 2, 2, 2, 0, 0, 0,  // h
};

// Ten pieces a side, in triangles: white a1..a4, b1..b3, c1, c2, d1; black the mirror at h8.
inline constexpr TLayout TriangleLayout = {
    1, 1, 1, 1, 2, 2, 2, 2,  // a
    1, 1, 1, 2, 2, 2, 2, 2,  // b
    1, 1, 2, 2, 2, 2, 2, 2,  // c
    1, 2, 2, 2, 2, 2, 2, 2,  // d
    2, 2, 2, 2, 2, 2, 2, 0,  // e
    2, 2, 2, 2, 2, 2, 0, 0,  // f
    2, 2, 2, 2, 2, 0, 0, 0,  // g
    2, 2, 2, 2, 0, 0, 0, 0,  // h
};

}  // namespace pinarki
