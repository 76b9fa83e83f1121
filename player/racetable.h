// The table of the race search: what is known of a race position at a remaining depth, keyed on
// the mover's pieces alone (the other side never moves in a race).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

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

// Four entries to a cache line. A bucket that is full gives up an entry of an earlier search
// first, then the one of the smallest depth: deep entries save the most work.
class TRaceTable {
  public:
    static constexpr std::size_t Bytes = std::size_t{32} << 20;

    // A new search: the entries of every earlier search are ignored from now on. `shared`: the
    // search runs on several threads, which read and write entries under the buckets' locks.
    static void NewSearch(bool shared = false);
    // A copy of the entry of the mover's pieces `own` at `depth` in the table of B* (`win` false)
    // or of the win search (`win` true), if there is one.
    static std::optional<TRaceEntry> Find(Bitboard own, std::int32_t depth, bool win);
    static void Store(Bitboard own, std::int32_t depth, bool win, TRaceFact fact,
                      std::int32_t value, std::uint32_t count);
    static void Prefetch(Bitboard own, std::int32_t depth, bool win);
};

}  // namespace pinarki
