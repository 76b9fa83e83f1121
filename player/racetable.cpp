#include "racetable.h"

#include <bit>
#include <cstring>

#include "search.h"
#include "tablelock.h"

namespace pinarki {

namespace {

struct alignas(64) TBucket {
    TRaceEntry Entries[4];
};
static_assert(sizeof(TBucket) == 64);

constexpr std::size_t BucketCount = TRaceTable::Bytes / sizeof(TBucket);
static_assert((BucketCount & (BucketCount - 1)) == 0);
constexpr int BucketBits = std::countr_zero(BucketCount);

// The lock: the hash above the bucket index, then the depth (10 bits) and the table (1 bit) of
// the key; the fact sits in the top two bits and is no part of the key. The hash is a bijection
// of the 64-bit word it mixes, so the bucket index and the lock give that word back, and with
// the depth and the table the mover's pieces: a lock that matches is the same key, never a
// collision.
constexpr int DepthShift = 64 - BucketBits;
constexpr int WinShift = DepthShift + 10;
static_assert(WinShift < 62 && MaxSearchDepth < 1024);
constexpr std::uint64_t KeyMask = (std::uint64_t{1} << 62) - 1;

constexpr std::uint32_t GenerationShift = 10;
constexpr std::uint32_t GenerationLimit = std::uint32_t{1} << (32 - GenerationShift);

TBucket Table[BucketCount];
std::uint32_t Generation = 0;
bool Shared = false;  // set before a search's threads start, read by all of them
TTableLocks Locks;

struct TKey {
    TBucket* Bucket;
    std::uint64_t Lock;
    std::size_t Index() const { return std::size_t(Bucket - Table); }
};

TKey KeyOf(Bitboard own, std::int32_t depth, bool win) {
    std::uint64_t h = own ^ (std::uint64_t(depth) << 40) ^ (std::uint64_t(win) << 52);
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
    h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return {&Table[h & (BucketCount - 1)], (h >> BucketBits) |
                                               (std::uint64_t(depth) << DepthShift) |
                                               (std::uint64_t(win) << WinShift)};
}

bool Current(const TRaceEntry& e) {
    return e.Tail >> GenerationShift == Generation;
}

// What an entry is worth keeping for: the depth of a B* entry, the moves of a no-win entry.
std::int32_t Worth(const TRaceEntry& e) {
    return e.Fact() == TRaceFact::NoWin ? e.Value : std::int32_t((e.Lock >> DepthShift) & 0x3FF);
}

}  // namespace

void TRaceTable::NewSearch(bool shared) {
    Shared = shared;
    if (++Generation == GenerationLimit) {
        // After 4 million searches: start afresh rather than take old entries for current ones.
        std::memset(static_cast<void*>(Table), 0, sizeof Table);
        Generation = 1;
    }
}

std::optional<TRaceEntry> TRaceTable::Find(Bitboard own, std::int32_t depth, bool win) {
    const TKey key = KeyOf(own, depth, win);
    const TTableLocks::TGuard guard(Locks, key.Index(), Shared);
    for (const TRaceEntry& e : key.Bucket->Entries)
        if ((e.Lock & KeyMask) == key.Lock && Current(e)) return e;
    return std::nullopt;
}

void TRaceTable::Store(Bitboard own, std::int32_t depth, bool win, TRaceFact fact,
                       std::int32_t value, std::uint32_t count) {
    const TKey key = KeyOf(own, depth, win);
    const TTableLocks::TGuard guard(Locks, key.Index(), Shared);
    TRaceEntry* victim = nullptr;
    for (TRaceEntry& e : key.Bucket->Entries) {
        if (!Current(e) || (e.Lock & KeyMask) == key.Lock) {
            victim = &e;
            if (Current(e)) break;  // the same key: always take its own entry
        }
    }
    if (victim == nullptr) {
        victim = &key.Bucket->Entries[0];
        for (TRaceEntry& e : key.Bucket->Entries)
            if (Worth(e) < Worth(*victim)) victim = &e;
    }
    victim->Lock = key.Lock | (std::uint64_t(fact) << 62);
    victim->Value = value;
    victim->Tail = Generation << GenerationShift | (count < RaceCountCap ? count : RaceCountCap);
}

void TRaceTable::Prefetch(Bitboard own, std::int32_t depth, bool win) {
    __builtin_prefetch(KeyOf(own, depth, win).Bucket);
}

}  // namespace pinarki
