#include "platform/core/Memory.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace plat {

namespace {

// The size of a huge page where the system has them (x86-64 and most others); the mapping is placed
// on this boundary so that every whole huge page of it can be one.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t PageSize() {
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t RoundUp(std::size_t n, std::size_t unit) {
    return (n + unit - 1) / unit * unit;
}

// The length of a large block's mapping.
std::size_t MappedLength(std::size_t n) {
    return RoundUp(n, PageSize());
}

} // namespace

BYTE* AllocateBytes(std::size_t n) {
    if (n < kLargeBytes) {
        return new BYTE[n];
    }
    const std::size_t length = MappedLength(n);
    // Mapped with a huge page to spare, then trimmed to start on a huge-page boundary.
    const std::size_t reserved = length + kHugePage;
    void* m = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(m);
    const std::uintptr_t aligned = RoundUp(start, kHugePage);
    if (aligned != start) {
        munmap(m, aligned - start);
    }
    const std::size_t tail = reserved - (aligned - start) - length;
    if (tail != 0) {
        munmap(reinterpret_cast<void*>(aligned + length), tail);
    }
    auto* p = reinterpret_cast<BYTE*>(aligned);
    // Both are advice: a system without huge pages, or without the request to fault pages in ahead
    // (Linux before 5.14), gives a block that takes its page faults on first touch.
    madvise(p, length, MADV_HUGEPAGE);
    madvise(p, length, MADV_POPULATE_WRITE);
    // The bytes after n up to the mapping's end are not the block's: AddressSanitizer reports a
    // read of them as it does past a heap block.
    ASAN_POISON_MEMORY_REGION(p + n, length - n);
    return p;
}

void FreeBytes(BYTE* p, std::size_t n) {
    if (p == nullptr) {
        return;
    }
    if (n < kLargeBytes) {
        delete[] p;
        return;
    }
    const std::size_t length = MappedLength(n);
    ASAN_UNPOISON_MEMORY_REGION(p, length);
    munmap(p, length);
}

} // namespace plat
