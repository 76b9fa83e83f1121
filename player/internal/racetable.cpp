#include "racetable.h"

#include <bit>

#include "search.h"

namespace pinarki {

namespace {

constexpr std::uint64_t KeyMask = (std::uint64_t{1} << 62) - 1;

// What an entry is worth keeping for: the depth of a B* entry, the moves of a no-win entry.
std::int32_t Worth(const TRaceEntry& e, int depthShift) {
    return e.Fact() == TRaceFact::NoWin ? e.Value : std::int32_t((e.Lock >> depthShift) & 0x3FF);
}

}  // namespace

TRaceTable::TRaceTable(std::size_t bytes)
    : table_(bytes, MinBuckets), bucketBits_(std::countr_zero(table_.Count())) {
    static_assert(64 - 13 + 10 + 1 <= 62 && MaxSearchDepth < 1024);
}

// The lock: the hash above the bucket index, then the depth (10 bits) and the table (1 bit) of
// the key; the fact sits in the top two bits and is no part of the key. The hash is a bijection
// of the 64-bit word it mixes, so the bucket index and the lock give that word back, and with
// the depth and the table the mover's pieces: a lock that matches is the same key, never a
// collision.
TRaceTable::TKey TRaceTable::KeyOf(Bitboard own, std::int32_t depth, bool win) const {
    std::uint64_t h = own ^ (std::uint64_t(depth) << 40) ^ (std::uint64_t(win) << 52);
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
    h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    const int depthShift = 64 - bucketBits_;
    return {table_.IndexOf(h), (h >> bucketBits_) | (std::uint64_t(depth) << depthShift) |
                                   (std::uint64_t(win) << (depthShift + 10))};
}

void TRaceTable::NewSearch(bool shared, const TSetting& setting, bool keep) {
    table_.SetShared(shared);
    table_.NewGeneration(keep && setting == setting_);
    setting_ = setting;
}

std::optional<TRaceEntry> TRaceTable::Find(Bitboard own, std::int32_t depth, bool win) {
    const TKey key = KeyOf(own, depth, win);
    const auto guard = table_.Lock(key.Index);
    for (const TRaceEntry& e : table_.Bucket(key.Index).Entries)
        if ((e.Lock & KeyMask) == key.Lock && Current(e)) return e;
    return std::nullopt;
}

void TRaceTable::Store(Bitboard own, std::int32_t depth, bool win, TRaceFact fact,
                       std::int32_t value, std::uint32_t count) {
    const TKey key = KeyOf(own, depth, win);
    const auto guard = table_.Lock(key.Index);
    TRaceBucket& bucket = table_.Bucket(key.Index);
    TRaceEntry* victim = nullptr;
    for (TRaceEntry& e : bucket.Entries) {
        if (!Current(e) || (e.Lock & KeyMask) == key.Lock) {
            victim = &e;
            if (Current(e)) break;  // the same key: always take its own entry
        }
    }
    if (victim == nullptr) {
        const int depthShift = 64 - bucketBits_;
        victim = &bucket.Entries[0];
        for (TRaceEntry& e : bucket.Entries)
            if (Worth(e, depthShift) < Worth(*victim, depthShift)) victim = &e;
    }
    victim->Lock = key.Lock | (std::uint64_t(fact) << 62);
    victim->Value = value;
    victim->Tail =
        table_.Generation() << GenerationShift | (count < RaceCountCap ? count : RaceCountCap);
}

void TRaceTable::Prefetch(Bitboard own, std::int32_t depth, bool win) const {
    table_.Prefetch(KeyOf(own, depth, win).Index);
}

}  // namespace pinarki
