// The table of the contact search: noise-free bounds of a position's value at a remaining depth,
// keyed on the whole position (both boards and the side to move), with the move that gave them.
//
// 5. The noise-free part. Let F_r(v) be the multiple of 10 that a value of remaining depth r
//    carries without its draw: floor(v / 10) * 10 for even r, -floor(-v / 10) * 10 for odd r, and
//    LowestScore for LowestScore. F_r is monotone, so it commutes with the largest of the
//    children; F_r(-v) = -F_(r-1)(v), so it commutes with the negation. Hence F of a node's value
//    is the node's value with every draw 0, whatever the draws were, and a fail-soft bound v on
//    the noisy value gives the bound F_r(v) on the noise-free value (F_r is monotone). The table
//    keeps only these noise-free bounds, keyed on the whole position (both boards, the side to
//    move) and the remaining depth, which alone fix a node's noise-free value. A noise-free bound
//    L <= F <= U gives back noisy bounds that hold for any draws: for even r the noisy value lies
//    in [F, F + 9], so L <= value <= U + 9; for odd r it lies in [F - 9, F], so
//    L - 9 <= value <= U. With the noise off the slack is 0 and the bounds are exact.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "buckettable.h"
#include "search.h"
#include "types.h"

namespace pinarki {

inline constexpr std::uint16_t NoTableMove = 0xFFFF;

struct TContactEntry {
    Bitboard White;
    Bitboard Black;
    std::int32_t Lower;  // noise-free bounds; LowestScore / INT32_MAX: none
    std::int32_t Upper;  // Upper == LowestScore: the value is LowestScore
    std::uint32_t Generation;
    std::uint16_t DepthSide;  // remaining depth * 2 + side to move
    std::uint16_t Move;       // from * 64 + to, or NoTableMove
};
static_assert(sizeof(TContactEntry) == 32);

struct alignas(64) TContactBucket {
    TContactEntry Entries[2];
};

// Two entries to a cache line. A bucket that is full gives up an entry of another search first,
// then the shallower one. Probe and Store run at every inner node, so they live here, inline.
class TContactTable {
  public:
    // The table's size when none is given.
    static constexpr std::size_t DefaultBytes = std::size_t{16} << 20;

    // The largest power of two of buckets within `bytes` (at least one).
    explicit TContactTable(std::size_t bytes = DefaultBytes) : table_(bytes, 1) {}

    std::size_t Bytes() const { return table_.Bytes(); }
    void Touch() { table_.Touch(); }
    // A new search's generation; the entries of every other generation count as empty. `keep`:
    // the search goes on from the last one, whose entries it keeps. `shared`: the search runs on
    // several threads, which read and write entries under the buckets' locks.
    void NewSearch(bool keep, bool shared) {
        table_.NewGeneration(keep);
        table_.SetShared(shared);
    }

    static std::uint64_t Hash(Bitboard white, Bitboard black, std::uint8_t side) {
        std::uint64_t h = white * 0x9E3779B97F4A7C15ull + black * 0xC2B2AE3D27D4EB4Full + side;
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ull;
        return h ^ (h >> 32);
    }
    void Prefetch(std::uint64_t hash) const { table_.Prefetch(hash); }

    // Whether the table holds an entry of the position at `depth` (copied into `exact`); `move`
    // is the move of that entry, else of the position's deepest entry, when there is one.
    bool Probe(std::uint64_t hash, Bitboard white, Bitboard black, std::uint8_t side,
               std::int32_t depth, std::uint16_t& move, TContactEntry& exact) {
        const std::uint32_t generation = table_.Generation();
        const std::size_t bucket = table_.IndexOf(hash);
        const auto guard = table_.Lock(bucket);
        const TContactEntry* found = nullptr;
        int deepest = -1;
        for (const TContactEntry& e : table_.Bucket(bucket).Entries) {
            if (e.Generation != generation || e.White != white || e.Black != black ||
                (e.DepthSide & 1) != side)
                continue;
            if (e.DepthSide >> 1 == depth) found = &e;
            // The move of the same depth, else of the deepest entry.
            if (e.Move != NoTableMove &&
                (found == &e || (found == nullptr && e.DepthSide > deepest))) {
                move = e.Move;
                deepest = e.DepthSide;
            }
        }
        if (found != nullptr) exact = *found;
        return found != nullptr;
    }

    void Store(std::uint64_t hash, Bitboard white, Bitboard black, std::uint8_t side,
               std::int32_t depth, std::int32_t lower, std::int32_t upper, std::uint16_t move) {
        const std::uint32_t generation = table_.Generation();
        const std::uint16_t depthSide = std::uint16_t(depth * 2 + side);
        const std::size_t bucket = table_.IndexOf(hash);
        const auto guard = table_.Lock(bucket);
        TContactEntry* entries = table_.Bucket(bucket).Entries;
        for (int i = 0; i < 2; ++i) {
            TContactEntry& e = entries[i];
            if (e.Generation == generation && e.White == white && e.Black == black &&
                e.DepthSide == depthSide) {
                // Both are true bounds of the same value.
                e.Lower = std::max(e.Lower, lower);
                e.Upper = std::min(e.Upper, upper);
                if (move != NoTableMove) e.Move = move;
                return;
            }
        }
        // Replace an entry of another search, else the shallower one.
        TContactEntry* victim = &entries[1];
        if (entries[0].Generation != generation)
            victim = &entries[0];
        else if (entries[1].Generation != generation)
            victim = &entries[1];
        else if (entries[0].DepthSide >> 1 < entries[1].DepthSide >> 1)
            victim = &entries[0];
        *victim = {white, black, lower, upper, generation, depthSide, move};
    }

  private:
    // Generations wrap after 2^32 - 1 searches.
    TBucketTable<TContactBucket, 0> table_;
};

}  // namespace pinarki
