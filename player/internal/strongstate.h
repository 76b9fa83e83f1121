// What the strong search keeps on its engine between searches: the table, one searcher per
// thread (made when first needed, kept afterwards), the root's move order for the next depth and
// the noise drawn for the current think.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "strongsearcher.h"
#include "strongtable.h"

namespace pinarki {

class TStrongState {
  public:
    // A table of about `tableBytes` (the greatest power of two of buckets within it).
    TStrongState(const std::atomic<bool>& stop, std::size_t tableBytes)
        : Table(tableBytes), stop_(stop) {}

    TStrongTable Table;
    // Set by the caller's thread when it has its answer: the helpers end their searches.
    std::atomic<bool> HelpersDone{false};
    // The root of the last search and its moves in the order that search left them.
    std::uint64_t RootKey = 0;
    std::vector<TStrongRootMove> RootMoves;
    // The noise of the current think, drawn by its first depth: each root move's bonus derives
    // from it, so that the later depths keep the same bonuses.
    std::uint64_t NoiseBase = 0;
    bool NoiseOn = false;

    // Searcher 0 is the caller's thread's; t >= 1 the t-th helper's.
    TStrongSearcher& Searcher(std::int32_t thread) {
        while (std::int32_t(searchers_.size()) <= thread)
            searchers_.push_back(std::make_unique<TStrongSearcher>(
                Table, stop_, searchers_.empty() ? nullptr : &HelpersDone));
        return *searchers_[std::size_t(thread)];
    }

  private:
    const std::atomic<bool>& stop_;
    std::vector<std::unique_ptr<TStrongSearcher>> searchers_;
};

}  // namespace pinarki
