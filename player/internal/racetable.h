// The table of the race search: what is known of a race position at a remaining depth, keyed on
// the mover's pieces alone (the other side never moves in a race).
//
// 4. B* and n* of a position depend on the mover's pieces and the remaining depth only (the other
//    side never moves, and the search's side, targets and weights are fixed), so the table keys
//    on the mover's bitboard and the depth. It holds B* with n*, or an upper bound of B*; never a
//    drawn value. n* adds up the children's n* over the children reaching B*, so lines are
//    counted through transpositions; it is counted up to 512 only (RaceCountCap says why every
//    larger count draws alike), and a node whose count has reached 512 asks its further children
//    for a higher B* only. An entry carries the number of the search that wrote it: no search
//    reads another's, so nothing learnt under one winner test is read under the other; except
//    that a search one depth further than the last, on the same race (the same mover, still
//    side, targets and rules: the thinking driver's deepening), reads what the last one learnt.
//    Those entries are facts of their keys in that race, whatever depth the root searched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "buckettable.h"
#include "types.h"

namespace pinarki {

// n* (the number of lines reaching the best score) is counted up to this many and no further:
// the largest of n draws is below 9 with probability 0.9^n < 2^-77 for every n >= 512, far below
// the 2^-53 resolution of the uniform value that TRandom::DrawMax draws from, so every count from
// here on draws alike.
inline constexpr std::uint32_t RaceCountCap = 512;

constexpr std::uint32_t AddCounts(std::uint32_t a, std::uint32_t b) {
    return a + b < RaceCountCap ? a + b : RaceCountCap;
}

// What an entry holds.
enum class TRaceFact : std::uint8_t {
    Exact = 1,  // B* and n* (capped) of the position at that depth
    Upper = 2,  // an upper bound of B*
    NoWin = 3,  // no win within Value moves (the depth of the key is 0)
};

struct TRaceEntry {
    std::uint64_t Lock;  // the key's hash above the bucket index, its depth and table; the fact
    std::int32_t Value;
    std::uint32_t Tail;  // the count, and the search that wrote the entry (0: never written)

    TRaceFact Fact() const { return TRaceFact((Lock >> 62) & 3); }
    std::uint32_t Count() const { return Tail & 0x3FF; }
};
static_assert(sizeof(TRaceEntry) == 16);

struct alignas(64) TRaceBucket {
    TRaceEntry Entries[4];
};

// Four entries to a cache line. A bucket that is full gives up an entry of an earlier search
// first, then the one of the smallest depth: deep entries save the most work.
class TRaceTable {
  public:
    // The table's size when none is given.
    static constexpr std::size_t DefaultBytes = std::size_t{32} << 20;
    // The lock keeps the key's depth and table above the hash's bits past the bucket index, so
    // the index needs at least this many bits.
    static constexpr std::size_t MinBuckets = std::size_t{1} << 13;

    // The largest power of two of buckets within `bytes` (at least MinBuckets).
    explicit TRaceTable(std::size_t bytes = DefaultBytes);

    std::size_t Bytes() const { return table_.Bytes(); }
    void Touch() { table_.Touch(); }
    // What the entries of a race are facts of, beside their keys: the mover, the still side's
    // pieces, the squares to fill, the squares that score and the rules.
    struct TSetting {
        Bitboard Still = 0, Target = 0, Home = 0;
        std::uint8_t Side = 0;
        bool HomeRule = false;
        bool operator==(const TSetting&) const = default;
    };

    // A new search of the race `setting`: the entries of every earlier search are ignored from
    // now on, unless `keep` and the last search was of the same race (its entries stay facts of
    // their keys). `shared`: the search runs on several threads, which read and write entries
    // under the buckets' locks.
    void NewSearch(bool shared, const TSetting& setting, bool keep);
    // A copy of the entry of the mover's pieces `own` at `depth` in the table of B* (`win` false)
    // or of the win search (`win` true), if there is one.
    std::optional<TRaceEntry> Find(Bitboard own, std::int32_t depth, bool win);
    void Store(Bitboard own, std::int32_t depth, bool win, TRaceFact fact, std::int32_t value,
               std::uint32_t count);
    void Prefetch(Bitboard own, std::int32_t depth, bool win) const;

  private:
    // Generations live in the 22 bits above an entry's count.
    static constexpr std::uint32_t GenerationShift = 10;
    static constexpr std::uint32_t GenerationLimit = std::uint32_t{1} << (32 - GenerationShift);

    struct TKey {
        std::size_t Index;
        std::uint64_t Lock;
    };
    TKey KeyOf(Bitboard own, std::int32_t depth, bool win) const;
    bool Current(const TRaceEntry& e) const {
        return e.Tail >> GenerationShift == table_.Generation();
    }

    TBucketTable<TRaceBucket, GenerationLimit> table_;
    int bucketBits_;
    TSetting setting_;  // the race of the current generation
};

}  // namespace pinarki
