// The strong search's position keys: Zobrist keys, one per piece on a square and one for the
// side to move, made at compile time, so that a move changes the key by three exclusive ors.
//
// The starting layout and the home rule are part of the key as well: they decide the targets
// and the winner, and one table serves every game the engine plays.
#pragma once

#include <array>
#include <cstdint>

#include "position.h"

namespace pinarki::strong {

constexpr std::uint64_t Mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// PieceKeys[side][square]; the keys of both sides drawn from one sequence.
inline constexpr std::array<std::array<std::uint64_t, 64>, 2> PieceKeys = [] {
    std::array<std::array<std::uint64_t, 64>, 2> keys{};
    std::uint64_t seed = 0x5EED;
    for (auto& side : keys)
        for (auto& key : side) key = Mix(seed++);
    return keys;
}();
inline constexpr std::uint64_t SideKey = Mix(0xB1AC);

// The key of `pos`: its pieces, its side to move, its layout and its rule.
inline std::uint64_t KeyOf(const TPosition& pos) {
    std::uint64_t key = Mix(pos.StartArea(CellWhite) ^ Mix(pos.StartArea(CellBlack))) ^
                        (pos.HomeRuleInForce() ? Mix(0x4011E) : 0);
    for (std::uint8_t side : {CellBlack, CellWhite})
        for (Bitboard b = pos.Pieces(side); b != 0; b &= b - 1)
            key ^= PieceKeys[side][LowestSquare(b)];
    return pos.GetTurn() == CellWhite ? key ^ SideKey : key;
}

// The key after `side` moves a piece from `from` to `to` and the turn passes.
constexpr std::uint64_t KeyAfter(std::uint64_t key, std::uint8_t side, int from, int to) {
    return key ^ PieceKeys[side][from] ^ PieceKeys[side][to] ^ SideKey;
}

}  // namespace pinarki::strong
