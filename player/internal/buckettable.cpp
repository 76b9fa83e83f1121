#include "buckettable.h"

#include <cstdlib>
#include <cstring>
#include <new>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace pinarki {

namespace {

constexpr std::size_t LargePageBytes = std::size_t{2} << 20;

}  // namespace

TTableMemory::TTableMemory(std::size_t bytes) : bytes_(bytes) {
#if defined(MAP_ANONYMOUS)
    // Anonymous pages are zero and cost nothing until touched, like a static array's; the extra
    // 2 MB lets the table start on a large page's boundary.
    mapped_ = bytes + LargePageBytes;
    base_ = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base_ == MAP_FAILED) throw std::bad_alloc();
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(base_);
    data_ = reinterpret_cast<void*>((at + LargePageBytes - 1) & ~(LargePageBytes - 1));
#if defined(MADV_HUGEPAGE)
    madvise(data_, bytes, MADV_HUGEPAGE);
#endif
#else
    base_ =
        std::aligned_alloc(LargePageBytes, (bytes + LargePageBytes - 1) & ~(LargePageBytes - 1));
    if (base_ == nullptr) throw std::bad_alloc();
    data_ = base_;
    std::memset(data_, 0, bytes);
#endif
}

TTableMemory::~TTableMemory() {
#if defined(MAP_ANONYMOUS)
    munmap(base_, mapped_);
#else
    std::free(base_);
#endif
}

void TTableMemory::Clear() {
    std::memset(data_, 0, bytes_);
}

void TTableMemory::Touch() {
    constexpr std::size_t PageBytes = 4096;
    auto* bytes = static_cast<volatile unsigned char*>(data_);
    for (std::size_t at = 0; at < bytes_; at += PageBytes) bytes[at] = bytes[at];
}

}  // namespace pinarki
