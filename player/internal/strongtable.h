// The strong search's transposition table: what a search learnt about a position (its best
// move, a bound on its score and the depth that bound holds for), shared by every thread of the
// search without locks.
//
// An entry is two 64-bit words, the key exclusive-ored with the data and the data itself, each
// read and written atomically (relaxed). A torn entry (one word from one writer, the other from
// another) fails the key check and reads as a miss, so no lock is needed; the threads of a
// search only ever lose an entry to a race, never read a wrong one.
//
// Each new search (not one going on from the last depth) takes a new generation and treats the
// entries of every other one as empty, so that a search's node count never depends on the
// searches before it; old entries are the first to be replaced.
#pragma once

#include <cstddef>
#include <cstdint>

#include "buckettable.h"
#include "types.h"

namespace pinarki {

enum class TStrongBound : std::uint8_t { None, Upper, Lower, Exact };

struct TStrongHit {
    TMove Move = NullMove;
    std::int32_t Score = 0;
    std::int32_t Depth = -1;
    TStrongBound Bound = TStrongBound::None;
};

class TStrongTable {
  public:
    static constexpr std::size_t DefaultBytes = std::size_t{32} << 20;

    explicit TStrongTable(std::size_t bytes = DefaultBytes);

    std::size_t Bytes() const { return memory_.Bytes(); }
    // Writes every page of the table (empty entries), so that no search pays for their first use.
    void Touch() { memory_.Clear(); }
    // A new search's generation; `keep`: the search goes on from the last one.
    void NewSearch(bool keep);

    // The entry of `key` in the current generation, if there is one.
    bool Probe(std::uint64_t key, TStrongHit& hit) const;
    // Keeps what a node learnt. A NullMove keeps the move stored for the same position.
    void Store(std::uint64_t key, TMove move, std::int32_t score, std::int32_t depth,
               TStrongBound bound);
    void Prefetch(std::uint64_t key) const { __builtin_prefetch(BucketOf(key)); }

  private:
    static constexpr int Ways = 4;  // entries per 64-byte bucket
    struct TEntry {
        std::uint64_t Check;  // the key ^ Data
        std::uint64_t Data;
    };
    TEntry* BucketOf(std::uint64_t key) const { return entries_ + (key & mask_) * Ways; }

    TTableMemory memory_;
    TEntry* entries_;
    std::uint64_t mask_;
    std::uint32_t generation_ = 0;
};

}  // namespace pinarki
