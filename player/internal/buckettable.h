// The memory, the generations and the locks of a search table: a power-of-two array of
// cache-line buckets, each search's entries told apart by a generation number.
//
// Both searches keep their tables this way; what an entry holds and which entry a bucket gives
// up are theirs. Each search takes a new generation and treats the entries of every other
// generation as empty, so that its node count does not depend on the searches before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "tablelock.h"

namespace pinarki {

// Zeroed memory aligned to a 2 MB page, in large pages where the system offers them: a
// search's first probes land all over the table, and in small pages each first touch of a page
// is a page fault (4,096 of them for 16 MB), which in a fresh process takes most of the time of
// a shallow search. The pages are touched only when used.
class TTableMemory {
  public:
    explicit TTableMemory(std::size_t bytes);
    ~TTableMemory();
    TTableMemory(const TTableMemory&) = delete;
    TTableMemory& operator=(const TTableMemory&) = delete;

    void* Data() const { return data_; }
    std::size_t Bytes() const { return bytes_; }
    void Clear();
    // Writes a byte of every page back as it is: the pages are made now, their entries kept.
    void Touch();

  private:
    void* base_ = nullptr;
    std::size_t mapped_ = 0;
    void* data_ = nullptr;
    std::size_t bytes_ = 0;
};

// `TBucket`: 64 bytes of entries. Generations run from 1 to GenerationLimit - 1; 0 marks an
// entry never written.
template <class TBucket, std::uint32_t GenerationLimit>
class TBucketTable {
    static_assert(sizeof(TBucket) == 64);

  public:
    // The largest power of two of buckets within `bytes`, and at least `minBuckets`.
    TBucketTable(std::size_t bytes, std::size_t minBuckets)
        : memory_(BucketsFor(bytes, minBuckets) * sizeof(TBucket)),
          buckets_(static_cast<TBucket*>(memory_.Data())),
          count_(memory_.Bytes() / sizeof(TBucket)) {}

    static std::size_t BucketsFor(std::size_t bytes, std::size_t minBuckets) {
        std::size_t n = minBuckets;
        while (n * 2 * sizeof(TBucket) <= bytes) n *= 2;
        return n;
    }

    std::size_t Count() const { return count_; }
    std::size_t Bytes() const { return count_ * sizeof(TBucket); }
    // Makes every page now (TTableMemory::Touch), between searches.
    void Touch() { memory_.Touch(); }
    TBucket& Bucket(std::size_t index) { return buckets_[index]; }
    TBucket& BucketOf(std::uint64_t hash) { return buckets_[hash & (count_ - 1)]; }
    std::size_t IndexOf(std::uint64_t hash) const { return hash & (count_ - 1); }
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&buckets_[hash & (count_ - 1)]); }

    std::uint32_t Generation() const { return generation_; }
    // A new search's generation. `keep`: the search goes on from the last one, whose entries it
    // keeps. After GenerationLimit - 1 searches the table starts afresh rather than take old
    // entries for current ones.
    std::uint32_t NewGeneration(bool keep) {
        if (keep && generation_ != 0) return generation_;
        if (++generation_ == GenerationLimit) {
            memory_.Clear();
            generation_ = 1;
        }
        return generation_;
    }

    // `shared`: the search runs on several threads, which read and write entries under the
    // buckets' locks. Set before the search's threads start, read by all of them.
    void SetShared(bool shared) { shared_ = shared; }
    bool Shared() const { return shared_; }
    TTableLocks::TGuard Lock(std::size_t index) { return {*locks_, index, shared_}; }

  private:
    TTableMemory memory_;
    TBucket* buckets_;
    std::size_t count_;
    std::uint32_t generation_ = 0;
    bool shared_ = false;
    std::unique_ptr<TTableLocks> locks_ = std::make_unique<TTableLocks>();
};

}  // namespace pinarki
