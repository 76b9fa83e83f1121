#include "strongtable.h"

namespace pinarki {

namespace {

// The data word: the score in bits 0-31, the move's squares in 32-37 and 38-43, the depth in
// 44-51, the bound in 52-53 and the generation in 54-61. Generation 0 is an entry never written.
constexpr int MoveShift = 32, DepthShift = 44, BoundShift = 52, GenerationShift = 54;
constexpr std::uint32_t GenerationLimit = 256;

std::uint64_t Pack(TMove move, std::int32_t score, std::int32_t depth, TStrongBound bound,
                   std::uint32_t generation) {
    const std::uint64_t squares =
        std::uint64_t(IndexOf(move.From)) | std::uint64_t(IndexOf(move.To)) << 6;
    return std::uint64_t(std::uint32_t(score)) | squares << MoveShift |
           std::uint64_t(depth & 0xFF) << DepthShift | std::uint64_t(bound) << BoundShift |
           std::uint64_t(generation) << GenerationShift;
}

TMove MoveOf(std::uint64_t data) {
    const int from = int(data >> MoveShift) & 63, to = int(data >> (MoveShift + 6)) & 63;
    return {SquareOf(from), SquareOf(to)};
}
std::uint32_t GenerationOf(std::uint64_t data) {
    return std::uint32_t(data >> GenerationShift) & 0xFF;
}
std::int32_t DepthOf(std::uint64_t data) {
    return std::int32_t(data >> DepthShift) & 0xFF;
}

// Relaxed atomic reads and writes of a plain word, as std::atomic_ref would make them; the
// compilers' builtins, because the standard library the page is compiled with lacks atomic_ref.
std::uint64_t Load(const std::uint64_t& word) {
    return __atomic_load_n(&word, __ATOMIC_RELAXED);
}
void Save(std::uint64_t& word, std::uint64_t value) {
    __atomic_store_n(&word, value, __ATOMIC_RELAXED);
}

std::size_t BucketBytes(std::size_t bytes) {
    std::size_t n = 64;
    while (n * 2 <= bytes) n *= 2;
    return n;
}

}  // namespace

TStrongTable::TStrongTable(std::size_t bytes)
    : memory_(BucketBytes(bytes)),
      entries_(static_cast<TEntry*>(memory_.Data())),
      mask_(memory_.Bytes() / (sizeof(TEntry) * Ways) - 1) {
    static_assert(sizeof(TEntry) * Ways == 64);
}

void TStrongTable::NewSearch(bool keep) {
    if (keep && generation_ != 0) return;
    if (++generation_ == GenerationLimit) {
        memory_.Clear();
        generation_ = 1;
    }
}

bool TStrongTable::Probe(std::uint64_t key, TStrongHit& hit) const {
    const TEntry* bucket = BucketOf(key);
    for (int i = 0; i < Ways; ++i) {
        const std::uint64_t data = Load(bucket[i].Data);
        if ((Load(bucket[i].Check) ^ data) != key || GenerationOf(data) != generation_) continue;
        hit.Move = MoveOf(data);
        hit.Score = std::int32_t(std::uint32_t(data));
        hit.Depth = DepthOf(data);
        hit.Bound = TStrongBound((data >> BoundShift) & 3);
        return true;
    }
    return false;
}

void TStrongTable::Store(std::uint64_t key, TMove move, std::int32_t score, std::int32_t depth,
                         TStrongBound bound) {
    TEntry* bucket = BucketOf(key);
    // The same position's entry, else the entry worth least: another generation's first, then
    // the shallowest.
    TEntry* victim = nullptr;
    std::int32_t victimWorth = INT32_MAX;
    for (int i = 0; i < Ways; ++i) {
        const std::uint64_t data = Load(bucket[i].Data);
        if ((Load(bucket[i].Check) ^ data) == key && GenerationOf(data) == generation_) {
            // A shallower bound does not push out a deeper one, unless it is exact.
            if (bound != TStrongBound::Exact && depth + 2 < DepthOf(data)) return;
            if (move.IsNull()) move = MoveOf(data);
            victim = &bucket[i];
            break;
        }
        const std::int32_t worth = GenerationOf(data) == generation_ ? DepthOf(data) + 1 : 0;
        if (worth < victimWorth) {
            victimWorth = worth;
            victim = &bucket[i];
        }
    }
    const std::uint64_t data = Pack(move, score, depth, bound, generation_);
    Save(victim->Data, data);
    Save(victim->Check, key ^ data);
}

}  // namespace pinarki
