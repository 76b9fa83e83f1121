// The locks that let several threads share a search table.
//
// An entry is read and written as a whole under the lock of its bucket, so a thread never sees
// one half of an entry from one write and the other half from another (the searches' proofs rest
// on every entry being a true bound of its own key). A search on one thread takes no lock at all.
// The locks are striped: bucket b uses lock b mod Stripes, a small array that stays in the cache.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace pinarki {

class TTableLocks {
    static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

  public:
    static constexpr std::size_t Stripes = std::size_t{1} << 14;

    class TGuard {
      public:
        TGuard(TTableLocks& locks, std::size_t bucket, bool shared)
            : lock_(shared ? &locks.locks_[bucket & (Stripes - 1)].Flag : nullptr) {
            if (lock_ == nullptr) return;
            while (lock_->exchange(true, std::memory_order_acquire))
                while (lock_->load(std::memory_order_relaxed)) Pause();
        }
        ~TGuard() {
            if (lock_ != nullptr) lock_->store(false, std::memory_order_release);
        }
        TGuard(const TGuard&) = delete;
        TGuard& operator=(const TGuard&) = delete;

      private:
        std::atomic<bool>* lock_;
    };

  private:
    // Four locks to a cache line: two threads rarely want the same line at the same moment.
    struct alignas(16) TStripe {
        std::atomic<bool> Flag{false};
    };
    TStripe locks_[Stripes];
};

}  // namespace pinarki
